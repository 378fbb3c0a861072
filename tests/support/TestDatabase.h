#pragma once

#include <QString>
#include <QTemporaryDir>

// A private copy of the template database (made once per test run from db/ by
// scripts/newdb), in a temporary folder that disappears with the object.
class TestDatabase {
public:
    TestDatabase();
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

    static QString templatePath();  // builds the template when it is missing
    static QString user() { return QStringLiteral("SYSDBA"); }
    static QString password() { return QStringLiteral("masterkey"); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};
