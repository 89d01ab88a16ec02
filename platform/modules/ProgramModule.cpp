#include "platform/modules/ProgramModule.h"

#include "platform/files/FileSystem.h"
#include "platform/messages/PlatformMessages.h"

#include <QPluginLoader>

namespace ProgramModule {

Result<QObject *> loadPlugin(const QString &name)
{
    const QString file = FileSystem::programFolder() + QStringLiteral("/lib") + name + QStringLiteral(".so");
    // The loader reports a missing file only as an unknown error.
    if (!FileSystem::fileExists(file))
        return Failure{PlatformMessages::fileMissing(file)};
    // The plugin stays loaded when the loader goes: its root object lives on
    // in it.
    QPluginLoader plugin(file);
    // The loader's own sentence is English; what it says is told in Czech.
    QObject *root = plugin.instance();
    if (!root)
        return Failure{PlatformMessages::moduleNotLoaded(file)};
    return root;
}

} // namespace ProgramModule
