/*
 * Runs the format, grid and export test objects in turn, on the offscreen platform unless one is
 * set, with 96 DPI forced, and returns how many failed.
 */
#include "TestMain.h"

#include <QObject>
#include <memory>
#include <vector>

std::unique_ptr<QObject> makeFormatTest();
std::unique_ptr<QObject> makeDataGridTest();
std::unique_ptr<QObject> makeGridExportTest();

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    int failed = 0;
    for (auto make : {makeFormatTest, makeDataGridTest, makeGridExportTest})
        failed += QTest::qExec(make().get(), argc, argv) != 0;
    return failed;
}
