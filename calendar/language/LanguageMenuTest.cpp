/*
 * Tests the language start-up and the Language menu by starting the designer in a prepared program
 * folder and checking what ends up on disk, in the menu items, in the caption lines and on screen.
 * DesignerFixture holds the folder and the started windows. MessageBox::Script records every
 * message and question box and supplies the answers. Both are made fresh in init and dropped in
 * cleanup, so each test sees only its own boxes. Expected texts are compared word for word with
 * the messages built by MakeLanguageMessage, including the "\r" that separates a message from its
 * fallback line.
 */
#include "calendar/language/LanguageMenu.h"

#include "calendar-controls/big-month/TBigKal.h"
#include "calendar-controls/month-control/MonthControl.h"
#include "calendar-controls/small-month/TSmallKal.h"
#include "calendar/dialogs/KalDialogs.h"
#include "calendar/language/LanguageLines.h"
#include "calendar/language/TForm6.h"
#include "calendar/main-window/AutoSizeLabel.h"
#include "calendar/main-window/PageModel.h"
#include "calendar/main-window/TForm1.h"
#include "calendar/main-window/TForm2.h"
#include "calendar/test-support/DesignerFixture.h"
#include "platform/messages/PlatformMessages.h"
#include "platform/text/Cp1250.h"
#include "platform/ui/MessageBox.h"

#include "ui_TForm1.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

using Answer = MessageBox::Result;

namespace {

// A missing file reads as a marker text, so it never compares equal to expected content, not even
// to empty bytes.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The lines of a message as the designer's box shows them.
QStringList shownLines(const QString &message)
{
    // Builds the dialog the program itself shows, so a test can check how a "\r" in the message
    // text is laid out as separate lines in the label.
    const auto box = CreateKalMessageDialog(message, TMsgDlgType::mtCustom, {mbOK});
    return box->messageLabel()->text().split(u'\n');
}

// Starts from the built-in Czech lines and changes only the first month, so the file differs
// visibly from Czech. It then trims or pads the list to lineCount, padding with "navíc" lines; a
// count of 88 drops the final lines, and a count of 100 adds filler lines.
QStringList languageWith(const QString &firstMonth, int lineCount = LanguageLines::LineCount)
{
    QStringList lines = LanguageLines::builtInCzech();
    lines[0] = firstMonth;
    while (lines.size() > lineCount)
        lines.removeLast();
    while (lines.size() < lineCount)
        lines.append(QStringLiteral("navíc"));
    return lines;
}

// Which of the watched controls have painted since the last clear().
class PaintWatch : public QObject
{
public:
    // Each control gets this object as its event filter; the filter only records paints and never
    // swallows them.
    explicit PaintWatch(const std::vector<MonthControl *> &controls) : m_watched(controls)
    {
        for (MonthControl *control : controls)
            control->installEventFilter(this);
    }
    void clear() { m_painted.clear(); }
    // Names are listed in the order the controls were given, so a failed comparison shows which
    // controls stayed unpainted.
    QStringList unpainted() const
    {
        QStringList names;
        for (const MonthControl *control : m_watched) {
            if (!m_painted.contains(control))
                names << control->objectName();
        }
        return names;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted.insert(watched);
        // Returning false lets the paint reach the control as usual.
        return false;
    }

private:
    std::vector<MonthControl *> m_watched;
    QSet<const QObject *> m_painted;
};

} // namespace

class LanguageMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartCreatesTheSettings();
    void firstStartDeclinedEndsTheProgram();
    void firstStartAsksInTheQuestionWindow();
    void settingFoundInAnyLetterCase();
    void unchangedSettingsAreNotRewritten();
    void emptySettingsFallBackInEnglish();
    void eleventhFileIsNotOffered();
    void rejectedFileAtStartUp_data();
    void rejectedFileAtStartUp();
    void otherFileLoadsWithoutTheCzechOne();
    void repairsThatCannotTakeEffectEnd_data();
    void repairsThatCannotTakeEffectEnd();
    void menuRejectionChangesNothing();
    void languageFileThatIsNoRegularFile_data();
    void languageFileThatIsNoRegularFile();
    void menuWriteFailureGivesTheReason();
    void menuChoiceIsSavedUnderItsCaption();
    void everyLanguageChangeRedrawsTheMonthControls_data();
    void everyLanguageChangeRedrawsTheMonthControls();

private:
    // Language files live in the fixture's "Language" subfolder.
    QString languageFile(const QString &name) const { return m_fixture->path(QStringLiteral("Language/") + name); }
    void writeLanguage(const QString &name, const QStringList &lines)
    {
        QVERIFY(TextLineFile::write(languageFile(name), lines));
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const MessageBox::Request &request : m_boxes->requests())
            texts.append(request.text);
        return texts;
    }

    std::unique_ptr<DesignerFixture> m_fixture;
    std::unique_ptr<MessageBox::Script> m_boxes;
};

// A new fixture and script for every test, so recorded requests and queued answers never carry
// over.
void LanguageMenuTest::init()
{
    m_fixture = std::make_unique<DesignerFixture>();
    m_boxes = std::make_unique<MessageBox::Script>();
}

void LanguageMenuTest::cleanup()
{
    m_fixture.reset();
    m_boxes.reset();
}

// No Data.dat and an empty Language folder: answering Yes in the question window creates the Czech
// settings and writes the built-in Czech file.
void LanguageMenuTest::firstStartCreatesTheSettings()
{
    QVERIFY(QDir(m_fixture->dir.path()).mkdir(QStringLiteral("Language")));
    m_boxes->answer(Answer::Yes);
    DesignerStartup &startup = m_fixture->start();
    QVERIFY(!startup.ended());
    QCOMPARE(messages(), QStringList({"Nenalezen soubor Data.dat, chcete jej vytvořit?"}));
    // The settings hold the Czech file name with no line end, as writeSettings writes them.
    QCOMPARE(bytesOf(m_fixture->path(QStringLiteral("Data.dat"))), QByteArray("\xC8" "esky.cln"));
    const QByteArray czech = bytesOf(languageFile(LanguageLines::CzechFileName));
    QVERIFY(czech.startsWith("Leden\r\n\xDAnor\r\nB\xF8" "ezen\r\n"));
    QVERIFY(czech.endsWith("Chyba p\xF8i ukl\xE1" "d\xE1n\xED souboru!\r\n"
                           "000 - Language's file for program Vuvuzodi - 000\r\n"));
    // Equal counts of CRLF and LF show that every one of the 89 lines ends in CRLF, with no bare
    // LF.
    QCOMPARE(czech.count("\r\n"), 89);
    QCOMPARE(czech.count('\n'), 89);
    QVERIFY(Form1->Jazyk(1)->isChecked());
    QCOMPARE(Form1->Jazyk(1)->text(), QStringLiteral("Česky"));
    // The window title shows that NewCalendar ran after the accepted start.
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Zoziruzo - Bez názvu.cnr"));
}

// Declining the question ends the program: NoSaveQuery is set before the main window closes, and
// neither the settings nor the Czech file are written.
void LanguageMenuTest::firstStartDeclinedEndsTheProgram()
{
    QVERIFY(QDir(m_fixture->dir.path()).mkdir(QStringLiteral("Language")));
    m_boxes->answer(Answer::No);
    QVERIFY(m_fixture->start().ended());
    QVERIFY(Form1->NoSaveQuery);
    QCOMPARE(QDir(m_fixture->path(QStringLiteral("Language"))).entryList(QDir::Files), QStringList());
    QVERIFY(!QFile::exists(m_fixture->path(QStringLiteral("Data.dat"))));
}

// The script answers by pressing "Ano" in the question window itself, which
// stands open, its focus on "Ano", while it is asked.
void LanguageMenuTest::firstStartAsksInTheQuestionWindow()
{
    QVERIFY(QDir(m_fixture->dir.path()).mkdir(QStringLiteral("Language")));
    m_boxes->answer(Answer::Yes);
    bool open = false;
    QWidget *focus = nullptr;
    // The callback runs while the box is open, so it sees Form6 as it stands during the question.
    m_boxes->whileOpen([&](const MessageBox::Request &) {
        open = Form6 && Form6->isVisible() && QApplication::activeModalWidget() == Form6;
        focus = Form6 ? Form6->focusWidget() : nullptr;
    });
    m_fixture->start();
    QVERIFY(open);
    QCOMPARE(focus, Form6->Button1);
    QVERIFY(!Form6->isVisible());
    QCOMPARE(bytesOf(m_fixture->path(QStringLiteral("Data.dat"))), QByteArray("\xC8" "esky.cln"));
}

// The settings name the file in lower case while the file on disk is "English.cln"; start-up
// matches the names ignoring case. English is the second menu item because Česky sorts before it.
void LanguageMenuTest::settingFoundInAnyLetterCase()
{
    m_fixture->prepareFolder({QStringLiteral("english.cln"), QStringLiteral("druhý řádek")});
    writeLanguage(QStringLiteral("English.cln"), languageWith(QStringLiteral("January")));
    m_fixture->start();
    QVERIFY(messages().isEmpty());
    QCOMPARE(Form2->CaptionMemo.line(0), QStringLiteral("January"));
    QVERIFY(Form1->Jazyk(2)->isChecked());
    QCOMPARE(Form1->Jazyk(1)->text(), QStringLiteral("Česky"));
    // The other lines of the settings are written back as they were.
    QCOMPARE(bytesOf(m_fixture->path(QStringLiteral("Data.dat"))), QByteArray("English.cln\r\ndruh\xFD \xF8\xE1" "dek"));
}

// The settings file gets a modification time two days back. Because writeSettings finds the same
// bytes already on disk, it does not replace the file, and the old time survives.
void LanguageMenuTest::unchangedSettingsAreNotRewritten()
{
    m_fixture->prepareFolder();
    const QString settings = m_fixture->path(QStringLiteral("Data.dat"));
    const QDateTime old = QDateTime::currentDateTime().addDays(-2);
    {
        QFile file(settings);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    m_fixture->start();
    QVERIFY(messages().isEmpty());
    QCOMPARE(bytesOf(settings), QByteArray("\xC8" "esky.cln"));
    QCOMPARE(QFileInfo(settings).lastModified(), old);
}

// An empty settings file gives an empty current setting, which matches no file. The kind-1 message
// is therefore in English, with nothing between the colon and the period.
void LanguageMenuTest::emptySettingsFallBackInEnglish()
{
    m_fixture->prepareFolder({});
    QVERIFY(TextLineFile::write(m_fixture->path(QStringLiteral("Data.dat")), {}));
    m_fixture->start();
    QCOMPARE(messages(), QStringList({"File with language's setting wasn't find:.\rPrimary setting will use!"}));
    QCOMPARE(shownLines(messages().first()),
             QStringList({"File with language's setting wasn't find:.", "Primary setting will use!"}));
    QCOMPARE(bytesOf(m_fixture->path(QStringLiteral("Data.dat"))), QByteArray("\xC8" "esky.cln"));
    QCOMPARE(Form2->CaptionMemo.lines(), LanguageLines::builtInCzech());
}

void LanguageMenuTest::eleventhFileIsNotOffered()
{
    m_fixture->prepareFolder({QStringLiteral("K.cln")});
    // The twelve letters A to L become twelve one-letter files.
    for (const char letter : QByteArray("ABCDEFGHIJKL"))
        writeLanguage(QStringLiteral("%1.cln").arg(QLatin1Char(letter)), languageWith(QString(QLatin1Char(letter))));
    m_fixture->start();
    // Česky sorts after C: I is the tenth, K the twelfth.
    QCOMPARE(Form1->Jazyk(10)->text(), QStringLiteral("I"));
    // K is at index 11, which the range check against the ten menu items rejects, so start-up
    // resets to Czech as if the file were missing.
    QCOMPARE(messages(), QStringList({"File with language's setting wasn't find:K.cln.\rPrimary setting will use!"}));
    QCOMPARE(Form2->CaptionMemo.line(0), QStringLiteral("Leden"));
    QCOMPARE(bytesOf(m_fixture->path(QStringLiteral("Data.dat"))), QByteArray("\xC8" "esky.cln"));
}

// The rows show the header line compared exactly, in letter case and trailing blanks. A file may
// have more lines than needed but not fewer.
void LanguageMenuTest::rejectedFileAtStartUp_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("88 lines") << 88 << LanguageLines::Header << false;
    QTest::newRow("header in other case") << 89 << LanguageLines::Header.toUpper() << false;
    QTest::newRow("header with a trailing blank") << 89 << LanguageLines::Header + u' ' << false;
    QTest::newRow("100 lines") << 100 << LanguageLines::Header << true;
}

void LanguageMenuTest::rejectedFileAtStartUp()
{
    QFETCH(int, lineCount);
    QFETCH(QString, header);
    QFETCH(bool, accepted);
    m_fixture->prepareFolder({QStringLiteral("Other.cln")});
    QStringList lines = languageWith(QStringLiteral("Other"), lineCount);
    // In the 88-line row the header line may be past the end of the list, so it is set only when
    // it exists.
    if (lineCount > LanguageLines::HeaderLine)
        lines[LanguageLines::HeaderLine] = header;
    writeLanguage(QStringLiteral("Other.cln"), lines);
    // After a non-Czech file is rejected, the Czech file exists and was not the one rejected, so
    // resetAfterRejection must leave its bytes untouched.
    const QByteArray czechBefore = bytesOf(languageFile(LanguageLines::CzechFileName));
    m_fixture->start();
    if (accepted) {
        QVERIFY(messages().isEmpty());
        QCOMPARE(Form2->CaptionMemo.line(0), QStringLiteral("Other"));
        return;
    }
    QCOMPARE(messages(), QStringList({"Error in file Other.cln!\rPrimary setting will use!"}));
    QCOMPARE(shownLines(messages().first()), QStringList({"Error in file Other.cln!", "Primary setting will use!"}));
    QCOMPARE(Form2->CaptionMemo.line(0), QStringLiteral("Leden"));
    QCOMPARE(bytesOf(languageFile(LanguageLines::CzechFileName)), czechBefore);
}

// An accepted non-Czech file at start-up does not bring back a missing Czech file.
void LanguageMenuTest::otherFileLoadsWithoutTheCzechOne()
{
    m_fixture->prepareFolder({QStringLiteral("English.cln")});
    QVERIFY(QFile::remove(languageFile(LanguageLines::CzechFileName)));
    writeLanguage(QStringLiteral("English.cln"), languageWith(QStringLiteral("January")));
    m_fixture->start();
    QCOMPARE(Form2->CaptionMemo.line(0), QStringLiteral("January"));
    QVERIFY(!QFile::exists(languageFile(LanguageLines::CzechFileName)));
}

// Each row makes the Czech reset fail to take effect: without a Language folder the Czech file
// cannot be written, and in the other row the Czech file carries a week start that is no number.
void LanguageMenuTest::repairsThatCannotTakeEffectEnd_data()
{
    QTest::addColumn<bool>("languageFolder");
    QTest::addColumn<QString>("weekStart");
    QTest::newRow("no Language folder") << false << "1";
    QTest::newRow("Czech file with a week start that is no number") << true << "x";
}

void LanguageMenuTest::repairsThatCannotTakeEffectEnd()
{
    QFETCH(bool, languageFolder);
    QFETCH(QString, weekStart);
    m_fixture->prepareFolder();
    QStringList czech = LanguageLines::builtInCzech();
    czech[LanguageLines::WeekStartLine] = weekStart;
    writeLanguage(LanguageLines::CzechFileName, czech);
    if (!languageFolder)
        QVERIFY(QDir(m_fixture->path(QStringLiteral("Language"))).removeRecursively());
    // Every question window asked on the way is declined; the settings file
    // exists, so each declining starts the next attempt.
    m_boxes->whileOpen([](const MessageBox::Request &) {});
    m_fixture->start();
    const QStringList shown = messages();
    // The bound allows three boxes per attempt plus the final fallback notice, so it fails if
    // start-up loops past MaxStartupAttempts.
    QVERIFY2(shown.size() <= 3 * LanguageMenu::MaxStartupAttempts + 1, qPrintable(shown.join(u'|')));
    // By the end the setting names the Czech file, so the fallback notice from useBuiltInCzech is
    // in Czech.
    QCOMPARE(shown.last(), QStringLiteral("Bude použito základní nastavení!"));
    QCOMPARE(Form2->CaptionMemo.lines(), LanguageLines::builtInCzech());
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Zoziruzo - Bez názvu.cnr"));
    // The program stays open: NoSaveQuery is never set on this path.
    QVERIFY(!Form1->NoSaveQuery);
}

// Bad.cln has 88 lines and sorts before Česky, so it takes menu item 1 while Česky, still in use,
// is item 2.
void LanguageMenuTest::menuRejectionChangesNothing()
{
    m_fixture->prepareFolder();
    writeLanguage(QStringLiteral("Bad.cln"), languageWith(QStringLiteral("Bad"), 88));
    m_fixture->start();
    QCOMPARE(Form1->Jazyk(1)->text(), QStringLiteral("Bad"));
    const QByteArray settings = bytesOf(m_fixture->path(QStringLiteral("Data.dat")));
    const QString month = Form1->Label(26)->text();
    // ChangeLanguage shows the kind-2 text alone and returns before useLanguage. The check mark,
    // caption lines, settings bytes and month label must all stay as they were.
    LanguageMenu::ChangeLanguage(0);
    QCOMPARE(messages(), QStringList({"Chyba v souboru Bad.cln!"}));
    QVERIFY(Form1->Jazyk(2)->isChecked());
    QCOMPARE(Form1->Jazyk(2)->text(), QStringLiteral("Česky"));
    QCOMPARE(Form2->CaptionMemo.lines(), LanguageLines::builtInCzech());
    QCOMPARE(bytesOf(m_fixture->path(QStringLiteral("Data.dat"))), settings);
    QCOMPARE(Form1->Label(26)->text(), month);
}

void LanguageMenuTest::languageFileThatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("link to a named pipe") << "fifo";
}

// Listed like a file, but never read: start-up falls back to Czech, the menu
// reports the file.
void LanguageMenuTest::languageFileThatIsNoRegularFile()
{
    QFETCH(QString, kind);
    m_fixture->prepareFolder({QStringLiteral("English.cln")});
    const QString english = languageFile(QStringLiteral("English.cln"));
    if (kind == u"fifo") {
        const QString pipe = m_fixture->path(QStringLiteral("pipe"));
        // mkfifo returns 0 on success.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
        QVERIFY(QFile::link(pipe, english));
    } else {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), english));
    }
    m_fixture->start();
    // At start-up the failed read is handled as a missing file, and the message names the setting
    // English.cln.
    QCOMPARE(messages(),
             QStringList({"File with language's setting wasn't find:English.cln.\rPrimary setting will use!"}));
    QCOMPARE(Form2->CaptionMemo.lines(), LanguageLines::builtInCzech());
    QCOMPARE(bytesOf(m_fixture->path(QStringLiteral("Data.dat"))), QByteArray("\xC8" "esky.cln"));
    QCOMPARE(Form1->Jazyk(2)->text(), QStringLiteral("English"));

    // From the menu the same read failure appears in an error box with the platform's reason
    // instead, and Česky stays checked.
    LanguageMenu::ChangeLanguage(1);
    QCOMPARE(messages().size(), 2);
    QCOMPARE(messages().last(), PlatformMessages::cannotRead(english, PlatformMessages::notARegularFile()));
    QVERIFY(Form1->Jazyk(1)->isChecked());
    QCOMPARE(Form2->CaptionMemo.lines(), LanguageLines::builtInCzech());
}

// The settings file's name is taken by a folder: the error box names the
// file and says why it was not written.
void LanguageMenuTest::menuWriteFailureGivesTheReason()
{
    m_fixture->prepareFolder();
    writeLanguage(QStringLiteral("English.cln"), languageWith(QStringLiteral("January")));
    m_fixture->start();
    const QString settings = m_fixture->path(QStringLiteral("Data.dat"));
    QVERIFY(QFile::remove(settings));
    // A folder now stands where the settings file was, so replacing it fails inside useLanguage.
    QVERIFY(QDir().mkdir(settings));
    LanguageMenu::ChangeLanguage(1);
    QCOMPARE(messages().size(), 1);
    QVERIFY2(messages().last().contains(settings), qPrintable(messages().last()));
    // The reason text is checked in Czech.
    QVERIFY2(messages().last().contains(QStringLiteral("je to adresář")), qPrintable(messages().last()));
}

// withoutExtension cuts only at the last dot, so the caption keeps ".alt". The saved setting is
// the caption plus ".cln", with no line end.
void LanguageMenuTest::menuChoiceIsSavedUnderItsCaption()
{
    m_fixture->prepareFolder();
    writeLanguage(QStringLiteral("Deutsch.alt.cln"), languageWith(QStringLiteral("Januar")));
    m_fixture->start();
    QCOMPARE(Form1->Jazyk(2)->text(), QStringLiteral("Deutsch.alt"));
    Form1->Jazyk(2)->trigger();
    QVERIFY(messages().isEmpty());
    QVERIFY(Form1->Jazyk(2)->isChecked());
    QVERIFY(!Form1->Jazyk(1)->isChecked());
    QCOMPARE(bytesOf(m_fixture->path(QStringLiteral("Data.dat"))), QByteArray("Deutsch.alt.cln"));
    // The month label shows the name for DocMonth, so "Januar" is expected only when the document
    // month is the first one.
    if (Form1->DocMonth == 0)
        QCOMPARE(Form1->Label(26)->text(), QStringLiteral("Januar"));
}

// Week starts that are no number, out of range or unchanged all must still redraw the controls.
// Only the first row expects an error box from applying the captions.
void LanguageMenuTest::everyLanguageChangeRedrawsTheMonthControls_data()
{
    QTest::addColumn<QString>("weekStart");
    QTest::addColumn<bool>("cover");
    QTest::addColumn<int>("errorBoxes");
    QTest::newRow("week start no number, single month") << "x" << false << 1;
    QTest::newRow("week start out of range, cover") << "9" << true << 0;
    QTest::newRow("same week start, cover") << "1" << true << 0;
}

// The controls read the language lines at every drawing: a change of language
// draws them again at once, also when the week-start line does not apply.
void LanguageMenuTest::everyLanguageChangeRedrawsTheMonthControls()
{
    QFETCH(QString, weekStart);
    QFETCH(bool, cover);
    QFETCH(int, errorBoxes);
    m_fixture->prepareFolder();
    QStringList lines = languageWith(QStringLiteral("January"));
    lines[LanguageLines::WeekStartLine] = weekStart;
    writeLanguage(QStringLiteral("English.cln"), lines);
    TForm1 &window = m_fixture->start().mainWindow();
    if (cover) {
        window.ui->PageControl->setCurrentWidget(window.TabSheet(PageModel::ProjectSheet));
        window.ui->PageControl1->setCurrentWidget(window.TabSheet(PageModel::CoverPage));
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    std::vector<MonthControl *> shown;
    // Twelve small and thirteen big month controls are collected, before those outside the scroll
    // box are dropped.
    for (int n = 1; n <= 13; ++n) {
        if (n <= 12)
            shown.push_back(window.SmallKal(n));
        shown.push_back(window.BigKal(n));
    }
    // Only what the page's scroll box shows is painted.
    std::erase_if(shown, [](const MonthControl *control) { return control->visibleRegion().isEmpty(); });
    QVERIFY(!shown.empty());
    PaintWatch paints(shown);
    // What start-up asked for is drawn before the change.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    paints.clear();

    LanguageMenu::ChangeLanguage(1);
    QCOMPARE(int(m_boxes->requests().size()), errorBoxes);
    QCOMPARE(Form2->CaptionMemo.line(0), QStringLiteral("January"));
    // QTRY_COMPARE keeps processing events until every shown control has painted, since a redraw
    // is delivered through the event loop.
    QTRY_COMPARE(paints.unpainted(), QStringList());
}

QTEST_MAIN(LanguageMenuTest)
#include "LanguageMenuTest.moc"
