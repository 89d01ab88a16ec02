/*
 * Tests the line file reader and writer: splitting bytes into lines at CR LF, lone LF or lone CR,
 * taking only the first lines of a large buffer with each line cut to a length, decoding and
 * encoding Windows-1250 text, writing with or without a final line end, and reporting failures
 * with the file's path and the system's reason. Every file test works inside one temporary folder
 * that lives as long as the test object, so files and folders made by one test stay for the next.
 */
#include "platform/text/TextLineFile.h"

#include "platform/test-support/TestFiles.h"
#include "platform/messages/PlatformMessages.h"
#include "platform/text/Cp1250.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

class TextLineFileTest : public QObject
{
    Q_OBJECT

private:
    // Created once for the test object and removed with it; every row and test shares it, which is
    // why the folder made for the missing-file rows may already exist on a later row.
    QTemporaryDir m_dir;

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void lineEnds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // An empty input gives no lines at all, not one empty line.
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("lone LF") << "a\nb\n" << QStringList{"a", "b"};
        QTest::newRow("lone CR") << "a\rb\r" << QStringList{"a", "b"};
        QTest::newRow("mixed") << "a\r\nb\nc\rd" << QStringList{"a", "b", "c", "d"};
        QTest::newRow("no final end") << "a\r\nb" << QStringList{"a", "b"};
        // Four line ends give four lines: a final end never opens one more empty line, but the
        // empty lines before it are kept.
        QTest::newRow("empty lines kept") << "\r\n\r\nx\r\n\r\n" << QStringList{"", "", "x", ""};
        // Only a CR directly followed by LF is a pair; LF then CR are two separate ends with an
        // empty line between them.
        QTest::newRow("LF CR is two ends") << "a\n\rb" << QStringList{"a", "", "b"};
        QTest::newRow("CR at very end") << "a\r" << QStringList{"a"};
    }
    void lineEnds()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        // The text is turned into code-page bytes first, since splitLines works on bytes.
        QCOMPARE(TextLineFile::splitLines(Cp1250::encode(text)), lines);
    }

    void firstLinesLeaveTheRest_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fewer than asked") << QByteArray("a\r\nb") << 3 << 9 << QStringList{"a", "b"};
        // Stops after count lines: c and d are never returned.
        QTest::newRow("more than asked") << QByteArray("a\r\nb\nc\rd") << 2 << 9 << QStringList{"a", "b"};
        // The CR ends the one line asked for; the LF after it must not be read as the start of
        // another line.
        QTest::newRow("CR LF split at the count") << QByteArray("a\r\n") << 1 << 9 << QStringList{"a"};
        // length caps each line in characters: abcd keeps abc, and the second line likewise keeps
        // only its first three decoded characters.
        QTest::newRow("cut lines") << QByteArray("abcd\r\n\xC8" "esky\r\n") << 5 << 3
                                   << QStringList{"abc", u"Čes"_qs};
        // Two million LF bytes follow; with count 78 the result is x and 77 empty lines, so only
        // the head of the buffer decides the answer.
        QTest::newRow("a million empty lines after")
            << QByteArray("x\r\n") + QByteArray(2'000'000, '\n') << 78 << 9
            << QStringList{"x"} + QStringList(77);
    }
    void firstLinesLeaveTheRest()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        QFETCH(int, length);
        QFETCH(QStringList, lines);
        QCOMPARE(TextLineFile::firstLines(bytes, count, length), lines);
    }

    void readDecodesWindows1250()
    {
        // "Česky" and "Žluťoučký kůň" in Windows-1250 bytes.
        const QByteArray bytes = "\xC8" "esky\r\n\x8Elu\x9Do" "u\xE8" "k\xFD k\xF9\xF2\r\n";
        // The raw bytes are written directly, so the reader, not the writer, is what decodes them.
        TestFiles::put(pathOf("cz.txt"), bytes);
        const auto lines = TextLineFile::read(pathOf("cz.txt"));
        // read returns a result that tests false on failure.
        QVERIFY(lines);
        QCOMPARE(*lines, (QStringList{u"Česky"_qs, u"Žluťoučký kůň"_qs}));
    }

    void readFailsOnWhatIsNoFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "nothing.txt";
        QTest::newRow("folder") << "sub";
    }
    void readFailsOnWhatIsNoFile()
    {
        QFETCH(QString, name);
        // Made on every row so the folder row finds a directory at its path; the missing row asks
        // for a name that never exists.
        QDir(m_dir.path()).mkdir(QStringLiteral("sub"));
        QVERIFY(!TextLineFile::read(pathOf(name)));
    }

    void writeEndsLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("terminated");
        QTest::addColumn<QByteArray>("bytes");
        // With the last line terminated, every line ends with CR LF, the empty middle one
        // included.
        QTest::newRow("every line CR LF") << QStringList{"a", "", "b"} << true << QByteArray("a\r\n\r\nb\r\n");
        QTest::newRow("last unterminated") << QStringList{"a", "b"} << false << QByteArray("a\r\nb");
        // No lines give no bytes, even when the last line is to be terminated.
        QTest::newRow("no lines") << QStringList() << true << QByteArray();
        // Characters outside the code page become one question mark each: the two characters of
        // the last line give two.
        QTest::newRow("Czech and outside") << QStringList{u"Řeč €"_qs, u"日本"_qs} << true
                                           << QByteArray("\xD8" "e\xE8 \x80\r\n??\r\n");
    }
    void writeEndsLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, terminated);
        QFETCH(QByteArray, bytes);
        const auto last = terminated ? TextLineFile::LastLine::Terminated
                                     : TextLineFile::LastLine::Unterminated;
        // The in-memory encoding and the file written to disk must match byte for byte.
        QCOMPARE(TextLineFile::encode(lines, last), bytes);
        QVERIFY(TextLineFile::write(pathOf("out.txt"), lines, last));
        QCOMPARE(TestFiles::contentOf(pathOf("out.txt")), bytes);
    }

    void writeThenReadGivesTheLines()
    {
        const QStringList lines{u"Jméno"_qs, "", u"Příloha č. 1"_qs};
        // Written with the default last-line choice; the empty middle line must survive the round
        // trip.
        QVERIFY(TextLineFile::write(pathOf("round.txt"), lines));
        const Result<QStringList> read = TextLineFile::read(pathOf("round.txt"));
        // On failure the test output shows the error text.
        QVERIFY2(read, qPrintable(read.error()));
        QCOMPARE(*read, lines);
    }

    // The box that shows a failure names the file and says why.
    void failuresGiveTheFileAndTheSystemsReason()
    {
        const QString missing = pathOf("nothing.txt");
        const Result<QStringList> read = TextLineFile::read(missing);
        QVERIFY(!read);
        // The whole message must equal the one built from the path and the system's reason for a
        // missing file, as it reads in Czech.
        QCOMPARE(read.error(), PlatformMessages::cannotRead(missing, QStringLiteral("soubor nebo adresář neexistuje")));

        // The parent folder does not exist, so the file cannot be created.
        const QString target = pathOf("missing/folder.txt");
        const Result<> written = TextLineFile::write(target, {"x"});
        QVERIFY(!written);
        // Only the path and the reason are required to appear; the rest of the wording is not
        // pinned here.
        QVERIFY2(written.error().contains(target), qPrintable(written.error()));
        QVERIFY2(written.error().contains(QStringLiteral("soubor nebo adresář neexistuje")), qPrintable(written.error()));
    }

    void writeFailureIsReported()
    {
        const QString target = pathOf("busy");
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("busy")));
        QVERIFY(!TextLineFile::write(target, {"x"}));
        // A failed write over a folder leaves the folder in place.
        QVERIFY(QFileInfo(target).isDir());
        QVERIFY(!TextLineFile::write(pathOf("missing/folder.txt"), {"x"}));
    }
};

QTEST_MAIN(TextLineFileTest)
#include "TextLineFileTest.moc"
