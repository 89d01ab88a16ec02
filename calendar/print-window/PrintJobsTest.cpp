/*
 * Tests printing end to end by building fresh main, caption and print windows for each test,
 * sending the printer's output to a PDF in a temporary folder and scripting the print dialog or
 * message box. Each test starts a job through TiskClick or the print window's button, then reads
 * the PDF back and checks its page count, rendered pixel colours and word positions. init sets up
 * the single-month page (September 2002, red bottom text, green picture) and publishes the print
 * window through the global Form7, which cleanup clears before destroying the windows. Progress
 * percentages are checked both directly and through the window captions recorded while a project
 * prints.
 */
#include "calendar/print-window/Print.h"

#include "calendar-controls/big-month/TBigKal.h"
#include "calendar-controls/picture/TImageKal.h"
#include "calendar-controls/small-month/TSmallKal.h"
#include "calendar/main-window/AutoSizeLabel.h"
#include "calendar/main-window/TForm1.h"
#include "calendar/main-window/TForm2.h"
#include "calendar/print-window/TForm7.h"
#include "calendar/test-support/PrintWindowTestLines.h"
#include "platform/printing/Printing.h"
#include "platform/test-support/PdfReadBack.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WidgetLook.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Used by nearly, which accepts a word box that lies this many dots or fewer from the expected
// position.
constexpr int Tolerance = 3; // dots: font boxes as poppler measures them

using PdfReadBack::Word;
using PdfReadBack::pageCount;
using PdfReadBack::render;
using PdfReadBack::words;

// Returns the word with exactly this text whose top-left corner is closest to (nearX, nearY), or
// null if no word has the text. Choosing by distance picks one of several equal words, such as one
// "1" among the day numbers. The first match always beats the 1e9 start. The pointer points into
// found and is valid only while that list lives.
const Word *findWord(const QList<Word> &found, const QString &text, double nearX, double nearY)
{
    const Word *best = nullptr;
    double bestDistance = 1e9;
    for (const Word &w : found) {
        const double distance = std::hypot(w.left - nearX, w.top - nearY);
        if (w.text == text && distance < bestDistance) {
            best = &w;
            bestDistance = distance;
        }
    }
    return best;
}

// Records every caption the print window shows.
class CaptionLog : public QObject
{
public:
    // The filter stays on the window for the log's lifetime, so the window must outlive the log.
    explicit CaptionLog(QWidget &window) : m_window(window) { window.installEventFilter(this); }
    QStringList captions;

protected:
    // Appends the title at each title change of the watched window only, in order. Returning false
    // lets the window handle the event as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::WindowTitleChange)
            captions.append(m_window.windowTitle());
        return false;
    }

private:
    QWidget &m_window;
};

} // namespace

// m_dir and the two pictures are made once in initTestCase and shared by all tests, while the
// three windows are rebuilt for each test by init.
class PrintJobsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void progressPercent_data();
    void progressPercent();
    void singleMonthPage();
    void singleMonthDialogCancelledPrintsNothing();
    void pictureNamedButMissingPrintsNoPicture();
    void projectPagesAndCaptions_data();
    void projectPagesAndCaptions();
    void coverPage();
    void fiveRowMonthPage();
    void printerErrorLeavesPrintingUsable_data();
    void printerErrorLeavesPrintingUsable();

private:
    QString newPdfPath();
    void printProject(const QList<int> &boxes);
    bool nearly(double actual, double expected) { return std::abs(actual - expected) <= Tolerance; }

    QTemporaryDir m_dir;
    QString m_picture;
    QString m_coverPicture;
    // Counts jobs so each test writes a distinct file: the first call gives job1.pdf, the second
    // job2.pdf.
    int m_jobs = 0;
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm7> m_form7;
};

// Writes two solid green BMPs once: a 502 x 400 month picture and its top 502 x 250 as the cover
// picture. Tests find the printed picture by this colour.
void PrintJobsTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_picture = m_dir.filePath(QStringLiteral("obrazek.bmp"));
    QImage image(502, 400, QImage::Format_RGB32);
    image.fill(QColor(0, 160, 0));
    QVERIFY(image.save(m_picture));
    m_coverPicture = m_dir.filePath(QStringLiteral("uvod.bmp"));
    QVERIFY(image.copy(0, 0, 502, 250).save(m_coverPicture));
}

void PrintJobsTest::init()
{
    m_form2 = std::make_unique<TForm2>();
    m_form2->CaptionMemo.setLines(printWindowTestLines());
    m_form1 = std::make_unique<TForm1>(&m_form2->CaptionMemo);
    // TForm1 takes TForm2's caption memo and TForm7 takes both forms, so they are created in this
    // order.
    m_form7 = std::make_unique<TForm7>(*m_form1, *m_form2);
    m_form7->setWindowTitle(QStringLiteral("Tisk"));
    // Published so that code reaching the print window through the global finds this instance.
    Form7 = m_form7.get();

    // Start of week 1 is what the checks below treat as Monday first, so September 2002 needs six
    // rows.
    TBigKal &single = *m_form1->BigKal(13);
    single.setStartOfWeek(1);
    QVERIFY(single.setYear(2002));
    single.setMonth(9);
    m_form1->Label(26)->setText(QStringLiteral("Září"));
    m_form1->Label(27)->setText(QStringLiteral("2002"));
    m_form1->Edit(13)->setText(QStringLiteral("Krásné podzimní dny"));
    WidgetLook::setColor(*m_form1->Edit(13), QPalette::Text, Colors::clRed);
    QVERIFY(m_form1->ImageKal(14)->setFileName(m_picture));
}

// The global is cleared before the window it points to is destroyed. The windows then go in the
// reverse of their creation order, since TForm7 refers to the other two and TForm1 refers to
// TForm2's memo.
void PrintJobsTest::cleanup()
{
    Form7 = nullptr;
    m_form7.reset();
    m_form1.reset();
    m_form2.reset();
}

QString PrintJobsTest::newPdfPath()
{
    return m_dir.filePath(QStringLiteral("job%1.pdf").arg(++m_jobs));
}

// Each percent is page / pageCount * 100 rounded. For 13 pages, 1/13 gives 7.69, which rounds to
// 8. For 8 pages the halves go to the even neighbour: 12.5 gives 12, 37.5 gives 38, 62.5 gives 62
// and 87.5 gives 88.
void PrintJobsTest::progressPercent_data()
{
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QList<int>>("percents");
    QTest::newRow("13 pages") << 13 << QList<int>{8, 15, 23, 31, 38, 46, 54, 62, 69, 77, 85, 92, 100};
    QTest::newRow("8 pages, halves to even") << 8 << QList<int>{12, 25, 38, 50, 62, 75, 88, 100};
}

// The leading :: picks the free function rather than this slot of the same name.
void PrintJobsTest::progressPercent()
{
    QFETCH(int, pageCount);
    QFETCH(QList<int>, percents);
    for (int page = 1; page <= pageCount; ++page)
        QCOMPARE(::progressPercent(page, pageCount), percents[page - 1]);
}

// The dialog must be asked exactly once, the print action must be enabled again afterwards, and
// the job must give one page.
void PrintJobsTest::singleMonthPage()
{
    const QString pdf = newPdfPath();
    const Printing::PdfRedirect redirect(pdf);
    Printing::DialogScript dialog;
    dialog.confirm();
    TiskClick(*m_form1, *m_form7);
    QCOMPARE(dialog.asked(), 1);
    QVERIFY(m_form1->findChild<QAction *>(QStringLiteral("Tisk"))->isEnabled());
    QCOMPARE(pageCount(pdf), 1);

    // The 502 x 400 picture, 2234 x 1780 dots at 95, 38.
    QCOMPARE(m_form7->PictureRect, (PageRect{95, 38, 2329, 1818}));
    // The page is rendered at a width of 2480 dots, which matches A4 at 300 dpi, so pixel
    // coordinates equal page dots.
    const QImage page = render(pdf, 1, m_dir.path());
    QCOMPARE(page.width(), 2480);
    QVERIFY(page.height() >= 3508);
    const QColor green(0, 160, 0);
    // PageRect's right and bottom are exclusive: 95 + 2234 = 2329 and 38 + 1780 = 1818. So pixel
    // (2328, 1817) is the last green one, and the pixels checked next, one step outside on each
    // side, are white.
    QCOMPARE(page.pixelColor(95, 38), green);
    QCOMPARE(page.pixelColor(2328, 1817), green);
    QCOMPARE(page.pixelColor(94, 1000), QColor(Qt::white));
    QCOMPARE(page.pixelColor(2329, 1000), QColor(Qt::white));
    QCOMPARE(page.pixelColor(1000, 37), QColor(Qt::white));
    // poppler lets a picture's lower edge take the next row of pixels.
    QCOMPARE(page.pixelColor(1000, 1819), QColor(Qt::white));

    // Six rows of 173 dots for September 2002, Monday first.
    const QColor line = Colors::clOlive.toQColor();
    // Horizontal lines fall at 2090 + 83 + k * 173, below the 83-dot header. For k = 1 that is
    // 2346. The sixth offset, 3211, must not be the line colour.
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(page.pixelColor(56 + 300, 2090 + 83 + k * 173) == line, k < 6);
    // Column lines are 330 dots apart from x = 56, so x = 386 lies on the first one. Near the
    // grid's foot it still shows the line colour.
    QCOMPARE(page.pixelColor(56 + 330, 2090 + 1122), line);
    // y = 2130 lies inside the 83-dot header band, which is silver.
    QCOMPARE(page.pixelColor(56 + 1000, 2090 + 40), Colors::clSilver.toQColor());

    const QList<Word> found = words(pdf, 1);
    // The month name is expected just below the picture, whose bottom is 1818, and level with the
    // year at 1835.
    const Word *month = findWord(found, QStringLiteral("Září"), 80, 1835);
    QVERIFY(month);
    QVERIFY(nearly(month->left, 80));
    QVERIFY(nearly(month->top, 1835));
    const Word *year = findWord(found, QStringLiteral("2002"), 2200, 1835);
    QVERIFY(year);
    // The year is checked by its right edge at 2338, so its right end is fixed rather than its
    // start.
    QVERIFY(nearly(year->right, 2338));
    QVERIFY(nearly(year->top, 1835));
    // Day names are centred in their 330-dot column: 56 + 165 = 221 for the first column.
    const Word *monday = findWord(found, QStringLiteral("Po"), 56 + 140, 2090 + 13);
    QVERIFY(monday);
    QVERIFY(nearly((monday->left + monday->right) / 2, 56 + 165));
    QVERIFY(nearly(monday->top, 2090 + 13));
    // With Monday first, the 1st lies in the seventh column: 56 + 6 * 330 + 22 = 2058 across, and
    // in the first row at 2090 + 96 = 2186.
    const Word *first = findWord(found, QStringLiteral("1"), 56 + 6 * 330 + 22, 2090 + 96);
    QVERIFY(first);
    QVERIFY(nearly(first->left, 56 + 6 * 330 + 22));
    QVERIFY(nearly(first->top, 2090 + 96));
    // The 30th opens the sixth row: x = 56 + 22 = 78 and y = 2090 + 5 * 173 + 96 = 3051.
    const Word *last = findWord(found, QStringLiteral("30"), 56 + 22, 2090 + 5 * 173 + 96);
    QVERIFY(last);
    QVERIFY(nearly(last->left, 56 + 22));
    QVERIFY(nearly(last->top, 2090 + 5 * 173 + 96));
    // The bottom text, centred on 1212, ends at the printable height.
    const Word *textStart = findWord(found, QStringLiteral("Krásné"), 900, 3450);
    const Word *textEnd = findWord(found, QStringLiteral("dny"), 1500, 3450);
    QVERIFY(textStart && textEnd);
    // The midpoint of the first and last words stands for the centre of the whole line.
    QVERIFY(nearly((textStart->left + textEnd->right) / 2, 1212));
    QVERIFY(nearly(textEnd->bottom, 3508));
}

// Cancelling must still have asked once, and must not create the output file at all.
void PrintJobsTest::singleMonthDialogCancelledPrintsNothing()
{
    const QString pdf = newPdfPath();
    const Printing::PdfRedirect redirect(pdf);
    Printing::DialogScript dialog;
    dialog.cancel();
    TiskClick(*m_form1, *m_form7);
    QCOMPARE(dialog.asked(), 1);
    QVERIFY(!QFile::exists(pdf));
}

// Clear empties the picture, and loading a missing file then fails but keeps the name (checked
// next). PictureRect is emptied first so that an empty value afterwards shows the print set no
// picture area.
void PrintJobsTest::pictureNamedButMissingPrintsNoPicture()
{
    TImageKal &picture = *m_form1->ImageKal(14);
    picture.Clear();
    QVERIFY(!picture.setFileName(m_dir.filePath(QStringLiteral("chybi.jpg"))));
    QVERIFY(!picture.FileName().isEmpty());
    m_form7->PictureRect = {};

    const QString pdf = newPdfPath();
    const Printing::PdfRedirect redirect(pdf);
    Printing::DialogScript dialog;
    dialog.confirm();
    TiskClick(*m_form1, *m_form7);
    QCOMPARE(pageCount(pdf), 1);
    QCOMPARE(m_form7->PictureRect, PageRect{});
    const QImage page = render(pdf, 1, m_dir.path());
    // (1200, 900) lies inside where the picture would print, and must stay white.
    QCOMPARE(page.pixelColor(1200, 900), QColor(Qt::white));
    QVERIFY(findWord(words(pdf, 1), QStringLiteral("Září"), 80, 1835));
}

// Sets each of the PageBoxes boxes to whether its number is listed, then clicks Button1. The
// window must be exposed first for the click to land. Callers check results right after, so the
// click's handling has to finish the job before mouseClick returns.
void PrintJobsTest::printProject(const QList<int> &boxes)
{
    m_form7->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form7.get()));
    for (int n = 1; n <= TForm7::PageBoxes; ++n)
        m_form7->CheckBox(n)->setChecked(boxes.contains(n));
    QTest::mouseClick(m_form7->Button1, Qt::LeftButton);
}

// Box 1 is the cover and boxes 2 to 13 are January to December. The percents depend on how many
// pages are printed, not on box numbers, so boxes {2, 13} give 50 then 100.
void PrintJobsTest::projectPagesAndCaptions_data()
{
    QTest::addColumn<QList<int>>("boxes");
    QTest::addColumn<QStringList>("progress");
    QList<int> all;
    for (int n = 1; n <= 13; ++n)
        all.append(n);
    QTest::newRow("13 pages") << all
                              << QStringList{"8", "15", "23", "31", "38", "46", "54", "62", "69", "77", "85", "92", "100"};
    QTest::newRow("8 pages") << QList<int>{1, 2, 3, 5, 8, 9, 11, 12}
                             << QStringList{"12", "25", "38", "50", "62", "75", "88", "100"};
    QTest::newRow("only the cover") << QList<int>{1} << QStringList{"100"};
    QTest::newRow("January and December") << QList<int>{2, 13} << QStringList{"50", "100"};
    QTest::newRow("December alone") << QList<int>{13} << QStringList{"100"};
}

void PrintJobsTest::projectPagesAndCaptions()
{
    QFETCH(QList<int>, boxes);
    QFETCH(QStringList, progress);
    const QString pdf = newPdfPath();
    const Printing::PdfRedirect redirect(pdf);
    // The log is made after init set the title "Tisk", so only the captions shown during printing
    // are recorded: one "Tisk n%" per page, then "Tisk" again.
    CaptionLog log(*m_form7);
    printProject(boxes);

    QStringList expected;
    for (const QString &percent : progress)
        expected.append(QStringLiteral("Tisk %1%").arg(percent));
    expected.append(QStringLiteral("Tisk"));
    QCOMPARE(log.captions, expected);
    // After the job the window is hidden but stays enabled.
    QCOMPARE(m_form7->PageCount, boxes.size());
    QCOMPARE(pageCount(pdf), boxes.size());
    QVERIFY(!m_form7->isVisible());
    QVERIFY(m_form7->isEnabled());
}

// Sets the cover year, the cover picture and a blue line colour on all twelve small months, then
// prints only the cover.
void PrintJobsTest::coverPage()
{
    m_form1->Label(1)->setText(QStringLiteral("2026"));
    QVERIFY(m_form1->ImageKal(1)->setFileName(m_coverPicture));
    for (int month = 1; month <= 12; ++month)
        m_form1->SmallKal(month)->setBarvaCary(Colors::clBlue);
    const QString pdf = newPdfPath();
    const Printing::PdfRedirect redirect(pdf);
    printProject({1});
    QCOMPARE(pageCount(pdf), 1);
    // A 502 x 250 picture centred in the cover's own box.
    QCOMPARE(m_form7->PictureRect, (PageRect{89, 397, 2323, 1509}));

    const QList<Word> found = words(pdf, 1);
    const Word *year = findWord(found, QStringLiteral("2026"), 1100, 188);
    QVERIFY(year);
    // The year is centred on x = 1206 at the top of the page.
    QVERIFY(nearly((year->left + year->right) / 2, 1206));
    QVERIFY(nearly(year->top, 188));
    QVERIFY(findWord(found, QStringLiteral("Prosinec"), 1900, 1584 + 430 * 3 + 6));

    const QImage page = render(pdf, 1, m_dir.path());
    const QColor frame = Colors::clBlue.toQColor();
    const QColor shadow = Colors::clSilver.toQColor();
    // Small months sit in 3 columns 760 dots apart and 4 rows 430 apart from (120, 1584). Month 5,
    // for example, is at column 1 and row 1, which gives (880, 2014). The frame is checked at the
    // left, right and bottom edges, the silver shadow just outside, and white beyond it.
    for (int month = 1; month <= 12; ++month) {
        const int x = 120 + 760 * ((month - 1) % 3);
        const int y = 1584 + 430 * ((month - 1) / 3);
        QCOMPARE(page.pixelColor(x, y + 200), frame);
        QCOMPARE(page.pixelColor(x + 643, y + 200), frame);
        QCOMPARE(page.pixelColor(x + 300, y + 351), frame);
        QCOMPARE(page.pixelColor(x + 660, y + 370), shadow);
        QCOMPARE(page.pixelColor(x + 674, y + 200), QColor(Qt::white));
    }
}

// Box 3 prints February, the second month. With Monday first, February 2010 fills exactly four of
// the page's five 208-dot rows.
void PrintJobsTest::fiveRowMonthPage()
{
    TBigKal &february = *m_form1->BigKal(2);
    february.setStartOfWeek(1);
    QVERIFY(february.setYear(2010));
    february.setMonth(2);
    const QString pdf = newPdfPath();
    const Printing::PdfRedirect redirect(pdf);
    printProject({3});
    const QImage page = render(pdf, 1, m_dir.path());
    const QColor line = Colors::clOlive.toQColor();
    // Lines appear below rows one to four only. The fifth offset, 2090 + 83 + 5 * 208 = 3213, is
    // not the line colour.
    for (int k = 1; k <= 5; ++k)
        QCOMPARE(page.pixelColor(56 + 300, 2090 + 83 + k * 208) == line, k < 5);
    // February 2010 fills four rows; the fifth is empty.
    const QList<Word> found = words(pdf, 1);
    // The 28th ends the fourth row in the seventh column, at y = 2090 + 3 * 208 + 96 = 2810.
    const Word *last = findWord(found, QStringLiteral("28"), 56 + 6 * 330 + 22, 2090 + 3 * 208 + 96);
    QVERIFY(last);
    QVERIFY(nearly(last->top, 2090 + 3 * 208 + 96));
    // No word may have its top between 3012, the start of the fifth row's number line, and 3300.
    // The only text allowed lower down is the bottom text.
    for (const Word &word : found)
        QVERIFY2(word.top < 2090 + 4 * 208 + 90 || word.top > 3300, qPrintable(word.text));
}

// The same failure is tried through the single-month print and through a project print.
void PrintJobsTest::printerErrorLeavesPrintingUsable_data()
{
    QTest::addColumn<bool>("project");
    QTest::newRow("single month") << false;
    QTest::newRow("year project") << true;
}

// A target inside a folder that does not exist makes writing the PDF fail. The scripted message
// box answers Ok. Afterwards the project window must be visible and enabled with its plain title,
// or the single-month print action must be enabled again. Exactly one error box with a non-empty
// text may appear, and no file may be left.
void PrintJobsTest::printerErrorLeavesPrintingUsable()
{
    QFETCH(bool, project);
    const QString pdf = m_dir.filePath(QStringLiteral("no/such/folder/job.pdf"));
    const Printing::PdfRedirect redirect(pdf);
    MessageBox::Script boxes;
    boxes.answer(MessageBox::Result::Ok);
    if (project) {
        printProject({1, 2});
        QVERIFY(m_form7->isVisible());
        QVERIFY(m_form7->isEnabled());
        QCOMPARE(m_form7->windowTitle(), QStringLiteral("Tisk"));
    } else {
        Printing::DialogScript dialog;
        dialog.confirm();
        TiskClick(*m_form1, *m_form7);
        QVERIFY(m_form1->findChild<QAction *>(QStringLiteral("Tisk"))->isEnabled());
    }
    QCOMPARE(boxes.requests().size(), std::size_t(1));
    QCOMPARE(boxes.requests()[0].icon, MessageBox::Icon::Error);
    QVERIFY(!boxes.requests()[0].text.isEmpty());
    QVERIFY(!QFile::exists(pdf));
}

QTEST_MAIN(PrintJobsTest)
#include "PrintJobsTest.moc"
