/*
 * Runs the new-project wizard Form3, a three-page dialog whose first page holds settings and whose
 * last holds texts, and copies its choices into the main window Form1. NewProjectWizard resets the
 * wizard and runs it modally. WizardNext and WizardBack move between pages, and on the last page
 * Next acts as Finish through BuildProjectFromWizard. That function loads all thirteen pictures
 * before changing Form1, so a picture that fails to load leaves the project as it was. Colours
 * come from four colour panels and the year from SpinEdit1; ApplyYear is shared with the year
 * dialogs.
 */
#include "calendar/wizard/Wizard.h"

#include "calendar-controls/big-month/TBigKal.h"
#include "calendar-controls/picture/TImageKal.h"
#include "calendar-controls/small-month/TSmallKal.h"
#include "calendar/main-window/AutoSizeLabel.h"
#include "calendar/main-window/PageModel.h"
#include "calendar/main-window/PageScroll.h"
#include "calendar/main-window/TForm1.h"
#include "calendar/main-window/TForm2.h"
#include "calendar/wizard/ColorPanel.h"
#include "calendar/wizard/TForm3.h"
#include "platform/ui/Application.h"
#include "platform/ui/SpinEdit.h"
#include "platform/ui/WidgetLook.h"

#include "ui_TForm1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr int SettingsPage = 0;
constexpr int TextsPage = 2;
constexpr int PageCount = 3;
constexpr int PictureEdits = 13; // Edit1 the cover, Edit2..Edit13 January..December
// Text edit 14 belongs to January and edit 25, WizardEdits, to December: month m uses 14 + m - 1.
constexpr int FirstTextEdit = 14;
constexpr int WizardEdits = 25;

// Panel 1 gives the text colour, 2 the day names, 3 the fill and 4 the lines. ResetWizard sets
// their defaults.
TColor textColor() { return Form3->Panel(1)->Color(); }
TColor dayNameColor() { return Form3->Panel(2)->Color(); }
TColor fillColor() { return Form3->Panel(3)->Color(); }
TColor lineColor() { return Form3->Panel(4)->Color(); }

// The pictures of the wizard's thirteen picture edits, an empty one for an
// empty edit; fails with the error of the first picture that will not load.
Result<QList<Picture>> loadPictures()
{
    QList<Picture> pictures;
    for (int n = 1; n <= PictureEdits; ++n) {
        const QString fileName = Form3->Edit(n)->text();
        // An empty edit still adds an empty picture, so list index n - 1 always belongs to edit n.
        if (fileName.isEmpty()) {
            pictures.append(Picture());
            continue;
        }
        Result<Picture> loaded = Picture::load(fileName);
        // Loading stops at the first failure, and the later edits are not tried.
        if (!loaded)
            return Failure{loaded.error()};
        pictures.append(*std::move(loaded));
    }
    return pictures;
}

// Back is disabled only on the settings page, and Next shows the finish caption only on the texts
// page.
void showPage(int index)
{
    Form3->PageControl1->setCurrentIndex(index);
    Form3->Button(1)->setEnabled(index != SettingsPage);
    Form3->Button(2)->setText(index == TextsPage ? Form3->FinishCaption : Form3->NextCaption);
}

} // namespace

// Reset on every call so entries from an earlier run do not carry over. Returns true only when
// accepted, which WizardNext does only after the project was built.
bool NewProjectWizard(const QString &untitledName)
{
    ResetWizard();
    Form3->UntitledProjectName = untitledName;
    return Form3->exec() == QDialog::Accepted;
}

// The year starts at Form2's calendar year, the panels at blue, red, silver and olive, and all 25
// edits empty.
void ResetWizard()
{
    TForm3 &wizard = *Form3;
    wizard.PageControl1->setCurrentIndex(SettingsPage);
    wizard.Button(1)->setEnabled(false);
    wizard.Button(2)->setText(wizard.NextCaption);
    wizard.SpinEdit1->setValue(Form2->Calendar1.year());
    wizard.Panel(1)->setColor(Colors::clBlue);
    wizard.Panel(2)->setColor(Colors::clRed);
    wizard.Panel(3)->setColor(Colors::clSilver);
    wizard.Panel(4)->setColor(Colors::clOlive);
    for (int n = 1; n <= WizardEdits; ++n)
        wizard.Edit(n)->clear();
}

// The dialog opens at the panel's colour, and the panel is unchanged when Execute returns false.
void PickPanelColor(ColorPanel &panel)
{
    Form3->ColorDialog1.Color = panel.Color();
    if (Form3->ColorDialog1.Execute(Form3))
        panel.setColor(Form3->ColorDialog1.Color);
}

void BrowsePicture(QLineEdit &edit)
{
    if (Form3->OpenPictureDialog1.Execute(Form3))
        edit.setText(Form3->OpenPictureDialog1.FileName);
}

// setMuzuVykreslit is false while the colours and year change, and is set true again before
// returning, also when setYear fails. Unlike the grid, the small month takes no number colour.
Result<> ApplyWizardToSmallKal(TSmallKal &control)
{
    control.setMuzuVykreslit(false);
    control.setBarvaPisma(dayNameColor());
    control.setBarvaPozadi(fillColor());
    control.setBarvaCary(lineColor());
    Result<> set = control.setYear(Form3->SpinEdit1->Value());
    control.setMuzuVykreslit(true);
    return set;
}

Result<> ApplyWizardToBigKal(TBigKal &control)
{
    control.setMuzuVykreslit(false);
    control.setBarvaCisel(textColor());
    control.setBarvaPisma(dayNameColor());
    control.setBarvaPozadi(fillColor());
    control.setBarvaCary(lineColor());
    Result<> set = control.setYear(Form3->SpinEdit1->Value());
    control.setMuzuVykreslit(true);
    return set;
}

// The year text goes into the cover label and every month's year label first. Then each small
// month and each month grid get the year, stopping at the first failing setYear. A failure
// therefore leaves the labels and the earlier controls already changed.
Result<> ApplyYear(const TSpinEdit &spinEdit)
{
    TForm1 &form = *Form1;
    form.Label(PageModel::controlsOf(PageModel::CoverPage).yearLabel)->setText(QString::number(spinEdit.Value()));
    for (int month = 1; month <= PageModel::SmallMonthCount; ++month)
        form.Label(PageModel::monthControls(month).yearLabel)->setText(QString::number(spinEdit.Value()));
    for (int month = 1; month <= PageModel::SmallMonthCount; ++month)
        if (Result<> set = form.SmallKal(month)->setYear(spinEdit.Value()); !set)
            return set;
    for (int month = 1; month <= PageModel::SmallMonthCount; ++month)
        if (Result<> set = form.BigKal(PageModel::monthControls(month).bigKal)->setYear(spinEdit.Value()); !set)
            return set;
    return {};
}

namespace {

// Applies the wizard in this order: small months, grids, pictures, texts, colours and year. Then
// it marks the project unmodified, titles the window with the untitled name plus .cpr, scrolls the
// pages and shows the project sheet at its cover. Any failure returns at once with the steps
// before it already applied.
Result<> applyWizard(const QList<Picture> &pictures)
{
    TForm3 &wizard = *Form3;
    TForm1 &form = *Form1;
    for (int month = 1; month <= PageModel::SmallMonthCount; ++month)
        if (Result<> applied = ApplyWizardToSmallKal(*form.SmallKal(month)); !applied)
            return applied;
    for (int month = 1; month <= PageModel::SmallMonthCount; ++month)
        if (Result<> applied = ApplyWizardToBigKal(*form.BigKal(PageModel::monthControls(month).bigKal)); !applied)
            return applied;
    // Picture edit n is for project page n.
    for (int n = 1; n <= PictureEdits; ++n)
        form.ImageKal(PageModel::controlsOf(n).imageKal)->setFileName(wizard.Edit(n)->text(), pictures.at(n - 1));
    for (int month = 1; month <= PageModel::SmallMonthCount; ++month)
        form.Edit(PageModel::monthControls(month).edit)->setText(wizard.Edit(FirstTextEdit + month - 1)->text());
    for (int month = 1; month <= PageModel::SmallMonthCount; ++month)
        WidgetLook::setTextColor(form.Edit(PageModel::monthControls(month).edit), textColor());
    WidgetLook::setTextColor(form.Label(PageModel::controlsOf(PageModel::CoverPage).yearLabel), dayNameColor());
    for (int month = 1; month <= PageModel::SmallMonthCount; ++month) {
        const PageModel::PageControls controls = PageModel::monthControls(month);
        WidgetLook::setTextColor(form.Label(controls.monthLabel), textColor());
        WidgetLook::setTextColor(form.Label(controls.yearLabel), textColor());
    }
    if (Result<> applied = ApplyYear(*wizard.SpinEdit1); !applied)
        return applied;
    form.Modified = false;
    form.setWindowTitle(QStringLiteral("Zoziruzo - ") + wizard.UntitledProjectName + QStringLiteral(".cpr"));
    ScrollProjectPages(form);
    form.ui->PageControl->setCurrentWidget(form.TabSheet(PageModel::ProjectSheet));
    form.ui->PageControl1->setCurrentWidget(form.TabSheet(PageModel::CoverPage));
    return {};
}

} // namespace

// Pictures are loaded first so that a failure there shows its error and leaves Form1 untouched.
// The value returned by showErrorBox for applyWizard's result decides in WizardNext whether the
// wizard is accepted.
bool BuildProjectFromWizard()
{
    const Result<QList<Picture>> pictures = loadPictures();
    if (!pictures) {
        Application::showErrorBox(Form3, pictures.error());
        return false;
    }
    return Application::showErrorBox(Form3, applyWizard(*pictures));
}

// On the texts page the wizard stays open when building fails.
void WizardNext()
{
    const int current = Form3->PageControl1->currentIndex();
    if (current == TextsPage) {
        if (BuildProjectFromWizard())
            Form3->accept();
        return;
    }
    // From page 0 this goes to 1 and from 1 to 2. Page 2 is handled above, so the modulo never
    // wraps here.
    showPage((current + 1) % PageCount);
}

void WizardBack()
{
    // Adding PageCount keeps the operand non-negative: 2 goes to 1, 1 to 0, and 0 would wrap to 2,
    // though Back is disabled on page 0.
    showPage((Form3->PageControl1->currentIndex() + PageCount - 1) % PageCount);
}
