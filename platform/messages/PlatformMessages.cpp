/*
 * Builds the texts the program shows users: a few English class-library messages, then Czech ones
 * for system errors, file work, interrupted swaps of file pairs, modules, pictures, dBASE tables
 * and printing. Each function only formats a string; the one shared state is the constant
 * `SystemReasons` table, which both `systemReason` overloads scan. Many functions return a
 * lowercase fragment with no closing period, meant to be passed as the `reason` or `what` of a
 * full-sentence message such as `cannotRead` or `tableDamaged`, which adds the colon and the final
 * period.
 */
#include "platform/messages/PlatformMessages.h"

#include <cerrno>
#include <cstring>

namespace PlatformMessages {

namespace ClassLibrary {

// The ClassLibrary messages are English, unlike everything after this namespace; each fills its
// `%1` with the argument as given, unquoted for paths and in single quotes for the integer text.
QString cannotOpenFile(const QString &path) { return QStringLiteral("Cannot open file %1").arg(path); }
QString notAValidInteger(const QString &text) { return QStringLiteral("'%1' is not a valid integer value").arg(text); }
QString unknownPictureExtension(const QString &extension)
{
    return QStringLiteral("Unknown picture file extension (.%1)").arg(extension);
}

// Takes no detail, so every caller gets the same text.
QString invalidDateEncode() { return QStringLiteral("Invalid argument to date encode"); }

} // namespace ClassLibrary

namespace {

// One row of the errno-to-Czech lookup table; rows are matched by `error` alone.
struct Reason
{
    int error;
    // UTF-8 literal with static storage, turned into a QString with `fromUtf8` only when a row
    // matches.
    const char *text;
};

// The errors that files, folders, locks and loaded modules meet.
constexpr Reason SystemReasons[] = {
    {EPERM, "operace není povolena"},
    {ENOENT, "soubor nebo adresář neexistuje"},
    {EINTR, "volání bylo přerušeno"},
    {EIO, "chyba vstupu nebo výstupu"},
    {ENXIO, "zařízení nebo adresa neexistuje"},
    {E2BIG, "seznam argumentů je příliš dlouhý"},
    {ENOEXEC, "soubor nelze spustit"},
    {EBADF, "špatný popisovač souboru"},
    {EAGAIN, "prostředek je dočasně nedostupný"},
    {ENOMEM, "nedostatek paměti"},
    {EACCES, "přístup odepřen"},
    {EFAULT, "špatná adresa"},
    {EBUSY, "zařízení nebo prostředek je používán"},
    {EEXIST, "soubor již existuje"},
    {EXDEV, "odkaz mezi různými zařízeními"},
    {ENODEV, "zařízení neexistuje"},
    {ENOTDIR, "není to adresář"},
    {EISDIR, "je to adresář"},
    {EINVAL, "neplatný argument"},
    {ENFILE, "v systému je otevřeno příliš mnoho souborů"},
    {EMFILE, "program má otevřeno příliš mnoho souborů"},
    {ETXTBSY, "soubor se právě spouští"},
    {EFBIG, "soubor je příliš velký"},
    {ENOSPC, "na zařízení není místo"},
    {ESPIPE, "v souboru nelze přecházet"},
    {EROFS, "systém souborů je jen pro čtení"},
    {EMLINK, "příliš mnoho odkazů"},
    {EPIPE, "roura je přerušena"},
    {ENAMETOOLONG, "jméno souboru je příliš dlouhé"},
    {ENOLCK, "zámky nejsou k dispozici"},
    {ENOSYS, "funkce není podporována"},
    {ENOTEMPTY, "adresář není prázdný"},
    {ELOOP, "příliš mnoho úrovní symbolických odkazů"},
    {ENODATA, "data nejsou k dispozici"},
    {EOVERFLOW, "hodnota je pro datový typ příliš velká"},
    {EOPNOTSUPP, "operace není podporována"},
    {ETIMEDOUT, "vypršel časový limit"},
    {ESTALE, "zastaralý odkaz na soubor v síti"},
    {EDQUOT, "kvóta disku je překročena"},
    {ENOMEDIUM, "médium chybí"},
    {ECANCELED, "operace byla zrušena"},
    {ENOTCONN, "spojení není navázáno"},
    {EHOSTDOWN, "počítač je nedostupný"},
};

} // namespace

// Linear scan; the first row with an equal number wins. A number missing from the table still
// yields text, with the number shown: 9999 gives "chyba systému číslo 9999".
QString systemReason(int error)
{
    for (const Reason &reason : SystemReasons)
        if (reason.error == error)
            return QString::fromUtf8(reason.text);
    return QStringLiteral("chyba systému číslo %1").arg(error);
}

// Matches a system text back to a table row by rebuilding each row's text two ways: `strerror`
// decoded from the local 8-bit encoding, which follows the current locale, and glibc's
// `strerrordesc_np`, which is always the untranslated English description. Either match returns
// the row's Czech text, so a Qt message arriving in English or in the locale's language maps the
// same. Up to 43 rows are tried, two comparisons each.
QString systemReason(const QString &systemText)
{
    // Qt gives the C library's texts, in whatever language that speaks,
    // but a few common ones always in English, as the C library's own
    // descriptions read.
    for (const Reason &reason : SystemReasons)
        if (systemText == QString::fromLocal8Bit(std::strerror(reason.error))
            || systemText == QLatin1StringView(::strerrordesc_np(reason.error)))
            return QString::fromUtf8(reason.text);
    // The unmatched system text itself is dropped; only this generic phrase comes back.
    return QStringLiteral("neznámá chyba systému");
}

QString cannotRead(const QString &path, const QString &reason)
{
    return QStringLiteral("Soubor %1 nelze přečíst: %2.").arg(path, reason);
}

QString cannotOpen(const QString &path, const QString &reason)
{
    return QStringLiteral("Soubor %1 nelze otevřít: %2.").arg(path, reason);
}

QString cannotWriteTo(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Do souboru %1 nelze zapisovat: %2.").arg(fileName, reason);
}

QString cannotLock(const QString &path, const QString &reason)
{
    return QStringLiteral("Soubor %1 nelze zamknout: %2.").arg(path, reason);
}

QString cannotDelete(const QString &path, const QString &reason)
{
    return QStringLiteral("Soubor %1 nelze smazat: %2.").arg(path, reason);
}

QString cannotCreateFolder(const QString &path, const QString &reason)
{
    return QStringLiteral("Adresář %1 nelze vytvořit: %2.").arg(path, reason);
}

// `temporaryFolder` is the parent in which the run folder could not be made, not the run folder
// itself.
QString cannotCreateRunFolder(const QString &temporaryFolder, const QString &reason)
{
    return QStringLiteral("V adresáři %1 nelze vytvořit dočasný adresář programu: %2.").arg(temporaryFolder, reason);
}

// Reason fragment; `largerThan(64)` gives "je větší než 64 MB". The number is shown as passed,
// with no unit conversion.
QString largerThan(qint64 megabytes) { return QStringLiteral("je větší než %1 MB").arg(megabytes); }
// These reason fragments are lowercase without a period, so they read correctly after the colon of
// `cannotRead`, `cannotOpen` and similar sentences.
QString notARegularFile() { return QStringLiteral("není to obyčejný soubor"); }
QString writeRefused() { return QStringLiteral("zápis byl odmítnut"); }
QString tooLarge() { return QStringLiteral("je příliš velký"); }
QString changedWhileRead() { return QStringLiteral("změnil se během čtení"); }
QString shrankWhileRead() { return QStringLiteral("během čtení se zkrátil nebo přestal být čitelný"); }
QString heldByAnotherProgram() { return QStringLiteral("drží ho jiný program nebo jiný uživatel; zkuste to později"); }
// Unlike the fragments above, this one names a path of its own, which can differ from the path of
// the sentence it is placed in.
QString fileMissing(const QString &path) { return QStringLiteral("soubor %1 chybí").arg(path); }

QString cannotSave(const QString &path, const QString &reason)
{
    return QStringLiteral("Soubor %1 nelze uložit: %2.").arg(path, reason);
}

// Reason fragments with the same form as those above, for use after a colon.
QString contentNotMade() { return QStringLiteral("obsah se nepodařilo vytvořit"); }
QString oldContentNotKept() { return QStringLiteral("původní obsah nelze zajistit"); }

// Names both files of the pair; the two paths fill `%1` and `%2` in one pass.
QString pairCannotSettle(const QString &first, const QString &second)
{
    return QStringLiteral("Přerušenou výměnu souborů %1 a %2 nelze dokončit ani vrátit.").arg(first, second);
}

// The reason goes inside parentheses, so it should be a fragment such as `journalNotUnderstood()`
// or `journalNamesOtherFiles(...)`. The text tells the user to keep the journal and contact an
// administrator, because it alone records where the new contents lie.
QString pairJournalDamaged(const QString &first, const QString &second, const QString &journal,
                           const QString &reason)
{
    return QStringLiteral("Přerušenou výměnu souborů %1 a %2 nelze dokončit: její záznam %3 je poškozen (%4). "
                          "Soubory zůstaly, jak byly. Záznam neodstraňujte: jen z něj je znát, kde leží "
                          "nové obsahy souborů; obraťte se na správce.")
        .arg(first, second, journal, reason);
}

QString cannotDeleteJournal(const QString &journal, const QString &reason)
{
    return QStringLiteral("Záznam %1 nelze smazat: %2.").arg(journal, reason);
}

QString journalNotUnderstood() { return QStringLiteral("nelze mu rozumět"); }

// Fragment that names the two expected files; fits as the parenthesised reason of
// `pairJournalDamaged`.
QString journalNamesOtherFiles(const QString &first, const QString &second)
{
    return QStringLiteral("jmenuje jiné soubory než %1, %2 a jejich kopie").arg(first, second);
}

QString moduleLacksInterface(const QString &module, const QString &interfaceId)
{
    return QStringLiteral("modul %1 nenabízí rozhraní %2").arg(module, interfaceId);
}

// Lists three possible causes at once, because one load failure does not tell them apart.
QString moduleNotLoaded(const QString &module)
{
    return QStringLiteral("modul %1 nelze načíst: není to knihovna pro tento systém, je poškozen, nebo mu chybí "
                          "jiná knihovna")
        .arg(module);
}

// The picture messages are full sentences with their own period, not fragments.
QString pictureNotDecoded() { return QStringLiteral("Obrázek nelze přečíst: jeho formát je neznámý, nebo je poškozen."); }
QString pictureEndsEarly() { return QStringLiteral("Soubor obrázku předčasně končí."); }
QString windowsMetafileDamaged() { return QStringLiteral("Metasoubor Windows je poškozen."); }
QString notAWindowsMetafile() { return QStringLiteral("Soubor není metasoubor Windows."); }
QString enhancedMetafileDamaged() { return QStringLiteral("Rozšířený metasoubor je poškozen."); }
QString notAnEnhancedMetafile() { return QStringLiteral("Soubor není rozšířený metasoubor."); }
// `scans` is the limit that was exceeded, shown as "víc než N".
QString jpegTooManyScans(int scans) { return QStringLiteral("Obrázek JPEG je poškozen: má víc než %1 průchodů.").arg(scans); }

// Chained `arg` calls fill the lowest remaining marker first, so width lands in `%1` and height in
// `%2`: 800 and 600 give "o 800 × 600 bodech".
QString notEnoughMemoryForPicture(quint32 width, quint32 height)
{
    return QStringLiteral("Na obrázek o %1 × %2 bodech nestačí paměť.").arg(width).arg(height);
}

// `what` is a fragment such as `shorterThanTableHeader()` or `recordsPastEnd(n)`, placed after the
// colon before the closing period.
QString tableDamaged(const QString &fileName, const QString &what)
{
    return QStringLiteral("Tabulka %1 je poškozena: %2.").arg(fileName, what);
}

QString memoFileDamaged(const QString &fileName, const QString &what)
{
    return QStringLiteral("Soubor poznámek %1 je poškozen: %2.").arg(fileName, what);
}

// `versionByte` is inserted as given after the literal "0x", so the caller supplies it already
// written in hex digits.
QString notADbaseTable(const QString &fileName, const QString &versionByte)
{
    return QStringLiteral("Soubor %1 není tabulka dBASE III ani IV (bajt verze 0x%2).").arg(fileName, versionByte);
}

QString tableChangedElsewhere(const QString &fileName)
{
    return QStringLiteral("Tabulku %1 mezitím nahradil nebo změnil jiný program; otevřete ji znovu.").arg(fileName);
}

QString memoFileMissing(const QString &memoName, const QString &tableName)
{
    return QStringLiteral("Soubor poznámek %1 tabulky %2 chybí.").arg(memoName, tableName);
}

QString memoFileFull(const QString &memoName, const QString &tableName)
{
    return QStringLiteral("Soubor poznámek %1 přerostl čísla bloků, která tabulka %2 pojme.").arg(memoName, tableName);
}

QString tableNotOpen() { return QStringLiteral("Tabulka není otevřena."); }
QString tableNotEdited() { return QStringLiteral("Tabulka se neupravuje."); }

QString noRecordToEdit(const QString &fileName)
{
    return QStringLiteral("Tabulka %1 nemá žádný záznam k úpravě.").arg(fileName);
}

QString noRecordToDelete(const QString &fileName)
{
    return QStringLiteral("Tabulka %1 nemá žádný záznam ke smazání.").arg(fileName);
}

QString noSuchColumn(const QString &fileName) { return QStringLiteral("Tabulka %1 takový sloupec nemá.").arg(fileName); }

QString memoTextEndsEarly(const QString &column)
{
    // Byte 0x1A ends a memo, so text containing it cannot be stored whole.
    return QStringLiteral("Text pro sloupec poznámek %1 obsahuje znak 0x1A, který poznámku ukončuje.").arg(column);
}

QString columnNameLength(const QString &name)
{
    return QStringLiteral("Jméno sloupce '%1' musí mít 1 až 10 znaků.").arg(name);
}

// Length and decimals are joined with a dot, so length 10 and decimals 2 read as width "10.2".
QString columnWidth(const QString &name, int length, int decimals)
{
    return QStringLiteral("Sloupec %1 nemůže mít šířku %2.%3.").arg(name).arg(length).arg(decimals);
}

QString noColumnGiven() { return QStringLiteral("Tabulka potřebuje alespoň jeden sloupec."); }

QString notANumberForColumn(const QString &text, const QString &column)
{
    return QStringLiteral("'%1' není číslo pro sloupec %2.").arg(text, column);
}

QString doesNotFitColumn(const QString &text, const QString &column)
{
    return QStringLiteral("%1 se do sloupce %2 nevejde.").arg(text, column);
}

QString notABooleanForColumn(const QString &text, const QString &column)
{
    return QStringLiteral("'%1' není logická hodnota pro sloupec %2.").arg(text, column);
}

QString notADateForColumn(const QString &text, const QString &column)
{
    // The date format is spelled out inside the message, so the user sees the expected eight-digit
    // form.
    return QStringLiteral("'%1' není datum (RRRRMMDD) pro sloupec %2.").arg(text, column);
}

QString textTooLongForColumn(int length, const QString &column)
{
    // `length` is the column's character limit, filled into `%1` before the column name fills
    // `%2`.
    return QStringLiteral("Text je delší než %1 znaků sloupce %2.").arg(length).arg(column);
}

QString memoColumnNotInTable(const QString &column)
{
    return QStringLiteral("Sloupec poznámek %1 se neukládá do souboru tabulky.").arg(column);
}

// From here to `noEndMarker`, texts are fragments for the `what` of `tableDamaged` or
// `memoFileDamaged`.
QString shorterThanTableHeader() { return QStringLiteral("soubor je kratší než hlavička tabulky"); }

QString headerLengthDoesNotFit(int headerLength)
{
    return QStringLiteral("délka hlavičky %1 neodpovídá souboru").arg(headerLength);
}

QString columnListPastHeader(int headerLength)
{
    return QStringLiteral("seznam sloupců přesahuje délku hlavičky %1").arg(headerLength);
}

QString unknownColumnType(const QString &column, QChar type)
{
    return QStringLiteral("sloupec %1 má neznámý typ '%2'").arg(column, type);
}

QString columnWithoutName(int number) { return QStringLiteral("sloupec %1 nemá jméno").arg(number); }

QString impossibleColumnWidth(const QString &column, int length, int decimals)
{
    return QStringLiteral("sloupec %1 má nemožnou šířku %2.%3").arg(column).arg(length).arg(decimals);
}

QString columnListWithoutEnd() { return QStringLiteral("seznam sloupců nemá v hlavičce konec"); }
QString noColumns() { return QStringLiteral("tabulka nemá žádný sloupec"); }

QString recordLengthMismatch(int recordLength, int needed)
{
    return QStringLiteral("délka záznamu %1 neodpovídá sloupcům, které potřebují %2").arg(recordLength).arg(needed);
}

// All three numbers are shown as passed: size 512, 10 records and 1 312 needed give "soubor má 512
// bajtů, jeho 10 záznamů však potřebuje 1312".
QString fileTooShortForRecords(qint64 size, quint32 records, qint64 needed)
{
    return QStringLiteral("soubor má %1 bajtů, jeho %2 záznamů však potřebuje %3").arg(size).arg(records).arg(needed);
}

QString recordsTooLong(int maxRecordLength)
{
    return QStringLiteral("sloupce potřebují víc než %1 bajtů na záznam").arg(maxRecordLength);
}

QString noMemoBlockNumber(quint32 record, const QString &column)
{
    return QStringLiteral("záznam %1 nemá ve sloupci %2 číslo bloku poznámky").arg(record).arg(column);
}

QString recordsPastEnd(quint32 records)
{
    return QStringLiteral("jejích %1 záznamů přesahuje konec souboru").arg(records);
}

QString shorterThanMemoHeader() { return QStringLiteral("soubor je kratší než hlavička souboru poznámek"); }

QString blockSizeTooSmall(int blockSize)
{
    return QStringLiteral("velikost bloku %1 je příliš malá").arg(blockSize);
}

QString becameShorterWhileRead() { return QStringLiteral("soubor se během čtení zkrátil"); }

// Combines a block number with a later fragment: `memoAtBlock(7, liesPastEnd())` gives "poznámka v
// bloku 7 leží za koncem souboru".
QString memoAtBlock(quint32 block, const QString &what)
{
    return QStringLiteral("poznámka v bloku %1 %2").arg(block).arg(what);
}

QString liesPastEnd() { return QStringLiteral("leží za koncem souboru"); }
QString noMemoBlockHeader() { return QStringLiteral("nezačíná hlavičkou bloku poznámky"); }

// `length` is the byte count the memo claims, shown as given.
QString claimsMoreThanFile(quint32 length)
{
    return QStringLiteral("udává %1 bajtů, víc, než soubor má").arg(length);
}

QString noEndMarker() { return QStringLiteral("nemá značku konce"); }

QString noDefaultPrinter() { return QStringLiteral("Není vybrána žádná výchozí tiskárna."); }
QString printerNotValid() { return QStringLiteral("Vybraná tiskárna není platná."); }
QString printerCannotStartPage() { return QStringLiteral("Tiskárna nemůže začít novou stránku."); }
QString printingCannotStart() { return QStringLiteral("Tisk nelze zahájit."); }
// The overloads with a reason end on the reason itself, with no added period, so the reason text
// supplies any final punctuation.
QString printingCannotStart(const QString &reason) { return QStringLiteral("Tisk nelze zahájit: %1").arg(reason); }
QString printingCannotFinish() { return QStringLiteral("Tisk nelze dokončit."); }
QString printingCannotFinish(const QString &reason) { return QStringLiteral("Tisk nelze dokončit: %1").arg(reason); }

QString printingFailedOn(const QString &printer, const QString &reason)
{
    return QStringLiteral("Tisk na tiskárně %1 selhal: %2").arg(printer, reason);
}

// Lowercase fragment, fit to be passed as the reason of the printing messages above.
QString documentEmpty() { return QStringLiteral("dokument je prázdný"); }

} // namespace PlatformMessages
