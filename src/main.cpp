#include "app/IconTheme.h"
#include "app/LeaveOnSignal.h"
#include "app/ScreenCommands.h"
#include "app/uKresAna.h"
#include "data/DataModules.h"
#include "platform/ui/Application.h"

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    // Before the database client starts: it leaves handlers that are already set alone.
    leaveOnTerminationSignals(&app);
    // The name the desktop shows for the program (the task bar's title).
    QApplication::setApplicationName(QStringLiteral("Zerkon Kurs Progamı"));
    useIconTheme();

    int result = 0;
    {
        FrmKresAna window;
        createDataModules();
        registerScreenCommands();
        window.show();
        result = app.exec();
    }
    destroyDataModules();
    return result;
}
