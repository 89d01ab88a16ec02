/*
 * Checks the page-printing functions. Picture rectangles are checked as numbers. The large month
 * grid and the small month frame are painted into a white page-sized image and checked by the
 * colour of single dots. A photo is printed through a PDF redirect and its embedded image is read
 * back. Each grid check gives a control the shared memo, sets its colours and year, and paints at
 * a known origin, so every probe is an offset from that origin.
 */
#include "calendar-controls/printing/PagePrinting.h"

#include "calendar-controls/big-month/TBigKal.h"
#include "calendar-controls/picture/TImageKal.h"
#include "calendar-controls/small-month/TSmallKal.h"
#include "platform/test-support/PhotoFixtures.h"
#include "platform/test-support/PdfReadBack.h"
#include "platform/printing/Printing.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace PagePrinting;

// Registers PageRect with Qt's meta-type system so it can serve as a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(PageRect)

namespace {

constexpr int DotsPerMetre = 11811; // 300 dpi

// A sheet of printer dots, white, at the printer's resolution.
QImage sheet(QSize size)
{
    // RGB32 keeps every probed dot an opaque colour, and the dots-per-metre values give the image
    // the printer's resolution that the printing code paints against.
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMetre);
    image.setDotsPerMeterY(DotsPerMetre);
    image.fill(Qt::white);
    return image;
}

QColor at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

class PagePrintingTest : public QObject
{
    Q_OBJECT

private slots:
    void pictureRectangle_data();
    void pictureRectangle();
    void bigGridRows_data();
    void bigGridRows();
    void smallMonthFrameAndShadow();
    void photoPrintsAtThePagesScale_data();
    void photoPrintsAtThePagesScale();

private:
    // Handed to each control by pointer; as a member it outlives every control created inside a
    // test function.
    StringListMemo m_memo;
};

void PagePrintingTest::pictureRectangle_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<PageRect>("expected");
    // The expected rectangles are the picture scaled by 4.45 dots a pixel: 2329 - 95 = 2234 ≈ 502
    // × 4.45 and 1818 - 38 = 1780 = 400 × 4.45. Every month-box row is centred near (1212, 928).
    QTest::newRow("502 x 400 on a month page") << QSize(502, 400) << MonthPictureBox << PageRect{95, 38, 2329, 1818};
    QTest::newRow("502 x 250 on the cover") << QSize(502, 250) << CoverPictureBox << PageRect{89, 397, 2323, 1509};
    // 20 × 4.45 = 89 dots, an odd width, so the centred edges fall on half dots; 1168 and 1257 fix
    // how those halves are rounded.
    QTest::newRow("half dot rounds to even") << QSize(20, 60) << MonthPictureBox << PageRect{1168, 794, 1257, 1061};
    // 640 × 4.45 = 2848 and 480 × 4.45 = 2136 overrun the box, and the picture is not shrunk: its
    // centred rectangle starts at negative coordinates.
    QTest::newRow("larger than the box") << QSize(640, 480) << MonthPictureBox
                                         << PageRect{-212, -140, 2636, 1996};
}

void PagePrintingTest::pictureRectangle()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(PageRect, expected);
    const PageRect rect = pictureRect(picture, box);
    QCOMPARE(rect.left, expected.left);
    QCOMPARE(rect.top, expected.top);
    QCOMPARE(rect.right, expected.right);
    QCOMPARE(rect.bottom, expected.bottom);
}

void PagePrintingTest::bigGridRows_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("rowHeight");
    // Six rows of 173 dots make 1038 and five of 208 make 1040, so the grid body below the 83-dot
    // band keeps about the same height.
    QTest::newRow("September 2002") << 2002 << 9 << 6 << 173;
    QTest::newRow("February 2010") << 2010 << 2 << 5 << 208;
    QTest::newRow("January 2002") << 2002 << 1 << 5 << 208;
}

// Band, row lines and column lines of the large grid at (56, 2090).
void PagePrintingTest::bigGridRows()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, rows);
    QFETCH(int, rowHeight);
    TBigKal grid;
    grid.setMemo(&m_memo);
    grid.setStartOfWeek(1);
    QVERIFY(grid.setYear(year));
    grid.setMonth(month);
    grid.setBarvaCary(Colors::clRed);
    grid.setBarvaPozadi(Colors::clSilver);
    // Row count and height are checked before painting because the probe positions below are
    // derived from them.
    QCOMPARE(bigRowCount(grid), rows);
    QCOMPARE(bigRowHeight(grid), rowHeight);

    const int x = 56;
    const int y = 2090;
    QImage image = sheet(QSize(2480, 3508));
    {
        // The painter is scoped so that painting ends before the image is read.
        QPainter painter(&image);
        PrintBigKal(painter, x, y, grid);
    }
    const QColor line = Colors::clRed.toQColor();
    const QColor band = Colors::clSilver.toQColor();
    // The band: outlined, filled, 2305 x 83 with rounded corners.
    QCOMPARE(at(image, x + 1000, y), line);
    QCOMPARE(at(image, x + 1000, y + 82), line);
    QCOMPARE(at(image, x + 1000, y + 40), band);
    QCOMPARE(at(image, x + 2304, y + 40), line);
    QCOMPARE(at(image, x + 2305, y + 40), QColor(Qt::white));
    QCOMPARE(at(image, x, y), QColor(Qt::white)); // the corner is rounded off
    // Row lines: rows - 1 of them, 2305 dots long.
    const int clearOfNumbers = x + 300;
    for (int k = 1; k <= 6; ++k) {
        // The loop runs to 6 so that positions at and past the last row hold no line at this x.
        // For example, with rows = 5 and k = 5 the probe is at y + 83 + 1040 = y + 1123, the
        // grid's lower edge.
        const int lineY = y + 83 + k * rowHeight;
        QCOMPARE(at(image, clearOfNumbers, lineY) == line, k < rows);
    }
    // The first row line stops where the band does: dot 2304 has the line colour and 2305 is
    // white.
    QCOMPARE(at(image, x + 2304, y + 83 + rowHeight), line);
    QCOMPARE(at(image, x + 2305, y + 83 + rowHeight), QColor(Qt::white));
    // Column lines from the band down to y + 1123, whatever the rows.
    for (int i = 1; i <= 6; ++i) {
        // Six inner column lines, 330 dots apart, split the 2305-dot width into seven columns.
        QCOMPARE(at(image, x + 330 * i, y + 83), line);
        QCOMPARE(at(image, x + 330 * i, y + 1122), line);
        QCOMPARE(at(image, x + 330 * i, y + 1123), QColor(Qt::white));
    }
    // The seventh multiple, 2310, lies past the band's 2305 dots, so no column line is drawn
    // there.
    QCOMPARE(at(image, x + 330 * 7, y + 500), QColor(Qt::white));
}

void PagePrintingTest::smallMonthFrameAndShadow()
{
    TSmallKal month;
    month.setMemo(&m_memo);
    month.setBarvaCary(Colors::clRed);
    month.setBarvaPozadi(Colors::clOlive);
    QImage image = sheet(QSize(1000, 600));
    {
        QPainter painter(&image);
        PrintSmallKal(painter, 100, 50, month);
    }
    const QColor frame = Colors::clRed.toQColor();
    const QColor shadow = Colors::clOlive.toQColor();
    // The frame spans x 100 to 743 and y 50 to 401. The shadow is the same shape moved 30 dots
    // right and down, so it shows from x 744 to 773, from y 402 to 431, and from x 130 along the
    // bottom.
    QCOMPARE(at(image, 100, 200), frame);
    QCOMPARE(at(image, 743, 200), frame);
    QCOMPARE(at(image, 400, 401), frame);
    QCOMPARE(at(image, 400, 50), frame);
    QCOMPARE(at(image, 744, 200), shadow);
    QCOMPARE(at(image, 773, 431), shadow);
    QCOMPARE(at(image, 774, 200), QColor(Qt::white));
    QCOMPARE(at(image, 400, 432), QColor(Qt::white));
    QCOMPARE(at(image, 129, 420), QColor(Qt::white)); // left of the shadow
    QCOMPARE(at(image, 130, 420), shadow);
    QCOMPARE(at(image, 101, 300), QColor(Qt::white)); // inside the frame
}

void PagePrintingTest::photoPrintsAtThePagesScale_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("progressive");
    QTest::newRow("1000 x 750") << QSize(1000, 750) << false;
    // At four bytes a pixel, 8000 × 6000 needs 192,000,000 bytes, more than the 64 MB reader limit
    // set below, so this photo cannot be decoded at full size.
    QTest::newRow("8000 x 6000, held reduced") << QSize(8000, 6000) << false;
    QTest::newRow("8000 x 6000 progressive, held reduced") << QSize(8000, 6000) << true;
}

// A photo is printed at 4.45 dots a pixel however large it is and however
// it is held for the screen: about 67 pixels an inch at 300 dpi. The page
// holds only the pixels it shows.
void PagePrintingTest::photoPrintsAtThePagesScale()
{
    QFETCH(QSize, size);
    QFETCH(bool, progressive);
    const int limit = QImageReader::allocationLimit();
    // Qt's reader limit is given in megabytes. The scope guard restores the old limit even when a
    // QVERIFY returns early.
    QImageReader::setAllocationLimit(64);
    const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    QVERIFY(PhotoFixtures::writePhoto(photo, size, 1, progressive));
    TImageKal picture;
    QVERIFY(picture.setFileName(photo));

    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    // The redirect sends the print job to the PDF file so that its image can be read back
    // afterwards.
    const Printing::PdfRedirect redirect(pdf);
    const auto printer = Printing::makePrinter();
    const Result<> printed = Printing::print(*printer, QStringLiteral("Fotografie"), [&](Printing::PrintJob &job) {
        PrintPicture(job.painter(), picture, MonthPictureBox);
        return Result<>{};
    });
    QVERIFY2(printed.ok(), qPrintable(printed.error()));

    const QList<PdfReadBack::ListedImage> images = PdfReadBack::listedImages(pdf);
    QCOMPARE(images.size(), 1);
    // 300 dpi divided by 4.45 dots a pixel is 67.4 pixels an inch, and each of the three rows must
    // report 67.
    QCOMPARE(images.first().resolution, QSize(67, 67));
    // Where the photo is larger than the page: its pixels that fall on the
    // page, partly shown ones at both edges and one more around.
    const QSize pixels = images.first().pixels;
    // ceil(2480 / 4.45) + 3 = 561 and ceil(3508 / 4.45) + 3 = 792. Even the 1000 × 750 photo, 4450
    // dots wide, may keep only 561 of its columns but all 750 rows.
    QVERIFY(pixels.width() <= std::min<double>(size.width(), std::ceil(2480 / 4.45) + 3));
    QVERIFY(pixels.height() <= std::min<double>(size.height(), std::ceil(3508 / 4.45) + 3));
}

QTEST_MAIN(PagePrintingTest)
#include "PagePrintingTest.moc"
