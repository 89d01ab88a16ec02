/*
 * Turns a print request into one PDF and delivers it to one of three targets. Drawn jobs go
 * through print, which picks the page layout, lays the pages out through a PdfJob into a temporary
 * spool file, rewinds it and passes it to deliver. Finished PDFs from printPdf and printPdfFile go
 * to deliver directly. deliver writes the bytes to the active PdfRedirect's file or the printer
 * dialog's output file, or sends them as a single-document CUPS job. DialogScript and PdfRedirect
 * are scoped overrides held in file-wide pointers, so the one made last takes effect until it is
 * destroyed.
 */
#include "platform/printing/Printing.h"

#include "platform/files/RunFolder.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/PlatformMessages.h"
#include "platform/result/Result.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cups/cups.h>

namespace Printing {

namespace {

// The innermost live instance of each override, or null when none exists. Each constructor pushes
// itself here and each destructor restores the one it replaced, so instances must be destroyed in
// the reverse order of their construction.
DialogScript *g_dialogScript = nullptr;
PdfRedirect *g_pdfRedirect = nullptr;

// A PrintJob that draws straight into a QPdfWriter writing to the given device; it lives for one
// layOut call.
class PdfJob : public PrintJob
{
public:
    // `out` must stay open and alive for the whole job, because the writer draws into it until
    // end().
    PdfJob(QIODevice &out, const QPageLayout &layout, int resolution, const QString &documentName)
        : m_writer(&out)
    {
        m_writer.setResolution(resolution);
        m_writer.setPageLayout(layout);
        m_writer.setTitle(documentName);
        m_writer.setCreator(QCoreApplication::applicationName());
    }

    bool begin() { return m_painter.begin(&m_writer); }
    bool end() { return m_painter.end(); }

    QPainter &painter() override { return m_painter; }
    Result<> newPage() override
    {
        // Closes the current page and opens a blank one of the same layout, so callers call it
        // only between pages, never after the last one.
        if (!m_writer.newPage())
            return Failure{PlatformMessages::printerCannotStartPage()};
        return {};
    }
    // Sizes are in device pixels at the writer's resolution. For example, a full-page A4 layout is
    // 595 points wide, which gives 595 * 300 / 72 = 2479 at 300 dpi.
    int pageWidth() const override { return m_writer.width(); }
    int pageHeight() const override { return m_writer.height(); }
    int resolution() const override { return m_writer.resolution(); }

private:
    QPdfWriter m_writer;
    QPainter m_painter;
};

// Lays the whole job out as PDF into `out`; false with `error` set when the
// job could not start or its drawing failed.
bool layOut(QIODevice &out, const QPageLayout &layout, int resolution, const QString &documentName,
            const PageDrawing &draw, QString &error)
{
    PdfJob job(out, layout, resolution, documentName);
    if (!job.begin()) {
        error = PlatformMessages::printingCannotStart();
        return false;
    }
    // Even when drawing fails, the painter is ended so the writer lets go of the device. The
    // drawing's own error is passed on unchanged.
    if (const Result<> drawn = draw(job); !drawn) {
        job.end();
        error = drawn.error();
        return false;
    }
    if (!job.end()) {
        error = PlatformMessages::printingCannotFinish();
        return false;
    }
    return true;
}

// The options of the printer dialog that the queue carries out itself.
class JobOptions
{
public:
    // DuplexAuto adds no "sides" option, which leaves the queue's own default in place.
    explicit JobOptions(const QPrinter &printer)
    {
        add("copies", QByteArray::number(printer.copyCount()));
        add("collate", printer.collateCopies() ? "true" : "false");
        switch (printer.duplex()) {
        case QPrinter::DuplexLongSide: add("sides", "two-sided-long-edge"); break;
        case QPrinter::DuplexShortSide: add("sides", "two-sided-short-edge"); break;
        case QPrinter::DuplexNone: add("sides", "one-sided"); break;
        case QPrinter::DuplexAuto: break;
        }
    }
    // This object owns the option array and frees it here exactly once; copying is deleted because
    // two copies would free the same array.
    ~JobOptions() { cupsFreeOptions(m_count, m_options); }
    JobOptions(const JobOptions &) = delete;
    JobOptions &operator=(const JobOptions &) = delete;

    int count() const { return m_count; }
    cups_option_t *options() const { return m_options; }

private:
    void add(const char *name, const QByteArray &value)
    {
        m_count = cupsAddOption(name, value.constData(), m_count, &m_options);
    }

    int m_count = 0;
    cups_option_t *m_options = nullptr;
};

// The queue of `printer`, or why there is none to print on.
Result<QByteArray> queueOf(const QPrinter &printer)
{
    // An empty name means no printer was chosen and there is no default. A name unknown to
    // QPrinterInfo is no usable queue. The name goes out in local 8-bit form for the CUPS calls.
    const QString name = printer.printerName();
    if (name.isEmpty())
        return Failure{PlatformMessages::noDefaultPrinter()};
    if (QPrinterInfo::printerInfo(name).isNull())
        return Failure{PlatformMessages::printerNotValid()};
    return name.toLocal8Bit();
}

// "Print to file" in the printer dialog.
bool printsToFile(const QPrinter &printer)
{
    // Both conditions are needed: a PDF output format without a file name, or a file name alone,
    // still prints to the queue.
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

Result<> copyToFile(const QString &path, QIODevice &pdf)
{
    // The whole document is read into memory. A read shorter than the device's size, or a short
    // write, makes the callback return false.
    return SafeFile::replaceWith(path, [&pdf](QIODevice &out) {
        const QByteArray content = pdf.readAll();
        return content.size() == pdf.size() && out.write(content) == content.size();
    });
}

Result<> sendToQueue(const QPrinter &printer, QIODevice &pdf, const QString &documentName)
{
    const Result<QByteArray> queue = queueOf(printer);
    if (!queue)
        return Failure{queue.error()};
    const QByteArray title = documentName.toUtf8();
    // Reads cupsLastErrorString at the moment it is called. In cancelled(failed()) it is evaluated
    // before the cancel, so the reason reported is that of the failing call.
    const auto failed = [&printer] {
        return Failure{PlatformMessages::printingFailedOn(printer.printerName(),
                                                          QString::fromUtf8(cupsLastErrorString()))};
    };
    const JobOptions options(printer);
    const int jobId = cupsCreateJob(CUPS_HTTP_DEFAULT, queue->constData(), title.constData(), options.count(),
                                    options.options());
    if (jobId == 0)
        return failed();
    // The job is created empty and held until its document has arrived in
    // full; a job that fails part-way is taken back.
    const auto cancelled = [&](const Failure &failure) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue->constData(), jobId, 0);
        return failure;
    };
    // A document already started is closed before its job is taken back.
    const auto abandoned = [&](const Failure &failure) {
        cupsFinishDocument(CUPS_HTTP_DEFAULT, queue->constData());
        return cancelled(failure);
    };
    // The trailing 1 marks this as the job's last document, so finishing it completes the job.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue->constData(), jobId, title.constData(), CUPS_FORMAT_PDF, 1)
        != HTTP_STATUS_CONTINUE)
        return cancelled(failed());
    // The document is streamed in 64 KiB pieces, so a large spool file is never held in memory at
    // once. A zero-length read ends the loop; a negative one is a read error.
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    qint64 got = 0;
    while ((got = pdf.read(chunk.data(), chunk.size())) > 0) {
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk.constData(), size_t(got)) != HTTP_STATUS_CONTINUE)
            return abandoned(failed());
    }
    if (got < 0)
        return abandoned(Failure{PlatformMessages::printingCannotFinish(PlatformMessages::systemReason(pdf.errorString()))});
    // Statuses above the successful IPP range mean the document was refused. The document is
    // already finished at this point, so the job is only cancelled.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue->constData()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return cancelled(failed());
    return {};
}

// Where every finished job goes: the redirect's file, the printer dialog's
// file or the printer's queue.
Result<> deliver(const QPrinter &printer, QIODevice &pdf, const QString &documentName)
{
    // An empty document fails before any target is chosen, so an older redirect or dialog file
    // stays as it was.
    if (pdf.size() == 0)
        return Failure{PlatformMessages::printingCannotStart(PlatformMessages::documentEmpty())};
    if (const PdfRedirect *redirect = PdfRedirect::active())
        return copyToFile(redirect->path(), pdf);
    if (printsToFile(printer))
        return copyToFile(printer.outputFileName(), pdf);
    return sendToQueue(printer, pdf, documentName);
}

// Drawn jobs are laid out into a spool file in the program's own temporary
// folder, where a stopped job's spool goes with the folder: without that
// folder the job fails rather than spooling into the current one.
Result<QString> spoolFileTemplate()
{
    const Result<QString> folder = RunFolder::path();
    if (!folder)
        return Failure{folder.error()};
    return QDir(*folder).filePath(QStringLiteral("print-XXXXXX.pdf"));
}

} // namespace

std::unique_ptr<QPrinter> makePrinter()
{
    // HighResolution is then pinned to DotsPerInch, so every new printer lays out at that fixed
    // resolution on A4 portrait. With fullPage false, page sizes cover only the area inside the
    // margins.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setResolution(DotsPerInch);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setFullPage(false);
    return printer;
}

bool confirmPrinter(QWidget *owner, QPrinter &printer)
{
    // While a DialogScript is alive, no dialog is shown and the script's next answer decides.
    if (DialogScript *script = DialogScript::active())
        return script->take(printer);
    const int resolution = printer.resolution();
    QPrintDialog dialog(&printer, owner);
    // A job prints all of its pages.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // Choosing another printer may reset the resolution; jobs keep the one the
    // printer was made with.
    printer.setResolution(resolution);
    return confirmed;
}

Result<> print(QPrinter &printer, const QString &documentName, const PageDrawing &draw)
{
    // Under a redirect, the printer's own page setup and resolution are ignored. The PDF is always
    // A4 portrait at DotsPerInch, with the redirect's margins in millimetres.
    QPageLayout layout = printer.pageLayout();
    int resolution = printer.resolution();
    if (const PdfRedirect *redirect = PdfRedirect::active()) {
        layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, redirect->margins(),
                             QPageLayout::Millimeter);
        resolution = DotsPerInch;
    } else if (!printsToFile(printer)) {
        // Nothing is drawn for a printer that is not there.
        if (const Result<QByteArray> queue = queueOf(printer); !queue)
            return Failure{queue.error()};
    }

    const Result<QString> spoolTemplate = spoolFileTemplate();
    if (!spoolTemplate)
        return Failure{PlatformMessages::printingCannotStart(spoolTemplate.error())};
    // QTemporaryFile fills in the XXXXXX with a unique part, opens the file read-write and removes
    // it when it goes out of scope. This holds on every return path below.
    QTemporaryFile spool(*spoolTemplate);
    if (!spool.open())
        return Failure{PlatformMessages::printingCannotStart(PlatformMessages::systemReason(spool.errorString()))};
    QString error;
    if (!layOut(spool, layout, resolution, documentName, draw, error))
        return Failure{error};
    // flush pushes the laid-out PDF to disk, and seek(0) rewinds it because deliver reads from the
    // current position. Without the rewind, no bytes would be read.
    if (!spool.flush() || !spool.seek(0))
        return Failure{PlatformMessages::printingCannotFinish(PlatformMessages::systemReason(spool.errorString()))};
    return deliver(printer, spool, documentName);
}

Result<> printPdf(const QPrinter &printer, const QByteArray &pdf, const QString &documentName)
{
    // The buffer starts at position 0, so deliver reads all the bytes. An empty array fails
    // deliver's empty-document check.
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    return deliver(printer, buffer, documentName);
}

Result<> printPdfFile(const QPrinter &printer, const QString &path, const QString &documentName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{PlatformMessages::printingCannotStart(PlatformMessages::cannotOpen(path, PlatformMessages::systemReason(file.errorString())))};
    return deliver(printer, file, documentName);
}

DialogScript::DialogScript() : m_previous(g_dialogScript)
{
    g_dialogScript = this;
}

DialogScript::~DialogScript()
{
    g_dialogScript = m_previous;
}

DialogScript *DialogScript::active()
{
    return g_dialogScript;
}

void DialogScript::confirm()
{
    m_answers.push(true);
}

void DialogScript::cancel()
{
    m_answers.push(false);
}

// Every call is counted and records its printer, even when no answer is left. An empty queue of
// answers acts like cancelling the dialog.
bool DialogScript::take(QPrinter &printer)
{
    ++m_asked;
    m_lastPrinter = &printer;
    if (m_answers.empty())
        return false;
    const bool confirmed = m_answers.front();
    m_answers.pop();
    return confirmed;
}

// Redirects stack like DialogScript: the newest one is active until it is destroyed, and then the
// previous one applies again.
PdfRedirect::PdfRedirect(QString path, QMarginsF marginsMillimetres)
    : m_path(std::move(path)), m_margins(marginsMillimetres), m_previous(g_pdfRedirect)
{
    g_pdfRedirect = this;
}

PdfRedirect::~PdfRedirect()
{
    g_pdfRedirect = m_previous;
}

PdfRedirect *PdfRedirect::active()
{
    return g_pdfRedirect;
}

} // namespace Printing
