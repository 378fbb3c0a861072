/*
 * Runs every test class returned by the four factory functions in one process, under the offscreen
 * Qt platform unless another is already set, and returns how many classes failed. Non-option
 * arguments on the command line select which classes run.
 */
#include "TestMain.h"

#include <QObject>
#include <memory>
#include <vector>

std::vector<std::unique_ptr<QObject>> makeDecimalTests();
std::vector<std::unique_ptr<QObject>> makeQueryTests();
std::vector<std::unique_ptr<QObject>> makeDatasetTests();
std::vector<std::unique_ptr<QObject>> makeBackupTests();

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<QObject>> tests;
    for (auto make : {makeDecimalTests, makeQueryTests, makeDatasetTests, makeBackupTests}) {
        for (auto &t : make())
            tests.push_back(std::move(t));
    }
    // Function names given on the command line pick the classes that have them.
    QStringList wanted;
    // Arguments starting with '-' are skipped. A "name:tag" argument keeps only the function name
    // before the colon.
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-')
            wanted.append(QString::fromLocal8Bit(argv[i]).section(QLatin1Char(':'), 0, 0));
    }
    auto hasWanted = [&wanted](const QObject *t) {
        for (const QString &name : wanted) {
            // A class runs only when it has every named function as a slot, so with no names given
            // every class runs.
            if (t->metaObject()->indexOfMethod(qPrintable(name + QLatin1String("()"))) < 0)
                return false;
        }
        return true;
    };
    int failed = 0;
    for (auto &t : tests) {
        if (hasWanted(t.get()))
            failed += QTest::qExec(t.get(), argc, argv) != 0;
    }
    return failed;
}
