#pragma once

#include "platform/files/SafeFile.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// Reading and planting whole files in tests, beside the code under test.
namespace TestFiles {

inline QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

inline void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The name a replace in the running program gives a staged ("new") or kept
// ("old") copy beside the file `targetName`, with `random` as its random part.
inline QString ownCopy(const QString &targetName, const QString &kind, const QString &random = QStringLiteral("AbC123"))
{
    return u'.' + targetName + u'.' + SafeFile::identity() + u'-' + kind + u'-' + random;
}

// Another local user, and a group that it shares with the user running the
// tests (who, being root, belongs to any).
inline constexpr uid_t OtherUser = 4242;
inline constexpr gid_t OtherUsersGroup = 4242;
inline constexpr gid_t SharedGroup = 4343;

// Runs `attempt` in a child process as OtherUser, a member of SharedGroup;
// its exit status: 0 when it returned true, 1 when false, else -1. Needs root.
inline int asOtherUser(const std::function<bool()> &attempt)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t groups[] = {SharedGroup};
        if (::setgroups(1, groups) != 0 || ::setgid(OtherUsersGroup) != 0 || ::setuid(OtherUser) != 0)
            ::_exit(2);
        ::_exit(attempt() ? 0 : 1);
    }
    int status = -1;
    const bool waited = child > 0 && ::waitpid(child, &status, 0) == child;
    return waited && WIFEXITED(status) && WEXITSTATUS(status) < 2 ? WEXITSTATUS(status) : -1;
}

// Only root can act as another user or hand names over to one; tests that
// need it skip elsewhere.
inline bool canActAsOtherUser()
{
    return ::geteuid() == 0;
}

// Gives a name (a link itself, not what it names) to OtherUser.
inline bool giveToOtherUser(const QString &path)
{
    return ::lchown(QFile::encodeName(path).constData(), OtherUser, OtherUsersGroup) == 0;
}

// Another program that holds a flock() lock on a file until the object goes;
// as root it runs as OtherUser, who only needs to be able to read the file
// (and to reach its folder).
class LockHolder
{
public:
    LockHolder(const QString &path, bool exclusive)
    {
        int held[2];
        if (::pipe(held) != 0)
            return;
        m_holder = ::fork();
        if (m_holder == 0) {
            if (::geteuid() == 0 && (::setgid(OtherUsersGroup) != 0 || ::setuid(OtherUser) != 0))
                ::_exit(2);
            const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY);
            if (file < 0 || ::flock(file, exclusive ? LOCK_EX : LOCK_SH) != 0)
                ::_exit(1);
            (void)!::write(held[1], "x", 1);
            ::pause();
            ::_exit(0);
        }
        ::close(held[1]);
        char got = 0;
        m_holding = m_holder > 0 && ::read(held[0], &got, 1) == 1;
        ::close(held[0]);
    }
    ~LockHolder()
    {
        if (m_holder > 0) {
            ::kill(m_holder, SIGKILL);
            ::waitpid(m_holder, nullptr, 0);
        }
    }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    bool holding() const { return m_holding; }

private:
    pid_t m_holder = -1;
    bool m_holding = false;
};

// Every entry under `folder`, links not followed, with what it is: a file's
// content (its size only beyond 1 MB), a link's target, or its kind.
inline QMap<QString, QByteArray> treeOf(const QString &folder)
{
    QMap<QString, QByteArray> tree;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        QByteArray &what = tree[entry.filePath()];
        if (entry.isSymLink())
            what = "link to " + entry.symLinkTarget().toUtf8();
        else if (entry.isDir())
            what = "folder";
        else if (!entry.isFile())
            what = "special";
        else if (entry.size() > 1024 * 1024)
            what = "size " + QByteArray::number(entry.size());
        else
            what = contentOf(entry.filePath());
    }
    return tree;
}

// A file system of its own, 64 KiB small, for tests of a full disk. Mounting
// needs root (or the right to mount); where it is refused, mounted() is false
// and the test skips.
class SmallFileSystem
{
public:
    SmallFileSystem()
    {
        m_mounted = m_folder.isValid()
                    && ::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                               "size=64k")
                           == 0;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

    // Fills what space is left with one file of the given name.
    void fill(const QString &name) const
    {
        QFile file(filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            while (file.write(QByteArray(4096, 'f')) > 0) {
            }
    }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
};

} // namespace TestFiles
