/*
 * Answers, for a page number, which numbered controls it holds and where they sit. controlsOf is
 * the table the rest relies on: the cover and the single-month page are spelled out, and the
 * twelve month pages derive every number from their month.
 */
#include "calendar/main-window/PageModel.h"

#include <QStringList>

namespace PageModel {

PageControls controlsOf(int page)
{
    if (page == CoverPage)
        return {CoverPage, 0, 1, 0, 0, CoverPage};
    if (page == SingleMonthPage)
        return {SingleMonthPage, 13, 27, 26, 13, SingleMonthPage};
    // Pages 2..13 show months 1..12. Page 5, for example, gives month 4, year label 9, month label
    // 8, edit 4, and scroll box and picture 5.
    const int month = page - 1;
    return {page, month, 2 * month + 1, 2 * month, month, page};
}

PageControls monthControls(int month)
{
    return controlsOf(FirstMonthPage + month - 1);
}

int designMonth(int page)
{
    return page == SingleMonthPage ? 1 : page - 1;
}

QString tabCaption(int page)
{
    static const QStringList captions{
        QStringLiteral("Úvod"),     QStringLiteral("Leden"),    QStringLiteral("Únor"),
        QStringLiteral("Březen"),   QStringLiteral("Duben"),    QStringLiteral("Květen"),
        QStringLiteral("Červen"),   QStringLiteral("Červenec"), QStringLiteral("Srpen"),
        QStringLiteral("Září"),     QStringLiteral("Říjen"),    QStringLiteral("Listopad"),
        QStringLiteral("Prosinec"),
    };
    // Indexed by page - 1; value() gives an empty string past the list, as for page 14.
    return captions.value(page - 1);
}

QRect scrollBoxRect(int page)
{
    return page == SingleMonthPage ? QRect(4, 8, 522, 460) : QRect(0, 0, 522, 450);
}

bool hasHorizontalRange(int page)
{
    return page == CoverPage;
}

bool liveVerticalTracking(int page)
{
    return page != 2 && page != 3;
}

QRect pictureRect(int page)
{
    return page == CoverPage ? QRect(0, 80, 502, 250) : QRect(0, 0, 502, 400);
}

QRect smallKalRect(int month)
{
    static constexpr int columns[] = {16, 176, 336};
    static constexpr int rows[] = {352, 456, 560, 663};
    const int index = month - 1;
    // Month 5 gives index 4, so column 176 and row 456. Month 10 sits one pixel above its row's
    // value.
    const int top = month == 10 ? 662 : rows[index / 3];
    return {columns[index % 3], top, 155, 85};
}

} // namespace PageModel
