#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

class Transaction;

// A new database at path made by scripts/newdb; the benchmark stops when that fails.
void makeBenchDatabase(const QString &path);

// A cash book (KASA) of believable instalment payments over one school year,
// written by one prepared insert and committed.
void fillCashBook(Transaction &tr, int rows);

// The demo school a benchmark runs on: the existing database KURS_BENCH_DB names,
// else a new one of `students` in folder (scripts/newdb, then the demo generator,
// with the asynchronous writes only a benchmark may use). Returns its path.
QString demoSchool(const QString &folder, int students);

// The fastest of `rounds` runs of work, in milliseconds.
double bestOf(int rounds, const std::function<void()> &work);

// Runs the statement and fetches its rows into the statement's buffer, nothing
// decoded: what the engine alone costs. Returns the number of rows.
int bareFetch(Transaction &tr, const QString &sql, const QVariantMap &params);
