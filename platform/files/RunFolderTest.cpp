/*
 * Tests RunFolder inside a QTemporaryDir whose "tmp" folder has mode 1777 and is set as TMPDIR
 * before each case. One case plants entries as a stranger would beside a stopped run's folder and
 * checks that removeLeftovers() takes only that run's folder, by comparing whole trees before and
 * after. Another runs this same test program as a child with --end or --crash and drives it over
 * its standard input and output. The child makes its folder, writes a file and prints the path,
 * then waits for a line. It then either returns normally, so that static destructors remove its
 * folder, or ends through _exit, leaving the folder as a crash would.
 */
#include "platform/files/RunFolder.h"
#include "platform/test-support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Run as a child: makes its run folder, puts a file in it, tells its path and
// waits for a line on its input; then ends normally, or as a crash would,
// without any clean-up.
int runChild(bool crash)
{
    // The child runs without a QCoreApplication; it needs only RunFolder and QFile.
    const Result<QString> folder = RunFolder::path();
    if (!folder)
        return 2;
    QFile page(*folder + QStringLiteral("/Otazky_ZP.htm"));
    if (!page.open(QIODevice::WriteOnly) || page.write("page") != 4)
        return 2;
    page.close();
    // The parent takes the path from this first line of output.
    std::printf("%s\n", QFile::encodeName(*folder).constData());
    // Standard output is a pipe here and so is buffered, and the parent waits for the line before
    // it writes; without the flush both would wait for ever.
    std::fflush(stdout);
    char line[16];
    // End of input without a line ends the child with 3, which finish() counts as failure.
    if (!std::fgets(line, sizeof line, stdin))
        return 3;
    // _exit skips static destructors, so the folder and its file stay; the lock goes only because
    // the descriptor closes with the process.
    if (crash)
        ::_exit(0);
    // Returning through main runs the static destructors, and their release() removes the folder.
    return 0;
}

// lstat reads the entry itself, not a link's target; the permission bits come back in octal, so
// 0700 gives "700", and a missing entry gives "gone".
QString modeOf(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("gone");
    return QString::number(status.st_mode & 07777, 8);
}

} // namespace

class RunFolderTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Anyone may add entries here, but only their owner may remove them, which is the setting the
    // run folder guards against.
    QString m_shared; // a temporary folder of mode 1777, as /tmp is
    // A file outside the shared folder that planted links name; after every removal its content
    // must be unchanged.
    QString m_victim;
    const QByteArray m_victimContent = QByteArrayLiteral("the user's own file\n");

    QString sharedPath(const QString &name) const { return QDir(m_shared).filePath(name); }

    // A child run of this test program, stopped at its waiting point.
    std::unique_ptr<QProcess> startChild(const QString &how, QString &folder)
    {
        auto child = std::make_unique<QProcess>();
        // Starts this same test program with --end or --crash, which main() sends to runChild().
        child->start(QCoreApplication::applicationFilePath(), {how});
        // A nullptr stands for a child that did not start or printed nothing within ten seconds.
        if (!child->waitForStarted() || !child->waitForReadyRead(10000))
            return nullptr;
        folder = QString::fromLocal8Bit(child->readLine()).trimmed();
        return child;
    }

    static bool finish(QProcess &child)
    {
        // Ends the child's fgets wait.
        child.write("go\n");
        child.closeWriteChannel();
        // A crashing child also exits with 0 through _exit(0), so both kinds count as finished.
        return child.waitForFinished(10000) && child.exitCode() == 0;
    }

private slots:
    void init()
    {
        // Drops the folder held from an earlier case, made under its TMPDIR, so that the next
        // path() makes one under this case's TMPDIR.
        RunFolder::remove();
        // Replacing the pointer deletes the previous QTemporaryDir together with its files.
        m_dir = std::make_unique<QTemporaryDir>();
        m_shared = m_dir->filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(m_shared));
        QCOMPARE(::chmod(QFile::encodeName(m_shared).constData(), 01777), 0);
        qputenv("TMPDIR", QFile::encodeName(m_shared));
        m_victim = m_dir->filePath(QStringLiteral("thesis.txt"));
        TestFiles::put(m_victim, m_victimContent);
    }

    // Leaves no folder held and locked into the next case.
    void cleanup() { RunFolder::remove(); }

    void aRunHasAClosedFolderOfItsOwnUntilRemoved()
    {
        const Result<QString> folder = RunFolder::path();
        QVERIFY2(folder, qPrintable(folder ? QString() : folder.error()));
        QCOMPARE(QFileInfo(*folder).path(), m_shared);
        QVERIFY(QFileInfo(*folder).fileName().startsWith(QLatin1String(RunFolder::NamePrefix)));
        QCOMPARE(modeOf(*folder), QStringLiteral("700"));
        QCOMPARE(QFileInfo(*folder).ownerId(), ::geteuid());
        // Later calls give the held folder rather than a new one.
        QCOMPARE(*RunFolder::path(), *folder);

        // What the run left in it goes with it; what its links name stays.
        TestFiles::put(*folder + QStringLiteral("/Chybovnik.htm"), "page");
        QVERIFY(QDir(*folder).mkpath(QStringLiteral("sub/deeper")));
        QVERIFY(QFile::link(m_victim, *folder + QStringLiteral("/sub/deeper/link")));
        QVERIFY(QFile::link(m_dir->path(), *folder + QStringLiteral("/folder-link")));
        RunFolder::remove();
        // The folder goes, together with the nested links and the link to a folder, but the file
        // and folder those links name stay.
        QVERIFY(!QFileInfo::exists(*folder));
        QCOMPARE(TestFiles::contentOf(m_victim), m_victimContent);

        const Result<QString> next = RunFolder::path();
        QVERIFY(next);
        // After remove(), path() makes a folder under a new name.
        QVERIFY(*next != *folder);

        // Taken from under the running program, it is made again.
        QVERIFY(QDir(*next).removeRecursively());
        // path() sees that the locked folder has no links left and makes a new one.
        const Result<QString> again = RunFolder::path();
        QVERIFY(again);
        QVERIFY(QFileInfo(*again).isDir());
    }

    void aMissingTemporaryFolderIsSaidAndTriedAgain()
    {
        const QString missing = m_dir->filePath(QStringLiteral("missing"));
        qputenv("TMPDIR", QFile::encodeName(missing));
        // The failure must name the missing temporary folder and must not create it.
        const Result<QString> failed = RunFolder::path();
        QVERIFY(!failed);
        QVERIFY2(failed.error().contains(missing), qPrintable(failed.error()));
        QVERIFY(!QFileInfo::exists(missing));
        QVERIFY(QDir().mkpath(missing));
        // A failure is not remembered: once the folder exists, the next call succeeds in it.
        const Result<QString> made = RunFolder::path();
        QVERIFY(made);
        QCOMPARE(QFileInfo(*made).path(), missing);
    }

    // What stands in the temporary folder beside a stopped run's folder: only
    // that folder goes, and nothing any link names.
    void leftoversAreOnlyStoppedRunsOfTheUser_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("removed");
        QTest::newRow("stopped run") << "run" << true;
        QTest::newRow("stopped run holding links and folders") << "run with links" << true;
        QTest::newRow("held by a running program") << "held" << false;
        QTest::newRow("link to a folder of the user") << "link" << false;
        QTest::newRow("file") << "file" << false;
        QTest::newRow("named pipe") << "fifo" << false;
        QTest::newRow("open to others") << "mode 755" << false;
        QTest::newRow("name too long") << "long name" << false;
        QTest::newRow("another prefix") << "other name" << false;
        QTest::newRow("of another user") << "other user" << false;
        QTest::newRow("of another user, open to all") << "other user 777" << false;
    }
    void leftoversAreOnlyStoppedRunsOfTheUser()
    {
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        // Only root can hand entries to another user, so these rows are skipped otherwise.
        if (kind.startsWith(QStringLiteral("other user")) && !TestFiles::canActAsOtherUser())
            QSKIP("planting as another user needs root");
        // A folder of the user's own that a planted link names; its letter must survive.
        const QString userFolder = m_dir->filePath(QStringLiteral("documents"));
        QVERIFY(QDir().mkpath(userFolder));
        TestFiles::put(userFolder + QStringLiteral("/letter.txt"), "letter");

        // The prefix and six letters or digits, the shape of a real run folder's name; the "long
        // name" row has seven, and "other name" changes the prefix.
        QString name = QLatin1String(RunFolder::NamePrefix) + QStringLiteral("aB3dE9");
        if (kind == u"long name")
            name += u'x';
        else if (kind == u"other name")
            name = QStringLiteral("kestrin-ran-aB3dE9");
        const QString planted = sharedPath(name);
        const QByteArray path = QFile::encodeName(planted);
        int lock = -1;
        if (kind == u"link") {
            QVERIFY(QFile::link(userFolder, planted));
        } else if (kind == u"file") {
            TestFiles::put(planted, "file");
        } else if (kind == u"fifo") {
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        } else {
            // Every kind not handled above is a real folder of mode 0700 holding a page, as a
            // stopped run leaves it.
            QCOMPARE(::mkdir(path.constData(), 0700), 0);
            TestFiles::put(planted + QStringLiteral("/Otazky_ZP.htm"), "page");
            if (kind == u"run with links") {
                QVERIFY(QFile::link(m_victim, planted + QStringLiteral("/Zakon288.pdf")));
                QVERIFY(QFile::link(userFolder, planted + QStringLiteral("/documents")));
                QVERIFY(QDir(planted).mkpath(QStringLiteral("a/b/c")));
                // A named pipe two levels down must be unlinked, never opened.
                QCOMPARE(::mkfifo(QFile::encodeName(planted + QStringLiteral("/a/b/pipe")).constData(), 0600), 0);
            } else if (kind == u"held") {
                // This is a separate open file, so the lock conflicts with the descriptor that
                // removeLeftovers() opens, even within this one process.
                lock = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
                QCOMPARE(::flock(lock, LOCK_EX | LOCK_NB), 0);
            } else if (kind == u"mode 755") {
                QCOMPARE(::chmod(path.constData(), 0755), 0);
            } else if (kind.startsWith(QStringLiteral("other user"))) {
                QVERIFY(TestFiles::giveToOtherUser(planted + QStringLiteral("/Otazky_ZP.htm")));
                // The file inside is given away first, then the folder itself; the folder must
                // then be left alone because its owner is not this user.
                QVERIFY(TestFiles::giveToOtherUser(planted));
                if (kind.endsWith(QStringLiteral("777")))
                    QCOMPARE(::chmod(path.constData(), 0777), 0);
            }
        }
        // The snapshot is taken before this run's own folder exists; that folder is taken out of
        // the later tree at 745.
        const auto before = TestFiles::treeOf(m_dir->path());
        // This run's folder has the right name, owner and mode, so only its held lock keeps
        // removeLeftovers() from taking it.
        const Result<QString> own = RunFolder::path();
        QVERIFY(own);

        RunFolder::removeLeftovers();
        // The lock is let go only after removeLeftovers() has tried and failed to take the folder.
        if (lock >= 0)
            ::close(lock);

        QVERIFY(QFileInfo::exists(*own));
        auto expected = before;
        // A removed row expects the planted folder and everything under it to be gone, and nothing
        // else.
        if (removed)
            for (auto entry = expected.begin(); entry != expected.end();)
                entry = entry.key() == planted || entry.key().startsWith(planted + u'/') ? expected.erase(entry)
                                                                                         : std::next(entry);
        auto after = TestFiles::treeOf(m_dir->path());
        after.remove(*own);
        // The whole tree is compared, so any change outside the planted folder, such as a link's
        // target taken away, fails the case.
        QCOMPARE(after, expected);
        QCOMPARE(TestFiles::contentOf(m_victim), m_victimContent);
    }

    // Real runs: one that ends removes its folder; one that crashes leaves it
    // until a later start, which leaves a running one's alone.
    void stoppedRunsGoAndRunningOnesStay()
    {
        QString ended;
        const auto endedChild = startChild(QStringLiteral("--end"), ended);
        QVERIFY(endedChild);
        QVERIFY(QFileInfo::exists(ended + QStringLiteral("/Otazky_ZP.htm")));
        QVERIFY(finish(*endedChild));
        // A normal exit removes the folder with its file.
        QVERIFY(!QFileInfo::exists(ended));

        QString crashed;
        const auto crashedChild = startChild(QStringLiteral("--crash"), crashed);
        QVERIFY(crashedChild);
        QVERIFY(finish(*crashedChild));
        // A crashed run leaves its folder and file behind.
        QVERIFY(QFileInfo::exists(crashed + QStringLiteral("/Otazky_ZP.htm")));

        QString running;
        const auto runningChild = startChild(QStringLiteral("--end"), running);
        QVERIFY(runningChild);
        // No folder of this process is held here, because init() removed it and this case never
        // calls path().
        RunFolder::removeLeftovers();
        // The crashed run's folder has no lock any more, so it goes; the running child still holds
        // its own, which stays.
        QVERIFY(!QFileInfo::exists(crashed));
        QVERIFY(QFileInfo::exists(running + QStringLiteral("/Otazky_ZP.htm")));
        QVERIFY(finish(*runningChild));
        // The running child then removes its own folder at its normal exit.
        QVERIFY(!QFileInfo::exists(running));
    }
};

int main(int argc, char *argv[])
{
    // The child modes are picked out before QTest sees the arguments, and before any application
    // object is made.
    if (argc == 2 && (std::strcmp(argv[1], "--end") == 0 || std::strcmp(argv[1], "--crash") == 0))
        return runChild(std::strcmp(argv[1], "--crash") == 0);
    QCoreApplication app(argc, argv);
    RunFolderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RunFolderTest.moc"
