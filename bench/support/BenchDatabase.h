#pragma once

#include <QString>

class Transaction;

// A new database at path made by scripts/newdb; the benchmark stops when that fails.
void makeBenchDatabase(const QString &path);

// A cash book (KASA) of believable instalment payments over one school year,
// written by one prepared insert and committed.
void fillCashBook(Transaction &tr, int rows);
