/*
 * Runs the programs' colour, picture, open and save dialogs, each either with a real Qt dialog or,
 * when a CommonDialogs::Script is installed, by handing the script a request and taking its next
 * queued answer instead of opening anything. Scripts nest: each new one becomes active and hands
 * the role back to the one before it when destroyed. The callers' filter strings, pipe-separated
 * pairs of description and semicolon-separated patterns, become Qt name filters. Each Execute
 * returns true only when something was chosen, and otherwise leaves its field unchanged.
 */
#include "platform/ui/CommonDialogs.h"

#include "platform/pictures/Picture.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace {

// The innermost installed script, or null; the constructor sets it and the destructor restores the
// previous one, so scripts must end in reverse order of their start, as scoped objects do.
CommonDialogs::Script *g_active = nullptr;

// Edge, in pixels, of the square preview label and of the box that larger pictures are scaled
// into.
constexpr int PreviewSide = 200;

// "All (*.jpg;*.bmp)|*.jpg;*.bmp|..." as the file dialog's name filters: the
// description without its own pattern list, then the patterns, blank-separated.
QStringList nameFilters(const QString &filter)
{
    // Strips a closing parenthesised list, with the blanks around it, from the end of a
    // description; a list holding parentheses of its own is left alone.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps over description and pattern pairs; an odd last part with no patterns is dropped and
    // an empty filter gives no entries. Example: "All (*.jpg;*.bmp)|*.jpg;*.bmp" becomes "All
    // (*.jpg *.bmp)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i);
        description.remove(trailingPatterns);
        // Empty parts from doubled or trailing semicolons are skipped, so no blank pattern reaches
        // the dialog.
        const QString patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return filters;
}

// The picture under the cursor, drawn once into the preview square (never
// larger than its own size): the label paints that image from then on.
void showPreview(QLabel &preview, const QString &path)
{
    // Cleared first so a folder, a missing file or one that fails to load shows nothing rather
    // than the previous picture.
    preview.clear();
    if (!QFileInfo(path).isFile())
        return;
    // A file that does not load leaves the preview empty.
    if (const Result<Picture> picture = Picture::load(path)) {
        const QSize natural = picture->size();
        const QSize side(PreviewSide, PreviewSide);
        // A picture that fits the square keeps its size; a larger one shrinks to fit with its
        // proportions kept, so 640 by 480 becomes 200 by 150 while 30 by 20 stays.
        const QSize shown = natural.boundedTo(side) == natural ? natural : natural.scaled(side, Qt::KeepAspectRatio);
        // No side may be zero, which scaling a very thin picture down could otherwise give.
        preview.setPixmap(QPixmap::fromImage(picture->toImage(shown.expandedTo(QSize(1, 1)))));
    }
}

} // namespace

bool ColorDialog::Execute(QWidget *owner)
{
    if (CommonDialogs::Script *script = CommonDialogs::Script::active()) {
        // The request carries the current colour; any answer other than a colour counts as Cancel
        // and leaves Color as it was.
        const auto answer = script->take({CommonDialogs::Request::Kind::Color, Color, {}, {}, {}});
        if (answer.kind != CommonDialogs::Script::Answer::Kind::Color)
            return false;
        Color = answer.color;
        return true;
    }
    // The dialog returns an invalid colour on Cancel.
    const QColor chosen = QColorDialog::getColor(Color.toQColor(), owner);
    if (!chosen.isValid())
        return false;
    Color = TColor::fromQColor(chosen);
    return true;
}

bool OpenPictureDialog::Execute(QWidget *owner)
{
    if (CommonDialogs::Script *script = CommonDialogs::Script::active()) {
        const auto answer =
            script->take({CommonDialogs::Request::Kind::OpenPicture, {}, FileName, Title, Filter});
        if (answer.kind != CommonDialogs::Script::Answer::Kind::File)
            return false;
        FileName = answer.fileName;
        return true;
    }
    // The platform's own dialog has no room for a preview; Qt's has.
    QFileDialog dialog(owner, Title);
    // Qt's own dialog is forced so that its layout is one the preview can be added to.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(nameFilters(Filter));
    // Opens in the folder of the last picture with that file already selected.
    if (!FileName.isEmpty()) {
        const QFileInfo last(FileName);
        dialog.setDirectory(last.absolutePath());
        dialog.selectFile(last.fileName());
    }
    auto *preview = new QLabel(&dialog);
    preview->setObjectName(QStringLiteral("Preview"));
    preview->setFixedSize(PreviewSide, PreviewSide);
    preview->setAlignment(Qt::AlignCenter);
    // If the layout is not a grid the preview stays unplaced, though still owned by the dialog.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    // The label is a child of the dialog, so the pointer captured here lives as long as the
    // connection can fire.
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                     [preview](const QString &path) { showPreview(*preview, path); });
    // Accepting with nothing selected counts as Cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    return true;
}

namespace {

// Runs a document dialog, or takes the script's answer; the chosen file's
// full name, or nothing on Cancel.
std::optional<QString> runDocumentDialog(QWidget *owner, const CommonDialogs::Request &request)
{
    if (CommonDialogs::Script *script = CommonDialogs::Script::active()) {
        const auto answer = script->take(request);
        if (answer.kind != CommonDialogs::Script::Answer::Kind::File)
            return std::nullopt;
        return answer.fileName;
    }
    // Every kind other than Save opens a file.
    const bool save = request.kind == CommonDialogs::Request::Kind::Save;
    QFileDialog dialog(owner, request.title);
    dialog.setNameFilters(nameFilters(request.filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Any name is accepted, including one that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    // Added to a typed name that has no suffix; open requests pass none.
    dialog.setDefaultSuffix(request.defaultExt);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

bool OpenDialog::Execute(QWidget *owner)
{
    const auto chosen =
        runDocumentDialog(owner, {CommonDialogs::Request::Kind::Open, {}, FileName, Title, Filter, {}});
    // FileName changes only when a file was chosen.
    if (chosen)
        FileName = *chosen;
    return chosen.has_value();
}

bool SaveDialog::Execute(QWidget *owner)
{
    const auto chosen =
        runDocumentDialog(owner, {CommonDialogs::Request::Kind::Save, {}, FileName, Title, Filter, DefaultExt});
    if (chosen)
        FileName = *chosen;
    return chosen.has_value();
}

namespace CommonDialogs {

Script::Script() : m_previous(g_active) { g_active = this; }

Script::~Script() { g_active = m_previous; }

void Script::answerColor(TColor color) { m_answers.push({Answer::Kind::Color, color, {}}); }

void Script::answerFile(const QString &fileName) { m_answers.push({Answer::Kind::File, {}, fileName}); }

void Script::answerCancel() { m_answers.push({}); }

Script *Script::active() { return g_active; }

// Records the request before answering, so even an unanswered one appears in the list; an empty
// queue gives a default answer.
Script::Answer Script::take(const Request &request)
{
    m_requests.push_back(request);
    if (m_answers.empty())
        return {};
    Answer answer = m_answers.front();
    m_answers.pop();
    return answer;
}

} // namespace CommonDialogs
