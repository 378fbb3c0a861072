#include "app/DbConfig.h"
#include "app/EmbeddedLock.h"
#include "app/IconTheme.h"
#include "app/LeaveOnSignal.h"
#include "app/ScreenCommands.h"
#include "app/SelfCheck.h"
#include "app/StandardFolders.h"
#include "app/uKresAna.h"
#include "data/DataModules.h"
#include "platform/ui/Application.h"
#include "platform/ui/EventLog.h"

#include <QIcon>
#include <QTextStream>
#include <QTimer>
#include <memory>

int main(int argc, char *argv[])
{
    const bool selfCheck = SelfCheck::prepare(argc, argv);
    Application app(argc, argv);
    // Before the database engine starts its threads: they must inherit the termination
    // signals blocked (TerminationSignals).
    leaveOnTerminationSignals(&app);
    // The name the desktop shows for the program (the task bar's title).
    QApplication::setApplicationName(QStringLiteral("Zerkon Kurs Progamı"));
    useIconTheme();
    // Ties the windows to the installed menu entry and its icon (task bar, Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("tr.kurs.Kurs"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tr.kurs.Kurs")));
    // Before the first connection starts the embedded engine.
    const QString lockProblem = useOwnEmbeddedLockFolder();
    StandardFolders::prepare(QCoreApplication::applicationDirPath());
    EventLog::setFile(StandardFolders::logFile());
    EventLog::write(QStringLiteral("BAŞLANGIÇ"),
                    QStringLiteral("program başladı; ayar dosyası %1").arg(DbConfig::applicationFile()));
    if (!lockProblem.isEmpty()) {
        EventLog::write(QStringLiteral("HATA"), lockProblem);
        QTextStream(stderr) << lockProblem << Qt::endl;
    }

    int result = 0;
    {
        FrmKresAna window;
        createDataModules();
        registerScreenCommands();
        QTextStream out(stdout);
        std::unique_ptr<SelfCheck> check;
        if (selfCheck) {
            check = std::make_unique<SelfCheck>(window, SelfCheck::Account::fromEnvironment(), out);
            check->printReportTo(SelfCheck::reportPdfArgument(QCoreApplication::arguments()));
            // exit(), not quit(): the check ends without the exit question and the backup screen.
            QTimer::singleShot(0, &window, [&check] { QCoreApplication::exit(check->run()); });
        }
        window.show();
        result = app.exec();
    }
    destroyDataModules();
    return result;
}
