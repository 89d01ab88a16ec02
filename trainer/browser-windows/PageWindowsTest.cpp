/*
 * Drives the two page windows through a real browser engine: the question list (TWeb_Site) and the
 * wrong-answers report (Tchybove_Otazky) open a page file, must load it, come up maximized and
 * print. Printing runs through Printing::PdfRedirect into a PDF in the shared temporary folder,
 * which PdfReadBack reads back as text, words and images, while MessageBox::Script catches any
 * message box the print click raises. Pages come from writePage's fixed bytes or from
 * QuestionListPage and WrongAnswersPage over a bank made by TestBank. Each window test waits for
 * pageLoaded before checking anything.
 */
#include "platform/test-support/PdfReadBack.h"
#include "platform/printing/Printing.h"
#include "platform/ui/MessageBox.h"
#include "trainer-components/web-host/EngineEnvironment.h"
#include "trainer-components/web-host/TWebHost.h"
#include "trainer/browser-windows/TWeb_Site.h"
#include "trainer/browser-windows/Tchybove_Otazky.h"
#include "trainer/html-pages/QuestionListPage.h"
#include "trainer/html-pages/WrongAnswersPage.h"
#include "trainer/practice-test/TableQuestionSource.h"
#include "trainer/question-table/QuestionTable.h"
#include "trainer/test-support/TestBank.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWindow>

#include <algorithm>

namespace {

// Replaces its shown native window as Qt does once the browser's composited
// view appears under a real window system.
class ReplaceableSite : public TWeb_Site
{
public:
    using TWeb_Site::TWeb_Site;

    void replaceNativeWindow()
    {
        // Destroys only this widget's own native window, keeping its children's, then builds a new
        // one; the new window starts hidden, so it is shown by hand.
        destroy(true, false);
        create();
        windowHandle()->setVisible(true);
    }
};

} // namespace

class PageWindowsTest : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run: pages, banks, PDFs and the configuration home all go into it.
    QTemporaryDir m_dir;

    QString writePage(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // Single-byte text: the first test reads the title back as "Chyby provedené v testu". A
        // failed open still returns the path, and the later wait for the load fails instead.
        if (file.open(QIODevice::WriteOnly))
            file.write("<htm>\r\n<Title>Chyby proveden\xE9 v testu</Title>\r\n<Body>\r\n<ol start=\"122\"><li>Ot\xE1zka"
                       "</ol></Body></htm>\r\n");
        return path;
    }

    static bool loaded(PageWindow &window)
    {
        QSignalSpy spy(window.WebHost1, &TWebHost::pageLoaded);
        // Waits up to a minute for one pageLoaded and takes its first argument as whether loading
        // succeeded; a timeout counts as not loaded.
        return spy.wait(60000) && spy.first().first().toBool();
    }

    // A bank of `questions` made-up questions in a folder of its own.
    QString makeBank(const QString &folder, int questions)
    {
        const QString bank = m_dir.filePath(folder + u'/' + QuestionTable::FileName);
        return QDir().mkpath(m_dir.filePath(folder)) && TestBank::make(bank, questions) ? bank : QString();
    }

    // The window's page printed by its print button into a PDF file of that
    // name without a question asked; empty when that fails.
    QString printed(PageWindow &window, QPushButton *print, const QString &name)
    {
        window.show();
        if (!loaded(window))
            return {};
        const QString pdf = m_dir.filePath(name);
        // Both hold until the function returns: the redirect sends the print job into the PDF and
        // the script collects message boxes instead of showing them, so any request means printing
        // stopped to ask or report something.
        const Printing::PdfRedirect redirect(pdf);
        MessageBox::Script script;
        QTest::mouseClick(print, Qt::LeftButton);
        return script.requests().empty() ? pdf : QString();
    }

    // The state must hold on the native window too, which the browser view
    // may have replaced, and the whole window must fit the screen's free area.
    static void verifyMaximized(PageWindow &window)
    {
        // Polled, since the window system applies the state after show returns.
        QTRY_VERIFY(window.windowHandle()->windowStates() & Qt::WindowMaximized);
        QTRY_COMPARE(window.frameGeometry(), window.screen()->availableGeometry());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Configuration written during the run lands in the temporary folder, not the user's own.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    }

    void questionListShowsPrintsAndKeepsItsMenu()
    {
        const QString page = writePage(QStringLiteral("Otazky_ZP.htm"));
        TWeb_Site window(page);
        window.show();
        QVERIFY(loaded(window));
        verifyMaximized(window);
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("Otázky pro test \"Odborné způsobilosti\" určené pro tisk ..."));
        QCOMPARE(window.WebHost1->page()->title(), QStringLiteral("Chyby provedené v testu"));
        QVERIFY(!window.WebHost1->ShowContextMenu({10, 10}));
        QCOMPARE(window.WebHost1->DownloadFlagsSum(), 0u);
        QCOMPARE(window.WebHost1->HostFlagsSum(), 0u);
        QVERIFY(window.BitBtn1->isDefault());
        QVERIFY(!window.BitBtn2->icon().isNull());

        QTest::mouseClick(window.BitBtn1, Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }

    // The printout is the page's own text, with the header and the footer
    // on every page, and no picture of a page; numbers of three digits keep
    // their first one.
    void printedQuestionListIsText()
    {
        constexpr int Questions = 105;
        const QString bank = makeBank(QStringLiteral("bank"), Questions);
        QVERIFY(!bank.isEmpty());
        QuestionTable table;
        table.setTableName(bank);
        const QString page = m_dir.filePath(QuestionListPage::FileName);
        QVERIFY(QuestionListPage::write(table, QStringLiteral("Verze programu: 2002.A"), page));
        TWeb_Site window(page);
        const QString pdf = printed(window, window.BitBtn2, QStringLiteral("list.pdf"));
        QVERIFY(!pdf.isEmpty());
        const int pages = PdfReadBack::pageCount(pdf);
        // 105 questions take at least two pages, so header and footer are checked on more than
        // one.
        QVERIFY(pages >= 2);
        QVERIFY(PdfReadBack::imageSizes(pdf).isEmpty());
        QString all;
        for (int number = 1; number <= pages; ++number) {
            const QString text = PdfReadBack::text(pdf, number);
            // E.g. "Stránka č. 2 z 3" on the second of three pages; each page also needs the
            // header and the page file's path.
            QVERIFY2(text.contains(QStringLiteral("Stránka č. %1 z %2").arg(number).arg(pages)), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Otázky k odborné způsobilosti podle §43 zákona 288/1995 Sb.")),
                     qPrintable(text));
            QVERIFY2(text.contains(page), qPrintable(text));
            all += text;
        }
        for (int n = 1; n <= Questions; ++n) {
            for (const QString &line : {TestBank::questionText(n), TestBank::answerText('a', n),
                                        TestBank::answerText('b', n), TestBank::answerText('c', n)})
                QVERIFY2(all.contains(QRegularExpression(QRegularExpression::escape(line) + QStringLiteral("(?!\\d)"))),
                         qPrintable(line));
            // The number and its dot must stand whole after whitespace or a line start, so "105."
            // is not taken for question 5, and a 105 printed as "05." is not found.
            QVERIFY2(all.contains(QRegularExpression(QStringLiteral("(^|\\s)%1\\.\\s").arg(n))),
                     qPrintable(QString::number(n)));
        }
    }

    // A wrong answer is listed under its bank number, of up to five digits,
    // whole on screen and on paper.
    void printedReportKeepsWholeNumbers()
    {
        // Question n of the bank has number n * 10.
        const QList<int> numbers = {10, 194, 6500};
        // 6500 questions so the last one chosen exists; its bank number 65000 has five digits.
        const QString bank = makeBank(QStringLiteral("report-bank"), numbers.back());
        QVERIFY(!bank.isEmpty());
        QuestionTable table;
        table.setTableName(bank);
        FinishedTest test;
        test.group = u'D';
        for (int k = 0; k < numbers.size(); ++k) {
            // Answer 1 against correct 2 makes each of the three a wrong answer; index 2 gets 6500
            // * 10 = 65000.
            test.numbers[std::size_t(k)] = numbers[k] * 10;
            test.answers[std::size_t(k)] = 1;
            test.correct[std::size_t(k)] = 2;
        }
        TableQuestionSource source(table);
        const QString page = m_dir.filePath(WrongAnswersPage::FileName);
        QVERIFY(WrongAnswersPage::write(test, source, QStringLiteral("Verze programu: 2002.A"), page));
        Tchybove_Otazky window(page);
        const QString pdf = printed(window, window.Tisk, QStringLiteral("report.pdf"));
        QVERIFY(!pdf.isEmpty());
        // The printed page's margins are 19.05 mm; a marker whole on paper
        // starts inside them.
        const double leftMargin = 19.05 / 25.4 * 300;
        QString all;
        QList<PdfReadBack::Word> words;
        for (int number = 1, pages = PdfReadBack::pageCount(pdf); number <= pages; ++number) {
            all += PdfReadBack::text(pdf, number);
            words += PdfReadBack::words(pdf, number);
        }
        for (int n : numbers) {
            const QString listed = QStringLiteral("%1.").arg(n * 10);
            // For n = 6500 this looks for "65000." followed by question 6500's text and no further
            // digit.
            QVERIFY2(all.contains(QRegularExpression(QStringLiteral("(^|\\s)%1\\s+%2(?!\\d)")
                                                         .arg(QRegularExpression::escape(listed),
                                                              QRegularExpression::escape(TestBank::questionText(n))))),
                     qPrintable(all));
            const auto marker = std::find_if(words.cbegin(), words.cend(),
                                             [&](const PdfReadBack::Word &word) { return word.text == listed; });
            QVERIFY2(marker != words.cend(), qPrintable(listed));
            // The marker must start at or right of the margin, so none of its digits falls off the
            // paper.
            QVERIFY2(marker->left >= leftMargin, qPrintable(listed));
        }
    }

    // Under a window manager the browser view's native window replacement is
    // answered, before the window is activated, by a state change that drops
    // the maximized state.
    void replacedNativeWindowStaysMaximizedUntilTheUserRestoresIt()
    {
        TWeb_Site window(writePage(QStringLiteral("Otazky_ZP.htm")));
        window.show();
        QVERIFY(loaded(window));
        // WinIdChange stands for the browser view replacing the native window; the state change
        // sent next is the window manager's answer.
        QEvent replaced(QEvent::WinIdChange);
        QCoreApplication::sendEvent(&window, &replaced);
        window.setWindowState(Qt::WindowNoState);
        // This first drop after the replacement is refused, so the window stays maximized.
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        verifyMaximized(window);

        window.setWindowState(Qt::WindowNoState);
        // Only that one drop is refused: the next is taken as the user's restore.
        QCOMPARE(window.windowState(), Qt::WindowNoState);

        window.showMaximized();
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Now the replacement comes while another window is active; once this one is activated, a
        // restore is honored at once.
        QCoreApplication::sendEvent(&window, &replaced);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.setWindowState(Qt::WindowNoState);
        QCOMPARE(window.windowState(), Qt::WindowNoState);
    }

    // Opened as exec() opens it; while it shows, the window it was opened
    // from must take no input.
    void replacedNativeWindowStaysModal()
    {
        ReplaceableSite window(writePage(QStringLiteral("Otazky_ZP.htm")));
        window.setWindowModality(Qt::ApplicationModal);
        window.show();
        QVERIFY(loaded(window));
        QCOMPARE(QGuiApplication::modalWindow(), window.windowHandle());
        window.replaceNativeWindow();
        // The new native window must still be the modal one, or the opener would take input again.
        QCOMPARE(QGuiApplication::modalWindow(), window.windowHandle());
    }

    void reportPrintFailureIsShownAndClosingDeletesThePage()
    {
        const QString page = writePage(QStringLiteral("Chybovnik.htm"));
        Tchybove_Otazky window(page);
        window.show();
        QVERIFY(loaded(window));
        verifyMaximized(window);
        QCOMPARE(window.windowTitle(), QStringLiteral("Chyby, které jste udělali v testu ..."));
        QVERIFY(!window.WebHost1->ShowContextMenu({10, 10}));
        QVERIFY(!window.Tisk->icon().isNull());

        // The PDF's folder does not exist, so printing fails; that must bring exactly one message
        // box, captioned "Tisk stránky" and with some text, and leave the window open.
        const Printing::PdfRedirect redirect(m_dir.filePath(QStringLiteral("missing/report.pdf")));
        MessageBox::Script script;
        QTest::mouseClick(window.Tisk, Qt::LeftButton);
        QCOMPARE(script.requests().size(), std::size_t(1));
        QCOMPARE(script.requests().front().caption, QStringLiteral("Tisk stránky"));
        QVERIFY(!script.requests().front().text.isEmpty());
        QVERIFY(window.isVisible());

        // Closing through BitBtn1 is what deletes the report page.
        QVERIFY(QFile::exists(page));
        QTest::mouseClick(window.BitBtn1, Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QVERIFY(!QFile::exists(page));
    }
};

int main(int argc, char *argv[])
{
    // Runs before the QApplication is built; a custom main is needed for that, since QTEST_MAIN
    // builds the application itself.
    EngineEnvironment::prepare();
    QApplication app(argc, argv);
    PageWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PageWindowsTest.moc"
