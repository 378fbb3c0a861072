#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// What "Toplu Ödeme" checks before it walks the notes, apart from its widgets.
namespace CollectionRules {

struct Input {
    QString how;     // "Ödeme Türü"
    qint64 cents = 0;
    QVariant type;   // "İşlem": the income type
    QDate date;
};

enum class Field { None, How, Amount, Type, Date };

struct Refusal {
    QString message;
    Field field = Field::None;  // the editor that takes the focus
    bool isEmpty() const { return message.isEmpty(); }
};

// The back-dating guard for a collection: a user without full rights may not
// book one dated before the recorded last-login day.
QString backDatingRefusal(bool fullRights, const QDate &lastLoginDay, const QDate &date);

// The first missing or wrong input, in the order the screen checks them; empty
// when the collection may be walked.
Refusal check(const Input &input, const QDate &today);

} // namespace CollectionRules
