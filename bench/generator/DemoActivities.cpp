// The activities of every term: their participants, the payment plan copied
// to each participant as notes, and the notes collected into the cash book.
#include "DemoGenerator.h"

#include "DemoState.h"

#include "contracts/PaymentPlan.h"

using namespace Qt::StringLiterals;

namespace {

// One demo activity. Each term of each branch gets one row per activity that has started by today,
// plus its participants, notes and payments.
struct Activity {
    QString name;
    QString teacherRole;  // empty: the branch's first teacher runs it
    QString provider;     // bought from outside; empty when the school runs it
    qint64 priceCents;    // per student, today's prices
    // How many notes PaymentPlan splits the price into.
    int instalments;
    int intervalDays;     // 0: monthly
    int startDay;         // days after the term starts
    // The number of days including the start day. The end date is start plus lengthDays − 1, so 1
    // gives a one-day event.
    int lengthDays;
    // The chance in percent, drawn separately for each member student, of joining.
    int sharePercent;     // of the term's students
};

// Built on the first call. The list's order is the insert order within each term.
const QList<Activity> &activityList()
{
    static const QList<Activity> list = {
        {u"Öğrenci Servisi"_s, {}, u"Güven Turizm Taşımacılık"_s, 1800000, 9, 0, 0, 270, 30},
        {u"İngilizce Kursu"_s, {}, {}, 450000, 3, 0, 30, 120, 35},
        {u"Jimnastik Kursu"_s, {}, u"Dalga Spor Kulübü"_s, 240000, 2, 30, 45, 90, 20},
        {u"Tiyatro Gösterisi"_s, {}, u"Masal Tiyatrosu"_s, 35000, 1, 0, 75, 1, 45},
        {u"Müze Gezisi"_s, {}, u"Kültür Turizm Seyahat"_s, 50000, 1, 0, 160, 1, 40},
    };
    return list;
}

} // namespace

void DemoGenerator::writeActivities()
{
    // The values in each insert below follow these column lists position by position.
    static const QStringList columns = {u"BASLANGICTARIHI"_s, u"BITISTARIHI"_s, u"DONEM"_s, u"DURUMU"_s,
                                        u"FAALIYETADI"_s, u"FAALIYETIDISARIDANYAPAN"_s, u"FAALIYETTOPLAMTUTAR"_s,
                                        u"KAYDIALAN"_s, u"OGRETMEN"_s, u"OZELALAN1"_s, u"SUBENO"_s};
    static const QStringList participantColumns = {u"ADISOYADI"_s, u"FAALIYETID"_s, u"KAYDIALAN"_s,
                                                   u"OGRENCIID"_s, u"SUBENO"_s};
    DemoState &s = *d;
    const QDate today = s.options.today;
    for (int b = 0; b < s.branches.size(); ++b) {
        const DemoBranch &branch = s.branches.at(b);
        // Starts from the branch's first staff member and takes the first one marked as a teacher.
        // This needs staff to be non-empty.
        QString teacher = branch.staff.first().name;
        for (const DemoStaff &staff : branch.staff) {
            if (staff.teacher) {
                teacher = staff.name;
                break;
            }
        }
        for (int t = 0; t < branch.terms.size(); ++t) {
            const DemoTerm &term = branch.terms.at(t);
            QList<int> members;
            // Members are non-candidate students of this branch whose first-to-last term range
            // includes t.
            for (int i = 0; i < s.students.size(); ++i) {
                const DemoStudent &student = s.students.at(i);
                if (!student.candidate && s.families.at(student.family).branch == b && student.firstTerm <= t
                    && t <= student.lastTerm)
                    members << i;
            }
            for (const Activity &activity : activityList()) {
                const QDate start = term.start.addDays(activity.startDay);
                if (start > today)
                    continue;  // not planned yet
                // For example, the tour starting on day 0 with length 270 ends on day 269 of the
                // term.
                const QDate end = start.addDays(activity.lengthDays - 1);
                QList<int> participants;
                for (int index : std::as_const(members)) {
                    if (s.rng.chance(activity.sharePercent))
                        participants << index;
                }
                // ofTheTime turns today's price into the price at the start date. The activity's
                // total is that price times the participant count.
                const qint64 price = ofTheTime(branch, start, activity.priceCents);
                // DURUMU is 1 once the end date is before today. The school runs the activity when
                // no provider is set, and the two OZELALAN1 texts follow that.
                const int activityId = s.insert(
                    u"FAALIYETLER"_s, columns,
                    {start, end, term.id, end < today ? 1 : 0, activity.name, DemoState::orNull(activity.provider),
                     DemoState::money(price * participants.size()), s.options.userName, teacher,
                     activity.provider.isEmpty() ? u"Okul içinde"_s : u"Veli izni alındı"_s, branch.no});

                // The plan as the card builds it, then its copy on every participant.
                const QList<PlannedNote> plan =
                    PaymentPlan::make(price, activity.instalments, PlanInterval{activity.intervalDays}, start);
                // The plan's own notes carry no student and the "Etkinlik Tanim" reference. The
                // participants' copies below use the same rows with the student filled in.
                for (const PlannedNote &row : plan)
                    s.insert(u"SENETLER"_s, noteColumns(),
                             {activity.name, 0, QVariant(), 0, 0, s.options.userName, start.addDays(-20), QVariant(),
                              QVariant(), QVariant(), QVariant(), u"Etkinlik Tanim"_s, activityId,
                              u"Etkinlik Senedi"_s, QVariant(), QVariant(), DemoState::money(row.cents), row.due});
                for (int index : std::as_const(participants)) {
                    const DemoStudent &student = s.students.at(index);
                    const DemoFamily &family = s.families.at(student.family);
                    const QString name = student.firstName + u" "_s + family.surname;
                    s.insert(u"FAALIYETLEROGRENCI"_s, participantColumns,
                             {name, activityId, s.options.userName, student.id, branch.no});
                    // A few families call it off before the first payment.
                    const bool cancelled = s.rng.chance(4);
                    for (const PlannedNote &row : plan) {
                        // The chance in percent that a due note is paid: 92 for punctual payers,
                        // 70 for late ones, 35 for any other payer.
                        const int promptness = family.payer == Payer::Punctual ? 92
                                               : family.payer == Payer::Late ? 70
                                                                             : 35;
                        // Cancelled notes and notes not yet due are never paid. Only paid notes
                        // get a payment amount, a date and a cash row.
                        const bool paid = !cancelled && row.due <= today && s.rng.chance(promptness);
                        // The payment falls between 7 days before and 10 days after the due date,
                        // capped at today. For example, a note due 5 days ago drawn +10 is paid
                        // today.
                        const QDate paidOn = qMin(today, row.due.addDays(s.rng.between(-7, 10)));
                        const int noteId = s.insert(
                            u"SENETLER"_s, noteColumns(),
                            {activity.name, 0, QVariant(), 0, cancelled ? 1 : 0, s.options.userName,
                             start.addDays(-20), paid ? DemoState::money(row.cents) : QVariant(),
                             paid ? QVariant(paidOn) : QVariant(), student.id, student.okulNo, u"Etkinlik Öğrenci"_s,
                             activityId, u"Etkinlik Senedi"_s, QVariant(), branch.no, DemoState::money(row.cents),
                             row.due});
                        if (!paid)
                            continue;
                        CashRow cash;
                        cash.how = s.paymentKind();
                        cash.type = s.activityType;
                        cash.date = paidOn;
                        cash.cents = row.cents;
                        cash.student = name;
                        cash.studentId = student.id;
                        cash.text = name;
                        cash.reference = u"Etkinlik Senet Tahsilatı"_s;
                        // The cash row points back at the participant's note through its reference
                        // id.
                        cash.referenceId = noteId;
                        cash.paidDueDate = row.due;
                        // The branch here is the index b into s.branches, not branch.no as in the
                        // inserts.
                        cash.branch = b;
                        s.addCash(cash);
                    }
                }
            }
        }
    }
}
