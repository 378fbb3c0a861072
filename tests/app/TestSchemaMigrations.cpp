/*
 * Tests schema versioning against the shared shell fixture's database. A fresh database reports
 * the latest version. An unversioned one is brought up to date at login with one backup and every
 * row kept. A longer step list runs only its new steps, in version order, each applied whole. A
 * database stamped newer than the program is refused untouched. The helpers build throwaway steps
 * from SQL, strip a database back to its shape before versioning, and list the .fbk files under
 * the data folder, which is how each test sees whether a backup was taken.
 */
#include "AppTests.h"
#include "ShellFixture.h"

#include "app/SchemaMigrations.h"
#include "app/SchemaUpgrade.h"
#include "app/StandardFolders.h"
#include "data/uDmodulKres.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/TableCounts.h"
#include "platform/ui/MessageRecorder.h"

#include <QDirIterator>
#include <QtTest>

ShellFixture &shell();

namespace {

// Counts how many of the four invoice columns exist on OGRENCI in the Firebird catalogue; 4 after
// an upgrade shows that the two columns dropped by makeUnversionedDatabase were added back.
const QString invoiceColumns = QStringLiteral(
    "select count(*) from rdb$relation_fields where rdb$relation_name = 'OGRENCI' and rdb$field_name in "
    "('FATURAADRESI', 'FATURAUNVANI', 'VERGIDAIRESI', 'VERGINO')");

// Builds a step whose action runs each statement in turn on the same Query, closing it between
// statements; an exception from exec leaves the step at that statement, so later statements of the
// step do not run.
MigrationStep statements(int version, const QStringList &sql)
{
    return {version, QStringLiteral("Deneme %1").arg(version), [sql](Query &query) {
                for (const QString &statement : sql) {
                    query.setSql(statement);
                    query.exec();
                    query.close();
                }
            }};
}

// A database as programs before schema versions left it: no SEMASURUMU, and
// "Bilgi Kontrol" never run, so two invoice columns are missing.
void makeUnversionedDatabase()
{
    // Without SEMASURUMU the version read back is 0, as the upgrade test checks before migrating.
    shell().sql(QStringLiteral("drop table SEMASURUMU"));
    for (const char *column : {"FATURAUNVANI", "VERGINO"})
        shell().sql(QStringLiteral("alter table ogrenci drop ") + QLatin1String(column));
}

QStringList backupsTaken()
{
    QStringList files;
    // Searches subfolders as well, so a backup written anywhere under the data folder is found; an
    // empty list means no backup was taken.
    QDirIterator it(StandardFolders::data(), {QStringLiteral("*.fbk")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

} // namespace

void TestApp::newDatabaseIsAtLatestVersion()
{
    // db/schema.sql and db/seed.sql and the step list agree.
    Database &db = dModulKres->db;
    QCOMPARE(SchemaMigrations(db).databaseVersion(), SchemaMigrations::latestVersion());
    // An up-to-date database must report UpToDate, and the empty backup list that follows shows
    // that this path takes no backup.
    QCOMPARE(SchemaUpgrade::bringUpToDate(db, {shell().database.path(), TestDatabase::user(), TestDatabase::password()}),
             SchemaUpgrade::Result::UpToDate);
    QVERIFY(backupsTaken().isEmpty());
}

void TestApp::unversionedDatabaseMigratedAtLoginKeepsEveryRow()
{
    makeUnversionedDatabase();
    // A branch and a student with a billing address give the upgrade real rows to carry over;
    // FATURAADRESI is not among the dropped columns, so it can be filled here.
    shell().addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    shell().sql(QStringLiteral("insert into ogrenci (adi, soyadi, subeno, faturaadresi) values (:p0, :p1, '1', :p2)"),
                {QStringLiteral("Çağla"), QStringLiteral("Işık"), QStringLiteral("Moda Cad. 5")});
    const QMap<QString, qint64> before = tableRowCounts(dModulKres->db);
    QCOMPARE(SchemaMigrations(dModulKres->db).databaseVersion(), 0);

    MessageRecorder messages;
    QCOMPARE(SchemaUpgrade::bringUpToDate(dModulKres->db,
                                          {shell().database.path(), TestDatabase::user(), TestDatabase::password()}),
             SchemaUpgrade::Result::Upgraded);
    QCOMPARE(SchemaMigrations(dModulKres->db).databaseVersion(), SchemaMigrations::latestVersion());
    QCOMPARE(shell().scalar(invoiceColumns).toInt(), 4);
    QMap<QString, qint64> after = tableRowCounts(dModulKres->db);
    // SEMASURUMU did not exist before, so its rows are taken out of the comparison; the test
    // expects one row for each version, i.e. latestVersion() rows after going up from 0.
    QCOMPARE(after.take(QStringLiteral("SEMASURUMU")), qint64(SchemaMigrations::latestVersion()));
    QCOMPARE(after, before);
    QCOMPARE(shell().scalar(QStringLiteral("select adi || ' ' || soyadi || ', ' || faturaadresi from ogrenci")).toString(),
             QStringLiteral("Çağla Işık, Moda Cad. 5"));

    // The backup was taken first and holds the database as it was.
    const QStringList backups = backupsTaken();
    QCOMPARE(backups.size(), 1);
    QVERIFY(QFileInfo(backups.first()).size() > 0);
    // Exactly one message is shown, and it names both the version span and the backup path in the
    // platform's separators.
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.last().text.startsWith(QStringLiteral("Veritabanı 0 sürümünden %1 sürümüne yükseltildi.")
                                                .arg(SchemaMigrations::latestVersion())));
    QVERIFY(messages.last().text.contains(QDir::toNativeSeparators(backups.first())));

    // The login that follows finds it current: no second backup.
    RecordingView view;
    LoginService service = shell().service();
    // A real login after the upgrade must find the version current, so the backup count stays at
    // 1.
    QCOMPARE(service.login(QStringLiteral("admin"), QStringLiteral("1234"), view), LoginService::Outcome::LoggedIn);
    QCOMPARE(backupsTaken().size(), 1);
}

void TestApp::stepsOfANewerListRunInOrderEachWhole()
{
    Database &db = dModulKres->db;
    const int current = SchemaMigrations::latestVersion();
    // A database made by the program's list meets a longer one: only the new steps run.
    std::vector<MigrationStep> steps = SchemaMigrations::programSteps();
    // The later step is pushed first, so the result {current+1, current+2} shows that steps run in
    // version order, not list order.
    steps.push_back(statements(current + 2, {QStringLiteral("alter table YENITABLO add ACIKLAMA varchar(20)")}));
    steps.push_back(statements(current + 1, {QStringLiteral("create table YENITABLO (ID integer)")}));
    SchemaMigrations longer(db, steps);
    QCOMPARE(longer.migrate(), (std::vector<int>{current + 1, current + 2}));
    QCOMPARE(longer.databaseVersion(), current + 2);
    // A second run on an up-to-date database applies nothing.
    QVERIFY(longer.migrate().empty());
    // Two fields: ID from step current+1 and ACIKLAMA from step current+2.
    QCOMPARE(shell().scalar(QStringLiteral("select count(*) from rdb$relation_fields where rdb$relation_name = 'YENITABLO'"))
                 .toInt(),
             2);

    // A failing step leaves nothing of itself, and the steps after it do not run.
    steps.push_back(statements(current + 3, {QStringLiteral("create table YARIM (ID integer)"),
                                             QStringLiteral("alter table OLMAYANTABLO add X integer")}));
    // Step current+3 creates YARIM and then fails on a table that does not exist; step current+4
    // would succeed if it were reached.
    steps.push_back(statements(current + 4, {QStringLiteral("create table SONRAKI (ID integer)")}));
    SchemaMigrations failing(db, steps);
    // The version stays at current+2 and neither table exists, so YARIM from the failed step was
    // not kept and step current+4 never ran.
    QVERIFY_THROWS_EXCEPTION(DbError, failing.migrate());
    QCOMPARE(failing.databaseVersion(), current + 2);
    QCOMPARE(shell().scalar(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name in "
                                           "('YARIM', 'SONRAKI')")).toInt(),
             0);
}

void TestApp::newerDatabaseRefusedUntouched()
{
    shell().addBranch(QStringLiteral("1"), QStringLiteral("Merkez"));
    const int newer = SchemaMigrations::latestVersion() + 1;
    // Stamps the database one version beyond the last one the program's list knows.
    shell().sql(QStringLiteral("insert into SEMASURUMU (SURUM, ACIKLAMA) values (:p0, 'gelecek')"), {newer});
    const QMap<QString, qint64> before = tableRowCounts(dModulKres->db);

    MessageRecorder messages;
    RecordingView view;
    LoginService service = shell().service();
    // The refusal comes before the view is used and leaves the connection closed.
    QCOMPARE(service.login(QStringLiteral("admin"), QStringLiteral("1234"), view), LoginService::Outcome::SchemaRefused);
    QVERIFY(view.calls.isEmpty());
    QVERIFY(!dModulKres->db.isConnected());
    QCOMPARE(messages.texts().size(), 1);
    // The second number is the program's version, newer - 1, i.e. latestVersion().
    QVERIFY(messages.last().text.startsWith(QStringLiteral("Bu veritabanı programın daha yeni bir sürümüyle kullanılmış "
                                                           "(veritabanı sürümü %1, bu programın sürümü %2).")
                                                .arg(newer)
                                                .arg(newer - 1)));
    QVERIFY(backupsTaken().isEmpty());
    // Not even the login was recorded.
    dModulKres->db.connect(shell().database.path(), TestDatabase::user(), TestDatabase::password());
    QCOMPARE(tableRowCounts(dModulKres->db), before);
}
