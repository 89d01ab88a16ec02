#pragma once

#include "platform/result/Result.h"

#include <QString>

// The running program's own temporary folder. The system's temporary folder
// may be shared with other users, who can plant links, files, folders or
// named pipes under the fixed names that the programs write there; those
// names stand in this folder instead, where no one else can reach them.
//
// It is made anew for each run with mkdtemp (mode 0700) inside
// FileSystem::temporaryFolder() as "kestrin-run-XXXXXX", and held for as long
// as the program runs by a lock on the folder itself, so that a later start
// tells a stopped run's folder from a running one's. A normal exit removes
// it; what a crash leaves is removed by removeLeftovers() at the next start
// of either program.
namespace RunFolder {

inline constexpr char NamePrefix[] = "kestrin-run-";

// The folder, made and locked at the first call, and again when it has been
// removed meanwhile. A failure names the temporary folder and the system's
// reason; the next call tries again.
Result<QString> path();

// Removes the folder with everything in it, and lets it go; the next path()
// makes a new one. Runs by itself at a normal exit.
void remove();

// Removes the folders that runs of this user left in the temporary folder
// and that no running program holds. Only a folder named exactly as above,
// owned by this user, not a link and closed to others is taken; nothing
// under it is followed, and a held one is not waited for.
void removeLeftovers();

} // namespace RunFolder
