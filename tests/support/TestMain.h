#pragma once

#include <QApplication>
#include <QObject>
#include <QtTest>
#include <memory>

// Every test executable runs the classes its sources register with
// KURS_REGISTER_TEST, in link order, under one main (TestSuiteMain.cpp, or
// KURS_TEST_SUITE_MAIN(App) where the program's own application class is needed).
namespace TestSuite {

using Factory = std::unique_ptr<QObject> (*)();

struct Registration {
    explicit Registration(Factory factory);
};

// Widgets run offscreen, also when an executable is started by hand, and
// settings go to a folder of this run, never the user's.
class Environment {
public:
    Environment();
    Environment(const Environment &) = delete;
    Environment &operator=(const Environment &) = delete;
    ~Environment();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Runs every registered class (or those having the test functions named on
// the command line) and returns the number of classes that failed.
int runRegistered(int argc, char *argv[]);

template <typename App>
int main(int argc, char *argv[])
{
    const Environment environment;
    App app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    return runRegistered(argc, argv);
}

}  // namespace TestSuite

#define KURS_REGISTER_TEST(TestClass)                                                  \
    namespace {                                                                        \
    const TestSuite::Registration registration##TestClass(                             \
        []() -> std::unique_ptr<QObject> { return std::make_unique<TestClass>(); });   \
    }

#define KURS_TEST_SUITE_MAIN(App)                                                      \
    int main(int argc, char *argv[])                                                   \
    {                                                                                  \
        return TestSuite::main<App>(argc, argv);                                       \
    }
