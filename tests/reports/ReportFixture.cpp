/*
 * Sets up what each report test needs. The constructor registers the Decimal type, builds the data
 * modules and resets the session to branch "1" with a fixed user name. It then connects
 * dModulKres->db to a fresh test database. The destructor undoes this in reverse: it deletes the
 * report module, clears the ReportSources pointers and destroys the data modules. The static
 * helpers all share dModulKres->tmpSql.
 */
#include "ReportFixture.h"

#include "app/ConnectDatabase.h"
#include "data/DataModules.h"
#include "data/uDmodulKres.h"
#include "platform/db/Decimal.h"
#include "reports/ReportSources.h"
#include "reports/uKresRapor.h"
#include "session/Oturum.h"

#include <QtTest>

// m_db is built in the initializer list, so its database file exists before the body connects to
// m_db->path().
ReportFixture::ReportFixture() : m_db(std::make_unique<TestDatabase>())
{
    registerDecimalType();
    createDataModules();
    Oturum = OturumState{};
    Oturum.branchNo = QStringLiteral("1");
    Oturum.userName = QStringLiteral("Ayşe Öğretmen");
    // qFatal stops the whole test run, because no test can work without the database.
    if (!connectDatabase(dModulKres->db, m_db->path(), TestDatabase::user(), TestDatabase::password()))
        qFatal("cannot connect to the test database");
}

ReportFixture::~ReportFixture()
{
    // The report module and the four source pointers are cleared before the data modules go, so
    // the next fixture starts with none of them set.
    delete dmodulRapor;
    ReportSources::instance().card = nullptr;
    ReportSources::instance().notePrint = nullptr;
    ReportSources::instance().contractPrint = nullptr;
    ReportSources::instance().notePayments = nullptr;
    destroyDataModules();
}

void ReportFixture::exec(const QString &sql, const QVariantMap &params)
{
    Query &q = dModulKres->tmpSql;
    // tmpSql is shared by exec and lastId, so it is closed first in case the previous call left it
    // open.
    q.close();
    q.setSql(sql);
    q.setParams(params);
    q.exec();
    // commitRetaining commits and keeps the transaction open, so datasets on dModulKres->tr see
    // the rows right away.
    dModulKres->tr.commitRetaining();
}

int ReportFixture::lastId(const QString &table)
{
    Query &q = dModulKres->tmpSql;
    q.close();
    q.setSql(QStringLiteral("select max(id) from ") + table);
    q.exec();
    return q.value(0).toInt();
}

void ReportFixture::addInstitution(const QString &address, const QByteArray &logo)
{
    exec(QStringLiteral("insert into KURUM (SUBENO, SIRKETADI, ADRES, TELEFON1, EMAIL, KURUMLOGO) "
                        "values (:sube, :ad, :adres, :tel, :email, :logo)"),
         {{QStringLiteral("sube"), QStringLiteral("1")},
          {QStringLiteral("ad"), QStringLiteral("Papatya Anaokulu")},
          {QStringLiteral("adres"), address},
          {QStringLiteral("tel"), QStringLiteral("0216 555 12 34")},
          {QStringLiteral("email"), QStringLiteral("bilgi@papatya.example")},
          {QStringLiteral("logo"), logo.isEmpty() ? QVariant() : QVariant(logo)}});
    // tblKurum is reopened so it holds the row just inserted.
    dModulKres->tblKurum.reopen();
}
