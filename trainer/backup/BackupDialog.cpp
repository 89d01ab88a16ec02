/*
 * A backup-folder dialog: a drive list, a folder tree, a list of the chosen folder's ".z1" and
 * ".z2" files, and the date and time of any backup found there. On its first show it centres
 * itself, and FormShow picks the program's drive and its ZALOHA folder. A drive change goes
 * through DriveComboBox1Change to showDrive, which makes a folder current; the tree's
 * current-change signal then runs showBackupState. m_folderOnDrive remembers the last folder for
 * each drive root, so returning to a drive lands where the user was. startClick runs copy() on the
 * chosen folder with a progress gauge and reports the outcome in a box.
 */
#include "trainer/backup/BackupDialog.h"

#include "platform/files/Drives.h"
#include "platform/files/PathResolver.h"
#include "platform/paint/TColor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WidgetLook.h"
#include "platform/ui/WindowPlacement.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

namespace {

// Icons by kind alone. The platform's provider may look into a file to tell
// its type, and a named pipe that another user puts in a shared folder would
// then hold the list until someone writes to it.
class KindIcons : public QAbstractFileIconProvider
{
public:
    // Declared here so that the call below finds the base's kind icon: the override taking a
    // QFileInfo would otherwise hide this overload by name.
    QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }
    // Only isDir() is asked, so a file is never opened to pick its icon.
    QIcon icon(const QFileInfo &info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo &info) const override
    {
        // The type column shows just these two words, again without reading the file.
        return info.isDir() ? QStringLiteral("Folder") : QStringLiteral("File");
    }
};

// Shared by every list, and outlives them: a list's reading thread may ask
// for an icon until the list has gone.
KindIcons *kindIcons()
{
    // A function-local static is built at the first call and lives until the program ends, after
    // every model that points to it.
    static KindIcons icons;
    return &icons;
}

// The nearest folder at or above `folder` that exists.
QString existingFolder(QString folder)
{
    // Climbs one step per turn by way of "/..": for a missing /home/u/prog/ZALOHA whose parent
    // exists, the result is /home/u/prog. The root check ends the loop even when nothing on the
    // way exists.
    while (!QFileInfo(folder).isDir() && folder != QDir::rootPath())
        folder = QDir::cleanPath(folder + QStringLiteral("/.."));
    return folder;
}

} // namespace

BackupDialog::BackupDialog(const QString &programDir, const Texts &texts, QWidget *centreOver)
    : m_programDir(programDir), m_texts(texts), m_centreOver(centreOver)
{
}

void BackupDialog::setUpControls()
{
    using namespace Colors;
    WidgetLook::setPlainTextLabels(this);
    WidgetLook::fitAutoSizedLabels(this);
    WidgetLook::setColor(*Gauge1, QPalette::Highlight, clBlue);
    for (QLabel *label : {Label1, Label3})
        WidgetLook::setTextColor(label, clBlue);
    WidgetLook::setTextColor(GroupBox1, clRed);
    for (QLabel *label : {Label2, Label4, d, c})
        WidgetLook::setTextColor(label, clBlack);
    start->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    // Each drive's root is both the shown text and the item data, and findData(root) relies on
    // that to find a drive.
    for (const Drives::Drive &drive : Drives::list())
        DriveComboBox1->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), drive.root, drive.root);

    m_folders = new QFileSystemModel(this);
    m_folders->setIconProvider(kindIcons());
    // Folders only, without "." and "..", so the tree holds just what can be chosen; read-only
    // keeps the view from renaming or deleting.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setReadOnly(true);
    DirectoryListBox1->setModel(m_folders);
    // Program folders lie deep; the names stay readable, with a scroll bar
    // when they are wider than the list.
    DirectoryListBox1->header()->setStretchLastSection(false);
    DirectoryListBox1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Only the name column stays; the other columns the model offers are hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        DirectoryListBox1->hideColumn(column);

    m_files = new QFileSystemModel(this);
    m_files->setIconProvider(kindIcons());
    m_files->setFilter(QDir::Files);
    // Only backup copies are listed; with disabling off, other files are hidden rather than
    // greyed.
    m_files->setNameFilters({QStringLiteral("*.z1"), QStringLiteral("*.z2")});
    m_files->setNameFilterDisables(false);
    m_files->setReadOnly(true);
    FileListBox1->setModel(m_files);

    connect(DriveComboBox1, &QComboBox::currentIndexChanged, this, &BackupDialog::DriveComboBox1Change);
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &BackupDialog::showBackupState);
    // The folders come in as the model reads them; the chosen one stays in sight.
    const auto keepInSight = [this] {
        // Deferred by a zero timer so that the scroll comes after the view has laid out the rows
        // just added.
        QTimer::singleShot(0, this, [this] { DirectoryListBox1->scrollTo(DirectoryListBox1->currentIndex()); });
    };
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, keepInSight);
    connect(m_folders, &QFileSystemModel::layoutChanged, this, keepInSight);
    connect(start, &QPushButton::clicked, this, &BackupDialog::startClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
}

QString BackupDialog::chosenFolder() const
{
    return m_folders->filePath(DirectoryListBox1->currentIndex());
}

bool BackupDialog::chooseFolder(const QString &folder)
{
    // Made absolute and cleaned so that it matches the paths the model hands out; "a/./b/" under
    // the working folder becomes that folder plus "/a/b".
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!QFileInfo(absolute).isDir())
        return false;
    const QString root = Drives::driveOf(absolute).root;
    const int drive = DriveComboBox1->findData(root);
    // A folder on a drive that the list does not hold cannot be shown, so it is refused.
    if (drive < 0)
        return false;
    // Stored first, because the drive change below reads the folder from this map.
    m_folderOnDrive[root] = absolute;
    // Switching to a new drive goes through the combo's change signal; the same drive emits no
    // signal, so the folder is shown directly.
    if (DriveComboBox1->currentIndex() != drive)
        DriveComboBox1->setCurrentIndex(drive);
    else
        showDrive(root, absolute);
    return true;
}

void BackupDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Placement and the start folder are set on the first show only; a later show keeps what the
    // user chose.
    if (m_shown)
        return;
    m_shown = true;
    if (m_centreOver)
        move(m_centreOver->frameGeometry().center() - QPoint(frameGeometry().width(), frameGeometry().height()) / 2);
    else
        centreOnPrimaryScreen(*this);
    FormShow();
}

void BackupDialog::FormShow()
{
    const QString zaloha = PathResolver::resolve(m_programDir, QStringLiteral("ZALOHA"));
    // Without the default folder (start-up did not make it) the nearest
    // folder above it is shown.
    m_folderOnDrive[programDrive()] = existingFolder(QDir::cleanPath(zaloha));
    // Cleared first so that the next line emits a change even when the program's drive is already
    // selected; DriveComboBox1Change ignores the -1 itself.
    DriveComboBox1->setCurrentIndex(-1);
    DriveComboBox1->setCurrentIndex(DriveComboBox1->findData(programDrive()));
    Gauge1->setValue(0);
}

QString BackupDialog::programDrive() const
{
    return Drives::driveOf(m_programDir).root;
}

void BackupDialog::DriveComboBox1Change(int index)
{
    // -1 comes from a cleared selection, as FormShow makes it.
    if (index < 0)
        return;
    const QString root = DriveComboBox1->itemData(index).toString();
    // A root that is no longer a folder, such as a drive that has gone, sends the list back to the
    // program's drive.
    if (QFileInfo(root).isDir()) {
        // A drive never visited shows its root; a remembered folder that was removed since gives
        // way to its nearest existing parent.
        showDrive(root, existingFolder(m_folderOnDrive.value(root, root)));
        return;
    }
    Gauge1->setValue(0);
    DriveComboBox1->setCurrentIndex(DriveComboBox1->findData(programDrive()));
}

void BackupDialog::showDrive(const QString &root, const QString &folder)
{
    // The tree is re-rooted only on a drive change, so moving within a drive does not reset the
    // model's root.
    if (root != m_driveRoot) {
        m_driveRoot = root;
        m_folders->setRootPath(root);
        DirectoryListBox1->setRootIndex(m_folders->index(root));
    }
    const QModelIndex at = m_folders->index(folder);
    // Each ancestor is expanded so that the target row can be seen; index() for a path starts the
    // model reading it.
    for (QModelIndex above = at.parent(); above.isValid(); above = above.parent())
        DirectoryListBox1->expand(above);
    DirectoryListBox1->expand(at);
    // Making an already current row current emits nothing, so the state is refreshed by hand.
    if (DirectoryListBox1->currentIndex() == at)
        showBackupState();
    else
        DirectoryListBox1->setCurrentIndex(at);
    DirectoryListBox1->scrollTo(at);
}

void BackupDialog::showBackupState()
{
    const QString folder = chosenFolder();
    // Remembers the folder for this drive, so a later return to the drive opens here.
    if (!m_driveRoot.isEmpty() && !folder.isEmpty())
        m_folderOnDrive[m_driveRoot] = folder;
    // Eliding on the left keeps the end of a deep path, the folder's own name, in view; the
    // tooltip holds the path whole.
    info->setText(info->fontMetrics().elidedText(folder, Qt::ElideLeft, info->width()));
    info->setToolTip(folder);
    m_files->setRootPath(folder);
    FileListBox1->setRootIndex(m_files->index(folder));
    // Label2 and Label4 show only for a folder that has an info file; otherwise the texts are
    // emptied.
    const std::optional<BankBackup::State> state = BankBackup::stateOf(folder);
    Label2->setVisible(state.has_value());
    Label4->setVisible(state.has_value());
    WidgetLook::setLabelText(d, state ? state->date : QString());
    WidgetLook::setLabelText(c, state ? state->time : QString());
    DirectoryListBox1Change(state.has_value());
}

void BackupDialog::DirectoryListBox1Change(bool) {}

void BackupDialog::setBusy(bool busy)
{
    // Only the cursor changes; the buttons stay enabled, and user input is held back by the event
    // flag in startClick.
    for (QWidget *button : {static_cast<QWidget *>(start), static_cast<QWidget *>(BitBtn1)}) {
        if (busy)
            button->setCursor(Qt::WaitCursor);
        else
            button->unsetCursor();
    }
}

void BackupDialog::startClick()
{
    setBusy(true);
    Gauge1->setValue(0);
    // The copy runs with the program folder as the working folder, and it is set again afterwards,
    // whatever the copy did to it.
    QDir::setCurrent(m_programDir);
    const Result<> copied = copy(chosenFolder(), [this](int files) {
        Gauge1->setValue(files);
        // Repaints the gauge between files, with user input excluded so that no click lands during
        // the copy.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QDir::setCurrent(m_programDir);
    setBusy(false);
    if (!copied) {
        // Copies that were made count for nothing once the whole has failed.
        Gauge1->setValue(0);
        MessageBox::show(this, m_texts.failureText + u'\n' + copied.error(), m_texts.resultCaption);
        // Refreshed because a failed backup may already have removed the folder's info file.
        showBackupState();
        return;
    }
    MessageBox::show(this, m_texts.successText, m_texts.resultCaption);
    // Success closes the dialog; on failure it stays open for another try.
    accept();
}
