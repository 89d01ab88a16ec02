/*
 * Applies the year dialogs' choices to the main window: Form4's month and year to the single-month
 * page, and Form5's year to the whole project. Each marks the document modified only when the
 * value differs from the OldMonth or OldYear recorded before.
 */
#include "calendar/year-dialogs/YearDialogs.h"

#include "calendar-controls/big-month/TBigKal.h"
#include "calendar/main-window/AutoSizeLabel.h"
#include "calendar/main-window/PageModel.h"
#include "calendar/main-window/TForm1.h"
#include "calendar/wizard/Wizard.h"
#include "calendar/year-dialogs/TForm4.h"
#include "calendar/year-dialogs/TForm5.h"
#include "platform/ui/SpinEdit.h"

#include <QComboBox>

Result<> ApplyDocumentMonthYear()
{
    TForm1 &form = *Form1;
    const TForm4 &dialog = *Form4;
    const PageModel::PageControls controls = PageModel::controlsOf(PageModel::SingleMonthPage);
    TBigKal &grid = *form.BigKal(controls.bigKal);
    form.Label(controls.monthLabel)->setText(dialog.ComboBox1->currentText());
    form.Label(controls.yearLabel)->setText(QString::number(dialog.SpinEdit1->Value()));
    // The combo index is zero-based and the grid month one-based: index 8 gives setMonth(9).
    form.DocMonth = dialog.ComboBox1->currentIndex();
    grid.setMonth(form.DocMonth + 1);
    // A failing setYear returns before the modified check, with the labels and DocMonth already
    // changed.
    if (Result<> set = grid.setYear(dialog.SpinEdit1->Value()); !set)
        return set;
    if (form.DocMonth != form.OldMonth || dialog.SpinEdit1->Value() != form.OldYear)
        form.Modified = true;
    return {};
}

Result<> ApplyProjectYear()
{
    if (Result<> applied = ApplyYear(*Form5->SpinEdit1); !applied)
        return applied;
    // ChangeProjectYear set OldYear when it opened the dialog, so an unchanged year leaves
    // Modified as it was.
    if (Form5->SpinEdit1->Value() != Form1->OldYear)
        Form1->Modified = true;
    return {};
}
