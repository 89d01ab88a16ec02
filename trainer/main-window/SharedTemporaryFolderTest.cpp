/*
 * Checks that the trainer, given a sticky, world-writable folder as TMPDIR, writes each page into
 * a folder of its own. Each test row plants one kind of entry under one page name, plus two
 * folders that look like runs' own. It then starts the main window and opens the page through a
 * menu action, the evaluation window or the document viewer. While the window is up it samples the
 * page path. ClosingPageWindows and a viewer hook record what stood there in a Seen and close the
 * window at once, and init and cleanup wrap each row with a watchdog alarm and removal of the run
 * folder.
 */
#include "platform/files/FileSystem.h"
#include "platform/files/RunFolder.h"
#include "platform/test-support/TestFiles.h"
#include "platform/test-support/PdfReadBack.h"
#include "platform/text/Cp1250.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalWindow.h"
#include "trainer-components/web-host/EngineEnvironment.h"
#include "trainer/browser-windows/BrowserWindows.h"
#include "trainer/browser-windows/BrowserWindowsLoader.h"
#include "trainer/browser-windows/TWeb_Site.h"
#include "trainer/browser-windows/Tchybove_Otazky.h"
#include "trainer/documents/LawViewerWindow.h"
#include "trainer/documents/TUkaz_Vyhlasku.h"
#include "trainer/main-window/TTitul.h"
#include "trainer/test-support/ModalDriver.h"
#include "trainer/practice-test/TVyhodnoceni.h"
#include "trainer/practice-test/TableQuestionSource.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What stood under the page's name while its window was open.
struct Seen
{
    // These defaults fail both checks that follow the opening, so a row whose page window never
    // appeared cannot pass.
    bool link = true;
    bool file = false;
    QByteArray content;

    // QFileInfo::isFile follows a link, so a link to a regular file also reports a file; only the
    // separate link flag tells the two apart.
    static Seen at(const QString &path)
    {
        const QFileInfo standing(path);
        return {standing.isSymLink(), standing.isFile(), TestFiles::contentOf(path)};
    }
};

// The real page windows, each closed by its close button once it is up.
class ClosingPageWindows : public BrowserWindows
{
public:
    void showQuestionList(const QString &pagePath, QWidget *opener) override
    {
        // The hook is set before runModalAs, which blocks until the window closes; it samples the
        // path while the window is up and then clicks the button, so the modal call returns.
        whenShown<TWeb_Site>(Web_Site, [this, pagePath](TWeb_Site *window) {
            seen = Seen::at(pagePath);
            window->BitBtn1->click();
        });
        runModalAs(Web_Site, pagePath, opener);
    }
    void showWrongAnswers(const QString &pagePath, QWidget *opener) override
    {
        whenShown<Tchybove_Otazky>(chybove_Otazky, [this, pagePath](Tchybove_Otazky *window) {
            seen = Seen::at(pagePath);
            window->BitBtn1->click();
        });
        runModalAs(chybove_Otazky, pagePath, opener);
    }

    // The last sample taken by any hooked window; the test reads it after the menu action returns.
    Seen seen;
};

} // namespace

// The temporary folder may be shared with other users (mode 1777, as /tmp
// is), who can plant links, files, folders and named pipes under the names
// the trainer writes, and folders that look like a run's own. The trainer
// writes into a folder of its own: nothing planted is followed, changed,
// removed or shown, and no window waits on it.
class SharedTemporaryFolderTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> config;
    // Serves as the program folder, so the settings file and the Prilohy sources stay out of the
    // shared folder.
    std::unique_ptr<QTemporaryDir> folder;
    // The mode 01777 folder set as TMPDIR, where the trainer makes its run folder and other users
    // plant their entries.
    QString shared;
    // The target of every planted link; its content must be unchanged at the end of each row.
    QString victim;
    const QByteArray victimContent = QByteArrayLiteral("the user's own file, which no page may touch\n");

    TrainerEnvironment environment() const
    {
        // A 1024x768 screen is above the 800x600 minimum, so the start asks no question about the
        // screen.
        return {folder->path(), {1024, 768}, folder->filePath(QStringLiteral("qalmoren.set"))};
    }

    // Plants `kind` under `path` as another user would.
    void plant(const QString &path, const QString &kind)
    {
        // The path in the encoding the POSIX calls below expect.
        const QByteArray name = QFile::encodeName(path);
        if (kind == u"link") {
            // A link aimed at the victim: a page written through it would land in the user's own
            // file.
            QVERIFY(QFile::link(victim, path));
        } else if (kind == u"file") {
            TestFiles::put(path, "<htm>planted page</htm>");
            // A regular file that anyone may write, standing where the trainer writes its page.
            QCOMPARE(::chmod(name.constData(), 0666), 0);
        } else if (kind == u"folder") {
            // A folder where a file is expected, with content of its own that must still stand
            // afterwards.
            QCOMPARE(::mkdir(name.constData(), 0777), 0);
            TestFiles::put(path + QStringLiteral("/index.html"), "planted");
            QVERIFY(TestFiles::giveToOtherUser(path + QStringLiteral("/index.html")));
        } else {
            // Any other kind is a named pipe; opening it waits for the other end, which is what
            // the alarm in init guards against.
            QCOMPARE(::mkfifo(name.constData(), 0666), 0);
        }
        // Ownership passes to the other user only after the entry is complete, since the test
        // could not fill it afterwards.
        QVERIFY(TestFiles::giveToOtherUser(path));
    }

private slots:
    void init()
    {
        // A window that waited on a planted pipe would hold the test here.
        ::alarm(60);
        // Both folders are fresh for each row, so one row's plants never meet the next.
        config = std::make_unique<QTemporaryDir>();
        folder = std::make_unique<QTemporaryDir>();
        // Points per-user settings at the fresh folder, away from the real home.
        qputenv("XDG_CONFIG_HOME", config->path().toLocal8Bit());
        shared = config->filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(shared));
        // Sticky and world-writable, as /tmp is; a separate chmod is needed because mkpath applies
        // the umask.
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        // Qt takes its temporary folder from TMPDIR on Unix, so the trainer's run folder is made
        // under shared, as the check after the window starts confirms.
        qputenv("TMPDIR", shared.toLocal8Bit());
        QVERIFY(QDir().mkpath(config->filePath(QStringLiteral("home"))));
        victim = config->filePath(QStringLiteral("home/thesis.txt"));
        TestFiles::put(victim, victimContent);
        // The documents' .kvf sources live here; a row for a PDF name puts its source in it.
        QVERIFY(QDir().mkpath(folder->filePath(QStringLiteral("Prilohy"))));
    }

    void cleanup()
    {
        // Removes this process's run folder, which a row that failed before closing would leave,
        // then cancels the watchdog.
        RunFolder::remove();
        ::alarm(0);
    }

    void plantedNamesAreNeitherFollowedNorShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opens"); // a menu item of the main window, or the wrong answers
        QTest::addColumn<QString>("kind"); // what another user planted under the name
        // Eight names and four kinds make 32 rows; an empty menu item means the page is opened
        // from the evaluation window's Chyby button.
        const std::pair<const char *, const char *> pages[] = {
            {"Otazky_ZP.htm", "Tiskyotzek1"}, {"Chybovnik.htm", ""},       {"Zakon288.pdf", "Zakon288"},
            {"Vyhlaska1.pdf", "Vyhlaska_1"},  {"Vyhlaska2.pdf", "Vyhlaska_2"}, {"Vyhlaska3.pdf", "Vyhlaska_3"},
            {"Zakon119.pdf", "Zakon119"},     {"Priloha119.pdf", "Priloha119"},
        };
        for (const auto &[name, opens] : pages)
            for (const char *kind : {"link", "file", "folder", "named pipe"})
                QTest::addRow("%s, %s", name, kind) << name << opens << kind;
    }
    void plantedNamesAreNeitherFollowedNorShown()
    {
        QFETCH(QString, name);
        QFETCH(QString, opens);
        QFETCH(QString, kind);
        if (!TestFiles::canActAsOtherUser())
            QSKIP("planting as another user needs root");
        RunFolder::remove();
        plant(QDir(shared).filePath(name), kind);
        // Folders that look like runs' own: another user's, and one that a
        // running program holds. Neither is used, and a start leaves both.
        const QString prefix = QDir(shared).filePath(QLatin1String(RunFolder::NamePrefix));
        // A look-alike run folder owned by another user, holding a planted file under the page's
        // name.
        const QString othersRun = prefix + QStringLiteral("0ther1");
        QCOMPARE(::mkdir(QFile::encodeName(othersRun).constData(), 0700), 0);
        plant(othersRun + u'/' + name, QStringLiteral("file"));
        QVERIFY(TestFiles::giveToOtherUser(othersRun));
        const QString heldRun = prefix + QStringLiteral("He1d00");
        QCOMPARE(::mkdir(QFile::encodeName(heldRun).constData(), 0700), 0);
        // An exclusive lock on the folder's descriptor stands for a running program; the
        // descriptor holds it until the row ends.
        const FileSystem::Descriptor holder(::open(QFile::encodeName(heldRun).constData(), O_RDONLY | O_DIRECTORY));
        QCOMPARE(::flock(holder.get(), LOCK_EX | LOCK_NB), 0);
        const QByteArray document = PdfReadBack::numberedDocument(2);
        // A document's menu item is enabled only when its .kvf exists, and the PDF shown must
        // equal this two-page document.
        if (name.endsWith(QStringLiteral(".pdf")))
            TestFiles::put(folder->filePath(QStringLiteral("Prilohy/") + QFileInfo(name).completeBaseName()
                                            + QStringLiteral(".kvf")),
                           document);
        // A snapshot of everything under shared, taken after all planting and before the trainer
        // runs.
        const auto planted = TestFiles::treeOf(shared);

        RunFolder::removeLeftovers(); // as a start does
        TTitul window(environment());
        // cleanPath drops the trailing slash, so path() yields the run folder's parent, which must
        // be shared itself.
        QCOMPARE(QFileInfo(QDir::cleanPath(window.TempDir)).path(), shared);
        // One question numbered 7, with correct answer 2, gives both HTML pages a text to look
        // for.
        QVERIFY(window.Table1.open());
        QVERIFY(window.Table1.append());
        QVERIFY(window.Table1.setInteger(QuestionTable::C_Otazky, 7));
        QVERIFY(window.Table1.setText(QuestionTable::Otazka, QStringLiteral("Otázka sedm")));
        QVERIFY(window.Table1.setInteger(QuestionTable::Spravna, 2));
        QVERIFY(window.Table1.post());
        window.show();
        ClosingPageWindows pages;
        // While these guards live, the hooked page windows and viewer stand in for the real ones.
        const BrowserWindowsLoader::Override pagesStand(pages);
        LawViewerWindow viewer;
        const LawViewerLoader::Override viewerStand(viewer);
        // Records every message box asked for; none may have been asked by the time the page is
        // closed.
        MessageBox::Script script;
        const QString page = window.TempDir + name;
        if (opens.isEmpty()) {
            // Question 7 answered 1 against a correct 2 is one wrong answer, so the wrong-answers
            // page lists it.
            FinishedTest test;
            test.group = u'G';
            test.passMark = 43;
            test.numbers[0] = 7;
            test.answers[0] = 1;
            test.correct[0] = 2;
            TableQuestionSource questions(window.Table1);
            TVyhodnoceni evaluation(Evaluation::of(u'G', 43, 0, QString(), TestOrder{}), QStringLiteral("2002.A"),
                                    test, questions);
            evaluation.show();
            QTest::mouseClick(evaluation.findChild<QPushButton *>(QStringLiteral("Chyby")), Qt::LeftButton);
        } else if (name.endsWith(QStringLiteral(".pdf"))) {
            // The PDF window gets the same sample-and-close hook as the page windows.
            whenShown<TUkaz_Vyhlasku>(Ukaz_Vyhlasku, [&pages, page](TUkaz_Vyhlasku *shown) {
                pages.seen = Seen::at(page);
                shown->BitBtn1->click();
            });
            window.findChild<QAction *>(opens)->trigger();
        } else {
            window.findChild<QAction *>(opens)->trigger();
        }
        QCOMPARE(script.requests().size(), std::size_t(0));
        // The user saw the bank's own page, or the document itself.
        QVERIFY2(!pages.seen.link, "a link stood under the name while it was shown");
        QVERIFY(pages.seen.file);
        if (name.endsWith(QStringLiteral(".pdf")))
            QCOMPARE(pages.seen.content, document);
        else
            QVERIFY(pages.seen.content.contains(Cp1250::encode(u"Otázka sedm")));
        // Closing removed the page; what others planted stands as it stood.
        QVERIFY(!QFileInfo::exists(page));
        QCOMPARE(TestFiles::contentOf(victim), victimContent);
        auto after = TestFiles::treeOf(shared);
        // The run's own folder is the one new entry; once it is taken out, the tree must equal the
        // snapshot.
        after.remove(QDir::cleanPath(window.TempDir));
        QCOMPARE(after, planted);

        // Answers the close query with Yes, so the window closes instead of waiting on a question.
        script.answer(MessageBox::Result::Yes);
        window.close();
    }
};

int main(int argc, char *argv[])
{
    // Called before QApplication is constructed.
    EngineEnvironment::prepare();
    QApplication app(argc, argv);
    SharedTemporaryFolderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SharedTemporaryFolderTest.moc"
