/*
 * Implements the project menu's commands on the global main window Form1: apply one chosen colour
 * to every month of the year project, change the project year, or clear all pictures or texts.
 * ConnectProjectMenu wires each menu action to its command through connectCommand. Each colour
 * command seeds the colour chooser with one current colour and changes nothing when the chooser
 * returns no colour. The year command only prepares and runs Form5; applying its value is left to
 * that dialog.
 */
#include "calendar/project-commands/ProjectMenu.h"

#include "calendar-controls/big-month/TBigKal.h"
#include "calendar-controls/picture/TImageKal.h"
#include "calendar-controls/small-month/TSmallKal.h"
#include "calendar/main-window/AutoSizeLabel.h"
#include "calendar/main-window/PageModel.h"
#include "calendar/main-window/TForm1.h"
#include "calendar/page-commands/CommandSupport.h"
#include "calendar/year-dialogs/TForm5.h"
#include "platform/ui/SpinEdit.h"
#include "platform/ui/WidgetLook.h"

#include "ui_TForm1.h"

#include <QLineEdit>

using namespace PageModel;

namespace {

// The cover's year label. It gives the current text colour that seeds the chooser, and the year
// that ChangeProjectYear reads.
AutoSizeLabel *coverYear()
{
    return Form1->Label(controlsOf(CoverPage).yearLabel);
}

} // namespace

// One chosen colour goes to the numbers of every month grid, to every small month through
// setBarvaPisma, and to each month's text edit. It also goes to the cover year and to each month's
// month and year labels.
void ApplyProjectTextColor()
{
    const auto color = chooseColor(*Form1, WidgetLook::textColor(*coverYear()));
    if (!color)
        return;
    for (int month = 1; month <= SmallMonthCount; ++month)
        Form1->BigKal(monthControls(month).bigKal)->setBarvaCisel(*color);
    setEverySmallMonth(*Form1, &MonthControl::setBarvaPisma, *color);
    for (int month = 1; month <= SmallMonthCount; ++month)
        WidgetLook::setTextColor(Form1->Edit(monthControls(month).edit), *color);
    WidgetLook::setTextColor(coverYear(), *color);
    for (int month = 1; month <= SmallMonthCount; ++month) {
        const PageControls controls = monthControls(month);
        WidgetLook::setTextColor(Form1->Label(controls.monthLabel), *color);
        WidgetLook::setTextColor(Form1->Label(controls.yearLabel), *color);
    }
}

// The chooser is seeded from the first month's grid; setEveryGrid then gives all grids the colour.
void ApplyProjectDayNameColor()
{
    if (const auto color = chooseColor(*Form1, Form1->BigKal(monthControls(1).bigKal)->BarvaPisma()))
        setEveryGrid(*Form1, &MonthControl::setBarvaPisma, *color);
}

// The fill colour goes to both the small months and the grids, seeded from the first small month.
void ApplyProjectFillColor()
{
    if (const auto color = chooseColor(*Form1, Form1->SmallKal(1)->BarvaPozadi())) {
        setEverySmallMonth(*Form1, &MonthControl::setBarvaPozadi, *color);
        setEveryGrid(*Form1, &MonthControl::setBarvaPozadi, *color);
    }
}

void ApplyProjectLineColor()
{
    if (const auto color = chooseColor(*Form1, Form1->SmallKal(1)->BarvaCary())) {
        setEverySmallMonth(*Form1, &MonthControl::setBarvaCary, *color);
        setEveryGrid(*Form1, &MonthControl::setBarvaCary, *color);
    }
}

// If the cover label is not a number, this fails before touching Form5. Otherwise it seeds the
// spin edit and records OldYear, which ApplyProjectYear compares against to decide whether the
// project changed. It succeeds whatever the dialog's outcome.
Result<> ChangeProjectYear()
{
    const Result<int> year = integerOfCaption(coverYear()->text());
    if (!year)
        return Failure{year.error()};
    Form5->SpinEdit1->setValue(*year);
    Form1->OldYear = *year;
    Form5->exec();
    return {};
}

// Clears the cover and every month page, CoverPage to LastMonthPage inclusive.
void ClearProjectPictures()
{
    for (int page = CoverPage; page <= LastMonthPage; ++page)
        Form1->ImageKal(controlsOf(page).imageKal)->Clear();
}

void ClearProjectTexts()
{
    for (int month = 1; month <= SmallMonthCount; ++month)
        Form1->Edit(monthControls(month).edit)->clear();
}

void ConnectProjectMenu(TForm1 &form)
{
    const Ui::TForm1 &ui = *form.ui;
    connectCommand(form, ui.NastavitB, ApplyProjectTextColor);
    connectCommand(form, ui.NastavitD, ApplyProjectDayNameColor);
    connectCommand(form, ui.NastavitV, ApplyProjectFillColor);
    connectCommand(form, ui.NastavitC, ApplyProjectLineColor);
    connectCommand(form, ui.VymazatVO, ClearProjectPictures);
    connectCommand(form, ui.VymazatT, ClearProjectTexts);
    connectCommand(form, ui.ZmenitR, ChangeProjectYear);
}
