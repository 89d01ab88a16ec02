/*
 * Qt Test suite for the main window TTitul. Each slot builds the window from a TrainerEnvironment
 * that points at a fresh temporary program folder and a chosen screen size, and init also
 * redirects XDG_CONFIG_HOME so the settings key starts empty for every slot. Message boxes are
 * answered through a MessageBox::Script, which records each request so checks can read its
 * caption, text, buttons, icon and owner. The slots cover start-up, menu items that follow files
 * in the folder, the question-list page written under TempDir, the exit question, and the
 * practice-test chain from the menu to the evaluation. Most slots that show the window end with
 * closeConfirmed so the exit question is answered.
 */
#include "platform/files/FileSystem.h"
#include "platform/files/RunFolder.h"
#include "platform/test-support/TestFiles.h"
#include "platform/registry/Registry.h"
#include "platform/text/Cp1250.h"
#include "platform/ui/MessageBox.h"
#include "trainer-components/shadow-label/TShadowLabel.h"
#include "trainer/browser-windows/BrowserWindows.h"
#include "trainer/browser-windows/BrowserWindowsLoader.h"
#include "trainer/main-window/TTitul.h"
#include "trainer/practice-test/TRun_Test.h"
#include "trainer/practice-test/TTesting.h"
#include "trainer/practice-test/TVyhodnoceni.h"
#include "trainer/test-support/ModalDriver.h"
#include "trainer/test-support/QuestionRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Settings key that the window writes on its first start. RegistryKey resolves it under
// XDG_CONFIG_HOME, so a slot that points that variable at a file makes the key impossible to
// create.
const QString KeyPath = QStringLiteral("\\Software\\Kestrin\\Varnel");

// Writes an empty file. It is used for the marker and document files, where only their presence is
// checked.
void touch(const QString &path)
{
    TestFiles::put(path, {});
}

// Appends one row to an open table. valid false marks the question as cancelled, and the list page
// then reports its number among the questions left out of the test.
void addQuestion(QuestionTable &table, int number, int correct, int points, bool valid)
{
    appendQuestions(table, {{.number = number, .text = QStringLiteral("Otázka %1").arg(number), .correct = correct,
                             .points = points, .valid = valid}});
}

// Closes a shown main window the way a user does, answering Yes to the exit question.
void closeConfirmed(TTitul &window)
{
    // The script must exist before close because closing asks the exit question. Its Yes answer is
    // what lets the window hide.
    MessageBox::Script script;
    script.answer(MessageBox::Result::Yes);
    window.close();
    // If this check fails, QVERIFY returns from this helper only, not from the calling slot.
    QVERIFY(!window.isVisible());
}

// Stands in for the page windows: records what each would show.
class PageWindowsStandIn : public BrowserWindows
{
public:
    // Reads the page during the call because the window deletes the file once this returns. It
    // also records the status text and whether Titul's table is open at that moment.
    void showQuestionList(const QString &pagePath, QWidget *) override
    {
        shownPath = pagePath;
        QFile page(pagePath);
        if (page.open(QIODevice::ReadOnly))
            shownPage = page.readAll();
        // Titul is the global pointer that start-up sets to the window being built.
        statusWhileShown = Titul->StatusBar1->currentMessage();
        tableOpenWhileShown = Titul->Table1.active();
    }
    void showWrongAnswers(const QString &, QWidget *) override {}

    QString shownPath;
    QByteArray shownPage;
    QString statusWhileShown;
    // Starts true, so a slot checking that the table was closed fails if the page was never shown.
    bool tableOpenWhileShown = true;
};

// Looks the label up by object name and returns its text as displayed.
QString label(QWidget *window, const char *name)
{
    return window->findChild<QLabel *>(QString::fromLatin1(name))->text();
}

} // namespace

class TTitulTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> config;
    // The program folder. init makes a new one for each slot, and environment hands it to every
    // window the slot builds, so windows built within one slot share its files.
    std::unique_ptr<QTemporaryDir> folder;

    // The default 1024 x 768 lies above the 800 x 600 threshold, so no resolution question is
    // asked. The third value is where the window looks for the service marker file.
    TrainerEnvironment environment(QSize screen = {1024, 768}) const
    {
        return {folder->path(), screen, folder->filePath(QStringLiteral("qalmoren.set"))};
    }

private slots:
    // Qt Test calls init before every slot. Reassigning the pointers destroys the previous
    // QTemporaryDir objects, which removes their folders.
    void init()
    {
        config = std::make_unique<QTemporaryDir>();
        folder = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", config->path().toLocal8Bit());
    }

    // First start in an empty folder: no box is asked, the backup and attachment folders and
    // central.vqn are created, the table is left closed, and the key gets its version and date.
    void startUpPreparesTheProgramFolder()
    {
        MessageBox::Script script;
        TTitul window(environment());
        QCOMPARE(script.requests().size(), std::size_t(0));
        QVERIFY(!window.endRequested());
        QCOMPARE(window.ProgramDir, folder->path() + u'/');
        QVERIFY(window.TempDir.endsWith(u'/'));
        QVERIFY(FileSystem::folderExists(folder->filePath(QStringLiteral("ZALOHA"))));
        QVERIFY(FileSystem::folderExists(folder->filePath(QStringLiteral("PRILOHY"))));
        QVERIFY(FileSystem::fileExists(folder->filePath(QStringLiteral("central.vqn"))));
        QVERIFY(!window.Table1.active());
        const auto key = RegistryKey::open(KeyPath, false);
        QVERIFY(key);
        QCOMPARE(key->readString(QStringLiteral("Version")), QStringLiteral("2002.A"));
        QCOMPARE(key->readString(QStringLiteral("Dat_verze")), QStringLiteral("27.06.2002"));
        QCOMPARE(window.StatusBar1->currentMessage(), TTitul::ReadyText);
        QCOMPARE(window.VerSys->Caption(), QStringLiteral("Info: Neznámý systém."));
        QCOMPARE(window.VerSys->x() + window.VerSys->width(), 729);
        QCOMPARE(label(&window, "Verze"), QStringLiteral("Verze programu: 2002.A"));
        QCOMPARE(label(&window, "Info_o_verzi"), QStringLiteral("Datum verze: 27.06.2002"));
        // Other code, such as PageWindowsStandIn, reaches the window through this global, so it
        // must point at the window just built.
        QVERIFY(Titul == &window);
    }

    // A key that already holds Version and Dat_verze is not overwritten. A row written by one
    // window is still there for the next one, because both use the same folder.
    void laterStartKeepsSettingsAndTable()
    {
        {
            auto key = RegistryKey::open(KeyPath, true);
            key->writeString(QStringLiteral("Version"), QStringLiteral("old"));
            key->writeString(QStringLiteral("Dat_verze"), QStringLiteral("older"));
        }
        {
            // The first window is destroyed at the end of its block, before the second window
            // opens the same table file.
            TTitul first(environment());
            QVERIFY(first.Table1.open());
            addQuestion(first.Table1, 7, 1, 3, true);
            first.Table1.close();
        }
        TTitul window(environment());
        const auto key = RegistryKey::open(KeyPath, false);
        QCOMPARE(key->readString(QStringLiteral("Version")), QStringLiteral("old"));
        QCOMPARE(key->readString(QStringLiteral("Dat_verze")), QStringLiteral("older"));
        QVERIFY(window.Table1.open());
        QCOMPARE(window.Table1.recordCount(), 1);
    }

    // Boundary cases: either dimension one pixel short asks the question, while exactly 800 x 600
    // does not.
    void smallScreenAsks_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("asks");
        QTest::newRow("799 x 600") << QSize(799, 600) << true;
        QTest::newRow("800 x 599") << QSize(800, 599) << true;
        QTest::newRow("800 x 600") << QSize(800, 600) << false;
    }

    void smallScreenAsks()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, asks);
        MessageBox::Script script;
        // Answering No ends the start-up. endRequested becomes true and ZALOHA is not made, yet
        // PRILOHY exists, so the attachment folder is prepared before the question is asked.
        script.answer(MessageBox::Result::No);
        TTitul window(environment(screen));
        QCOMPARE(script.requests().size(), std::size_t(asks ? 1 : 0));
        QCOMPARE(window.endRequested(), asks);
        QCOMPARE(FileSystem::folderExists(folder->filePath(QStringLiteral("ZALOHA"))), !asks);
        QVERIFY(FileSystem::folderExists(folder->filePath(QStringLiteral("PRILOHY"))));
        if (asks) {
            const MessageBox::Request &box = script.requests().front();
            QCOMPARE(box.caption, QStringLiteral("Systémové hlášení..."));
            QVERIFY(box.text.startsWith(QStringLiteral("Rozlišení monitoru je menší než 800x600:")));
            QCOMPARE(box.text, QStringLiteral("Rozlišení monitoru je menší než 800x600:\n"
                                              "Některé údaje nemusí být proto korektně zobrazeny.\n"
                                              "Chcete i přesto spustit program ?"));
            QCOMPARE(box.buttons, MessageBox::Buttons(MessageBox::Yes | MessageBox::No));
            QCOMPARE(box.icon, MessageBox::Icon::None);
            // hadOwner shows the box was opened with the window as its parent.
            QVERIFY(box.hadOwner);
        }
    }

    void documentItemsFollowTheirFiles()
    {
        // The folder is lower case and the file name upper case, yet Zakon119 is enabled, so the
        // window's lookup has to match these names whatever their case.
        QDir(folder->path()).mkdir(QStringLiteral("prilohy"));
        touch(folder->filePath(QStringLiteral("prilohy/ZAKON119.kvf")));
        TTitul window(environment());
        window.show();
        QVERIFY(window.Zakon119->isEnabled());
        for (QAction *item : {window.Zakon288, window.Vyhlaska_1, window.Vyhlaska_2, window.Vyhlaska_3,
                              window.Priloha119})
            QVERIFY(!item->isEnabled());
        // Without the marker file the service menu stays hidden.
        QVERIFY(!window.Servis_menu->menuAction()->isVisible());
        closeConfirmed(window);
    }

    void serviceMenuNeedsTheMarker()
    {
        // The marker is written in upper case while environment names it in lower case, and the
        // menu still appears.
        touch(folder->filePath(QStringLiteral("QALMOREN.SET")));
        TTitul window(environment());
        window.show();
        QVERIFY(window.Servis_menu->menuAction()->isVisible());
        // The service submenu gives its items accelerators of its own.
        QCOMPARE(window.Centrlnsprvaotzek1->text(), QStringLiteral("&Centrální správa otázek"));
        QCOMPARE(window.Zlohadatabz1->text(), QStringLiteral("&Záloha databází"));
        QCOMPARE(window.Obnovadatabz1->text(), QStringLiteral("&Obnova databází"));
        QCOMPARE(window.Servis_menu->title(), QStringLiteral("Servisni menu"));
        closeConfirmed(window);
    }

    // Files added while the window is hidden count on the next show, so the window checks them
    // each time it is shown rather than once at start-up.
    void everyShowingLooksAgain()
    {
        TTitul window(environment());
        window.show();
        QVERIFY(!window.Servis_menu->menuAction()->isVisible());
        QVERIFY(!window.Zakon288->isEnabled());
        window.hide();
        touch(folder->filePath(QStringLiteral("qalmoren.set")));
        touch(folder->filePath(QStringLiteral("PRILOHY/Zakon288.kvf")));
        window.show();
        QVERIFY(window.Servis_menu->menuAction()->isVisible());
        QVERIFY(window.Zakon288->isEnabled());
        closeConfirmed(window);
    }

    void serviceItemsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("status");
        QTest::newRow("service") << "Centrlnsprvaotzek1" << "Servisni_okno"
                                 << "Servisní a nastavovací okno k Databázi otázek ...";
        QTest::newRow("backup") << "Zlohadatabz1" << "Jina_zaloha" << "Centrální záloha databází ...";
        QTest::newRow("restore") << "Obnovadatabz1" << "Jina_obnova" << "Centrální obnova databází ...";
    }

    // Each item opens a modal window, and trigger returns only after it closes. The timer keeps
    // firing inside the modal's event loop, records the modal's object name and the status text at
    // that moment, then closes it so trigger can return.
    void serviceItemsOpenTheirWindows()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, status);
        touch(folder->filePath(QStringLiteral("qalmoren.set")));
        TTitul main(environment());
        main.show();
        QString opened;
        QString statusWhileOpen;
        QTimer poll;
        poll.setInterval(5);
        // Using poll as the context object ends the connection when poll is destroyed at the end
        // of the slot.
        connect(&poll, &QTimer::timeout, &poll, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = modal->objectName();
                statusWhileOpen = main.StatusBar1->currentMessage();
                modal->close();
            }
        });
        poll.start();
        // If no modal opens, opened stays empty and the comparison below fails.
        main.findChild<QAction *>(item)->trigger();
        QCOMPARE(opened, window);
        QCOMPARE(statusWhileOpen, status);
        QCOMPARE(main.StatusBar1->currentMessage(), TTitul::ReadyText);
        closeConfirmed(main);
    }

    // A question with valid false must show up in the list as excluded. During the showing the
    // table is closed and the status bar names the task. Afterwards the page file is gone, no box
    // has been asked and ReadyText is back.
    void questionListIsWrittenShownAndDeleted()
    {
        TTitul window(environment());
        QVERIFY(window.Table1.open());
        addQuestion(window.Table1, 7, 2, 1, false);
        window.show();
        PageWindowsStandIn pages;
        // Page windows are routed to pages for the lifetime of stand. The script has no answers,
        // and the slot checks that none were asked for.
        const BrowserWindowsLoader::Override stand(pages);
        MessageBox::Script script;
        window.Tiskyotzek1->trigger();
        QCOMPARE(pages.shownPath, window.TempDir + QStringLiteral("Otazky_ZP.htm"));
        QCOMPARE(pages.statusWhileShown, QStringLiteral("Nastaveno pro tisk otázek v rámci HTML dokumentu ..."));
        QVERIFY(!pages.tableOpenWhileShown);
        // The page is written in Cp1250 with CRLF line ends, so the expected text is encoded the
        // same way before searching.
        QVERIFY(pages.shownPage.contains(Cp1250::encode(u"(Otázky vyřazené z testu: 7)\r\n")));
        QVERIFY(pages.shownPage.contains("Kestrin (Program: Brelvik, Verze programu: 2002.A)\r\n"));
        QVERIFY(!QFile::exists(pages.shownPath));
        QCOMPARE(window.StatusBar1->currentMessage(), TTitul::ReadyText);
        QCOMPARE(script.requests().size(), std::size_t(0));
        closeConfirmed(window);
    }

    // Asks for the question list where it cannot open: no window, one box,
    // whose text is given.
    static QString refusedListText(TTitul &window)
    {
        // Returns a marker text instead of failing, so the caller's comparison prints what went
        // wrong.
        window.show();
        PageWindowsStandIn pages;
        const BrowserWindowsLoader::Override stand(pages);
        MessageBox::Script script;
        window.Tiskyotzek1->trigger();
        if (!pages.shownPath.isEmpty() || script.requests().size() != 1)
            return QStringLiteral("<a window opened, or not one box>");
        return script.requests().front().text;
    }

    // The temporary folder that TMPDIR names is missing, so the program has
    // no folder of its own: the box says so and no window opens. Nothing goes
    // elsewhere ("/" or the current folder, for one).
    void missingTemporaryFolderWritesNoListElsewhere()
    {
        // TMPDIR names a folder that does not exist. RunFolder::remove drops any run folder made
        // earlier in the process, so the window has to make its own under the missing path and
        // ends with an empty TempDir.
        const QString missing = folder->filePath(QStringLiteral("missing"));
        const QByteArray saved = qgetenv("TMPDIR");
        qputenv("TMPDIR", missing.toLocal8Bit());
        RunFolder::remove();
        TTitul window(environment());
        QCOMPARE(window.TempDir, QString());
        const QString current = QDir::currentPath();
        // With the program folder as the current folder, a page written to a relative path would
        // land where the check below looks for it.
        QDir::setCurrent(folder->path());
        const QString text = refusedListText(window);
        // The current folder and TMPDIR are restored before any check, because a failing QCOMPARE
        // returns at once and would leave them changed for later slots.
        QDir::setCurrent(current);
        qputenv("TMPDIR", saved);
        QCOMPARE(text, QStringLiteral("Stránku nelze zobrazit:\nDočasný adresář programu se nepodařilo vytvořit."));
        QVERIFY(!QFile::exists(QStringLiteral("/Otazky_ZP.htm")));
        QVERIFY(!QFile::exists(folder->filePath(QStringLiteral("Otazky_ZP.htm"))));
        // The window does not create the missing folder either.
        QVERIFY(!QFileInfo::exists(missing));
        // On refusal the status keeps the list's text rather than returning to ReadyText, unlike
        // the successful path.
        QCOMPARE(window.StatusBar1->currentMessage(),
                 QStringLiteral("Nastaveno pro tisk otázek v rámci HTML dokumentu ..."));
        closeConfirmed(window);
    }

    // A page that cannot be written is not shown from what stands under its
    // name: here a folder holding another page.
    void unwritablePageIsNotShown()
    {
        TTitul window(environment());
        QVERIFY(window.Table1.open());
        addQuestion(window.Table1, 7, 2, 1, true);
        const QString page = window.TempDir + QStringLiteral("Otazky_ZP.htm");
        // Making a folder at the page's file name means the page cannot be written there.
        QVERIFY(QDir().mkpath(page));
        TestFiles::put(page + QStringLiteral("/index.html"), "planted");
        const QString text = refusedListText(window);
        QVERIFY2(text.startsWith(QStringLiteral("Stránku nelze zobrazit:\n")) && text.contains(page), qPrintable(text));
        // The planted file is unchanged, so the window neither wrote into that folder nor showed
        // what it holds.
        QCOMPARE(TestFiles::contentOf(page + QStringLiteral("/index.html")), QByteArray("planted"));
        QVERIFY(QDir(page).removeRecursively());
        closeConfirmed(window);
    }

    // A table that does not read stops the list: the error shows, no window
    // opens, and the status bar keeps telling what was being done.
    void damagedTableKeepsTheListStatus()
    {
        { TTitul seed(environment()); }
        // The seed window creates central.vqn, and its content is then replaced with bytes that do
        // not read as a table.
        TestFiles::put(folder->filePath(QStringLiteral("central.vqn")), "\x83garbage");
        TTitul window(environment());
        const QString text = refusedListText(window);
        QVERIFY2(text.contains(QStringLiteral("central.vqn")), qPrintable(text));
        QCOMPARE(window.StatusBar1->currentMessage(),
                 QStringLiteral("Nastaveno pro tisk otázek v rámci HTML dokumentu ..."));
        // No page is written when the table fails to read.
        QVERIFY(!QFile::exists(window.TempDir + QStringLiteral("Otazky_ZP.htm")));
        closeConfirmed(window);
    }

    // Plain text format keeps any markup-like characters in label texts from being rendered.
    void labelsShowTheirTextAsWritten()
    {
        TTitul window(environment());
        for (QLabel *l : window.findChildren<QLabel *>())
            QCOMPARE(l->textFormat(), Qt::PlainText);
    }

    // Highlighting an item would normally put its status tip in the bar, but the window keeps
    // ReadyText. Zlohadatabz1 sits in the service menu, which is why the marker is created first.
    void highlightingAnItemKeepsTheStatus()
    {
        touch(folder->filePath(QStringLiteral("qalmoren.set")));
        TTitul window(environment());
        window.show();
        for (QAction *item : {window.SimulaceTestovchotzek1, window.Konec1, window.Zlohadatabz1}) {
            item->showStatusText(window.menuBar());
            QCOMPARE(window.StatusBar1->currentMessage(), TTitul::ReadyText);
        }
        closeConfirmed(window);
    }

    // Escape, the Konec1 item and close each ask the same question. Each No keeps the window
    // visible, and the final Yes closes it, making three requests in all.
    void everyWayOfClosingAsks()
    {
        TTitul window(environment());
        window.show();
        MessageBox::Script script;
        script.answer(MessageBox::Result::No);
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(window.isVisible());
        QCOMPARE(window.StatusBar1->currentMessage(), TTitul::ReadyText);
        QCOMPARE(script.requests().back().caption, QStringLiteral("Ukončování programu ..."));
        QCOMPARE(script.requests().back().text,
                 QStringLiteral(" Opravdu chceš ukončit tento program ? \n Potvrď volbu."));
        QCOMPARE(script.requests().back().buttons, MessageBox::Buttons(MessageBox::Yes | MessageBox::No));
        QCOMPARE(script.requests().back().icon, MessageBox::Icon::None);
        QVERIFY(script.requests().back().hadOwner);

        script.answer(MessageBox::Result::No);
        window.Konec1->trigger();
        QVERIFY(window.isVisible());
        QCOMPARE(window.StatusBar1->currentMessage(), QStringLiteral("Program připraven na vaše požadavky ..."));

        script.answer(MessageBox::Result::Yes);
        window.close();
        QVERIFY(!window.isVisible());
        QCOMPARE(script.requests().size(), std::size_t(3));
    }

    // Keys go to the window system's side of the window, so the menu bar's
    // own handling of Alt sees them as it does in real use.
    void escAsksAfterAlt_data()
    {
        // Alt alone selects the menu bar, so one Escape leaves it. Alt+T opens the
        // Testovacotzkyatesty1 popup, so two are needed. A second Alt deselects the bar, so none
        // are needed. None of these Escapes may ask the exit question.
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("escapesToLeaveMenu");
        QTest::newRow("Alt alone") << QList<int>{Qt::Key_Alt} << 1;
        QTest::newRow("Alt+T opens the menu") << QList<int>{Qt::Key_Alt, Qt::Key_T} << 2;
        QTest::newRow("Alt twice") << QList<int>{Qt::Key_Alt, Qt::Key_Alt} << 0;
    }

    void escAsksAfterAlt()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, escapesToLeaveMenu);
        TTitul window(environment());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWindow *handle = window.windowHandle();
        MessageBox::Script script;
        // Alt+T is pressed as a real user would: Alt held, T clicked with the Alt modifier, then
        // Alt released. The slot then waits until the popup is visible.
        if (keys.size() == 2 && keys[1] == Qt::Key_T) {
            QTest::keyPress(handle, Qt::Key_Alt);
            QTest::keyClick(handle, Qt::Key_T, Qt::AltModifier);
            QTest::keyRelease(handle, Qt::Key_Alt, Qt::AltModifier);
            QTRY_VERIFY(window.Testovacotzkyatesty1->isVisible());
        } else {
            for (int key : keys) {
                QTest::keyPress(handle, Qt::Key(key));
                // A real Alt release reports the Alt modifier, so the release is sent with it.
                QTest::keyRelease(handle, Qt::Key(key), Qt::AltModifier);
            }
        }
        for (int i = 0; i < escapesToLeaveMenu; ++i) {
            // While a popup is open, Escape has to reach the popup's own window. Otherwise it goes
            // to the main window.
            QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget()->windowHandle()
                                                              : handle,
                            Qt::Key_Escape);
            QCOMPARE(script.requests().size(), std::size_t(0));
        }
        QVERIFY(!window.Testovacotzkyatesty1->isVisible());
        // Once the menu is left, every Escape asks again, so the request count rises by one per
        // press.
        for (int attempt = 0; attempt < 2; ++attempt) {
            script.answer(MessageBox::Result::No);
            QTest::keyClick(handle, Qt::Key_Escape);
            QCOMPARE(script.requests().size(), std::size_t(attempt + 1));
            QCOMPARE(script.requests().back().caption, QStringLiteral("Ukončování programu ..."));
        }
        QVERIFY(window.isVisible());
        closeConfirmed(window);
    }

    // Pointing XDG_CONFIG_HOME at a regular file makes the key impossible to create. Start-up
    // shows one box and stops before the table step and before the status is set. The next slot's
    // init restores the variable.
    void unwritableSettingsStopTheStartUp()
    {
        QTemporaryDir broken;
        const QString file = broken.filePath(QStringLiteral("file"));
        touch(file);
        qputenv("XDG_CONFIG_HOME", file.toLocal8Bit());
        MessageBox::Script script;
        TTitul window(environment());
        QCOMPARE(script.requests().size(), std::size_t(1));
        QCOMPARE(script.requests().front().text, QStringLiteral("Klíč nastavení nelze vytvořit."));
        QVERIFY(script.requests().front().hadOwner);
        // The question table's step did not run, and nothing claims readiness.
        QVERIFY(!FileSystem::fileExists(folder->filePath(QStringLiteral("central.vqn"))));
        QVERIFY(window.StatusBar1->currentMessage().isEmpty());
    }

    // A bank that cannot be read: the error shows, and no running test opens
    // behind it, so no clock runs.
    void unreadableBankStartsNoTest()
    {
        { TTitul seed(environment()); }
        // After seeding, the table file is cut to zero bytes so the bank cannot be read.
        QFile table(folder->filePath(QStringLiteral("central.vqn")));
        QVERIFY(table.resize(0));
        TTitul window(environment());
        window.show();
        MessageBox::Script script;
        bool testWindowBehindTheBox = false;
        // Runs while the error box is open. It records whether a running test window exists behind
        // the box, and if one does, rejects it on the next event-loop pass so the slot cannot
        // hang.
        script.whileOpen([&](const MessageBox::Request &) {
            testWindowBehindTheBox = Testing != nullptr;
            if (Testing)
                QTimer::singleShot(0, Testing, &QDialog::reject);
        });
        // Clicking BitBtn1 on the start dialog starts the test and reads the bank.
        whenShown<TRun_Test>(Run_Test, [](TRun_Test *start) {
            QTest::mouseClick(start->findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        });
        window.SimulaceTestovchotzek1->trigger();
        QCOMPARE(script.requests().size(), std::size_t(1));
        QVERIFY(!script.requests().front().text.isEmpty());
        QVERIFY(!testWindowBehindTheBox);
        QCOMPARE(window.StatusBar1->currentMessage(), TTitul::ReadyText);
        closeConfirmed(window);
    }

    // Two questions are seeded: 122, valid, answer 1, 3 points, and 123, cancelled. Handlers are
    // nested because each window opens modally inside the previous one, and each handler is
    // registered before the click that opens its window.
    void menuToEvaluation()
    {
        {
            TTitul seed(environment());
            QVERIFY(seed.Table1.open());
            addQuestion(seed.Table1, 122, 1, 3, true);
            addQuestion(seed.Table1, 123, 3, 2, false);
            seed.Table1.close();
        }
        TTitul window(environment());
        window.show();
        MessageBox::Script script;
        script.answer(MessageBox::Result::Yes); // end the test
        QString statusWhileOpen;
        whenShown<TRun_Test>(Run_Test, [&](TRun_Test *start) {
            statusWhileOpen = window.StatusBar1->currentMessage();
            whenShown<TTesting>(Testing, [](TTesting *t) {
                // Keys reach the focused button only once the window is active.
                QVERIFY(QTest::qWaitForWindowActive(t));
                t->findChild<QRadioButton *>(QStringLiteral("RadioButton1"))->setFocus();
                // Six keypad digits answer positions 1 to 6 in turn, each press moving to the next
                // position.
                for (Qt::Key key : {Qt::Key_2, Qt::Key_2, Qt::Key_2, Qt::Key_1, Qt::Key_2, Qt::Key_1})
                    QTest::keyClick(QApplication::focusWidget(), key, Qt::KeypadModifier);
                // Only 122 and 123 are in the bank: position 7 reports its number missing.
                QVERIFY(label(t, "Otazka").contains(QString::number(t->run().numberAt(7))));
                QVERIFY(label(t, "Otazka").contains(QStringLiteral("chybí")));
                whenShown<TVyhodnoceni>(Vyhodnoceni, [](TVyhodnoceni *v) {
                    QCOMPARE(label(v, "User_Count"), QStringLiteral("5"));
                    QCOMPARE(label(v, "Result"), QStringLiteral("Nesplněno !!!"));
                    QCOMPARE(label(v, "skupina"), QStringLiteral("G"));
                    QTest::mouseClick(v->findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
                });
                // This click asks the end question, which the script answers Yes, and the
                // evaluation then opens.
                QTest::mouseClick(t->findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
            });
            QTest::mouseClick(start->findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        });
        window.SimulaceTestovchotzek1->trigger();
        // While the start dialog is open, the status bar names the test.
        QVERIFY(statusWhileOpen.startsWith(QStringLiteral("Testovací otázky pro \"Vydání")));
        QCOMPARE(window.StatusBar1->currentMessage(), TTitul::ReadyText);
        // After the chain the global start-dialog pointer is cleared, and the question table is
        // left open.
        QVERIFY(Run_Test == nullptr);
        QVERIFY(window.Table1.active());
        closeConfirmed(window);
    }
};

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(TTitulTest)
#include "TTitulTest.moc"
