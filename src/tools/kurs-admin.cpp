// Command-line helper for scripts: reads a password on standard input (never from
// the command line, where other users could see it) and prints its stored form.
#include "session/Password.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 || args.at(1) != QLatin1String("hash-password")) {
        std::fprintf(stderr, "usage: kurs-admin hash-password < password\n");
        return 2;
    }
    QTextStream in(stdin);
    const QString password = in.readLine();
    QTextStream(stdout) << Password::hash(password) << '\n';
    return 0;
}
