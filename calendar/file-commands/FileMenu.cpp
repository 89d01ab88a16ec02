/*
 * Runs the main window's file commands: new single month, new project, open, save and save as.
 * Every command that replaces the document first calls AskSaveChanges, which may save and which
 * reports a cancel through Form1->SaveCancelled. The link to a file lives in SaveDialog1. Tag 0
 * means untitled, so Save goes on to Save as. Tag 1 means Save writes SaveDialog1.FileName with
 * the kind's extension forced by targetOf. Opening reads the file, lets DocumentControls::apply
 * change the controls only when all of it succeeded, and then links, titles, scrolls and shows the
 * page of the kind that was read.
 */
#include "calendar/file-commands/FileMenu.h"

#include "calendar-controls/big-month/TBigKal.h"
#include "calendar-controls/picture/TImageKal.h"
#include "calendar/captions/CaptionCopies.h"
#include "calendar/dialogs/KalDialogs.h"
#include "calendar/documents/CalendarDocument.h"
#include "calendar/file-commands/DocumentControls.h"
#include "calendar/language/LanguageLines.h"
#include "calendar/main-window/AutoSizeLabel.h"
#include "calendar/main-window/PageModel.h"
#include "calendar/main-window/PageScroll.h"
#include "calendar/main-window/TForm1.h"
#include "calendar/main-window/TForm2.h"
#include "calendar/messages/DesignerMessages.h"
#include "calendar/wizard/Wizard.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"

#include "ui_TForm1.h"

#include <QAction>
#include <QLineEdit>

namespace FileMenu {

using namespace LanguageLines;

namespace {

QString languageLine(int index)
{
    return Form2->CaptionMemo.line(index);
}

// Kind 1 is a project; every other kind value gets the single-month extension.
QString extensionOf(int docKind)
{
    return docKind == 1 ? QStringLiteral(".cpr") : QStringLiteral(".cnr");
}

void setTitle(const QString &fileName)
{
    Form1->setWindowTitle(QStringLiteral("Zoziruzo - ") + fileName);
}

// A project's save target carries no extension once it is written (Rok for
// Rok.cpr), so Save as offers the bare name again. A name with more dots
// keeps its extension: without it the next save would take an inner dot for
// the extension's (Rok.2003.cpr would become Rok.cpr).
QString projectSaveTarget(const QString &target)
{
    const QString bare = CalendarDocument::withExtension(target, QString());
    // Only the file name part is checked, so a dot in a folder name does not keep the extension.
    return CalendarDocument::fileNameOf(bare).contains(u'.') ? target : bare;
}

// The save target stays as chosen: a single month saved as t1.txt is
// written as t1.cnr, and Save as offers t1.txt again.
void linkTo(const QString &target)
{
    // The Open dialog then offers the written file. SaveDialog1.FileName is left alone here, so it
    // keeps the name as chosen.
    Form1->OpenDialog1.FileName = target;
    // Tag 1 marks the document as linked, so SaveCalendar writes without asking for a name.
    Form1->SaveDialog1.Tag = 1;
    Form1->Modified = false;
    setTitle(CalendarDocument::fileNameOf(target));
}

void showSingleMonth()
{
    Form1->ui->PageControl->setCurrentWidget(Form1->TabSheet(PageModel::SingleMonthPage));
}

void showProject()
{
    Form1->ui->PageControl->setCurrentWidget(Form1->TabSheet(PageModel::ProjectSheet));
    // The project sheet is shown with its inner page control on the cover.
    Form1->ui->PageControl1->setCurrentWidget(Form1->TabSheet(PageModel::CoverPage));
}

// The forced extension may name another file than the one the dialog asked
// about; that one is asked about again. False when the user cancels.
bool chooseSaveName(SaveDialog &dialog)
{
    // Repeats until one of these happens: the user cancels, the forced target is the chosen name
    // itself, the forced target does not exist yet, or the user agrees to replace it. For example,
    // choosing stary.txt when stary.cnr exists asks about stary.cnr, and on No the dialog opens
    // again.
    for (;;) {
        if (!dialog.Execute(Form1))
            return false;
        const QString target = targetOf(dialog.FileName, Form1->DocKind);
        if (target == dialog.FileName || !FileSystem::fileExists(target))
            return true;
        const QString question = DesignerMessages::replaceQuestion(CalendarDocument::fileNameOf(target));
        // No is passed as the default answer of the replace question.
        if (MessageBox::show(Form1, question, dialog.Title, MessageBox::Yes | MessageBox::No,
                             MessageBox::Icon::Warning, MessageBox::No)
            == MessageBox::Result::Yes)
            return true;
    }
}

} // namespace

// Replaces the save target's extension with the kind's: kveten.txt with kind 0 gives kveten.cnr,
// and Rok with kind 1 gives Rok.cpr.
QString targetOf(const QString &saveTarget, int docKind)
{
    return CalendarDocument::withExtension(saveTarget, extensionOf(docKind));
}

void Connect(TForm1 &form)
{
    const Ui::TForm1 &ui = *form.ui;
    QObject::connect(ui.Novy, &QAction::triggered, &form, &NovyClick);
    QObject::connect(ui.NovyP, &QAction::triggered, &form, &NovyPClick);
    QObject::connect(ui.Otevrit, &QAction::triggered, &form, &OtevritClick);
    QObject::connect(ui.Ulozit, &QAction::triggered, &form, &SaveCalendar);
    QObject::connect(ui.UlozitJ, &QAction::triggered, &form, &SaveCalendarAs);
    // The close query lets the window close only when the save question was not cancelled.
    form.OnCloseQuery = [] { return !AskSaveChanges(); };
}

void NovyClick()
{
    // AskSaveChanges returns true on a cancel, so the new document is made only when the user did
    // not cancel.
    if (!AskSaveChanges())
        NewCalendar();
}

void NovyPClick()
{
    if (!AskSaveChanges())
        NewProject();
}

void OtevritClick()
{
    if (!AskSaveChanges())
        OpenCalendarFile();
}

bool AskSaveChanges()
{
    // Cleared first so that the returned value reflects only this call.
    Form1->SaveCancelled = false;
    // An unmodified document is never asked about, and NoSaveQuery suppresses the question
    // altogether.
    if (Form1->Modified && !Form1->NoSaveQuery) {
        switch (KalMessageDlg(languageLine(SaveQuestionLine), TMsgDlgType::mtConfirmation,
                              {mbYes, mbNo, mbCancel}, 0)) {
        case ModalResult::mrYes:
            // On an untitled document this opens Save as. A cancelled or failed save sets
            // SaveCancelled, which stops the waiting command.
            SaveCalendar();
            break;
        case ModalResult::mrNo:
            break;
        // Cancel and any other result, such as the box being closed, count as a cancel.
        default:
            Form1->SaveCancelled = true;
            break;
        }
    }
    return Form1->SaveCancelled;
}

void NewCalendar()
{
    TForm1 &window = *Form1;
    const PageModel::PageControls controls = PageModel::controlsOf(PageModel::SingleMonthPage);
    window.ImageKal(controls.imageKal)->Clear();
    const QDate today = Form2->Calendar1;
    // DocMonth is zero-based: May gives 4, and the grid gets 5.
    window.DocMonth = today.month() - 1;
    window.Label(controls.monthLabel)->setText(DocumentControls::monthName(Form2->CaptionMemo, window.DocMonth));
    window.Label(controls.yearLabel)->setText(QString::number(today.year()));
    window.Edit(controls.edit)->clear();
    DocumentControls::setTextColor(window, controls, Colors::clBlue);
    TBigKal &grid = *window.BigKal(controls.bigKal);
    grid.setMonth(window.DocMonth + 1);
    // Today's year is within the grid's years.
    (void)grid.setYear(today.year());
    grid.setBarvaCary(Colors::clOlive);
    grid.setBarvaPozadi(Colors::clSilver);
    grid.setBarvaPisma(Colors::clRed);
    grid.setBarvaCisel(Colors::clBlue);
    // Unlinked: Tag 0 makes the next Save go through Save as, which offers the untitled name with
    // the single-month extension.
    window.SaveDialog1.FileName = CaptionCopies::UntitledName() + QStringLiteral(".cnr");
    window.SaveDialog1.Tag = 0;
    window.Modified = false;
    setTitle(CaptionCopies::UntitledName() + QStringLiteral(".cnr"));
    ScrollSinglePage(*Form1);
    showSingleMonth();
}

// The untitled save target is set only once the wizard has built the
// project: a cancelled wizard leaves the shown document linked as it was.
void NewProject()
{
    if (!NewProjectWizard(CaptionCopies::UntitledName()))
        return;
    Form1->SaveDialog1.FileName = CaptionCopies::UntitledName() + QStringLiteral(".cpr");
    Form1->SaveDialog1.Tag = 0;
}

void OpenCalendarFile()
{
    // A cancelled open dialog leaves everything as it was.
    if (Form1->OpenDialog1.Execute(Form1))
        ReadCalendarFile(Form1->OpenDialog1.FileName);
}

void ReadCalendarFile(const QString &path)
{
    const Result<QStringList> lines = CalendarDocument::readFile(path);
    // Both failure paths show the error and return before any change to the link, title or page,
    // so the previous document stays shown and linked.
    if (!lines) {
        Application::showErrorBox(QApplication::activeWindow(), lines.error());
        return;
    }
    const Result<DocumentControls::Outcome> read = DocumentControls::apply(*Form1, *lines);
    if (!read) {
        Application::showErrorBox(QApplication::activeWindow(), read.error());
        return;
    }
    switch (*read) {
    case DocumentControls::Outcome::NotADocument:
        // A file that is not a document also keeps the previous link; only the invalid-file
        // message is shown.
        KalShowMessage(languageLine(InvalidFileLine));
        return;
    case DocumentControls::Outcome::SingleMonth:
    case DocumentControls::Outcome::Project:
        break;
    }
    const bool project = *read == DocumentControls::Outcome::Project;
    // The kind that was read decides the extension, not DocKind. DocKind follows the page shown,
    // and that page is switched only further down.
    Form1->SaveDialog1.FileName = targetOf(path, project ? 1 : 0);
    Form1->SaveDialog1.Tag = 1;
    Form1->Modified = false;
    setTitle(CalendarDocument::fileNameOf(path));
    if (project) {
        ScrollProjectPages(*Form1);
        showProject();
    } else {
        ScrollSinglePage(*Form1);
        showSingleMonth();
    }
}

void SaveCalendar()
{
    // Tag 0 means no file is linked yet.
    if (Form1->SaveDialog1.Tag == 0)
        SaveCalendarAs();
    else
        WriteCalendarFile();
}

void SaveCalendarAs()
{
    TForm1 &window = *Form1;
    // DocKind 1 is a project; the filter and the default extension follow the kind shown.
    const bool project = window.DocKind == 1;
    window.SaveDialog1.Filter =
        languageLine(project ? ProjectFilterLine : SingleMonthFilterLine) + (project ? QStringLiteral("|*.cpr")
                                                                                     : QStringLiteral("|*.cnr"));
    window.SaveDialog1.DefaultExt = project ? QStringLiteral("cpr") : QStringLiteral("cnr");
    // The dialog's own FileName stays the save target until a name is chosen.
    SaveDialog dialog = window.SaveDialog1;
    // A cancel sets SaveCancelled so that a waiting New, Open or close stops. SaveDialog1.FileName
    // keeps its old value.
    if (!chooseSaveName(dialog)) {
        window.SaveCancelled = true;
        return;
    }
    // Only the chosen name is taken back; the filter and the extension were set on SaveDialog1
    // itself.
    window.SaveDialog1.FileName = dialog.FileName;
    WriteCalendarFile();
}

void WriteCalendarFile()
{
    TForm1 &window = *Form1;
    // Forces the kind's extension: a project chosen as Rok.txt is written as Rok.cpr.
    const QString target = targetOf(window.SaveDialog1.FileName, window.DocKind);
    // Before the write, so that a failed one has changed it too.
    if (window.DocKind == 1)
        window.SaveDialog1.FileName = projectSaveTarget(target);
    // The document is collected from the controls of the kind shown.
    const QStringList lines = window.DocKind == 1
                                  ? CalendarDocument::write(DocumentControls::collectProject(window))
                                  : CalendarDocument::write(DocumentControls::collectSingleMonth(window));
    // On failure the link, the title and Modified stay as they were. Only a project's save target
    // may already have changed, and SaveCancelled stops a waiting command.
    if (!CalendarDocument::writeFile(target, lines)) {
        KalShowMessage(languageLine(SaveErrorLine));
        window.SaveCancelled = true;
        return;
    }
    // The title and OpenDialog1 get the target with its forced extension. SaveDialog1 keeps the
    // name as chosen or, for a project, its bare form.
    linkTo(target);
}


} // namespace FileMenu
