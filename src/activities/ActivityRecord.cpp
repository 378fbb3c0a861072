/*
 * Holds one activity being edited: the FAALIYETLER row, its participants and its plan notes, all
 * in datasets on the single transaction trFaaliyet, which only save commits. Call startNew or open
 * first, because both then open the participant and plan datasets keyed on the activity's ID.
 * Participants' copies of the plan are written with plain queries under participantReference,
 * while the plan itself uses planReference. The destructor rolls back unless save ran.
 */
#include "activities/ActivityRecord.h"

#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/db/DatasetWalk.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/db/Transaction.h"
#include "session/Oturum.h"

namespace {

qint64 centsOf(const QVariant &value)
{
    // A null amount counts as zero cents, so unpaid notes add nothing to a sum.
    return value.isNull() ? 0 : value.value<Decimal>().cents();
}

} // namespace

ActivityRecord::ActivityRecord(Database *db, QObject *parent)
    : QObject(parent),
      trFaaliyet(new Transaction(db, this)),
      tblFaaliyet(new Dataset(trFaaliyet, this)),
      tblFaaliyetOgrenci(new Dataset(trFaaliyet, this)),
      tblFaaliyetSenet(new Dataset(trFaaliyet, this))
{
    tblFaaliyet->setObjectName(QStringLiteral("tblFaaliyet"));
    tblFaaliyet->setSelectSql(QStringLiteral("SELECT * FROM FAALIYETLER WHERE ID = :fid"));
    tblFaaliyet->setUpdateTable(QStringLiteral("FAALIYETLER"));
    tblFaaliyet->setGenerator(QStringLiteral("GEN_FAALIYETLER_ID"));
    // A new activity starts in the session's branch, user and term with DURUMU 0, which the
    // report's Going filter counts as not completed.
    connect(tblFaaliyet, &Dataset::newRecord, this, [this] {
        tblFaaliyet->setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
        tblFaaliyet->setValue(QStringLiteral("KAYDIALAN"), Oturum.userName);
        tblFaaliyet->setValue(QStringLiteral("DONEM"), Oturum.termId);
        tblFaaliyet->setValue(QStringLiteral("DURUMU"), 0);
    });

    tblFaaliyetOgrenci->setObjectName(QStringLiteral("tblFaaliyetOgrenci"));
    tblFaaliyetOgrenci->setSelectSql(
        QStringLiteral("SELECT * FROM FAALIYETLEROGRENCI WHERE FAALIYETID = :fid ORDER BY ID"));
    tblFaaliyetOgrenci->setUpdateTable(QStringLiteral("FAALIYETLEROGRENCI"));
    tblFaaliyetOgrenci->setGenerator(QStringLiteral("GEN_FAALIYETLEROGRENCI_ID"));
    // Each new participant row takes the activity's ID as it stands at append time; addParticipant
    // posts the activity first.
    connect(tblFaaliyetOgrenci, &Dataset::newRecord, this, [this] {
        tblFaaliyetOgrenci->setValue(QStringLiteral("FAALIYETID"), activityId());
        tblFaaliyetOgrenci->setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
        tblFaaliyetOgrenci->setValue(QStringLiteral("KAYDIALAN"), Oturum.userName);
    });

    tblFaaliyetSenet->setObjectName(QStringLiteral("tblFaaliyetSenet"));
    tblFaaliyetSenet->setSelectSql(QStringLiteral("SELECT * FROM SENETLER WHERE REFERANSID = :refid"
                                                  " AND REFERANS = :ref ORDER BY VADETARIHI, ID"));
    tblFaaliyetSenet->setParam(QStringLiteral("ref"), ActivityNotes::planReference);
    tblFaaliyetSenet->setUpdateTable(QStringLiteral("SENETLER"));
    // The same generator as every other note.
    tblFaaliyetSenet->setGenerator(QStringLiteral("GEN_SENETLER_ID"));
    // Plan rows carry planReference, which keeps them apart from the participants' copies under
    // participantReference in the same SENETLER table.
    connect(tblFaaliyetSenet, &Dataset::newRecord, this, [this] {
        tblFaaliyetSenet->setValue(QStringLiteral("REFERANSID"), activityId());
        tblFaaliyetSenet->setValue(QStringLiteral("REFERANS"), ActivityNotes::planReference);
        tblFaaliyetSenet->setValue(QStringLiteral("SENETTURU"), ActivityNotes::kind);
        tblFaaliyetSenet->setValue(QStringLiteral("KAYDIALAN"), Oturum.userName);
    });
}

ActivityRecord::~ActivityRecord()
{
    // Every change that save did not commit, including posted participants and plan rows, is
    // rolled back here.
    if (!m_saved)
        trFaaliyet->rollback();
}

void ActivityRecord::startNew()
{
    // A null :fid matches no row, because ID = NULL is never true in SQL. The dataset therefore
    // opens empty, and append adds the new activity.
    tblFaaliyet->setParam(QStringLiteral("fid"), QVariant());
    tblFaaliyet->open();
    tblFaaliyet->append();
    openDetails();
}

void ActivityRecord::open(int activityId)
{
    tblFaaliyet->setParam(QStringLiteral("fid"), activityId);
    tblFaaliyet->open();
    // An ID that selects nothing means the row was deleted after it was listed; a DbError reports
    // that instead of editing an empty dataset.
    if (tblFaaliyet->isEmpty())
        throw DbError(DbError::Kind::RowDeleted, QStringLiteral("Etkinlik başka bir kullanıcı tarafından silinmiş."));
    tblFaaliyet->edit();
    openDetails();
}

void ActivityRecord::openDetails()
{
    // Both details are keyed on activityId, so they must open after tblFaaliyet has its row.
    tblFaaliyetOgrenci->setParam(QStringLiteral("fid"), activityId());
    tblFaaliyetOgrenci->open();
    tblFaaliyetSenet->setParam(QStringLiteral("refid"), activityId());
    tblFaaliyetSenet->open();
}

QVariant ActivityRecord::activityId() const
{
    return tblFaaliyet->isOpen() && !tblFaaliyet->isEmpty() ? tblFaaliyet->value(QStringLiteral("ID")) : QVariant();
}

QString ActivityRecord::activityName() const
{
    return tblFaaliyet->isOpen() && !tblFaaliyet->isEmpty()
               ? tblFaaliyet->value(QStringLiteral("FAALIYETADI")).toString().trimmed()
               : QString();
}

bool ActivityRecord::hasParticipant(int studentId) const
{
    // Scans only the rows loaded in the participants dataset, including those posted but not
    // committed, comparing each as an int.
    const int column = tblFaaliyetOgrenci->fieldIndex(QStringLiteral("OGRENCIID"));
    for (int row = 0; row < tblFaaliyetOgrenci->rowCount(); ++row) {
        if (tblFaaliyetOgrenci->value(row, column).toInt() == studentId)
            return true;
    }
    return false;
}

void ActivityRecord::postActivity()
{
    if (tblFaaliyet->isEditing())
        tblFaaliyet->post();
}

void ActivityRecord::addParticipant(int studentId, const QString &name)
{
    postActivity();
    tblFaaliyetOgrenci->append();
    tblFaaliyetOgrenci->setValue(QStringLiteral("OGRENCIID"), studentId);
    tblFaaliyetOgrenci->setValue(QStringLiteral("ADISOYADI"), name);
    tblFaaliyetOgrenci->post();
}

void ActivityRecord::removeCurrentParticipant()
{
    if (!tblFaaliyetOgrenci->isEmpty())
        tblFaaliyetOgrenci->remove();
}

void ActivityRecord::removeAllParticipants()
{
    DatasetWalk walk(tblFaaliyetOgrenci);
    // Always removes the first row until none remain, so the loop never depends on where the
    // cursor lands after a delete.
    while (!tblFaaliyetOgrenci->isEmpty()) {
        tblFaaliyetOgrenci->first();
        tblFaaliyetOgrenci->remove();
    }
}

QString ActivityRecord::planInputRefusal(const PlanRequest &request)
{
    PlanInterval interval;
    const QString count = request.count.trimmed();
    // The first message covers a missing date, an unparsable interval, a blank count, or a total
    // of zero or less. Only after that is the count itself checked, so "0", "-2" and "abc" all get
    // the second message. An empty result means the input is accepted.
    if (!request.first.isValid() || !PlanInterval::parse(request.interval, &interval) || count.isEmpty()
        || request.total.cents() <= 0)
        return QStringLiteral("Eksik Bilgi Girdiniz!");
    bool ok = false;
    if (count.toInt(&ok) < 1 || !ok)
        return QStringLiteral("Vade Sayısı En Az 1 Olmalıdır!");
    return {};
}

QList<PlannedNote> ActivityRecord::planOf(const PlanRequest &request)
{
    PlanInterval interval;
    // Refused input gives an empty plan rather than an error; the interval is parsed again because
    // planInputRefusal keeps its own copy.
    if (!planInputRefusal(request).isEmpty() || !PlanInterval::parse(request.interval, &interval))
        return {};
    return PaymentPlan::make(request.total.cents(), request.count.trimmed().toInt(), interval, request.first);
}

QString ActivityRecord::paidRefusal()
{
    return QStringLiteral("Bazı Öğrencilerin Faaliyet Ödemeler Mevcut.\n"
                          "Öncelikle Kasadan Bu Faaliyete Ait Ödemeleri Silmelisiniz!");
}

bool ActivityRecord::hasPlan() const
{
    return tblFaaliyetSenet->isOpen() && !tblFaaliyetSenet->isEmpty();
}

qint64 ActivityRecord::lockedPayments(Transaction &tr, const QVariant &activityId)
{
    Query paid(&tr);
    // WITH LOCK locks every participant note of the activity, so no other transaction can change
    // them until this transaction or savepoint ends.
    paid.setSql(QStringLiteral("SELECT ID, ODEMEMIKTARI FROM SENETLER WHERE REFERANSID = :id"
                               " AND REFERANS = :ref WITH LOCK"));
    paid.setParams({{QStringLiteral("id"), activityId}, {QStringLiteral("ref"), ActivityNotes::participantReference}});
    paid.exec();
    qint64 cents = 0;
    // Sums payments over all participants; any total above zero blocks deleting notes.
    for (; !paid.isEof(); paid.next())
        cents += centsOf(paid.value(1));
    return cents;
}

void ActivityRecord::deleteNotes(Transaction &tr, const QVariant &activityId)
{
    Query remove(&tr);
    // Removes the plan and every participant's copy in one statement.
    remove.setSql(QStringLiteral("DELETE FROM SENETLER WHERE REFERANSID = :id AND REFERANS IN (:plan, :notes)"));
    remove.setParams({{QStringLiteral("id"), activityId},
                      {QStringLiteral("plan"), ActivityNotes::planReference},
                      {QStringLiteral("notes"), ActivityNotes::participantReference}});
    remove.exec();
}

bool ActivityRecord::deleteActivity(Transaction &tr, const QVariant &activityId, const std::function<void()> &removeRow)
{
    bool deleted = false;
    // If any payment exists, nothing is deleted and deleted stays false. Otherwise the notes go
    // first, then the participant rows, then the activity row through the caller's removeRow. Only
    // reaching the end sets deleted.
    unitOfWork(tr, [&] {
        if (lockedPayments(tr, activityId) > 0)
            return;
        deleteNotes(tr, activityId);
        Query participants(&tr);
        participants.setSql(QStringLiteral("DELETE FROM FAALIYETLEROGRENCI WHERE FAALIYETID = :id"));
        participants.setParam(QStringLiteral("id"), activityId);
        participants.exec();
        removeRow();
        deleted = true;
    });
    return deleted;
}

bool ActivityRecord::deletePlan()
{
    // A plan with any payment is left whole. Otherwise the participants' copies go too, which is
    // why a later save copies the new plan to every participant.
    Savepoint step(*trFaaliyet, QStringLiteral("activity_plan"));
    if (lockedPayments(*trFaaliyet, activityId()) > 0)
        return false;  // the savepoint takes the locks back
    deleteNotes(*trFaaliyet, activityId());
    step.keep();
    // Reread so that hasPlan and the plan grid see that no plan rows remain.
    tblFaaliyetSenet->reopen();
    return true;
}

void ActivityRecord::buildPlan(const PlanRequest &request)
{
    postActivity();
    // A blank description falls back to the trimmed activity name; a non-blank one is stored as
    // typed, without trimming.
    const QString text = request.text.trimmed().isEmpty() ? activityName() : request.text;
    // Refused input yields no notes, so nothing is appended.
    for (const PlannedNote &note : planOf(request)) {
        tblFaaliyetSenet->append();
        tblFaaliyetSenet->setValue(QStringLiteral("VADETARIHI"), note.due);
        tblFaaliyetSenet->setValue(QStringLiteral("VADEMIKTARI"), QVariant::fromValue(Decimal::fromCents(note.cents)));
        tblFaaliyetSenet->setValue(QStringLiteral("ACIKLAMA"), text);
        tblFaaliyetSenet->post();
    }
}

QSet<int> ActivityRecord::studentsWithNotes()
{
    Query q(trFaaliyet);
    // Lists the distinct students who already hold notes for this activity, read in trFaaliyet so
    // uncommitted copies count too.
    q.setSql(QStringLiteral("SELECT DISTINCT OGRENCIID FROM SENETLER WHERE REFERANSID = :id AND REFERANS = :ref"));
    q.setParams({{QStringLiteral("id"), activityId()}, {QStringLiteral("ref"), ActivityNotes::participantReference}});
    q.exec();
    QSet<int> students;
    for (; !q.isEof(); q.next())
        students.insert(q.value(0).toInt());
    return students;
}

void ActivityRecord::copyPlanTo(int studentId)
{
    Query insert(trFaaliyet);
    insert.setSql(QStringLiteral(
        "INSERT INTO SENETLER (REFERANS, REFERANSID, OGRENCIID, VADETARIHI, VADEMIKTARI, ACIKLAMA, SUBENO,"
        " SENETTURU, KAYDIALAN) VALUES (:ref, :id, :ogr, :vade, :miktar, :aciklama, :sube, :turu, :kullanici)"));
    const auto column = [this](const char *name) { return tblFaaliyetSenet->fieldIndex(QLatin1String(name)); };
    const int due = column("VADETARIHI");
    const int amount = column("VADEMIKTARI");
    const int text = column("ACIKLAMA");
    // One note per plan row, taking the row's due date, amount and text, with reference, branch,
    // kind and user added from constants and the session; a four-row plan gives the student four
    // notes.
    for (int row = 0; row < tblFaaliyetSenet->rowCount(); ++row) {
        insert.setParams({{QStringLiteral("ref"), ActivityNotes::participantReference},
                          {QStringLiteral("id"), activityId()},
                          {QStringLiteral("ogr"), studentId},
                          {QStringLiteral("vade"), tblFaaliyetSenet->value(row, due)},
                          {QStringLiteral("miktar"), tblFaaliyetSenet->value(row, amount)},
                          {QStringLiteral("aciklama"), tblFaaliyetSenet->value(row, text)},
                          {QStringLiteral("sube"), Oturum.branchNo},
                          {QStringLiteral("turu"), ActivityNotes::kind},
                          {QStringLiteral("kullanici"), Oturum.userName}});
        insert.exec();
    }
}

void ActivityRecord::save(bool applyPlan)
{
    postActivity();
    Savepoint step(*trFaaliyet, QStringLiteral("activity_save"));
    // For example, with participants 5, 7 and 9 and only 7 holding notes, copies go to 5 and 9.
    // With no plan rows, or with applyPlan false, nothing is copied.
    if (applyPlan && hasPlan()) {
        // A participant who holds notes keeps them; after a rebuild nobody does.
        const QSet<int> holding = studentsWithNotes();
        const int column = tblFaaliyetOgrenci->fieldIndex(QStringLiteral("OGRENCIID"));
        for (int row = 0; row < tblFaaliyetOgrenci->rowCount(); ++row) {
            const int student = tblFaaliyetOgrenci->value(row, column).toInt();
            if (!holding.contains(student))
                copyPlanTo(student);
        }
    }
    step.keep();
    // The commit stores the activity, participants, plan and copies together; m_saved then stops
    // the destructor's rollback.
    trFaaliyet->commit();
    m_saved = true;
}

void ActivityRecord::discard()
{
    // Pending edits are cancelled before the rollback; m_saved stays false, so the destructor
    // rolls back once more.
    for (Dataset *dataset : {tblFaaliyet, tblFaaliyetOgrenci, tblFaaliyetSenet}) {
        if (dataset->isEditing())
            dataset->cancel();
    }
    trFaaliyet->rollback();
}
