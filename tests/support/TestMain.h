#pragma once

#include <QApplication>
#include <QtTest>

// Like QTEST_MAIN, but widgets always run offscreen, also when a test
// executable is started by hand.
#define KURS_TEST_MAIN(TestClass)                                      \
    int main(int argc, char *argv[])                                   \
    {                                                                  \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                   \
        QApplication app(argc, argv);                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                       \
        TestClass tc;                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                     \
        return QTest::qExec(&tc, argc, argv);                          \
    }
