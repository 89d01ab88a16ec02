/*
 * Writes the page of mistakes for a finished test. listedPositions picks each position whose given
 * answer differs from the test's recorded right answer. For each one, lines looks the question up
 * by number in the question source; a number the source lacks gets a placeholder question that
 * carries only the number and a text saying it is missing. The header shows group, pass mark and
 * points; write hands the lines to PageFile only when every lookup succeeded.
 */
#include "trainer/html-pages/WrongAnswersPage.h"

#include "trainer/html-pages/NumberedList.h"
#include "trainer/html-pages/PageFile.h"
#include "trainer/practice-test/QuestionSource.h"
#include "trainer/practice-test/RunningTest.h"

namespace WrongAnswersPage {

namespace {

const QString Black = QStringLiteral("<font color=\"#000000\">");

void appendHeader(const FinishedTest &test, PageText &out)
{
    out << QStringLiteral("<htm>") << QStringLiteral("<Title>Chyby provedené v testu</Title>")
        << QStringLiteral("<Body>") << NumberedListStart
        << QStringLiteral("<b><font color=\"#FF0000\"><font size=\"6\">")
        << QStringLiteral("<p align=\"center\">Zobrazení chyb provedených v testu")
        << QStringLiteral("<font color=\"#0000FF\"><font size=\"4\">")
        << QStringLiteral("<br><p align=\"center\">Test pro skupinu: ") + test.group
               + QStringLiteral(" (nutnost dosáhnout:  ") + QString::number(test.passMark)
               + QStringLiteral(" bodů.)")
        << QStringLiteral("<font size=\"5\">")
        << QStringLiteral("<u><p align=\"center\">Vámi dosažený počet bodů v testu: ")
               + QString::number(test.points) + QStringLiteral("</u>")
        << QStringLiteral("<font size=\"4\">")
        << QStringLiteral("</b><br><br><br><p align=\"center\"><font color=\"#FF0000\">Vaše chybové "
                          "otázky:  (Zelené jsou správné odpovědi, červené jsou vaše odpovědi)")
        << QStringLiteral("<br><br><br><br><br>");
}

void appendQuestion(const Question &question, int given, PageText &out)
{
    // Indexed by answer number minus one: x = 2 takes answerB.
    const QString answers[] = {question.answerA, question.answerB, question.answerC};
    // Each question opens its own list started at its number, so its marker reads, for example,
    // 122 and not a running count.
    out << QStringLiteral("<ol start=\"") + QString::number(question.number) + QStringLiteral("\">")
        << Black << QStringLiteral("<li><b>") << question.text << QStringLiteral("<ol type=a>")
        << QStringLiteral("</b>");
    for (int x = 1; x <= 3; ++x) {
        // Every answer starts black again. The bank's right answer is wrapped in green and the
        // given one in red; when both are the same answer the red opener comes last.
        out << Black;
        if (question.correct == x)
            out << QStringLiteral("<font color=\"#008000\">");
        if (given == x)
            out << QStringLiteral("<font color=\"#FF0000\">");
        out << QStringLiteral("<li>") << QStringLiteral("</b>") + answers[x - 1] << QStringLiteral("</li>");
    }
    out << QStringLiteral("</ol>") << QStringLiteral("<br><br>") << QStringLiteral("</ol>");
}

void appendFooter(const QString &versionCaption, PageText &out)
{
    out << QStringLiteral("<br><br><br>") << QStringLiteral("<font color=\"#0000FF\"><font size=\"2\">")
        << QStringLiteral("<b><p align=\"center\">Kestrin (Program: Brelvik, ") + versionCaption + u')'
        << QStringLiteral("</Body>") << QStringLiteral("</htm>");
}

} // namespace

QList<int> listedPositions(const FinishedTest &test)
{
    QList<int> positions;
    // Positions run from 1 to Positions. Given 3 where 1 is recorded is listed; given 0 where 0 is
    // recorded is not, nor is a cancelled question whose recorded right answer is the given one.
    for (int k = 1; k <= FinishedTest::Positions; ++k) {
        if (test.answerAt(k) != test.correctAt(k))
            positions << k;
    }
    return positions;
}

Result<> lines(const FinishedTest &test, QuestionSource &questions, const QString &versionCaption,
               PageText &out)
{
    if (Result<> opened = questions.open(); !opened)
        return opened;
    appendHeader(test, out);
    for (int k : listedPositions(test)) {
        const int number = test.numberAt(k);
        // A failed lookup ends the page with its error and nothing is written; a lookup that finds
        // nothing is not a failure.
        const Result<std::optional<Question>> found = questions.find(number);
        if (!found)
            return Failure{found.error()};
        // The placeholder keeps its default right answer and empty answers, so only the given
        // answer gets a colour.
        Question missing;
        missing.number = number;
        missing.text = missingQuestionText(number);
        // A question the source lacks still gets an item, e.g. number 999 with its given answer a
        // shown red.
        appendQuestion(found->value_or(missing), test.answerAt(k), out);
    }
    appendFooter(versionCaption, out);
    return {};
}

Result<> write(const FinishedTest &test, QuestionSource &questions, const QString &versionCaption,
               const QString &path)
{
    PageText page;
    if (const Result<> read = lines(test, questions, versionCaption, page); !read)
        return read;
    return PageFile::write(path, page);
}

} // namespace WrongAnswersPage
