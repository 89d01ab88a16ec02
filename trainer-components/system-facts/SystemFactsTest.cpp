/*
 * Tests MemoryStatus swap arithmetic and its reading of meminfo-style text, where values in kB
 * become bytes by multiplying by 1024. It also tests the string helpers DropTrailingBackslash,
 * TrimAtNul and CStrLength, the private folder that TempFolderPath makes under TMPDIR, and that
 * CpuCount returns what ReadSystemFacts stored. The temp-folder test sets TMPDIR, removes
 * RunFolder's folder so that it is made again under the new TMPDIR, and restores TMPDIR before
 * checking anything.
 */
#include "platform/files/RunFolder.h"
#include "trainer-components/system-facts/MemoryStatus.h"
#include "trainer-components/system-facts/SysFacts.h"
#include "trainer-components/system-facts/SysFileUtils.h"
#include "trainer-components/system-facts/SysStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class SystemFactsTest : public QObject
{
    Q_OBJECT

private slots:
    void swapFigures_data();
    void swapFigures();
    void memInfoIsReadInKibibytes();
    void sizesOver4GiBStayWhole();
    void dropTrailingBackslash_data();
    void dropTrailingBackslash();
    void trimAtNul_data();
    void trimAtNul();
    void cStrLength();
    void tempFolderHasNoTrailingSeparator_data();
    void tempFolderHasNoTrailingSeparator();
    void cpuCountKeepsTheValueReadAtStart();
};

// Used swap is total minus available, with 0 when available exceeds total. The percentage is
// rounded, so 666667 of 1000000 gives 67, and a total of 0 gives 0 instead of dividing by zero.
void SystemFactsTest::swapFigures_data()
{
    QTest::addColumn<quint64>("total");
    QTest::addColumn<quint64>("available");
    QTest::addColumn<qint64>("used");
    QTest::addColumn<int>("percent");
    QTest::newRow("60 % used") << quint64(1000000) << quint64(400000) << qint64(600000) << 60;
    QTest::newRow("a third free") << quint64(1000000) << quint64(333333) << qint64(666667) << 67;
    QTest::newRow("all free") << quint64(1000000) << quint64(1000000) << qint64(0) << 0;
    QTest::newRow("none free") << quint64(1000000) << quint64(0) << qint64(1000000) << 100;
    QTest::newRow("no swap") << quint64(0) << quint64(0) << qint64(0) << 0;
    QTest::newRow("more free than total") << quint64(1000000) << quint64(1500000) << qint64(0) << 0;
}

void SystemFactsTest::swapFigures()
{
    QFETCH(quint64, total);
    QFETCH(quint64, available);
    QFETCH(qint64, used);
    QFETCH(int, percent);
    // Only the two page-file fields are set; the physical-memory fields keep their defaults.
    MemoryStatus status;
    status.totalPageFile = total;
    status.availablePageFile = available;
    QCOMPARE(status.pageFileBytesUsed(), used);
    QCOMPARE(status.pageFileUsagePercent(), percent);
}

// availablePhysical comes from MemAvailable (2500000 kB), not MemFree, and swap used is SwapTotal
// minus SwapFree: 600000 kB, or 60 %. Without a MemAvailable line the available value is 0, and
// lines that cannot be parsed, including a number given as "lots", leave 0.
void SystemFactsTest::memInfoIsReadInKibibytes()
{
    const MemoryStatus status = MemoryStatus::fromMemInfo("MemTotal:        8000000 kB\n"
                                                          "MemFree:          100000 kB\n"
                                                          "MemAvailable:     2500000 kB\n"
                                                          "Buffers:           12345 kB\n"
                                                          "SwapCached:            0 kB\n"
                                                          "SwapTotal:       1000000 kB\n"
                                                          "SwapFree:         400000 kB\n"
                                                          "HugePages_Total:       0\n");
    QCOMPARE(status.totalPhysical, quint64(8000000) * 1024);
    QCOMPARE(status.availablePhysical, quint64(2500000) * 1024);
    QCOMPARE(status.pageFileBytesUsed(), qint64(600000) * 1024);
    QCOMPARE(status.pageFileUsagePercent(), 60);

    const MemoryStatus noSwap = MemoryStatus::fromMemInfo("MemTotal: 1000 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n");
    QCOMPARE(noSwap.pageFileUsagePercent(), 0);
    QCOMPARE(noSwap.availablePhysical, quint64(0));
    QCOMPARE(MemoryStatus::fromMemInfo("garbage\n: kB\nMemTotal: lots\n").totalPhysical, quint64(0));
}

// 67108864 kB times 1024 is 2^36 bytes (64 GiB) and 8388608 kB is 8 GiB. Neither fits in 32 bits,
// so the product must be computed in 64 bits.
void SystemFactsTest::sizesOver4GiBStayWhole()
{
    const MemoryStatus status = MemoryStatus::fromMemInfo("MemTotal: 67108864 kB\nSwapTotal: 8388608 kB\nSwapFree: 0 kB\n");
    QCOMPARE(status.totalPhysical, quint64(64) << 30);
    QCOMPARE(status.pageFileBytesUsed(), qint64(8) << 30);
    QCOMPARE(status.pageFileUsagePercent(), 100);
}

// Only one trailing backslash is dropped, so a drive root "C:\" becomes "C:". A forward slash
// stays, and non-ASCII text before the backslash is kept unchanged.
void SystemFactsTest::dropTrailingBackslash_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("trailing backslash") << "C:\\WINDOWS\\TEMP\\" << "C:\\WINDOWS\\TEMP";
    QTest::newRow("drive root") << "C:\\" << "C:";
    QTest::newRow("two backslashes lose one") << "C:\\TEMP\\\\" << "C:\\TEMP\\";
    QTest::newRow("none") << "C:\\TEMP" << "C:\\TEMP";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("slash is not a backslash") << "/tmp/" << "/tmp/";
    QTest::newRow("non-ASCII before it") << "C:\\Dočasné\\" << "C:\\Dočasné";
}

void SystemFactsTest::dropTrailingBackslash()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(DropTrailingBackslash(path), expected);
}

// fromUtf16 is given an explicit length so that the embedded NULs stay in the QString. TrimAtNul
// cuts at the first NUL and drops everything after it, including "cd".
void SystemFactsTest::trimAtNul_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("trailing NULs") << QString::fromUtf16(u"C:\\TEMP\\\0\0\0", 11) << "C:\\TEMP\\";
    QTest::newRow("text after the NUL") << QString::fromUtf16(u"ab\0cd", 5) << "ab";
    QTest::newRow("no NUL") << "abc" << "abc";
    QTest::newRow("only NUL") << QString(QChar(u'\0')) << "";
}

void SystemFactsTest::trimAtNul()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    TrimAtNul(text);
    QCOMPARE(text, expected);
}

// The count stops at the first NUL, so "abc\0def" gives 3, and a null pointer gives 0 instead of
// being read.
void SystemFactsTest::cStrLength()
{
    const char withNul[] = "abc\0def";
    QCOMPARE(CStrLength(withNul), 3);
    QCOMPARE(CStrLength(""), 0);
    QCOMPARE(CStrLength(nullptr), 0);
}

// tmpdir is relative to the scratch folder, and parent is where the created folder should sit.
// "missing" names a folder that does not exist and is not created, so no path results, and a
// trailing slash in TMPDIR does not appear in the parent.
void SystemFactsTest::tempFolderHasNoTrailingSeparator_data()
{
    QTest::addColumn<QString>("tmpdir"); // inside a scratch folder
    QTest::addColumn<QString>("parent"); // of the result; empty for no result
    QTest::newRow("trailing slash") << "tmp/" << "tmp";
    QTest::newRow("plain") << "tmp" << "tmp";
    QTest::newRow("missing") << "missing" << "";
}

// The trainer's temporary folder is a closed one of its own inside the
// system's, without a trailing separator; none when it cannot be made.
void SystemFactsTest::tempFolderHasNoTrailingSeparator()
{
    QFETCH(QString, tmpdir);
    QFETCH(QString, parent);
    QTemporaryDir scratch;
    QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("tmp")));
    // TMPDIR is restored right after TempFolderPath, before any check can return early, so a
    // failing row does not leave the changed variable to later tests.
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(scratch.filePath(tmpdir)));
    RunFolder::remove();
    const QString path = TempFolderPath();
    qputenv("TMPDIR", saved);
    if (parent.isEmpty()) {
        QCOMPARE(path, QString());
        return;
    }
    QCOMPARE(QFileInfo(path).path(), scratch.filePath(parent));
    QVERIFY(QFileInfo(path).isDir());
    // Group-read, other-read and other-write bits must all be clear on the folder made.
    QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::WriteOther | QFile::ReadOther),
             QFileDevice::Permissions());
    // Removing the run folder deletes the directory, which the next line confirms.
    RunFolder::remove();
    QVERIFY(!QFileInfo::exists(path));
}

// CpuCount is a file-level value that starts at 0, so the first check holds only while nothing in
// this test program has called ReadSystemFacts. The memory figures after it are read live and only
// checked against plausible bounds.
void SystemFactsTest::cpuCountKeepsTheValueReadAtStart()
{
    QCOMPARE(CpuCount(), 0u);
    ReadSystemFacts();
    const quint32 first = CpuCount();
    QVERIFY(first >= 1);
    QCOMPARE(CpuCount(), first);
    QVERIFY(PhysicalMemoryTotal() > 0);
    QVERIFY(PhysicalMemoryFree() <= PhysicalMemoryTotal());
    QVERIFY(SwapFileUsagePercent() >= 0 && SwapFileUsagePercent() <= 100);
    QVERIFY(SwapFileBytesUsed() >= 0);
}

QTEST_MAIN(SystemFactsTest)
#include "SystemFactsTest.moc"
