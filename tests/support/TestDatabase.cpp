/*
 * Hands out the template database, building it once when missing, and gives each TestDatabase its
 * own copy in a temporary folder.
 */
#include "TestDatabase.h"

#include "NewDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <stdexcept>

QString TestDatabase::templatePath()
{
    const QByteArray fromEnv = qgetenv("KURS_TEST_TEMPLATE");
    const QString path = fromEnv.isEmpty() ? QStringLiteral(KURS_TEST_TEMPLATE_DEFAULT) : QString::fromLocal8Bit(fromEnv);
    if (QFileInfo::exists(path))
        return path;

    // Run directly rather than through ctest: build the template once, guarded
    // against test executables started side by side.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The lock file sits beside the template, so every process building that template waits on the
    // same lock.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw std::runtime_error("cannot lock the template database");
    // Checked again under the lock, since another process may have built the template while this
    // one waited.
    if (!QFileInfo::exists(path))
        runNewdb(path);
    return path;
}

TestDatabase::TestDatabase()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    m_path = m_dir.filePath(QStringLiteral("test.fdb"));
    if (!QFile::copy(templatePath(), m_path))
        throw std::runtime_error("cannot copy the template database");
    // Gives the owner and the group read and write access to the copy.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}
