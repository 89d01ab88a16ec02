/*
 * Tests of BankBackup and of the backup and restore dialogs, each run on fresh temporary program
 * folders that hold a generated bank and a ZALOHA folder. Backups and restores are checked for
 * byte-identical pairs, for the info file and how it is read back, for refusing damaged or foreign
 * backups, and for a bank kept as it was on failure. Crashes are made by forking a child that
 * kills itself with SIGKILL from a SafeFile or BankBackup hook. The parent then settles the files
 * through a start, an open or another backup and checks what is left. MessageBox::Script captures
 * the dialogs' boxes instead of showing them.
 */
#include "trainer/backup/BankBackup.h"
#include "trainer/backup/TJina_obnova.h"
#include "trainer/backup/TJina_zaloha.h"
#include "trainer/test-support/SmallFileSystem.h"
#include "trainer/test-support/TestBank.h"

#include "platform/files/SafeFile.h"
#include "platform/test-support/TestFiles.h"
#include "platform/table/DbfTable.h"
#include "platform/text/LocaleTexts.h"
#include "platform/text/TextLineFile.h"
#include "platform/ui/MessageBox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using TestFiles::contentOf;

namespace {

// A fixed moment, so that the info lines and the Czech date can be compared exactly.
const QDateTime BackupTime(QDate(2026, 3, 7), QTime(9, 5, 4));

// A program folder with its bank of `questions` and its ZALOHA folder.
struct ProgramFolder
{
    // With no `at`, the folder is the object's own temporary one; given a path, that path is used
    // and the temporary one stays empty. `made` records whether the bank was written, and each
    // test checks it before going on. The bank is named but not opened.
    explicit ProgramFolder(int questions, const QString &at = {}, int padding = 0)
        : path(at.isEmpty() ? temp.path() : at)
    {
        QDir(path).mkdir(QStringLiteral("ZALOHA"));
        made = TestBank::make(table(), questions, padding);
        bank.setTableName(table());
    }
    QString table() const { return path + QStringLiteral("/central.vqn"); }
    QString memo() const { return path + QStringLiteral("/central.vqt"); }
    QString zaloha() const { return path + QStringLiteral("/ZALOHA"); }
    // Table and memo together, so that a whole pair is compared in one step.
    QByteArray pair() const { return contentOf(table()) + contentOf(memo()); }

    QTemporaryDir temp;
    QString path;
    bool made = false;
    QuestionTable bank;
};

QStringList filesIn(const QString &folder)
{
    // Regular files only, sorted by name, so that a staged or leftover file beside the pair shows
    // up in the comparison.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class BankBackupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Points the user configuration folder at a throwaway one, so that the code under test
        // writes nothing into the real one.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }

    void backupIsByteIdenticalWithItsInfoFile()
    {
        ProgramFolder program(5);
        QVERIFY(program.made);
        // An earlier backup under another spelling of the table copy's name.
        TestFiles::put(program.zaloha() + QStringLiteral("/CENTRAL.Z1"), "an earlier backup");
        QList<int> steps;
        const Result<> done = BankBackup::backup(program.table(), program.zaloha(), BackupTime,
                                                 [&steps](int copied) { steps.append(copied); });
        QVERIFY2(done, qPrintable(done.error()));
        // Progress comes as 0 before anything is read, 1 once both files are read and 2 once the
        // pair is written.
        QCOMPARE(steps, (QList<int>{0, 1, 2}));
        // The earlier backup's file is overwritten under its own spelling.
        QCOMPARE(filesIn(program.zaloha()),
                 (QStringList{QStringLiteral("CENTRAL.Z1"), QStringLiteral("Central.z2"), QStringLiteral("info.txt")}));
        QCOMPARE(contentOf(program.zaloha() + QStringLiteral("/CENTRAL.Z1")), contentOf(program.table()));
        QCOMPARE(contentOf(program.zaloha() + QStringLiteral("/Central.z2")), contentOf(program.memo()));

        const QByteArray info = contentOf(program.zaloha() + QStringLiteral("/info.txt"));
        const QStringList lines = {
            QStringLiteral("Informace o zaloze na toto medium:"),
            QStringLiteral("Datum zalohy    : ") + LocaleTexts::shortDate(BackupTime.date()),
            QStringLiteral("Cas odzalohovani: ") + LocaleTexts::longTime(BackupTime.time()),
            QString(),
            QStringLiteral("Corect End Kestrin information file."),
        };
        QCOMPARE(info, TextLineFile::encode(lines));
        QVERIFY(info.endsWith("file.\r\n"));
        // Five lines, each ended by CR LF, the last one included.
        QCOMPARE(info.count("\r\n"), 5);

        const auto state = BankBackup::stateOf(program.zaloha());
        QVERIFY(state);
        // InfoValueStart is 17 and "Datum zalohy    : " is 18 characters long, so the value read
        // starts at the space after the colon; hence the leading space.
        QCOMPARE(state->date, u' ' + LocaleTexts::shortDate(BackupTime.date()));
        QCOMPARE(state->time, u' ' + LocaleTexts::longTime(BackupTime.time()));
        // Also run under a Czech locale, whose pattern in Qt has a two-digit year.
        if (qEnvironmentVariable("LC_ALL") == QStringLiteral("cs_CZ.UTF-8"))
            QCOMPARE(state->date, QStringLiteral(" 07.03.2026"));
    }

    void infoValuesAreCutAtTwentyEightCharacters()
    {
        QTemporaryDir folder;
        // Written as INFO.TXT, and stateOf is expected to find it under that spelling.
        QVERIFY(TextLineFile::write(folder.filePath(QStringLiteral("INFO.TXT")),
                                    {QStringLiteral("x"), QStringLiteral("Datum zalohy    : ") + QString(40, u'1'),
                                     QStringLiteral("short")}));
        const auto state = BankBackup::stateOf(folder.path());
        QVERIFY(state);
        // Forty ones follow the 18-character prefix; mid(17, 28) takes the space plus 27 of them.
        QCOMPARE(state->date, u' ' + QString(27, u'1'));
        // The third line, "short", has fewer than 17 characters, so its value is empty.
        QCOMPARE(state->time, QString());
        // A folder that does not exist has no info file, so there is no state.
        QVERIFY(!BankBackup::stateOf(folder.filePath(QStringLiteral("none"))));
    }

    // The error box of a backup whose info file cannot be written names the
    // file and says why.
    void infoFileFailureGivesTheReason()
    {
        ProgramFolder program(3);
        QVERIFY(program.made);
        const QString info = program.zaloha() + QStringLiteral("/info.txt");
        // A folder takes the info file's name, so the backup cannot remove or write it.
        QVERIFY(QDir(program.zaloha()).mkdir(QStringLiteral("info.txt")));
        const Result<> done = BankBackup::backup(program.table(), program.zaloha(), BackupTime);
        QVERIFY(!done);
        // The error must name the path and carry the reason given for a folder.
        QVERIFY2(done.error().contains(info), qPrintable(done.error()));
        QVERIFY2(done.error().contains(QStringLiteral("je to adresář")), qPrintable(done.error()));
    }

    void restorePutsTheBackupInPlaceOfAnOpenBank()
    {
        ProgramFolder program(4);
        ProgramFolder other(9);
        QVERIFY(program.made && other.made);
        QVERIFY(BankBackup::backup(other.table(), other.zaloha(), BackupTime));
        // The bank is open when the restore starts, as it is in the program.
        QVERIFY(program.bank.open());
        QCOMPARE(program.bank.recordCount(), 4);

        const Result<> done = BankBackup::restore(other.zaloha(), program.bank);
        QVERIFY2(done, qPrintable(done.error()));
        // The restore leaves the bank closed; the next open reads the new pair.
        QVERIFY(!program.bank.active());
        QCOMPARE(program.pair(), other.pair());
        QVERIFY(program.bank.open());
        QCOMPARE(program.bank.recordCount(), 9);
    }

    // A restore killed between its two renames leaves the new table beside
    // the old memo file; the next start or open of the bank settles it, so
    // the bank is the backup byte for byte.
    void restoreStoppedBetweenItsRenamesIsSettled_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("next start") << true;
        QTest::newRow("next open") << false;
    }
    void restoreStoppedBetweenItsRenamesIsSettled()
    {
        QFETCH(bool, atStart);
        ProgramFolder program(3);
        ProgramFolder other(5, {}, 300);
        QVERIFY(program.made && other.made);
        QVERIFY(BankBackup::backup(other.table(), other.zaloha(), BackupTime));
        const QByteArray before = program.pair();
        // The child runs the restore and kills itself between the pair's two renames, and the
        // parent sees the files as they were left.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The child leaves by _exit, which skips its destructors, so its copies of the
            // temporary folders are not removed under the parent.
            const SafeFile::BetweenPairRenames stop([] { ::raise(SIGKILL); });
            (void)BankBackup::restore(other.zaloha(), program.bank);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // Killed by the signal, which shows the hook was reached.
        QVERIFY(WIFSIGNALED(status));
        // Halfway through, the pair is neither the old bank nor the backup.
        QVERIFY(program.pair() != before && program.pair() != other.pair());

        // Settled either by the start's createIfMissing or by a plain open.
        const Result<> settled = atStart ? program.bank.createIfMissing() : program.bank.open();
        QVERIFY2(settled, qPrintable(settled.error()));
        QCOMPARE(contentOf(program.table()), contentOf(other.table()));
        QCOMPARE(contentOf(program.memo()), contentOf(other.memo()));
        // No journal or staged copy remains beside the pair.
        QCOMPARE(filesIn(program.path), (QStringList{QStringLiteral("central.vqn"), QStringLiteral("central.vqt")}));
        QVERIFY(program.bank.open());
        QCOMPARE(program.bank.recordCount(), 5);
    }

    void restoreIsRefused_data()
    {
        // `damage` names a file to remove, a name=content pair to overwrite, or "other table" for
        // a valid table with other columns; `reason` is a text the error must contain.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no info.txt") << "info.txt" << "info.txt";
        QTest::newRow("no memo copy") << "Central.z2" << "Central.z2";
        QTest::newRow("table copy not a table") << "Central.z1=garbage" << "Central.z1";
        // An empty memo copy makes the table copy fail to open, and checkQuestionPair reports that
        // under the table file's name.
        QTest::newRow("memo copy cut short") << "Central.z2=" << "Central.z1";
        // The name of a question column that the other table lacks.
        QTest::newRow("a table of other columns") << "other table" << "C_Otazky";
    }
    void restoreIsRefused()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        ProgramFolder program(3);
        ProgramFolder other(6);
        QVERIFY(program.made && other.made);
        QVERIFY(BankBackup::backup(other.table(), other.zaloha(), BackupTime));
        const QString backup = other.zaloha() + u'/';
        if (damage == u"other table")
            QVERIFY(DbfTable::create(backup + QStringLiteral("Central.z1"),
                                     {{QStringLiteral("Jmeno"), FieldType::Character, 10}, {QStringLiteral("Text"), FieldType::Memo}}));
        else if (damage.contains(u'='))
            TestFiles::put(backup + damage.section(u'=', 0, 0), damage.section(u'=', 1).toLatin1());
        else
            QVERIFY(QFile::remove(backup + damage));
        // Taken after the damage, as the bank before the refused restore.
        const QByteArray before = program.pair();
        QVERIFY(program.bank.open());

        const Result<> done = BankBackup::restore(other.zaloha(), program.bank);
        QVERIFY(!done);
        QVERIFY2(done.error().contains(reason), qPrintable(done.error()));
        // The refused restore changes neither file and leaves nothing beside them.
        QCOMPARE(program.pair(), before);
        QCOMPARE(filesIn(program.path), (QStringList{QStringLiteral("central.vqn"), QStringLiteral("central.vqt")}));
    }

    void restoreThatFailsHalfWayKeepsTheBankInUse()
    {
        SmallFileSystem small;
        // Mounting needs a right the test may lack; without it the test is skipped.
        if (!small.mounted())
            QSKIP("Mounting a small tmpfs is not allowed here.");
        ProgramFolder program(2, small.path());
        ProgramFolder big(40, {}, 1500); // its pair is larger than the small file system
        QVERIFY(program.made && big.made);
        // The backup goes to big's own folder, off the small file system, so only the restore
        // writes there.
        QVERIFY(BankBackup::backup(big.table(), big.zaloha(), BackupTime));
        const QByteArray before = program.pair();

        const Result<> done = BankBackup::restore(big.zaloha(), program.bank);
        QVERIFY(!done);
        // The failure names a file of the bank, central.vqn or central.vqt.
        QVERIFY2(done.error().contains(QStringLiteral("central.vq")), qPrintable(done.error()));
        QCOMPARE(program.pair(), before);
        QCOMPARE(filesIn(program.path), (QStringList{QStringLiteral("central.vqn"), QStringLiteral("central.vqt")}));
        QVERIFY(program.bank.open());
        // The old bank still opens with its two records.
        QCOMPARE(program.bank.recordCount(), 2);
    }

    // The box tells of the failure, and the gauge does not show a backup
    // that was not made.
    void failedBackupIsReportedWithoutSuccess_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("pair larger than the disk") << true;
        // Both copies are made first; the info file's name is taken by a folder.
        QTest::newRow("info file cannot be written") << false;
    }
    void failedBackupIsReportedWithoutSuccess()
    {
        QFETCH(bool, diskFull);
        SmallFileSystem small;
        if (diskFull && !small.mounted())
            QSKIP("Mounting a small tmpfs is not allowed here.");
        QTemporaryDir plain;
        const QString target = diskFull ? small.path() : plain.path();
        ProgramFolder big(40, {}, 1500);
        QVERIFY(big.made);
        // A file already lies in the target under the table copy's name, and a failed backup must
        // keep it.
        TestFiles::put(target + QStringLiteral("/Central.z1"), "kept");
        if (!diskFull)
            QVERIFY(QDir(target).mkdir(QStringLiteral("info.txt")));
        TJina_zaloha dialog(big.table(), big.path);
        dialog.show();
        QVERIFY(dialog.chooseFolder(target));
        QCOMPARE(dialog.chosenFolder(), target);

        MessageBox::Script script;
        int gaugeAtTheBox = -1;
        // Reads the gauge while the box is open, to show that it was reset before the box
        // appeared.
        script.whileOpen([&](const MessageBox::Request &) { gaugeAtTheBox = dialog.Gauge1->value(); });
        dialog.start->click();
        // Exactly one box, the failure report.
        QCOMPARE(script.requests().size(), std::size_t(1));
        const MessageBox::Request &box = script.requests().front();
        QCOMPARE(box.caption, QStringLiteral("Výsledek zálohy:"));
        QVERIFY2(box.text.startsWith(QStringLiteral("Data se nepodařilo odzálohovat.\n")), qPrintable(box.text));
        // A failure keeps the dialog open.
        QVERIFY(dialog.isVisible());
        QCOMPARE(gaugeAtTheBox, 0);
        QCOMPARE(dialog.Gauge1->value(), 0);
        if (diskFull) {
            // On a full disk the old table copy stays as it was and no info file appears.
            QCOMPARE(contentOf(target + QStringLiteral("/Central.z1")), QByteArray("kept"));
            QVERIFY(!QFile::exists(target + QStringLiteral("/info.txt")));
        }
    }

    // Journals planted beside the bank, or brought in a backup folder from
    // elsewhere. Nothing outside the pair changes, the bank stays as it was,
    // the start says so naming the journal and creates no empty bank, the
    // bank still opens, and a restore from such a folder is refused.
    void hostileJournal_data()
    {
        QTest::addColumn<bool>("inBackup");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("lines");
        // In `lines`, "@" is the decoy folder, T and M the first's and the
        // second's real hashes, E the hash of @/evil.txt; S1 and S2 are the
        // program's own staged names of the two.
        const QList<std::pair<const char *, QString>> cases{
            {"staged names elsewhere", "1|2|../decoy/thesis.txt|@/thesis.txt||T|M"},
            {"evil over a victim", "1|../decoy/victim.txt|S1|../decoy/evil.txt||T|E"},
            {"staged names are the pair", "1|2|1|2||T|M"},
            {"staged names are the pair, hashes do not match", "1|2|2|1||M|T"},
            {"truncated", "1|2|S1"},
        };
        // Each case runs twice, once with the journal beside the bank and once in the backup
        // folder; the three non-text kinds carry no lines.
        for (const bool inBackup : {false, true}) {
            const char *place = inBackup ? "backup folder: " : "bank: ";
            for (const auto &[name, lines] : cases)
                QTest::newRow((place + QByteArray(name)).constData()) << inBackup << "text" << lines;
            // The pipe would block a reader, the sparse file is 1 GB of holes, and the link points
            // at a device that never ends.
            for (const char *kind : {"pipe", "sparse 1 GB", "link to /dev/zero"})
                QTest::newRow((place + QByteArray(kind)).constData()) << inBackup << kind << QString();
        }
    }
    void hostileJournal()
    {
        QFETCH(bool, inBackup);
        QFETCH(QString, kind);
        QFETCH(QString, lines);
        QTemporaryDir root;
        const QString decoy = root.filePath(QStringLiteral("decoy"));
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("decoy")) && QDir(root.path()).mkdir(QStringLiteral("program"))
                && QDir(root.path()).mkdir(QStringLiteral("other")));
        for (const char *name : {"thesis.txt", "victim.txt", "evil.txt"})
            TestFiles::put(decoy + u'/' + QLatin1String(name), QByteArray(name) + " of the user");
        ProgramFolder program(3, root.filePath(QStringLiteral("program")));
        ProgramFolder other(5, root.filePath(QStringLiteral("other")));
        QVERIFY(program.made && other.made);
        QVERIFY(BankBackup::backup(other.table(), other.zaloha(), BackupTime));
        // The journal lies beside the first of the pair it is settled for.
        const QString folder = inBackup ? other.zaloha() : program.path;
        const QString first = inBackup ? QStringLiteral("Central.z1") : QStringLiteral("central.vqn");
        const QString second = inBackup ? QStringLiteral("Central.z2") : QStringLiteral("central.vqt");
        // The journal's name is the first file's name with ".pair-journal" added.
        const QString journal = folder + u'/' + first + QStringLiteral(".pair-journal");
        // The decoy folder seen from the journal's folder.
        const QString up = inBackup ? QStringLiteral("../../decoy/") : QStringLiteral("../decoy/");
        if (kind == u"pipe") {
            // 0600 keeps the pipe to the test's own user.
            QCOMPARE(::mkfifo(QFile::encodeName(journal).constData(), 0600), 0);
        } else if (kind == u"sparse 1 GB") {
            QFile sparse(journal);
            // A resize without writing gives a 1 GB file that takes almost no space.
            QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(1) << 30));
        } else if (kind == u"link to /dev/zero") {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), journal));
        } else {
            const auto hash = [](const QByteArray &content) {
                // Hex SHA-256 of a file's content, the form the journal's hash fields are written
                // in here.
                return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
            };
            // Each field token is replaced as the legend above says; any other field has its decoy
            // paths made relative to the journal's folder, and "@" becomes the absolute decoy
            // path.
            QStringList fields = lines.split(u'|');
            for (QString &field : fields)
                field = field == u"1"    ? first
                        : field == u"2"  ? second
                        : field == u"S1" ? TestFiles::ownCopy(first, QStringLiteral("new"))
                        : field == u"S2" ? TestFiles::ownCopy(second, QStringLiteral("new"))
                        : field == u"T"  ? QString::fromLatin1(hash(contentOf(folder + u'/' + first)))
                        : field == u"M"  ? QString::fromLatin1(hash(contentOf(folder + u'/' + second)))
                        : field == u"E"  ? QString::fromLatin1(hash(contentOf(decoy + QStringLiteral("/evil.txt"))))
                                         : QString(field).replace(QStringLiteral("../decoy/"), up).replace(u'@', decoy);
            // A header line, then the fields one per line.
            TestFiles::put(journal, "pair replace 1\n" + fields.join(u'\n').toUtf8() + '\n');
        }
        // A snapshot of every file under root, to show that nothing anywhere changed.
        const QMap<QString, QByteArray> before = TestFiles::treeOf(root.path());

        QString box;
        if (inBackup) {
            MessageBox::Script script;
            // In the backup folder, a restore through the dialog meets the journal, and its box is
            // captured.
            TJina_obnova dialog(program.bank, program.path);
            dialog.show();
            QVERIFY(dialog.chooseFolder(other.zaloha()));
            dialog.start->click();
            QCOMPARE(script.requests().size(), std::size_t(1));
            box = script.requests().front().text;
        } else {
            // Beside the bank, the start meets the journal and must fail rather than create an
            // empty bank.
            const Result<> started = program.bank.createIfMissing();
            QVERIFY(!started);
            box = started.error();
        }
        // The report must name the journal and carry the expected Czech word.
        QVERIFY2(box.contains(journal) && box.contains(QStringLiteral("poškozen")), qPrintable(box));
        // Nothing under root changed, the decoy files included.
        QCOMPARE(TestFiles::treeOf(root.path()), before);
        QVERIFY(program.bank.open());
        QCOMPARE(program.bank.recordCount(), 3);
    }

    // A backup killed just before it renames the memo copy leaves its journal
    // and copies in the backup folder; the next backup there settles them,
    // so no stray copy stays.
    void backupAfterAStoppedOneLeavesNoStrayCopies()
    {
        ProgramFolder program(4);
        ProgramFolder other(6, {}, 200);
        QVERIFY(program.made && other.made);
        // An earlier complete backup, taken from the other bank, lies in program's ZALOHA.
        QVERIFY(BankBackup::backup(other.table(), program.zaloha(), BackupTime));
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The child's backup dies between its two renames, leaving a journal and staged copies
            // behind.
            const SafeFile::BetweenPairRenames stop([] { ::raise(SIGKILL); });
            (void)BankBackup::backup(program.table(), program.zaloha(), BackupTime);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        QVERIFY(BankBackup::backup(program.table(), program.zaloha(), BackupTime));
        // Hidden entries are listed too, so a leftover journal or staged copy would show.
        QCOMPARE(QDir(program.zaloha()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{QStringLiteral("Central.z1"), QStringLiteral("Central.z2"), QStringLiteral("info.txt")}));
        QCOMPARE(contentOf(program.zaloha() + QStringLiteral("/Central.z1")), contentOf(program.table()));
        QCOMPARE(contentOf(program.zaloha() + QStringLiteral("/Central.z2")), contentOf(program.memo()));
    }

    // A backup or a restore stopped at any of its writes, renames and
    // removals: the backup folder holds the old backup whole, the new one
    // whole, or none (never new copies beside the old date); the bank is
    // whole old or whole new after the next start; and the next backup or
    // start leaves no copy behind.
    void stoppedAtEveryChange_data()
    {
        QTest::addColumn<bool>("restoring");
        QTest::newRow("backup") << false;
        QTest::newRow("restore") << true;
    }
    void stoppedAtEveryChange()
    {
        QFETCH(bool, restoring);
        const QDateTime OldTime(QDate(2025, 1, 2), QTime(8, 0, 0));
        const QStringList backupNames{QStringLiteral("Central.z1"), QStringLiteral("Central.z2"),
                                      QStringLiteral("info.txt")};
        int stops = 0;
        // Each turn stops the child one change later than the turn before, and the loop ends at
        // the first run that finishes, so each write, rename and removal becomes a stopping point
        // once.
        for (int stopAt = 1;; ++stopAt) {
            // A bound, so that a run that never finishes fails instead of looping for ever.
            QVERIFY(stopAt < 200);
            ProgramFolder program(3);
            ProgramFolder other(5, {}, 300);
            QVERIFY(program.made && other.made);
            // The old backup holds the other bank, so the old and the new backup differ.
            QVERIFY(BankBackup::backup(other.table(), program.zaloha(), OldTime));
            const QByteArray oldBackup = contentOf(program.zaloha() + "/Central.z1") + contentOf(program.zaloha() + "/Central.z2");
            const QByteArray oldBank = program.pair();
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                int changes = 0;
                // Counts SafeFile's changes and kills the child just before the stopAt-th one.
                const SafeFile::BeforeEveryChange stop([&changes, stopAt] {
                    if (++changes == stopAt)
                        ::raise(SIGKILL);
                });
                const Result<> done = restoring ? BankBackup::restore(program.zaloha(), program.bank)
                                                : BankBackup::backup(program.table(), program.zaloha(), BackupTime);
                ::_exit(done ? 0 : 1);
            }
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            if (WIFEXITED(status)) {
                // A run that ends on its own must have succeeded.
                QCOMPARE(WEXITSTATUS(status), 0);
                break;
            }
            ++stops;
            // A backup copies program's own bank, so a new backup equals that bank.
            const QByteArray newBackup = oldBank;
            if (restoring) {
                // After a stopped restore, the next start settles the bank, which must be wholly
                // old or wholly the backup, with no other file beside it.
                const Result<> started = program.bank.createIfMissing();
                QVERIFY2(started, qPrintable(started.error()));
                QVERIFY2(program.pair() == oldBank || program.pair() == oldBackup, qPrintable(QString::number(stopAt)));
                QCOMPARE(QDir(program.path).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                         (QStringList{QStringLiteral("central.vqn"), QStringLiteral("central.vqt")}));
                QVERIFY(program.bank.open());
                continue;
            }
            // What a restore reads first settles the folder's pair.
            QVERIFY(SafeFile::finishPairReplace(program.zaloha() + "/Central.z1", program.zaloha() + "/Central.z2",
                                                SafeFile::Links::Replace));
            const QByteArray pair = contentOf(program.zaloha() + "/Central.z1") + contentOf(program.zaloha() + "/Central.z2");
            // Only a folder with an info file counts as a backup; without one, any pair is
            // allowed.
            if (const std::optional<BankBackup::State> state = BankBackup::stateOf(program.zaloha())) {
                const bool old = state->date == LocaleTexts::shortDate(OldTime.date());
                QVERIFY2(old ? pair == oldBackup : pair == newBackup, qPrintable(QString::number(stopAt)));
            }
            // Another backup must succeed and leave exactly the three names, hidden entries
            // included.
            const Result<> again = BankBackup::backup(program.table(), program.zaloha(), BackupTime);
            QVERIFY2(again, qPrintable(again.error()));
            QCOMPARE(QDir(program.zaloha()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                     backupNames);
        }
        // At least five stops, which shows the hook fired at several changes.
        QVERIFY(stops >= 5);
    }

    // A colleague who shares the backup folder plants something under each
    // of its fixed names. The user's own files stay byte for byte, nothing
    // waits on a pipe, and the backup replaces the names or says in Czech
    // why it cannot.
    void plantedNamesInTheBackupFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("planted");
        // Every fixed name meets every kind of plant, twelve rows in all.
        for (const char *name : {"Central.z1", "Central.z2", "info.txt"})
            for (const char *planted : {"link to the user's file", "named pipe", "a colleague's file", "folder"})
                QTest::addRow("%s: %s", name, planted) << QString::fromLatin1(name) << QString::fromLatin1(planted);
    }
    void plantedNamesInTheBackupFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, planted);
        ProgramFolder program(3);
        QVERIFY(program.made);
        QTemporaryDir home;
        const QString own = home.filePath(QStringLiteral("thesis.txt"));
        TestFiles::put(own, "the user's own");
        // Group-writable, as a folder shared with colleagues would be.
        QCOMPARE(::chmod(QFile::encodeName(program.zaloha()).constData(), 0775), 0);
        const QString at = program.zaloha() + u'/' + name;
        if (planted == u"link to the user's file")
            QVERIFY(QFile::link(own, at));
        else if (planted == u"named pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(at).constData(), 0666), 0);
        else if (planted == u"folder")
            QVERIFY(QDir(program.zaloha()).mkdir(name));
        else
            TestFiles::put(at, "planted");
        // When run as root, the plant is handed to another user so that it is not the tester's
        // own.
        if (::geteuid() == 0)
            QVERIFY(TestFiles::giveToOtherUser(at));

        const Result<> done = BankBackup::backup(program.table(), program.zaloha(), BackupTime);
        // The linked file is untouched and nothing new appeared beside it.
        QCOMPARE(contentOf(own), QByteArray("the user's own"));
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("thesis.txt")});
        if (planted == u"folder") {
            // A folder under a fixed name is not replaced, so the backup fails and names it.
            QVERIFY(!done);
            QVERIFY2(done.error().contains(at) && done.error().contains(QStringLiteral("je to adresář")),
                     qPrintable(done.error()));
            return;
        }
        QVERIFY2(done, qPrintable(done.error()));
        // Exactly the three names, with system entries listed too, so a pipe left behind would
        // show.
        QCOMPARE(QDir(program.zaloha()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                  QDir::Name),
                 (QStringList{QStringLiteral("Central.z1"), QStringLiteral("Central.z2"), QStringLiteral("info.txt")}));
        // The name now holds a regular file of its own, not the link or the pipe.
        QVERIFY(!QFileInfo(at).isSymLink() && QFileInfo(at).isFile());
        QCOMPARE(contentOf(program.zaloha() + QStringLiteral("/Central.z1")), contentOf(program.table()));
        QCOMPARE(contentOf(program.zaloha() + QStringLiteral("/Central.z2")), contentOf(program.memo()));
    }

    // A backup copy cut short while a restore reads it (a medium pulled
    // out, another user truncating it) is the restore's error; the bank
    // stays whole.
    void copyCutShortWhileReadIsAnError_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::newRow("table copy") << "Central.z1";
        QTest::newRow("memo copy") << "Central.z2";
    }
    void copyCutShortWhileReadIsAnError()
    {
        QFETCH(QString, copy);
        ProgramFolder program(3);
        ProgramFolder other(5, {}, 300);
        QVERIFY(program.made && other.made);
        QVERIFY(BankBackup::backup(other.table(), other.zaloha(), BackupTime));
        const QByteArray before = program.pair();
        const QString cut = other.zaloha() + u'/' + copy;
        // Halves the chosen copy after it is opened and before it is read, as a medium pulled out
        // would.
        const BankBackup::WhileCopyIsRead shrink([&cut](const QString &path) {
            if (path == cut)
                QFile::resize(path, QFileInfo(path).size() / 2);
        });
        const Result<> done = BankBackup::restore(other.zaloha(), program.bank);
        QVERIFY(!done);
        // The error names the cut copy and carries the shrinking reason.
        QVERIFY2(done.error().contains(cut) && done.error().contains(QStringLiteral("zkrátil")), qPrintable(done.error()));
        QCOMPARE(program.pair(), before);
        QVERIFY(program.bank.open());
        QCOMPARE(program.bank.recordCount(), 3);
    }

    // A bank that the user keeps elsewhere and reaches through links is
    // restored where the links point; the links stay.
    void restoreGoesThroughTheUsersLinks()
    {
        ProgramFolder program(3);
        ProgramFolder other(5);
        QVERIFY(program.made && other.made);
        QVERIFY(BankBackup::backup(other.table(), other.zaloha(), BackupTime));
        QTemporaryDir elsewhere;
        // The bank is moved elsewhere and reached through links under its old names.
        for (const QString &file : {program.table(), program.memo()}) {
            const QString real = elsewhere.filePath(QFileInfo(file).fileName());
            QVERIFY(QFile::rename(file, real));
            QVERIFY(QFile::link(real, file));
        }
        const Result<> done = BankBackup::restore(other.zaloha(), program.bank);
        QVERIFY2(done, qPrintable(done.error()));
        // The links themselves are kept.
        QVERIFY(QFileInfo(program.table()).isSymLink() && QFileInfo(program.memo()).isSymLink());
        QCOMPARE(program.pair(), other.pair());
        // Only the two real files are there, so no staged copy stayed behind elsewhere.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{QStringLiteral("central.vqn"), QStringLiteral("central.vqt")}));
    }

    void dialogsOpenOnTheBackupFolder()
    {
        ProgramFolder program(2);
        QVERIFY(program.made);
        {
            // The trailing slash is cleaned away, so the dialog opens on ZALOHA itself.
            TJina_obnova restore(program.bank, program.path + u'/');
            restore.show();
            QCOMPARE(restore.chosenFolder(), program.zaloha());
            // With no backup yet, the restore cannot start and Label2 stays hidden.
            QVERIFY(!restore.start->isEnabled());
            QVERIFY(!restore.Label2->isVisibleTo(&restore));
            QCOMPARE(restore.d->text(), QString());
        }
        TJina_zaloha backup(program.table(), program.path + u'/');
        backup.show();
        QCOMPARE(backup.Gauge1->value(), 0);
        MessageBox::Script script;
        // Start on the default folder backs the bank up, and the success box is captured.
        backup.start->click();
        QCOMPARE(script.requests().size(), std::size_t(1));
        QCOMPARE(script.requests().front().caption, QStringLiteral("Výsledek zálohy:"));
        QCOMPARE(script.requests().front().text, QStringLiteral("Data byly v pořádku odzálohovány ... "));
        // Success closes the dialog with the gauge at 2 and the working folder back at the program
        // folder.
        QVERIFY(!backup.isVisible());
        QCOMPARE(backup.Gauge1->value(), 2);
        QCOMPARE(QDir::currentPath(), program.path);

        TJina_obnova restore(program.bank, program.path + u'/');
        restore.show();
        // The folder now holds a backup, so the restore is enabled.
        QVERIFY(restore.start->isEnabled());
        QVERIFY(restore.Label2->isVisibleTo(&restore));
        QVERIFY(restore.d->text().startsWith(u' '));
        // Restoring the backup just made succeeds.
        restore.start->click();
        QCOMPARE(script.requests().back().text, QStringLiteral("Obnova dat provedena v pořádku ... "));
    }

private:
    QTemporaryDir m_config;
};

QTEST_MAIN(BankBackupTest)
#include "BankBackupTest.moc"
