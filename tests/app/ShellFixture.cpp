/*
 * Prepares one test's world: a temporary settings folder and data folder, fresh data modules, a
 * reset Oturum pointing at the test database, and an open connection. The destructor undoes these
 * in reverse. sql() and scalar() share the data module's tmpSql query and bind parameters by
 * position as :p0, :p1 and so on, and only sql() commits. addUser and addBranch are fixed inserts
 * through sql(). service() and showWindow() hand the test database credentials to the login
 * service and the main window.
 */
#include "ShellFixture.h"

#include "app/ConnectDatabase.h"
#include "app/uKresAna.h"
#include "data/DataModules.h"
#include "data/uDmodulKres.h"
#include "platform/ui/Settings.h"
#include "session/Oturum.h"
#include "session/Password.h"

#include <QFile>

ShellFixture::ShellFixture()
{
    Settings::setFolder(m_settings.path());
    // Backups and templates of one test stay out of the next one's data folder.
    qputenv("KURS_DATA_DIR", QFile::encodeName(m_settings.filePath(QStringLiteral("veri"))));
    createDataModules();
    Oturum = OturumState{};
    Oturum.databasePath = database.path();
    Oturum.designFolder = QStringLiteral("taslak");
    // The fixture ends connected, so a test may add rows with sql() before logging in; a failed
    // connection aborts the whole run.
    if (!connectDatabase(dModulKres->db, database.path(), TestDatabase::user(), TestDatabase::password()))
        qFatal("cannot connect the test database");
}

ShellFixture::~ShellFixture()
{
    // Data modules go first, while the settings folder they may use still points at the temporary
    // folder.
    destroyDataModules();
    Settings::setFolder({});
    qunsetenv("KURS_DATA_DIR");
}

void ShellFixture::sql(const QString &statement, const QVariantList &params)
{
    Query &q = dModulKres->tmpSql;
    q.setSql(statement);
    // Parameters are named by position: for params {"ayse", 1} the statement must use :p0 for
    // "ayse" and :p1 for 1.
    for (int i = 0; i < params.size(); ++i)
        q.setParam(QStringLiteral("p%1").arg(i), params.at(i));
    q.exec();
    q.close();
    // Committing after each statement means a row added by a test is already saved when the login
    // code reads it.
    dModulKres->tr.commitRetaining();
}

// Shares tmpSql with sql() but never commits; it returns the first column of the current row after
// exec.
QVariant ShellFixture::scalar(const QString &select, const QVariantList &params)
{
    Query &q = dModulKres->tmpSql;
    q.setSql(select);
    for (int i = 0; i < params.size(); ++i)
        q.setParam(QStringLiteral("p%1").arg(i), params.at(i));
    q.exec();
    const QVariant value = q.value(0);
    q.close();
    return value;
}

void ShellFixture::addUser(const QString &name, const QString &password, const QString &branch, int rights)
{
    // :p3 is bound once and reused for every right column, so the user gets the same value in each
    // right.
    sql(QStringLiteral("insert into kullanicilar (adi, sifresi, subeno, tamyetki, carilerigoster, demirbasgorebilir,"
                       " etkinlikgorebilir, faturalarigoster, kasagorebilir, kasaraporgorebilir, kasasilebilir,"
                       " personelgorebilir, sadecekendisinifinigorsun, senetodeyebilir, senetsilebilir,"
                       " sozlesmegorebilir, sozlesmeraporgorebilir, sozlesmesilebilir, sozlesmeyapabilir)"
                       " values (:p0, :p1, :p2, :p3, :p3, :p3, :p3, :p3, :p3, :p3, :p3, :p3, :p3, :p3, :p3,"
                       " :p3, :p3, :p3, :p3)"),
        {name, password, branch, rights});
}

void ShellFixture::addBranch(const QString &branchNo, const QString &name)
{
    // The folder columns are fixed to "tasarim" and "resim", which loginFillsSession expects to
    // find in Oturum after login.
    sql(QStringLiteral("insert into kurum (subeno, sube, tasarimdosyayolu, resimdosyayolu) values (:p0, :p1, :p2, :p3)"),
        {branchNo, name, QStringLiteral("tasarim"), QStringLiteral("resim")});
}

LoginService ShellFixture::service()
{
    return LoginService(&connectDatabase, TestDatabase::user(), TestDatabase::password());
}

std::unique_ptr<FrmKresAna> ShellFixture::showWindow(const QString &databasePath)
{
    // The lambda copies databasePath, so the window can still build its configuration after this
    // function has returned.
    auto window = std::make_unique<FrmKresAna>([databasePath] {
        DbConfig config;
        config.databasePath = databasePath;
        config.user = TestDatabase::user();
        config.password = TestDatabase::password();
        return config;
    });
    window->show();
    return window;
}
