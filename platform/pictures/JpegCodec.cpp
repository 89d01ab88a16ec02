#include "platform/pictures/JpegCodec.h"

#include "platform/messages/PlatformMessages.h"
#include "platform/pictures/Picture.h"

#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <optional>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// No encoder writes more scans than this; every scan is another pass over
// the whole picture, so a file that repeats scans would take minutes.
constexpr int MaxScans = 300;
// libjpeg's own working memory (a progressive picture keeps all its
// coefficients: about 2 bytes a pixel and channel at the file's full size).
constexpr long MaxWorkingMemory = 2L * 1024 * 1024 * 1024;

struct ErrorManager
{
    jpeg_error_mgr base;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

ErrorManager &managerOf(j_common_ptr info)
{
    return *reinterpret_cast<ErrorManager *>(info->err);
}

// A message of our own for the failure. The jump back from libjpeg is made
// only after the statement that calls this, so that no string outlives it.
void keepMessage(ErrorManager &manager, const QString &message)
{
    std::snprintf(manager.message, sizeof manager.message, "%s", message.toUtf8().constData());
}

[[noreturn]] void outOfMemory(j_common_ptr info)
{
    ErrorManager &manager = managerOf(info);
    const auto *decompress = reinterpret_cast<j_decompress_ptr>(info);
    keepMessage(manager, PlatformMessages::notEnoughMemoryForPicture(decompress->image_width, decompress->image_height));
    std::longjmp(manager.jump, 1);
}

// libjpeg's default handler ends the process; come back with its message.
[[noreturn]] void onError(j_common_ptr info)
{
    const int code = info->err->msg_code;
    // Its working memory is capped; beyond the cap it would want a
    // backing store, which it has not.
    if (info->is_decompressor && (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE))
        outOfMemory(info);
    ErrorManager &manager = managerOf(info);
    (*info->err->format_message)(info, manager.message);
    std::longjmp(manager.jump, 1);
}

// Warnings pass, except that the data ends early (libjpeg would fill the
// rest of the picture with grey) and that scans contradict one another.
void onMessage(j_common_ptr info, int level)
{
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_BOGUS_PROGRESSION))
        onError(info);
}

void onProgress(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= MaxScans)
        return;
    ErrorManager &manager = managerOf(info);
    keepMessage(manager, PlatformMessages::jpegTooManyScans(MaxScans));
    std::longjmp(manager.jump, 1);
}

// A photo too large to hold whole is held at 1/8 of its size (libjpeg
// decodes that cheaply), enough for a preview; every closer view decodes
// the part it shows from the file. The natural size stays the file's.
std::optional<unsigned> reductionFor(JDIMENSION width, JDIMENSION height)
{
    for (const unsigned denominator : {1u, 8u})
        if (Picture::fitsInMemory((qint64(width) + denominator - 1) / denominator,
                                  (qint64(height) + denominator - 1) / denominator))
            return denominator;
    return std::nullopt;
}

// Four-channel JPEGs: Adobe's writers store the channels inverted.
void cmykToRgb(const uchar *cmyk, uchar *rgb, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const int k = inverted ? cmyk[3] : 255 - cmyk[3];
        for (int channel = 0; channel < 3; ++channel)
            rgb[channel] = uchar((inverted ? cmyk[channel] : 255 - cmyk[channel]) * k / 255);
    }
}

void install(ErrorManager &manager, jpeg_common_struct *info)
{
    info->err = jpeg_std_error(&manager.base);
    manager.base.error_exit = onError;
    manager.base.emit_message = onMessage;
}

// What to decode: the whole picture at the least reduction that fits in
// memory, or a part of it (in the file's own pixels) at 1/`denominator`.
struct Request
{
    unsigned denominator = 0;
    QRect part;
};

// The pixels of an output reduced from `size` to `output` that `part` (in
// pixels of `size`) needs; the whole output for a null part.
QRect outputPart(QSize size, QSize output, const QRect &part)
{
    const QRect whole(QPoint(0, 0), output);
    if (part.isNull())
        return whole;
    const qreal scaleX = qreal(output.width()) / size.width();
    const qreal scaleY = qreal(output.height()) / size.height();
    return QRectF(part.x() * scaleX, part.y() * scaleY, part.width() * scaleX, part.height() * scaleY)
               .toAlignedRect()
           & whole;
}

// setjmp lives in these two functions alone; everything they change lives in
// the caller's frame, so nothing is lost or left half-destroyed by the jump.
// `covered` is what the image holds, in pixels of the reduced `output`.
bool decodeInto(jpeg_decompress_struct &info, ErrorManager &manager, const QByteArray &data,
                const Request &request, QImage &image, QRect &covered, QSize &output, QByteArray &cmykLine)
{
    if (setjmp(manager.jump))
        return false;
    jpeg_create_decompress(&info);
    manager.progress.progress_monitor = onProgress;
    info.progress = &manager.progress;
    info.mem->max_memory_to_use = MaxWorkingMemory;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    unsigned denominator = request.denominator;
    if (denominator == 0) {
        const std::optional<unsigned> reduction = reductionFor(info.image_width, info.image_height);
        if (!reduction)
            outOfMemory(reinterpret_cast<j_common_ptr>(&info));
        denominator = *reduction;
    }
    info.scale_num = 1;
    info.scale_denom = denominator;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    output = QSize(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    covered = outputPart(QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height)), output,
                         request.part);
    if (covered.isEmpty())
        return true;
    // Columns outside the part are not decoded (libjpeg widens the part to
    // whole blocks), rows above it only read past, rows below it never read.
    auto left = static_cast<JDIMENSION>(covered.left());
    auto width = static_cast<JDIMENSION>(covered.width());
    if (width < info.output_width)
        jpeg_crop_scanline(&info, &left, &width);
    covered.setLeft(static_cast<int>(left));
    covered.setWidth(static_cast<int>(width));
    const auto top = static_cast<JDIMENSION>(covered.top());
    if (top > 0)
        jpeg_skip_scanlines(&info, top);
    image = QImage(static_cast<int>(info.output_width), covered.height(), QImage::Format_RGB888);
    if (image.isNull())
        outOfMemory(reinterpret_cast<j_common_ptr>(&info));
    if (cmyk)
        cmykLine.resize(qsizetype(info.output_width) * 4);
    const auto bottom = static_cast<JDIMENSION>(covered.top() + covered.height());
    while (info.output_scanline < bottom) {
        uchar *line = image.scanLine(static_cast<int>(info.output_scanline - top));
        JSAMPROW row = cmyk ? reinterpret_cast<JSAMPROW>(cmykLine.data()) : line;
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk)
            cmykToRgb(row, line, info.output_width, info.saw_Adobe_marker);
    }
    // The rest of a whole picture is still read, so that damage at its end
    // shows when it loads.
    if (info.output_scanline == info.output_height)
        jpeg_finish_decompress(&info);
    return true;
}

struct Output
{
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
};

bool encodeInto(jpeg_compress_struct &info, ErrorManager &manager, const QImage &image,
                int quality, Output &output)
{
    if (setjmp(manager.jump))
        return false;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &output.buffer, &output.size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto *row = const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

namespace JpegCodec {

namespace {

struct Decoded
{
    QImage image;
    QRect covered;
    QSize output;
    QSize size;
};

Result<Decoded> decodeAs(const QByteArray &data, const Request &request)
{
    jpeg_decompress_struct info{};
    ErrorManager manager{};
    install(manager, reinterpret_cast<jpeg_common_struct *>(&info));
    Decoded decoded;
    QByteArray cmykLine;
    const bool done = decodeInto(info, manager, data, request, decoded.image, decoded.covered, decoded.output,
                                 cmykLine);
    decoded.size = QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    jpeg_destroy_decompress(&info);
    if (!done)
        return Failure{QString::fromLocal8Bit(manager.message)};
    return decoded;
}

} // namespace

Result<Picture> decode(const QByteArray &data)
{
    Result<Decoded> decoded = decodeAs(data, {});
    if (!decoded)
        return Failure{decoded.error()};
    if (decoded->image.size() == decoded->size)
        return Picture(std::move(decoded->image));
    return Picture(std::move(decoded->image), decoded->size, data);
}

Result<Part> decodePart(const QByteArray &data, const QRect &part, unsigned denominator)
{
    Result<Decoded> decoded = decodeAs(data, {denominator, part});
    if (!decoded)
        return Failure{decoded.error()};
    const QSize &output = decoded->output;
    // The columns libjpeg added to make whole blocks are left out again.
    const QRect wanted = outputPart(decoded->size, output, part) & decoded->covered;
    const qreal toPictureX = qreal(decoded->size.width()) / output.width();
    const qreal toPictureY = qreal(decoded->size.height()) / output.height();
    QImage image = wanted == decoded->covered ? std::move(decoded->image)
                                              : decoded->image.copy(wanted.translated(-decoded->covered.topLeft()));
    return Part{std::move(image), QRectF(wanted.x() * toPictureX, wanted.y() * toPictureY,
                                         wanted.width() * toPictureX, wanted.height() * toPictureY)};
}

QByteArray encode(const QImage &source, int quality)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    ErrorManager manager{};
    install(manager, reinterpret_cast<jpeg_common_struct *>(&info));
    Output output;
    const bool encoded = encodeInto(info, manager, image, quality, output);
    jpeg_destroy_compress(&info);
    QByteArray result;
    if (encoded)
        result = QByteArray(reinterpret_cast<const char *>(output.buffer),
                            static_cast<qsizetype>(output.size));
    std::free(output.buffer);
    return result;
}

} // namespace JpegCodec
