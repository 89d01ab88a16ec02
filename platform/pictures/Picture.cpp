#include "platform/pictures/Picture.h"

#include "platform/files/FileSystem.h"
#include "platform/messages/PlatformMessages.h"
#include "platform/pictures/EmfPlayer.h"
#include "platform/pictures/JpegCodec.h"
#include "platform/pictures/QtImageDecoder.h"
#include "platform/pictures/TrialPaintDevice.h"
#include "platform/pictures/WmfPlayer.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <climits>
#include <cmath>

namespace {

// What of `target` lies on the painter's device and inside its clip.
QRectF visiblePart(const QPainter &painter, const QRectF &target)
{
    QRectF visible = target;
    bool invertible = false;
    const QTransform toLogical = painter.combinedTransform().inverted(&invertible);
    if (invertible && painter.device())
        visible &= toLogical.mapRect(QRectF(0, 0, painter.device()->width(), painter.device()->height()));
    if (painter.hasClipping())
        visible &= painter.clipBoundingRect();
    return visible;
}

// Device pixels a logical unit of the painter spans.
qreal deviceScale(const QPainter &painter)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    return std::sqrt(std::abs(painter.combinedTransform().determinant())) * ratio;
}

// The largest of libjpeg's reductions that still gives `density` pixels a
// picture pixel.
unsigned denominatorFor(qreal density)
{
    unsigned denominator = 1;
    while (denominator < 8 && density * denominator * 2 <= 1.0)
        denominator *= 2;
    return denominator;
}

Result<Picture> fromImage(Result<QImage> decoded)
{
    if (!decoded)
        return Failure{decoded.error()};
    return Picture(*std::move(decoded));
}

} // namespace

Picture::Picture(QImage image) : m_image(std::move(image)), m_size(m_image.size()) {}

Picture::Picture(QImage image, QSize naturalSize, QByteArray jpeg)
    : m_image(std::move(image)), m_jpeg(std::move(jpeg)), m_size(naturalSize)
{
}

Picture::Picture(QByteArray metafile, MetafilePlayer player, QSize size)
    : m_metafile(std::move(metafile)), m_player(player), m_size(size)
{
}

std::optional<Picture> Picture::fromMetafile(QByteArray metafile, MetafilePlayer player, QSize size)
{
    TrialPaintDevice trial;
    QPainter painter(&trial);
    if (!player(metafile, painter))
        return std::nullopt;
    return Picture(std::move(metafile), player, size);
}

bool Picture::isNull() const
{
    return m_size.isEmpty();
}

QSize Picture::size() const
{
    return m_size;
}

void Picture::draw(QPainter &painter, const QRectF &target) const
{
    if (isNull())
        return;
    if (!m_player) {
        drawBitmap(painter, target);
        return;
    }
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / m_size.width(), target.height() / m_size.height());
    painter.setClipRect(QRect(QPoint(0, 0), m_size), Qt::IntersectClip);
    m_player(m_metafile, painter);
    painter.restore();
}

// Only the part of a bitmap that can show is handed to the painter: printing
// draws a photo at 4.45 dots a pixel, far past the page, and the printer
// would be sent all of it.
void Picture::drawBitmap(QPainter &painter, const QRectF &target) const
{
    const QRectF visible = visiblePart(painter, target);
    if (target.width() <= 0 || target.height() <= 0 || visible.isEmpty())
        return;
    const qreal perPixelX = target.width() / m_size.width();
    const qreal perPixelY = target.height() / m_size.height();
    const auto onTarget = [&](const QRectF &pixels) {
        return QRectF(target.left() + pixels.left() * perPixelX, target.top() + pixels.top() * perPixelY,
                      pixels.width() * perPixelX, pixels.height() * perPixelY);
    };
    // In the picture's own pixels: whole pixels and one more around, so that
    // smoothing at the edge of what shows stays as it was.
    const QRect shown = QRectF((visible.left() - target.left()) / perPixelX, (visible.top() - target.top()) / perPixelY,
                               visible.width() / perPixelX, visible.height() / perPixelY)
                            .toAlignedRect()
                            .adjusted(-1, -1, 1, 1)
                        & QRect(QPoint(0, 0), m_size);
    const qreal held = qreal(m_image.width()) / m_size.width();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (held < 1)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const unsigned denominator = denominatorFor(std::max(perPixelX, perPixelY) * deviceScale(painter));
    // A photo held reduced, where the device shows more of its pixels than
    // are held: that part again from the file. Memory stays that of the part,
    // which the device bounds.
    Result<JpegCodec::Part> closer = Failure{};
    if (!m_jpeg.isEmpty() && held * denominator < 0.99)
        closer = JpegCodec::decodePart(m_jpeg, shown, denominator);
    // Should that fail (memory), the held pixels still show.
    if (closer) {
        painter.drawImage(onTarget(closer->covers), closer->image);
    } else {
        const qreal heldY = qreal(m_image.height()) / m_size.height();
        const QRect source = QRectF(shown.x() * held, shown.y() * heldY, shown.width() * held, shown.height() * heldY)
                                 .toAlignedRect()
                             & m_image.rect();
        if (source == m_image.rect())
            painter.drawImage(target, m_image);
        else
            painter.drawImage(onTarget(QRectF(source.x() / held, source.y() / heldY, source.width() / held,
                                              source.height() / heldY)),
                              m_image.copy(source));
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

QImage Picture::toImage() const
{
    if (!m_player || isNull())
        return m_image;
    return toImage(m_size);
}

QImage Picture::toImage(QSize size) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A metafile is drawn on paper; a bitmap keeps its transparency.
    image.fill(m_player ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    // Shown at another size, a bitmap is scaled smoothly, as a label scales
    // its picture.
    if (size != m_size)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    draw(painter, QRectF(QPointF(0, 0), size));
    return image;
}

void ShownPicture::setPicture(Picture picture)
{
    m_picture = std::move(picture);
    m_image = QImage();
}

void ShownPicture::paint(QPainter &painter, const QRectF &target, const QRect &bounds)
{
    const QRect shown = target.toAlignedRect() & bounds;
    if (m_picture.isNull() || shown.isEmpty())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    if (m_image.isNull() || target != m_target || bounds != m_bounds || m_image.devicePixelRatio() != ratio) {
        m_image = QImage((QSizeF(shown.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        m_image.setDevicePixelRatio(ratio);
        m_image.fill(Qt::transparent);
        QPainter onImage(&m_image);
        onImage.translate(-shown.topLeft());
        m_picture.draw(onImage, target);
        m_target = target;
        m_bounds = bounds;
    }
    painter.drawImage(shown.topLeft(), m_image);
}

bool Picture::fitsInMemory(qint64 width, qint64 height)
{
    const qint64 limitMb = QImageReader::allocationLimit();
    return width >= 0 && height >= 0 && width <= INT_MAX && height <= INT_MAX
           && (limitMb <= 0 || width * height * 4 <= limitMb * 1024 * 1024);
}

std::optional<Picture::Format> Picture::formatOf(const QString &extension)
{
    const QString kind = extension.toLower();
    if (kind == u"bmp")
        return Format::Bitmap;
    if (kind == u"ico")
        return Format::Icon;
    if (kind == u"jpg" || kind == u"jpeg")
        return Format::Jpeg;
    if (kind == u"wmf")
        return Format::WindowsMetafile;
    if (kind == u"emf")
        return Format::EnhancedMetafile;
    return std::nullopt;
}

Result<Picture> Picture::decode(const QByteArray &data, Format format)
{
    switch (format) {
    case Format::Bitmap: return fromImage(QtImageDecoder::decode(data, "bmp"));
    case Format::Icon: return fromImage(QtImageDecoder::decode(data, "ico"));
    case Format::Jpeg: return JpegCodec::decode(data);
    case Format::WindowsMetafile: return WmfPlayer::decode(data);
    case Format::EnhancedMetafile: return EmfPlayer::decode(data);
    }
    return Failure{};
}

Result<Picture> Picture::load(const QString &path)
{
    const QString extension = QFileInfo(path).suffix();
    const std::optional<Format> format = formatOf(extension);
    if (!format)
        return Failure{PlatformMessages::ClassLibrary::unknownPictureExtension(extension)};
    const Result<QByteArray> bytes = FileSystem::readWholeFile(path);
    if (!bytes)
        return Failure{PlatformMessages::ClassLibrary::cannotOpenFile(path)};
    return decode(*bytes, *format);
}
