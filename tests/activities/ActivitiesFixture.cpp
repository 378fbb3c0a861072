/*
 * Seeds activities, their participants, plan rows and participants' notes through the fixture's
 * insert helper, and reads notes back for comparison. Plan rows use the reference 'Etkinlik Tanim'
 * and carry no student. A participant's notes use 'Etkinlik Öğrenci' and carry the student and
 * branch '1'. Reads go through their own read-only transaction, so tests see only what a card has
 * committed. openActivity keeps one card at a time in activityCard, and the destructor drops it
 * first.
 */
#include "ActivitiesFixture.h"

#include "activities/uFaaliyetEkle.h"
#include "data/uDmodulKres.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace {

// Wraps a cent count as a Decimal for binding, so 25000 cents binds as 250.00.
QVariant money(qint64 cents)
{
    return QVariant::fromValue(Decimal::fromCents(cents));
}

} // namespace

ActivitiesFixture::ActivitiesFixture()
{
    // These four rights are the starting point for every test; TestActivitiesTab logs in again
    // with fewer rights to check the menu.
    loginWithRights({QStringLiteral("ETKINLIKGOREBILIR"), QStringLiteral("SENETODEYEBILIR"),
                     QStringLiteral("SENETSILEBILIR"), QStringLiteral("SOZLESMEGOREBILIR")});
}

ActivitiesFixture::~ActivitiesFixture()
{
    // Resetting in the body destroys the card before any base-class part of the fixture is
    // destroyed.
    activityCard.reset();
}

int ActivitiesFixture::addActivity(const QString &name, int completed)
{
    // Every seeded activity is in branch '1' and term 1 and starts on 2026-10-01; `completed` goes
    // into durumu.
    return insert(QStringLiteral("insert into faaliyetler (faaliyetadi, subeno, donem, durumu, baslangictarihi)"
                                 " values (:p0, '1', 1, :p1, '2026-10-01')"),
                  {name, completed});
}

int ActivitiesFixture::addParticipant(int activityId, int studentId, const QString &name)
{
    return insert(QStringLiteral("insert into faaliyetlerogrenci (faaliyetid, ogrenciid, adisoyadi, subeno)"
                                 " values (:p0, :p1, :p2, '1')"),
                  {activityId, studentId, name});
}

int ActivitiesFixture::addPlanRow(int activityId, const QDate &due, qint64 cents)
{
    return insert(QStringLiteral("insert into senetler (referans, referansid, senetturu, vadetarihi, vademiktari)"
                                 " values ('Etkinlik Tanim', :p0, 'Etkinlik Senedi', :p1, :p2)"),
                  {activityId, due, money(cents)});
}

int ActivitiesFixture::addActivityNote(int activityId, int studentId, const QDate &due, qint64 dueCents,
                                       qint64 paidCents, int cancelled)
{
    // A paid amount of 0 is bound as a null odememiktari rather than 0.00. The returned value is
    // used by tests as the note's id.
    return insert(QStringLiteral("insert into senetler (referans, referansid, ogrenciid, senetturu, vadetarihi,"
                                 " vademiktari, odememiktari, iptal, subeno)"
                                 " values ('Etkinlik Öğrenci', :p0, :p1, 'Etkinlik Senedi', :p2, :p3, :p4, :p5, '1')"),
                  {activityId, studentId, due, money(dueCents), paidCents ? money(paidCents) : QVariant(), cancelled});
}

namespace {

// What is committed: the card's own transaction is not looked through.
QStringList rows(const QString &reference, int activityId)
{
    Transaction tr(&dModulKres->db, Transaction::Access::ReadOnly);
    Query q(&tr);
    q.setSql(QStringLiteral("select id, ogrenciid, vadetarihi, vademiktari from senetler"
                            " where referans = :ref and referansid = :id order by id"));
    q.setParams({{QStringLiteral("ref"), reference}, {QStringLiteral("id"), activityId}});
    q.exec();
    QStringList list;
    // A participant's note reads, for example, "17:42:2026-10-01:250.00". A plan row has a null
    // ogrenciid, which converts to an empty second field.
    for (; !q.isEof(); q.next())
        list << QStringLiteral("%1:%2:%3:%4")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toDate().toString(Qt::ISODate),
                         q.value(3).value<Decimal>().toString());
    return list;
}

} // namespace

QStringList ActivitiesFixture::planOf(int activityId)
{
    return rows(QStringLiteral("Etkinlik Tanim"), activityId);
}

QStringList ActivitiesFixture::notesOf(int activityId)
{
    return rows(QStringLiteral("Etkinlik Öğrenci"), activityId);
}

int ActivitiesFixture::participants(int activityId)
{
    return count(QStringLiteral("select count(*) from faaliyetlerogrenci where faaliyetid = :p0"), {activityId});
}

TfrmFaaliyetEkle &ActivitiesFixture::openActivity(const QVariant &activityId)
{
    // The new card is built before the assignment destroys any earlier one, so a reference
    // returned by an earlier call is invalid afterwards.
    activityCard = std::make_unique<TfrmFaaliyetEkle>(activityId);
    activityCard->show();
    return *activityCard;
}
