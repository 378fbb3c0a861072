#pragma once

#include <QString>
#include <QVariant>

class Database;

// What the user reads; an activity's notes speak of the activity.
struct NoteStatusTexts {
    QString paidRefusal = QStringLiteral("Ödemesi Yapılmış Senedi İptal Edemezsiniz!\n"
                                         "Öncelikle Kasadan Ödemesini Silmelisiniz!");
    QString cancelQuestion = QStringLiteral("Senet İptal Edilecek Onaylıyor musunuz?");
    QString restoreQuestion = QStringLiteral("Senet İptal İşlemi Geri Alınacak Onaylıyor musunuz?");
};

// Cancelling a note and undoing it (a contract's note unless other texts are
// given). Each change is written and committed in a transaction of its own: the
// student card may hold unsaved edits of the student in its transaction, and
// these must not be committed along with the note.
class NoteStatus {
public:
    enum class Outcome { Done, Refused, NotAsked };

    using Texts = NoteStatusTexts;

    explicit NoteStatus(Database *db, Texts texts = {}) : m_db(db), m_texts(std::move(texts)) {}

    // Refuses a note with a payment, asks, then marks it cancelled.
    Outcome cancel(const QVariant &noteId);
    // Asks, then takes the cancellation back.
    Outcome restore(const QVariant &noteId);

private:
    void setCancelled(const QVariant &noteId, int cancelled);

    Database *m_db;
    Texts m_texts;
};
