// Families, students and candidates, and what each registered student has in
// each of the terms attended: membership, contract, enrolments, payment plan,
// collections and absences.
#include "DemoGenerator.h"

#include "DemoNames.h"
#include "DemoState.h"

#include "platform/db/Query.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The date format used in the cash-book and note texts.
const QString shortDate = u"dd.MM.yyyy"_s;

QString guardianName(const DemoFamily &family, bool mother)
{
    return mother ? family.mother : family.father;
}

// The mother is guardian when the father is unknown. Otherwise she is guardian when she is known
// and the student's index modulo 5 is 0, 1 or 2, so siblings may have different guardians.
// writeFamilies and writeContract pass the same index, so the card and the contract agree.
bool motherIsGuardian(const DemoFamily &family, int studentIndex)
{
    return !family.fatherKnown || (family.motherKnown && studentIndex % 5 < 3);
}

// An earlier term that is not the student's last always ends "Tamamladı". A last earlier term ends
// Tamamladı up to 80, İptal up to 92, and Dondurdu above that. In the current term the cut-offs
// are 82 Devam Ediyor, 89 Bekliyor, 93 Dondurdu and 98 İptal. Above 98 the state is empty, which
// EGITIMLER stores as null and writeAbsences skips.
QString enrolmentState(DemoRandom &rng, bool current, bool lastTerm)
{
    const int roll = int(rng.between(1, 100));
    if (!current) {
        if (!lastTerm || roll <= 80)
            return u"Tamamladı"_s;
        return roll <= 92 ? u"İptal"_s : u"Dondurdu"_s;
    }
    if (roll <= 82)
        return u"Devam Ediyor"_s;
    if (roll <= 89)
        return u"Bekliyor"_s;
    if (roll <= 93)
        return u"Dondurdu"_s;
    if (roll <= 98)
        return u"İptal"_s;
    return QString();
}

// One term of one registered student while its rows are written.
struct Attendance {
    int student = 0;
    int branch = 0;
    // Points into the branch's terms list.
    const DemoTerm *term = nullptr;
    QString name;          // name and surname as the cash book shows it
    QDate contractDate;
    QString state;         // EGITIMLER.DURUMU
    QDate leftOn;          // for "İptal" and "Dondurdu"
    int contractId = 0;
};

// Writes every row of one attended term: membership, contract, enrolments, roll calls, down
// payment, notes, collections, lawyer hand-overs and absences.
class AttendanceWriter {
public:
    explicit AttendanceWriter(DemoState &state) : s(state) {}

    void write(Attendance &a, int termIndex);

private:
    void writeContract(Attendance &a, int termIndex);
    void writeEnrolment(const Attendance &a, const DemoClass &room);
    void writeDownPayment(const Attendance &a, qint64 cents, const QString &how);
    void writeCardInstalments(const Attendance &a, int cashId, const QVariant &noteId, const QDate &sold,
                              qint64 cents, const QString &text);
    void writeNotes(const Attendance &a, qint64 remainingCents, int count);
    void writePayments(const Attendance &a, int noteId, const QDate &due, qint64 paidCents, const QDate &paidOn,
                       bool full);
    void writeLawyer(const Attendance &a, int noteId, const QDate &due);
    void writeAbsences(const Attendance &a, const QDate &from);
    void writeRollCalls(const Attendance &a, const DemoClass &room, const QDate &from, const QDate &to);

    DemoState &s;
};

// Only current-term students who are continuing or waiting go into currentStudents.
void AttendanceWriter::write(Attendance &a, int termIndex)
{
    const DemoStudent &student = s.students.at(a.student);
    s.insert(u"DONEMOGRENCI"_s, {u"DONEM"_s, u"OGRENCIID"_s}, {a.term->id, student.id});
    writeContract(a, termIndex);
    if (a.term->current && (a.state == u"Devam Ediyor"_s || a.state == u"Bekliyor"_s))
        s.branches[a.branch].currentStudents << a.student;
}

// Writes the SOZLESME row, then the rows that carry its id. The order matters because they all use
// a.contractId.
void AttendanceWriter::writeContract(Attendance &a, int termIndex)
{
    static const QStringList columns = {
        u"BORCLUADISOYADI"_s, u"BORCLUADRESI"_s, u"BORCLUKEFILADI"_s, u"BORCLUKEFILTCKIMLIKNO"_s,
        u"BORCLUKEFILTELEFONU"_s, u"BORCLUTELEFONU"_s, u"DONEMID"_s, u"FATURADURUM"_s, u"KALANTUTAR"_s,
        u"KAYDIALAN"_s, u"KAYITTARIHI"_s, u"OGRENCIID"_s, u"OKULNO"_s, u"PESINAT"_s, u"PESINATODEMESEKLI"_s,
        u"SOZLESMETARIHI"_s, u"SUBENO"_s, u"TOPLAMTUTAR"_s, u"UCRETSIZ"_s, u"VADESAYISI"_s};
    const DemoStudent &student = s.students.at(a.student);
    const DemoFamily &family = s.families.at(student.family);

    const DemoClass &room = s.rng.pick(a.term->classes);
    // A second class is added 15% of the time and dropped when it is the same room as the first.
    const DemoClass *second = s.rng.chance(15) ? &s.rng.pick(a.term->classes) : nullptr;
    if (second && second->id == room.id)
        second = nullptr;

    // Fees rose from term to term; whole hundreds of lira, as schools quote them.
    static const int feePercent[] = {60, 80, 100};
    const auto fee = [&](const DemoClass &c) {
        const qint64 yearly = s.formPriceCents.at(s.forms.indexOf(c.form)) * feePercent[qMin(termIndex, 2)] / 100;
        // Rounds down to whole hundreds of lira (10000 kuruş): 1,234,567 becomes 1,230,000.
        return yearly / 10000 * 10000;
    };
    const bool free = s.rng.chance(2);
    // Free contracts, 2% of them, total 0. A second class adds half its fee, rounded down to
    // hundreds as well.
    const qint64 total = free ? 0 : fee(room) + (second ? fee(*second) / 2 / 10000 * 10000 : 0);
    qint64 downPayment = 0;
    QString how;
    if (total > 0 && s.rng.chance(60)) {
        // Takes 10 to 30% of the total, rounded down to hundreds: 25% of 1,230,000 is 307,500,
        // which becomes 300,000.
        downPayment = total * s.rng.between(10, 30) / 100 / 10000 * 10000;
        const int roll = int(s.rng.between(1, 100));
        // Up to 50 is cash, 51 to 85 is card, and the rest is bank.
        how = roll <= 50 ? u"Nakit"_s : roll <= 85 ? u"Kredi Kartı"_s : u"Banka"_s;
    }
    const qint64 remaining = total - downPayment;
    // Notes are drawn only when money remains; a count of 0 makes writeNotes return at once.
    const int notes = remaining > 0 ? int(s.rng.between(4, 10)) : 0;

    const bool motherPays = motherIsGuardian(family, a.student);
    // The guardian is the debtor. The other parent is the guarantor only when both parents are
    // known, but the guarantor phone is always the other parent's number.
    a.contractId = s.insert(
        u"SOZLESME"_s, columns,
        {guardianName(family, motherPays), family.address,
         family.fatherKnown && family.motherKnown ? guardianName(family, !motherPays) : QVariant(),
         s.idNumber(), motherPays ? family.fatherPhone : family.motherPhone,
         motherPays ? family.motherPhone : family.fatherPhone, a.term->id, 0, DemoState::money(remaining),
         s.options.userName, a.contractDate, student.id, student.okulNo, DemoState::money(downPayment),
         DemoState::orNull(how), a.contractDate, s.branches.at(a.branch).no, DemoState::money(total),
         free ? 1 : 0, notes});

    writeEnrolment(a, room);
    if (second)
        writeEnrolment(a, *second);
    if (downPayment > 0)
        writeDownPayment(a, downPayment, how);
    writeNotes(a, remaining, notes);
    // Absences and enrolments start at the same day: two weeks into the term, or the contract date
    // if that comes later.
    writeAbsences(a, qMax(a.contractDate, a.term->start.addDays(14)));
}

// Writes one EGITIMLER row per class. Study ends on 20 June of the year after the term's start
// year, and TOPLAMSEANS is the weeks times 2 to 5 lessons, for example 34 × 3 = 102.
void AttendanceWriter::writeEnrolment(const Attendance &a, const DemoClass &room)
{
    static const QStringList columns = {
        u"AYRILISNEDENI"_s, u"AYRILISTARIHI"_s, u"BASLAMATARIHI"_s, u"BITISTARIHI"_s, u"DONEMI"_s,
        u"DURUMU"_s, u"KAYDIALAN"_s, u"KAYITTARIHI"_s, u"OGRENCIID"_s, u"OGRENIMSEKLI"_s, u"OKULNO"_s,
        u"SINIFI"_s, u"SOZLESMENO"_s, u"SUBENO"_s, u"TARIH"_s, u"TOPLAMHAFTA"_s, u"TOPLAMSEANS"_s};
    static const QStringList reasons = {u"Taşınma"_s, u"Maddi nedenler"_s, u"Sağlık sorunları"_s,
                                        u"Başka kuruma geçiş"_s, u"Aile isteği"_s};
    const DemoStudent &student = s.students.at(a.student);
    const int weeks = int(s.rng.between(30, 38));
    const QDate start = qMax(a.contractDate, a.term->start.addDays(14));
    const QDate end(a.term->start.year() + 1, 6, 20);
    s.insert(u"EGITIMLER"_s, columns,
             {a.leftOn.isNull() ? QVariant() : QVariant(s.rng.pick(reasons)),
              a.leftOn.isNull() ? QVariant() : QVariant(a.leftOn),
              start, end, a.term->id, DemoState::orNull(a.state), s.options.userName, a.contractDate, student.id, room.form,
              student.okulNo, room.id, a.contractId, s.branches.at(a.branch).no, a.contractDate, weeks,
              weeks * int(s.rng.between(2, 5))});
    // Roll calls stop at the leaving day when that comes before the term's end.
    writeRollCalls(a, room, start, a.leftOn.isNull() ? end : qMin(end, a.leftOn));
}

// Weekend and study-hall groups are sold by the lesson, so their lessons are
// called in the roll-call book; the current term only, up to today.
void AttendanceWriter::writeRollCalls(const Attendance &a, const DemoClass &room, const QDate &from, const QDate &to)
{
    static const QStringList columns = {u"ISLEM"_s, u"OGRENCIID"_s, u"OGRENIMSEKLI"_s, u"SINIFI"_s, u"TARIH"_s};
    // Forms at position 3 or later in s.forms count as sold by the lesson. Frozen students are
    // still called; waiting and cancelled ones are not.
    const bool byTheLesson = s.forms.indexOf(room.form) >= 3;
    if (!byTheLesson || !a.term->current || a.state == u"Bekliyor"_s || a.state == u"İptal"_s)
        return;
    const int studentId = s.students.at(a.student).id;
    // Room 14 gives 14 % 6 = 2, so its lessons fall on day 3, Wednesday.
    const int weekday = 1 + room.id % 6;  // one lesson a week, on the group's own day
    // Moves to the first lesson day on or after from: a Friday start with lesson day 3 gives (3 -
    // 5 + 7) % 7 = 5 days, the next Wednesday.
    QDate day = from.addDays((weekday - from.dayOfWeek() + 7) % 7);
    for (const QDate last = qMin(to, s.options.today); day <= last; day = day.addDays(7)) {
        const int roll = int(s.rng.between(1, 100));
        // Up to 88 is present, up to 97 absent, and the rest "Diğer".
        const QString call = roll <= 88 ? u"Geldi"_s : roll <= 97 ? u"Gelmedi"_s : u"Diğer"_s;
        s.insert(u"YOKLAMA"_s, columns, {call, studentId, room.form, room.id, day});
    }
}

// Books the down payment as a cash row that refers to the contract; card payments also get their
// instalments.
void AttendanceWriter::writeDownPayment(const Attendance &a, qint64 cents, const QString &how)
{
    const DemoStudent &student = s.students.at(a.student);
    CashRow row;
    row.how = how;
    row.type = s.downPaymentType;
    row.date = a.contractDate;
    row.cents = cents;
    row.student = a.name;
    row.studentId = student.id;
    row.text = a.contractDate.toString(shortDate) + u" Tarihli Sözleşme Peşinatı - "_s + a.name;
    row.reference = u"Sözleşme Peşinatı"_s;
    row.referenceId = a.contractId;
    row.branch = a.branch;
    const int cashId = s.addCash(row);
    if (how == u"Kredi Kartı"_s)
        writeCardInstalments(a, cashId, {}, a.contractDate, cents, u"Sözleşme Peşinatı - "_s + a.name);
}

// The card company pays the school in monthly instalments from the day of the sale.
void AttendanceWriter::writeCardInstalments(const Attendance &a, int cashId, const QVariant &noteId,
                                            const QDate &sold, qint64 cents, const QString &text)
{
    static const QStringList columns = {u"BANKAADI"_s, u"DONEMID"_s, u"IZAHAT"_s, u"KARTNO"_s, u"KASAID"_s,
                                        u"KAYDIALAN"_s, u"ODEMEDURUMU"_s, u"OGRENCIID"_s, u"SENETID"_s,
                                        u"SOZLESMEID"_s, u"SUBENO"_s, u"TUTARI"_s, u"VADETARIHI"_s};
    // The card company pays in 1 to 3 parts, each due one more month after the sale. Parts due by
    // today are marked paid and also get a bank movement with the instalment id; later parts stay
    // open.
    const QList<qint64> parts = splitEvenly(cents, int(s.rng.between(1, 3)));
    const QString card = u"%1 **** **** %2"_s.arg(s.rng.digits(4), s.rng.digits(4));
    const int bank = s.rng.pick(s.banks);
    for (int i = 0; i < parts.size(); ++i) {
        const QDate due = sold.addMonths(i);
        const bool received = due <= s.options.today;
        const int instalment = s.insert(u"KKARTITAKSIT"_s, columns,
                                        {bank, a.term->id, text, card, cashId, s.options.userName,
                                         received ? 1 : 0, s.students.at(a.student).id, noteId, a.contractId,
                                         s.branches.at(a.branch).no, DemoState::money(parts.at(i)), due});
        if (received)
            s.addBankMovement(a.branch, 1, u"Kredi Kartı İşlemi"_s, due, parts.at(i), {}, instalment, text);
    }
}

// The first note falls due on the 5th of the month after the contract, and each later note one
// month after the one before.
void AttendanceWriter::writeNotes(const Attendance &a, qint64 remainingCents, int count)
{
    if (count == 0)
        return;
    const DemoStudent &student = s.students.at(a.student);
    const DemoFamily &family = s.families.at(student.family);
    const QDate today = s.options.today;
    const QDate afterContract = a.contractDate.addMonths(1);
    const QDate firstDue(afterContract.year(), afterContract.month(), 5);
    const QString text = firstDue.toString(shortDate) + u" Tarihli Sözleşme Senedi."_s;
    // A cancellation always cancels the notes due after the leaving day, and a freeze does so half
    // the time.
    const bool cancelsRest = a.state == u"İptal"_s || (a.state == u"Dondurdu"_s && s.rng.chance(50));
    // Defaulters pay only their first 1 to 3 notes.
    const int defaulterPays = int(s.rng.between(1, 3));
    const QList<qint64> amounts = splitEvenly(remainingCents, count);

    for (int i = 0; i < count; ++i) {
        const QDate due = firstDue.addMonths(i);
        const qint64 amount = amounts.at(i);
        const bool cancelled = cancelsRest && !a.leftOn.isNull() && due > a.leftOn;
        qint64 paid = 0;
        QDate paidOn;
        // Punctual families pay in full, 5 days early to 7 days late. Late payers pay in full 5 to
        // 40 days late up to 70, pay part up to 85, and pay nothing above 85. A part is 30 to 80%
        // rounded down to 50 TL, at least 50 TL: 47% of 150,000 is 70,500, which becomes 70,000.
        if (!cancelled && due <= today) {
            const int roll = int(s.rng.between(1, 100));
            switch (family.payer) {
            case Payer::Punctual:
                paid = amount;
                paidOn = due.addDays(s.rng.between(-5, 7));
                break;
            case Payer::Late:
                if (roll <= 70) {
                    paid = amount;
                    paidOn = due.addDays(s.rng.between(5, 40));
                } else if (roll <= 85) {
                    paid = qMax<qint64>(5000, amount * s.rng.between(30, 80) / 100 / 5000 * 5000);
                    paidOn = due.addDays(s.rng.between(0, 30));
                }
                break;
            case Payer::Defaulter:
                if (i < defaulterPays) {
                    paid = amount;
                    paidOn = due.addDays(s.rng.between(0, 20));
                }
                break;
            }
        } else if (!cancelled && family.payer == Payer::Punctual && s.rng.chance(3)) {
            paid = amount;  // paid ahead of its due date
            paidOn = s.rng.dateBetween(a.contractDate, today);
        }
        // Keeps the 50 TL minimum for part payments from exceeding a small note.
        paid = qMin(paid, amount);
        if (paid > 0)
            paidOn = qBound(a.contractDate, paidOn, today);
        // Goes to the lawyer only if the family is flagged, the note is unpaid or part-paid, it is
        // not cancelled, and it was due more than 60 days ago.
        const bool withLawyer = family.lawyer && paid < amount && !cancelled && due.daysTo(today) > 60;

        // The values follow noteColumns(); REFERANS and REFERANSID stay null for contract notes.
        const int noteId = s.insert(
            u"SENETLER"_s, noteColumns(),
            {text, withLawyer ? 1 : 0, a.term->id, 0, cancelled ? 1 : 0, s.options.userName, a.contractDate,
             paid > 0 ? DemoState::money(paid) : QVariant(), paid > 0 ? QVariant(paidOn) : QVariant(), student.id,
             student.okulNo, QVariant(), QVariant(), u"Sözleşme Senedi"_s, a.contractId,
             s.branches.at(a.branch).no, DemoState::money(amount), due});
        if (paid > 0)
            writePayments(a, noteId, due, paid, paidOn, paid == amount);
        if (withLawyer)
            writeLawyer(a, noteId, due);
    }
}

// Each visit is its own cash row with its own payment kind; card visits add instalments tied to
// both the cash row and the note.
void AttendanceWriter::writePayments(const Attendance &a, int noteId, const QDate &due, qint64 paidCents,
                                     const QDate &paidOn, bool full)
{
    const DemoStudent &student = s.students.at(a.student);
    CashRow row;
    row.type = s.collectionType;
    row.student = a.name;
    row.studentId = student.id;
    row.text = u"Senet Tahsilatı - %1(%2)"_s.arg(a.name, due.toString(shortDate));
    row.reference = u"Sözleşme Senet Tahsilatı"_s;
    row.referenceId = noteId;
    row.paidDueDate = due;
    row.branch = a.branch;

    const auto collect = [&](const QDate &day, qint64 cents) {
        row.how = s.paymentKind();
        row.date = day;
        row.cents = cents;
        const int cashId = s.addCash(row);
        if (row.how == u"Kredi Kartı"_s)
            writeCardInstalments(a, cashId, noteId, day, cents, u"Kasadan Tahsilat - "_s + row.text);
    };
    // Some families pay a note in two visits.
    if (full && paidCents >= 20000 && s.rng.chance(12)) {
        // Only full payments of at least 200 TL are split, 12% of the time. The first part is 40
        // to 60%, rounded down to 50 TL, paid 5 to 20 days earlier but not before the contract:
        // 45% of 300,000 gives 135,000 first and 165,000 on paidOn.
        const qint64 first = paidCents * s.rng.between(40, 60) / 100 / 5000 * 5000;
        collect(qMax(a.contractDate, paidOn.addDays(-s.rng.between(5, 20))), first);
        paidCents -= first;
    }
    collect(paidOn, paidCents);
}

void AttendanceWriter::writeLawyer(const Attendance &a, int noteId, const QDate &due)
{
    static const QStringList columns = {u"ACIKLAMA"_s, u"DURUMU"_s, u"ISLEMTARIHI"_s, u"KAYDIALAN"_s,
                                        u"SENETNO"_s, u"SUBENO"_s, u"VERILDIGIAVUKAT"_s, u"VERILISTARIHI"_s};
    // The note is handed over 60 to 90 days after its due date, but never later than today.
    const QDate handedOver = qMin(due.addDays(s.rng.between(60, 90)), s.options.today);
    s.insert(u"AVUKATTAKISENET"_s, columns,
             {u"Vadesi geçen senet icra takibi için avukata verildi."_s, u"Takipte"_s, handedOver,
              s.options.userName, noteId, s.branches.at(a.branch).no,
              u"Av. %1 %2"_s.arg(s.rng.pick(DemoNames::maleNames()), s.rng.pick(DemoNames::surnames())),
              handedOver});
}

// Skips waiting students, empty states and 30% of the rest. The window ends at the earliest of 20
// June, today and the leaving day.
void AttendanceWriter::writeAbsences(const Attendance &a, const QDate &from)
{
    static const QStringList columns = {u"DEVAMSIZLIKSEBEBI"_s, u"DEVAMSIZLIKTURU"_s, u"DONEM"_s,
                                        u"KAYDIALAN"_s, u"OGRENCIID"_s, u"OKULNO"_s, u"SAAT"_s, u"SUBENO"_s,
                                        u"TARIH"_s};
    static const QStringList kinds = {u"Raporlu"_s, u"İzinli"_s, u"Mazeretsiz"_s};
    if (a.state == u"Bekliyor"_s || a.state.isEmpty() || s.rng.chance(30))
        return;
    QDate to = qMin(QDate(a.term->start.year() + 1, 6, 20), s.options.today);
    if (!a.leftOn.isNull())
        to = qMin(to, a.leftOn);
    if (to <= from)
        return;
    const DemoStudent &student = s.students.at(a.student);
    QSet<QDate> days;
    // Makes 1 to 8 draws; weekend and repeated days are dropped, so fewer rows may be written.
    const int count = int(s.rng.between(1, 8));
    for (int i = 0; i < count; ++i) {
        const QDate day = s.rng.dateBetween(from, to);
        if (day.dayOfWeek() > 5 || days.contains(day))
            continue;
        days.insert(day);
        s.insert(u"DEVAMSIZLIK"_s, columns,
                 {s.rng.pick(DemoNames::absenceReasons()), s.rng.pick(kinds), a.term->id, s.options.userName,
                  student.id, student.okulNo, DemoState::money(s.rng.chance(70) ? 600 : 300),
                  s.branches.at(a.branch).no, day});
    }
}

} // namespace

// Decides families, branches, term ranges and candidates in memory only; writeFamilies and
// writeMemberships write them later.
void DemoGenerator::planStudents()
{
    DemoState &s = *d;
    const QDate today = s.options.today;
    const int total = s.options.students;
    // The last 8% of students are candidates: for 500 students, families started once 460 exist
    // are candidate families.
    const int candidates = total * 8 / 100;
    int branchWeights = 0;
    // Branch b weighs n - b + 1. With three branches the weights are 4, 3 and 2, a total of 9.
    for (int b = 0; b < s.branches.size(); ++b)
        branchWeights += int(s.branches.size()) - b + 1;

    int made = 0;
    while (made < total) {
        DemoFamily family;
        // Walks down the weights: a roll of 5 is over 4, so 1 is left for branch 1, where 1 ≤ 3
        // stops the walk.
        int roll = int(s.rng.between(1, branchWeights));
        while (roll > int(s.branches.size()) - family.branch + 1) {
            roll -= int(s.branches.size()) - family.branch + 1;
            ++family.branch;
        }
        family.surname = s.rng.pick(DemoNames::surnames());
        family.father = s.rng.pick(DemoNames::maleNames()) + u" "_s + family.surname;
        family.mother = s.rng.pick(DemoNames::femaleNames()) + u" "_s + family.surname;
        family.motherPhone = s.phone();
        family.fatherPhone = s.phone();
        family.homePhone = u"0216 %1 %2 %3"_s.arg(s.rng.digits(3), s.rng.digits(2), s.rng.digits(2));
        family.neighbourhood = s.rng.pick(DemoNames::neighbourhoods());
        family.address = u"%1 %2 No:%3 D:%4"_s.arg(family.neighbourhood, s.rng.pick(DemoNames::streets()))
                             .arg(s.rng.between(1, 150)).arg(s.rng.between(1, 24));
        family.motherJob = s.rng.pick(DemoNames::occupations());
        family.fatherJob = s.rng.pick(DemoNames::occupations());
        const int payer = int(s.rng.between(1, 100));
        // 70% of families are punctual, 20% late and 10% defaulters, and 40% of defaulters are
        // flagged for the lawyer.
        family.payer = payer <= 70 ? Payer::Punctual : payer <= 90 ? Payer::Late : Payer::Defaulter;
        family.lawyer = family.payer == Payer::Defaulter && s.rng.chance(40);
        family.fatherKnown = !s.rng.chance(4);
        // The mother can be unknown only when the father is known, so every family keeps at least
        // one known parent.
        family.motherKnown = !family.fatherKnown || !s.rng.chance(2);
        const int familyIndex = int(s.families.size());
        s.families << family;

        const bool candidateFamily = made >= total - candidates;
        const int size = int(s.rng.between(1, 100));
        // One child up to 65, two up to 93, otherwise three, capped so the number made never
        // passes total.
        const int children = qMin(size <= 65 ? 1 : size <= 93 ? 2 : 3, total - made);
        for (int c = 0; c < children; ++c) {
            DemoStudent student;
            student.family = familyIndex;
            student.girl = s.rng.chance(50);
            student.firstName = s.rng.pick(student.girl ? DemoNames::femaleNames() : DemoNames::maleNames());
            student.candidate = candidateFamily;
            const QList<DemoTerm> &terms = s.branches.at(family.branch).terms;
            if (student.candidate) {
                // Candidates attach to the last term, which is the current one, and their date is
                // the interview, within the last 60 days.
                student.firstTerm = student.lastTerm = int(terms.size()) - 1;
                student.registered = today.addDays(-s.rng.between(0, 60));
                student.birth = today.addYears(-int(s.rng.between(3, 6))).addDays(-s.rng.between(0, 364));
            } else {
                const int start = int(s.rng.between(1, 100));
                // The first term is 0 for up to 25, 1 for up to 55, otherwise 2. terms.at()
                // therefore needs every branch to hold at least three terms.
                student.firstTerm = start <= 25 ? 0 : start <= 55 ? 1 : 2;
                student.lastTerm = student.firstTerm;
                // Each further term is attended with a chance of 65%, up to the branch's last
                // term.
                while (student.lastTerm < terms.size() - 1 && s.rng.chance(65))
                    ++student.lastTerm;
                const QDate termStart = terms.at(student.firstTerm).start;
                // Registration falls 0 to 45 days before the first term starts, and never after
                // today.
                student.registered = qMin(today, termStart.addDays(-s.rng.between(0, 45)));
                student.birth = termStart.addYears(-int(s.rng.between(3, 12))).addDays(-s.rng.between(0, 364));
            }
            s.students << student;
            ++made;
        }
    }
}

// Reads the last school number from PARAMETRELER and numbers registered students on from it;
// candidates keep an empty number, written as null. Each OGRENCI id goes back into student.id for
// the later writers.
void DemoGenerator::writeFamilies()
{
    static const QStringList studentColumns = {
        u"ADI"_s, u"SOYADI"_s, u"CINSIYETI"_s, u"DOGUMTARIHI"_s, u"DOGUMYERI"_s, u"KANGRUBU"_s,
        u"KAYDIALAN"_s, u"KAYITTARIHI"_s, u"KAYITSAATI"_s, u"KAYITTURU"_s, u"KRESBASLANGICTARIHI"_s,
        u"OGRENCIADRES"_s, u"OGRENCIEVTEL"_s, u"OGRENCIMAHALLE"_s, u"OGRENIMSEKLI"_s, u"OKULNO"_s,
        u"OKULU"_s, u"ONKAYITGORUSENKISI"_s, u"ONKAYITGORUSMEDURUMU"_s, u"ONKAYITGORUSMESAATI"_s,
        u"ONKAYITGORUSMETARIHI"_s, u"OTURDUGUEVADRESI"_s, u"OTURDUGUMAHALLE"_s, u"OZELALAN2"_s,
        u"REFERANSI"_s, u"SERVISGUZERGAHI"_s, u"SERVISLI"_s, u"SINIFI"_s, u"SUBENO"_s, u"TCKIMLIKNO"_s,
        u"VELIADISOYADI"_s, u"VELIANNEMI"_s, u"VELICEPTELEFONU"_s, u"VELIEVADRESI"_s, u"VELIEVTELEFONU"_s,
        u"VELIMESLEGI"_s, u"FATURAUNVANI"_s, u"FATURAADRESI"_s, u"ANNEBABADURUMU"_s, u"OGRENCICEPTEL"_s,
        u"OGRENCIISTEL"_s, u"OZELALAN3"_s, u"TANIDIKMI"_s, u"ACIKLAMALAR"_s, u"VERGIDAIRESI"_s, u"VERGINO"_s};
    static const QStringList notes = {u"Öğle uykusu uyuyor."_s, u"Servis saatinde annesi bekliyor."_s,
                                      u"Kardeşiyle aynı sınıfta olmak istiyor."_s,
                                      u"İlaç saatleri veli ile konuşuldu."_s};
    static const QStringList parentColumns = {
        u"ADISOYADI"_s, u"CALISMASAATLERI"_s, u"CEPTELEFONU"_s, u"DOGUMTARIHI"_s, u"EMAILADRESI"_s,
        u"EVADRESI"_s, u"EVTELEFONU"_s, u"ISTELEFONU"_s, u"MESLEGI"_s, u"MEZUNIYETDURUMU"_s, u"OGRENCIID"_s,
        u"OZMU"_s, u"SAGMI"_s, u"TCKIMLIKNO"_s};
    static const QStringList bloodGroups = {QString(), u"A RH (+)"_s, u"A RH (-)"_s, u"B RH (+)"_s,
                                            u"B RH (-)"_s, u"AB RH (+)"_s, u"0 RH (+)"_s, u"0 RH (-)"_s};
    static const QStringList interviews = {u"KAYIT OLDU"_s, u"DÜŞÜNÜYOR"_s, u"DÜŞÜNMÜYOR"_s, u"BEKLİYOR"_s,
                                           u"YÜZYÜZE"_s, u"TELEFONDA"_s};
    DemoState &s = *d;
    Query parameters(&s.tr);
    parameters.setSql(u"SELECT OGRENCINO FROM PARAMETRELER"_s);
    parameters.exec();
    s.lastOkulNo = parameters.value(0).toInt();
    parameters.close();

    for (int i = 0; i < s.students.size(); ++i) {
        DemoStudent &student = s.students[i];
        const DemoFamily &family = s.families.at(student.family);
        const DemoBranch &branch = s.branches.at(family.branch);
        const bool motherGuardian = motherIsGuardian(family, i);
        const QString guardian = guardianName(family, motherGuardian);
        const bool candidate = student.candidate;
        if (!candidate)
            student.okulNo = QString::number(++s.lastOkulNo);
        const bool bus = s.rng.chance(35);
        // Course children of ten and more carry a mobile of their own.
        const QVariant mobile = student.birth.addYears(10) <= s.options.today ? QVariant(s.phone()) : QVariant();
        // The interviewer is any staff member of the branch, so each branch needs staff.
        const int interviewer = branch.staff.at(int(s.rng.between(0, branch.staff.size() - 1))).id;
        // What the card shows beyond the family: the class at its outside school,
        // meals, a note and invoice details.
        const int age = student.birth.daysTo(s.options.today) / 365;
        const QVariant workPhone = s.rng.chance(40) ? QVariant(u"0212 %1 %2 %3"_s.arg(s.rng.digits(3), s.rng.digits(2),
                                                                                       s.rng.digits(2)))
                                                    : QVariant();
        // Children of six or more get an outside-school class: age 9 gives grade 4, capped at 8,
        // with a letter from A to D.
        const QVariant schoolClass = age >= 6 ? QVariant(u"%1-%2"_s.arg(qMin(age - 5, 8)).arg(QChar(u'A' + char16_t(s.rng.between(0, 3)))))
                                              : QVariant();
        const QVariant note = s.rng.chance(20) ? QVariant(s.rng.pick(notes)) : QVariant();
        const bool company = s.rng.chance(15);
        const QVariant taxOffice = company ? QVariant(s.rng.pick(DemoNames::taxOffices())) : QVariant();
        const QVariant taxNumber = company ? QVariant(s.rng.digits(10)) : QVariant();
        // The parents live together only when both are known, and then 90% of the time.
        const int together = family.fatherKnown && family.motherKnown && s.rng.chance(90) ? 1 : 0;
        const int meals = s.rng.chance(70) ? 1 : 0;
        // The values follow studentColumns one to one; the list is not alphabetical at its end, so
        // both must change together.
        student.id = s.insert(
            u"OGRENCI"_s, studentColumns,
            {student.firstName, family.surname, student.girl ? u"Kız"_s : u"Erkek"_s, student.birth,
             s.rng.pick(DemoNames::towns()), s.rng.pick(bloodGroups), s.options.userName, student.registered,
             QTime(int(s.rng.between(9, 17)), int(s.rng.between(0, 59))), candidate ? 0 : 1,
             candidate ? QVariant() : QVariant(student.registered), family.address, family.homePhone,
             family.neighbourhood, candidate ? QVariant(s.rng.pick(s.forms)) : QVariant(),
             DemoState::orNull(student.okulNo), s.rng.pick(DemoNames::schools()),
             candidate ? QVariant(interviewer) : QVariant(),
             candidate ? QVariant(s.rng.pick(interviews)) : QVariant(),
             candidate ? QVariant(QTime(int(s.rng.between(9, 17)), 0)) : QVariant(),
             candidate ? QVariant(student.registered) : QVariant(), family.address, family.neighbourhood,
             s.email(guardian.section(u' ', 0, 0), family.surname), s.rng.pick(DemoNames::references()),
             bus ? QVariant(family.neighbourhood + u" - Merkez"_s) : QVariant(), bus ? 1 : 0,
             candidate ? QVariant(s.rng.pick(s.courses)) : QVariant(), branch.no, s.idNumber(), guardian,
             motherGuardian ? 1 : 0, motherGuardian ? family.motherPhone : family.fatherPhone, family.address,
             family.homePhone, motherGuardian ? family.motherJob : family.fatherJob, guardian, family.address,
             together, mobile, workPhone, schoolClass, meals, note, taxOffice, taxNumber});

        // The parent's birth comes from the student's: 22 to 37 years earlier for mothers, 25 to
        // 40 for fathers.
        const auto writeParent = [&](const QString &table, const QString &name, const QString &phone,
                                     const QString &job, int ageFrom) {
            s.insert(table, parentColumns,
                     {name, u"08:30-17:30"_s, phone,
                      student.birth.addYears(-int(s.rng.between(ageFrom, ageFrom + 15))).addDays(-s.rng.between(0, 364)),
                      s.email(name.section(u' ', 0, 0), family.surname), family.address, family.homePhone,
                      u"0212 %1 %2 %3"_s.arg(s.rng.digits(3), s.rng.digits(2), s.rng.digits(2)), job,
                      s.rng.pick(DemoNames::graduations()), student.id, 1, s.rng.chance(98) ? 1 : 0,
                      s.idNumber()});
        };
        if (family.motherKnown)
            writeParent(u"ANNEBILGISI"_s, family.mother, family.motherPhone, family.motherJob, 22);
        if (family.fatherKnown)
            writeParent(u"BABABILGISI"_s, family.father, family.fatherPhone, family.fatherJob, 25);
    }
}

// Uses student.id, so it runs after writeFamilies. Candidates get only a membership in the
// branch's last term; registered students get an Attendance for each term they attended.
void DemoGenerator::writeMemberships()
{
    DemoState &s = *d;
    AttendanceWriter writer(s);
    for (int i = 0; i < s.students.size(); ++i) {
        const DemoStudent &student = s.students.at(i);
        const DemoFamily &family = s.families.at(student.family);
        const DemoBranch &branch = s.branches.at(family.branch);
        if (student.candidate) {
            s.insert(u"DONEMOGRENCI"_s, {u"DONEM"_s, u"OGRENCIID"_s}, {branch.terms.last().id, student.id});
            continue;
        }
        for (int t = student.firstTerm; t <= student.lastTerm; ++t) {
            Attendance a;
            a.student = i;
            a.branch = family.branch;
            a.term = &branch.terms.at(t);
            a.name = student.firstName + u" "_s + family.surname;
            // The first term uses the registration date; later contracts fall up to 20 days before
            // the term starts, and never after today.
            a.contractDate = t == student.firstTerm
                                 ? student.registered
                                 : qMin(s.options.today, a.term->start.addDays(-s.rng.between(0, 20)));
            a.state = enrolmentState(s.rng, a.term->current, t == student.lastTerm);
            if (a.state == u"İptal"_s || a.state == u"Dondurdu"_s) {
                const QDate from = a.term->start.addDays(30);
                const QDate to = qMin(a.term->start.addDays(270), s.options.today);
                // The leaving day is 30 to 270 days into the term, but not after today. If the
                // term began less than 30 days ago that window is empty, and today is used.
                a.leftOn = from < to ? s.rng.dateBetween(from, to) : s.options.today;
            }
            writer.write(a, t);
        }
    }
}
