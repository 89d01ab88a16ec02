/*
 * Takes a shared or exclusive flock on the descriptor of an open table file, and releases it on
 * destruction only if it was granted.
 */
#include "platform/table/TableLock.h"

#include "platform/files/FileSystem.h"

#include <sys/file.h>

TableLock::TableLock(const QFile &tableFile, Mode mode)
    : m_descriptor(tableFile.handle()),
      m_taken(FileSystem::lockWithin(m_descriptor, mode == Mode::Exclusive ? LOCK_EX : LOCK_SH))
{
}

TableLock::~TableLock()
{
    if (m_taken)
        ::flock(m_descriptor, LOCK_UN);
}
