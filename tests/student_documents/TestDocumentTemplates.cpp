/*
 * Prints each document in the student card's menu from the .fr3 templates under the project's
 * templates folder, and checks the printed result. init builds one branch, an institution record,
 * a student with both parents, a third contact, a health row and two enrolments, plus a second
 * student. documentPrints triggers the menu QAction by its object name. print installs a modal
 * hook that, when the ReportPreview opens, collects the page count, page texts, report warnings
 * and the template names that did not resolve. The test then expects one page, no warnings, no
 * unresolved names, the expected phrases, a set count of the student's name, and an unchanged
 * card.
 */
#include "NewDatabase.h"
#include "StudentFixture.h"
#include "TestMain.h"

#include "platform/report/ReportPreview.h"
#include "reports/uKresRapor.h"
#include "session/Oturum.h"
#include "students/StudentDatasets.h"
#include "students/uKresOgrenci.h"

#include <QFile>
#include <QRegularExpression>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// What a printed document showed: its text with runs of white space made one
// space (lines break where the layout wants), and what did not resolve.
struct Printed {
    // Texts of all pages, joined by one space and simplified, so expected phrases match across
    // layout line breaks.
    QString text;
    QStringList warnings;
    QStringList unresolved;
    // Stays 0 when the preview never opens, which fails the one-page check.
    int pages = 0;
};

// The texts of the template's objects, where its expressions stand.
QString templateText(const QString &name)
{
    // An unreadable file gives an empty string, which unresolvedNames reports as "no template
    // <name>".
    QFile file(projectSourceDir() + u"/templates/"_s + name + u".fr3"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only Text attribute values are taken, and only three entities are decoded. This turns a
    // variable written as &lt;name&gt; into <name>, and gives a quoted field name its quotes back
    // for the field pattern.
    static const QRegularExpression textAttribute(u" Text=\"([^\"]*)\""_s);
    QStringList texts;
    for (auto it = textAttribute.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();)
        texts << it.next().captured(1).replace(u"&#34;"_s, u"\""_s).replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s);
    return texts.join(u'\n');
}

// Every variable and dataset field the template names, asked while its preview is
// open: a variable without a value or a field its dataset does not have is listed.
QStringList unresolvedNames(const QString &name)
{
    const QString text = templateText(name);
    if (text.isEmpty())
        return {u"no template "_s + name};
    QStringList missing;
    const QHash<QString, QStringList> fields = dmodulRapor->datasetFields();
    // Matches a dataset name followed by a quoted field, as in ds."FIELD". The field is checked
    // case-insensitively against that dataset's fields, and the whole match is listed when it is
    // missing.
    static const QRegularExpression field(uR"re((\w+)\."(\w+)")re"_s);
    for (auto it = field.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (!fields.value(m.captured(1)).contains(m.captured(2), Qt::CaseInsensitive))
            missing << m.captured(0);
    }
    // Matches variables in square or angle brackets; Date is skipped and not looked up.
    static const QRegularExpression variable(uR"re([\[<](\w+)[\]>])re"_s);
    for (auto it = variable.globalMatch(text); it.hasNext();) {
        const QString v = it.next().captured(1);
        if (v == "Date"_L1)
            continue;
        const std::optional<QVariant> value = dmodulRapor->RaporGetValue(v);
        // An empty value also counts as missing, so the fixture must fill every variable a
        // template uses.
        if (!value || value->toString().isEmpty())
            missing << v;
    }
    // A name used several times is listed once.
    missing.removeDuplicates();
    return missing;
}

Printed print(TfrmOgrenci &card, const QString &entry, const QString &templateName)
{
    Printed printed;
    // Runs while the preview is shown modally, so the report, dataset fields and variable values
    // are those of this print.
    ModalHookScope hook([&](Form *form) {
        auto *preview = qobject_cast<ReportPreview *>(form);
        // A failing QVERIFY returns only from this hook; print still returns what was gathered.
        QVERIFY(preview);
        QStringList pages;
        printed.pages = preview->report().pageCount();
        for (int page = 0; page < printed.pages; ++page)
            pages << preview->report().texts(page);
        printed.text = pages.join(u' ').simplified();
        printed.warnings = preview->report().warnings;
        printed.unresolved = unresolvedNames(templateName);
    });
    // A missing action triggers nothing, which leaves printed at its defaults.
    if (auto *action = card.findChild<QAction *>(entry))
        action->trigger();
    return printed;
}

} // namespace

// The documents of the card's "Belge ve Formlar" menu, printed from the shipped
// templates for a student with a family, a health record and a class.
class TestDocumentTemplates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void documentPrints_data();
    void documentPrints();

private:
    std::optional<StudentFixture> m_fx;
    int m_student = 0;
};

void TestDocumentTemplates::init()
{
    m_fx.emplace();
    StudentFixture &fx = *m_fx;
    // Set before any card opens so the documents use the templates the program ships; cleanup
    // clears it.
    Oturum.designFolder = projectSourceDir() + u"/templates"_s;  // the templates the program ships
    fx.addBranch(u"1"_s, u"Merkez"_s);
    fx.sql(u"update kurum set sirketadi = 'Minik Adımlar Anaokulu', resmikurumadi = 'Özel Minik Adımlar Anaokulu',"
           " adres = 'Bahariye Cad. 12 Kadıköy / İstanbul', telefon1 = '0216 555 12 34', email = 'bilgi@minikadimlar.example',"
           " gorevli1 = 'Ayşe Demir', gorevi1 = 'Kurum Müdürü'"_s);
    m_student = fx.add({.name = u"Elif"_s, .surname = u"Yılmaz"_s, .okulNo = u"1024"_s, .gender = u"Kız"_s,
                        .bloodGroup = u"A Rh+"_s, .tcKimlikNo = u"12345678950"_s, .registered = QDate(2025, 9, 1)});
    // This second student is what Kimlikcoklu must show, since that row expects every listed
    // student.
    fx.add({.name = u"Can"_s, .surname = u"Demir"_s, .okulNo = u"1025"_s, .gender = u"Erkek"_s});
    fx.sql(u"update ogrenci set dogumtarihi = '2020-04-17', dogumyeri = 'Kadıköy', veliannemi = 1, annebabadurumu = 1,"
           " ogrenciadres = 'Moda Cad. 3 Kadıköy' where id = :p0"_s, {m_student});
    const QString person = u"insert into %1 (ogrenciid, adisoyadi, tckimlikno, ceptelefonu, evadresi, meslegi)"
                           " values (:p0, :p1, :p2, '0532 111 22 33', 'Moda Cad. 3 Kadıköy', :p3)"_s;
    fx.sql(person.arg(u"annebilgisi"_s), {m_student, u"Zeynep Yılmaz"_s, u"23456789012"_s, u"Öğretmen"_s});
    fx.sql(person.arg(u"bababilgisi"_s), {m_student, u"Murat Yılmaz"_s, u"34567890123"_s, u"Mühendis"_s});
    fx.sql(u"insert into ogrenci_ucuncukisi (ogrenciid, adisoyadi, yakinligi, ceptelefonu)"
           " values (:p0, 'Fatma Kaya', 'Anneannesi', '0533 444 55 66')"_s, {m_student});
    fx.sql(u"insert into ogrenci_saglik (ogrenciid, saglikdurumu, kronikhastaliklari, kullandigiilaclar)"
           " values (:p0, 'İyi', 'Yok', 'Yok')"_s, {m_student});
    fx.addEnrolment(m_student, 1, {}, {}, QString());  // the card's own row of the term, without a class
    // The documents print the class and education form of this row, not of the classless one.
    fx.addEnrolment(m_student, 1, fx.addClass(u"Papatyalar"_s), fx.addEducationType(u"Tam Gün"_s), u"Devam Ediyor"_s);
}

void TestDocumentTemplates::cleanup()
{
    m_fx.reset();
    Oturum.designFolder.clear();
}

void TestDocumentTemplates::documentPrints_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QStringList>("shows");
    QTest::addColumn<int>("students");  // how many times the student's name is printed
    // Placeholder for the term name. documentPrints replaces it with donemadi of term 1, read from
    // the database.
    const QString term = u"%TERM%"_s;
    QTest::newRow("ogrencibelge") << u"actOgrenciBelgesi"_s << u"ogrencibelge"_s
                                  << QStringList{u"ÖĞRENCİ BELGESİ"_s, u"Yukarıda kimlik bilgileri yazılı Elif Yılmaz, kurumumuzun "_s
                                                 + term + u" döneminde Papatyalar sınıfında kayıtlı öğrencisidir."_s,
                                                 u"17.04.2020"_s, u"Ayşe Demir Kurum Müdürü"_s, u"Minik Adımlar Anaokulu"_s}
                                  << 2;
    QTest::newRow("ogrencicikisbelge") << u"actCikisDilekcesi"_s << u"ogrencicikisbelge"_s
                                       << QStringList{u"ÖZEL MİNİK ADIMLAR ANAOKULU MÜDÜRLÜĞÜNE"_s,
                                                      u"velisi bulunduğum kızım Elif Yılmaz (Öğrenci No: 1024)"_s,
                                                      u"Zeynep Yılmaz"_s, u"23456789012"_s, u"KURUM ONAYI"_s}
                                       << 1;
    QTest::newRow("ogrenciAile") << u"actAileBilgileri"_s << u"ogrenciAile"_s
                                 << QStringList{u"ÖĞRENCİ AİLE BİLGİLERİ"_s, u"Zeynep Yılmaz"_s, u"Murat Yılmaz"_s,
                                                u"Mühendis"_s, u"Birlikte yaşıyor"_s, u"Fatma Kaya"_s, u"Anneannesi"_s,
                                                u"Hazırlayan: admin"_s}
                                 << 1;
    QTest::newRow("velidilekce") << u"actVeliDilekce"_s << u"velidilekce"_s
                                 << QStringList{u"Velisi bulunduğum kızım Elif Yılmaz için kurumunuzun "_s + term
                                                    + u" döneminde Papatyalar sınıfına, Tam Gün olarak"_s,
                                                u"Zeynep Yılmaz"_s}
                                 << 2;
    QTest::newRow("KimlikTekli") << u"actKimlikTekli"_s << u"KimlikTekli"_s
                                 << QStringList{u"ÖĞRENCİ KİMLİK KARTI"_s, u"A Rh+"_s, u"Papatyalar"_s, u"Zeynep Yılmaz"_s}
                                 << 1;
    // Both students are listed, yet Elif Yılmaz is counted only once.
    QTest::newRow("Kimlikcoklu: every listed student") << u"actKimlikCoklu"_s << u"Kimlikcoklu"_s
                                                       << QStringList{u"Can Demir"_s, u"0216 555 12 34"_s} << 1;
}

void TestDocumentTemplates::documentPrints()
{
    QFETCH(QString, entry);
    QFETCH(QString, templateName);
    QFETCH(QStringList, shows);
    QFETCH(int, students);
    // Read at run time so the expected text follows whatever term name the database holds.
    const QString term = m_fx->scalar(u"select donemadi from donem where id = 1"_s).toString();
    TfrmOgrenci card;
    card.show();
    // Makes this student the card's current row, which the print acts on.
    QVERIFY(card.tblOgrenci()->locateKey(m_student));
    const Printed printed = print(card, entry, templateName);
    QCOMPARE(printed.pages, 1);
    QCOMPARE(printed.warnings.join(u"; "_s), QString());
    QCOMPARE(printed.unresolved.join(u", "_s), QString());
    for (QString text : shows) {
        text.replace(u"%TERM%"_s, term);
        QVERIFY2(printed.text.contains(text), qPrintable(text + u"\n---\n"_s + printed.text));
    }
    // Counts exact occurrences in the joined text, so a name printed twice across the page gives
    // 2.
    QCOMPARE(printed.text.count(u"Elif Yılmaz"_s), students);
    // The print leaves the card as it was: nothing for its save to create.
    QVERIFY(!card.data()->tblAnaBilgi->isOpen());
    QCOMPARE(card.tblOgrenci()->value(u"ID"_s).toInt(), m_student);
}

KURS_REGISTER_TEST(TestDocumentTemplates)

#include "TestDocumentTemplates.moc"
