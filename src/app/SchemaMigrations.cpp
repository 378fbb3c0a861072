/*
 * Brings the database's schema up to the program's version by running numbered steps in order.
 * databaseVersion reads the highest recorded number, ensureVersionTable creates the record table
 * on first use, and migrate runs each newer step in its own transaction together with the row that
 * records it. The catalogue helpers share one Query and close it after each statement so the next
 * can reuse it.
 */
#include "app/SchemaMigrations.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace {

bool exists(Query &sql, const QString &catalogQuery, const QVariantMap &names)
{
    sql.setSql(catalogQuery);
    sql.setParams(names);
    sql.exec();
    const bool found = sql.value(0).toInt() > 0;
    sql.close();
    return found;
}

bool hasTable(Query &sql, const QString &table)
{
    return exists(sql, QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = :tablo"),
                  {{QStringLiteral("tablo"), table}});
}

bool hasColumn(Query &sql, const QString &table, const QString &column)
{
    return exists(sql,
                  QStringLiteral("select count(*) from rdb$relation_fields where rdb$relation_name = :tablo "
                                 "and trim(rdb$field_name) = :alan"),
                  {{QStringLiteral("tablo"), table}, {QStringLiteral("alan"), column}});
}

void run(Query &sql, const QString &statement)
{
    sql.setSql(statement);
    sql.exec();
    sql.close();
}

// Databases made before versions were kept are at version 0, whatever they hold:
// the first steps therefore add only what is missing.
void addInvoiceColumns(Query &sql)
{
    static const struct {
        const char *column;
        const char *type;
    } columns[] = {
        {"FATURAADRESI", "varchar(250)"},
        {"FATURAUNVANI", "varchar(200)"},
        {"VERGIDAIRESI", "varchar(80)"},
        {"VERGINO", "varchar(20)"},
    };
    // Each column is checked first, so a version-0 database that already has some of them gets
    // only the rest.
    for (const auto &column : columns) {
        const QString name = QString::fromLatin1(column.column);
        if (!hasColumn(sql, QStringLiteral("OGRENCI"), name))
            run(sql, QStringLiteral("ALTER TABLE OGRENCI ADD %1 %2").arg(name, QString::fromLatin1(column.type)));
    }
}

} // namespace

const std::vector<MigrationStep> &SchemaMigrations::programSteps()
{
    static const std::vector<MigrationStep> steps{
        {1, QStringLiteral("Öğrenci fatura bilgileri"), &addInvoiceColumns},
    };
    return steps;
}

int SchemaMigrations::latestVersion()
{
    // The built-in list has one step, so back() is its last and highest version.
    return programSteps().back().version;
}

SchemaMigrations::SchemaMigrations(Database &db, std::vector<MigrationStep> steps)
    : m_db(db), m_steps(std::move(steps))
{
    // Sorted by version so migrate applies steps in order whatever order they were given in;
    // programVersion then reads the last.
    std::sort(m_steps.begin(), m_steps.end(),
              [](const MigrationStep &a, const MigrationStep &b) { return a.version < b.version; });
}

int SchemaMigrations::programVersion() const
{
    return m_steps.empty() ? 0 : m_steps.back().version;
}

int SchemaMigrations::databaseVersion()
{
    Transaction tr(&m_db);
    Query sql(&tr);
    if (!hasTable(sql, QStringLiteral("SEMASURUMU")))
        return 0;
    // coalesce turns an empty table into 0, the same as no table.
    sql.setSql(QStringLiteral("select coalesce(max(SURUM), 0) from SEMASURUMU"));
    sql.exec();
    const int version = sql.value(0).toInt();
    sql.close();
    tr.commit();
    return version;
}

void SchemaMigrations::ensureVersionTable()
{
    Transaction tr(&m_db);
    Query sql(&tr);
    if (hasTable(sql, QStringLiteral("SEMASURUMU")))
        return;
    // Committed before any step: a step's own transaction then records its number.
    run(sql, QStringLiteral("CREATE TABLE SEMASURUMU (SURUM INTEGER NOT NULL, ACIKLAMA VARCHAR(100), "
                            "TARIH TIMESTAMP DEFAULT CURRENT_TIMESTAMP, CONSTRAINT PK_SEMASURUMU PRIMARY KEY (SURUM))"));
    tr.commit();
}

std::vector<int> SchemaMigrations::migrate()
{
    const int from = databaseVersion();
    std::vector<int> applied;
    // Nothing is created or run when the database is already at or above the program's version.
    if (from >= programVersion())
        return applied;
    ensureVersionTable();
    for (const MigrationStep &step : m_steps) {
        // A database at 0 with steps 1 and 2 runs both; one at 1 runs only step 2.
        if (step.version <= from)
            continue;
        Transaction tr(&m_db);
        Query sql(&tr);
        try {
            step.apply(sql);
            sql.setSql(QStringLiteral("insert into SEMASURUMU (SURUM, ACIKLAMA) values (:surum, :aciklama)"));
            sql.setParam(QStringLiteral("surum"), step.version);
            sql.setParam(QStringLiteral("aciklama"), step.title);
            sql.exec();
            tr.commit();
        } catch (...) {
            // Only the failing step is undone; earlier steps stay committed, and the exception
            // reaches the caller without the applied list.
            tr.rollback();
            throw;
        }
        applied.push_back(step.version);
    }
    return applied;
}
