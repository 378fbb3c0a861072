#include "platform/ui/Application.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

std::vector<std::unique_ptr<QObject>> makeFormatTests();
std::vector<std::unique_ptr<QObject>> makeBindingTests();
std::vector<std::unique_ptr<QObject>> makeFormTests();
std::vector<std::unique_ptr<QObject>> makeKitTests();

// The program's own application object, so the tests go through its error handler.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;  // no test writes into the user's own settings
    qputenv("KURS_SETTINGS_DIR", settings.path().toLocal8Bit());
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    std::vector<std::unique_ptr<QObject>> tests;
    for (auto make : {makeFormatTests, makeBindingTests, makeFormTests, makeKitTests})
        for (auto &t : make())
            tests.push_back(std::move(t));
    int failed = 0;
    for (auto &t : tests)
        failed += QTest::qExec(t.get(), argc, argv) != 0;
    return failed;
}
