#include "trainer/backup/BankBackup.h"

#include "platform/files/FileSystem.h"
#include "platform/files/PathResolver.h"
#include "platform/files/RunFolder.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/PlatformMessages.h"
#include "platform/table/DbfTable.h"
#include "platform/text/LocaleTexts.h"
#include "platform/text/TextLineFile.h"
#include "trainer/messages/TrainerMessages.h"
#include "trainer/question-table/QuestionTable.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BankBackup {

namespace {

using SafeFile::Links;

// Lines 2 and 3 of "info.txt" show from their 18th character on, at most 28.
constexpr qsizetype InfoValueStart = 17;
constexpr qsizetype InfoValueLength = 28;

std::function<void(const QString &)> g_whileCopyIsRead;

// The whole of a file that the bank's or a backup's pair consists of, read
// with read(): a backup may lie on a medium pulled out meanwhile, or be cut
// short by someone who may write it, which through a memory map would end the
// program. Every byte the file had when it was opened must come; a link is
// followed only where it is the user's own.
Result<QByteArray> readCopy(const QString &path, SafeFile::Links links)
{
    const int noFollow = links == SafeFile::Links::Replace ? O_NOFOLLOW : 0;
    const FileSystem::Descriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow));
    struct stat status {};
    if (file.get() < 0 && errno == ELOOP)
        return Failure{PlatformMessages::cannotRead(path, PlatformMessages::notARegularFile())};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0)
        return Failure{PlatformMessages::cannotOpen(path, FileSystem::systemError())};
    if (!S_ISREG(status.st_mode))
        return Failure{PlatformMessages::cannotRead(path, PlatformMessages::notARegularFile())};
    if (status.st_size > FileSystem::ReadLimit)
        return Failure{PlatformMessages::cannotRead(path, PlatformMessages::largerThan(FileSystem::ReadLimit >> 20))};
    if (g_whileCopyIsRead)
        g_whileCopyIsRead(path);
    QByteArray content(qsizetype(status.st_size), Qt::Uninitialized);
    for (qsizetype done = 0; done < content.size();) {
        const ssize_t got = ::read(file.get(), content.data() + done, size_t(content.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Failure{PlatformMessages::cannotRead(path, FileSystem::systemError())};
        if (got == 0)
            return Failure{PlatformMessages::cannotRead(path, PlatformMessages::shrankWhileRead())};
        done += got;
    }
    return content;
}

void report(const Progress &progress, int copied)
{
    if (progress)
        progress(copied);
}

// Both files read, then written as one pair. The pair read is the user's
// bank (followed through its links) and the pair written a backup's fixed
// names, or the other way round.
Result<> copyPair(const QString &fromTable, const QString &fromMemo, SafeFile::Links fromLinks,
                  const QString &toTable, const QString &toMemo, SafeFile::Links toLinks, const Progress &progress)
{
    const Result<QByteArray> table = readCopy(fromTable, fromLinks);
    if (!table)
        return Failure{table.error()};
    const Result<QByteArray> memo = readCopy(fromMemo, fromLinks);
    if (!memo)
        return Failure{memo.error()};
    report(progress, 1);
    if (const Result<> written = SafeFile::replacePair(toTable, *table, toMemo, *memo, toLinks); !written)
        return written;
    report(progress, 2);
    return {};
}

// Removed as a name, never through a link standing there.
Result<> removeInfo(const QString &info)
{
    if (::unlink(QFile::encodeName(info).constData()) != 0 && errno != ENOENT)
        return Failure{PlatformMessages::cannotDelete(info, FileSystem::systemError())};
    return {};
}

bool isNumber(FieldType type)
{
    return type == FieldType::Numeric || type == FieldType::Float;
}

Result<> checkColumns(const DbfTable &table, const QString &tableFile)
{
    for (const FieldDef &wanted : QuestionTable::questionRecord()) {
        const int index = table.fieldIndex(wanted.name);
        const FieldType type = index < 0 ? wanted.type : table.fields()[index].type;
        const bool fits = type == wanted.type || (isNumber(type) && isNumber(wanted.type));
        if (index < 0 || !fits)
            return Failure{TrainerMessages::notAQuestionTable(tableFile, wanted.name)};
    }
    return {};
}

} // namespace

QStringList infoLines(const QDateTime &when)
{
    return {
        QStringLiteral("Informace o zaloze na toto medium:"),
        QStringLiteral("Datum zalohy    : ") + LocaleTexts::shortDate(when.date()),
        QStringLiteral("Cas odzalohovani: ") + LocaleTexts::longTime(when.time()),
        QString(),
        QStringLiteral("Corect End Kestrin information file."),
    };
}

std::optional<State> stateOf(const QString &folder)
{
    const QString path = PathResolver::resolve(folder, InfoFile);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    // Any file of that name marks a backup; one that cannot be read shows no date.
    const Result<QStringList> read = TextLineFile::read(path);
    const QStringList lines = read ? *read : QStringList();
    return State{lines.value(1).mid(InfoValueStart, InfoValueLength),
                 lines.value(2).mid(InfoValueStart, InfoValueLength)};
}

Result<> checkQuestionPair(const QString &tableFile, const QString &memoFile)
{
    // The engine finds a memo file by the table's name; links under the
    // engine's names let it open a pair named otherwise without copying it.
    // In the program's own folder: an interrupted check leaves nothing in the shared one.
    const Result<QString> own = RunFolder::path();
    if (!own)
        return Failure{TrainerMessages::pairNotCheckable(tableFile)};
    QTemporaryDir check(*own + QStringLiteral("/bank-check-XXXXXX"));
    const QString linkedTable = check.filePath(QStringLiteral("check.vqn"));
    if (!check.isValid()
        || !QFile::link(QFileInfo(tableFile).absoluteFilePath(), linkedTable)
        || !QFile::link(QFileInfo(memoFile).absoluteFilePath(), check.filePath(QStringLiteral("check.vqt"))))
        return Failure{TrainerMessages::pairNotCheckable(tableFile)};
    for (const QString &file : {tableFile, memoFile})
        if (!QFileInfo(file).isFile())
            return Failure{TrainerMessages::fileMissing(file)};
    DbfTable table;
    if (const Result<> opened = table.open(linkedTable); !opened) {
        // The engine names the links; the user knows the files.
        QString reason = opened.error();
        reason.replace(check.path() + u'/', QString())
            .replace(QStringLiteral("check.vqn"), QFileInfo(tableFile).fileName())
            .replace(QStringLiteral("check.vqt"), QFileInfo(memoFile).fileName());
        return Failure{TrainerMessages::notOpenableAsQuestionTable(tableFile, reason)};
    }
    return checkColumns(table, tableFile);
}

Result<> backup(const QString &tablePath, const QString &folder, const QDateTime &when,
                const Progress &progress)
{
    report(progress, 0);
    const QString table = PathResolver::resolve(tablePath);
    const QString tableCopy = PathResolver::resolve(folder, TableCopy);
    const QString memoCopy = PathResolver::resolve(folder, MemoCopy);
    const QString info = PathResolver::resolve(folder, InfoFile);
    // A backup stopped part-way is settled, and what it left removed, before
    // the folder's pair changes again.
    if (Result<> finished = SafeFile::finishPairReplace(tableCopy, memoCopy, Links::Replace); !finished)
        return finished;
    SafeFile::removeLeftovers(info, Links::Replace);
    // The old date goes before the pair changes: a backup stopped after that
    // leaves a folder that is no backup, never new data beside the old date.
    if (const Result<> removed = removeInfo(info); !removed)
        return removed;
    if (const Result<> copied = copyPair(table, DbfTable::memoPathFor(table), Links::Follow, tableCopy, memoCopy,
                                         Links::Replace, progress);
        !copied)
        return copied;
    if (Result<> written = SafeFile::replace(info, TextLineFile::encode(infoLines(when)), Links::Replace); !written)
        return written;
    return checkQuestionPair(tableCopy, memoCopy);
}

Result<> restore(const QString &folder, QuestionTable &table, const Progress &progress)
{
    report(progress, 0);
    if (!stateOf(folder))
        return Failure{TrainerMessages::noBackupIn(folder, InfoFile)};
    const QString tableCopy = PathResolver::resolve(folder, TableCopy);
    const QString memoCopy = PathResolver::resolve(folder, MemoCopy);
    // A backup stopped between its two copies is settled before it is read.
    if (Result<> finished = SafeFile::finishPairReplace(tableCopy, memoCopy, Links::Replace); !finished)
        return finished;
    for (const QString &copy : {tableCopy, memoCopy})
        SafeFile::removePairLeftovers(copy, Links::Replace);
    if (const Result<> checked = checkQuestionPair(tableCopy, memoCopy); !checked)
        return checked;
    // The engine holds what it read; the bank is read afresh at the next open.
    table.close();
    const QString target = PathResolver::resolve(table.tableName());
    return copyPair(tableCopy, memoCopy, Links::Replace, target, DbfTable::memoPathFor(target), Links::Follow,
                    progress);
}

WhileCopyIsRead::WhileCopyIsRead(std::function<void(const QString &path)> step)
{
    g_whileCopyIsRead = std::move(step);
}

WhileCopyIsRead::~WhileCopyIsRead() { g_whileCopyIsRead = nullptr; }

} // namespace BankBackup
