/*
 * Moves calendar documents between their line form and the main window's controls. apply() picks
 * single-month or project by the magic line, loads the listed pictures, reads the lines into a
 * document, and only then sets picture controls, labels, edits and grids. collectSingleMonth and
 * collectProject go the other way, gathering the same values from the controls for writing.
 * gridMonth turns the document's zero-based month index into the grid's month, or 0 when out of
 * range.
 */
#include "calendar/file-commands/DocumentControls.h"

#include "calendar-controls/big-month/TBigKal.h"
#include "calendar-controls/picture/TImageKal.h"
#include "calendar-controls/small-month/TSmallKal.h"
#include "calendar/language/LanguageLines.h"
#include "calendar/main-window/AutoSizeLabel.h"
#include "calendar/main-window/PageModel.h"
#include "calendar/main-window/TForm1.h"
#include "platform/pictures/Picture.h"
#include "platform/ui/WidgetLook.h"

#include <QLineEdit>

using namespace CalendarDocument;
using PageModel::controlsOf;
using PageModel::monthControls;
using PageModel::PageControls;

namespace {

// The four grid colours map to GridColors in the same order in both directions, so a collected
// document applies back unchanged.
GridColors colorsOf(const TBigKal &grid)
{
    return {grid.BarvaCary(), grid.BarvaPozadi(), grid.BarvaPisma(), grid.BarvaCisel()};
}

void applyColors(TBigKal &grid, const GridColors &colors)
{
    grid.setBarvaCary(colors.line);
    grid.setBarvaPozadi(colors.fill);
    grid.setBarvaPisma(colors.dayName);
    grid.setBarvaCisel(colors.dayNumber);
}

// An empty name stands for no picture and needs no file.
Result<QList<Picture>> loadPictures(const QStringList &files)
{
    // Produces one Picture per name, in order, so pictures.at(i) belongs to files.at(i). The first
    // file that fails to load stops the loop and its error is returned.
    QList<Picture> pictures;
    for (const QString &file : files) {
        if (file.isEmpty()) {
            pictures.append(Picture());
            continue;
        }
        Result<Picture> loaded = Picture::load(file);
        if (!loaded)
            return Failure{loaded.error()};
        pictures.append(*std::move(loaded));
    }
    return pictures;
}

// The reader has refused a year the controls refuse, so the controls' own
// refusal is passed on only for completeness.
Result<> applySingleMonth(TForm1 &window, const SingleMonth &document, const QList<Picture> &pictures)
{
    const PageControls controls = controlsOf(PageModel::SingleMonthPage);
    TBigKal &grid = *window.BigKal(controls.bigKal);
    // A single-month document lists one picture, at index 0.
    window.ImageKal(controls.imageKal)->setFileName(document.pictureFile, pictures.at(0));
    window.DocMonth = document.monthIndex;
    window.Label(controls.monthLabel)->setText(DocumentControls::monthName(*grid.Memo(), document.monthIndex));
    window.Label(controls.yearLabel)->setText(document.yearText);
    window.Edit(controls.edit)->setText(document.textLine);
    // The text colour is the day-number colour. It is set before the year, and the other colours
    // are set only after setYear succeeds, so a refused year leaves the grid's old colours in
    // place.
    DocumentControls::setTextColor(window, controls, document.colors.dayNumber);
    // Index 4 becomes month 5; an index outside 0..11 gives 0.
    grid.setMonth(DocumentControls::gridMonth(document.monthIndex));
    if (Result<> set = grid.setYear(document.year); !set)
        return set;
    applyColors(grid, document.colors);
    return {};
}

Result<> applyProject(TForm1 &window, const Project &document, const QList<Picture> &pictures)
{
    const PageControls cover = controlsOf(PageModel::CoverPage);
    // Index 0 holds the cover picture and indexes 1 to 12 hold the months, matching the order of
    // the names passed to loadPictures.
    window.ImageKal(cover.imageKal)->setFileName(document.coverPicture, pictures.at(0));
    for (int month = 1; month <= 12; ++month)
        window.ImageKal(monthControls(month).imageKal)
            ->setFileName(document.monthPictures[month - 1], pictures.at(month));
    window.Label(cover.yearLabel)->setText(document.yearText);
    for (int month = 1; month <= 12; ++month)
        window.Label(monthControls(month).yearLabel)->setText(document.yearText);
    for (int month = 1; month <= 12; ++month)
        window.Edit(monthControls(month).edit)->setText(document.texts[month - 1]);
    // The cover's text colour goes to the cover year label, where collectProject reads it back.
    WidgetLook::setTextColor(window.Label(cover.yearLabel), document.coverText);
    for (int month = 1; month <= 12; ++month) {
        DocumentControls::setTextColor(window, monthControls(month), document.months[month - 1].dayNumber);
    }
    for (int month = 1; month <= 12; ++month) {
        TSmallKal &small = *window.SmallKal(month);
        // Drawn once, at the end.
        small.setMuzuVykreslit(false);
        // All twelve small grids take the cover's colours.
        small.setBarvaPisma(document.coverText);
        small.setBarvaPozadi(document.coverFill);
        small.setBarvaCary(document.coverLine);
        Result<> set = small.setYear(document.year);
        // Drawing is switched back on before a refused year is returned, so the grid is not left
        // unable to draw.
        small.setMuzuVykreslit(true);
        if (!set)
            return set;
    }
    // Every big grid's year is set before any colours, so a refused year returns with no month's
    // colours applied.
    for (int month = 1; month <= 12; ++month)
        if (Result<> set = window.BigKal(monthControls(month).bigKal)->setYear(document.year); !set)
            return set;
    for (int month = 1; month <= 12; ++month)
        applyColors(*window.BigKal(monthControls(month).bigKal), document.months[month - 1]);
    return {};
}

template <typename Document>
Result<DocumentControls::Outcome> readAndApply(TForm1 &window, const QStringList &lines, Kind kind,
                                               Result<Document> (*read)(const QStringList &),
                                               Result<> (*applyTo)(TForm1 &, const Document &,
                                                                   const QList<Picture> &),
                                               DocumentControls::Outcome outcome)
{
    // Pictures come first, as they are the first values a document sets.
    const Result<QList<Picture>> pictures = loadPictures(pictureFiles(kind, lines));
    if (!pictures)
        return Failure{pictures.error()};
    // The lines are read only after all pictures load, so a missing picture is reported ahead of
    // any bad line, and the window is touched only once both have succeeded.
    const Result<Document> document = read(lines);
    if (!document)
        return Failure{document.error()};
    // A failure while applying is returned as it is; controls set before it keep their new values.
    if (const Result<> applied = applyTo(window, *document, *pictures); !applied)
        return Failure{applied.error()};
    return outcome;
}

} // namespace

namespace DocumentControls {

int gridMonth(int monthIndex)
{
    // For example, 0 gives 1, 11 gives 12, and 12 or -1 gives 0.
    return monthIndex >= 0 && monthIndex <= 11 ? monthIndex + 1 : 0;
}

void setTextColor(TForm1 &window, const PageModel::PageControls &controls, TColor color)
{
    WidgetLook::setTextColor(window.Label(controls.monthLabel), color);
    WidgetLook::setTextColor(window.Label(controls.yearLabel), color);
    WidgetLook::setTextColor(window.Edit(controls.edit), color);
}

QString monthName(const MemoLines &lines, int monthIndex)
{
    // An index that gridMonth rejects gives an empty name instead of reading a line outside the
    // month list.
    return gridMonth(monthIndex) != 0 ? lines.line(LanguageLines::MonthNameLines + monthIndex) : QString();
}

SingleMonth collectSingleMonth(const TForm1 &window)
{
    const PageControls controls = controlsOf(PageModel::SingleMonthPage);
    SingleMonth document;
    document.pictureFile = window.ImageKal(controls.imageKal)->FileName();
    document.monthIndex = window.DocMonth;
    // Only the year text is taken from the controls.
    document.yearText = window.Label(controls.yearLabel)->text();
    document.textLine = window.Edit(controls.edit)->text();
    document.colors = colorsOf(*window.BigKal(controls.bigKal));
    return document;
}

Project collectProject(const TForm1 &window)
{
    Project document;
    const PageControls cover = controlsOf(PageModel::CoverPage);
    document.coverPicture = window.ImageKal(cover.imageKal)->FileName();
    for (int month = 1; month <= 12; ++month) {
        const PageControls controls = monthControls(month);
        document.monthPictures[month - 1] = window.ImageKal(controls.imageKal)->FileName();
        document.texts[month - 1] = window.Edit(controls.edit)->text();
        document.months[month - 1] = colorsOf(*window.BigKal(controls.bigKal));
    }
    document.yearText = window.Label(cover.yearLabel)->text();
    document.coverText = WidgetLook::textColor(*window.Label(cover.yearLabel));
    // applyProject gives all twelve small grids the same cover colours, so the first one stands
    // for them all.
    document.coverFill = window.SmallKal(1)->BarvaPozadi();
    document.coverLine = window.SmallKal(1)->BarvaCary();
    return document;
}

Result<Outcome> apply(TForm1 &window, const QStringList &lines)
{
    // The kind comes from the magic line alone, and any other first line gives Kind::None.
    switch (const Kind kind = kindOf(lines)) {
    case Kind::SingleMonth:
        return readAndApply<SingleMonth>(window, lines, kind, readSingleMonth, applySingleMonth,
                                         Outcome::SingleMonth);
    case Kind::Project:
        return readAndApply<Project>(window, lines, kind, readProject, applyProject, Outcome::Project);
    case Kind::None:
        break;
    }
    // NotADocument is returned as a value rather than a failure, and no control has been changed.
    return Outcome::NotADocument;
}

} // namespace DocumentControls
