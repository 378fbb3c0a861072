#include "TestMain.h"

#include <QObject>
#include <memory>
#include <vector>

std::vector<std::unique_ptr<QObject>> makeDecimalTests();
std::vector<std::unique_ptr<QObject>> makeQueryTests();

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<QObject>> tests;
    for (auto make : {makeDecimalTests, makeQueryTests}) {
        for (auto &t : make())
            tests.push_back(std::move(t));
    }
    int failed = 0;
    for (auto &t : tests)
        failed += QTest::qExec(t.get(), argc, argv) != 0;
    return failed;
}
