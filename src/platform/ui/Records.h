#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

class Dataset;
class Transaction;

// The save, cancel and delete of every screen, so that all screens do them alike
// and the kind of commit is decided in one place (commit()).
namespace Records {

// Posts the row being edited or inserted and commits the dataset's transaction.
// The post reads the row back, so columns the database set show at once. A failed
// post throws with the row still in Edit or Insert and nothing committed.
void save(Dataset &dataset);
// The rows of several lists, stored by one commit of each transaction.
void save(std::initializer_list<Dataset *> lists);

// The cancel of lists edited in place: what their transaction holds uncommitted
// (rows posted by moving on in a grid) is rolled back and the lists are read again.
// The lists share one transaction.
void discard(std::initializer_list<Dataset *> lists);

struct Deletion {
    QString question = QStringLiteral("Silmek İstiyor musunuz?");
    // Why the current row must stay (e.g. the rows that use it); empty when it may go.
    std::function<QString()> refusal;
    // false: the check comes first and its refusal is captioned "Onay" (the lists
    // of definitions); true: the question comes first and a refusal after the Yes
    // is a "Uyarı".
    bool askFirst = false;
};

// The guarded delete of the current row: refusal check, question, delete, commit.
// A row still being inserted is only dropped; the pending edits of a row are
// dropped before it is deleted. True when a stored row was deleted.
bool remove(Dataset &dataset, const Deletion &deletion = {});

// The commit behind every save and delete.
void commit(Transaction &tr);

} // namespace Records
