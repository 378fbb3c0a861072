// The staff's leave days and the job applications the school received.
#include "DemoGenerator.h"

#include "DemoNames.h"
#include "DemoState.h"

using namespace Qt::StringLiterals;

namespace {

// One kind of leave with the reason written beside it; percent is its weight in the roll of
// writeLeave. The five weights add up to 100 (55+25+10+5+5), so the cumulative roll always reaches
// one of them.
struct LeaveKind {
    QString kind;
    QString reason;
    int percent;  // of a member's leave days
};

// Built once, on the first call, as a function-local static and returned by reference, so the
// pointers writeLeave keeps into it stay valid.
const QList<LeaveKind> &leaveKinds()
{
    static const QList<LeaveKind> list = {
        {u"Ücretli İzin"_s, u"Yıllık izin"_s, 55},
        {u"Hastalık"_s, u"Doktor raporu ile"_s, 25},
        {u"Ücretsiz İzin"_s, u"Özel işleri nedeniyle"_s, 10},
        {u"Yakın Ölümü"_s, u"Yakınının cenazesi"_s, 5},
        {u"Diğer"_s, u"Resmi işlemler"_s, 5},
    };
    return list;
}

} // namespace

// Writes PERSONELIZIN rows for every staff member of every branch, with more rows for members who
// worked longer within the story's span.
void DemoGenerator::writeLeave()
{
    static const QStringList columns = {u"GEREKCESI"_s, u"GUNTURU"_s, u"IZINTURU"_s, u"PERSONELID"_s, u"TARIH"_s};
    DemoState &s = *d;
    const QDate today = s.options.today;
    for (const DemoBranch &branch : std::as_const(s.branches)) {
        for (const DemoStaff &staff : branch.staff) {
            // Leave starts no earlier than the branch's first term, so each branch needs at least
            // one term.
            const QDate from = qMax(staff.start, branch.terms.first().start);
            // A null left date means the member still works, so the span runs to today.
            const QDate until = staff.left.isNull() ? today : qMin(today, staff.left);
            // Members who started after today, or left before the first term, have no span and get
            // no rows.
            if (from >= until)
                continue;
            // Whole years worked, at least one: 800 days give 2 years, and 100 days give 0, raised
            // to 1.
            const int years = qMax(1, int(from.daysTo(until) / 365));
            // A draw of 5 for a member with 2 years gives 10 leave rows.
            const int days = int(s.rng.between(2, 9)) * years;
            for (int i = 0; i < days; ++i) {
                QDate day = s.rng.dateBetween(from, until);
                // Weekend days move back to Friday: Saturday goes back one day and Sunday two.
                while (day.dayOfWeek() > 5)
                    day = day.addDays(-1);
                // Cumulative pick: a roll of 60 leaves 5 after Ücretli İzin's 55, then reaches -20
                // at Hastalık, so it is sick leave; a roll of 55 reaches 0 and stays paid leave.
                int roll = int(s.rng.between(1, 100));
                const LeaveKind *kind = &leaveKinds().first();
                for (const LeaveKind &candidate : leaveKinds()) {
                    kind = &candidate;
                    roll -= candidate.percent;
                    if (roll <= 0)
                        break;
                }
                const qint64 dayCents = s.rng.chance(30) ? 50 : 100;  // a half or a whole day
                s.insert(u"PERSONELIZIN"_s, columns,
                         {kind->reason, DemoState::money(dayCents), kind->kind, staff.id, day});
            }
        }
    }
}

// Writes between 15 and 30 job applications to INSANKAYNAKLARI, each with a freshly drawn
// applicant.
void DemoGenerator::writeApplications()
{
    // The values at the insert below must follow this order, because the first insert into a table
    // fixes its columns.
    static const QStringList columns = {
        u"ACIKLAMA"_s, u"ADI"_s, u"ADRESI"_s, u"CEPTEL"_s, u"DOGUMTARIHI"_s, u"DOGUMYERI"_s, u"EMAILADRESI"_s,
        u"ILGILENDIGIBOLUM"_s, u"ISTECRUBELERINIZ"_s, u"ISTEDIGIMAAS"_s, u"KAYITTARIHI"_s, u"KISAOZGECMIS"_s,
        u"MEDENIHALI"_s, u"REFERANSLARINIZ"_s, u"SOYADI"_s, u"YABANCIDIL"_s};
    static const QStringList departments = {u"Okul Öncesi Öğretmenliği"_s, u"İngilizce Öğretmenliği"_s,
                                            u"Matematik Öğretmenliği"_s, u"Sekreterlik"_s, u"Temizlik"_s,
                                            u"Aşçılık"_s};
    // The empty entry gives an applicant with no foreign language.
    static const QStringList languages = {u"İngilizce"_s, u"Almanca"_s, u"İngilizce, Almanca"_s, QString()};
    DemoState &s = *d;
    const QDate today = s.options.today;
    const int count = int(s.rng.between(15, 30));
    for (int i = 0; i < count; ++i) {
        const bool woman = s.rng.chance(70);
        const QString first = s.rng.pick(woman ? DemoNames::femaleNames() : DemoNames::maleNames());
        const QString last = s.rng.pick(DemoNames::surnames());
        const QString department = s.rng.pick(departments);
        // Zero years gives "Yeni mezun"; otherwise the experience text repeats the chosen
        // department, for example 3 years of Sekreterlik.
        const int years = int(s.rng.between(0, 12));
        // Applicants are born 20 to 45 years before today and applied within the last two years;
        // the wanted salary is 25 to 45 thousand TL, always in whole thousands.
        s.insert(u"INSANKAYNAKLARI"_s, columns,
                 {s.rng.chance(30) ? QVariant(u"Görüşmeye çağrılacak"_s) : QVariant(), first,
                  u"%1 %2 No:%3"_s.arg(s.rng.pick(DemoNames::neighbourhoods()), s.rng.pick(DemoNames::streets()))
                      .arg(s.rng.between(1, 90)),
                  s.phone(), s.rng.dateBetween(today.addYears(-45), today.addYears(-20)),
                  s.rng.pick(DemoNames::towns()), s.email(first, last), department,
                  years == 0 ? u"Yeni mezun"_s : u"%1 yıl %2 deneyimi"_s.arg(years).arg(department),
                  u"%1 TL"_s.arg(s.rng.between(25, 45) * 1000), s.rng.dateBetween(today.addYears(-2), today),
                  u"%1 mezunu"_s.arg(s.rng.pick(DemoNames::graduations())), s.rng.chance(50) ? u"Evli"_s : u"Bekar"_s,
                  s.rng.pick(DemoNames::references()), last, s.rng.pick(languages)});
    }
}
