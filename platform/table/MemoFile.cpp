/*
 * Reads memo texts from a dBASE III or dBASE IV memo file through one sliding byte window, and
 * builds the bytes for new memos. open must come first: it reads the header and, for dBASE IV,
 * takes the block size from it. text then finds a memo by block number and calls fill to bring its
 * bytes into the window. It returns a view into that window, which stays valid only until the next
 * fill or release. appendBlock and encode give where a new memo goes and in what form.
 */
#include "platform/table/MemoFile.h"

#include "platform/messages/PlatformMessages.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// dBASE III memo files use fixed blocks of this many bytes; for dBASE IV, open replaces it with
// the header's value.
constexpr quint32 kDBase3BlockSize = 512;
// dBASE III text ends at the first of these; encode writes two of them.
constexpr char kEnd = 0x1A;
// A dBASE IV block starts with the 4-byte signature and a 32-bit length, and that length counts
// these 8 bytes plus the text.
constexpr int kDBase4BlockHeader = 8;
constexpr int kHeaderLength = 24;
// Small enough to stay in the processor's cache and in the heap that is reused.
constexpr qint64 kWindow = 64 * 1024;
const QByteArrayView kDBase4Signature("\xFF\xFF\x08\x00", 4);

QString memoAt(quint32 block, const QString &what)
{
    return PlatformMessages::memoAtBlock(block, what);
}

} // namespace

QByteArray MemoFile::emptyFile()
{
    QByteArray file(kDBase3BlockSize, '\0');
    // The first four bytes hold the next free block. The empty file is one header block, so the
    // first memo goes to block 1.
    file.replace(0, 4, nextFreeBytes(1));
    file[16] = 0x03; // dBASE III memo file
    return file;
}

QByteArray MemoFile::nextFreeBytes(quint32 block)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(block, bytes.data());
    return bytes;
}

Failure MemoFile::damaged(const QString &what) const
{
    return {PlatformMessages::memoFileDamaged(m_fileName, what)};
}

Result<> MemoFile::open(const QString &path, DbfHeader::MemoLayout layout)
{
    m_file = std::make_unique<QFile>(path);
    m_fileName = QFileInfo(path).fileName();
    m_layout = layout;
    m_window.clear();
    m_windowStart = 0;
    // The window is the only buffer: Qt's own would copy every byte twice.
    if (!m_file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Failure{PlatformMessages::cannotOpen(path, PlatformMessages::systemReason(m_file->errorString()))};
    m_size = m_file->size();
    if (m_size < kHeaderLength)
        return damaged(PlatformMessages::shorterThanMemoHeader());
    if (Result<> read = fill(0, kHeaderLength); !read)
        return read;
    m_blockSize = kDBase3BlockSize;
    if (layout == DbfHeader::MemoLayout::DBase4) {
        // Offset 20 of the header holds the dBASE IV block size as 16 bits. It must be at least
        // 16, twice the 8-byte block header.
        m_blockSize = qFromLittleEndian<quint16>(m_window.constData() + 20);
        if (m_blockSize < kDBase4BlockHeader * 2)
            return damaged(PlatformMessages::blockSizeTooSmall(int(m_blockSize)));
    }
    return {};
}

// Drops the window and closes the file, so a released object holds neither; open must run again
// before text.
void MemoFile::release()
{
    m_window = QByteArray();
    m_windowStart = 0;
    m_size = 0;
    m_file.reset();
}

// Makes the window cover start to start+length, reading only what it does not already hold.
// Example: the window starts at 1000 and holds 65536 bytes, and the request is start 60000, length
// 10000. The 6536 bytes from 60000 to 66536 move to the front, wanted becomes 65536 (unless the
// file ends sooner), and only the remaining 59000 bytes are read, from 66536 on.
Result<> MemoFile::fill(qint64 start, qint64 length)
{
    const qint64 windowEnd = m_windowStart + m_window.size();
    if (start >= m_windowStart && start + length <= windowEnd)
        return {};
    // What the window already holds from `start` on moves to its front.
    const qint64 kept = start >= m_windowStart && start < windowEnd ? windowEnd - start : 0;
    if (kept > 0)
        std::memmove(m_window.data(), m_window.constData() + (start - m_windowStart), std::size_t(kept));
    // At least a whole window is read ahead. A length that reaches past the file's end is cut to
    // what remains, and text checks for that.
    const qint64 wanted = std::min(std::max(length, kWindow), m_size - start);
    m_window.resize(wanted);
    m_windowStart = start;
    if (wanted == kept)
        return {};
    if (!m_file->seek(start + kept))
        return Failure{PlatformMessages::cannotRead(m_file->fileName(), PlatformMessages::systemReason(m_file->errorString()))};
    const qint64 read = m_file->read(m_window.data() + kept, wanted - kept);
    if (read < 0)
        return Failure{PlatformMessages::cannotRead(m_file->fileName(), PlatformMessages::systemReason(m_file->errorString()))};
    // A short read means the file shrank since open measured m_size. The window is emptied so no
    // half-read bytes stay in view.
    if (read != wanted - kept) {
        m_window.clear();
        return damaged(PlatformMessages::becameShorterWhileRead());
    }
    return {};
}

Result<QByteArrayView> MemoFile::text(quint32 block)
{
    const auto at = [block](const QString &what) { return memoAt(block, what); };
    const qint64 start = blockOffset(block);
    // Block 0 is the header, and a block that starts at or past the end cannot hold a memo.
    if (block == 0 || start >= m_size)
        return damaged(at(PlatformMessages::liesPastEnd()));
    if (m_layout == DbfHeader::MemoLayout::DBase3)
        return dBase3Text(block);
    // Only the 8-byte block header is needed at first, to learn the memo's length.
    if (const Result<> read = fill(start, kDBase4BlockHeader); !read)
        return Failure{read.error()};
    const QByteArrayView rest = QByteArrayView(m_window).sliced(start - m_windowStart);
    // The slice can be shorter than 8 bytes when the file ends inside the block header.
    if (rest.size() < kDBase4BlockHeader || !rest.startsWith(kDBase4Signature))
        return damaged(at(PlatformMessages::noMemoBlockHeader()));
    const quint32 length = qFromLittleEndian<quint32>(rest.data() + 4);
    // The length includes the 8 header bytes, so less than 8 cannot be right. More than the rest
    // of the file would reach past its end.
    if (length < quint32(kDBase4BlockHeader) || length > quint64(m_size - start))
        return damaged(at(PlatformMessages::claimsMoreThanFile(length)));
    // This second fill widens the window to the whole memo and may move it, so rest is not used
    // afterwards.
    if (const Result<> read = fill(start, length); !read)
        return Failure{read.error()};
    return QByteArrayView(m_window).sliced(start - m_windowStart + kDBase4BlockHeader, length - kDBase4BlockHeader);
}

// The text up to the first 0x1A, which may lie past the window.
Result<QByteArrayView> MemoFile::dBase3Text(quint32 block)
{
    // Starts by asking for one byte, which fill widens to a whole window anyway.
    const qint64 start = blockOffset(block);
    qint64 searched = 0;
    qint64 wanted = 1;
    for (;;) {
        if (const Result<> read = fill(start, wanted); !read)
            return Failure{read.error()};
        const QByteArrayView rest = QByteArrayView(m_window).sliced(start - m_windowStart);
        // Only the part not yet searched is scanned; searched counts the bytes already known to
        // hold no marker.
        if (const qsizetype end = rest.sliced(searched).indexOf(kEnd); end >= 0)
            return rest.first(searched + end);
        // If the window reaches the file's end without a marker, the memo has no end.
        if (start + rest.size() >= m_size)
            return damaged(memoAt(block, PlatformMessages::noEndMarker()));
        searched = rest.size();
        // The next round asks for one window beyond what was searched. fill keeps the searched
        // bytes by moving them to the front, so the returned text stays in one piece.
        wanted = searched + kWindow;
    }
}

// Rounds the file size up to whole blocks. With 512-byte blocks a 1300-byte file uses 3 blocks, so
// the new memo starts at block 3. An empty file still gives 1, past the header block.
quint32 MemoFile::appendBlock(qint64 fileSize) const
{
    // The file's end, not its header, decides: a damaged header could send
    // the next memo far past it, and a lagging one onto blocks in use.
    const quint64 usedBlocks = (quint64(fileSize) + m_blockSize - 1) / m_blockSize;
    return quint32(std::max<quint64>(usedBlocks, 1));
}

QByteArray MemoFile::encode(QByteArrayView text) const
{
    QByteArray bytes;
    if (m_layout == DbfHeader::MemoLayout::DBase4) {
        bytes.append(kDBase4Signature);
        bytes.append(QByteArray(4, '\0'));
        // The stored length counts the 8-byte header, so a 5-byte text gets 13.
        qToLittleEndian<quint32>(quint32(text.size() + kDBase4BlockHeader), bytes.data() + 4);
        bytes.append(text);
    } else {
        bytes.append(text);
        // Two markers follow the text; dBase3Text stops at the first.
        bytes.append(QByteArray(2, kEnd));
    }
    // Pads to a whole block: with 512-byte blocks, 515 bytes get 509 zeros. The outer modulo gives
    // an exact multiple no padding rather than a whole empty block.
    const qsizetype padding = (m_blockSize - bytes.size() % m_blockSize) % m_blockSize;
    bytes.append(QByteArray(padding, '\0'));
    return bytes;
}
