/*
 * Tests the two HTML page writers and the choice of which test positions count as wrong. Each test
 * function gets a new temporary folder holding an empty question table; fill appends records to
 * it, and finishedTest gives a test in which every position is answered right. Written pages are
 * read back as bytes and compared whole with text built from the header and footer constants, with
 * page() turning each "\n" into CR LF and encoding the text as code page 1250. The order the
 * writers use (open, walk, close) is checked through the table's state after each write.
 */
#include "platform/table/FileWrites.h"
#include "platform/text/Cp1250.h"
#include "trainer/html-pages/QuestionListPage.h"
#include "trainer/html-pages/WrongAnswersPage.h"
#include "trainer/practice-test/TableQuestionSource.h"
#include "trainer/question-table/QuestionTable.h"
#include "trainer/test-support/QuestionRows.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One question as the tests give it: valid fills the validity field, correct the number of the
// right answer (1 to 3, or anything else for none), text the question text.
struct Record
{
    int number;
    bool valid;
    int correct;
    QString text;
};

// A page as its lines are listed, "\n" standing for CR LF.
QByteArray page(const QString &text)
{
    // The pages are written with CR LF line ends in code page 1250, so the expected text gets the
    // same ends and encoding before the bytes are compared.
    QString crlf = text;
    crlf.replace(u'\n', QStringLiteral("\r\n"));
    return Cp1250::encode(crlf);
}

// A file that cannot be opened reads as empty, so a missing page fails the comparison instead of
// ending the test.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The question list's opening lines exactly as appendHeader writes them, each line ending in "\n".
const QString ListHeader = QStringLiteral(
    "<htm>\n<Title>Otázky k odborné způsobilosti podle §43 zákona 288/1995 Sb.</Title>\n<Body>\n"
    "<ol style=\"padding-left: 7em\">\n"
    "<b><font size=\"6\">\n<p align=\"center\">Otázky k testu Odborné způsobilosti:\n<font size=\"4\">\n"
    "<b><p align=\"center\">Platnost testového souboru:  01.06.2001\n<font color=\"#0000FF\"><font size=\"3\">\n");

// The list's closing lines, with the version caption the tests pass ("Verze programu: 2002.A")
// already in place.
const QString ListFooter = QStringLiteral(
    "<br><br><br>\n<font color=\"#0000FF\"><font size=\"3\">\n"
    "<b><p align=\"center\">Kestrin (Program: Brelvik, Verze programu: 2002.A)\n<br><br>\n"
    "<font color=\"#0C0C0C\">\n<p align=\"center\">Nevýrazné otázky v testu jsou otázky vyřazené. V testu sice "
    "jsou, ale jejich hodnocení je klasifikováno vždy \"Zodpovězeno v pořádku\" !\n</b></font>\n</Body>\n</htm>\n");

// The report's opening lines for finishedTest(): group D, pass mark 43 and 40 points.
const QString ReportHeader = QStringLiteral(
    "<htm>\n<Title>Chyby provedené v testu</Title>\n<Body>\n<ol style=\"padding-left: 7em\">\n"
    "<b><font color=\"#FF0000\"><font size=\"6\">\n"
    "<p align=\"center\">Zobrazení chyb provedených v testu\n<font color=\"#0000FF\"><font size=\"4\">\n"
    "<br><p align=\"center\">Test pro skupinu: D (nutnost dosáhnout:  43 bodů.)\n<font size=\"5\">\n"
    "<u><p align=\"center\">Vámi dosažený počet bodů v testu: 40</u>\n<font size=\"4\">\n"
    "</b><br><br><br><p align=\"center\"><font color=\"#FF0000\">Vaše chybové otázky:  (Zelené jsou správné "
    "odpovědi, červené jsou vaše odpovědi)\n<br><br><br><br><br>\n");

// The report's closing lines, with the same version caption.
const QString ReportFooter = QStringLiteral(
    "<br><br><br>\n<font color=\"#0000FF\"><font size=\"2\">\n"
    "<b><p align=\"center\">Kestrin (Program: Brelvik, Verze programu: 2002.A)\n</Body>\n</htm>\n");

} // namespace

class HtmlPagesTest : public QObject
{
    Q_OBJECT

private:
    // Replaced by init for each test function; the previous folder is removed together with its
    // QTemporaryDir.
    std::unique_ptr<QTemporaryDir> m_dir;
    QuestionTable m_table;

    // Each record gets the answers "a<number>", "b<number>" and "c<number>", so that in a page
    // every answer can be traced back to its question and letter.
    void fill(const QList<Record> &records)
    {
        QList<QuestionRow> rows;
        for (const Record &r : records) {
            rows << QuestionRow{.number = r.number, .text = r.text, .correct = r.correct, .valid = r.valid,
                                .answers = {QStringLiteral("a%1").arg(r.number), QStringLiteral("b%1").arg(r.number),
                                            QStringLiteral("c%1").arg(r.number)}};
        }
        // The table is opened for the append and closed again, so each test starts writing from a
        // closed table unless it opens one itself.
        QVERIFY(m_table.open());
        appendQuestions(m_table, rows);
        m_table.close();
    }

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Positions are counted from 1: position k holds question 100 + k, answered 1 with 1 as its
    // recorded right answer, so no position differs and none is listed.
    FinishedTest finishedTest()
    {
        FinishedTest test;
        test.group = u'D';
        test.passMark = 43;
        test.points = 40;
        for (int k = 1; k <= FinishedTest::Positions; ++k) {
            test.numbers[std::size_t(k - 1)] = 100 + k;
            test.answers[std::size_t(k - 1)] = 1;
            test.correct[std::size_t(k - 1)] = 1;
        }
        return test;
    }

private slots:
    void init()
    {
        // The table object stays the same across test functions; only its file name is pointed
        // into the new folder before the empty table is created.
        m_dir = std::make_unique<QTemporaryDir>();
        m_table.setTableName(m_dir->filePath(QuestionTable::FileName));
        QVERIFY(m_table.createIfMissing());
    }

    void questionListOfABank()
    {
        // Stored as 12, 7, 40: the page keeps that order, and the cancelled line lists 12 and 40.
        // The text of 12 carries CR LF to show that it reaches the page unchanged, and that of 7
        // carries markup and an entity, which are written as they are, unescaped.
        fill({{12, false, 1, QStringLiteral("Dvanáctá\r\nna dva řádky")},
              {7, true, 2, QStringLiteral("Sedmá x<y>z &amp;")},
              {40, false, 4, QStringLiteral("Čtyřicátá")}});
        QVERIFY(m_table.open()); // a table left open by a test is closed by the list
        QVERIFY(QuestionListPage::write(m_table, QStringLiteral("Verze programu: 2002.A"),
                                        path(QuestionListPage::FileName)));
        QVERIFY(!m_table.active());
        const QString grey = QStringLiteral("<font color=\"#C0C0C0\">\n");
        // Each line of a cancelled question gets the grey font; for its right answer the grey
        // comes after the red opener, so the answer shows grey.
        const QString cancelled12 = QStringLiteral("</b><font color=\"#000000\"><font size=\"4\">\n") + grey
            + QStringLiteral("<li><b>\nDvanáctá\nna dva řádky\n</b>\n<ol type=a>\n<b><font color=\"#FF0000\">\n")
            + grey + QStringLiteral("<li>\na12\n</li>\n</b></font>\n") + grey + QStringLiteral("<li>\nb12\n</li>\n")
            + grey + QStringLiteral("<li>\nc12\n</li>\n</ol>\n<br><br>\n");
        // A valid question has no grey; only its right answer, b7, is wrapped in bold red.
        const QString valid7 = QStringLiteral(
            "</b><font color=\"#000000\"><font size=\"4\">\n<li><b>\nSedmá x<y>z &amp;\n</b>\n<ol type=a>\n"
            "<li>\na7\n</li>\n<b><font color=\"#FF0000\">\n<li>\nb7\n</li>\n</b></font>\n<li>\nc7\n</li>\n"
            "</ol>\n<br><br>\n");
        // Spravna outside 1 to 3 marks no answer.
        const QString cancelled40 = QStringLiteral("</b><font color=\"#000000\"><font size=\"4\">\n") + grey
            + QStringLiteral("<li><b>\nČtyřicátá\n</b>\n<ol type=a>\n") + grey + QStringLiteral("<li>\na40\n</li>\n")
            + grey + QStringLiteral("<li>\nb40\n</li>\n") + grey + QStringLiteral("<li>\nc40\n</li>\n</ol>\n<br><br>\n");
        // The questions follow the order they were stored in, not their numbers.
        QCOMPARE(readFile(path(QuestionListPage::FileName)),
                 page(ListHeader + QStringLiteral("<p align=\"center\">(Otázky vyřazené z testu: 12, 40)\n<br><br>\n"
                                                  "</b></font>\n<br><br><br>\n")
                      + cancelled12 + valid7 + cancelled40 + ListFooter));
    }

    void questionListOfAnEmptyBank()
    {
        // An empty table still gives a whole page: the cancelled line stays with nothing between
        // its colon and bracket, and no items follow.
        QVERIFY(QuestionListPage::write(m_table, QStringLiteral("Verze programu: 2002.A"),
                                        path(QuestionListPage::FileName)));
        QCOMPARE(readFile(path(QuestionListPage::FileName)),
                 page(ListHeader + QStringLiteral("<p align=\"center\">(Otázky vyřazené z testu: )\n<br><br>\n"
                                                  "</b></font>\n<br><br><br>\n")
                      + ListFooter));
    }

    void unwritablePageIsReportedAndTableErrorsWriteNothing()
    {
        // A folder that does not exist cannot take the page; the failure names it as not savable.
        const QString missingFolder = path(QStringLiteral("missing/") + QuestionListPage::FileName);
        const Result<> unwritable = QuestionListPage::write(m_table, QString(), missingFolder);
        QVERIFY(!unwritable);
        QVERIFY(unwritable.error().contains(QStringLiteral("nelze uložit")));

        // The table file does not exist, so the list fails before writing and no page file
        // appears.
        m_table.setTableName(path(QStringLiteral("none.vqn")));
        const Result<> noTable = QuestionListPage::write(m_table, QString(), path(QuestionListPage::FileName));
        QVERIFY(!noTable);
        QVERIFY(!QFileInfo::exists(path(QuestionListPage::FileName)));
    }

    // The list walks the table from its first record, which posts a pending
    // edit first: a post the disk refuses ends the list with its reason, and
    // the edit stays pending.
    void aPendingEditThatCannotBePostedEndsTheList()
    {
        fill({{12, true, 1, QStringLiteral("Dvanáctá")}});
        QVERIFY(m_table.open());
        QVERIFY(m_table.edit());
        QVERIFY(m_table.setText(QuestionTable::Otazka, QStringLiteral("změna")));
        {
            // While failing lives, the post of the pending edit is refused, and the page's failure
            // is that refusal's message.
            const FileWrites::FailAfter failing(0);
            const Result<> written = QuestionListPage::write(m_table, QString(), path(QuestionListPage::FileName));
            QVERIFY(!written);
            QCOMPARE(written.error(), QStringLiteral("Do souboru central.vqt nelze zapisovat: zápis byl odmítnut."));
        }
        QVERIFY(!QFileInfo::exists(path(QuestionListPage::FileName)));
        // The edit is still pending and the table was not closed by the failed list.
        QCOMPARE(m_table.state(), DbfTable::State::Edit);
    }

    void selectionOfTheWrongAnswers_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QList<int>>("correct");
        QTest::addColumn<QList<int>>("listed");
        // Each list holds pairs of position and value; with no pairs every position keeps
        // finishedTest's answer 1 and right answer 1.
        QTest::newRow("all right") << QList<int>{} << QList<int>{} << QList<int>{};
        // A wrong answer is listed; an unanswered position (0, 0) is not, nor
        // an answered cancelled question, whose correct answer is the given one.
        QTest::newRow("wrong at 4 and 24") << QList<int>{4, 3, 24, 2} << QList<int>{4, 1, 24, 3}
                                           << QList<int>{4, 24};
        // Position 5 has neither an answer nor a right answer, so it does not differ and stays out
        // of the list.
        QTest::newRow("unanswered") << QList<int>{5, 0} << QList<int>{5, 0} << QList<int>{};
        // An answer given to position 6, whose right answer is 0, differs from it and is listed.
        QTest::newRow("missing question answered") << QList<int>{6, 2} << QList<int>{6, 0} << QList<int>{6};
    }

    void selectionOfTheWrongAnswers()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QList<int>, correct);
        QFETCH(QList<int>, listed);
        FinishedTest test = finishedTest();
        // Pairs are read two at a time: {4, 3, 24, 2} sets position 4 to 3 and position 24 to 2,
        // at indexes 3 and 23.
        for (qsizetype i = 0; i < answers.size(); i += 2)
            test.answers[std::size_t(answers[i] - 1)] = answers[i + 1];
        for (qsizetype i = 0; i < correct.size(); i += 2)
            test.correct[std::size_t(correct[i] - 1)] = correct[i + 1];
        QCOMPARE(WrongAnswersPage::listedPositions(test), listed);
    }

    void reportWithoutWrongAnswers()
    {
        TableQuestionSource source(m_table);
        // The table is empty but no position is listed, so no question is looked up and the page
        // holds only header and footer.
        QVERIFY(WrongAnswersPage::write(finishedTest(), source, QStringLiteral("Verze programu: 2002.A"),
                                        path(WrongAnswersPage::FileName)));
        QCOMPARE(readFile(path(WrongAnswersPage::FileName)), page(ReportHeader + ReportFooter));
    }

    void reportOfWrongAndMissingQuestions()
    {
        // Only 122 is valid; 130 is stored cancelled with 3 as its right answer.
        fill({{122, true, 2, QStringLiteral("Otázka <b>tučně</b>")}, {130, false, 3, QStringLiteral("Vyřazená")}});
        FinishedTest test = finishedTest();
        test.numbers[3] = 122; // answered c, b is right
        test.answers[3] = 3;
        test.correct[3] = 2;
        test.numbers[5] = 130; // cancelled: its answer counts as right
        test.answers[5] = 3;
        test.correct[5] = 3;
        // The test's own right answer, 0, differs from the given 1, so position 8 is listed even
        // though the bank has no question 999.
        test.numbers[7] = 999; // the bank lacks it
        test.answers[7] = 1;
        test.correct[7] = 0;
        // Index 9 is position 10, unanswered on both sides, and is not listed.
        test.answers[9] = 0; // never answered
        test.correct[9] = 0;
        TableQuestionSource source(m_table);
        QVERIFY(WrongAnswersPage::write(test, source, QStringLiteral("Verze programu: 2002.A"),
                                        path(WrongAnswersPage::FileName)));
        // For 122 the bank's right answer, b, is green and the given c is red; a stays black.
        const QString wrong122 = QStringLiteral(
            "<ol start=\"122\">\n<font color=\"#000000\">\n<li><b>\nOtázka <b>tučně</b>\n<ol type=a>\n</b>\n"
            "<font color=\"#000000\">\n<li>\n</b>a122\n</li>\n"
            "<font color=\"#000000\">\n<font color=\"#008000\">\n<li>\n</b>b122\n</li>\n"
            "<font color=\"#000000\">\n<font color=\"#FF0000\">\n<li>\n</b>c122\n</li>\n"
            "</ol>\n<br><br>\n</ol>\n");
        // The placeholder text stands in for the question; the answers are empty and only the
        // given a is red.
        const QString missing999 = QStringLiteral(
            "<ol start=\"999\">\n<font color=\"#000000\">\n<li><b>\nOtázka č. 999 v databázi otázek chybí.\n"
            "<ol type=a>\n</b>\n"
            "<font color=\"#000000\">\n<font color=\"#FF0000\">\n<li>\n</b>\n</li>\n"
            "<font color=\"#000000\">\n<li>\n</b>\n</li>\n"
            "<font color=\"#000000\">\n<li>\n</b>\n</li>\n"
            "</ol>\n<br><br>\n</ol>\n");
        QCOMPARE(readFile(path(WrongAnswersPage::FileName)), page(ReportHeader + wrong122 + missing999 + ReportFooter));
    }
};

QTEST_GUILESS_MAIN(HtmlPagesTest)
#include "HtmlPagesTest.moc"
