/*
 * Exercises SafeFile's single, pair and fixed-name replaces against what its header promises. On
 * every failure the old content must stay. Journals must settle pairs that a killed process left
 * part-way. Leftovers must go only when they match the program's own hidden pattern. Links and
 * planted entries must be treated as the Links mode says. init() gives each test slot a fresh
 * temporary folder, and most tests end by checking that the folder holds only the expected names.
 * Crashes are staged by forking and raising SIGKILL inside BetweenPairRenames or a writer, and
 * permission cases by dropping write access and, as root, becoming nobody in a child.
 */
#include "platform/files/SafeFile.h"
#include "platform/test-support/TestFiles.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// QtTest runs each private slot as a test case; a slot ending in _data supplies the rows that
// QFETCH reads in the slot of the same name, and init() runs before every one of them.
class SafeFileTest : public QObject
{
    Q_OBJECT

private:
    // Replaced by init() before each test; assigning a new QTemporaryDir destroys the old one,
    // which removes its folder and everything left in it.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString pathOf(const QString &name) const { return m_dir->filePath(name); }

    // Nothing but the expected files: no temporary or kept copies remain.
    void verifyFolderHolds(const QStringList &names)
    {
        // Hidden is needed because staged copies and journals begin with a dot, and NoDotAndDotDot
        // keeps . and .. out, so an empty folder compares equal to an empty list.
        QStringList present = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden
                                                            | QDir::NoDotAndDotDot);
        QStringList expected = names;
        // Both lists are sorted so that neither the listing order nor the caller's order matters.
        present.sort();
        expected.sort();
        QCOMPARE(present, expected);
    }

    // Runs `attempt` in a child process that may not write into `folder` and
    // returns its exit status: 0 when it reported success, 1 when it reported
    // failure. Root ignores permission bits, so as root the child becomes
    // "nobody" first.
    int exitOfUnprivileged(const QString &folder, const std::function<bool()> &attempt)
    {
        // r-x for everyone: the folder can still be listed and entered, but no entry can be
        // created, renamed or removed in it.
        const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                              | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
        // The test folder is opened for reading and search by all while staying writable by its
        // owner only, so a child running as nobody can reach `folder` but can write neither in it
        // nor beside it; -1 reports that the modes could not be set.
        if (!QFile::setPermissions(m_dir->path(), readOnly | QFileDevice::WriteOwner)
            || !QFile::setPermissions(folder, readOnly))
            return -1;
        // Forked so that the identity change stays in the child and the test process keeps its own
        // user.
        const pid_t child = ::fork();
        if (child == 0) {
            const gid_t nobody = 65534;
            // Supplementary groups are dropped first and the group before the user, because after
            // setuid the process may no longer change either; any failure exits with 2, which a
            // caller comparing with 1 rejects.
            if (::geteuid() == 0
                && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
                ::_exit(2);
            ::_exit(attempt() ? 0 : 1);
        }
        int status = -1;
        // When fork failed or waitpid did not return this child, `waited` is false and the result
        // is -1.
        const bool waited = child > 0 && ::waitpid(child, &status, 0) == child;
        // The owner's write permission comes back whatever the child did, so later checks and the
        // QTemporaryDir cleanup can change the folder again.
        QFile::setPermissions(folder, readOnly | QFileDevice::WriteOwner);
        // A child ended by a signal gives -1, not its signal number, so a crash never passes for
        // an ordinary 0 or 1.
        return waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static QByteArray hashOf(const QByteArray &content)
    {
        // Lowercase hexadecimal SHA-256, 64 characters, the form in which these tests write hashes
        // into journals.
        return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
    }

    // A journal as a pair replace writes it: the heading, the pair, its two
    // staged copies and the kept old first (or an empty line), two hashes.
    static QByteArray journalText(const QStringList &names, const QByteArray &firstHash, const QByteArray &secondHash)
    {
        // For names {a, b, c, d, ""} this gives "pair replace 1\na\nb\nc\nd\n\n" followed by the
        // two hashes, each ending in a newline; an empty QString is how the test writes the empty
        // line for a missing kept copy.
        return "pair replace 1\n" + names.join(u'\n').toUtf8() + '\n' + firstHash + '\n' + secondHash + '\n';
    }

private slots:
    // Run as a copy of the program under another file name, to be stopped
    // between the renames of a pair replace of the folder's q.dbf and q.dbt;
    // with "deleted" its program file is removed first.
    void initTestCase()
    {
        // Empty in an ordinary run, so the slot returns and the tests go on;
        // stoppedCopyOfAnotherNameIsSettled sets it to "<folder>|<how>" for the copy it starts.
        const QString stop = qEnvironmentVariable("SAFE_FILE_TEST_STOP");
        if (stop.isEmpty())
            return;
        const QStringList what = stop.split(u'|');
        // The step runs between the two renames, so when SIGKILL ends the copy the table is
        // already new and the memo still old, and QProcess sees a crash rather than the closing
        // _exit(1).
        const SafeFile::BetweenPairRenames killed([&what] {
            if (what.value(1) == u"deleted")
                QFile::remove(QCoreApplication::applicationFilePath());
            ::raise(SIGKILL);
        });
        (void)SafeFile::replacePair(what[0] + "/q.dbf", "new table", what[0] + "/q.dbt", "new memo");
        ::_exit(1);
    }

    // Whatever its program file is called, even one removed while it ran, a
    // copy of the program stopped part-way leaves what any copy settles.
    void stoppedCopyOfAnotherNameIsSettled_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("how");
        // Two program file names that differ from the test's own; only the second row removes its
        // program file while it runs.
        QTest::newRow("a second download") << "Varnel (1)" << "";
        QTest::newRow("a program file removed while it ran") << "Varnel" << "deleted";
    }
    void stoppedCopyOfAnotherNameIsSettled()
    {
        QFETCH(QString, program);
        QFETCH(QString, how);
        TestFiles::put(pathOf("q.dbf"), "old table");
        TestFiles::put(pathOf("q.dbt"), "old memo");
        // A separate folder for the program copy, so removing the copy cannot change the test
        // folder whose listing is checked at the end.
        QTemporaryDir programFolder;
        const QString copy = programFolder.filePath(program);
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        // ExeOwner is set explicitly so that the copied program can be started.
        QVERIFY(QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeOwner));
        QProcess stopped;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The folder and the row's mode reach the copy's initTestCase; initTestCase runs before
        // the named test function, so the copy stops in its own pair replace before any test of
        // its own runs.
        environment.insert("SAFE_FILE_TEST_STOP", m_dir->path() + u'|' + how);
        stopped.setProcessEnvironment(environment);
        stopped.start(copy, {"replacesAndCreates"});
        // The copy is given at most 30 s; one that never reached its step fails here instead of
        // hanging.
        QVERIFY(stopped.waitForFinished(30000));
        // SIGKILL shows as CrashExit; a normal exit would mean the step between the renames never
        // ran.
        QCOMPARE(stopped.exitStatus(), QProcess::CrashExit);
        // The table is already new, which confirms that the copy stopped between its renames, with
        // the journal still in place.
        QCOMPARE(TestFiles::contentOf(pathOf("q.dbf")), QByteArray("new table"));

        // This process runs under a different program file name than the copy, yet it must
        // recognise the journal and copies that the copy left and finish the pair to new.
        const Result<> settled = SafeFile::finishPairReplace(pathOf("q.dbf"), pathOf("q.dbt"));
        QVERIFY2(settled, qPrintable(settled.error()));
        QCOMPARE(TestFiles::contentOf(pathOf("q.dbf")), QByteArray("new table"));
        QCOMPARE(TestFiles::contentOf(pathOf("q.dbt")), QByteArray("new memo"));
        verifyFolderHolds({"q.dbf", "q.dbt"});
    }

    void init()
    {
        // A new QTemporaryDir for every test; the previous one, with its folder, goes as the
        // pointer is replaced.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void replacesAndCreates()
    {
        TestFiles::put(pathOf("a.dbf"), "old");
        // Over an existing file.
        QVERIFY(SafeFile::replace(pathOf("a.dbf"), "new content"));
        QCOMPARE(TestFiles::contentOf(pathOf("a.dbf")), QByteArray("new content"));
        // Empty content into a name that does not exist yet: the target is created with zero
        // bytes.
        QVERIFY(SafeFile::replace(pathOf("b.dbf"), QByteArray()));
        QCOMPARE(TestFiles::contentOf(pathOf("b.dbf")), QByteArray());
        // Neither replace may leave a staged copy behind.
        verifyFolderHolds({"a.dbf", "b.dbf"});
    }

    // As a document or a settings file may be a link to the user's own copy.
    void aLinkIsWrittenThrough()
    {
        QVERIFY(QDir(m_dir->path()).mkdir("real"));
        TestFiles::put(pathOf("real/a.txt"), "old");
        // QFile::link makes a.txt a symbolic link to real/a.txt.
        QVERIFY(QFile::link(pathOf("real/a.txt"), pathOf("a.txt")));
        QVERIFY(SafeFile::replace(pathOf("a.txt"), "new"));
        // With the default Links::Follow the link stays a link, and only the file it names gets
        // the new bytes.
        QVERIFY(QFileInfo(pathOf("a.txt")).isSymLink());
        QCOMPARE(TestFiles::contentOf(pathOf("real/a.txt")), QByteArray("new"));
        verifyFolderHolds({"a.txt", "real"});
    }

    void keepsPermissionsOfTheOldFiles()
    {
        // QFile::permissions reports the User bits for the current user as well as the Owner bits,
        // so both are set to make the comparison exact; on disk this is mode 0640.
        const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                          | QFileDevice::WriteUser | QFileDevice::ReadGroup;
        for (const char *name : {"a.txt", "q.dbf", "q.dbt"}) {
            TestFiles::put(pathOf(name), "old");
            QVERIFY(QFile::setPermissions(pathOf(name), mode));
        }
        QVERIFY(SafeFile::replace(pathOf("a.txt"), "new"));
        // The single replace and the pair replace must each carry the old mode onto their new
        // files.
        QVERIFY(SafeFile::replacePair(pathOf("q.dbf"), "new", pathOf("q.dbt"), "new"));
        for (const char *name : {"a.txt", "q.dbf", "q.dbt"})
            QCOMPARE(QFile::permissions(pathOf(name)), mode);
    }

    void failureKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("target");
        // The folder that would hold both the staged copy and the target does not exist.
        QTest::newRow("folder missing") << "missing/a.dbf";
        // A folder stands under the target's name, and a file cannot replace it.
        QTest::newRow("target is a folder") << "sub";
    }
    void failureKeepsTheOldFile()
    {
        QFETCH(QString, target);
        TestFiles::put(pathOf("keep.dbf"), "old");
        QVERIFY(QDir(m_dir->path()).mkdir("sub"));
        TestFiles::put(pathOf("sub/inside"), "x");
        const Result<> result = SafeFile::replace(pathOf(target), "new");
        QVERIFY(!result);
        // The message must name the path that was asked for, so that a user can see which save
        // failed.
        QVERIFY2(result.error().contains(pathOf(target)), qPrintable(result.error()));
        // The folder and its content stay, and no staged copy is left beside keep.dbf.
        QVERIFY(QFileInfo(pathOf("sub")).isDir());
        QCOMPARE(TestFiles::contentOf(pathOf("sub/inside")), QByteArray("x"));
        verifyFolderHolds({"keep.dbf", "sub"});
    }

    void writerFailingHalfWayKeepsTheOldFile()
    {
        TestFiles::put(pathOf("a.dbf"), "old content");
        // The writer writes part of its content and then reports failure; the partly written copy
        // must vanish and a.dbf keep every old byte.
        const Result<> result = SafeFile::replaceWith(pathOf("a.dbf"), [](QIODevice &out) {
            out.write("half of the new");
            return false;
        });
        QVERIFY(!result);
        // Even a failure that comes only from the writer carries a message.
        QVERIFY(!result.error().isEmpty());
        QCOMPARE(TestFiles::contentOf(pathOf("a.dbf")), QByteArray("old content"));
        verifyFolderHolds({"a.dbf"});
    }

    void programKilledMidWriteKeepsTheOldFile()
    {
        TestFiles::put(pathOf("a.dbf"), "old content");
        // Forked so that the kill ends only the child, and the parent can then look at what the
        // disk holds.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Killed while it writes: there is no outcome to look at.
            (void)SafeFile::replaceWith(pathOf("a.dbf"), [](QIODevice &out) {
                // 100000 bytes go into the temporary file before SIGKILL, so the process dies
                // after writing and before any rename.
                out.write(QByteArray(100000, 'n'));
                ::raise(SIGKILL);
                return true;
            });
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // WIFSIGNALED confirms that the child died by the signal and did not reach _exit(0).
        QVERIFY(WIFSIGNALED(status));
        // Only the target is compared: the killed child had no chance to remove its staged copy,
        // so the folder may still hold one.
        QCOMPARE(TestFiles::contentOf(pathOf("a.dbf")), QByteArray("old content"));
    }

    void readOnlyFolderKeepsTheOldFiles_data()
    {
        QTest::addColumn<bool>("pair");
        QTest::newRow("one file") << false;
        QTest::newRow("pair") << true;
    }
    void readOnlyFolderKeepsTheOldFiles()
    {
        QFETCH(bool, pair);
        QVERIFY(QDir(m_dir->path()).mkdir("locked"));
        const QString folder = pathOf("locked");
        // The pair sits in a subfolder so that only that subfolder is made read-only by
        // exitOfUnprivileged.
        const QString table = folder + "/q.dbf";
        const QString memo = folder + "/q.dbt";
        TestFiles::put(table, "old table");
        TestFiles::put(memo, "old memo");
        // Writable files: only a write in place could change them, and that is
        // what a safe replace never does.
        const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                              | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
        // Both targets are writable by all, so the only thing stopping a change is that the folder
        // refuses new entries and renames.
        QVERIFY(QFile::setPermissions(table, everyone) && QFile::setPermissions(memo, everyone));
        // The child runs as a user who cannot create a staged copy in `locked`, so each kind of
        // replace must report failure.
        const int status = exitOfUnprivileged(folder, [&] {
            return pair ? bool(SafeFile::replacePair(table, "new table", memo, "new memo"))
                        : bool(SafeFile::replace(table, "new table"));
        });
        // 1 means the replace reported failure; 0 would mean it claimed success, and 2 or -1 that
        // the child could not drop its rights or was not waited for.
        QCOMPARE(status, 1);
        QCOMPARE(TestFiles::contentOf(table), QByteArray("old table"));
        QCOMPARE(TestFiles::contentOf(memo), QByteArray("old memo"));
        // Hidden names are listed too, so a journal or staged copy left in the folder would fail
        // this comparison.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"q.dbf", "q.dbt"}));
    }

    void writerSeesAWritableDevice()
    {
        QVERIFY(SafeFile::replaceWith(pathOf("w.txt"), [](QIODevice &out) {
            // Two separate writes to the device must both land, in order; the writer succeeds only
            // when each write returns a positive count.
            return out.write("part one, ") > 0 && out.write("part two") > 0;
        }));
        QCOMPARE(TestFiles::contentOf(pathOf("w.txt")), QByteArray("part one, part two"));
    }

    void pairReplacesBoth_data()
    {
        QTest::addColumn<bool>("oldPairExists");
        QTest::newRow("over an old pair") << true;
        // With no old pair, both targets are created.
        QTest::newRow("new pair") << false;
    }
    void pairReplacesBoth()
    {
        QFETCH(bool, oldPairExists);
        if (oldPairExists) {
            TestFiles::put(pathOf("q.dbf"), "old table");
            TestFiles::put(pathOf("q.dbt"), "old memo");
        }
        QVERIFY(SafeFile::replacePair(pathOf("q.dbf"), "new table", pathOf("q.dbt"), "new memo"));
        QCOMPARE(TestFiles::contentOf(pathOf("q.dbf")), QByteArray("new table"));
        QCOMPARE(TestFiles::contentOf(pathOf("q.dbt")), QByteArray("new memo"));
        verifyFolderHolds({"q.dbf", "q.dbt"});
    }

    void pairFailureKeepsTheOldPair_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("remaining");
        // The memo target is a folder: the table is already renamed when the
        // memo rename fails, so the table is put back.
        QTest::newRow("second rename fails") << "q.dbf" << "memo-folder" << QStringList{"q.dbf", "q.dbt", "memo-folder"};
        // The second target's folder does not exist, so staging the memo fails, and by the header
        // that happens before either target is touched.
        QTest::newRow("second folder missing") << "q.dbf" << "missing/q.dbt" << QStringList{"q.dbf", "q.dbt", "memo-folder"};
        // The first target is a folder: the table rename fails, and the memo must stay old.
        QTest::newRow("first rename fails") << "memo-folder" << "q.dbt" << QStringList{"q.dbf", "q.dbt", "memo-folder"};
        // new.dbf did not exist before; when the memo rename over memo-folder fails, the undo must
        // remove the new.dbf just made, because the old state had no file there.
        QTest::newRow("new first removed again") << "new.dbf" << "memo-folder" << QStringList{"q.dbf", "q.dbt", "memo-folder"};
    }
    void pairFailureKeepsTheOldPair()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QStringList, remaining);
        TestFiles::put(pathOf("q.dbf"), "old table");
        TestFiles::put(pathOf("q.dbt"), "old memo");
        // memo-folder is a folder under a name that some rows use as a target, so a rename over it
        // fails.
        QVERIFY(QDir(m_dir->path()).mkdir("memo-folder"));

        // Each row joins its relative names to the test folder; the old q.dbf and q.dbt stand even
        // in rows whose targets have other names.
        const Result<> result =
            SafeFile::replacePair(pathOf(first), "new table", pathOf(second), "new memo");
        QVERIFY(!result);
        QVERIFY(!result.error().isEmpty());
        QCOMPARE(TestFiles::contentOf(pathOf("q.dbf")), QByteArray("old table"));
        QCOMPARE(TestFiles::contentOf(pathOf("q.dbt")), QByteArray("old memo"));
        // In each row `remaining` is q.dbf, q.dbt and memo-folder: no new.dbf, journal or staged
        // copy may outlive the failure.
        verifyFolderHolds(remaining);
    }

    // A program killed between the two renames leaves the table new beside
    // the old memo file, and the journal; the next finish completes the
    // replace, or undoes it when the staged second file is gone.
    void pairStoppedBetweenItsRenamesIsFinished_data()
    {
        QTest::addColumn<bool>("oldPair");
        QTest::addColumn<bool>("stagedSecondLost");
        QTest::newRow("over an old pair") << true << false;
        QTest::newRow("new pair") << false << false;
        // As the start-up of a version without journals would leave it.
        QTest::newRow("staged second file lost") << true << true;
        // With no old pair and the staged memo gone, the pair can neither be completed nor given
        // back old files, so undoing it leaves the folder empty.
        QTest::newRow("new pair, staged second file lost") << false << true;
    }
    void pairStoppedBetweenItsRenamesIsFinished()
    {
        QFETCH(bool, oldPair);
        QFETCH(bool, stagedSecondLost);
        const QByteArray oldTable = "old table";
        // The memos are 5000 and 7000 bytes long, so a memo that mixed old and new bytes would
        // differ from either expected value.
        const QByteArray oldMemo(5000, 'o');
        const QByteArray newTable = "new table";
        const QByteArray newMemo(7000, 'n');
        if (oldPair) {
            TestFiles::put(pathOf("q.dbf"), oldTable);
            TestFiles::put(pathOf("q.dbt"), oldMemo);
        }
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // SIGKILL between the renames leaves the new table, the old memo or none, the journal,
            // the staged memo and the kept old table.
            const SafeFile::BetweenPairRenames stop([] { ::raise(SIGKILL); });
            (void)SafeFile::replacePair(pathOf("q.dbf"), newTable, pathOf("q.dbt"), newMemo);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(TestFiles::contentOf(pathOf("q.dbf")), newTable);
        QCOMPARE(TestFiles::contentOf(pathOf("q.dbt")), oldPair ? oldMemo : QByteArray("<none>"));
        // removeLeftovers takes only staged "-new-" copies beside q.dbt, so the staged memo goes
        // while the journal and the kept old table stay for the finish.
        if (stagedSecondLost)
            SafeFile::removeLeftovers(pathOf("q.dbt"));

        // With the staged memo present the finish renames it in and the pair is all new; without
        // it the pair cannot be completed, so the finish undoes it, putting back the kept old
        // table or, with no old pair, removing the new one.
        const Result<> finished = SafeFile::finishPairReplace(pathOf("q.dbf"), pathOf("q.dbt"));
        QVERIFY2(finished, qPrintable(finished.error()));
        if (!stagedSecondLost) {
            QCOMPARE(TestFiles::contentOf(pathOf("q.dbf")), newTable);
            QCOMPARE(TestFiles::contentOf(pathOf("q.dbt")), newMemo);
            verifyFolderHolds({"q.dbf", "q.dbt"});
        } else if (oldPair) {
            QCOMPARE(TestFiles::contentOf(pathOf("q.dbf")), oldTable);
            QCOMPARE(TestFiles::contentOf(pathOf("q.dbt")), oldMemo);
            verifyFolderHolds({"q.dbf", "q.dbt"});
        } else {
            verifyFolderHolds({});
        }
        // Done once: a second finish finds nothing to do.
        QVERIFY(SafeFile::finishPairReplace(pathOf("q.dbf"), pathOf("q.dbt")));
    }

    // Another program's replace between its renames is not taken for one
    // that stopped: the finish waits for it.
    void runningReplaceIsWaitedFor()
    {
        TestFiles::put(pathOf("q.dbf"), "old table");
        TestFiles::put(pathOf("q.dbt"), "old memo");
        // A pipe that lets the child tell the parent when it has reached the point between its
        // renames.
        int between[2];
        QCOMPARE(::pipe(between), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The step writes one byte and then sleeps 0.3 s while still between the renames, so
            // the parent's finish meets a journal that a running replace holds.
            const SafeFile::BetweenPairRenames pause([&between] {
                (void)!::write(between[1], "x", 1);
                ::usleep(300000);
            });
            ::_exit(SafeFile::replacePair(pathOf("q.dbf"), "new table", pathOf("q.dbt"), "new memo") ? 0 : 1);
        }
        char got = 0;
        // The read blocks until the byte arrives, so the finish below starts only once the child
        // is between its renames.
        QCOMPARE(::read(between[0], &got, 1), ssize_t(1));
        // The header's wait of a few seconds covers the child's 0.3 s pause, so the finish must
        // return success without settling the child's replace as stopped.
        const Result<> finished = SafeFile::finishPairReplace(pathOf("q.dbf"), pathOf("q.dbt"));
        QVERIFY2(finished, qPrintable(finished.error()));
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // The child's own replace must also succeed, and the pair ends up wholly new.
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QCOMPARE(TestFiles::contentOf(pathOf("q.dbf")), QByteArray("new table"));
        QCOMPARE(TestFiles::contentOf(pathOf("q.dbt")), QByteArray("new memo"));
        ::close(between[0]);
        ::close(between[1]);
        verifyFolderHolds({"q.dbf", "q.dbt"});
    }

    void damagedJournalIsReported()
    {
        TestFiles::put(pathOf("q.dbf"), "table");
        // The journal's name is the first file's name followed by ".pair-journal", and "garbage"
        // is no journal the reader understands.
        TestFiles::put(pathOf("q.dbf.pair-journal"), "garbage");
        const Result<> finished = SafeFile::finishPairReplace(pathOf("q.dbf"), pathOf("q.dbt"));
        QVERIFY(!finished);
        // The failure names the journal, and the table keeps its bytes.
        QVERIFY2(finished.error().contains(pathOf("q.dbf.pair-journal")), qPrintable(finished.error()));
        QCOMPARE(TestFiles::contentOf(pathOf("q.dbf")), QByteArray("table"));
    }

    // Only the program's own hidden copies go, in exactly the letter case and
    // random part it writes, and not those a running replace holds; names a
    // user or another program may have made stay.
    void leftoversGoExceptARunningReplace_data()
    {
        QTest::addColumn<bool>("pair");
        QTest::newRow("single file") << false;
        QTest::newRow("file of a pair") << true;
    }
    void leftoversGoExceptARunningReplace()
    {
        QFETCH(bool, pair);
        using TestFiles::ownCopy;
        // Names of exactly the own pattern: for one file only the staged "new" copy goes, for a
        // pair also the kept "old" copy and a staged journal.
        const QStringList gone = pair ? QStringList{ownCopy("q.dbf", "new", "AbCd12"), ownCopy("q.dbf", "old", "zz99ZZ"),
                                                    ownCopy("q.dbf.pair-journal", "new", "x1Y2z3")}
                                      : QStringList{ownCopy("q.dbf", "new", "AbCd12")};
        // Each of these differs from the own pattern in one respect: another base or letter case,
        // uppercase "NEW", a random part of five or seven characters or one containing a dash,
        // another identity, no leading dot, or no own pattern at all; the "Runnin" copy does
        // match, and stays only because it is locked below.
        const QStringList stay{"q.dbf", "q.dbf.new-AbCd12", "Q.DBF.old-zz99ZZ", "q.dbf.old-backup", "q.dbf.new-leden2",
                               "q.dbf.pair-journal.old-mojeXX", "q.dbf.backup", ownCopy("Q.DBF", "new", "AbCd12"),
                               ownCopy("q.dbf", "NEW", "AbCd12"), ownCopy("q.dbf", "new", "AbCd1"),
                               ownCopy("q.dbf", "new", "AbCd123"), ownCopy("q.dbf", "new", "Ab-d12"),
                               ownCopy("other.dbf", "new", "AbCd12"), ".q.dbf.Jiny-new-AbCd12",
                               ownCopy("q.dbf", "new", "AbCd12").mid(1), ownCopy("q.dbf", "new", "Runnin")};
        // removeLeftovers takes staged "-new-" copies only, so for a single file the kept old copy
        // and the staged journal must stay.
        const QStringList staysForOneFile = pair ? QStringList() : QStringList{ownCopy("q.dbf", "old", "zz99ZZ"),
                                                                               ownCopy("q.dbf.pair-journal", "new", "x1Y2z3")};
        for (const QString &name : gone + stay + staysForOneFile)
            TestFiles::put(pathOf(name), "x");
        QFile running(pathOf(ownCopy("q.dbf", "new", "Runnin")));
        QVERIFY(running.open(QIODevice::ReadOnly));
        // A shared flock on this copy, lasting while `running` stays open, makes it a copy that a
        // running replace holds, and removal must skip it.
        QCOMPARE(::flock(running.handle(), LOCK_SH), 0);
        if (pair)
            SafeFile::removePairLeftovers(pathOf("q.dbf"));
        else
            SafeFile::removeLeftovers(pathOf("q.dbf"));
        verifyFolderHolds(stay + staysForOneFile);
    }

    // A file of the program's own name that is a named pipe, a folder or a
    // link is not waited on, and stays.
    void leftoverThatIsNoPlainFileStays()
    {
        const QString pipe = TestFiles::ownCopy("q.dbf", "new", "Pipe12");
        const QString folder = TestFiles::ownCopy("q.dbf", "new", "Fold12");
        const QString link = TestFiles::ownCopy("q.dbf", "new", "Link12");
        TestFiles::put(pathOf("victim.txt"), "victim");
        // A named pipe under an own name; opening a pipe with no writer can block, so the removal
        // must neither wait on it nor take it.
        QCOMPARE(::mkfifo(QFile::encodeName(pathOf(pipe)).constData(), 0600), 0);
        QVERIFY(QDir(m_dir->path()).mkdir(folder));
        // A link under an own name; following it would reach victim.txt, whose content is checked
        // at the end.
        QVERIFY(QFile::link(pathOf("victim.txt"), pathOf(link)));
        SafeFile::removePairLeftovers(pathOf("q.dbf"));
        // QDir::System is needed for the pipe to be listed; the listing is sorted by name for
        // comparison with the sorted expected list.
        QStringList present = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                            | QDir::NoDotAndDotDot, QDir::Name);
        QStringList expected{pipe, folder, link, "victim.txt"};
        expected.sort();
        QCOMPARE(present, expected);
        QCOMPARE(TestFiles::contentOf(pathOf("victim.txt")), QByteArray("victim"));
    }

    // A pair replace killed between its renames leaves its journal and copies;
    // the next replace of the pair settles that one before it starts.
    void replaceAfterAStoppedOneLeavesNoStrayCopies()
    {
        TestFiles::put(pathOf("q.dbf"), "old table");
        TestFiles::put(pathOf("q.dbt"), "old memo");
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            const SafeFile::BetweenPairRenames stop([] { ::raise(SIGKILL); });
            (void)SafeFile::replacePair(pathOf("q.dbf"), "new table", pathOf("q.dbt"), "new memo");
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        // The killed replace left its journal and copies, and this replace settles them before it
        // starts; the listing below shows that none of them remains.
        QVERIFY(SafeFile::replacePair(pathOf("q.dbf"), "newer table", pathOf("q.dbt"), "newer memo"));
        QCOMPARE(TestFiles::contentOf(pathOf("q.dbf")), QByteArray("newer table"));
        QCOMPARE(TestFiles::contentOf(pathOf("q.dbt")), QByteArray("newer memo"));
        verifyFolderHolds({"q.dbf", "q.dbt"});
    }

    // Settled, but its journal and copy cannot be removed from a folder that
    // may not be written: that is no success.
    void journalThatCannotBeRemovedIsAFailure()
    {
        QVERIFY(QDir(m_dir->path()).mkdir("locked"));
        const QString folder = pathOf("locked");
        TestFiles::put(folder + "/q.dbf", "new table");
        TestFiles::put(folder + "/q.dbt", "new memo");
        // A staged memo beside a pair that already holds the new contents described by the
        // journal's hashes, so only removing the journal and the copy is left to do.
        const QString staged = TestFiles::ownCopy("q.dbt", "new");
        TestFiles::put(folder + u'/' + staged, "new memo");
        // The five names are the pair, the staged table, which no longer exists, and the staged
        // memo, followed by an empty line for no kept old table.
        TestFiles::put(folder + "/q.dbf.pair-journal",
                       journalText({"q.dbf", "q.dbt", TestFiles::ownCopy("q.dbf", "new"), staged, QString()},
                                   hashOf("new table"), hashOf("new memo")));
        // The finish runs as a user who may not write the folder, so the journal and the copy
        // cannot be removed, and the finish must report failure.
        const int status = exitOfUnprivileged(folder, [&] {
            return bool(SafeFile::finishPairReplace(folder + "/q.dbf", folder + "/q.dbt"));
        });
        QCOMPARE(status, 1);
        // The journal stays for a later finish, and the memo, already new, keeps its bytes.
        QVERIFY(QFile::exists(folder + "/q.dbf.pair-journal"));
        QCOMPARE(TestFiles::contentOf(folder + "/q.dbt"), QByteArray("new memo"));
    }

    // Journals that are not the program's own record of this pair: nothing
    // outside the pair changes, the pair is as it was or whole new, and a
    // damaged journal stays and is named in the failure.
    void hostileJournal_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<bool>("damaged");
        // In `lines`, "@" is the test folder; T, M, N and E are the hashes of
        // the old table and memo, the new memo and the decoy evil.txt.
        const QString sf = TestFiles::ownCopy("q.dbf", "new");
        const QString ss = TestFiles::ownCopy("q.dbt", "new");
        const QString k = TestFiles::ownCopy("q.dbf", "old");
        // Text rows: `lines` holds the journal's seven lines separated by "|", with an empty fifth
        // field where no old copy was kept.
        const auto row = [](const QString &name, const QString &lines, bool damaged) {
            QTest::newRow(qPrintable(name)) << "text" << lines << damaged;
        };
        // Each damaged row breaks one rule from the header: names outside the folder, staged names
        // that are the pair or the decoys, another pair, a folder, ".." or an absolute path in a
        // name, a pattern, letter case or identity other than the program's own, or a hash that is
        // not hexadecimal.
        row("staged names outside the folder", "q.dbf|q.dbt|../decoy/thesis.txt|@/decoy/victim.txt||N|N", true);
        row("a decoy renamed over a decoy", "q.dbf|../decoy/victim.txt|" + sf + "|../decoy/evil.txt||T|E", true);
        row("staged names are the pair", "q.dbf|q.dbt|q.dbf|q.dbt||T|N", true);
        row("kept copy is the pair", "q.dbf|q.dbt|" + sf + "|" + ss + "|q.dbt|T|N", true);
        row("other pair", "r.dbf|q.dbt|" + sf + "|" + ss + "||T|N", true);
        row("name with a folder", "q.dbf|q.dbt|sub/" + sf + "|" + ss + "||T|N", true);
        row("name with ..", "q.dbf|q.dbt|../bank/" + sf + "|" + ss + "||T|N", true);
        row("absolute name", "q.dbf|q.dbt|@/bank/" + sf + "|" + ss + "||T|N", true);
        row("old name pattern", "q.dbf|q.dbt|q.dbf.new-AbC123|q.dbt.new-AbC123||T|N", true);
        row("other letter case", "q.dbf|q.dbt|" + sf.toUpper() + "|" + ss + "||T|N", true);
        row("another program's copy", "q.dbf|q.dbt|.q.dbf.Jiny-new-AbC123|" + ss + "||T|N", true);
        row("hash not hexadecimal", "q.dbf|q.dbt|" + sf + "|" + ss + "||T|" + QString(64, u'z'), true);
        // Well-formed rows: with hashes that match, the finish completes to the new memo; with E,
        // which matches neither file, the old pair must stay.
        row("hashes match: finished", "q.dbf|q.dbt|" + sf + "|" + ss + "|" + k + "|T|N", false);
        row("hashes do not match: old pair stays", "q.dbf|q.dbt|" + sf + "|" + ss + "|" + k + "|E|E", false);
        // These kinds are built in hostileJournal: a changed heading, an end cut off, an empty
        // file, a folder, links, a named pipe or a 1 GB file.
        QTest::newRow("unknown version") << "version" << "q.dbf|q.dbt|" + sf + "|" + ss + "||T|N" << true;
        QTest::newRow("truncated") << "truncated" << "q.dbf|q.dbt|" + sf + "|" + ss + "||T|N" << true;
        QTest::newRow("empty") << "empty" << QString() << true;
        QTest::newRow("folder") << "folder" << QString() << true;
        QTest::newRow("link to a good journal") << "link" << "q.dbf|q.dbt|" + sf + "|" + ss + "||T|N" << true;
        // /dev/zero reads without end and the sparse file holds 1 GB; the header counts a journal
        // that is no plain file or is too large as damaged.
        QTest::newRow("link to /dev/zero") << "zero" << QString() << true;
        QTest::newRow("named pipe") << "pipe" << QString() << true;
        QTest::newRow("sparse 1 GB") << "large" << QString() << true;
    }
    void hostileJournal()
    {
        QFETCH(QString, kind);
        QFETCH(QString, lines);
        QFETCH(bool, damaged);
        // bank/ holds the pair, decoy/ holds files that a hostile journal may name, and bank/sub
        // holds an own-named copy outside the pair's folder.
        QVERIFY(QDir(m_dir->path()).mkpath("bank/sub") && QDir(m_dir->path()).mkdir("decoy"));
        const QString table = pathOf("bank/q.dbf");
        const QString memo = pathOf("bank/q.dbt");
        const QString journal = table + ".pair-journal";
        TestFiles::put(table, "old table");
        TestFiles::put(memo, "old memo");
        // Every copy that some row names is made, in the own pattern and in each decoy variant, so
        // a finish that obeyed a damaged journal would find real files to move.
        TestFiles::put(pathOf("bank/sub/" + TestFiles::ownCopy("q.dbf", "new")), "old table");
        TestFiles::put(pathOf("bank/" + TestFiles::ownCopy("q.dbf", "new")), "old table");
        TestFiles::put(pathOf("bank/" + TestFiles::ownCopy("q.dbt", "new")), "new memo");
        TestFiles::put(pathOf("bank/" + TestFiles::ownCopy("q.dbf", "old")), "old table");
        TestFiles::put(pathOf("bank/" + TestFiles::ownCopy("q.dbf", "new").toUpper()), "old table");
        TestFiles::put(pathOf("bank/.q.dbf.Jiny-new-AbC123"), "old table");
        TestFiles::put(pathOf("bank/q.dbf.new-AbC123"), "old table");
        TestFiles::put(pathOf("bank/q.dbt.new-AbC123"), "new memo");
        for (const char *name : {"thesis.txt", "victim.txt"})
            TestFiles::put(pathOf(QStringLiteral("decoy/") + name), name);
        TestFiles::put(pathOf("decoy/evil.txt"), "evil");

        QString text = lines;
        // "@" becomes the absolute test folder, for the rows that name absolute paths.
        text.replace(u'@', m_dir->path());
        QStringList fields = text.split(u'|');
        QByteArray content;
        // Only text rows split into seven fields; in the other rows content stays empty, so the
        // "empty" kind writes an empty journal.
        if (fields.size() == 7) {
            QList<QByteArray> hashes;
            for (const QString &hash : fields.mid(5))
                hashes << (hash == u"T" ? hashOf("old table")
                           : hash == u"M" ? hashOf("old memo")
                           : hash == u"N" ? hashOf("new memo")
                           : hash == u"E" ? hashOf("evil")
                                          : hash.toLatin1());
            content = journalText(fields.mid(0, 5), hashes[0], hashes[1]);
        }
        if (kind == u"version")
            content.replace("pair replace 1", "pair replace 2");
        else if (kind == u"truncated")
            content.chop(40);
        if (kind == u"folder")
            QVERIFY(QDir().mkdir(journal));
        else if (kind == u"link") {
            TestFiles::put(pathOf("decoy/journal"), content);
            // A good journal reached through a link must still be rejected, because the journal
            // itself is no plain file.
            QVERIFY(QFile::link(pathOf("decoy/journal"), journal));
        } else if (kind == u"zero")
            QVERIFY(QFile::link("/dev/zero", journal));
        else if (kind == u"pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(journal).constData(), 0600), 0);
        else if (kind == u"large") {
            QFile sparse(journal);
            // resize on the newly opened file makes it 1 GiB (1 << 30 bytes) without writing any
            // data.
            QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(1) << 30));
        } else
            TestFiles::put(journal, content);

        // A snapshot of every file under the test folder; a damaged journal must leave it
        // identical.
        QMap<QString, QByteArray> before = TestFiles::treeOf(m_dir->path());
        const Result<> finished = SafeFile::finishPairReplace(table, memo);
        QMap<QString, QByteArray> after = TestFiles::treeOf(m_dir->path());
        if (damaged) {
            QVERIFY(!finished);
            QVERIFY2(finished.error().contains(journal), qPrintable(finished.error()));
            QCOMPARE(after, before);
            return;
        }
        QVERIFY2(finished, qPrintable(finished.error()));
        // Either the old pair stays or the memo becomes new; the table reads "old table" in both
        // cases because the staged table holds the same bytes.
        const QByteArray pair = TestFiles::contentOf(table) + '|' + TestFiles::contentOf(memo);
        QVERIFY2(pair == "old table|old memo" || pair == "old table|new memo", pair.constData());
        // Only the pair, the journal and the copies it named may change.
        for (const QString &named : {table, memo, journal, pathOf("bank/" + TestFiles::ownCopy("q.dbf", "new")),
                                     pathOf("bank/" + TestFiles::ownCopy("q.dbt", "new")),
                                     pathOf("bank/" + TestFiles::ownCopy("q.dbf", "old"))}) {
            before.remove(named);
            after.remove(named);
        }
        QCOMPARE(after, before);
        // A settled journal is removed.
        QVERIFY(!QFile::exists(journal));
    }

    void fullDiskNamesTheCause_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("replace") << "replace";
        QTest::newRow("replace by a writer") << "writer";
        QTest::newRow("pair") << "pair";
    }
    void fullDiskNamesTheCause()
    {
        QFETCH(QString, how);
        // A small file system is mounted for the test; where the environment forbids that, the
        // test is skipped.
        const TestFiles::SmallFileSystem disk;
        if (!disk.mounted())
            QSKIP("Mounting a small file system is not allowed here.");
        const QString table = disk.filePath(QStringLiteral("q.dbf"));
        const QString memo = disk.filePath(QStringLiteral("q.dbt"));
        TestFiles::put(table, "old table");
        TestFiles::put(memo, "old memo");
        // 100 KiB of new content, more than the small file system is meant to hold, so writing the
        // staged copy runs out of space.
        const QByteArray big(100 * 1024, 'n');
        Result<> result;
        if (how == u"replace")
            result = SafeFile::replace(table, big);
        else if (how == u"writer")
            result = SafeFile::replaceWith(table, [&big](QIODevice &out) { return out.write(big) == big.size(); });
        else
            result = SafeFile::replacePair(table, "new table", memo, big);
        QVERIFY(!result);
        // The message must include the system's own reason for the failure, in the wording the
        // test expects.
        QVERIFY2(result.error().contains(QStringLiteral("na zařízení není místo")), qPrintable(result.error()));
        QCOMPARE(TestFiles::contentOf(table), QByteArray("old table"));
        QCOMPARE(TestFiles::contentOf(memo), QByteArray("old memo"));
        QCOMPARE(QDir(disk.filePath(QString())).entryList(QDir::Files), QStringList({"q.dbf", "q.dbt"}));
    }

    // A fixed name in a folder that others share (mode 1777): whatever link
    // was planted under it, the name gets the new file, and what the link
    // names is neither written, made, nor lends its permissions.
    void replacingANameNeverFollowsALink_data()
    {
        QTest::addColumn<QString>("target"); // what the planted link names
        QTest::newRow("a file") << "home/thesis.txt";
        QTest::newRow("a file that is not there") << "home/new.txt";
        QTest::newRow("a link to a file") << "home-link";
        QTest::newRow("a folder") << "home";
        QTest::newRow("itself") << "shared/page.htm";
    }
    void replacingANameNeverFollowsALink()
    {
        QFETCH(QString, target);
        QVERIFY(QDir(m_dir->path()).mkdir("home"));
        QVERIFY(QDir(m_dir->path()).mkdir("shared"));
        // 01777: writable by all and sticky, like a shared temporary folder.
        QCOMPARE(::chmod(QFile::encodeName(pathOf("shared")).constData(), 01777), 0);
        TestFiles::put(pathOf("home/thesis.txt"), "the user's own");
        // The user's file is writable by all, so a replace that followed the link could write it,
        // and that mode must not carry over to the new file.
        QCOMPARE(::chmod(QFile::encodeName(pathOf("home/thesis.txt")).constData(), 0666), 0);
        QVERIFY(QFile::link(pathOf("home/thesis.txt"), pathOf("home-link")));
        const QString name = pathOf("shared/page.htm");
        // The planted link names the user's file, a name that does not exist, another link, a
        // folder, or itself.
        QVERIFY(QFile::link(pathOf(target), name));

        QVERIFY(SafeFile::replaceName(name, "page"));
        const QFileInfo written(name);
        QVERIFY(!written.isSymLink());
        QVERIFY(written.isFile());
        QCOMPARE(TestFiles::contentOf(name), QByteArray("page"));
        // Apart from the User bits that Qt reports for the current user, only owner read and write
        // remain: mode 0600.
        QCOMPARE(written.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(TestFiles::contentOf(pathOf("home/thesis.txt")), QByteArray("the user's own"));
        // home still holds only thesis.txt, so nothing was made through a link to the missing
        // new.txt.
        QCOMPARE(QDir(pathOf("home")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"thesis.txt"}));
        // The link is gone, and no staged copy is left in the shared folder.
        QCOMPARE(QDir(pathOf("shared")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                  | QDir::NoDotAndDotDot),
                 QStringList({"page.htm"}));
    }

    // In a folder that a group shares and that is not setgid, a colleague's
    // save keeps the file its owner's group and mode, so the owner still
    // writes it; root, who may, keeps the owner too.
    void keepsGroupModeAndOwner_data()
    {
        QTest::addColumn<bool>("byColleague");
        QTest::addColumn<bool>("pair");
        QTest::newRow("a colleague's save") << true << false;
        QTest::newRow("a colleague's pair") << true << true;
        QTest::newRow("root's save") << false << false;
        QTest::newRow("root's pair") << false << true;
    }
    void keepsGroupModeAndOwner()
    {
        QFETCH(bool, byColleague);
        QFETCH(bool, pair);
        if (::geteuid() != 0)
            QSKIP("Needs root to act as another user");
        // 0777 lets the other user create its staged copy in a folder that is not setgid, so a new
        // file would otherwise take that user's own group.
        QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0777), 0);
        const QStringList names = pair ? QStringList{"q.dbf", "q.dbt"} : QStringList{"a.txt"};
        const uid_t owner = 4444;
        for (const QString &name : names) {
            TestFiles::put(pathOf(name), "old");
            // The files belong to another owner id and to TestFiles::SharedGroup, with mode 0664.
            QCOMPARE(::chown(QFile::encodeName(pathOf(name)).constData(), owner, TestFiles::SharedGroup), 0);
            QCOMPARE(::chmod(QFile::encodeName(pathOf(name)).constData(), 0664), 0);
        }
        const auto save = [&] {
            return bool(pair ? SafeFile::replacePair(pathOf("q.dbf"), "new", pathOf("q.dbt"), "new")
                             : SafeFile::replace(pathOf("a.txt"), "new"));
        };
        // asOtherUser's result is compared with 0 for success, and root's own save is mapped to
        // the same 0 or 1.
        QCOMPARE(byColleague ? TestFiles::asOtherUser(save) : (save() ? 0 : 1), 0);
        for (const QString &name : names) {
            struct stat status {};
            QCOMPARE(::stat(QFile::encodeName(pathOf(name)).constData(), &status), 0);
            QCOMPARE(TestFiles::contentOf(pathOf(name)), QByteArray("new"));
            QCOMPARE(status.st_mode & 07777, mode_t(0664));
            QCOMPARE(status.st_gid, TestFiles::SharedGroup);
            // An ordinary user cannot give a file away, so a colleague's new file is the
            // colleague's; root can, so the old owner stays.
            QCOMPARE(status.st_uid, byColleague ? TestFiles::OtherUser : owner);
        }
        verifyFolderHolds(names);
    }

    // A pair reached through the user's links (a bank kept elsewhere) is
    // replaced where the links point, and the links stay.
    void pairIsReplacedThroughLinks()
    {
        QVERIFY(QDir(m_dir->path()).mkdir("real"));
        TestFiles::put(pathOf("real/q.dbf"), "old table");
        TestFiles::put(pathOf("real/q.dbt"), "old memo");
        QVERIFY(QFile::link(pathOf("real/q.dbf"), pathOf("q.dbf")));
        QVERIFY(QFile::link(pathOf("real/q.dbt"), pathOf("q.dbt")));
        // With the default Links::Follow both targets are reached through their links.
        QVERIFY(SafeFile::replacePair(pathOf("q.dbf"), "new table", pathOf("q.dbt"), "new memo"));
        QVERIFY(QFileInfo(pathOf("q.dbf")).isSymLink());
        QVERIFY(QFileInfo(pathOf("q.dbt")).isSymLink());
        QCOMPARE(TestFiles::contentOf(pathOf("real/q.dbf")), QByteArray("new table"));
        QCOMPARE(TestFiles::contentOf(pathOf("real/q.dbt")), QByteArray("new memo"));
        verifyFolderHolds({"q.dbf", "q.dbt", "real"});
        // No staged copy or journal is left in real/ either.
        QCOMPARE(QDir(pathOf("real")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"q.dbf", "q.dbt"}));
    }

    // What a colleague plants under the fixed names of a shared folder: the
    // user's own files stay byte for byte, a planted file's mode is not
    // taken over, nothing waits on a pipe, and the names get the new files.
    void fixedNamesAreReplacedAsNames_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("pair");
        for (const bool pair : {false, true}) {
            const QString what = pair ? QStringLiteral("pair, ") : QStringLiteral("single, ");
            for (const char *kind : {"link to the user's file", "link to a missing file", "named pipe",
                                     "file writable by all", "link to a pipe"})
                QTest::newRow(qPrintable(what + kind)) << QString::fromLatin1(kind) << pair;
        }
    }
    void fixedNamesAreReplacedAsNames()
    {
        QFETCH(QString, planted);
        QFETCH(bool, pair);
        QVERIFY(QDir(m_dir->path()).mkdir("home"));
        QVERIFY(QDir(m_dir->path()).mkdir("shared"));
        // 0775: the shared folder is writable by its owner and group only.
        QCOMPARE(::chmod(QFile::encodeName(pathOf("shared")).constData(), 0775), 0);
        TestFiles::put(pathOf("home/own.dat"), "the user's own");
        // A named pipe in the user's folder, so following a link to it would make an open wait for
        // a writer.
        QCOMPARE(::mkfifo(QFile::encodeName(pathOf("home/pipe")).constData(), 0666), 0);
        const QStringList names = pair ? QStringList{"shared/Central.z1", "shared/Central.z2"}
                                       : QStringList{"shared/info.txt"};
        for (const QString &name : names) {
            const QByteArray path = QFile::encodeName(pathOf(name));
            if (planted == u"link to the user's file")
                QVERIFY(QFile::link(pathOf("home/own.dat"), pathOf(name)));
            else if (planted == u"link to a missing file")
                QVERIFY(QFile::link(pathOf("home/missing.dat"), pathOf(name)));
            else if (planted == u"link to a pipe")
                QVERIFY(QFile::link(pathOf("home/pipe"), pathOf(name)));
            else if (planted == u"named pipe")
                QCOMPARE(::mkfifo(path.constData(), 0666), 0);
            else {
                // An ordinary file writable by all, whose mode must not be taken over.
                TestFiles::put(pathOf(name), "planted");
                QCOMPARE(::chmod(path.constData(), 0666), 0);
            }
            // As root, each planted entry is given to another user, so that the new files can be
            // told apart by their owner.
            if (::geteuid() == 0)
                QVERIFY(TestFiles::giveToOtherUser(pathOf(name)));
        }
        // Links::Replace: whatever stands under each name is replaced as a name, and nothing it
        // points to is opened.
        const Result<> written = pair ? SafeFile::replacePair(pathOf(names[0]), "table", pathOf(names[1]), "memo",
                                                              SafeFile::Links::Replace)
                                      : SafeFile::replace(pathOf(names[0]), "info", SafeFile::Links::Replace);
        QVERIFY2(written, qPrintable(written.error()));
        for (const QString &name : names) {
            const QFileInfo file(pathOf(name));
            QVERIFY(file.isFile() && !file.isSymLink());
            // Each new file belongs to the saving user and is not writable by others, so the
            // planted 0666 was not taken over.
            QCOMPARE(file.ownerId(), ::geteuid());
            QCOMPARE(file.permissions() & QFileDevice::WriteOther, QFileDevice::Permissions());
        }
        QCOMPARE(TestFiles::contentOf(pathOf(names[0])), pair ? QByteArray("table") : QByteArray("info"));
        // The user's file and pipe keep their bytes, and no entry was made beside them.
        QCOMPARE(TestFiles::contentOf(pathOf("home/own.dat")), QByteArray("the user's own"));
        QCOMPARE(QDir(pathOf("home")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList({"own.dat", "pipe"}));
        QStringList left = QDir(pathOf("shared")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                            | QDir::NoDotAndDotDot);
        QStringList expected;
        for (const QString &name : names)
            expected << QFileInfo(name).fileName();
        // Only the fixed names remain in the shared folder: no staged copy, journal or planted
        // entry under another name.
        QCOMPARE(left, expected);
    }

    // A journal that another user holds locked (anyone who reads it can) is
    // waited for a few seconds at most, and the failure says why.
    void journalHeldByAnotherUserIsNotWaitedFor()
    {
        TestFiles::put(pathOf("q.dbf"), "table");
        TestFiles::put(pathOf("q.dbt"), "memo");
        // The journal's content does not matter: it is held locked, so both calls must fail on the
        // lock before reading it.
        TestFiles::put(pathOf("q.dbf.pair-journal"), "held");
        // 0755 makes the folder readable by others, so that a holder running as another user can
        // open and lock the journal.
        QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755), 0);
        const TestFiles::LockHolder holder(pathOf("q.dbf.pair-journal"), false);
        QVERIFY(holder.holding());
        QElapsedTimer waited;
        waited.start();
        const Result<> finished = SafeFile::finishPairReplace(pathOf("q.dbf"), pathOf("q.dbt"));
        // replacePair settles this journal first, so it fails on the same held lock and changes
        // neither file.
        const Result<> replaced = SafeFile::replacePair(pathOf("q.dbf"), "new", pathOf("q.dbt"), "new");
        const qint64 elapsed = waited.elapsed();
        QVERIFY(!finished);
        QVERIFY(!replaced);
        // Both calls together must end within 15 s, so the wait for the lock is bounded.
        QVERIFY2(elapsed < 15000, qPrintable(QString::number(elapsed)));
        // The failure's message must give the held lock as the reason.
        QVERIFY2(finished.error().contains(QStringLiteral("drží ho jiný program")), qPrintable(finished.error()));
        QCOMPARE(TestFiles::contentOf(pathOf("q.dbf")), QByteArray("table"));
        QCOMPARE(TestFiles::contentOf(pathOf("q.dbt")), QByteArray("memo"));
    }

    // Any name the file system takes is saved; the staged copies and the
    // journal get shortened names, and nothing of them stays.
    void longNamesAreSaved_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("czech");
        // Name lengths in bytes up to 255, the usual limit for one name, where the hidden staged
        // and journal names no longer fit without being shortened.
        for (const int bytes : {230, 234, 235, 240, 242, 243, 250, 254, 255})
            QTest::addRow("%d bytes", bytes) << bytes << false;
        QTest::newRow("255 bytes of Czech letters") << 255 << true;
    }
    void longNamesAreSaved()
    {
        QFETCH(int, bytes);
        QFETCH(bool, czech);
        // "č" is two bytes: an odd count leaves one ASCII letter at the end.
        QString name = czech ? QString(bytes / 2, QChar(0x10D)) + QString(bytes % 2, u'a') : QString(bytes - 4, u'n');
        if (!czech)
            name += QStringLiteral(".dbf");
        // The encoded length must equal `bytes` exactly, or the row would test some other length.
        QCOMPARE(QFile::encodeName(name).size(), bytes);
        QString other = name;
        // `other` differs only in its first letter, giving a second name of the same length for
        // the pair.
        other[0] = u'm';
        QVERIFY(SafeFile::replace(pathOf(name), "first"));
        QVERIFY(SafeFile::replace(pathOf(name), "second"));
        QCOMPARE(TestFiles::contentOf(pathOf(name)), QByteArray("second"));
        const Result<> paired = SafeFile::replacePair(pathOf(name), "table", pathOf(other), "memo");
        QVERIFY2(paired, qPrintable(paired.error()));
        QCOMPARE(TestFiles::contentOf(pathOf(name)), QByteArray("table"));
        QCOMPARE(TestFiles::contentOf(pathOf(other)), QByteArray("memo"));
        verifyFolderHolds({name, other});

        // A replace stopped between its renames is settled under those names.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // _exit(0) ends the child between the renames without any cleanup, as a kill would.
            const SafeFile::BetweenPairRenames stop([] { ::_exit(0); });
            (void)SafeFile::replacePair(pathOf(name), "new table", pathOf(other), "new memo");
            ::_exit(1);
        }
        QCOMPARE(::waitpid(child, nullptr, 0), child);
        // The finish must find the journal under its shortened name and complete the pair.
        const Result<> settled = SafeFile::finishPairReplace(pathOf(name), pathOf(other));
        QVERIFY2(settled, qPrintable(settled.error()));
        QCOMPARE(TestFiles::contentOf(pathOf(name)), QByteArray("new table"));
        QCOMPARE(TestFiles::contentOf(pathOf(other)), QByteArray("new memo"));
        verifyFolderHolds({name, other});
    }

    // A path too long for a journal beside it has none to report.
    void pathNearItsLimitHasNoDamagedJournal()
    {
        QString path = m_dir->path();
        // The path grows by folders of 200 letters until it reaches 4096 - 12 bytes and is then
        // cut there, so adding the 13 bytes of ".pair-journal" would go past 4096.
        while (QFile::encodeName(path).size() < 4096 - 12)
            path += QStringLiteral("/") + QString(200, u'd');
        path.truncate(4096 - 12);
        const Result<> finished = SafeFile::finishPairReplace(path, path + u't');
        // The folders do not exist, and the finish reports success instead of a damaged journal.
        QVERIFY2(finished, qPrintable(finished.error()));
    }

    // A file standing under the name (an earlier run's page, or one that
    // someone else made writable for all) is replaced, and the new file is
    // its owner's alone; a folder there stays.
    void replacingANameReplacesAFile()
    {
        TestFiles::put(pathOf("page.htm"), "earlier");
        // The earlier page is writable by all; the new file must not take over that mode.
        QCOMPARE(::chmod(QFile::encodeName(pathOf("page.htm")).constData(), 0666), 0);
        QVERIFY(SafeFile::replaceName(pathOf("page.htm"), "page"));
        QCOMPARE(TestFiles::contentOf(pathOf("page.htm")), QByteArray("page"));
        QCOMPARE(QFile::permissions(pathOf("page.htm")) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        verifyFolderHolds({"page.htm"});
        QVERIFY(QDir(m_dir->path()).mkdir("sub"));
        // A folder under the name is not replaced; the failure names it, and the folder stays.
        const Result<> overFolder = SafeFile::replaceName(pathOf("sub"), "page");
        QVERIFY(!overFolder);
        QVERIFY2(overFolder.error().contains(pathOf("sub")), qPrintable(overFolder.error()));
        verifyFolderHolds({"page.htm", "sub"});
    }
};

// QTEST_MAIN runs every private slot in order; with SAFE_FILE_TEST_STOP set, initTestCase turns
// the run into a pair replace that stops itself.
QTEST_MAIN(SafeFileTest)
#include "SafeFileTest.moc"
