#pragma once

#include "platform/pictures/Picture.h"
#include "platform/result/Result.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRectF>

// JPEG through libjpeg, called directly.
namespace JpegCodec {

// The decoded picture with the file's own size, or libjpeg's own message. A
// photo too large to hold whole is decoded at 1/8 of its size and keeps the
// file, to decode again the parts that are looked at closer.
Result<Picture> decode(const QByteArray &data);

struct Part
{
    QImage image;
    // What the image shows, in the file's own pixels: the part asked for,
    // to whole pixels of the reduced scale.
    QRectF covers;
};
// `part` (in the file's own pixels) decoded at 1/`denominator` (1, 2, 4 or 8)
// of the file's size; only its rows and columns are decoded, so memory stays
// that of the part.
Result<Part> decodePart(const QByteArray &data, const QRect &part, unsigned denominator);

// A baseline JPEG of the image (used to make pictures, e.g. in tests).
QByteArray encode(const QImage &image, int quality = 90);

} // namespace JpegCodec
