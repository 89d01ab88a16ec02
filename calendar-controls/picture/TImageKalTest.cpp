#include "calendar-controls/picture/TImageKal.h"
#include "calendar-controls/test-support/ControlImage.h"
#include "platform/test-support/TestFiles.h"
#include "platform/pictures/JpegCodec.h"

#include <QImageReader>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The designer's month page: a picture control in a page that scrolls.
struct ScrolledPage
{
    static constexpr QRect PictureBox{40, 500, 502, 250};

    ScrolledPage()
    {
        area.resize(600, 600);
        auto *page = new QWidget;
        page->setAutoFillBackground(true);
        QPalette white = page->palette();
        white.setColor(QPalette::Window, Qt::white);
        page->setPalette(white);
        page->resize(700, 1400);
        control = new TImageKal(page);
        control->setGeometry(PictureBox);
        area.setWidget(page);
        area.show();
    }

    // Scrolls the page so that the control's top is at `top` in the viewport.
    QImage shownWith(int top)
    {
        area.verticalScrollBar()->setValue(PictureBox.top() - top);
        return area.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QScrollArea area;
    TImageKal *control = nullptr;
};

int g_plays = 0;

// A metafile player that counts how often the picture is drawn.
bool countedPlay(const QByteArray &, QPainter &painter)
{
    ++g_plays;
    painter.fillRect(QRect(0, 0, 60, 40), Qt::darkGreen);
    return true;
}

int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            largest = std::max({largest, qAbs(p.red() - q.red()), qAbs(p.green() - q.green()),
                                qAbs(p.blue() - q.blue())});
        }
    return largest;
}

} // namespace

class TImageKalTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameNameLoadsAgainButNotifiesOnce();
    void caseChangeNotifies();
    void failedLoadKeepsTheOldPicture_data();
    void failedLoadKeepsTheOldPicture();
    void emptyNameClears();
    void clearWithoutNameNotifiesNobody();
    void showsThePictureCentredAndUnscaled_data();
    void showsThePictureCentredAndUnscaled();
    void paintsInItsPageAsTheWholePictureShows_data();
    void paintsInItsPageAsTheWholePictureShows();
    void drawsOnceForEachSize();
    void showsAReducedPhotoAtItsOwnPixels();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TImageKalTest::initTestCase()
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path("a.bmp"), "BMP"));
    QVERIFY(image.scaled(10, 10).save(path("b.bmp"), "BMP"));
    TestFiles::put(path("broken.jpg"), "not a jpeg");
    // Cut short: only the first half of the file is there.
    const QByteArray bitmap = TestFiles::contentOf(path("a.bmp"));
    TestFiles::put(path("cut.bmp"), bitmap.left(bitmap.size() / 2));
    const QByteArray jpeg = JpegCodec::encode(image);
    TestFiles::put(path("cut.jpg"), jpeg.left(jpeg.size() / 2));
    // Lines a pixel wide show any shift or scaling of the picture.
    QImage stripes(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, qRgb(x % 2 ? 250 : 10, y % 3 ? 200 : 40, (x + y) % 256));
    QVERIFY(stripes.save(path("stripes.bmp"), "BMP"));
    TestFiles::put(path("stripes.jpg"), JpegCodec::encode(stripes));
    QVERIFY(stripes.scaled(640, 480).save(path("large.bmp"), "BMP"));
}

void TImageKalTest::sameNameLoadsAgainButNotifiesOnce()
{
    TImageKal control;
    QSignalSpy spy(&control, &TImageKal::OnModify);
    QVERIFY(control.setFileName(path("a.bmp")));
    QCOMPARE(control.Picture().size(), QSize(30, 20));
    // The file changes on disk: setting the same name reads it again.
    QFile::remove(path("a2.bmp"));
    QVERIFY(QFile::copy(path("a.bmp"), path("a2.bmp")));
    QVERIFY(control.setFileName(path("a2.bmp")));
    QFile::remove(path("a2.bmp"));
    QVERIFY(QFile::copy(path("b.bmp"), path("a2.bmp")));
    QVERIFY(control.setFileName(path("a2.bmp")));
    QCOMPARE(control.Picture().size(), QSize(10, 10));
    QCOMPARE(spy.size(), 2);
}

void TImageKalTest::caseChangeNotifies()
{
    TImageKal control;
    QVERIFY(control.setFileName(path("a.bmp")));
    QSignalSpy spy(&control, &TImageKal::OnModify);
    // The old name is still stored while the owner is told.
    QStringList seen;
    connect(&control, &TImageKal::OnModify, this, [&] { seen << control.FileName(); });
    // Only the notification matters here, not whether that spelling loads.
    (void)control.setFileName(path("A.bmp"));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(seen, QStringList{path("a.bmp")});
    QCOMPARE(control.FileName(), path("A.bmp"));
}

void TImageKalTest::failedLoadKeepsTheOldPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown extension") << "a.png" << "Unknown picture file extension (.png)";
    QTest::newRow("missing file") << "none.bmp" << "Cannot open file %1";
    QTest::newRow("damaged file") << "broken.jpg" << "Not a JPEG file: starts with 0x6e 0x6f";
    QTest::newRow("bmp cut short") << "cut.bmp" << "Soubor obrázku předčasně končí.";
    QTest::newRow("jpg cut short") << "cut.jpg" << "Premature end of JPEG file";
}

void TImageKalTest::failedLoadKeepsTheOldPicture()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    TImageKal control;
    QVERIFY(control.setFileName(path("a.bmp")));
    QSignalSpy spy(&control, &TImageKal::OnModify);
    const Result<> loaded = control.setFileName(path(name));
    QVERIFY2(!loaded, "the load did not fail");
    QCOMPARE(loaded.error(), error.contains("%1") ? error.arg(path(name)) : error);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(control.FileName(), path(name));
    QCOMPARE(control.Picture().size(), QSize(30, 20));
}

void TImageKalTest::emptyNameClears()
{
    TImageKal control;
    QVERIFY(control.setFileName(path("a.bmp")));
    QSignalSpy spy(&control, &TImageKal::OnModify);
    control.Clear();
    QCOMPARE(spy.size(), 1);
    QVERIFY(control.Picture().isNull());
    QVERIFY(control.FileName().isEmpty());
}

void TImageKalTest::clearWithoutNameNotifiesNobody()
{
    TImageKal control;
    QSignalSpy spy(&control, &TImageKal::OnModify);
    control.Clear();
    QCOMPARE(spy.size(), 0);
    QVERIFY(control.Picture().isNull());
}

void TImageKalTest::showsThePictureCentredAndUnscaled_data()
{
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QRect>("shown");
    // The 30 x 20 picture of a.bmp; odd leftovers put the spare pixel right and below.
    QTest::newRow("larger box") << QSize(101, 61) << QRect(35, 20, 30, 20);
    QTest::newRow("exact box") << QSize(30, 20) << QRect(0, 0, 30, 20);
    // (10 - 30) / 2 truncates to -10: the picture overhangs both sides.
    QTest::newRow("narrower box") << QSize(10, 9) << QRect(-10, -5, 30, 20);
}

void TImageKalTest::showsThePictureCentredAndUnscaled()
{
    QFETCH(QSize, box);
    QFETCH(QRect, shown);
    TImageKal control;
    control.resize(box);
    QVERIFY(control.setFileName(path("a.bmp")));
    const QImage image = ControlImage::render(control);
    const QRect red = ControlImage::inkBounds(image, image.rect(), [](QColor c) { return c == QColor(Qt::red); });
    QCOMPARE(red, shown & image.rect());
    QCOMPARE(ControlImage::inkBounds(image, image.rect(), [](QColor c) { return c != QColor(Qt::red); }).isEmpty(),
             shown.contains(image.rect()));
}

void TImageKalTest::paintsInItsPageAsTheWholePictureShows_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("top");
    QTest::newRow("bitmap, top cut off") << "stripes.bmp" << -100;
    QTest::newRow("bitmap, bottom cut off") << "stripes.bmp" << 480;
    QTest::newRow("bitmap larger than its box") << "large.bmp" << -60;
    QTest::newRow("photo") << "stripes.jpg" << -100;
    QTest::newRow("metafile, top cut off") << QStringLiteral(METAFILES "/shapes.emf") << -120;
    QTest::newRow("metafile, bottom cut off") << QStringLiteral(METAFILES "/shapes.wmf") << 420;
}

// What the page shows of the control is the picture as toImage() renders
// it, placed centred in the control and cut by the viewport.
void TImageKalTest::paintsInItsPageAsTheWholePictureShows()
{
    QFETCH(QString, file);
    QFETCH(int, top);
    ScrolledPage page;
    const QString name = QFileInfo(file).isAbsolute() ? file : path(file);
    QVERIFY(page.control->setFileName(name));
    const QImage shown = page.shownWith(top);

    QImage expected(shown.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        const QImage whole = page.control->Picture().toImage();
        const QSize size = page.control->Picture().size();
        const QRect box = ScrolledPage::PictureBox;
        const QPoint origin(box.left() + (box.width() - size.width()) / 2, top + (box.height() - size.height()) / 2);
        QPainter painter(&expected);
        painter.setClipRect(QRect(box.left(), top, box.width(), box.height()));
        painter.drawImage(origin, whole);
    }
    // Edge smoothing of a metafile drawn over transparency and then over
    // white may differ by a step or two.
    QVERIFY2(largestDifference(shown, expected) <= 3, qPrintable(QString::number(largestDifference(shown, expected))));
}

// Scrolling and exposing paint the image drawn the first time; a new size
// or a new picture draws it anew.
void TImageKalTest::drawsOnceForEachSize()
{
    ScrolledPage page;
    std::optional<Picture> picture = Picture::fromMetafile(QByteArray("counted"), countedPlay, QSize(60, 40));
    QVERIFY(picture);
    g_plays = 0;
    page.control->setFileName(QStringLiteral("counted.emf"), *picture);
    for (const int top : {-230, -100, 0, 300, 560, 120})
        page.shownWith(top);
    page.control->repaint();
    QCOMPARE(g_plays, 1);
    page.control->resize(300, 200);
    page.shownWith(0);
    page.shownWith(20);
    QCOMPARE(g_plays, 2);
    page.control->setFileName(QStringLiteral("counted.emf"), *picture);
    page.shownWith(0);
    QCOMPARE(g_plays, 3);
}

// A photo too large to hold whole is decoded reduced; the control shows it
// at its natural size, so what it shows is decoded again at full scale:
// one-pixel stripes stay stripes, not the grey of their average.
void TImageKalTest::showsAReducedPhotoAtItsOwnPixels()
{
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
    QImage stripes(1200, 800, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    TestFiles::put(path("fine.jpg"), JpegCodec::encode(stripes, 100));
    ScrolledPage page;
    QVERIFY(page.control->setFileName(path("fine.jpg")));
    QVERIFY(page.control->Picture().toImage().width() < 1200);
    const QImage shown = page.shownWith(0);
    const QRect box = ScrolledPage::PictureBox;
    int contrast = 255;
    for (int x = box.left() + 10; x < box.right() - 10; ++x)
        contrast = std::min(contrast, qAbs(qGray(shown.pixel(x, 100)) - qGray(shown.pixel(x + 1, 100))));
    QVERIFY2(contrast > 200, qPrintable(QString::number(contrast)));
}

QTEST_MAIN(TImageKalTest)
#include "TImageKalTest.moc"
