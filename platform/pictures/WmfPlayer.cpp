/*
 * Plays a Windows metafile's records onto a QPainter through MetafileCanvas. readHeader finds the
 * drawing's extent, either from a placeable header's frame and units per inch or, without one,
 * from the first window extent the records set, and turns it into a pixel size at 96 dpi.
 * forEachRecord then walks the size-prefixed records up to the end record, and Player maps each
 * function to a device-context change, a drawing call or an object numbered through ObjectTable.
 * An out-of-bounds read, a canvas error or a refusal from PointCount stops the walk, and decode
 * hands play and both failure values to MetafileRecords::decode.
 */
#include "platform/pictures/WmfPlayer.h"

#include "platform/messages/PlatformMessages.h"
#include "platform/pictures/Dib.h"
#include "platform/pictures/MetafileCanvas.h"
#include "platform/pictures/MetafileRecords.h"
#include "platform/text/Cp1250.h"

#include <QPainter>
#include <QtEndian>

#include <functional>
#include <optional>
#include <set>

#include <uwmf.h>

namespace {

// Compared with the first four bytes, read little-endian, to tell a placeable header from a plain
// one.
constexpr quint32 PlaceableKey = 0x9AC6CDD7;
// The placeable header takes 22 bytes and the standard header 18 (nine words); every record starts
// with a 6-byte head holding a 32-bit size in words and a 16-bit function.
constexpr qsizetype PlaceableSize = 22;
constexpr qsizetype HeaderSize = 18;
constexpr qsizetype RecordHeadSize = 6;
// Logical units per inch are turned into pixels at this rate.
constexpr double ScreenDpi = 96.0;

Failure damaged() { return {PlatformMessages::windowsMetafileDamaged()}; }
Failure notWmf() { return {PlatformMessages::notAWindowsMetafile()}; }

// What the picture shows: the placeable header's frame, or else the window
// the file sets up, in logical units, and its size in pixels.
struct Header
{
    // Byte offset of the first record, past the header or headers.
    qsizetype recordsAt = 0;
    // The rectangle in logical units that fills the picture; its extent may be negative.
    QRectF window;
    QSize size;
};

// Calls `visit` with every record up to the end record; false when a record
// does not fit the file or the end record is missing.
bool forEachRecord(const QByteArray &data, qsizetype at, const std::function<bool(RecordBytes &, uint16_t)> &visit)
{
    for (;;) {
        if (data.size() - at < RecordHeadSize)
            return false;
        const char *record = data.constData() + at;
        // The size field counts 16-bit words; widening to 64 bits before doubling keeps large
        // counts from wrapping, so 0x10000 words is 131072 bytes.
        const quint64 size = quint64(qFromLittleEndian<quint32>(record)) * 2;
        const auto function = qFromLittleEndian<quint16>(record + 4);
        // A record shorter than its own head would never advance, and one longer than what remains
        // would read past the file.
        if (size < quint64(RecordHeadSize) || size > quint64(data.size() - at))
            return false;
        // The end record is not visited; reaching it is the only way the walk succeeds.
        if (function == 0)
            return true;
        RecordBytes bytes(record, size_t(size));
        // The visitor can stop the walk, and any out-of-range read it made through bytes fails the
        // walk too.
        if (!visit(bytes, function) || bytes.damaged())
            return false;
        at += qsizetype(size);
    }
}

// Parameter words start after the 6-byte head, so index 0 is byte 6 and index 3 is byte 12.
int16_t word(RecordBytes &r, int index) { return r.at<int16_t>(RecordHeadSize + 2 * uint64_t(index)); }
uint16_t unsignedWord(RecordBytes &r, int index) { return r.at<uint16_t>(RecordHeadSize + 2 * uint64_t(index)); }
// A point is stored y first, so index holds y and index + 1 holds x.
QPointF pointAt(RecordBytes &r, int index) { return QPointF(word(r, index + 1), word(r, index)); }

std::optional<QSize> pixels(double width, double height)
{
    // Rounds to whole pixels; a zero or negative size, or one Picture::fitsInMemory rejects, gives
    // no size.
    const qint64 w = qRound64(width);
    const qint64 h = qRound64(height);
    if (w <= 0 || h <= 0 || !Picture::fitsInMemory(w, h))
        return std::nullopt;
    return QSize(int(w), int(h));
}

// Without a placeable header, the first window extent the file sets gives its size.
std::optional<Header> windowHeader(const QByteArray &data, qsizetype recordsAt)
{
    std::optional<QSizeF> extent;
    // The walk's own result is ignored; returning false once an extent is found ends it early.
    forEachRecord(data, recordsAt, [&](RecordBytes &r, uint16_t function) {
        // Zero extents are skipped, so a later record can still give the size.
        if ((function & U_WMR_MASK) == U_WMR_SETWINDOWEXT && word(r, 0) != 0 && word(r, 1) != 0)
            extent = QSizeF(word(r, 1), word(r, 0));
        return !extent;
    });
    if (!extent)
        return std::nullopt;
    // A negative extent flips an axis; the size uses its magnitude, while the window keeps the
    // sign.
    const std::optional<QSize> size = pixels(std::abs(extent->width()), std::abs(extent->height()));
    if (!size)
        return std::nullopt;
    return Header{recordsAt, QRectF(QPointF(0, 0), *extent), *size};
}

std::optional<Header> readHeader(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const bool placeable = data.size() >= PlaceableSize && qFromLittleEndian<quint32>(bytes) == PlaceableKey;
    const qsizetype headerAt = placeable ? PlaceableSize : 0;
    if (data.size() < headerAt + HeaderSize)
        return std::nullopt;
    const auto type = qFromLittleEndian<quint16>(bytes + headerAt);
    const auto headerWords = qFromLittleEndian<quint16>(bytes + headerAt + 2);
    // The type must be 1 or 2 and the header's stated size nine words; otherwise the data is not
    // taken as a metafile.
    if ((type != 1 && type != 2) || headerWords != HeaderSize / 2)
        return std::nullopt;
    const qsizetype recordsAt = headerAt + HeaderSize;
    if (!placeable)
        return windowHeader(data, recordsAt);

    // The frame's four signed 16-bit edges lie at bytes 6 to 13 of the placeable header, in the
    // order left, top, right, bottom.
    const auto edge = [bytes](int index) { return qFromLittleEndian<qint16>(bytes + 6 + 2 * index); };
    const QRectF frame(QPointF(edge(0), edge(1)), QPointF(edge(2), edge(3)));
    const auto unitsPerInch = qFromLittleEndian<quint16>(bytes + 14);
    // A zero here would divide by zero below.
    if (unitsPerInch == 0)
        return std::nullopt;
    // A frame 3000 units wide at 1440 units per inch, for example, gives 3000 × 96 / 1440 = 200
    // pixels.
    const std::optional<QSize> size
        = pixels(frame.width() * ScreenDpi / unitsPerInch, frame.height() * ScreenDpi / unitsPerInch);
    if (!size)
        return std::nullopt;
    return Header{recordsAt, frame, *size};
}

// Objects take the lowest free place in the table when they are made; the
// records name them by that place.
class ObjectTable
{
public:
    // Reuses the lowest freed place before growing: after places 0, 1 and 2 are made and 1 is
    // removed, the next add returns 1, then 3.
    uint32_t add()
    {
        if (m_free.empty())
            return m_next++;
        const uint32_t place = *m_free.begin();
        m_free.erase(m_free.begin());
        return place;
    }
    void remove(uint32_t place)
    {
        // A place never handed out is ignored, and the set absorbs a place removed twice.
        if (place < m_next)
            m_free.insert(place);
    }

private:
    std::set<uint32_t> m_free;
    uint32_t m_next = 0;
};

class Player
{
public:
    Player(QPainter &painter, const Header &header);

    void play(RecordBytes &r, uint16_t function);

private:
    void create(MetafileCanvas::Object object) { m_canvas.createObject(m_objects.add(), std::move(object)); }
    void createFont(RecordBytes &r);
    void text(const QPointF &at, const QByteArray &bytes, const std::optional<QRectF> &opaque);
    void textOut(RecordBytes &r);
    void extTextOut(RecordBytes &r);
    QPolygonF points(RecordBytes &r, uint64_t offset, uint64_t count) { return r.points<U_POINT16>(offset, count); }
    void polyPolygon(RecordBytes &r);
    // DIBBITBLT copies at the destination's size, DIBSTRETCHBLT stretches, and
    // STRETCHDIB stretches a bitmap it always holds.
    enum class Transfer { Copy, Stretch, StretchDib };
    // `fields` is how many words precede the bitmap.
    void bitmap(RecordBytes &r, uint16_t function, int fields, Transfer transfer);

    MetafileCanvas m_canvas;
    ObjectTable m_objects;
};

// 96 / 25.4, about 3.78, is pixels per millimetre, and the picture's pixel size becomes the
// viewport.
Player::Player(QPainter &painter, const Header &header) : m_canvas(painter, QTransform(), ScreenDpi / 25.4, header.size)
{
    // The window the file draws in fills the picture.
    MetafileCanvas::DeviceContext &dc = m_canvas.state();
    // Anisotropic mapping scales x and y separately, so the header's window is stretched onto the
    // whole picture.
    dc.mapMode = U_MM_ANISOTROPIC;
    dc.windowOrigin = header.window.topLeft();
    dc.windowExtent = header.window.size();
    dc.viewportExtent = header.size;
}

void Player::createFont(RecordBytes &r)
{
    // The face name starts 18 parameter bytes in, at byte 24, and takes at most 32 bytes, fewer
    // when the record ends sooner.
    constexpr uint64_t faceAt = RecordHeadSize + 18;
    const QByteArray face = r.bytes(faceAt, std::min<uint64_t>(r.size() - std::min<uint64_t>(r.size(), faceAt), 32));
    const auto flag = [&r](uint64_t offset) { return r.at<uint8_t>(RecordHeadSize + offset) != 0; };
    // The name is cut at the first NUL; without one, the whole slice is the name.
    const qsizetype end = face.indexOf('\0');
    // Words 0 and 4 and the flag bytes at parameter offsets 10, 11 and 12 go to makeFont, with the
    // face decoded from code page 1250.
    create(MetafileCanvas::makeFont(Cp1250::decode(end < 0 ? face : face.first(end)), word(r, 0), word(r, 4),
                                    flag(10), flag(11), flag(12)));
}

void Player::text(const QPointF &at, const QByteArray &bytes, const std::optional<QRectF> &opaque)
{
    m_canvas.text(at, Cp1250::decode(bytes), opaque);
}

void Player::textOut(RecordBytes &r)
{
    const uint16_t length = unsignedWord(r, 0);
    const QByteArray string = r.bytes(RecordHeadSize + 2, length);
    // The string is padded to whole words, so the point follows 1 + ceil(length / 2) words; a
    // length of 5 puts y at word 4 and x at word 5.
    const int after = 1 + (length + 1) / 2;
    const QPointF at = pointAt(r, after);
    // A read past the record marks it damaged; then nothing is drawn, and forEachRecord stops.
    if (!r.damaged())
        text(at, string, std::nullopt);
}

void Player::extTextOut(RecordBytes &r)
{
    // Words 0 and 1 hold the reference point, word 2 the length and word 3 the options.
    const QPointF at = pointAt(r, 0);
    const uint16_t length = unsignedWord(r, 2);
    const uint16_t options = unsignedWord(r, 3);
    uint64_t stringAt = RecordHeadSize + 8;
    std::optional<QRectF> opaque;
    // Either option puts a four-word rectangle before the string, but only OPAQUE uses it, as the
    // area to fill.
    if (options & (U_ETO_OPAQUE | U_ETO_CLIPPED)) {
        if (options & U_ETO_OPAQUE)
            opaque = QRectF(QPointF(word(r, 4), word(r, 5)), QPointF(word(r, 6), word(r, 7)));
        stringAt += 8;
    }
    const QByteArray string = r.bytes(stringAt, length);
    if (!r.damaged())
        text(at, string, opaque);
}

void Player::polyPolygon(RecordBytes &r)
{
    const uint16_t polygons = unsignedWord(r, 0);
    constexpr uint64_t countsAt = RecordHeadSize + 2;
    // Checks that all the counts fit before any of them is read.
    if (!r.require(countsAt, polygons, 2))
        return;
    // The points follow the counts, each polygon's right after the previous one's; counts of 3 and
    // 4 put them at bytes 12 and 24.
    uint64_t pointsAt = countsAt + uint64_t(polygons) * 2;
    std::vector<QPolygonF> shapes;
    // Stops at the first overrun, so no count is read from a damaged record.
    for (int i = 0; i < polygons && !r.damaged(); ++i) {
        const uint16_t count = unsignedWord(r, 1 + i);
        shapes.push_back(points(r, pointsAt, count));
        pointsAt += uint64_t(count) * sizeof(U_POINT16);
    }
    if (!r.damaged())
        m_canvas.polyPolygon(shapes, true);
}

void Player::bitmap(RecordBytes &r, uint16_t function, int fields, Transfer transfer)
{
    // Parameters from the last (the destination) back to the raster operation.
    const uint32_t operation = r.at<uint32_t>(RecordHeadSize);
    // A block transfer whose size is the one its function encodes holds no
    // bitmap but a reserved word: a pattern fill.
    const bool withoutBitmap = transfer != Transfer::StretchDib && r.size() == (uint64_t(function >> 8) + 3) * 2;
    // The reserved word adds one to the count, so every index counted from the end moves up by
    // one.
    const int last = fields - 1 + (withoutBitmap ? 1 : 0);
    // Destination x, y, width and height are read from the last word backwards; with 8 fields
    // (DIBBITBLT) they are words 7, 6, 5 and 4.
    const QRectF target(word(r, last), word(r, last - 1), word(r, last - 2), word(r, last - 3));
    if (withoutBitmap) {
        m_canvas.patternFill(target, operation);
        return;
    }
    // Source x and y come just before the destination; DIBBITBLT's source takes the target's size,
    // while the stretching transfers read its width and height two and three words further back.
    const int srcAt = last - 4;
    const QSizeF srcSize
        = transfer == Transfer::Copy ? target.size() : QSizeF(word(r, srcAt - 2), word(r, srcAt - 3));
    const QRectF source(QPointF(word(r, srcAt), word(r, srcAt - 1)), srcSize);
    // The packed bitmap follows all parameter words and runs to the end of the record.
    const uint64_t dibAt = RecordHeadSize + 2 * uint64_t(fields);
    const auto image = Dib::fromPacked(r.bytes(dibAt, r.size() - std::min<uint64_t>(r.size(), dibAt)));
    if (r.damaged())
        return;
    // A bitmap that does not decode marks the record damaged, which stops playback.
    if (image)
        m_canvas.image(target, *image, source);
    else
        r.markDamaged();
}

void Player::play(RecordBytes &r, uint16_t function)
{
    MetafileCanvas::DeviceContext &dc = m_canvas.state();
    // Reads a COLORREF at a word index and keeps only red, green and blue.
    const auto color = [&r](int index) {
        const auto c = r.at<U_COLORREF>(RecordHeadSize + 2 * uint64_t(index));
        return QColor(c.Red, c.Green, c.Blue);
    };
    // The four edges are stored in reverse, so box gets them from the highest word down.
    const auto edges = [&r](int bottom) {
        return MetafileCanvas::box(word(r, bottom + 3), word(r, bottom + 2), word(r, bottom + 1), word(r, bottom));
    };
    switch (function & U_WMR_MASK) {
    case U_WMR_SETBKCOLOR: dc.backColor = color(0); break;
    case U_WMR_SETBKMODE: dc.opaqueBackground = unsignedWord(r, 0) == U_OPAQUE; break;
    case U_WMR_SETMAPMODE:
        // Any mode other than isotropic is played as anisotropic.
        dc.mapMode = unsignedWord(r, 0) == U_MM_ISOTROPIC ? U_MM_ISOTROPIC : U_MM_ANISOTROPIC;
        break;
    case U_WMR_SETPOLYFILLMODE: dc.fillRule = unsignedWord(r, 0) == U_WINDING ? Qt::WindingFill : Qt::OddEvenFill; break;
    case U_WMR_SETTEXTCOLOR: dc.textColor = color(0); break;
    case U_WMR_SETTEXTALIGN: dc.textAlign = unsignedWord(r, 0); break;
    case U_WMR_SETWINDOWORG: dc.windowOrigin = pointAt(r, 0); break;
    case U_WMR_OFFSETWINDOWORG: dc.windowOrigin += pointAt(r, 0); break;
    case U_WMR_SETWINDOWEXT:
        if (word(r, 0) != 0 && word(r, 1) != 0)
            dc.windowExtent = QSizeF(word(r, 1), word(r, 0));
        break;
    case U_WMR_SCALEWINDOWEXT:
        // All four words must be nonzero, since two of them are divisors and a zero would collapse
        // the extent; a width of 200 scaled by 1 / 2 becomes 100.
        if (word(r, 0) != 0 && word(r, 1) != 0 && word(r, 2) != 0 && word(r, 3) != 0)
            dc.windowExtent = QSizeF(dc.windowExtent.width() * word(r, 3) / word(r, 2),
                                     dc.windowExtent.height() * word(r, 1) / word(r, 0));
        break;
    case U_WMR_MOVETO: m_canvas.moveTo(pointAt(r, 0)); break;
    case U_WMR_LINETO: m_canvas.lineTo(pointAt(r, 0)); break;
    case U_WMR_RECTANGLE: m_canvas.rectangle(edges(0)); break;
    case U_WMR_ELLIPSE: m_canvas.ellipse(edges(0)); break;
    // The corner size is in words 1 and 0, and the box starts at word 2.
    case U_WMR_ROUNDRECT: m_canvas.roundRectangle(edges(2), QSizeF(word(r, 1), word(r, 0))); break;
    case U_WMR_ARC:
    case U_WMR_CHORD:
    case U_WMR_PIE: {
        const auto kind = (function & U_WMR_MASK) == U_WMR_ARC     ? MetafileCanvas::ArcKind::Arc
                          : (function & U_WMR_MASK) == U_WMR_CHORD ? MetafileCanvas::ArcKind::Chord
                                                                   : MetafileCanvas::ArcKind::Pie;
        // The box takes words 4 to 7, and the two points are read from words 2 and 0.
        m_canvas.arc(edges(4), pointAt(r, 2), pointAt(r, 0), kind);
        break;
    }
    case U_WMR_POLYGON: m_canvas.polygon(points(r, RecordHeadSize + 2, unsignedWord(r, 0))); break;
    case U_WMR_POLYLINE: m_canvas.polyline(points(r, RecordHeadSize + 2, unsignedWord(r, 0))); break;
    case U_WMR_POLYPOLYGON: polyPolygon(r); break;
    case U_WMR_TEXTOUT: textOut(r); break;
    case U_WMR_EXTTEXTOUT: extTextOut(r); break;
    case U_WMR_INTERSECTCLIPRECT: m_canvas.intersectClip(edges(0)); break;
    case U_WMR_EXCLUDECLIPRECT: m_canvas.excludeClip(edges(0)); break;
    case U_WMR_OFFSETCLIPRGN: m_canvas.offsetClip(pointAt(r, 0)); break;
    case U_WMR_SAVEDC: m_canvas.save(); break;
    case U_WMR_RESTOREDC: m_canvas.restore(word(r, 0)); break;
    case U_WMR_SELECTOBJECT: m_canvas.selectObject(unsignedWord(r, 0)); break;
    case U_WMR_DELETEOBJECT:
        m_canvas.deleteObject(unsignedWord(r, 0));
        // Freeing the place lets the next object created reuse it, matching how the records number
        // objects.
        m_objects.remove(unsignedWord(r, 0));
        break;
    case U_WMR_CREATEPENINDIRECT:
        create(MetafileCanvas::makePen(unsignedWord(r, 0), word(r, 1), color(3)));
        break;
    case U_WMR_CREATEBRUSHINDIRECT:
        create(MetafileCanvas::makeBrush(unsignedWord(r, 0), color(1), unsignedWord(r, 3)));
        break;
    case U_WMR_CREATEFONTINDIRECT: createFont(r); break;
    case U_WMR_DIBCREATEPATTERNBRUSH: {
        // The packed bitmap starts after four parameter bytes, at byte 10, and runs to the end of
        // the record.
        const auto image = Dib::fromPacked(r.bytes(RecordHeadSize + 4, r.size() - std::min<size_t>(r.size(), 10)));
        // A pattern that does not decode still takes a place, as an empty object.
        create(image ? MetafileCanvas::Object(QBrush(*image)) : MetafileCanvas::Object());
        break;
    }
    case U_WMR_CREATEPALETTE:
    case U_WMR_CREATEPATTERNBRUSH:
    case U_WMR_CREATEREGION:
    case U_WMR_CREATEBITMAPINDIRECT:
    // Kinds that are not drawn still take a place, so later objects keep the numbers the file
    // gives them.
    case U_WMR_CREATEBITMAP: create(MetafileCanvas::Object()); break;
    case U_WMR_PATBLT:
        m_canvas.patternFill(QRectF(word(r, 5), word(r, 4), word(r, 3), word(r, 2)), r.at<uint32_t>(RecordHeadSize));
        break;
    case U_WMR_DIBBITBLT: bitmap(r, function, 8, Transfer::Copy); break;
    case U_WMR_DIBSTRETCHBLT: bitmap(r, function, 10, Transfer::Stretch); break;
    case U_WMR_STRETCHDIB: bitmap(r, function, 11, Transfer::StretchDib); break;
    default: break;
    }
    // A canvas error fails the record, so forEachRecord stops.
    if (m_canvas.damaged())
        r.markDamaged();
}

} // namespace

namespace WmfPlayer {

bool play(const QByteArray &data, QPainter &painter)
{
    const std::optional<Header> header = readHeader(data);
    if (!header)
        return false;
    Player player(painter, *header);
    MetafileRecords::PointCount points;
    // Every record is also passed to PointCount, and a refusal from it stops playback.
    return forEachRecord(data, header->recordsAt, [&player, &points](RecordBytes &r, uint16_t function) {
        player.play(r, function);
        return points.add(r);
    });
}

Result<Picture> decode(const QByteArray &data)
{
    const std::optional<Header> header = readHeader(data);
    // The header is read here only for the size; play reads it again on its own.
    return MetafileRecords::decode(data, header ? std::optional(header->size) : std::nullopt, play, notWmf(), damaged());
}

} // namespace WmfPlayer
