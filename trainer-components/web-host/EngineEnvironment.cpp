/*
 * Sets process-wide state that the browser engine reads at startup, so prepare must run before the
 * application object is built.
 */
#include "trainer-components/web-host/EngineEnvironment.h"

#include <QByteArray>
#include <QCoreApplication>

#include <unistd.h>

namespace EngineEnvironment {

void prepare()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace EngineEnvironment
