#pragma once

#include <QString>
#include <functional>
#include <vector>

class Database;
class Query;

// One numbered change of the database's structure. It runs in one transaction
// together with the row that records its number, so a database is either at the
// step's version or left as it was. DDL and DML on the object the same step
// creates do not mix in one Firebird transaction: a new column filled from old
// data takes two steps.
struct MigrationStep {
    int version;
    QString title;  // Turkish: shown when the step fails and kept in SEMASURUMU
    std::function<void(Query &sql)> apply;
};

// The database's schema version (the highest number in SEMASURUMU; 0 for a database
// made before versions were kept) and the steps that bring it to the program's.
// A new database from db/schema.sql and db/seed.sql is at latestVersion().
class SchemaMigrations {
public:
    static const std::vector<MigrationStep> &programSteps();
    static int latestVersion();

    explicit SchemaMigrations(Database &db, std::vector<MigrationStep> steps = programSteps());

    int databaseVersion();
    int programVersion() const;

    // Runs the steps above the database's version in order, each committed on its
    // own. A failing step is rolled back and its DbError thrown; the steps before it
    // stay. Returns the versions applied.
    std::vector<int> migrate();

private:
    void ensureVersionTable();

    Database &m_db;
    std::vector<MigrationStep> m_steps;
};
