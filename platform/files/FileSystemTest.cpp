/*
 * Checks the FileSystem functions against real files, folders, links, named pipes and devices made
 * under one QTemporaryDir that the whole test object keeps. Each private slot drives one function;
 * a slot whose name ends in _data fills rows that QTest passes, one at a time, to the slot of the
 * same name without it. The temporary-folder case changes TMPDIR and puts it back before
 * comparing. The failure cases check that each refusal is a Result whose error gives both the path
 * and the system's reason.
 */
#include "platform/files/FileSystem.h"
#include "platform/test-support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

class FileSystemTest : public QObject
{
    Q_OBJECT

private:
    // Made once for the object and removed when it goes, so files from one case are still there in
    // the next; the cases put every file they rely on themselves.
    QTemporaryDir m_dir;

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void programFolderHoldsTheRunningProgram()
    {
        // QTEST_MAIN makes the QCoreApplication that applicationDirPath() needs.
        QCOMPARE(FileSystem::programFolder(), QCoreApplication::applicationDirPath());
        QVERIFY(!FileSystem::programFolder().endsWith(u'/'));
    }

    void temporaryFolderFollowsTmpdir_data()
    {
        QTest::addColumn<QByteArray>("tmpdir");
        QTest::addColumn<QString>("folder");
        // The row names the folder with a trailing separator and expects it back without one.
        const QByteArray existing = QFile::encodeName(m_dir.path());
        QTest::newRow("existing folder") << existing + '/' << m_dir.path();
        // Files meant for it must not end up in "/": the folder stays the one
        // named, and writing into it fails.
        QTest::newRow("missing folder") << QByteArray("/no/such/folder") << QStringLiteral("/no/such/folder");
        // Doubled separators, "." and a trailing separator are tidied away even though no such
        // folder exists.
        QTest::newRow("untidy name") << QByteArray("/no//such/./folder/") << QStringLiteral("/no/such/folder");
        QTest::newRow("not set") << QByteArray() << QStringLiteral("/tmp");
        // The root keeps its only separator, the one exception to "no trailing separator".
        QTest::newRow("root") << QByteArray("/") << QStringLiteral("/");
    }
    void temporaryFolderFollowsTmpdir()
    {
        QFETCH(QByteArray, tmpdir);
        QFETCH(QString, folder);
        // TMPDIR is restored before QCOMPARE, because a failing QCOMPARE returns at once and would
        // leave the changed value for later cases.
        const QByteArray saved = qgetenv("TMPDIR");
        // A null row means TMPDIR is unset, which must give /tmp.
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
        const QString got = FileSystem::temporaryFolder();
        qputenv("TMPDIR", saved);
        QCOMPARE(got, folder);
    }

    void existenceTellsFilesFromFolders()
    {
        TestFiles::put(pathOf("f.txt"), "x");
        QVERIFY(FileSystem::fileExists(pathOf("f.txt")));
        QVERIFY(!FileSystem::folderExists(pathOf("f.txt")));
        QVERIFY(FileSystem::folderExists(m_dir.path()));
        // A folder is not a file, and a missing name is neither.
        QVERIFY(!FileSystem::fileExists(m_dir.path()));
        QVERIFY(!FileSystem::fileExists(pathOf("none")));
        QVERIFY(!FileSystem::folderExists(pathOf("none")));
    }

    void createFolder()
    {
        QVERIFY(FileSystem::createFolder(pathOf("ZALOHA")));
        QVERIFY(FileSystem::folderExists(pathOf("ZALOHA")));
        // A second call on an existing folder still succeeds, since success means the folder is
        // there afterwards.
        QVERIFY(FileSystem::createFolder(pathOf("ZALOHA")));
        // Only one level is made: a missing parent fails.
        QVERIFY(!FileSystem::createFolder(pathOf("no/parent")));
        TestFiles::put(pathOf("plain"), "x");
        // A file under the name is not a folder, so this fails too.
        QVERIFY(!FileSystem::createFolder(pathOf("plain")));
    }

    void copyReplacesTheTarget()
    {
        // A 300 KiB pattern in which neighbouring bytes always differ (0, 7, 14, ..., and byte 36
        // is 252 % 251 = 1), so a chunk that is dropped, repeated or left zero shows in the
        // comparison.
        QByteArray big(300 * 1024, '\0');
        for (qsizetype i = 0; i < big.size(); ++i)
            big[i] = char(i * 7 % 251);
        TestFiles::put(pathOf("source.dbf"), big);
        TestFiles::put(pathOf("target.dbf"), "older and different");
        QVERIFY(FileSystem::copyFile(pathOf("source.dbf"), pathOf("target.dbf")));
        QCOMPARE(TestFiles::contentOf(pathOf("target.dbf")), big);
        QCOMPARE(TestFiles::contentOf(pathOf("source.dbf")), big);
    }

    void failedCopyLeavesTheTarget()
    {
        TestFiles::put(pathOf("t.dbf"), "kept");
        QVERIFY(!FileSystem::copyFile(pathOf("absent.dbf"), pathOf("t.dbf")));
        // A folder as the source fails as well, and the target keeps its bytes in both cases.
        QVERIFY(!FileSystem::copyFile(m_dir.path(), pathOf("t.dbf")));
        QCOMPARE(TestFiles::contentOf(pathOf("t.dbf")), QByteArray("kept"));
        QVERIFY(!FileSystem::copyFile(pathOf("t.dbf"), pathOf("no/such/folder.dbf")));
    }

    void readsARegularFileWhole()
    {
        const QByteArray bytes = QByteArray(200 * 1024, 'a') + "end";
        TestFiles::put(pathOf("r.bin"), bytes);
        QCOMPARE(*FileSystem::readWholeFile(pathOf("r.bin")), bytes);
        QVERIFY(QFile::link(pathOf("r.bin"), pathOf("link.bin")));
        // A symbolic link to a regular file is followed and read like the file.
        QCOMPARE(*FileSystem::readWholeFile(pathOf("link.bin")), bytes);
        // The limit is inclusive: a file of exactly `limit` bytes is read.
        QCOMPARE(*FileSystem::readWholeFile(pathOf("r.bin"), bytes.size()), bytes);
    }

    void refusesWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << "fifo" << "není to obyčejný soubor";
        QTest::newRow("named pipe with a writer") << "fifo-written" << "není to obyčejný soubor";
        QTest::newRow("link to /dev/zero") << "zero" << "není to obyčejný soubor";
        QTest::newRow("/dev/null") << "/dev/null" << "není to obyčejný soubor";
        QTest::newRow("folder") << "folder" << "není to obyčejný soubor";
        QTest::newRow("missing") << "missing" << QStringLiteral("soubor nebo adresář neexistuje");
        // The large file is one byte over the 1 MiB limit that the test slot passes.
        QTest::newRow("larger than the limit") << "large" << "je větší než 1 MB";
    }
    // None of them is waited on or read: a pipe without a writer would block
    // in open(), a device may never end.
    void refusesWhatIsNoRegularFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // Absolute names such as /dev/null are used as they stand; the others are made inside the
        // temporary folder.
        const QString path = name.startsWith(u'/') ? name : pathOf(name);
        // Declared outside the ifs so that the writer stays open until after the read.
        QFile writer;
        if (name.startsWith(u"fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        if (name == u"fifo-written") {
            writer.setFileName(path);
            // Opening the pipe for both reading and writing does not wait for a reader; the pipe
            // then has a writer and four bytes waiting, and must still be refused.
            QVERIFY(writer.open(QIODevice::ReadWrite));
            writer.write("data");
            writer.flush();
        }
        if (name == u"zero")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        if (name == u"folder")
            QVERIFY(QDir(m_dir.path()).mkdir(name));
        if (name == u"large")
            TestFiles::put(path, QByteArray(1024 * 1024 + 1, 'x'));
        // A limit of 1 MiB keeps the large row small; the other rows are refused before their size
        // matters.
        const Result<QByteArray> read = FileSystem::readWholeFile(path, 1024 * 1024);
        QVERIFY(!read);
        // The whole message is compared, not just the reason.
        QCOMPARE(read.error(), QStringLiteral("Soubor %1 nelze přečíst: %2.").arg(path, reason));
    }

    void deleteFile()
    {
        TestFiles::put(pathOf("gone.txt"), "x");
        QVERIFY(FileSystem::deleteFile(pathOf("gone.txt")));
        QVERIFY(!FileSystem::fileExists(pathOf("gone.txt")));
        // Deleting what is already gone fails, and so does deleting a folder.
        QVERIFY(!FileSystem::deleteFile(pathOf("gone.txt")));
        QVERIFY(!FileSystem::deleteFile(m_dir.path()));
    }

    // A failed copy, folder or deletion names the file and gives the system's
    // reason, so that the box a caller shows can tell the user what went wrong.
    void failuresGiveTheSystemsReason_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("reason");
        const QString missing = QStringLiteral("soubor nebo adresář neexistuje");
        QTest::newRow("copy of a missing file") << "copy absent.dbf" << "absent.dbf" << missing;
        QTest::newRow("copy into a missing folder") << "copy t.dbf no/such/folder.dbf" << "no/such/folder.dbf" << missing;
        QTest::newRow("folder without its parent") << "folder no/parent" << "no/parent" << missing;
        QTest::newRow("folder over a file") << "folder plain" << "plain" << QStringLiteral("soubor již existuje");
        QTest::newRow("deletion of a missing file") << "delete gone.txt" << "gone.txt" << missing;
    }
    void failuresGiveTheSystemsReason()
    {
        QFETCH(QString, operation);
        QFETCH(QString, named);
        QFETCH(QString, reason);
        TestFiles::put(pathOf("t.dbf"), "kept");
        TestFiles::put(pathOf("plain"), "x");
        const QStringList words = operation.split(u' ');
        // A copy row without a third word copies onto t.dbf, which each row puts first, as it does
        // plain.
        const Result<> done = words[0] == u"copy" ? FileSystem::copyFile(pathOf(words[1]), pathOf(words.value(2, "t.dbf")))
            : words[0] == u"folder"              ? FileSystem::createFolder(pathOf(words[1]))
                                                 : FileSystem::deleteFile(pathOf(words[1]));
        QVERIFY(!done);
        // The full path must appear, not only the short name; QVERIFY2 shows the error when it
        // does not.
        QVERIFY2(done.error().contains(pathOf(named)), qPrintable(done.error()));
        QVERIFY2(done.error().contains(reason), qPrintable(done.error()));
    }
};

// Makes the application object and runs every private slot of FileSystemTest in order.
QTEST_MAIN(FileSystemTest)
#include "FileSystemTest.moc"
