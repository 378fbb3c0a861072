/*
 * Gives each test its own copy of the template on the run's Firebird server, reached through
 * environment variables, and deletes the copy in the destructor.
 */
#include "ServerDatabase.h"

#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <stdexcept>

namespace {

QString env(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

}  // namespace

bool ServerDatabase::isAvailable()
{
    // Both the address and the server's folder must be set.
    return !env("KURS_TEST_SERVER").isEmpty() && !env("KURS_TEST_SERVER_DIR").isEmpty();
}

QString ServerDatabase::password()
{
    return env("KURS_TEST_SERVER_PASSWORD");
}

ServerDatabase::ServerDatabase()
{
    if (!isAvailable())
        throw std::runtime_error("no test server (KURS_TEST_SERVER)");
    // A fresh UUID name keeps copies from tests run side by side apart.
    m_file = QDir(env("KURS_TEST_SERVER_DIR")).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces)
                                                         + QStringLiteral(".fdb"));
    if (!QFile::copy(TestDatabase::templatePath(), m_file))
        throw std::runtime_error("cannot copy the template database to the server's folder");
    // The server may run as another user (the firebird user when root runs the tests).
    QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                      | QFile::ReadOther | QFile::WriteOther);
    // The connection string is the server address, a colon, and the file path.
    m_connection = env("KURS_TEST_SERVER") + QLatin1Char(':') + m_file;
}

ServerDatabase::~ServerDatabase()
{
    QFile::remove(m_file);
}
