// Branches, terms, courses, staff, classes and the definition lists.
#include "DemoGenerator.h"

#include "DemoNames.h"
#include "DemoState.h"

#include "platform/db/Query.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// One KUR row, plus the title writeStaff gives a teacher whose staff position has the same index
// modulo the course count.
struct Course {
    QString name;
    QString description;
    QString teacherTitle;
};

// The order matters: writeClasses treats index 0 as the nursery course, giving it forms 0 to 2 and
// every other course forms 3 or 4.
const QList<Course> &courseList()
{
    static const QList<Course> list = {
        {u"Okul Öncesi"_s, u"3-6 yaş anaokulu programı"_s, u"Okul Öncesi Öğretmeni"_s},
        {u"İngilizce"_s, u"Yaşa göre gruplanan yabancı dil kursu"_s, u"İngilizce Öğretmeni"_s},
        {u"Matematik Etüt"_s, u"İlkokul ve ortaokul destek dersleri"_s, u"Matematik Öğretmeni"_s},
        {u"Piyano"_s, u"Bireysel ve grup piyano dersleri"_s, u"Müzik Öğretmeni"_s},
        {u"Resim"_s, u"Resim ve el sanatları atölyesi"_s, u"Görsel Sanatlar Öğretmeni"_s},
        {u"Satranç"_s, u"Başlangıç ve turnuva grupları"_s, u"Satranç Eğitmeni"_s},
        {u"Bale"_s, u"Klasik bale ve ritim"_s, u"Dans Eğitmeni"_s},
        {u"Yüzme"_s, u"Havuzda yüzme eğitimi"_s, u"Yüzme Antrenörü"_s},
    };
    return list;
}

// One OGRENIMSEKLI row and its price. The fee is in cents, and writeCourses multiplies it by
// kBilledMonths.
struct Form {
    QString name;
    qint64 monthlyFeeCents;  // of the current term; earlier terms were cheaper
};

// Monthly fees of a private nursery and course centre in a large city.
const QList<Form> &formList()
{
    // The order is tied to writeClasses: the first three are the nursery forms, the last two the
    // course forms. "Tam Gün" at 2400000 cents a month becomes 24000000 cents a year.
    static const QList<Form> list = {
        {u"Tam Gün"_s, 2400000}, {u"Yarım Gün Sabahçı"_s, 1500000}, {u"Yarım Gün Öğlenci"_s, 1400000},
        {u"Hafta Sonu"_s, 750000}, {u"Etüt"_s, 900000},
    };
    return list;
}

// A school year is sold as ten monthly fees, September to June.
constexpr int kBilledMonths = 10;

// Names for the first six branches. writeBranches numbers the rest, so the seventh becomes "7.
// Şube".
const QStringList &branchNames()
{
    static const QStringList list = {u"Merkez"_s, u"Çamlıca Şubesi"_s, u"Karşıyaka Şubesi"_s,
                                     u"Nilüfer Şubesi"_s, u"Göztepe Şubesi"_s, u"Ümraniye Şubesi"_s};
    return list;
}

// Salary in cents, written through DemoState::money.
struct StaffRole {
    QString title;
    qint64 salaryCents;
};

// writeStaff adds one person per role after each branch's teachers, so each role added here raises
// every branch's headcount by one.
const QList<StaffRole> &otherRoles()
{
    static const QList<StaffRole> list = {
        {u"Müdür"_s, 5500000}, {u"Sekreter"_s, 2600000}, {u"Muhasebe Sorumlusu"_s, 3200000},
        {u"Temizlik Personeli"_s, 2200000}, {u"Aşçı"_s, 2400000}, {u"Servis Şoförü"_s, 2500000},
    };
    return list;
}

} // namespace

// Order matters: writeTerms loops over the branches that writeBranches collects. Staff and classes
// are written later by writeClasses, which first runs writeStaff.
void DemoGenerator::writeDefinitions()
{
    writeBranches();
    writeTerms();
    writeCourses();
    writeLookups();
    writeIncomeAndExpenseTypes();
}

void DemoGenerator::writeBranches()
{
    // Alphabetical columns; the value list below must keep exactly this order.
    static const QStringList columns = {
        u"ADRES"_s, u"CALLERIDKULLAN"_s, u"EMAIL"_s, u"FAX"_s, u"GOREVI1"_s, u"GOREVLI1"_s, u"GOREVI2"_s,
        u"GOREVLI2"_s, u"KDVTIPI"_s, u"REKLAMISMI"_s, u"RESIMDOSYAYOLU"_s, u"RESMIKURUMADI"_s, u"SIRKETADI"_s,
        u"SUBE"_s, u"SUBENO"_s, u"TASARIMDOSYAYOLU"_s, u"TELEFON1"_s, u"TELEFON2"_s, u"VERGIDAIRESI"_s,
        u"VERGINO"_s};
    DemoState &s = *d;
    for (int i = 0; i < s.options.branches; ++i) {
        DemoBranch branch;
        branch.no = QString::number(i + 1);
        // branch.no is one-based text, while the branch's index in s.branches, which family.branch
        // uses, is zero-based.
        branch.name = i < branchNames().size() ? branchNames().at(i) : u"%1. Şube"_s.arg(i + 1);
        const QString manager = s.rng.pick(DemoNames::femaleNames()) + u" "_s + s.rng.pick(DemoNames::surnames());
        const QString deputy = s.rng.pick(DemoNames::maleNames()) + u" "_s + s.rng.pick(DemoNames::surnames());
        s.insert(u"KURUM"_s, columns,
                 {u"%1 %2 No:%3"_s.arg(s.rng.pick(DemoNames::neighbourhoods()), s.rng.pick(DemoNames::streets()))
                      .arg(s.rng.between(1, 120)),
                  0, u"bilgi%1@gokkusagikurs.com.tr"_s.arg(branch.no), u"0216 %1 %2 %3"_s.arg(s.rng.digits(3), s.rng.digits(2), s.rng.digits(2)),
                  u"Kurucu Müdür"_s, manager, u"Müdür Yardımcısı"_s, deputy, 0, u"Gökkuşağı"_s,
                  u"resimler"_s, u"Özel Gökkuşağı Kurs Merkezi"_s, u"Gökkuşağı Eğitim Hizmetleri Ltd. Şti."_s,
                  branch.name, branch.no, u"taslak"_s, s.phone(), s.phone(), u"Kozyatağı"_s, s.rng.digits(10)});
        // Appended after its KURUM row, so s.branches keeps insertion order.
        s.branches << branch;
    }
}

// Gives each branch three school years, each running September to August, ending with the current
// one.
void DemoGenerator::writeTerms()
{
    static const QStringList columns = {u"ACIKLAMA"_s, u"DONEMADI"_s, u"KAYDIALAN"_s, u"KAYITTARIHI"_s,
                                        u"SUBENO"_s, u"TARIH"_s, u"VARSAYILAN"_s};
    DemoState &s = *d;
    const QDate today = s.options.today;
    // A school year starts in September: from January to August the current year began the
    // previous calendar year, so in March of year Y it is Y-1 and the terms start in Y-3, Y-2 and
    // Y-1.
    const int currentYear = today.month() >= 9 ? today.year() : today.year() - 1;
    // One query reused for every branch, rebinding sube and closing after each read.
    Query existing(&s.tr);
    existing.setSql(u"SELECT ID FROM DONEM WHERE SUBENO=:sube AND VARSAYILAN=1"_s);
    for (DemoBranch &branch : s.branches) {
        existing.param(u"sube"_s) = branch.no;
        existing.exec();
        const int defaultTerm = existing.value(0).toInt();
        existing.close();
        for (int year = currentYear - 2; year <= currentYear; ++year) {
            DemoTerm term;
            term.start = QDate(year, 9, 1);
            term.end = QDate(year + 1, 8, 31);
            term.current = year == currentYear;
            // A branch that already has a default term gets it reused and renamed instead of a
            // second default row. Only when there is none is the current year inserted with
            // VARSAYILAN 1.
            if (term.current && defaultTerm > 0) {
                // The new database's own default term, named after the story's school year.
                term.id = defaultTerm;
                Query rename(&s.tr);
                rename.setSql(u"UPDATE DONEM SET DONEMADI=:ad, TARIH=:tarih WHERE ID=:id"_s);
                rename.param(u"ad"_s) = u"%1-%2"_s.arg(year).arg(year + 1);
                rename.param(u"tarih"_s) = term.start;
                rename.param(u"id"_s) = term.id;
                rename.exec();
            } else {
                // KAYITTARIHI is set 30 days before the year starts.
                term.id = s.insert(u"DONEM"_s, columns,
                                   {u"Eğitim Öğretim Yılı"_s, u"%1-%2"_s.arg(year).arg(year + 1),
                                    s.options.userName, term.start.addDays(-30), branch.no, term.start,
                                    term.current ? 1 : 0});
            }
            // Terms are appended oldest first, so first() and last() give the oldest and current
            // term to writeStaff, writeClasses and the other writers.
            branch.terms << term;
        }
    }
}

// s.courses and s.forms receive the new ids in list order, and formPriceCents stays parallel to
// s.forms, so index i in each refers to the same form.
void DemoGenerator::writeCourses()
{
    DemoState &s = *d;
    for (const Course &course : courseList())
        s.courses << s.insert(u"KUR"_s, {u"ACIKLAMA"_s, u"KUR"_s}, {course.description, course.name});
    for (const Form &form : formList()) {
        s.forms << s.insert(u"OGRENIMSEKLI"_s, {u"ACIKLAMA"_s, u"OGRENIMSEKLI"_s}, {QVariant(), form.name});
        s.formPriceCents << form.monthlyFeeCents * kBilledMonths;
    }
}

// Bank ids go to s.banks; schools, references and documents give one row per entry and are not
// kept.
void DemoGenerator::writeLookups()
{
    DemoState &s = *d;
    static const QStringList bankNames = {u"Anadolu Bankası"_s, u"Ege Katılım Bankası"_s,
                                          u"Marmara Bankası"_s, u"Karadeniz Bankası"_s};
    for (const QString &bank : bankNames) {
        s.banks << s.insert(u"BANKALAR"_s, {u"BANKAADI"_s, u"ILGILI"_s, u"NOTLAR"_s, u"SUBESI"_s, u"TELEFONU"_s},
                            {bank, s.rng.pick(DemoNames::femaleNames()) + u" "_s + s.rng.pick(DemoNames::surnames()),
                             QVariant(), s.rng.pick(DemoNames::neighbourhoods()).chopped(5) + u" Şubesi"_s,
                             u"0850 %1 %2 %3"_s.arg(s.rng.digits(3), s.rng.digits(2), s.rng.digits(2))});
    }
    for (const QString &school : DemoNames::schools())
        s.insert(u"OKULLAR"_s, {u"OKULADI"_s}, {school});
    for (const QString &reference : DemoNames::references())
        s.insert(u"REFERANSLAR"_s, {u"REFERANS"_s}, {reference});
    for (const QString &document : DemoNames::documents())
        s.insert(u"EVRAKTANIM"_s, {u"EVRAKADI"_s}, {document});
}

namespace {

// The id of a type with this name, added when the database has none.
int typeId(DemoState &s, Query &find, const QString &table, const QString &nameColumn,
           const QString &codeColumn, const QString &name, int code)
{
    // Table and column names are spliced into the SQL text, while the type name is bound as a
    // parameter.
    find.setSql(u"SELECT ID FROM %1 WHERE %2=:ad"_s.arg(table, nameColumn));
    find.param(u"ad"_s) = name;
    find.exec();
    const int id = find.value(0).toInt();
    find.close();
    // An existing type is returned without inserting, yet the caller has already advanced its
    // code, so codes can skip numbers.
    if (id > 0)
        return id;
    // The code is zero-padded to three digits: 101 stays "101" and 7 would become "007".
    return s.insert(table, {u"DEGISTIRME"_s, codeColumn, nameColumn},
                    {0, u"%1"_s.arg(code, 3, 10, QLatin1Char('0')), name});
}

} // namespace

// Finds or creates every income and expense type the generator books against, keeping their ids in
// DemoState.
void DemoGenerator::writeIncomeAndExpenseTypes()
{
    DemoState &s = *d;
    Query find(&s.tr);
    find.setSql(u"SELECT PESINSATIS_KASAGELIRID FROM PARAMETRELER"_s);
    find.exec();
    // The down-payment type configured in PARAMETRELER, if any; zero means a new one is made
    // below.
    s.downPaymentType = find.value(0).toInt();
    find.close();

    // One counter shared by income and expense types, so the first created type gets code 101 and
    // the two "Kasa-Banka Virmanı" types get different codes.
    int code = 100;
    const auto income = [&](const QString &name) {
        return typeId(s, find, u"GELIRTAN"_s, u"GELIRADI"_s, u"GELIRKODU"_s, name, ++code);
    };
    const auto expense = [&](const QString &name) {
        return typeId(s, find, u"GIDERTAN"_s, u"GIDERLER"_s, u"GIDERKODU"_s, name, ++code);
    };
    if (s.downPaymentType == 0)
        s.downPaymentType = income(u"Sözleşme Peşinatı"_s);
    s.collectionType = income(u"Sözleşme Senet Tahsilatı"_s);
    s.activityType = income(u"Etkinlik Senet Tahsilatı"_s);
    for (const QString &name : {u"Kitap Satışı"_s, u"Kırtasiye Satışı"_s, u"Servis Ücreti"_s, u"Yemek Ücreti"_s})
        s.otherIncomeTypes << income(name);
    s.salaryType = expense(u"Personel Maaşı"_s);
    for (const QString &name : {u"Kira"_s, u"Elektrik"_s, u"Su"_s, u"Doğalgaz"_s, u"Kırtasiye"_s,
                                u"Temizlik Malzemesi"_s, u"Gıda"_s, u"Bakım Onarım"_s})
        s.expenseTypes << expense(name);
    s.carriedType = income(u"Önceki Dönemden Devir"_s);
    s.transferIncomeType = income(u"Kasa-Banka Virmanı"_s);
    s.transferExpenseType = expense(u"Kasa-Banka Virmanı"_s);
}

// Needs students, families and terms already generated, because headcounts follow current
// enrolment.
void DemoGenerator::writeStaff()
{
    static const QStringList columns = {
        u"ADISOYADI"_s, u"ADRES"_s, u"ALACAGIMAAS"_s, u"ANAADI"_s, u"AYRILISTARIHI"_s, u"BABAADI"_s,
        u"DOGUMTARIHI"_s, u"DOGUMYERI"_s, u"DURUMU"_s, u"EMAIL"_s, u"GSM"_s, u"ISE_BAS_TARIHI"_s,
        u"KANGRUBU"_s, u"MEDENIHALI"_s, u"OGRETMENMI"_s, u"SUBENO"_s, u"TCKIMLIKNO"_s, u"UNVAN"_s};
    static const QStringList bloodGroups = {u"ARH+"_s, u"ARH-"_s, u"BRH+"_s, u"0RH+"_s, u"ABRH+"_s, u"0RH-"_s};
    static const QStringList maritalStates = {u"Evli"_s, u"Bekar"_s, u"Evli"_s, u"Dul"_s};
    DemoState &s = *d;
    const QDate today = s.options.today;

    QHash<int, int> currentEnrolments;  // branch -> registered students of its current term
    for (const DemoStudent &student : std::as_const(s.students)) {
        // lastTerm 2 is the third of the three terms writeTerms writes per branch, which is the
        // current term. The key is the family's zero-based branch index.
        if (!student.candidate && student.lastTerm == 2)
            ++currentEnrolments[s.families.at(student.family).branch];
    }
    for (int b = 0; b < s.branches.size(); ++b) {
        DemoBranch &branch = s.branches[b];
        // One teacher per 15 current students plus two, with at least three: 60 students give 6,
        // and 10 give 3.
        const int teachers = qMax(3, currentEnrolments.value(b) / 15 + 2);
        const int people = teachers + int(otherRoles().size());
        for (int i = 0; i < people; ++i) {
            DemoStaff staff;
            staff.teacher = i < teachers;
            // Teachers are women 75 times in 100, other staff 50.
            const bool woman = s.rng.chance(staff.teacher ? 75 : 50);
            const QString first = s.rng.pick(woman ? DemoNames::femaleNames() : DemoNames::maleNames());
            const QString last = s.rng.pick(DemoNames::surnames());
            staff.name = first + u" "_s + last;
            const Course &course = courseList().at(i % courseList().size());
            // Teachers take the title of course i modulo the course count; the rest map position i
            // - teachers onto otherRoles in order.
            const QString title = staff.teacher ? course.teacherTitle : otherRoles().at(i - teachers).title;
            // A teacher earns 2800000 cents plus 0 to 10 steps of 100000 cents; others get their
            // role's fixed salary.
            const qint64 base = staff.teacher ? 2800000 + s.rng.between(0, 10) * 100000
                                              : otherRoles().at(i - teachers).salaryCents;
            staff.salaryCents = base;
            // Start dates fall between four years before the oldest term and the current term's
            // start.
            staff.start = s.rng.dateBetween(branch.terms.first().start.addYears(-4), branch.terms.last().start);
            // About 6 in 100 staff get a leaving date at least 90 days after starting and not
            // before the oldest term. DURUMU then becomes 1.
            if (s.rng.chance(6))
                staff.left = s.rng.dateBetween(qMax(staff.start.addDays(90), branch.terms.first().start), today);
            staff.id = s.insert(
                u"PERSONEL"_s, columns,
                {staff.name, u"%1 %2 No:%3"_s.arg(s.rng.pick(DemoNames::neighbourhoods()), s.rng.pick(DemoNames::streets())).arg(s.rng.between(1, 90)),
                 DemoState::money(staff.salaryCents), s.rng.pick(DemoNames::femaleNames()), staff.left.isNull() ? QVariant() : QVariant(staff.left),
                 s.rng.pick(DemoNames::maleNames()), s.rng.dateBetween(today.addYears(-55), today.addYears(-22)),
                 s.rng.pick(DemoNames::towns()), staff.left.isNull() ? 0 : 1, s.email(first, last), s.phone(),
                 staff.start, s.rng.pick(bloodGroups), s.rng.pick(maritalStates), staff.teacher ? 1 : 0,
                 branch.no, s.idNumber(), title});
            branch.staff << staff;
        }
    }
}

// Runs writeStaff first so teacher ids exist, then writes each branch's classes for each of its
// terms.
void DemoGenerator::writeClasses()
{
    static const QStringList columns = {u"ACIKLAMA"_s, u"BASLAMATARIHI"_s, u"BITISTARIHI"_s, u"KAPASITE"_s,
                                        u"KURS"_s, u"OGRETMEN"_s, u"OZELALAN1"_s, u"SEANS"_s, u"SINIFADI"_s,
                                        u"SUBENO"_s};
    static const QStringList sessions = {u"09:00-12:00"_s, u"13:00-16:00"_s, u"09:00-16:00"_s,
                                         u"Cumartesi 10:00-13:00"_s, u"17:00-19:00"_s};
    DemoState &s = *d;
    writeStaff();

    // Counts a student in every term from firstTerm to lastTerm, keyed by zero-based branch and
    // term index; candidates are left out.
    QHash<QPair<int, int>, int> members;  // (branch, term) -> registered students
    for (const DemoStudent &student : std::as_const(s.students)) {
        if (student.candidate)
            continue;
        for (int t = student.firstTerm; t <= student.lastTerm; ++t)
            ++members[{s.families.at(student.family).branch, t}];
    }
    for (int b = 0; b < s.branches.size(); ++b) {
        DemoBranch &branch = s.branches[b];
        QList<int> teachers;
        for (const DemoStaff &staff : std::as_const(branch.staff)) {
            if (staff.teacher)
                teachers << staff.id;
        }
        for (int t = 0; t < branch.terms.size(); ++t) {
            DemoTerm &term = branch.terms[t];
            // One class per 15 members, rounded up, with at least two: 31 members give (31 + 14) /
            // 15 = 3.
            const int count = qMax(2, (members.value({b, t}) + 14) / 15);
            for (int k = 0; k < count; ++k) {
                DemoClass room;
                // Classes cycle through the courses, so k = 0 is always the nursery course.
                const int courseIndex = k % int(s.courses.size());
                room.course = s.courses.at(courseIndex);
                // Nursery classes take one of the first three forms at random, other courses one
                // of the last two, matching the order of formList.
                room.form = s.forms.at(courseIndex == 0 ? int(s.rng.between(0, 2)) : int(s.rng.between(3, 4)));
                const QString name = DemoNames::classNames().at(k % DemoNames::classNames().size());
                const QString suffix = k < DemoNames::classNames().size()
                                           ? QString() : u" %1"_s.arg(k / DemoNames::classNames().size() + 1);
                room.name = u"%1%2 %3"_s.arg(name, suffix).arg(term.start.year() + 1);
                // Classes start 14 days into the term and end on 20 June of the following year.
                // Capacity is 14 to 20, and teachers rotate by k, which works because every branch
                // has at least three.
                room.id = s.insert(u"SINIFLAR"_s, columns,
                                   {QVariant(), term.start.addDays(14), QDate(term.start.year() + 1, 6, 20),
                                    int(s.rng.between(14, 20)), room.course, teachers.at(k % teachers.size()),
                                    term.current ? u"Devam Ediyor"_s : u"Tamamlandı"_s,
                                    s.rng.pick(sessions),
                                    room.name, branch.no});
                term.classes << room;
            }
        }
    }
}
