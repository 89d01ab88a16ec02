/*
 * Tests TFileVersionInfo, which on each SetExecutableFile reads the version resource of that file
 * and exposes eleven strings, among them a CountryCode built from the first translation. Fixture
 * files are PeFixture images of blocks built from descriptions, written into a temporary folder
 * that all tests of the object share. Two tests read the program named by the VARNEL_PROGRAM
 * environment variable instead. The tests require that every set reads the file again and replaces
 * values made by setters, that an unreadable or translation-less file empties all values while
 * ExecutableFile still reports the path, and that default construction targets the running
 * program.
 */
#include "trainer-components/version-info/TFileVersionInfo.h"

#include "platform/test-support/PeFixture.h"
#include "platform/version-resource/VersionInfoBlock.h"
#include "platform/version-resource/VersionInfoWriter.h"
#include "platform/version-resource/VersionResource.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

using Strings = std::vector<std::pair<QString, QString>>;

// Eight keys. LegalCopyright and LegalTradeMarks are absent, so those two properties read empty.
const Strings varnelStrings = {
    {QStringLiteral("CompanyName"), QStringLiteral("Kestrin")},
    {QStringLiteral("FileDescription"), QStringLiteral("Testovací otázky")},
    {QStringLiteral("FileVersion"), QStringLiteral("2002.6.1.10")},
    {QStringLiteral("InternalName"), QStringLiteral("Varnel.exe")},
    {QStringLiteral("OriginalFilename"), QStringLiteral("Varnel.exe")},
    {QStringLiteral("ProductName"), QStringLiteral("Brelvik")},
    {QStringLiteral("ProductVersion"), QStringLiteral("2002.A")},
    {QStringLiteral("Comments"), QStringLiteral("Freeware")},
};

// Both versions are 2002.6.1.10, and every translation gets its own string table with the same
// strings. Each pair is copied into a table before the list is moved into d.translations, so the
// loop must run before the move.
VersionInfoDescription description(std::vector<VersionTranslation> translations, Strings strings = varnelStrings)
{
    VersionInfoDescription d;
    d.fileVersion = d.productVersion = {2002, 6, 1, 10};
    for (VersionTranslation t : translations)
        d.stringTables.push_back({t, strings});
    d.translations = std::move(translations);
    return d;
}

// The order here matches the expected lists below; eleven values, which is why allEmpty holds
// eleven empty strings.
QStringList allValues(const TFileVersionInfo &info)
{
    return {info.CompanyName(),      info.FileDescription(), info.FileVersion(), info.InternalName(),
            info.LegalCopyright(),   info.LegalTradeMarks(), info.OriginalFilename(), info.ProductName(),
            info.ProductVersion(),   info.Comments(),        info.CountryCode()};
}

const QStringList allEmpty(11);

} // namespace

class TFileVersionInfoTest : public QObject
{
    Q_OBJECT

private slots:
    // m_dir is created once per test object, so a file written again under the same name replaces
    // the earlier one.
    void init();
    void readsTheTrainerResourceOfAPeFile();
    void readsTheBuiltProgram();
    void builtProgramCarriesTheFixedVersions();
    void countryCodeIsEightUpperCaseDigits_data();
    void countryCodeIsEightUpperCaseDigits();
    void firstTranslationOnly();
    void missingKeyLeavesOnlyItsPropertyEmpty();
    void unreadableFilesGiveEmptyValues_data();
    void unreadableFilesGiveEmptyValues();
    void everySetReadsAgain();
    void constructionReadsTheRunningProgram();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

void TFileVersionInfoTest::init()
{
    QVERIFY(m_dir.isValid());
}

// Returns an empty path when the file cannot be opened or is written short, and that empty path
// then reaches SetExecutableFile.
QString TFileVersionInfoTest::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

void TFileVersionInfoTest::readsTheTrainerResourceOfAPeFile()
{
    // Code page 1250 is 0x04E2, so the country code reads "040504E2".
    const QString path = writeFile(QStringLiteral("Varnel.exe"),
                                   PeFixture::image(buildVersionInfoBlock(description({{0x0405, 1250}}))));
    TFileVersionInfo info;
    info.SetExecutableFile(path);
    QCOMPARE(allValues(info), QStringList({"Kestrin", "Testovací otázky", "2002.6.1.10", "Varnel.exe", "", "",
                                           "Varnel.exe", "Brelvik", "2002.A", "Freeware", "040504E2"}));
    QCOMPARE(info.ExecutableFile(), path);
}

void TFileVersionInfoTest::readsTheBuiltProgram()
{
    TFileVersionInfo info;
    // An unset variable gives an empty path, and then all values are empty and the comparison
    // fails.
    info.SetExecutableFile(qEnvironmentVariable("VARNEL_PROGRAM"));
    QCOMPARE(allValues(info), QStringList({"Kestrin", "Testovací otázky", "2002.6.1.10", "Varnel.exe", "", "",
                                           "Varnel.exe", "Brelvik", "2002.A", "Freeware", "040504E2"}));
}

void TFileVersionInfoTest::builtProgramCarriesTheFixedVersions()
{
    // The fixed info is read little-endian. Offset 8 holds the file version and offset 16 the
    // product version, each as two 32-bit words, high word first: (2002<<16)|6 and then
    // (1<<16)|10.
    const VersionInfoBlock block(VersionResource::readBlock(qEnvironmentVariable("VARNEL_PROGRAM")));
    const auto fixed = block.queryValue(u"\\");
    QVERIFY(fixed && fixed->size() >= 24);
    // words points to bytes, so words + at is a byte offset.
    const auto *words = reinterpret_cast<const uchar *>(fixed->constData());
    QCOMPARE(qFromLittleEndian<quint32>(words), 0xFEEF04BDu);
    const quint32 expected[] = {2002u << 16 | 6u, 1u << 16 | 10u}; // 2002.6.1.10
    for (int at : {8, 16}) { // file version, then product version
        QCOMPARE(qFromLittleEndian<quint32>(words + at), expected[0]);
        QCOMPARE(qFromLittleEndian<quint32>(words + at + 4), expected[1]);
    }
}

// Language then code page, each written as four upper-case, zero-padded hex digits: 0/0 gives
// "00000000" and 0xABCD/0xEF01 gives "ABCDEF01".
void TFileVersionInfoTest::countryCodeIsEightUpperCaseDigits_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("countryCode");
    QTest::newRow("Czech, 1250") << 0x0405 << 1250 << "040504E2";
    QTest::newRow("US English, Unicode") << 0x0409 << 0x04B0 << "040904B0";
    QTest::newRow("neutral, no code page") << 0x0000 << 0x0000 << "00000000";
    QTest::newRow("all digits") << 0xABCD << 0xEF01 << "ABCDEF01";
}

void TFileVersionInfoTest::countryCodeIsEightUpperCaseDigits()
{
    QFETCH(int, language);
    QFETCH(int, codePage);
    QFETCH(QString, countryCode);
    const VersionTranslation t{quint16(language), quint16(codePage)};
    TFileVersionInfo info;
    info.SetExecutableFile(writeFile(countryCode, PeFixture::image(buildVersionInfoBlock(description({t})))));
    QCOMPARE(info.CountryCode(), countryCode);
    QCOMPARE(info.FileVersion(), QStringLiteral("2002.6.1.10"));
}

void TFileVersionInfoTest::firstTranslationOnly()
{
    // The first translation in the list is 0x0409/0x04B0. After the swap its table comes second in
    // the block, yet "first" is read, so the lookup follows the list's first entry.
    VersionInfoDescription d = description({{0x0409, 0x04B0}, {0x0405, 0x04E2}});
    d.stringTables[1].strings = {{QStringLiteral("FileVersion"), QStringLiteral("second")}};
    d.stringTables[0].strings = {{QStringLiteral("FileVersion"), QStringLiteral("first")}};
    // The tables in the other order: the translation list decides, not the table order.
    std::swap(d.stringTables[0], d.stringTables[1]);
    TFileVersionInfo info;
    info.SetExecutableFile(writeFile(QStringLiteral("two.exe"), PeFixture::image(buildVersionInfoBlock(d))));
    QCOMPARE(info.CountryCode(), QStringLiteral("040904B0"));
    QCOMPARE(info.FileVersion(), QStringLiteral("first"));
}

void TFileVersionInfoTest::missingKeyLeavesOnlyItsPropertyEmpty()
{
    Strings strings = varnelStrings;
    // Only the Comments entry is removed. The other properties and the country code must still be
    // read.
    std::erase_if(strings, [](const auto &entry) { return entry.first == u"Comments"; });
    TFileVersionInfo info;
    info.SetExecutableFile(writeFile(QStringLiteral("nocomment.exe"),
                                     PeFixture::image(buildVersionInfoBlock(description({{0x0405, 1250}}, strings)))));
    QCOMPARE(info.Comments(), QString());
    QCOMPARE(info.ProductName(), QStringLiteral("Brelvik"));
    QCOMPARE(info.CountryCode(), QStringLiteral("040504E2"));
}

void TFileVersionInfoTest::unreadableFilesGiveEmptyValues_data()
{
    const QByteArray block = buildVersionInfoBlock(description({{0x0405, 1250}}));
    VersionInfoDescription noTranslation = description({{0x0405, 1250}});
    noTranslation.translations.clear();
    QByteArray damaged = block;
    // The bytes 0xFF and 0x7F form the little-endian root length 0x7FFF, far more than the block
    // holds.
    damaged[0] = char(0xFF); // the root claims more than the resource holds
    damaged[1] = char(0x7F);

    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("no resource") << PeFixture::image({});
    QTest::newRow("not a program") << QByteArray("plain text\r\n");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("damaged resource") << PeFixture::image(damaged);
    // chopped trims the end of the image by half the block's size.
    QTest::newRow("resource cut off") << PeFixture::image(block).chopped(block.size() / 2);
    // The string table is still present but the Translation list is empty, and all values must
    // still come out empty.
    QTest::newRow("no translation") << PeFixture::image(buildVersionInfoBlock(noTranslation));
}

void TFileVersionInfoTest::unreadableFilesGiveEmptyValues()
{
    QFETCH(QByteArray, contents);
    const QString good = writeFile(QStringLiteral("good.exe"),
                                   PeFixture::image(buildVersionInfoBlock(description({{0x0405, 1250}}))));
    const QString path = writeFile(QStringLiteral("bad.exe"), contents);
    TFileVersionInfo info;
    // The good file is read first, so the test shows that a failed read clears the earlier values
    // instead of keeping them.
    info.SetExecutableFile(good);
    info.SetExecutableFile(path);
    QCOMPARE(allValues(info), allEmpty);
    QCOMPARE(info.ExecutableFile(), path);
}

void TFileVersionInfoTest::everySetReadsAgain()
{
    const QString path = writeFile(QStringLiteral("Varnel.exe"),
                                   PeFixture::image(buildVersionInfoBlock(description({{0x0405, 1250}}))));
    TFileVersionInfo info;
    info.SetExecutableFile(path);
    // Values set by the setters last only until the next SetExecutableFile, which reads the file
    // again.
    info.SetFileVersion(QStringLiteral("written"));
    info.SetLegalCopyright(QStringLiteral("written"));
    info.SetExecutableFile(path);
    QCOMPARE(info.FileVersion(), QStringLiteral("2002.6.1.10"));
    QCOMPARE(info.LegalCopyright(), QString());

    // No cache: the same path set again reads what the file holds now.
    Strings newer = varnelStrings;
    newer.emplace_back(QStringLiteral("LegalCopyright"), QStringLiteral("(c) Kestrin"));
    // Rewriting under the same name gives the same path, and the new translation and
    // LegalCopyright must appear on the next read.
    QCOMPARE(writeFile(QStringLiteral("Varnel.exe"),
                       PeFixture::image(buildVersionInfoBlock(description({{0x0409, 0x04B0}}, newer)))),
             path);
    info.SetExecutableFile(path);
    QCOMPARE(info.LegalCopyright(), QStringLiteral("(c) Kestrin"));
    QCOMPARE(info.CountryCode(), QStringLiteral("040904B0"));

    // An empty path, a missing file and a directory all leave every value empty. For the empty
    // path, ExecutableFile also reports an empty string.
    info.SetExecutableFile(QString());
    QCOMPARE(allValues(info), allEmpty);
    QCOMPARE(info.ExecutableFile(), QString());
    info.SetExecutableFile(m_dir.filePath(QStringLiteral("missing.exe")));
    QCOMPARE(allValues(info), allEmpty);
    info.SetExecutableFile(m_dir.path());
    QCOMPARE(allValues(info), allEmpty);
}

void TFileVersionInfoTest::constructionReadsTheRunningProgram()
{
    // Default construction takes the running test program, which gives no country code here.
    const TFileVersionInfo info;
    QCOMPARE(info.ExecutableFile(), QCoreApplication::applicationFilePath());
    QCOMPARE(info.CountryCode(), QString());
}

QTEST_MAIN(TFileVersionInfoTest)
#include "TFileVersionInfoTest.moc"
