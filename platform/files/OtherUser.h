#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

// Tests that plant names as another local user would: as root, a planted
// entry is handed to "nobody" (the link itself, not what it names); other
// runs cannot and skip.
namespace OtherUser {

inline constexpr uid_t Id = 65534;
inline constexpr gid_t Group = 65534;

inline bool available()
{
    return ::geteuid() == 0;
}

inline bool take(const QString &path)
{
    return ::lchown(QFile::encodeName(path).constData(), Id, Group) == 0;
}

} // namespace OtherUser
