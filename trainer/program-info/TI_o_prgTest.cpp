/*
 * Tests the program-information window: the values it reads from the built program's version block
 * and from the machine, its two links, the fresh window opened from the main window's menu, the
 * error shown when no browser can start, and the alignment of caption colons. initTestCase reads
 * the system facts and points the version reader at the program named by an environment variable,
 * before any test builds a window. The link tests route http URLs to a recording object instead of
 * a browser. MessageBox::Script captures message boxes so they can be counted and answered instead
 * of shown.
 */
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "trainer-components/shadow-label/TShadowLabel.h"
#include "trainer-components/system-facts/SysFacts.h"
#include "trainer-components/version-info/TFileVersionInfo.h"
#include "trainer/main-window/TTitul.h"
#include "trainer/program-info/TI_o_prg.h"
#include "trainer/test-support/ModalDriver.h"

#include <QDesktopServices>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>

namespace {

// Stands in for the desktop's browser.
class Browser : public QObject
{
    Q_OBJECT

public:
    // URLs in the order they were handed to open.
    QList<QUrl> opened;

public slots:
    // Named by string in setUrlHandler, so it must remain a slot with exactly this name and a QUrl
    // parameter.
    void open(const QUrl &url) { opened << url; }
};

} // namespace

class TI_o_prgTest : public QObject
{
    Q_OBJECT

    TFileVersionInfo versionInfo;

private slots:
    void initTestCase()
    {
        ReadSystemFacts();
        versionInfo.SetExecutableFile(qEnvironmentVariable("VARNEL_PROGRAM"));
        // An empty file version means the variable did not name a program with a version block,
        // and every later comparison would then fail for that reason alone.
        QVERIFY(!versionInfo.FileVersion().isEmpty());
    }

    // The values of the built program's version block and of this machine.
    void showsTheProgramAndTheMachine()
    {
        // The two strings end up in the Verze caption as the version, two blanks and then the date
        // in brackets, as the comparison below shows.
        TI_o_prg window(QStringLiteral("2002.A"), QStringLiteral("27.06.2002"), versionInfo);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Informace o programu ..."));
        QCOMPARE(window.Exec->text(), QStringLiteral("Varnel"));
        QCOMPARE(window.Descript->text(), QStringLiteral("Testovací otázky"));
        QCOMPARE(window.Verze->Caption(), QStringLiteral("2002.A  (ze dne: 27.06.2002)"));
        QCOMPARE(window.Komentar->text(), QStringLiteral("Freeware"));
        QCOMPARE(window.ExeVersion->text(), QStringLiteral("2002.6.1.10"));
        QCOMPARE(window.Country->text(), QStringLiteral("040504E2"));
        QCOMPARE(window.cpus->text(), QString::number(CpuCount()));
        QVERIFY(CpuCount() > 0);
        // Memory past 4 GiB is shown whole, as a plain decimal number.
        const qint64 total = window.ram->text().toLongLong();
        QCOMPARE(total, PhysicalMemoryTotal());
        QVERIFY(total > 0);
        // The second memory figure is checked only to be positive and not above the total.
        QVERIFY(window.ram2->text().toLongLong() > 0);
        QVERIFY(window.ram2->text().toLongLong() <= total);
        bool number = false;
        // xx only has to parse as a whole number; its value is not checked.
        window.xx->text().toLongLong(&number);
        QVERIFY(number);
        // xx2 must lie between 0 and 100 inclusive.
        QVERIFY(window.xx2->text().toInt() >= 0 && window.xx2->text().toInt() <= 100);
    }

    void linksOpenTheMakersPages()
    {
        Browser browser;
        // The handler is unset before the comparisons, so a failed check cannot leave it pointing
        // at the destroyed local object.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
        TI_o_prg window(QStringLiteral("2002.A"), QStringLiteral("27.06.2002"), versionInfo);
        window.show();
        // Records any message box; the last check expects none, because both pages opened.
        MessageBox::Script script;
        // The label click and the button click each open one page, recorded in that order.
        QTest::mouseClick(window.Label1, Qt::LeftButton);
        window.BitBtn2->click();
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QCOMPARE(browser.opened, (QList<QUrl>{QUrl(QStringLiteral("http://example.org/www/kestrin/Index.htm")),
                                              QUrl(QStringLiteral("http://example.org/www/kestrin/Konference2.htm"))}));
        QCOMPARE(script.requests().size(), std::size_t(0));
    }

    // Each opening from the menu is a fresh window that reads the values anew.
    void theMenuOpensAFreshWindow()
    {
        QTemporaryDir config;
        QTemporaryDir folder;
        // Sends the settings that the main window reads and writes to a throwaway folder.
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        TTitul window({folder.path(), {1024, 768}, folder.filePath(QStringLiteral("qalmoren.set"))});
        window.show();
        std::vector<const TI_o_prg *> opened;
        QString statusWhileOpen;
        for (int opening = 0; opening < 2; ++opening) {
            // The callback runs with the open window: it records the window, notes the status text
            // while the window is open, and closes it with BitBtn1 so that trigger can return.
            whenShown<TI_o_prg>(I_o_prg, [&](TI_o_prg *info) {
                opened.push_back(info);
                statusWhileOpen = window.StatusBar1->currentMessage();
                QCOMPARE(info->Verze->Caption(), QStringLiteral("2002.A  (ze dne: 27.06.2002)"));
                QCOMPARE(info->Exec->text(), QStringLiteral("Varnel"));
                info->BitBtn1->click();
            });
            // trigger returns only after the window has closed, so the checks below see the status
            // text reset and the global pointer cleared again.
            window.Informace2->trigger();
            QCOMPARE(statusWhileOpen, QStringLiteral("Informace o programu a kontakt na WWW"));
            QCOMPARE(window.StatusBar1->currentMessage(), TTitul::ReadyText);
            QVERIFY(I_o_prg == nullptr);
        }
        // Both openings reached the callback.
        QCOMPARE(opened.size(), std::size_t(2));
        MessageBox::Script script;
        // Closing the main window asks a question; Yes is scripted so that close does not wait on
        // a real box.
        script.answer(MessageBox::Result::Yes);
        window.close();
    }

    // The offscreen platform has no browser to start.
    void aPageThatCannotOpenIsReported()
    {
        TI_o_prg window(QStringLiteral("2002.A"), QStringLiteral("27.06.2002"), versionInfo);
        window.show();
        MessageBox::Script script;
        // With no browser to start, the click gives exactly one error box that has an owner, and
        // the window stays open.
        window.BitBtn2->click();
        QCOMPARE(script.requests().size(), std::size_t(1));
        QCOMPARE(script.requests().front().caption, QStringLiteral("Chyba:"));
        QCOMPARE(script.requests().front().text, QStringLiteral("Není instalována Internetová služba !!! "));
        QVERIFY(script.requests().front().hadOwner);
        QVERIFY(window.isVisible());
    }

    // The caption labels' runs of blanks were set for the forms' font: in
    // it, the colons of a group stand one under another, give or take the
    // two blanks that the texts' runs allow (the toolkit's wider default
    // font shifts them by more).
    void captionColonsLineUp_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("Program info") << QStringList{"Label2", "Label3", "Label4", "Label5", "Label6"};
        QTest::newRow("System info") << QStringList{"Label7", "Label8", "Label9", "Label11", "Label12"};
    }
    void captionColonsLineUp()
    {
        QFETCH(QStringList, labels);
        TI_o_prg window(QStringLiteral("2002.A"), QStringLiteral("27.06.2002"), versionInfo);
        // The alignment holds only in the forms' font, so the test first checks that font
        // substitution picked that family.
        QCOMPARE(QFontInfo(window.font()).family(), QStringLiteral("Liberation Sans"));
        QList<int> colons;
        for (const QString &name : labels) {
            const auto *label = window.findChild<QLabel *>(name);
            QVERIFY2(label, qPrintable(name));
            const QString text = label->text();
            // The last colon is used, so an earlier colon in a caption does not count; the colon
            // must come after the first character.
            const int colon = int(text.lastIndexOf(u':'));
            QVERIFY2(colon > 0, qPrintable(text));
            // On-screen colon position is the label's x plus the width of the text before the
            // colon. For example, a label at x 8 whose text before the colon is 60 pixels wide
            // puts its colon at 68.
            colons << label->x() + label->fontMetrics().horizontalAdvance(text.left(colon));
        }
        const auto [least, most] = std::minmax_element(colons.cbegin(), colons.cend());
        // The tolerance is two blank widths in the window's font; for example, blanks 3 pixels
        // wide let the colons spread over at most 6 pixels.
        const int twoBlanks = 2 * window.fontMetrics().horizontalAdvance(u' ');
        QVERIFY2(*most - *least <= twoBlanks, qPrintable(QStringLiteral("colons at %1 to %2").arg(*least).arg(*most)));
    }
};

int main(int argc, char *argv[])
{
    // The program's own application object, with its font substitutions.
    Application app(argc, argv, QStringLiteral("Brelvik 2002"));
    TI_o_prgTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "TI_o_prgTest.moc"
