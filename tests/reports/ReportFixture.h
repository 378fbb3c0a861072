#pragma once

#include "TestDatabase.h"

#include <QString>
#include <QVariantMap>
#include <memory>

// A private database with the data modules connected to it, the login state
// cleared and the report module gone after each test.
class ReportFixture {
public:
    ReportFixture();
    ~ReportFixture();

    // Runs a statement on the main transaction with bound parameters and commits.
    static void exec(const QString &sql, const QVariantMap &params = {});
    // The id the last insert into `table` received.
    static int lastId(const QString &table);
    // Inserts the institution row and opens tblKurum on it.
    static void addInstitution(const QString &address, const QByteArray &logo = {});

    QString folder() const { return m_db->folder(); }

private:
    std::unique_ptr<TestDatabase> m_db;
};
