#pragma once

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QObject>

class Database;

// The second data module: its own transaction on the main connection, a second
// scratch statement (used by the contract screen) and the current-account and
// stock datasets.
// No Q_OBJECT: its member `tr` (the transaction's given name) would clash with
// the translation function that the macro declares.
class Tdmodul : public QObject {
public:
    explicit Tdmodul(Database *db, QObject *parent = nullptr);
    ~Tdmodul() override;

    Transaction tr;
    Query sqlTmp;      // scratch statement on tr: finish reading before reuse
    Dataset tblCari;
    Dataset tblStok;
};

extern Tdmodul *dmodul;
