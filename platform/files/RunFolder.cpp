#include "platform/files/RunFolder.h"

#include "platform/files/FileSystem.h"
#include "platform/messages/PlatformMessages.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RunFolder {

namespace {

constexpr int RandomLength = 6; // mkdtemp's "XXXXXX"
// Nothing the programs write nests this deep; a deeper tree is left rather
// than walked without end.
constexpr int DeepestLevel = 16;

bool isRunFolderName(const char *name)
{
    const std::size_t prefix = std::strlen(NamePrefix);
    if (std::strncmp(name, NamePrefix, prefix) != 0 || std::strlen(name) != prefix + RandomLength)
        return false;
    for (const char *c = name + prefix; *c; ++c)
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9')))
            return false;
    return true;
}

// Calls `visit(name, status)` for each entry of the open folder `folder`,
// with what the entry is itself: a link is not followed.
template <typename Visit>
void forEachEntry(int folder, Visit visit)
{
    const int listing = ::dup(folder);
    DIR *entries = listing < 0 ? nullptr : ::fdopendir(listing);
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    while (const dirent *entry = ::readdir(entries)) {
        const char *name = entry->d_name;
        struct stat status {};
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0
            && ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0)
            visit(name, status);
    }
    ::closedir(entries);
}

// Opens the folder `name` in `at` that was seen as `seen`; -1 when anything
// else stands there now.
int openSeenFolder(int at, const char *name, const struct stat &seen)
{
    const int folder = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat opened {};
    if (folder >= 0 && (::fstat(folder, &opened) != 0 || !FileSystem::sameFile(opened, seen))) {
        ::close(folder);
        return -1;
    }
    return folder;
}

// Removes everything in the open folder `folder`, never following a link
// (unlinkat takes the link itself) and never leaving the folder's device.
void removeContents(int folder, int level)
{
    struct stat self {};
    if (level > DeepestLevel || ::fstat(folder, &self) != 0)
        return;
    forEachEntry(folder, [folder, level, &self](const char *name, const struct stat &status) {
        if (!S_ISDIR(status.st_mode)) {
            ::unlinkat(folder, name, 0);
            return;
        }
        if (status.st_dev != self.st_dev)
            return;
        const FileSystem::Descriptor inner(openSeenFolder(folder, name, status));
        if (inner.get() < 0)
            return;
        removeContents(inner.get(), level + 1);
        ::unlinkat(folder, name, AT_REMOVEDIR);
    });
}

// The folder of this run while it is held. Its lock goes with the descriptor
// when the program ends however it ends; the folder goes at a normal exit.
struct Held
{
    std::mutex mutex;
    QString path;
    int lock = -1;

    ~Held() { release(); }

    void release()
    {
        if (lock < 0)
            return;
        removeContents(lock, 0);
        ::rmdir(QFile::encodeName(path).constData());
        ::close(lock);
        lock = -1;
        path.clear();
    }
};

Held &held()
{
    static Held run;
    return run;
}

Failure notMade(const QString &temporaryFolder, const QString &reason)
{
    return Failure {PlatformMessages::cannotCreateRunFolder(temporaryFolder, reason)};
}

// Makes and locks a new folder. Another start's removeLeftovers() may take
// a folder in the moment between mkdtemp and the lock; then the lock is not
// had, or the name no longer names the folder, and a new one is made.
Result<> make(Held &run)
{
    const QString temporaryFolder = FileSystem::temporaryFolder();
    QByteArray name = QFile::encodeName(QDir(temporaryFolder).filePath(QString::fromLatin1(NamePrefix)))
                      + QByteArray(RandomLength, 'X');
    constexpr int Attempts = 8;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        std::memset(name.data() + name.size() - RandomLength, 'X', RandomLength);
        if (!::mkdtemp(name.data()))
            return notMade(temporaryFolder, FileSystem::systemError());
        const int lock = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (lock < 0)
            return notMade(temporaryFolder, FileSystem::systemError());
        // A file system that keeps no locks leaves the folder unheld; a
        // clean-up there fails to lock it the same way, and leaves it.
        const bool usable = ::flock(lock, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        struct stat locked {};
        struct stat named {};
        if (usable && ::fstat(lock, &locked) == 0 && ::lstat(name.constData(), &named) == 0
            && FileSystem::sameFile(locked, named)) {
            run.path = QFile::decodeName(name);
            run.lock = lock;
            return {};
        }
        ::close(lock);
    }
    return notMade(temporaryFolder, PlatformMessages::systemReason(EBUSY));
}

} // namespace

Result<QString> path()
{
    Held &run = held();
    const std::lock_guard guard(run.mutex);
    // A folder removed under the running program (a clean-up of old files in
    // the temporary folder) is made again.
    struct stat status {};
    if (run.lock >= 0 && (::fstat(run.lock, &status) != 0 || status.st_nlink == 0))
        run.release();
    if (run.lock < 0)
        if (const Result<> made = make(run); !made)
            return Failure {made.error()};
    return run.path;
}

void remove()
{
    Held &run = held();
    const std::lock_guard guard(run.mutex);
    run.release();
}

void removeLeftovers()
{
    const FileSystem::Descriptor parent(::open(QFile::encodeName(FileSystem::temporaryFolder()).constData(),
                                               O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
    if (parent.get() < 0)
        return;
    const uid_t user = ::geteuid();
    forEachEntry(parent.get(), [&parent, user](const char *name, const struct stat &status) {
        if (!isRunFolderName(name) || !S_ISDIR(status.st_mode) || status.st_uid != user
            || (status.st_mode & 077) != 0)
            return;
        const FileSystem::Descriptor folder(openSeenFolder(parent.get(), name, status));
        // Held by a running program (this one's own among them): not waited for.
        if (folder.get() < 0 || ::flock(folder.get(), LOCK_EX | LOCK_NB) != 0)
            return;
        removeContents(folder.get(), 0);
        ::unlinkat(parent.get(), name, AT_REMOVEDIR);
    });
}

} // namespace RunFolder
