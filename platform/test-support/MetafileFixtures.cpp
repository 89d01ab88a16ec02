/*
 * Builds small EMF and WMF pictures for tests in two ways. The write functions draw through the
 * Emf and Wmf helpers with the metafile library's record setters and save to a path; they return
 * false when the file cannot be started or finished. The byte functions assemble records by hand.
 * emfRecord and wmfRecord make single records, and emfOf and wmfOf wrap a series in a header and
 * an end record. The remaining builders make large or extreme inputs: deep save nesting, many
 * objects, long or far-reaching polylines, and chains of clip paths.
 */
#include "platform/test-support/MetafileFixtures.h"

#include <QtEndian>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace MetafileFixtures {

// Draws a red rectangle on the left half of a 60 x 40 area, a green ellipse on the right half, a
// blue triangle near the top-left corner, and two characters in black with a transparent
// background.
bool writeEmf(const char *path)
{
    Emf emf;
    if (!emf.start(path))
        return false;
    uint32_t pen = 0;
    uint32_t brush = 0;
    // A null pen leaves the shapes without outlines, so only their fills mark them.
    emf.append(createpen_set(&pen, emf.handles(), logpen_set(U_PS_NULL, point32_set(0, 0), U_RGB(0, 0, 0))));
    emf.append(selectobject_set(pen, emf.handles()));
    emf.append(createbrushindirect_set(&brush, emf.handles(), logbrush_set(U_BS_SOLID, U_RGB(255, 0, 0), 0)));
    emf.append(selectobject_set(brush, emf.handles()));
    emf.append(U_EMRRECTANGLE_set(rectl_set(point32_set(0, 0), point32_set(30, 40))));
    // Each new brush's handle goes into the same variable before it is selected, so every shape
    // takes the latest brush.
    emf.append(createbrushindirect_set(&brush, emf.handles(), logbrush_set(U_BS_SOLID, U_RGB(0, 160, 0), 0)));
    emf.append(selectobject_set(brush, emf.handles()));
    emf.append(U_EMRELLIPSE_set(rectl_set(point32_set(30, 0), point32_set(60, 40))));
    emf.append(createbrushindirect_set(&brush, emf.handles(), logbrush_set(U_BS_SOLID, U_RGB(0, 0, 255), 0)));
    emf.append(selectobject_set(brush, emf.handles()));
    const U_POINT16 triangle[] = {point16_set(2, 2), point16_set(12, 2), point16_set(2, 12)};
    emf.append(U_EMRPOLYGON16_set(emf.bounds, 3, triangle));
    emf.append(U_EMRSETBKMODE_set(U_TRANSPARENT));
    emf.append(U_EMRSETTEXTCOLOR_set(U_RGB(0, 0, 0)));
    uint16_t text[] = {'W', 'W'};
    uint32_t spacing[] = {10, 10};
    // Two UTF-16 characters, each advancing 10 units, drawn from 32,24 with no opaque rectangle.
    char *emrtext = emrtext_set(point32_set(32, 24), 2, 2, text, U_ETO_NO_RECT, U_RECTL{}, spacing);
    emf.append(U_EMREXTTEXTOUTW_set(emf.bounds, U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(emrtext)));
    // The text block was allocated by emrtext_set and is freed once its record is appended.
    free(emrtext);
    return emf.finish();
}

} // namespace MetafileFixtures

namespace {

// A 32-bit bottom-up DIB of `width` x `height` pixels (0x00RRGGBB), rows given top first.
struct Dib
{
    // The header gives a 32-bit, uncompressed image whose data size is width x height x 4 bytes.
    Dib(int32_t width, int32_t height, const std::vector<uint32_t> &topDown)
        : info(bitmapinfo_set(
              bitmapinfoheader_set(width, height, 1, 32, U_BI_RGB, uint32_t(width * height * 4), 0, 0, 0, 0),
              nullptr))
    {
        // Copies rows last to first, because a positive height stores the bottom row first. For a
        // 2 x 2 image given as {a, b, c, d}, bits become {c, d, a, b}.
        for (int32_t row = height - 1; row >= 0; --row)
            bits.insert(bits.end(), topDown.begin() + row * width, topDown.begin() + (row + 1) * width);
    }
    // info is freed with free, and copying is deleted so it is freed exactly once.
    ~Dib() { free(info); }
    Dib(const Dib &) = delete;
    Dib &operator=(const Dib &) = delete;

    // Size in bytes: 4 per pixel.
    uint32_t size() const { return uint32_t(bits.size() * sizeof(uint32_t)); }
    char *data() { return reinterpret_cast<char *>(bits.data()); }

    PU_BITMAPINFO info;
    std::vector<uint32_t> bits;
};

U_RECT16 rect16(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    return U_RECT16_set(point16_set(left, top), point16_set(right, bottom));
}

} // namespace

namespace MetafileFixtures {

bool writeBitmapEmf(const char *path)
{
    Emf emf;
    if (!emf.start(path))
        return false;
    // Top row red then blue, bottom row yellow then cyan, stretched from 2 x 2 into the left 30 x
    // 40.
    Dib quadrants(2, 2, {0xFF0000, 0x0000FF, 0xFFFF00, 0x00FFFF});
    emf.append(U_EMRSTRETCHDIBITS_set(emf.bounds, point32_set(0, 0), point32_set(30, 40), point32_set(0, 0),
                                      point32_set(2, 2), U_DIB_RGB_COLORS, U_SRCCOPY, quadrants.info,
                                      quadrants.size(), quadrants.data()));
    // A 30 x 40 green block copied unscaled to the right half with an identity transform.
    Dib green(30, 40, std::vector<uint32_t>(30 * 40, 0x00A000));
    emf.append(U_EMRBITBLT_set(emf.bounds, point32_set(30, 0), point32_set(30, 40), point32_set(0, 0),
                               U_XFORM{1, 0, 0, 1, 0, 0}, U_RGB(255, 255, 255), U_DIB_RGB_COLORS, U_SRCCOPY,
                               green.info, green.size(), green.data()));
    return emf.finish();
}

// Draws the same two shapes as writeEmf on a placeable 60 x 40 picture at 96 units an inch, with
// the window equal to the picture in units.
bool writeWmf(const char *path)
{
    Wmf wmf;
    if (!wmf.start(path, U_PAIRF_set(60 / 96.0f, 40 / 96.0f), 96))
        return false;
    wmf.window(0, 0, 60, 40);
    wmf.solid(U_RGB(255, 0, 0));
    wmf.append(U_WMRRECTANGLE_set(rect16(0, 0, 30, 40)));
    wmf.solid(U_RGB(0, 160, 0));
    wmf.append(U_WMRELLIPSE_set(rect16(30, 0, 60, 40)));
    return wmf.finish();
}

// Draws a blue rectangle and a green ellipse on a 200 x 120-pixel picture. When placeable, the
// units are scaled by unitsPerInch/96; otherwise they are shifted by 1000.
bool writeShapesWmf(const char *path, unsigned int unitsPerInch, bool placeable)
{
    Wmf wmf;
    if (!wmf.start(path, placeable ? U_PAIRF_set(200 / 96.0f, 120 / 96.0f) : nullptr, unitsPerInch))
        return false;
    // Without a placeable header the window alone gives the size; its origin
    // moves the drawing, not the picture.
    const auto unit = [unitsPerInch, placeable](int pixels) {
        // Placeable with 1440 units an inch: 10 pixels become 150 units. Not placeable: every
        // coordinate moves by 1000, and so does the window origin, so the drawing still fills the
        // window.
        return int16_t(placeable ? pixels * int(unitsPerInch) / 96 : pixels + 1000);
    };
    const auto length = [unitsPerInch, placeable](int pixels) {
        // Extents scale like coordinates but never take the 1000 shift.
        return int16_t(placeable ? pixels * int(unitsPerInch) / 96 : pixels);
    };
    wmf.window(unit(0), unit(0), length(200), length(120));
    wmf.solid(U_RGB(0, 0, 255));
    wmf.append(U_WMRRECTANGLE_set(rect16(unit(10), unit(10), unit(90), unit(60))));
    wmf.solid(U_RGB(0, 160, 0));
    wmf.append(U_WMRELLIPSE_set(rect16(unit(110), unit(10), unit(190), unit(110))));
    return wmf.finish();
}

bool writeBitmapWmf(const char *path)
{
    Wmf wmf;
    if (!wmf.start(path, U_PAIRF_set(60 / 96.0f, 40 / 96.0f), 96))
        return false;
    wmf.window(0, 0, 60, 40);
    Dib quadrants(2, 2, {0xFF0000, 0x0000FF, 0xFFFF00, 0x00FFFF});
    wmf.append(U_WMRSTRETCHDIB_set(point16_set(0, 0), point16_set(30, 40), point16_set(0, 0), point16_set(2, 2),
                                   U_DIB_RGB_COLORS, U_SRCCOPY, quadrants.info, quadrants.size(), quadrants.data()));
    Dib green(30, 40, std::vector<uint32_t>(30 * 40, 0x00A000));
    wmf.append(U_WMRDIBBITBLT_set(point16_set(30, 0), point16_set(30, 40), point16_set(0, 0), U_SRCCOPY, green.info,
                                  green.size(), green.data()));
    return wmf.finish();
}

// Exercises text, curve, fill-mode and pattern-brush records on a 120 x 80 picture, all inside a
// saved device context that the final restore returns to.
bool writeTextAndCurvesWmf(const char *path)
{
    Wmf wmf;
    if (!wmf.start(path, U_PAIRF_set(120 / 96.0f, 80 / 96.0f), 96))
        return false;
    wmf.window(0, 0, 120, 80);
    wmf.append(U_WMRSAVEDC_set());
    uint32_t font = 0;
    char face[] = "Liberation Sans";
    // Height -20 asks for a character height of 20 units, and weight 700 is bold.
    U_FONT *logFont = U_FONT_set(-20, 0, 0, 0, 700, 0, 0, 0, U_ANSI_CHARSET, 0, 0, 0, 0, face);
    wmf.append(wcreatefontindirect_set(&font, wmf.handles(), logFont));
    free(logFont);
    wmf.append(wselectobject_set(font, wmf.handles()));
    wmf.append(U_WMRSETBKMODE_set(U_TRANSPARENT));
    wmf.append(U_WMRSETTEXTCOLOR_set(U_RGB(0, 0, 0)));
    char text[] = "Ab";
    // The same two letters through both text records, 20 units apart.
    wmf.append(U_WMRTEXTOUT_set(point16_set(4, 4), text));
    wmf.append(U_WMREXTTEXTOUT_set(point16_set(4, 24), 2, 0, text, nullptr, rect16(0, 0, 0, 0)));
    // A quarter of a circle, from three o'clock counter-clockwise to twelve.
    wmf.solid(U_RGB(0, 0, 255));
    wmf.append(U_WMRPIE_set(point16_set(120, 30), point16_set(90, 0), rect16(60, 0, 120, 60)));
    // A square with a square hole.
    wmf.append(U_WMRSETPOLYFILLMODE_set(U_ALTERNATE));
    // Two four-point polygons: a 40-unit square from 0,40, and a 20-unit square inset by 10 inside
    // it.
    const uint16_t counts[] = {4, 4};
    const U_POINT16 squares[] = {point16_set(0, 40),  point16_set(40, 40), point16_set(40, 80), point16_set(0, 80),
                                 point16_set(10, 50), point16_set(30, 50), point16_set(30, 70), point16_set(10, 70)};
    wmf.append(U_WMRPOLYPOLYGON_set(2, counts, squares));
    wmf.append(U_WMRCHORD_set(point16_set(60, 60), point16_set(40, 60), rect16(40, 50, 60, 70)));
    wmf.append(U_WMRARC_set(point16_set(60, 60), point16_set(40, 60), rect16(40, 60, 60, 80)));
    wmf.append(U_WMRROUNDRECT_set(6, 6, rect16(90, 62, 118, 78)));
    const U_POINT16 zigzag[] = {point16_set(62, 62), point16_set(70, 78), point16_set(78, 62)};
    wmf.append(U_WMRPOLYLINE_set(3, zigzag));
    wmf.append(U_WMRMOVETO_set(point16_set(80, 62)));
    wmf.append(U_WMRLINETO_set(point16_set(88, 78)));
    // A red pattern brush fills a block.
    uint32_t pattern = 0;
    // An 8 x 8 red bitmap serves as the brush pattern.
    Dib red(8, 8, std::vector<uint32_t>(64, 0xFF0000));
    wmf.append(wcreatedibpatternbrush_srcdib_set(&pattern, wmf.handles(), U_DIB_RGB_COLORS, red.info, red.size(),
                                                 red.data()));
    wmf.append(wselectobject_set(pattern, wmf.handles()));
    // Fills a 10 x 10 block at 50,40 with the pattern; the pattern brush is deleted afterwards.
    wmf.append(U_WMRPATBLT_set(point16_set(50, 40), point16_set(10, 10), U_PATCOPY));
    wmf.append(wdeleteobject_set(&pattern, wmf.handles()));
    // -1 returns to the most recently saved context, the one saved at the start.
    wmf.append(U_WMRRESTOREDC_set(-1));
    return wmf.finish();
}

} // namespace MetafileFixtures

namespace MetafileFixtures {

// Starts an EMF, lets the caller append any records, and finishes it; draw does not run when the
// start fails.
bool writeEmfRecords(const char *path, const std::function<void(Emf &)> &draw)
{
    Emf emf;
    if (!emf.start(path))
        return false;
    draw(emf);
    return emf.finish();
}

// Like writeEmfRecords, on the same placeable 60 x 40 setup as writeWmf.
bool writeWmfRecords(const char *path, const std::function<void(Wmf &)> &draw)
{
    Wmf wmf;
    if (!wmf.start(path, U_PAIRF_set(60 / 96.0f, 40 / 96.0f), 96))
        return false;
    wmf.window(0, 0, 60, 40);
    draw(wmf);
    return wmf.finish();
}

} // namespace MetafileFixtures

namespace {

// Appends value as sizeof(T) bytes in little-endian order.
template <typename T> void put(QByteArray &bytes, T value)
{
    const T little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&little), sizeof little);
}

// 16-bit points zigzagging over the picture.
QByteArray zigzag(int points, int pixels)
{
    // Each point takes 4 bytes. x counts up and wraps at pixels, and y alternates between the top
    // and bottom rows. With pixels 60: (0,0), (1,59), (2,0), and so on.
    QByteArray bytes;
    bytes.reserve(qsizetype(points) * 4);
    for (int i = 0; i < points; ++i) {
        put<int16_t>(bytes, int16_t(i % pixels));
        put<int16_t>(bytes, int16_t(i % 2 ? pixels - 1 : 0));
    }
    return bytes;
}

} // namespace

namespace MetafileFixtures {

// A header for a square of pixels at 96 per inch, then the records, then an end record; nBytes
// counts all three.
QByteArray emfOf(const QByteArray &records, int pixels)
{
    U_EMRHEADER header{};
    header.emr.iType = U_EMR_HEADER;
    header.emr.nSize = sizeof header;
    header.rclBounds = rectl_set(point32_set(0, 0), point32_set(pixels - 1, pixels - 1));
    // The frame is in hundredths of a millimetre: 60 pixels at 96 per inch give 60 * 2540 / 96 =
    // 1587.
    const int32_t frame = int32_t(int64_t(pixels) * 2540 / 96);
    header.rclFrame = rectl_set(point32_set(0, 0), point32_set(frame, frame));
    header.dSignature = U_ENHMETA_SIGNATURE;
    header.nVersion = U_ENHMETA_VERSION;
    header.nHandles = 1;
    // 960 pixels over 254 mm is 96 per inch, which matches the frame's scale.
    header.szlDevice = U_SIZEL{960, 960};
    header.szlMillimeters = U_SIZEL{254, 254};
    // The end record is 20 bytes: an 8-byte head plus three words, the last repeating its own
    // size.
    const QByteArray end = emfRecord(U_EMR_EOF, {0, 0, 20});
    header.nBytes = uint32_t(sizeof header + size_t(records.size()) + size_t(end.size()));
    QByteArray bytes(reinterpret_cast<const char *>(&header), sizeof header);
    return bytes + records + end;
}

// A 22-byte preamble (key, zero word, bounds 0,0 to pixels, 96 units an inch, a reserved word,
// checksum), then an 18-byte header, the records and an end record.
QByteArray wmfOf(const QByteArray &records, int pixels)
{
    QByteArray bytes;
    put<uint32_t>(bytes, 0x9AC6CDD7);
    put<uint16_t>(bytes, 0);
    for (int16_t edge : {int16_t(0), int16_t(0), int16_t(pixels), int16_t(pixels)})
        put<int16_t>(bytes, edge);
    put<uint16_t>(bytes, 96);
    put<uint32_t>(bytes, 0);
    uint16_t sum = 0;
    // The checksum is the XOR of the ten 16-bit words written before it.
    for (int i = 0; i < 10; ++i)
        sum ^= qFromLittleEndian<uint16_t>(bytes.constData() + 2 * i);
    put<uint16_t>(bytes, sum);
    // A function-0 record with no parameters, 3 words long, closes the file.
    const QByteArray end = wmfRecord(0, {});
    // The 18-byte header: type, header size of 9 words, version, total size, object count, largest
    // record, and a zero word.
    put<uint16_t>(bytes, 1);
    put<uint16_t>(bytes, 9);
    put<uint16_t>(bytes, 0x0300);
    // The size is in 16-bit words. It counts this header, the records and the end record but not
    // the preamble: with no records, 18 + 6 bytes give 12 words.
    put<uint32_t>(bytes, uint32_t((18 + records.size() + end.size()) / 2));
    put<uint16_t>(bytes, 0);
    put<uint32_t>(bytes, 3);
    put<uint16_t>(bytes, 0);
    return bytes + records + end;
}

// Type, then the size in bytes including the 8-byte head, so three words give 20.
QByteArray emfRecord(uint32_t type, std::initializer_list<uint32_t> words)
{
    QByteArray bytes;
    put<uint32_t>(bytes, type);
    put<uint32_t>(bytes, uint32_t(8 + 4 * words.size()));
    for (uint32_t word : words)
        put<uint32_t>(bytes, word);
    return bytes;
}

// The size comes first, as 32 bits, in 16-bit words that include the 3 words of size and function,
// so two parameters give 5.
QByteArray wmfRecord(uint16_t function, std::initializer_list<uint16_t> words)
{
    QByteArray bytes;
    put<uint32_t>(bytes, uint32_t(3 + words.size()));
    put<uint16_t>(bytes, function);
    for (uint16_t word : words)
        put<uint16_t>(bytes, word);
    return bytes;
}

// count save records in a row and no restore, in a 60-pixel picture.
QByteArray nestedSaves(bool emf, int count)
{
    const QByteArray save = emf ? emfRecord(U_EMR_SAVEDC, {}) : wmfRecord(U_WMR_SAVEDC, {});
    return emf ? emfOf(save.repeated(count), 60) : wmfOf(save.repeated(count), 60);
}

// Creates count objects without selecting or deleting any. The EMF brushes take handles 1 to
// count; every WMF palette record carries the same two words.
QByteArray objectFlood(bool emf, int count)
{
    QByteArray records;
    for (int i = 0; i < count; ++i)
        records += emf ? emfRecord(U_EMR_CREATEBRUSHINDIRECT, {uint32_t(i + 1), U_BS_SOLID, 0xFF, 0})
                       : wmfRecord(U_WMR_CREATEPALETTE, {0x0300, 0});
    return emf ? emfOf(records, 60) : wmfOf(records, 60);
}

// A pen of the given style and width, then records copies of one polyline of zigzag points. The
// points are written as 16-bit pairs, so they match only record types that read 16-bit points.
QByteArray longPolylines(int records, int points, int penWidth, int pixels, uint32_t penStyle, uint32_t type)
{
    const QByteArray pen = emfRecord(U_EMR_CREATEPEN, {1, penStyle, uint32_t(penWidth), 0, 0xFF0000})
                           + emfRecord(U_EMR_SELECTOBJECT, {1});
    // Bounds, then the point count, ahead of the points.
    QByteArray polyline = emfRecord(type, {0, 0, uint32_t(pixels), uint32_t(pixels), uint32_t(points)});
    polyline += zigzag(points, pixels);
    // The size at byte 4 is rewritten once the points are in: 28 bytes for the head and five
    // words, plus 4 per point.
    qToLittleEndian<uint32_t>(uint32_t(polyline.size()), polyline.data() + 4);
    return emfOf(pen + polyline.repeated(records), pixels);
}

// Like longPolylines, but each record has its own pseudo-random x values. The drawing runs at 100
// units a pixel through an anisotropic mapping, so the pen width is scaled by 100 as well.
QByteArray distinctLongPolylines(int records, int points, int penWidth, int pixels, uint32_t penStyle, uint32_t type)
{
    const uint32_t units = uint32_t(pixels) * 100;
    QByteArray records16 = emfRecord(U_EMR_SETMAPMODE, {U_MM_ANISOTROPIC})
                           + emfRecord(U_EMR_SETWINDOWEXTEX, {units, units})
                           + emfRecord(U_EMR_SETVIEWPORTEXTEX, {uint32_t(pixels), uint32_t(pixels)})
                           + emfRecord(U_EMR_CREATEPEN, {1, penStyle, uint32_t(penWidth) * 100, 0, 0xFF0000})
                           + emfRecord(U_EMR_SELECTOBJECT, {1});
    uint32_t seed = 1;
    for (int r = 0; r < records; ++r) {
        QByteArray polyline = emfRecord(type, {0, 0, units, units, uint32_t(points)});
        for (int i = 0; i < points; ++i) {
            // A linear congruential step seeded with 1. Its upper bits pick x in 0 to units-1, so
            // every run gives the same points.
            seed = seed * 1103515245 + 12345;
            put<int16_t>(polyline, int16_t((seed >> 8) % units));
            put<int16_t>(polyline, int16_t(i % 2 ? units - 1 : 0));
        }
        qToLittleEndian<uint32_t>(uint32_t(polyline.size()), polyline.data() + 4);
        records16 += polyline;
    }
    return emfOf(records16, pixels);
}

QByteArray farPolyline(bool emf, int points, int penWidth, uint32_t penStyle)
{
    // Round the corners: along a diagonal through the picture's centre,
    // over far outside it, back along the other diagonal, over.
    const int32_t centre = emf ? 50 : 0;
    // Near the limit of each point type: 32767 fits 16 bits, and 2147483000 plus or minus 50 stays
    // inside 32 bits.
    const int32_t far = emf ? 2147483000 : 32767;
    const int32_t corners[4][2] = {{centre + far, centre + far}, {centre - far, centre - far},
                                   {centre + far, centre - far}, {centre - far, centre + far}};
    if (!emf) {
        // A window of 2 x 2 units over the 100 pixels, its centre at 0,0.
        QByteArray records = wmfRecord(U_WMR_SETWINDOWORG, {0xFFFF, 0xFFFF}) + wmfRecord(U_WMR_SETWINDOWEXT, {2, 2})
                             + wmfRecord(U_WMR_CREATEPENINDIRECT, {uint16_t(penStyle), uint16_t(penWidth), 0, 0xFF, 0})
                             + wmfRecord(U_WMR_SELECTOBJECT, {0});
        QByteArray polyline = wmfRecord(U_WMR_POLYLINE, {uint16_t(points)});
        for (int i = 0; i < points; ++i) {
            put<int16_t>(polyline, int16_t(corners[i % 4][0]));
            put<int16_t>(polyline, int16_t(corners[i % 4][1]));
        }
        // A WMF size counts 16-bit words at byte 0: 4 for the head and count, plus 2 per point.
        qToLittleEndian<uint32_t>(uint32_t(polyline.size() / 2), polyline.data());
        return wmfOf(records + polyline, 100);
    }
    QByteArray records = emfRecord(U_EMR_CREATEPEN, {1, penStyle, uint32_t(penWidth), 0, 0xFF})
                         + emfRecord(U_EMR_SELECTOBJECT, {1});
    QByteArray polyline = emfRecord(U_EMR_POLYLINE, {0, 0, 100, 100, uint32_t(points)});
    for (int i = 0; i < points; ++i) {
        put<int32_t>(polyline, corners[i % 4][0]);
        put<int32_t>(polyline, corners[i % 4][1]);
    }
    // An EMF size counts bytes at byte 4: 28 for the head, bounds and count, plus 8 per point.
    qToLittleEndian<uint32_t>(uint32_t(polyline.size()), polyline.data() + 4);
    return emfOf(records + polyline, 100);
}

// A solid brush, then records ellipse paths, each made the clip by a combine mode, and finally a
// rectangle over the whole 100-pixel picture drawn through the resulting clip.
QByteArray clipPathSeries(int records, bool xorOnly, bool nested)
{
    // Without xorOnly, the modes cycle by index: OR, XOR, DIFF, OR, and so on.
    const uint32_t modes[] = {U_RGN_OR, U_RGN_XOR, U_RGN_DIFF};
    QByteArray series = emfRecord(U_EMR_CREATEBRUSHINDIRECT, {1, U_BS_SOLID, 0xFF, 0})
                        + emfRecord(U_EMR_SELECTOBJECT, {1});
    for (int i = 0; i < records; ++i) {
        // Positions step by 7 and 13 modulo 90, which scatters the 30 x 20 ellipses over the
        // picture; i = 3 gives 21,39.
        const uint32_t x = uint32_t(i * 7 % 90);
        const uint32_t y = uint32_t(i * 13 % 90);
        // When nested, a save comes before each clip change and is never restored, so saved states
        // pile up alongside the clip.
        if (nested)
            series += emfRecord(U_EMR_SAVEDC, {});
        series += emfRecord(U_EMR_BEGINPATH, {}) + emfRecord(U_EMR_ELLIPSE, {x, y, x + 30, y + 20})
                  + emfRecord(U_EMR_ENDPATH, {})
                  + emfRecord(U_EMR_SELECTCLIPPATH, {xorOnly ? uint32_t(U_RGN_XOR) : modes[i % 3]});
    }
    series += emfRecord(U_EMR_RECTANGLE, {0, 0, 100, 100});
    return emfOf(series, 100);
}

// Opens a path, adds a zigzag polyline to it, then saves the context saves times, drawing a line
// after each save. The path is never ended, so every save happens with the open path in place.
QByteArray savedPathCopies(int points, int saves)
{
    QByteArray records = emfRecord(U_EMR_BEGINPATH, {}) + emfRecord(U_EMR_MOVETOEX, {0, 0});
    const QByteArray line = zigzag(points, 60);
    QByteArray polyline = emfRecord(U_EMR_POLYLINETO16, {0, 0, 60, 60, uint32_t(points)});
    // The size covers the record head and the points appended after it.
    qToLittleEndian<uint32_t>(uint32_t(polyline.size() + line.size()), polyline.data() + 4);
    records += polyline + line;
    for (int i = 0; i < saves; ++i)
        records += emfRecord(U_EMR_SAVEDC, {}) + emfRecord(U_EMR_LINETO, {uint32_t(i % 60), 30});
    return emfOf(records, 60);
}

} // namespace MetafileFixtures
