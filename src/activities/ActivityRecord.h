#pragma once

#include "contracts/PaymentPlan.h"
#include "platform/db/Decimal.h"

#include <QDate>
#include <QObject>
#include <QSet>
#include <QVariant>
#include <functional>

class Database;
class Dataset;
class Transaction;

// The two kinds of activity rows in the note table, told apart by REFERANS.
namespace ActivityNotes {
inline const QString planReference = QStringLiteral("Etkinlik Tanim");            // the plan, no student
inline const QString participantReference = QStringLiteral("Etkinlik Öğrenci");   // a participant's note
inline const QString kind = QStringLiteral("Etkinlik Senedi");                    // SENETTURU of both
} // namespace ActivityNotes

// What the plan page holds when "Oluştur" is pressed, as typed.
struct PlanRequest {
    Decimal total;     // "Toplam Tutar"
    QDate first;       // "Vade Tarihi"
    QString interval;  // "Vade Gün Sayısı": "Aylık" or a number of days
    QString text;      // "Açıklama"
    QString count;     // "Vade sayısı"
};

// One activity with its participants and its payment plan, kept in a transaction
// of its own until save() commits it: what the activity card works on, without
// its widgets. Everything the card does, including deleting and rebuilding the
// plan, waits in that transaction, so closing the card without saving leaves the
// activity, its participants, its plan and the participants' notes as they were.
class ActivityRecord : public QObject {
    Q_OBJECT
public:
    explicit ActivityRecord(Database *db, QObject *parent = nullptr);
    ~ActivityRecord() override;

    Transaction *trFaaliyet;
    Dataset *tblFaaliyet;
    Dataset *tblFaaliyetOgrenci;
    Dataset *tblFaaliyetSenet;  // the plan rows

    // A new activity of the active branch and term; its id is drawn at once.
    void startNew();
    // A stored activity, in edit; throws DbError when it is gone.
    void open(int activityId);
    QVariant activityId() const;
    QString activityName() const;

    bool hasParticipant(int studentId) const;
    // Stores the activity row first, so that it exists before its participants.
    void addParticipant(int studentId, const QString &name);
    void removeCurrentParticipant();
    void removeAllParticipants();

    // Why the plan cannot be built from the request; empty when it can.
    static QString planInputRefusal(const PlanRequest &request);
    static QList<PlannedNote> planOf(const PlanRequest &request);
    static QString paidRefusal();
    // What the activity's participants have paid, read under the notes' row locks:
    // a payment another PC stored is counted, and none can be added until `tr` ends.
    static qint64 lockedPayments(Transaction &tr, const QVariant &activityId);
    // Deletes the activity's plan and participant notes.
    static void deleteNotes(Transaction &tr, const QVariant &activityId);
    // Deletes a stored activity with its participants and notes in one commit;
    // false (nothing deleted) when a participant has paid anything. The list's
    // own row is removed last, by `removeRow`.
    static bool deleteActivity(Transaction &tr, const QVariant &activityId, const std::function<void()> &removeRow);

    bool hasPlan() const;
    // Deletes the plan and every participant note of the activity, unless a
    // participant has paid anything (read under the notes' row locks, so a payment
    // stored by another PC meanwhile is seen): then nothing is deleted and false
    // is returned.
    bool deletePlan();
    // Appends the plan rows; the caller checked planInputRefusal() and that no
    // plan is left.
    void buildPlan(const PlanRequest &request);

    // Stores the activity, its participants and its plan; with `applyPlan` every
    // participant that holds no note of the activity gets one per plan row. One
    // commit: on a failure nothing of the save is stored and the card's work stays.
    void save(bool applyPlan);
    // Forgets everything not saved.
    void discard();

private:
    void openDetails();
    void postActivity();
    QSet<int> studentsWithNotes();
    void copyPlanTo(int studentId);

    bool m_saved = false;
};
