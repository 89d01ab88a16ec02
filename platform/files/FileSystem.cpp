#include "platform/files/FileSystem.h"

#include "platform/files/SafeFile.h"
#include "platform/messages/PlatformMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <optional>
#include <sys/file.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileSystem {

QString programFolder()
{
    // Works before an application object exists.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

QString temporaryFolder()
{
    // QDir::tempPath() gives "" for a folder that does not exist, and a
    // caller that appends "/" would then write into the root.
    const QString named = qEnvironmentVariable("TMPDIR");
    return QDir::cleanPath(QDir(named.isEmpty() ? QStringLiteral("/tmp") : named).absolutePath());
}

bool fileExists(const QString &path)
{
    return QFileInfo(path).isFile();
}

bool folderExists(const QString &path)
{
    return QFileInfo(path).isDir();
}

Result<> createFolder(const QString &path)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return {};
    const QString reason = systemError();
    if (folderExists(path))
        return {};
    return Failure{PlatformMessages::cannotCreateFolder(path, reason)};
}

Result<> copyFile(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return Failure{PlatformMessages::cannotRead(from, PlatformMessages::systemReason(source.errorString()))};
    bool readFailed = false;
    Result<> copied = SafeFile::replaceWith(to, [&source, &readFailed](QIODevice &out) {
        char buffer[64 * 1024];
        for (;;) {
            const qint64 got = source.read(buffer, sizeof buffer);
            if (got < 0) {
                readFailed = true;
                return false;
            }
            if (got == 0)
                return true;
            if (out.write(buffer, got) != got)
                return false;
        }
    });
    // The copy failed for the source's sake, which the target's message would not tell.
    if (readFailed)
        return Failure{PlatformMessages::cannotRead(from, PlatformMessages::systemReason(source.errorString()))};
    return copied;
}

Result<> deleteFile(const QString &path)
{
    QFile file(path);
    if (file.remove())
        return {};
    return Failure{PlatformMessages::cannotDelete(path, PlatformMessages::systemReason(file.errorString()))};
}

namespace {

Failure cannotRead(const QString &path, const QString &reason)
{
    return Failure{PlatformMessages::cannotRead(path, reason)};
}

QString tooLarge(qint64 limit)
{
    return PlatformMessages::largerThan(limit / (1024 * 1024));
}

// Only a plain file within the limit is read.
Result<> checkReadable(const QString &path, const struct stat &status, qint64 limit)
{
    if (!S_ISREG(status.st_mode))
        return cannotRead(path, PlatformMessages::notARegularFile());
    if (status.st_size > limit)
        return cannotRead(path, tooLarge(limit));
    return {};
}

} // namespace

Result<QByteArray> readWholeFile(const QString &path, qint64 limit)
{
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened: opening a device may already do something.
    struct stat status {};
    if (::stat(name.constData(), &status) != 0)
        return cannotRead(path, systemError());
    if (const Result<> readable = checkReadable(path, status, limit); !readable)
        return Failure{readable.error()};
    // Non-blocking, and checked again once open, in case the name was given to
    // a named pipe meanwhile: opening one waits for a writer otherwise.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return cannotRead(path, systemError());
    if (::fstat(file.get(), &status) != 0)
        return cannotRead(path, systemError());
    if (const Result<> readable = checkReadable(path, status, limit); !readable)
        return Failure{readable.error()};
    // The size is a hint: the file may grow or shrink while it is read.
    QByteArray bytes;
    bytes.reserve(qsizetype(status.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return cannotRead(path, systemError());
        if (got == 0)
            return bytes;
        if (bytes.size() + got > limit)
            return cannotRead(path, tooLarge(limit));
        bytes.append(buffer, got);
    }
}

Result<> writeFully(int descriptor, QByteArrayView bytes, qint64 offset)
{
    const char *next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = offset < 0 ? ::write(descriptor, next, size_t(left))
                                           : ::pwrite(descriptor, next, size_t(left), off_t(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return Failure{systemError()};
        if (written == 0)
            return Failure{PlatformMessages::systemReason(ENOSPC)};
        next += written;
        left -= written;
        if (offset >= 0)
            offset += written;
    }
    return {};
}

QString systemError()
{
    return PlatformMessages::systemReason(errno);
}

namespace {

extern "C" void wakeFromWait(int) {}

// A signal of the program's own that ends a wait in the kernel with EINTR:
// its handler does nothing and asks for no restart.
int wakeSignal()
{
    static const int signal = [] {
        const int chosen = SIGRTMIN + 5;
        struct sigaction action {};
        action.sa_handler = wakeFromWait;
        sigemptyset(&action.sa_mask);
        ::sigaction(chosen, &action, nullptr);
        return chosen;
    }();
    return signal;
}

// Wakes the calling thread every tenth of a second while it lives.
class WakeTimer
{
public:
    WakeTimer()
    {
        struct sigevent event {};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = wakeSignal();
        event._sigev_un._tid = ::gettid();
        m_made = ::timer_create(CLOCK_MONOTONIC, &event, &m_timer) == 0;
        const struct itimerspec every{{0, 100'000'000}, {0, 100'000'000}};
        m_made = m_made && ::timer_settime(m_timer, 0, &every, nullptr) == 0;
    }
    ~WakeTimer()
    {
        if (m_made)
            ::timer_delete(m_timer);
    }
    WakeTimer(const WakeTimer &) = delete;
    WakeTimer &operator=(const WakeTimer &) = delete;

    bool made() const { return m_made; }

private:
    timer_t m_timer{};
    bool m_made = false;
};

} // namespace

Result<> lockWithin(int descriptor, int operation)
{
    // Another user who can read a file can hold a lock on it for ever. The
    // wait is in the kernel, which hands the lock over as soon as it is let
    // go, and the timer's signal looks at the clock in between.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    std::optional<WakeTimer> timer;
    for (;;) {
        const int mode = timer && timer->made() ? 0 : LOCK_NB;
        if (::flock(descriptor, operation | mode) == 0)
            return {};
        // A file system that keeps no locks is used as by one program.
        if (errno == ENOLCK || errno == EOPNOTSUPP)
            return {};
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Failure{systemError()};
        if (std::chrono::steady_clock::now() >= deadline)
            return Failure{PlatformMessages::heldByAnotherProgram()};
        if (!timer)
            timer.emplace();
        else if (!timer->made())
            ::usleep(10000);
    }
}

bool sameFile(const struct stat &one, const struct stat &other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

Descriptor::~Descriptor()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

} // namespace FileSystem
