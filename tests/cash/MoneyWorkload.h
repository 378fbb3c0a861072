#pragma once

#include <QList>
#include <random>

class Transaction;

// Random money operations on a set of notes, as a busy secretary makes them:
// collections walked from an open note, deletions of collection rows, and
// moments when a row is held locked (a screen in the middle of a save).
class MoneyWorkload {
public:
    MoneyWorkload(Transaction &tr, QList<int> notes, unsigned seed);

    // One operation, as one unit of work; false when it was refused or failed
    // (a lock not granted in time, a row another worker deleted first).
    bool step();

private:
    bool collect();
    bool deleteRow();
    bool holdLocked();

    Transaction &m_tr;
    QList<int> m_notes;
    std::mt19937 m_rng;
};
