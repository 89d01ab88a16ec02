/*
 * Qt Test suite that drives the trainer's document windows through their widgets and checks files,
 * message boxes, printer output and window state. It covers three things. The first is the law and
 * decree viewer that TTitul opens from its actions: it takes a .kvf annex from the data folder,
 * copies it into the program's run folder as a .pdf, and removes the copy once closed. The second
 * is printing from that viewer, either redirected to a PDF file or sent to a test print queue. The
 * third is the forms tree viewer, which shows scans with notes and can open the exam rules window.
 * init() gives every test fresh config and data folders, and points TMPDIR inside the config
 * folder. Tests answer boxes with MessageBox::Script and handle modal windows with whenShown
 * callbacks, which inspect and close the window that the following trigger opens.
 */
#include "platform/files/FileSystem.h"
#include "platform/files/RunFolder.h"
#include "platform/test-support/TestFiles.h"
#include "platform/pictures/JpegCodec.h"
#include "platform/printing/Printing.h"
#include "platform/test-support/PdfReadBack.h"
#include "platform/test-support/TestQueue.h"
#include "platform/ui/MessageBox.h"
#include "trainer-components/pdf-viewer/TPdf.h"
#include "trainer/documents/FormAnnexes.h"
#include "trainer/documents/LawViewerWindow.h"
#include "trainer/documents/TUkazPriloha3.h"
#include "trainer/documents/TUkazPrilohu.h"
#include "trainer/documents/TUkaz_Vyhlasku.h"
#include "trainer/main-window/TTitul.h"
#include "trainer/test-support/ModalDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Writes a PDF of the given number of pages built by PdfReadBack::numberedDocument. Tests use it
// both for .kvf annexes and for .pdf files the viewer opens directly.
// printingSendsTheDocumentAsItIs reads back "Strana 1" to "Strana 3" from its printed copy.
void writePdf(const QString &path, int pages)
{
    TestFiles::put(path, PdfReadBack::numberedDocument(pages));
}

// A 40 by 60 scan in one colour, so a test can tell which scan is shown by a pixel. For example,
// (20, 30) is the middle of this image.
void writeScan(const QString &path, QColor colour)
{
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(colour);
    TestFiles::put(path, JpegCodec::encode(image));
}

// Counts pages with the external pdfinfo tool rather than Qt, so the printed file is checked by a
// separate reader. Returns -1 when the process does not finish, which includes failing to start,
// or when no "Pages:" line appears.
int pdfPages(const QString &path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished())
        return -1;
    for (const QByteArray &line : info.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// Column 0 of the top-level items in tree order, so comparing the list checks order as well as
// content.
QStringList topLevelTexts(const QTreeWidget &tree)
{
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        texts << tree.topLevelItem(i)->text(0);
    return texts;
}

// Searches children as well as top-level items and takes the first exact match. Returns nullptr
// when no node has the text.
QTreeWidgetItem *node(const QTreeWidget &tree, const QString &text)
{
    const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// Whether every line of the memo that leaves room beside it stands in the
// middle of its line; false when no line leaves room to tell.
bool linesCentred(QPlainTextEdit &memo)
{
    // Rendering the widget off screen forces the layout, without which the blocks may have no
    // lines and the result would be false.
    memo.grab(); // lays the text out
    bool told = false;
    for (QTextBlock block = memo.document()->firstBlock(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal room = line.width() - line.naturalTextWidth();
            if (room < 10)
                continue;
            told = true;
            if (qAbs(line.naturalTextRect().left() - line.x() - room / 2) > 1)
                return false;
        }
    }
    // Stays false when every line was skipped, so callers cannot pass a check on a memo that gives
    // no evidence.
    return told;
}

} // namespace

// The fields are rebuilt by init() before each test, except queue, which lives for the whole run.
class DocumentsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> config;
    // The program's data folder. It holds the Prilohy folder with annexes and scans, and the
    // settings file named in environment().
    std::unique_ptr<QTemporaryDir> folder;
    QString shared; // what TMPDIR names
    QString temp; // the program's own folder in it
    std::unique_ptr<TestQueue> queue;

    // Where .kvf documents and JPEG scans are written for the windows to find.
    QString annexes() const { return folder->filePath(QStringLiteral("Prilohy")); }

    // What each TTitul is built with: the data folder, the pair 1024 by 768 and a settings file
    // inside the data folder.
    TrainerEnvironment environment() const
    {
        return {folder->path(), {1024, 768}, folder->filePath(QStringLiteral("qalmoren.set"))};
    }

private slots:
    void initTestCase()
    {
        // Made before any printer object, so that every one finds its queue.
        queue = std::make_unique<TestQueue>();
    }

    void init()
    {
        // A new config folder per test keeps settings and temporary files from one test out of the
        // next.
        config = std::make_unique<QTemporaryDir>();
        folder = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", config->path().toLocal8Bit());
        shared = config->filePath(QStringLiteral("tmp"));
        // The folder must exist before TMPDIR names it. missingTemporaryFolderTakesNoCopyElsewhere
        // points TMPDIR at one that was never made.
        QVERIFY(QDir().mkpath(shared));
        qputenv("TMPDIR", shared.toLocal8Bit());
        // Removes any run folder left over before asking for the path under the new TMPDIR. The
        // path returned is where the viewer's copies are expected.
        RunFolder::remove();
        const Result<QString> own = RunFolder::path();
        QVERIFY(own);
        temp = *own;
        QVERIFY(QDir().mkpath(annexes()));
    }

    void viewerShowsATemporaryCopy_data()
    {
        // Each row gives the action's object name, the annex file's base name, the viewer's title
        // and the status bar text while it is open. For law 288 the title carries a suffix that
        // the status text does not.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("status");
        QTest::newRow("law 288") << "Zakon288" << "Zakon288" << "Zákon 288/1995 Sb. - Zrušen!" << "Zákon 288/1995 Sb.";
        QTest::newRow("decree 50") << "Vyhlaska_1" << "Vyhlaska1" << "Vyhláška MV číslo 50/1996 Sb."
                                   << "Vyhláška MV číslo 50/1996 Sb.";
        QTest::newRow("decree 51") << "Vyhlaska_2" << "Vyhlaska2" << "Vyhláška ČBÚ č. 51/1996 Sb."
                                   << "Vyhláška ČBÚ č. 51/1996 Sb.";
        QTest::newRow("decree 127") << "Vyhlaska_3" << "Vyhlaska3" << "Vyhláška MZ č. 127/1996 Sb."
                                    << "Vyhláška MZ č. 127/1996 Sb.";
        QTest::newRow("law 119") << "Zakon119" << "Zakon119" << "Zákon 119/2002 Sb." << "Zákon 119/2002 Sb.";
        QTest::newRow("annex 119") << "Priloha119" << "Priloha119" << "Příloha k zákonu 119/2002 Sb."
                                   << "Příloha k zákonu 119/2002 Sb.";
    }

    // The copy exists while the viewer shows it, replaces an older copy, and
    // is gone afterwards; the toolbar starts hidden at every opening.
    void viewerShowsATemporaryCopy()
    {
        QFETCH(QString, item);
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QString, status);
        // Three pages, so the page count checked inside the viewer proves the copy came from this
        // annex.
        writePdf(QDir(annexes()).filePath(file + QStringLiteral(".kvf")), 3);
        const QString copy = QDir(temp).filePath(file + QStringLiteral(".pdf"));
        // Stale bytes at the copy's path. The viewer finding three pages shows the copy replaced
        // them.
        TestFiles::put(copy, "left over from an earlier run");
        LawViewerWindow viewerModule;
        // The Override holds the module in place for the rest of the test.
        // viewerModuleMissingIsNamed goes without one.
        const LawViewerLoader::Override stand(viewerModule);
        TTitul window(environment());
        window.show();
        // The second opening checks that the toolbar starts hidden again, although the first
        // opening left it shown. It then also unchecks the box to see the toolbar hide.
        for (int opening = 0; opening < 2; ++opening) {
            QString statusWhileOpen;
            bool copyWhileOpen = false;
            // The status and the copy exist only while the viewer is open, so they are captured
            // inside the callback and compared after trigger returns. BitBtn1 then closes the
            // viewer.
            whenShown<TUkaz_Vyhlasku>(Ukaz_Vyhlasku, [&](TUkaz_Vyhlasku *viewer) {
                statusWhileOpen = window.StatusBar1->currentMessage();
                copyWhileOpen = FileSystem::fileExists(copy);
                QCOMPARE(viewer->Jmeno->text(), title);
                QCOMPARE(viewer->Pdf1->document()->pageCount(), 3);
                QCOMPARE(viewer->Pdf1->currentPage(), 0);
                QVERIFY(viewer->windowState() & Qt::WindowMaximized);
                QVERIFY(!viewer->CheckBox1->isChecked());
                QVERIFY(!viewer->Pdf1->toolbar()->isVisible());
                viewer->CheckBox1->click();
                QVERIFY(viewer->Pdf1->toolbar()->isVisible());
                if (opening == 1) {
                    viewer->CheckBox1->click();
                    QVERIFY(!viewer->Pdf1->toolbar()->isVisible());
                }
                viewer->BitBtn1->click();
            });
            window.findChild<QAction *>(item)->trigger();
            QCOMPARE(statusWhileOpen, status);
            QVERIFY(copyWhileOpen);
            // Once the viewer has gone, the copy is removed, the status is back to ready, and the
            // main window keeps the title and the copy's path.
            QVERIFY(!FileSystem::fileExists(copy));
            QCOMPARE(window.StatusBar1->currentMessage(), TTitul::ReadyText);
            QCOMPARE(window.DocumentTitle, title);
            QCOMPARE(window.DocumentFile, copy);
        }
        // The script answers Yes to the box that closing the main window may raise.
        MessageBox::Script script;
        script.answer(MessageBox::Result::Yes);
        window.close();
    }

    // The item stays enabled from start-up; the file has gone since.
    void documentGoneSinceStartUpIsNamed()
    {
        const QString document = QDir(annexes()).filePath(QStringLiteral("Zakon119.kvf"));
        writePdf(document, 1);
        TTitul window(environment());
        window.show();
        // The item is enabled because the file existed when the window was built. Removing it
        // afterwards tests the check at opening time.
        QVERIFY(window.Zakon119->isEnabled());
        QVERIFY(QFile::remove(document));
        // The viewer module is present, so the only cause of failure is the absent file.
        LawViewerWindow viewerModule;
        const LawViewerLoader::Override stand(viewerModule);
        MessageBox::Script script;
        window.Zakon119->trigger();
        // Exactly one error box, which names the full path. No viewer is shown and no copy is
        // made.
        QCOMPARE(script.requests().size(), std::size_t(1));
        QCOMPARE(script.requests().front().caption, QStringLiteral("Chyba:"));
        QVERIFY(script.requests().front().text.contains(document));
        QVERIFY(Ukaz_Vyhlasku == nullptr);
        QVERIFY(!FileSystem::fileExists(QDir(temp).filePath(QStringLiteral("Zakon119.pdf"))));
        QCOMPARE(window.StatusBar1->currentMessage(), TTitul::ReadyText);
        script.answer(MessageBox::Result::Yes);
        window.close();
    }

    // The temporary folder that TMPDIR names is missing, so the program has
    // no folder of its own: the copy fails, saying so, and is not made
    // anywhere else ("/" or the current folder, for one).
    void missingTemporaryFolderTakesNoCopyElsewhere()
    {
        writePdf(QDir(annexes()).filePath(QStringLiteral("Zakon119.kvf")), 1);
        const QString missing = QDir(shared).filePath(QStringLiteral("missing"));
        // TMPDIR points at a folder that does not exist, and the run folder is removed, so the
        // program cannot make a folder of its own.
        qputenv("TMPDIR", missing.toLocal8Bit());
        RunFolder::remove();
        TTitul window(environment());
        window.show();
        // An empty TempDir is how the main window records that it has no folder.
        QCOMPARE(window.TempDir, QString());
        const QString current = QDir::currentPath();
        // With the current folder moved to shared, a copy made from a bare relative name would
        // land there, which the check below catches.
        QDir::setCurrent(shared);
        LawViewerWindow viewerModule;
        const LawViewerLoader::Override stand(viewerModule);
        MessageBox::Script script;
        window.Zakon119->trigger();
        // The environment is restored before any check, so a failing comparison does not leave
        // later tests with the wrong folder.
        QDir::setCurrent(current);
        qputenv("TMPDIR", shared.toLocal8Bit());
        QCOMPARE(script.requests().size(), std::size_t(1));
        QCOMPARE(script.requests().front().text,
                 QStringLiteral("Dokument nelze zobrazit:\nDočasný adresář programu se nepodařilo vytvořit."));
        QVERIFY(!FileSystem::fileExists(QDir(shared).filePath(QStringLiteral("Zakon119.pdf"))));
        QVERIFY(Ukaz_Vyhlasku == nullptr);
        QVERIFY(!FileSystem::fileExists(QStringLiteral("/Zakon119.pdf")));
        // The program must not create the absent folder in order to get a place for the copy.
        QVERIFY(!FileSystem::folderExists(missing));
        script.answer(MessageBox::Result::Yes);
        window.close();
    }

    // The toolbar offers only the moves that lead somewhere, and Home and
    // End go to the first and the last page.
    void toolbarFollowsThePage_data()
    {
        QTest::addColumn<int>("pages");
        // Space-separated steps. A step that matches a toolbar action's object name triggers that
        // action; any other step is sent as a key.
        QTest::addColumn<QString>("move"); // a toolbar action or a key
        QTest::addColumn<int>("page");
        // An empty move leaves the first page shown. With one page, End stays on page 0 and all
        // four actions are disabled.
        QTest::newRow("first page") << 3 << QString() << 0;
        QTest::newRow("next") << 3 << "NextPage" << 1;
        QTest::newRow("last") << 3 << "LastPage" << 2;
        QTest::newRow("End") << 3 << "End" << 2;
        QTest::newRow("End, then Home") << 3 << "End Home" << 0;
        QTest::newRow("last, then previous") << 3 << "LastPage PreviousPage" << 1;
        QTest::newRow("one page") << 1 << "End" << 0;
    }
    void toolbarFollowsThePage()
    {
        QFETCH(int, pages);
        QFETCH(QString, move);
        QFETCH(int, page);
        const QString document = QDir(temp).filePath(QStringLiteral("Zakon119.pdf"));
        writePdf(document, pages);
        // Built directly with a title and a path, without the main window or the viewer module.
        TUkaz_Vyhlasku viewer(QStringLiteral("Zákon"), document);
        viewer.show();
        // Checking the box shows the toolbar, as viewerShowsATemporaryCopy confirms.
        viewer.CheckBox1->click();
        TPdf &pdf = *viewer.Pdf1;
        const auto action = [&pdf](const char *name) { return pdf.toolbar()->findChild<QAction *>(QString::fromLatin1(name)); };
        for (const QString &step : move.split(u' ', Qt::SkipEmptyParts)) {
            if (QAction *toolbarAction = action(qPrintable(step)))
                toolbarAction->trigger();
            else
                QTest::keyClick(pdf.focusProxy(), step == QStringLiteral("Home") ? Qt::Key_Home : Qt::Key_End);
        }
        QCOMPARE(pdf.currentPage(), page);
        // Derived from the page reached. With 3 pages, page 1 enables all four actions. Page 2
        // enables only FirstPage and PreviousPage.
        QCOMPARE(action("FirstPage")->isEnabled(), page > 0);
        QCOMPARE(action("PreviousPage")->isEnabled(), page > 0);
        QCOMPARE(action("NextPage")->isEnabled(), page < pages - 1);
        QCOMPARE(action("LastPage")->isEnabled(), page < pages - 1);
    }

    // No viewer module lies beside this test: the box says so, and no copy
    // is left behind.
    void viewerModuleMissingIsNamed()
    {
        writePdf(QDir(annexes()).filePath(QStringLiteral("Zakon119.kvf")), 1);
        // No Override is set, so the loader must find a real module and, beside this test, finds
        // none.
        TTitul window(environment());
        window.show();
        MessageBox::Script script;
        window.Zakon119->trigger();
        QCOMPARE(script.requests().size(), std::size_t(1));
        QCOMPARE(script.requests().front().caption, QStringLiteral("Chyba:"));
        QVERIFY(script.requests().front().text.startsWith(QStringLiteral("Prohlížeč dokumentů nelze načíst: ")));
        // The text names the module that could not be loaded, so the user knows what to look for.
        QVERIFY(script.requests().front().text.contains(QStringLiteral("varnel-law-viewer")));
        QVERIFY(!FileSystem::fileExists(QDir(temp).filePath(QStringLiteral("Zakon119.pdf"))));
        QCOMPARE(window.StatusBar1->currentMessage(), TTitul::ReadyText);
        script.answer(MessageBox::Result::Yes);
        window.close();
    }

    // The document goes to the printer as itself, without a dialog: its own
    // bytes, its own pages with their own text.
    void printingSendsTheDocumentAsItIs()
    {
        const QString document = QDir(temp).filePath(QStringLiteral("Zakon288.pdf"));
        writePdf(document, 3);
        const QString printed = QDir(temp).filePath(QStringLiteral("printed.pdf"));
        // The redirect writes printer output to this file, so the test can compare it without a
        // real printer.
        const Printing::PdfRedirect redirect(printed);
        MessageBox::Script script;
        TUkaz_Vyhlasku viewer(QStringLiteral("Zákon"), document);
        viewer.show();
        viewer.BitBtn2->click();
        // No box of any kind means no print dialog was raised.
        QCOMPARE(script.requests().size(), std::size_t(0));
        // Byte-for-byte equality shows the PDF went through unchanged rather than being
        // re-rendered.
        QCOMPARE(TestFiles::contentOf(printed), TestFiles::contentOf(document));
        QCOMPARE(pdfPages(printed), 3);
        for (int page = 1; page <= 3; ++page)
            QCOMPARE(PdfReadBack::text(printed, page).trimmed(), QStringLiteral("Strana %1").arg(page));
    }

    // Through a real queue the job carries the document's shown name, never a
    // file's.
    void printedDocumentReachesTheQueueUnderItsName()
    {
        // The queue made in initTestCase needs a CUPS scheduler. Without one, this test is skipped
        // rather than failed.
        if (!queue->ready())
            QSKIP("No CUPS scheduler to run here (cups-daemon)");
        const QString document = QDir(temp).filePath(QStringLiteral("Zakon119.pdf"));
        writePdf(document, 2);
        MessageBox::Script script;
        TUkaz_Vyhlasku viewer(QStringLiteral("Zákon 119/2002 Sb."), document);
        viewer.show();
        viewer.BitBtn2->click();
        QCOMPARE(script.requests().size(), std::size_t(0));
        // The first job in the queue. Its title and document name must both be the shown name, not
        // the file name of the copy.
        const auto job = queue->job(1);
        QVERIFY(job);
        QCOMPARE(job->bytes, TestFiles::contentOf(document));
        QCOMPARE(job->title, QStringLiteral("Zákon 119/2002 Sb."));
        QCOMPARE(job->documentName, QStringLiteral("Zákon 119/2002 Sb."));
    }

    void documentGoneBeforePrintingIsReported()
    {
        const QString document = QDir(temp).filePath(QStringLiteral("Vyhlaska2.pdf"));
        writePdf(document, 1);
        const QString printed = QDir(temp).filePath(QStringLiteral("printed.pdf"));
        const Printing::PdfRedirect redirect(printed);
        MessageBox::Script script;
        TUkaz_Vyhlasku viewer(QStringLiteral("Vyhláška"), document);
        viewer.show();
        // The file is removed after the viewer has shown it, so only printing meets the absent
        // file.
        QVERIFY(QFile::remove(document));
        viewer.BitBtn2->click();
        QCOMPARE(script.requests().size(), std::size_t(1));
        QCOMPARE(script.requests().front().caption, QStringLiteral("Chyba:"));
        QVERIFY(script.requests().front().text.startsWith(QStringLiteral("Dokument nelze vytisknout.\n")));
        // No output file is started when the source cannot be read.
        QVERIFY(!QFile::exists(printed));
    }

    void treeCaptionsAndNotes_data()
    {
        QTest::addColumn<QString>("text");
        // One row per form annex, named by its scan file and carrying the node's text.
        for (const FormAnnex &annex : formAnnexes())
            QTest::newRow(qPrintable(annex.scan)) << annex.text;
    }

    void treeCaptionsAndNotes()
    {
        QFETCH(QString, text);
        const FormAnnex *annex = findFormAnnex(text);
        QVERIFY(annex);
        // The exam-rules node opens another window instead of a scan, so it is tested in
        // examRulesOpenTheirWindow.
        if (annex->opensExamRules)
            QSKIP("the exam-rules node has a test of its own");
        writeScan(QDir(annexes()).filePath(annex->scan), Qt::green);
        // The node before it leaves a second note that must not stay.
        const FormAnnex &previous = formAnnexes()[annex == &formAnnexes()[2] ? 3 : 2];
        writeScan(QDir(annexes()).filePath(previous.scan), Qt::blue);
        TUkazPrilohu viewer(annexes());
        viewer.show();
        viewer.TreeView1->setCurrentItem(node(*viewer.TreeView1, previous.text));
        viewer.TreeView1->setCurrentItem(node(*viewer.TreeView1, text));
        QCOMPARE(viewer.windowTitle(), annex->caption);
        QCOMPARE(viewer.Memo1->toPlainText(), annex->firstNote);
        QCOMPARE(viewer.Memo2->toPlainText(), annex->secondNote);
        QVERIFY(linesCentred(*viewer.Memo1));
        // Memo2 is checked only when it has text, because linesCentred gives false for a memo with
        // no lines.
        if (!annex->secondNote.isEmpty())
            QVERIFY(linesCentred(*viewer.Memo2));
        // Green above 200 at the middle pixel shows the tested node's green scan replaced the
        // previous blue one. The threshold allows for JPEG shifting the colour a little.
        QCOMPARE(viewer.Image1->pixmap().toImage().pixelColor(20, 30).green() > 200, true);
    }

    void treeHoldsTheFormsSortedAndExpanded()
    {
        TUkazPrilohu viewer(annexes());
        viewer.show();
        // Taking the focus chooses no node.
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        QVERIFY(!viewer.TreeView1->currentItem());
        // An empty title would have the window system show the program's
        // name in its place.
        QVERIFY(viewer.windowTitle().trimmed().isEmpty());
        QVERIFY(!viewer.windowTitle().isEmpty());
        QVERIFY(viewer.windowTitle() != QApplication::applicationName());
        QCOMPARE(viewer.Memo1->toPlainText(), QStringLiteral("Poznámka, informace k formuláři:"));
        QVERIFY(linesCentred(*viewer.Memo1));
        QCOMPARE(viewer.Memo2->toPlainText(), QString());
        // The top-level nodes in the expected sorted order, with Czech letters such as Č, Ř and Ž
        // placed among the plain ones.
        const QStringList expected = {
            u"Čestné prohlášení"_qs,
            u"Osvědčení odborné způsobilosti"_qs,
            u"Oznámení vlastnictví ke zbrani"_qs,
            u"Průkaz zbraně"_qs,
            u"Průkaz zkušebního komisaře"_qs,
            u"Přihláška ke zkoušce odborné způsobilosti"_qs,
            u"Záznam o provedení zkoušky"_qs,
            u"Zbrojní oprávnění"_qs,
            u"Zbrojní průkaz"_qs,
            u"Zbrojní průvodní list - díl \"A\""_qs,
            u"Zbrojní průvodní list - díl \"B\""_qs,
            u"Zkušební řád"_qs,
            u"Žádost o prodloužení platnosti zbrojního průkazu"_qs,
            u"Žádost o registraci zbraně"_qs,
            u"Žádost o vydání zbrojního oprávnění"_qs,
            u"Žádost o vydání zbrojního průkazu"_qs,
            u"Žádost o vydání zbrojního průvodního listu"_qs,
            u"Žádost o znehodnocení zbraně"_qs,
        };
        QCOMPARE(topLevelTexts(*viewer.TreeView1), expected);
        int children = 0;
        for (int i = 0; i < viewer.TreeView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem *top = viewer.TreeView1->topLevelItem(i);
            children += top->childCount();
            if (top->childCount() > 0)
                QVERIFY(top->isExpanded());
        }
        // Four child nodes across all top-level nodes, and every node that has children is
        // expanded.
        QCOMPARE(children, 4);
        QCOMPARE(node(*viewer.TreeView1, u"Zadní stana dokumentu (zzz)"_qs)->parent()->text(0),
                 u"Žádost o znehodnocení zbraně"_qs);
    }

    // Every node text shows whole, the longest ones with a scroll bar. The
    // forms' font fits them all into the tree; a larger one does not.
    void longNodeTextsShowWhole()
    {
        TUkazPrilohu viewer(annexes());
        QTreeWidget &tree = *viewer.TreeView1;
        QFont larger = tree.font();
        // The font is enlarged before the window is shown, so the layout is made with it.
        larger.setPointSize(14);
        tree.setFont(larger);
        viewer.show();
        int widest = 0;
        for (const FormAnnex &annex : formAnnexes()) {
            QTreeWidgetItem *item = node(tree, annex.text);
            const int textWidth = tree.fontMetrics().horizontalAdvance(annex.text);
            widest = std::max(widest, textWidth);
            // Each node's rectangle must be wider than its text plus the icon, or part of the text
            // would be cut.
            QVERIFY2(tree.visualItemRect(item).width() > textWidth + tree.iconSize().width(),
                     qPrintable(annex.text));
        }
        // The widest text exceeds the viewport, so whole texts can only be reached by scrolling.
        // The checks below require a visible bar with some range.
        QVERIFY(widest > tree.viewport()->width());
        QVERIFY(tree.horizontalScrollBar()->isVisible());
        QVERIFY(tree.horizontalScrollBar()->maximum() > 0);
    }

    // The caption changes; picture and notes keep what they showed.
    // The note heading's frame is black like the window's frame; only its
    // caption is red, on white.
    void noteHeadingFrameIsBlack()
    {
        TUkazPrilohu viewer(annexes());
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        auto *heading = viewer.findChild<QFrame *>(QStringLiteral("Panel3"));
        QVERIFY(heading);
        // Grabs the frame as painted, so colours are read as shown, not from settings.
        const QImage image = heading->grab().toImage();
        const int middle = image.height() / 2;
        // Left and right edges on the middle row, and the top edge at an x equal to half the
        // height, must all be black.
        QCOMPARE(image.pixelColor(0, middle), QColor(Qt::black));
        QCOMPARE(image.pixelColor(image.width() - 1, middle), QColor(Qt::black));
        QCOMPARE(image.pixelColor(middle, 0), QColor(Qt::black));
        // Just inside the frame, the heading's background is white.
        QCOMPARE(image.pixelColor(3, 3), QColor(Qt::white));
        auto *caption = heading->findChild<QLabel *>();
        QVERIFY(caption);
        QCOMPARE(caption->text(), QStringLiteral("Poznámka k formuláři:"));
        QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(caption->font().bold());
        bool redInside = false;
        // A red pixel on the middle row shows the caption's colour is actually painted, not only
        // set in the palette.
        for (int x = 0; x < image.width() && !redInside; ++x)
            redInside = image.pixelColor(x, middle) == QColor(Qt::red);
        QVERIFY(redInside);
    }

    void missingScanKeepsPictureAndNotes()
    {
        // Index 3 has its scan written. Index 4 below has none, so selecting it meets an absent
        // scan.
        const FormAnnex &shown = formAnnexes()[3];
        writeScan(QDir(annexes()).filePath(shown.scan), Qt::green);
        TUkazPrilohu viewer(annexes());
        viewer.show();
        viewer.TreeView1->setCurrentItem(node(*viewer.TreeView1, shown.text));
        MessageBox::Script script;
        const FormAnnex &missing = formAnnexes()[4];
        viewer.TreeView1->setCurrentItem(node(*viewer.TreeView1, missing.text));
        // One box naming the absent scan. The caption follows the new node, while notes and
        // picture keep index 3's.
        QCOMPARE(script.requests().size(), std::size_t(1));
        QVERIFY(script.requests().front().text.contains(missing.scan));
        QCOMPARE(viewer.windowTitle(), missing.caption);
        QCOMPARE(viewer.Memo1->toPlainText(), shown.firstNote);
        QCOMPARE(viewer.Memo2->toPlainText(), shown.secondNote);
        QVERIFY(!viewer.Image1->pixmap().isNull());
    }

    // The rules open over a hidden viewer, which is shown again afterwards
    // and runs on until it is closed.
    void examRulesOpenTheirWindow()
    {
        writeScan(QDir(annexes()).filePath(QStringLiteral("nofile.jpg")), Qt::white);
        TTitul window(environment());
        window.show();
        bool viewerHidden = false;
        QStringList rules;
        QString captionAfterRules;
        QString statusWhileOpen;
        // Nested callbacks. When the forms viewer shows, two more are registered: one for the
        // rules window and one for the viewer shown again. Selecting the exam-rules node then sets
        // them off.
        whenShown<TUkazPrilohu>(UkazPrilohu, [&](TUkazPrilohu *viewer) {
            statusWhileOpen = window.StatusBar1->currentMessage();
            whenShown<TUkazPriloha3>(UkazPriloha3, [&](TUkazPriloha3 *rulesWindow) {
                // Captured while the rules window is open, because by the end the viewer is
                // visible again and then closed.
                viewerHidden = !viewer->isVisible();
                rules = rulesWindow->Memo1->toPlainText().split(u'\n');
                QCOMPARE(rulesWindow->windowTitle(), QStringLiteral("Zkušební řád vyhláška 50 / 1996 Sb."));
                rulesWindow->close();
            });
            whenShown<TUkazPrilohu>(UkazPrilohu, [&](TUkazPrilohu *shownAgain) {
                captionAfterRules = shownAgain->windowTitle();
                // BitBtn1 closes the viewer shown again, ending the sequence opened by Informace1.
                shownAgain->BitBtn1->click();
            });
            viewer->TreeView1->setCurrentItem(node(*viewer->TreeView1, u"Zkušební řád"_qs));
        });
        window.Informace1->trigger();
        QCOMPARE(statusWhileOpen, QStringLiteral("Zobrazení nastavené přílohy"));
        QVERIFY(viewerHidden);
        QCOMPARE(captionAfterRules, QStringLiteral("Zkušební řád - text, dle Vyhlášky 50/1996 Sb."));
        // 62 lines, with the heading, article headings and first numbered item checked at their
        // positions.
        QCOMPARE(rules.size(), 62);
        QCOMPARE(rules[1], QStringLiteral("    Zkušební řád zkoušky odborné způsobilosti žadatele o vydání zbrojního průkazu:"));
        QCOMPARE(rules[3], QStringLiteral("    Článek první - Teoretická část zkoušky:"));
        QVERIFY(rules[4].startsWith(QStringLiteral("l. ")));
        QCOMPARE(rules[27], QStringLiteral("    Článek druhý - Praktická část zkoušky: Praktická část se provádí na "
                                           "určené střelnici."));
        QCOMPARE(window.StatusBar1->currentMessage(), TTitul::ReadyText);
        // The global pointer is cleared once the viewer has closed.
        QVERIFY(UkazPrilohu == nullptr);
        MessageBox::Script script;
        script.answer(MessageBox::Result::Yes);
        window.close();
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(DocumentsTest)
#include "DocumentsTest.moc"
