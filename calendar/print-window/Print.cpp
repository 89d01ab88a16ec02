/*
 * Prints either the single-month document or the checked pages of the year project. TiskClick
 * picks the route from DocKind: the printer dialog followed by PrintCalendarPage, or the print
 * window TForm7. Both print paths copy page contents from the main window's controls into
 * PagePrinting's page structures and draw them inside Printing::print. Any returned picture
 * rectangle is kept in TForm7::PictureRect.
 */
#include "calendar/print-window/Print.h"

#include "calendar-controls/printing/PagePrinting.h"
#include "calendar/language/LanguageLines.h"
#include "calendar/main-window/AutoSizeLabel.h"
#include "calendar/main-window/PageModel.h"
#include "calendar/main-window/PrintRoute.h"
#include "calendar/main-window/TForm1.h"
#include "calendar/main-window/TForm2.h"
#include "calendar/print-window/TForm7.h"
#include "platform/paint/Canvas.h"
#include "platform/printing/Printing.h"
#include "platform/ui/Application.h"

#include "ui_TForm1.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>

using namespace PagePrinting;

namespace {

// The print window's check boxes are numbered as the project's pages.
constexpr int CoverBox = PageModel::CoverPage;
// Boxes 1..13 match pages 1..13, so a box number can be passed straight to controlsOf.
constexpr int DecemberBox = PageModel::LastMonthPage;

QString documentName()
{
    return QCoreApplication::applicationName();
}

TColor textColorOf(const QWidget &control, QPalette::ColorRole role)
{
    return TColor::fromQColor(control.palette().color(role));
}

// A month page of the project or the single-month page.
MonthPage monthPage(const TForm1 &form, int page)
{
    // Reads the page's picture, grid, both label texts, the edit text and the edit's text colour.
    const PageModel::PageControls controls = PageModel::controlsOf(page);
    return {form.ImageKal(controls.imageKal),
            form.BigKal(controls.bigKal),
            form.Label(controls.monthLabel)->text(),
            form.Label(controls.yearLabel)->text(),
            form.Edit(controls.edit)->text(),
            textColorOf(*form.Edit(controls.edit), QPalette::Text)};
}

CoverPage coverPage(const TForm1 &form)
{
    const PageModel::PageControls controls = PageModel::controlsOf(PageModel::CoverPage);
    const AutoSizeLabel &year = *form.Label(controls.yearLabel);
    CoverPage page{year.text(), textColorOf(year, QPalette::WindowText), form.ImageKal(controls.imageKal), {}};
    for (int month = 1; month <= PageModel::SmallMonthCount; ++month)
        page.months[month - 1] = form.SmallKal(month);
    return page;
}

void keepPictureRect(TForm7 &form, const std::optional<PageRect> &rect)
{
    // An empty result leaves the previous PictureRect as it was.
    if (rect)
        form.PictureRect = *rect;
}

// The caption shows at once, while the job still holds the program.
void showProgress(TForm7 &form, const QString &caption)
{
    form.setWindowTitle(caption);
    // User input is excluded, so clicks are not acted on while the job runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void drawProjectPage(TForm7 &form, Printing::PrintJob &job, int box)
{
    const TForm1 &main = form.form1();
    // Box 4, for example, is page 4, which shows month 3.
    if (box == CoverBox)
        keepPictureRect(form, PrintCoverPage(job.painter(), coverPage(main)));
    else
        keepPictureRect(form, PrintMonthPage(job.painter(), monthPage(main, box), job.pageHeight()));
}

} // namespace

void TiskClick(TForm1 &form1, TForm7 &form7)
{
    switch (printRouteFor(form1.DocKind)) {
    case PrintRoute::PrinterDialog:
        // A cancelled printer dialog prints nothing.
        if (form1.PrintDialog1())
            PrintCalendarPage(form7, *form1.ui->Tisk);
        break;
    case PrintRoute::PrintWindow:
        form7.exec();
        break;
    case PrintRoute::Nothing:
        break;
    }
}

void ConnectPrintCommand(TForm1 &form1, TForm7 &form7)
{
    QObject::connect(form1.ui->Tisk, &QAction::triggered, &form7, [&form1, &form7] { TiskClick(form1, form7); });
}

int progressPercent(int page, int pageCount)
{
    // page counts from 1. Page 3 of 8 gives 37.5, rounded half-even to 38, and page 1 of 8 gives
    // 12.5, rounded to 12.
    return Canvas::roundHalfEven(static_cast<double>(100.0L / pageCount * page));
}

void PrintCalendarPage(TForm7 &form, QAction &tisk)
{
    TForm1 &main = form.form1();
    // Print is disabled for the job and enabled again whether the job failed or not.
    tisk.setEnabled(false);
    const Result<> printed =
        Printing::print(main.Printer(), documentName(), [&](Printing::PrintJob &job) {
            keepPictureRect(form, PrintMonthPage(job.painter(), monthPage(main, PageModel::SingleMonthPage),
                                                 job.pageHeight()));
            return Result<>();
        });
    tisk.setEnabled(true);
    if (!printed)
        Application::showErrorBox(&main, printed.error());
}

void PrintProjectPages(TForm7 &form)
{
    const QString caption = form.form2().CaptionMemo.line(LanguageLines::PrintCaptionLine);
    form.setEnabled(false);
    const Result<> printed =
        Printing::print(form.form1().Printer(), documentName(), [&](Printing::PrintJob &job) {
            // page numbers the printed sheets 1..PageCount and counts only checked boxes.
            int page = 1;
            for (int box = CoverBox; box <= DecemberBox; ++box) {
                if (!form.CheckBox(box)->isChecked())
                    continue;
                drawProjectPage(form, job, box);
                // A checked December is always the last sheet: it shows 100% and opens no new
                // page.
                if (box == DecemberBox) {
                    showProgress(form, caption + QStringLiteral(" 100%"));
                    continue;
                }
                // Take boxes 1, 5 and 13 checked with PageCount 3. After box 1 comes a new page
                // and 33%, after box 5 a new page and 67%, then box 13 at 100%. When PageCount
                // equals the checked count, no blank sheet follows the last.
                if (page != form.PageCount) {
                    // A failed new page ends the job with that failure.
                    if (Result<> started = job.newPage(); !started)
                        return started;
                }
                showProgress(form, QStringLiteral("%1 %2%").arg(caption).arg(progressPercent(page, form.PageCount)));
                ++page;
            }
            return Result<>();
        });
    form.setEnabled(true);
    // On failure the print window stays open and gets its plain caption back.
    if (!printed) {
        form.setWindowTitle(caption);
        Application::showErrorBox(&form, printed.error());
        return;
    }
    form.close();
    form.setWindowTitle(caption);
}
