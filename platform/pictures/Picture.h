#pragma once

#include "platform/result/Result.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>

class QPainter;

// A picture read from a file: a bitmap (bmp, ico, jpg, jpeg) or a Windows
// metafile (wmf, emf) whose records are played as vectors each time it is
// drawn, so it stays sharp at any scale (a printer's too).
class Picture
{
public:
    enum class Format { Bitmap, Icon, Jpeg, WindowsMetafile, EnhancedMetafile };
    // Plays a metafile's records in the picture's own pixels; false when they are damaged.
    using MetafilePlayer = bool (*)(const QByteArray &metafile, QPainter &painter);

    Picture() = default;
    explicit Picture(QImage image);
    // A photo decoded smaller than its file's size, which stays its natural
    // size: it is drawn stretched to that, and where a painter needs more
    // pixels (a printer, a closer view) the part it shows is decoded again
    // from `jpeg` at the scale it needs.
    Picture(QImage image, QSize naturalSize, QByteArray jpeg);
    // The metafile is played once aside, so that damage shows here and not
    // when it is drawn: none when the player finds it damaged.
    static std::optional<Picture> fromMetafile(QByteArray metafile, MetafilePlayer player, QSize size);

    bool isNull() const;
    // Natural size in pixels.
    QSize size() const;
    // Draws the whole picture scaled into `target`, onto any painter: a
    // metafile as vectors, a bitmap as the pixels of what shows, no coarser
    // than the painter's device needs.
    void draw(QPainter &painter, const QRectF &target) const;
    // The picture rendered at its natural size; a bitmap decoded smaller as
    // it was decoded, in the same proportions.
    QImage toImage() const;
    // The whole picture drawn stretched to `size`: a metafile on white.
    QImage toImage(QSize size) const;

    // By the extension, letter case ignored; none for an unknown one.
    static std::optional<Format> formatOf(const QString &extension);
    // The failure's message: "Unknown picture file extension (.%s)", "Cannot
    // open file %s", or the decoder's own.
    static Result<Picture> load(const QString &path);
    static Result<Picture> decode(const QByteArray &data, Format format);

    // Whether a 32-bit image of that many pixels stays within the ceiling that
    // Qt's own readers keep (a header may claim far more than can be held).
    static bool fitsInMemory(qint64 width, qint64 height);

private:
    Picture(QByteArray metafile, MetafilePlayer player, QSize size);

    void drawBitmap(QPainter &painter, const QRectF &target) const;

    QImage m_image;
    QByteArray m_jpeg;
    QByteArray m_metafile;
    MetafilePlayer m_player = nullptr;
    QSize m_size;
};

// A picture as a window shows it: drawn once for the place and size it is
// shown at, then painted from that image on every expose, scroll or page
// switch, until the picture, its place, the window's bounds or the pixel ratio
// change. The image holds only what lies within the bounds.
class ShownPicture
{
public:
    const Picture &picture() const { return m_picture; }
    void setPicture(Picture picture);
    // Paints the picture drawn into `target`, as far as it lies within `bounds`.
    void paint(QPainter &painter, const QRectF &target, const QRect &bounds);

private:
    Picture m_picture;
    QImage m_image;
    QRectF m_target;
    QRect m_bounds;
};
