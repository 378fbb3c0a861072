#pragma once

#include "NotesFixture.h"

#include <QDate>
#include <QList>

class TfrmFaaliyetEkle;

// The school of NotesFixture ("Deniz Yılmaz", a member of term 1) with activities,
// their participants, plans and notes written straight into the tables, as a
// saved activity card leaves them.
class ActivitiesFixture : public NotesFixture {
public:
    ActivitiesFixture();
    ~ActivitiesFixture();
    using NotesFixture::addEnrolment;
    using StudentFixture::addEnrolment;

    int addActivity(const QString &name, int completed = 0);
    int addParticipant(int activityId, int studentId, const QString &name);
    int addPlanRow(int activityId, const QDate &due, qint64 cents);
    int addActivityNote(int activityId, int studentId, const QDate &due, qint64 dueCents, qint64 paidCents = 0,
                        int cancelled = 0);

    // Rows of the activity as stored, each "id:student:due:amount", in id order.
    QStringList planOf(int activityId);
    QStringList notesOf(int activityId);
    int participants(int activityId);

    // A card on the activity (null: a new one), shown; the test drives it.
    TfrmFaaliyetEkle &openActivity(const QVariant &activityId);

    std::unique_ptr<TfrmFaaliyetEkle> activityCard;
};
