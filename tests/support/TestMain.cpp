#include "TestMain.h"

#include <QTemporaryDir>
#include <vector>

namespace TestSuite {

namespace {

std::vector<Factory> &factories()
{
    static std::vector<Factory> registered;
    return registered;
}

// Test function names given on the command line ("name" or "name:tag"),
// leaving out the test runner's options and their values.
QStringList wantedFunctions(int argc, char *argv[])
{
    static const QStringList optionsWithValue{
        "-o", "-maxwarnings", "-eventdelay", "-keydelay", "-mousedelay", "-seed",
        "-iterations", "-median", "-minimumvalue", "-minimumtotal", "-perfcounter"};
    QStringList names;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (optionsWithValue.contains(arg))
            ++i;
        else if (!arg.startsWith(QLatin1Char('-')))
            names.append(arg.section(QLatin1Char(':'), 0, 0));
    }
    return names;
}

bool hasFunctions(const QObject &test, const QStringList &names)
{
    for (const QString &name : names) {
        if (test.metaObject()->indexOfMethod(qPrintable(name + QLatin1String("()"))) < 0)
            return false;
    }
    return true;
}

}  // namespace

Registration::Registration(Factory factory)
{
    factories().push_back(factory);
}

struct Environment::Private {
    QTemporaryDir settings;
};

Environment::Environment() : d(std::make_unique<Private>())
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KURS_SETTINGS_DIR", d->settings.path().toLocal8Bit());
    // The program's standard folders, away from the home folder of whoever runs the tests.
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qputenv(variable, (d->settings.path() + u'/' + QLatin1String(variable)).toLocal8Bit());
    qunsetenv("KURS_DATA_DIR");
}

Environment::~Environment() = default;

int runRegistered(int argc, char *argv[])
{
    const QStringList wanted = wantedFunctions(argc, argv);
    int failed = 0;
    for (Factory make : factories()) {
        const std::unique_ptr<QObject> test = make();
        // With several classes, a function name picks the classes that have it.
        if (hasFunctions(*test, wanted))
            failed += QTest::qExec(test.get(), argc, argv) != 0;
    }
    return failed;
}

}  // namespace TestSuite
