#include "ReportTests.h"

#include "platform/ui/Settings.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

std::vector<ReportTestFactory> &reportTests()
{
    static std::vector<ReportTestFactory> factories;
    return factories;
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Window sizes and mail settings the screens keep go to a folder of this run.
    QTemporaryDir settings;
    Settings::setFolder(settings.path());
    int failures = 0;
    for (ReportTestFactory make : reportTests()) {
        const std::unique_ptr<QObject> test = make();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures;
}
