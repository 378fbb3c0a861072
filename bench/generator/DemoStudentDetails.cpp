// What the student card shows of a registered student besides the family: the
// identity-card record, home and habit details, the health record, allergies,
// siblings, the people the child lives with, the person to call and the
// documents not yet handed in.
#include "DemoGenerator.h"

#include "DemoNames.h"
#include "DemoState.h"

using namespace Qt::StringLiterals;

namespace {

// Returns "Evet" with a chance of percentYes, and otherwise "Hayır".
QString yesNo(DemoRandom &rng, int percentYes)
{
    return rng.chance(percentYes) ? u"Evet"_s : u"Hayır"_s;
}

// Holds the shared state and writes the detail tables of one registered student for each write
// call. It reads student.id, so it needs the ids that writeFamilies stores.
class DetailWriter {
public:
    explicit DetailWriter(DemoState &state) : s(state) {}

    void write(int index, const QList<int> &siblings);

private:
    void identity(const DemoStudent &student);
    void habits(const DemoStudent &student);
    void health(const DemoStudent &student);
    void thirdPerson(const DemoStudent &student, const DemoFamily &family);

    DemoState &s;
};

// siblings holds every registered child of the family, including this student, which the loop
// below skips. Each optional table is decided by its own chance, so a student may get any mix of
// them.
void DetailWriter::write(int index, const QList<int> &siblings)
{
    const DemoStudent &student = s.students.at(index);
    const DemoFamily &family = s.families.at(student.family);
    if (s.rng.chance(95))
        identity(student);
    if (s.rng.chance(80))
        habits(student);
    if (s.rng.chance(90))
        health(student);
    if (s.rng.chance(60))
        thirdPerson(student, family);
    static const QStringList familyColumns = {u"ACIKLAMA"_s, u"ADISOYADI"_s, u"OGRENCIID"_s, u"UVEYOZ"_s, u"YASI"_s};
    for (int other : siblings) {
        if (other == index)
            continue;
        const DemoStudent &sibling = s.students.at(other);
        // A sibling's age is whole years from birth to today: 2,200 days make 6 years.
        s.insert(u"KARDESLERI"_s, familyColumns,
                 {u"Aynı okulda"_s, sibling.firstName + u" "_s + family.surname, student.id, u"Öz"_s,
                  QString::number(sibling.birth.daysTo(s.options.today) / 365)});
    }
    // About 15% of students also live with a grandmother aged 58 to 80. This table shares the
    // sibling column list, so the five values keep the same order.
    if (s.rng.chance(15))
        s.insert(u"BIRLIKTEYASADIKLARI"_s, familyColumns,
                 {u"Evde birlikte yaşıyorlar"_s, s.rng.pick(DemoNames::femaleNames()) + u" "_s + family.surname,
                  student.id, u"Anneanne"_s, QString::number(s.rng.between(58, 80))});
}

// Writes the identity-card record. The serial is a letter from A to Z plus two digits; an offset
// of 2 gives 'C'.
void DetailWriter::identity(const DemoStudent &student)
{
    static const QStringList columns = {u"NCSERI"_s,    u"NCSERINO"_s,  u"NUFCILTNO"_s, u"NUFKAYIL"_s,
                                        u"NUFKAYILCE"_s, u"NUFKAYITNO"_s, u"NUFMAHKOY"_s, u"NUFSERI"_s,
                                        u"NUFSIRANO"_s, u"NUFVERNEDENI"_s, u"NUFVERTARIHI"_s, u"NUFVERYER"_s,
                                        u"OGRENCIID"_s};
    // "Doğum" appears twice, so it is two of the four entries.
    static const QStringList reasons = {u"Doğum"_s, u"Doğum"_s, u"Yenileme"_s, u"Kayıp"_s};
    const QString town = s.rng.pick(DemoNames::towns());
    const QString reason = s.rng.pick(reasons);
    // A card issued at birth dates 5 to 60 days after it; renewals and replacements fall anywhere
    // from the first birthday to today.
    const QDate issued = reason == u"Doğum"_s ? student.birth.addDays(s.rng.between(5, 60))
                                              : s.rng.dateBetween(student.birth.addYears(1), s.options.today);
    s.insert(u"OGRENCI_KIMLIK"_s, columns,
             {u"%1%2"_s.arg(QChar(u'A' + char16_t(s.rng.between(0, 25)))).arg(s.rng.digits(2)), s.rng.digits(6),
              s.rng.digits(3), town, s.rng.pick(DemoNames::districts()), s.rng.digits(4),
              s.rng.pick(DemoNames::neighbourhoods()), s.rng.digits(3), s.rng.digits(3), reason, issued,
              town + u" Nüfus Müdürlüğü"_s, student.id});
}

void DetailWriter::habits(const DemoStudent &student)
{
    static const QStringList columns = {u"FOBILERI"_s,        u"HOBILERI"_s,          u"ILETISIMI"_s,
                                        u"KENDISIYEMEKYIYORMU"_s, u"KIRADAMI"_s,      u"ODASIVARMI"_s,
                                        u"OGRENCIID"_s,       u"SEVDIGIYEMEKLER"_s, u"SEVMEDIGIYEMEKLER"_s};
    static const QStringList talk = {u"Konuşkan"_s, u"Çekingen"_s, u"Arkadaş canlısı"_s, u"Sakin"_s};
    s.insert(u"OGRENCI_DETAY"_s, columns,
             {s.rng.pick(DemoNames::fears()), s.rng.pick(DemoNames::hobbies()), s.rng.pick(talk), yesNo(s.rng, 80),
              yesNo(s.rng, 45), yesNo(s.rng, 60), student.id, s.rng.pick(DemoNames::foods()),
              s.rng.pick(DemoNames::foods())});
}

// One allergy flag fills ALERJISIVARMI, the diet and an extra ALERJILERI row, and one chronic flag
// fills three columns, so the record never contradicts itself.
void DetailWriter::health(const DemoStudent &student)
{
    static const QStringList columns = {
        u"ALERJISIVARMI"_s, u"BCG"_s,          u"COCUKFELCI"_s,   u"DIYET"_s,          u"GITTIGIDOKTOR"_s,
        u"GITTIGIHASTANE"_s, u"HEPATITB"_s,    u"KABAKULAK"_s,    u"KIZAMIK"_s,        u"KRONIKHASTALIKLARI"_s,
        u"KULLANDIGIILACLAR"_s, u"OGRENCIID"_s, u"SAGLIKDURUMU"_s, u"SAGLIKSIGORTASIVARMI"_s, u"SUCICEGI"_s};
    static const QStringList allergyColumns = {u"ACIKLAMA"_s, u"BESIN"_s, u"ILAC"_s, u"OGRENCIID"_s};
    const bool allergic = s.rng.chance(10);
    const bool chronic = s.rng.chance(5);
    s.insert(u"OGRENCI_SAGLIK"_s, columns,
             {allergic ? u"Evet"_s : u"Hayır"_s, u"Evet"_s, u"Evet"_s, allergic ? u"Alerjen içermeyen menü"_s : QString(),
              u"Dr. %1 %2"_s.arg(s.rng.pick(DemoNames::femaleNames()), s.rng.pick(DemoNames::surnames())),
              u"%1 Devlet Hastanesi"_s.arg(s.rng.pick(DemoNames::districts())), u"Evet"_s, yesNo(s.rng, 90),
              yesNo(s.rng, 95), chronic ? u"Astım"_s : u"Yok"_s, chronic ? u"Bronş açıcı sprey"_s : u"Yok"_s,
              student.id, chronic ? u"Takipte"_s : u"İyi"_s, yesNo(s.rng, 85), yesNo(s.rng, 40)});
    // Only allergic students, about 10%, get an allergy row, and 30% of those also name a drug.
    if (allergic)
        s.insert(u"ALERJILERI"_s, allergyColumns,
                 {u"Veli bilgilendirdi"_s, s.rng.pick(DemoNames::illnesses()),
                  s.rng.chance(30) ? QVariant(u"Penisilin"_s) : QVariant(), student.id});
}

// The relative's name decides the gender of the first name. Anneanne, Babaanne and anything
// starting with Teyze or Hala take a woman's name.
void DetailWriter::thirdPerson(const DemoStudent &student, const DemoFamily &family)
{
    static const QStringList columns = {u"ADISOYADI"_s, u"CEPTELEFONU"_s, u"EVADRESI"_s, u"EVTELEFONU"_s,
                                        u"MESLEGI"_s,   u"OGRENCIID"_s,   u"YAKINLIGI"_s};
    const QString relative = s.rng.pick(DemoNames::relatives());
    const bool woman = relative == u"Anneanne"_s || relative == u"Babaanne"_s || relative.startsWith(u"Teyze"_s)
                       || relative.startsWith(u"Hala"_s);
    const QString first = s.rng.pick(woman ? DemoNames::femaleNames() : DemoNames::maleNames());
    s.insert(u"OGRENCI_UCUNCUKISI"_s, columns,
             {first + u" "_s + s.rng.pick(DemoNames::surnames()), s.phone(), family.address,
              u"0216 %1 %2 %3"_s.arg(s.rng.digits(3), s.rng.digits(2), s.rng.digits(2)),
              s.rng.pick(DemoNames::occupations()), student.id, relative});
}

} // namespace

// Registered students are grouped by family first, so each child's write gets the full list of
// siblings. Candidates are left out of both passes.
void DemoGenerator::writeStudentDetails()
{
    DemoState &s = *d;
    QHash<int, QList<int>> children;  // family -> registered students
    for (int i = 0; i < s.students.size(); ++i)
        if (!s.students.at(i).candidate)
            children[s.students.at(i).family] << i;
    DetailWriter writer(s);
    for (int i = 0; i < s.students.size(); ++i)
        if (!s.students.at(i).candidate)
            writer.write(i, children.value(s.students.at(i).family));
    // About one student in five still owes a document or two. Chosen by position,
    // not by chance, so the rest of the school stays as the seed makes it.
    const QStringList &documents = DemoNames::documents();
    for (int i = 0; i < s.students.size(); ++i) {
        const DemoStudent &student = s.students.at(i);
        // Positions 2, 7, 12 and so on owe one document; positions 2, 12, 22 and so on (i % 10 ==
        // 2) owe a second one, three entries further along the list.
        if (student.candidate || i % 5 != 2)
            continue;
        s.insert(u"OGRENCI_EKSIKEVRAKLAR"_s, {u"EVRAKADI"_s, u"OGRENCIID"_s}, {documents.at(i % documents.size()), student.id});
        if (i % 10 == 2)
            s.insert(u"OGRENCI_EKSIKEVRAKLAR"_s, {u"EVRAKADI"_s, u"OGRENCIID"_s},
                     {documents.at((i + 3) % documents.size()), student.id});
    }
}
