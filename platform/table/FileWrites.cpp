/*
 * Opens table files unbuffered for reading and writing and writes byte ranges at given offsets,
 * turning each failure into a message that names only the file's base name. While a FailAfter
 * object lives it sets a shared countdown, and writeAt uses it up.
 */
#include "platform/table/FileWrites.h"

#include "platform/files/FileSystem.h"
#include "platform/messages/PlatformMessages.h"

#include <QFileInfo>

namespace FileWrites {

namespace {

int g_allowedWrites = -1; // negative: no seam installed

Failure failure(const QFile &file, const QString &why)
{
    return {PlatformMessages::cannotWriteTo(QFileInfo(file.fileName()).fileName(), why)};
}

} // namespace

FailAfter::FailAfter(int allowed) { g_allowedWrites = allowed; }
FailAfter::~FailAfter() { g_allowedWrites = -1; }

Result<> open(QFile &file)
{
    if (file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return {};
    return failure(file, PlatformMessages::systemReason(file.errorString()));
}

Result<> writeAt(QFile &file, qint64 offset, QByteArrayView bytes)
{
    // At zero every further write fails. With FailAfter(2), two writes pass and the third is
    // refused.
    if (g_allowedWrites == 0)
        return failure(file, PlatformMessages::writeRefused());
    if (g_allowedWrites > 0)
        --g_allowedWrites;
    if (const Result<> written = FileSystem::writeFully(file.handle(), bytes, offset); !written)
        return failure(file, written.error());
    return {};
}

} // namespace FileWrites
