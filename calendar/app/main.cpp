/*
 * Starts the program: gives SafeFile its identity, creates the application, clears leftovers, then
 * either ends at once or shows the main window and runs the event loop.
 */
#include "calendar/app/DesignerStartup.h"
#include "calendar/main-window/TForm1.h"
#include "platform/files/RunFolder.h"
#include "platform/files/SafeFile.h"
#include "platform/ui/Application.h"

int main(int argc, char *argv[])
{
    SafeFile::setIdentity(QStringLiteral("vuvuzodi"));
    Application app(argc, argv, QStringLiteral("Zoziruzo"));
    // What runs that stopped without ending left in the temporary folder.
    RunFolder::removeLeftovers();
    DesignerStartup startup(QCoreApplication::applicationFilePath());
    if (startup.ended())
        return 0;
    startup.mainWindow().show();
    return QApplication::exec();
}
