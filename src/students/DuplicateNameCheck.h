#pragma once

#include <QString>
#include <QVariant>

class Transaction;

// Asks before a second student of the same name is registered: any OGRENCI row
// (student or candidate, any branch) with exactly this first name and surname.
// A Yes is remembered for that name, so leaving the surname box and then saving
// ask once; a No is asked again.
class DuplicateNameCheck {
public:
    explicit DuplicateNameCheck(Transaction *tr) : m_tr(tr) {}

    // Whether another row than `ownId` has this name.
    bool exists(const QString &firstName, const QString &surname, const QVariant &ownId) const;
    // True when the user may go on: no such row, or Yes to the question.
    bool confirm(const QString &firstName, const QString &surname, const QVariant &ownId);
    void forget() { m_confirmed.clear(); }

private:
    Transaction *m_tr;
    QString m_confirmed;  // the name answered Yes
};
