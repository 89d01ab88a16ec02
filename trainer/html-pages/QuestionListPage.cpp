/*
 * Writes the page listing every question of the table. lines opens the table and walks it twice:
 * first to gather the numbers of the cancelled questions into one centred line, then to write each
 * record as a list item with its three answers. Cancelled questions are greyed and each right
 * answer is bold red. The table is closed only when both walks succeed. write builds the whole
 * text first and gives it to PageFile only when nothing failed, so a failing table leaves no page.
 */
#include "trainer/html-pages/QuestionListPage.h"

#include "trainer/html-pages/NumberedList.h"
#include "trainer/html-pages/PageFile.h"
#include "trainer/question-table/QuestionTable.h"

namespace QuestionListPage {

namespace {

// Inserted before a cancelled question's lines; after a red opener it decides the shown colour.
const QString Grey = QStringLiteral("<font color=\"#C0C0C0\">");

bool cancelled(const QuestionTable &table)
{
    // A question counts as cancelled when its validity field reads false.
    return !table.fieldByName(QuestionTable::Platnost).asBoolean();
}

void appendHeader(PageText &out)
{
    out << QStringLiteral("<htm>")
        << QStringLiteral("<Title>Otázky k odborné způsobilosti podle §43 zákona 288/1995 Sb.</Title>")
        << QStringLiteral("<Body>") << NumberedListStart
        << QStringLiteral("<b><font size=\"6\">")
        << QStringLiteral("<p align=\"center\">Otázky k testu Odborné způsobilosti:")
        << QStringLiteral("<font size=\"4\">")
        << QStringLiteral("<b><p align=\"center\">Platnost testového souboru:  01.06.2001")
        << QStringLiteral("<font color=\"#0000FF\"><font size=\"3\">");
}

// Calls `each` with every record current in stored order; a move that fails
// (it posts a pending edit first) ends the walk with its failure.
template <typename Each>
Result<> forEachRecord(QuestionTable &table, const Each &each)
{
    // The failure check comes before the end check, so a refused move ends the walk even at the
    // end. On an empty table first() succeeds and eof() is at once true, so each is never called.
    for (Result<> moved = table.first();; moved = table.next()) {
        if (!moved)
            return moved;
        if (table.eof())
            return {};
        each();
    }
}

Result<> appendCancelledLine(QuestionTable &table, PageText &out)
{
    QString list;
    // The lambda reads the current record through the table, which forEachRecord moves.
    const Result<> walked = forEachRecord(table, [&] {
        if (cancelled(table))
            list += table.fieldByName(QuestionTable::C_Otazky).asText() + QStringLiteral(", ");
    });
    if (!walked)
        return walked;
    // Removes the trailing separator: "12, 40, " becomes "12, 40". When nothing is cancelled the
    // list stays empty.
    list.chop(2);
    out << QStringLiteral("<p align=\"center\">(Otázky vyřazené z testu: ") + list + u')'
        << QStringLiteral("<br><br>");
    return {};
}

void appendQuestion(const QuestionTable &table, PageText &out)
{
    static const QString answerFields[] = {QuestionTable::Odpoved_a, QuestionTable::Odpoved_b,
                                           QuestionTable::Odpoved_c};
    // A value outside 1 to 3 matches no k, so no answer is marked: question 40 with 4 in the tests
    // shows three plain grey answers.
    const int correct = table.fieldByName(QuestionTable::Spravna).asInteger();
    const bool grey = cancelled(table);
    // Each item starts by closing the bold left open before it and sets black size 4, so one
    // question's colours do not carry into the next.
    out << QStringLiteral("</b><font color=\"#000000\"><font size=\"4\">");
    if (grey)
        out << Grey;
    out << QStringLiteral("<li><b>") << table.fieldByName(QuestionTable::Otazka).asText()
        << QStringLiteral("</b>") << QStringLiteral("<ol type=a>");
    for (int k = 1; k <= 3; ++k) {
        if (correct == k)
            out << QStringLiteral("<b><font color=\"#FF0000\">");
        if (grey)
            out << Grey;
        out << QStringLiteral("<li>") << table.fieldByName(answerFields[k - 1]).asText()
            << QStringLiteral("</li>");
        if (correct == k)
            out << QStringLiteral("</b></font>");
    }
    out << QStringLiteral("</ol>") << QStringLiteral("<br><br>");
}

void appendFooter(const QString &versionCaption, PageText &out)
{
    out << QStringLiteral("<br><br><br>") << QStringLiteral("<font color=\"#0000FF\"><font size=\"3\">")
        << QStringLiteral("<b><p align=\"center\">Kestrin (Program: Brelvik, ") + versionCaption + u')'
        << QStringLiteral("<br><br>") << QStringLiteral("<font color=\"#0C0C0C\">")
        << QStringLiteral("<p align=\"center\">Nevýrazné otázky v testu jsou otázky vyřazené. V testu sice "
                          "jsou, ale jejich hodnocení je klasifikováno vždy \"Zodpovězeno v pořádku\" !")
        << QStringLiteral("</b></font>") << QStringLiteral("</Body>") << QStringLiteral("</htm>");
}

} // namespace

Result<> lines(QuestionTable &table, const QString &versionCaption, PageText &out)
{
    if (Result<> opened = table.open(); !opened)
        return opened;
    out.reserve(qsizetype(table.recordCount()) * 700);
    appendHeader(out);
    if (Result<> listed = appendCancelledLine(table, out); !listed)
        return listed;
    // Closes the bold and blue font opened by the header before the numbered items begin.
    out << QStringLiteral("</b></font>") << QStringLiteral("<br><br><br>");
    if (Result<> walked = forEachRecord(table, [&] { appendQuestion(table, out); }); !walked)
        return walked;
    appendFooter(versionCaption, out);
    // Reached only when both walks succeed; an early failure leaves the table open and any pending
    // edit in place.
    table.close();
    return {};
}

Result<> write(QuestionTable &table, const QString &versionCaption, const QString &path)
{
    PageText page;
    // Nothing is written when building the lines fails, so an existing page is left as it was.
    if (const Result<> read = lines(table, versionCaption, page); !read)
        return read;
    return PageFile::write(path, page);
}

} // namespace QuestionListPage
