#pragma once

#include <QVariant>

class Database;

// Cancelling a contract note and undoing it. Each change is written and
// committed in a transaction of its own: the student card may hold unsaved
// edits of the student in its transaction, and these must not be committed
// along with the note.
class NoteStatus {
public:
    enum class Outcome { Done, Refused, NotAsked };

    explicit NoteStatus(Database *db) : m_db(db) {}

    // Refuses a note with a payment, asks, then marks it cancelled.
    Outcome cancel(const QVariant &noteId);
    // Asks, then takes the cancellation back.
    Outcome restore(const QVariant &noteId);

private:
    void setCancelled(const QVariant &noteId, int cancelled);

    Database *m_db;
};
