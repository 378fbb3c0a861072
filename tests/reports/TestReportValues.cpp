/*
 * Checks the values that the report module's RaporGetValue returns for report variable names. Each
 * name is looked up against the sources registered in ReportSources: a student card, three print
 * screens, and a dataset that a report band walks. CardRows opens six datasets for one student
 * from the test database and is set as ReportSources::instance().card. ScreenFields answer each
 * field name from a map and are set as the print screens. Every test function runs over a
 * ReportFixture made in init and dropped in cleanup, and valueOf turns a name with no value into a
 * "<no value>" marker so data rows can expect the missing case as an ordinary QVariant.
 */
#include "ReportFixture.h"
#include "TestMain.h"
#include "data/uDmodulKres.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "reports/ReportSources.h"
#include "reports/uKresRapor.h"

#include <QtTest>

namespace {

// The student card as report variables see it, over real rows of the test database.
class CardRows : public ReportCardContext {
public:
    // All six datasets share dModulKres->tr, and each query takes the student through the single
    // :id parameter, so open needs only the student id.
    CardRows()
        : student(&dModulKres->tr), mother(&dModulKres->tr), father(&dModulKres->tr),
          contracts(&dModulKres->tr), notes(&dModulKres->tr), enrolments(&dModulKres->tr)
    {
        // Notes are ordered by due date, so a row index is a due-date rank: row 1 of the three
        // notes in cardVariables is the 15.02.2024 one. Enrolments are ordered by ID, so the last
        // row is the latest insert.
        const QList<std::pair<Dataset *, const char *>> lists = {
            {&student, "select * from OGRENCI where ID = :id"},
            {&mother, "select * from ANNEBILGISI where OGRENCIID = :id"},
            {&father, "select * from BABABILGISI where OGRENCIID = :id"},
            {&contracts, "select * from SOZLESME where OGRENCIID = :id"},
            {&notes, "select * from SENETLER where OGRENCIID = :id order by VADETARIHI"},
            {&enrolments, "select * from EGITIMLER where OGRENCIID = :id order by ID"},
        };
        for (const auto &[dataset, sql] : lists)
            dataset->setSelectSql(QLatin1String(sql));
    }
    // Binds the same id into every dataset and opens each one. A later change to a table is seen
    // only after that dataset is reopened, as cardVariables does for student.
    void open(int studentId)
    {
        for (Dataset *d : {&student, &mother, &father, &contracts, &notes, &enrolments}) {
            d->setParam(QStringLiteral("id"), studentId);
            d->open();
        }
    }
    // The interface getters are const but hand out non-const pointers, which const_cast gives from
    // the member datasets.
    Dataset *reportStudent() const override { return const_cast<Dataset *>(&student); }
    Dataset *reportMother() const override { return const_cast<Dataset *>(&mother); }
    Dataset *reportFather() const override { return const_cast<Dataset *>(&father); }
    Dataset *reportContracts() const override { return const_cast<Dataset *>(&contracts); }
    Dataset *reportNotes() const override { return const_cast<Dataset *>(&notes); }
    Dataset *reportEnrolments() const override { return const_cast<Dataset *>(&enrolments); }

    // Public so tests can move the current note and reopen the student dataset directly.
    Dataset student, mother, father, contracts, notes, enrolments;
};

// A print screen's fields.
class ScreenFields : public ReportFieldSource {
public:
    // A name absent from the map gives an invalid QVariant from value(), which the lookup reports
    // as no value, as odemesekli shows in printScreenVariables.
    QVariantMap fields;
    QVariant reportField(const QString &name) const override { return fields.value(name); }
};

QVariant valueOf(const QString &name)
{
    // An empty optional means no source answered the name. The marker must match kNoValue below
    // character for character, because the data rows compare with kNoValue.
    const std::optional<QVariant> v = ensureDmodulRapor()->RaporGetValue(name);
    return v ? *v : QVariant(QStringLiteral("<no value>"));
}

const QString kNoValue = QStringLiteral("<no value>");

} // namespace

class TestReportValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init before, and cleanup after, every test function and every data row, so each
    // run gets its own ReportFixture.
    void init() { m_fixture = std::make_unique<ReportFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void unknownNamesAndClosedScreensYieldNoValue_data();
    void unknownNamesAndClosedScreensYieldNoValue();
    void cardVariables();
    void notesPrintedInARowEachShowTheirOwnValues();
    void printScreenVariables();
    void typedAmountsReadAsShown_data();
    void typedAmountsReadAsShown();

private:
    int addStudent(const QString &sex, int motherIsGuardian);
    std::unique_ptr<ReportFixture> m_fixture;
};

// Only the user name resolves here, because this test opens no card and no print screen; card and
// screen variables therefore expect the marker. The "Kullanici" row shows that names are matched
// case-sensitively.
void TestReportValues::unknownNamesAndClosedScreensYieldNoValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("unknown") << "bilinmeyen" << QVariant(kNoValue);
    QTest::newRow("names compare exactly") << "Kullanici" << QVariant(kNoValue);
    QTest::newRow("user name") << "kullanici" << QVariant(QStringLiteral("Ayşe Öğretmen"));
    QTest::newRow("card closed: note sum") << "senetborc" << QVariant(kNoValue);
    QTest::newRow("card closed: guardian") << "veliadi" << QVariant(kNoValue);
    QTest::newRow("card closed: class") << "sinifbilgi" << QVariant(kNoValue);
    QTest::newRow("card closed: sex") << "cinsiyet" << QVariant(kNoValue);
    QTest::newRow("note print closed") << "senetyaziylagenel" << QVariant(kNoValue);
    QTest::newRow("contract print closed") << "hizmetadi" << QVariant(kNoValue);
    QTest::newRow("payments closed") << "senetyaziyla2" << QVariant(kNoValue);
}

void TestReportValues::unknownNamesAndClosedScreensYieldNoValue()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QCOMPARE(valueOf(name), value);
}

// Inserts into branch '1' with fixed names. Sex and the mother-as-guardian flag vary per test
// because veliadi and cinsiyet depend on them. Returns the new ID through lastId.
int TestReportValues::addStudent(const QString &sex, int motherIsGuardian)
{
    ReportFixture::exec(QStringLiteral("insert into OGRENCI (ADI, SOYADI, CINSIYETI, VELIANNEMI, SUBENO, KAYITTURU) "
                                       "values ('Elif', 'Kaya', :cins, :anne, '1', 1)"),
                        {{QStringLiteral("cins"), sex}, {QStringLiteral("anne"), motherIsGuardian}});
    return ReportFixture::lastId(QStringLiteral("OGRENCI"));
}

void TestReportValues::cardVariables()
{
    // The notes below sum to 500+500+250.50 = 1250.50 due and 500+100+0 = 600 paid, leaving
    // 650.50. The contract total of 1250.50 is what sozlesmeyaziyla spells out.
    const int id = addStudent(QStringLiteral("Kız"), 1);
    const QVariantMap who{{QStringLiteral("id"), id}};
    ReportFixture::exec(QStringLiteral("insert into ANNEBILGISI (OGRENCIID, ADISOYADI, TCKIMLIKNO, EVADRESI) "
                                       "values (:id, 'Zeynep Kaya', '12345678901', 'Moda Cad. 3 Kadıköy')"), who);
    ReportFixture::exec(QStringLiteral("insert into BABABILGISI (OGRENCIID, ADISOYADI, TCKIMLIKNO, EVADRESI) "
                                       "values (:id, 'Murat Kaya', '10987654321', 'İş adresi')"), who);
    ReportFixture::exec(QStringLiteral("insert into SOZLESME (OGRENCIID, TOPLAMTUTAR, SUBENO) values (:id, 1250.50, '1')"), who);
    for (const auto &[due, amount, paid] : {std::tuple{"2024-01-15", "500.00", "500.00"},
                                            std::tuple{"2024-02-15", "500.00", "100.00"},
                                            std::tuple{"2024-03-15", "250.50", "0"}})
        ReportFixture::exec(QStringLiteral("insert into SENETLER (OGRENCIID, VADETARIHI, VADEMIKTARI, ODEMEMIKTARI, SUBENO) "
                                           "values (:id, :vade, :tutar, :odenen, '1')"),
                            {{QStringLiteral("id"), id}, {QStringLiteral("vade"), QDate::fromString(QLatin1String(due), Qt::ISODate)},
                             {QStringLiteral("tutar"), QString::fromLatin1(amount)}, {QStringLiteral("odenen"), QString::fromLatin1(paid)}});
    ReportFixture::exec(QStringLiteral("insert into SINIFLAR (SINIFADI, SUBENO) values ('Papatyalar', '1')"));
    const int first = ReportFixture::lastId(QStringLiteral("SINIFLAR"));
    ReportFixture::exec(QStringLiteral("insert into SINIFLAR (SINIFADI, SUBENO) values ('Laleler', '1')"));
    const int second = ReportFixture::lastId(QStringLiteral("SINIFLAR"));
    ReportFixture::exec(QStringLiteral("insert into OGRENIMSEKLI (OGRENIMSEKLI) values ('Tam Gün')"));
    const int form = ReportFixture::lastId(QStringLiteral("OGRENIMSEKLI"));
    // Two enrolments share the same form but have different classes, so the first-row variable
    // (sinifbilgisi) and the last-row variable (sinifbilgi) can be told apart.
    for (int cls : {first, second})
        ReportFixture::exec(QStringLiteral("insert into EGITIMLER (OGRENCIID, SINIFI, OGRENIMSEKLI, SUBENO) "
                                           "values (:id, :sinif, :sekil, '1')"),
                            {{QStringLiteral("id"), id}, {QStringLiteral("sinif"), cls}, {QStringLiteral("sekil"), form}});

    CardRows card;
    card.open(id);
    ReportSources::instance().card = &card;
    // Row 1 is the second note: due 15.02.2024, 500.00 due, 100.00 paid. The current-note
    // variables below read it, while the sums read all three rows.
    QVERIFY(card.notes.setCurrentRow(1));

    QCOMPARE(valueOf(QStringLiteral("senetborc")).toDouble(), 1250.50);
    QCOMPARE(valueOf(QStringLiteral("senetalacak")).toDouble(), 600.0);
    QCOMPARE(valueOf(QStringLiteral("senetkalan")).toDouble(), 650.50);
    QCOMPARE(card.notes.currentRow(), 1);   // the walk leaves the current note where it was
    // toplamsayfa equals the note count, 3.
    QCOMPARE(valueOf(QStringLiteral("toplamsayfa")).toInt(), 3);
    QCOMPARE(valueOf(QStringLiteral("senetvadetarihi")).toString(), QStringLiteral("15.02.2024"));
    QCOMPARE(valueOf(QStringLiteral("senetodememiktari")).toString(), QStringLiteral("100,00"));
    // senetyaziyla spells the current note's paid amount (100), and senetyaziylavade spells its
    // due amount (500). The _birimsiz form drops the trailing currency word.
    QCOMPARE(valueOf(QStringLiteral("senetyaziyla")).toString(), QStringLiteral("YÜZ TL "));
    QCOMPARE(valueOf(QStringLiteral("senetyaziylavade")).toString(), QStringLiteral("BEŞYÜZ TL "));
    QCOMPARE(valueOf(QStringLiteral("senetyaziylavade_birimsiz")).toString(), QStringLiteral("BEŞYÜZ"));
    // 1250.50 splits into 1250 lira and 50 kuruş, each part spelled out and joined with " , ".
    QCOMPARE(valueOf(QStringLiteral("sozlesmeyaziyla")).toString(), QStringLiteral("BİNİKİYÜZELLİ TL , ELLİ KR "));
    // VELIANNEMI = 1 makes the mother the guardian, so the guardian's name, id number and address
    // come from ANNEBILGISI.
    QCOMPARE(valueOf(QStringLiteral("veliadi")).toString(), QStringLiteral("Zeynep Kaya"));
    QCOMPARE(valueOf(QStringLiteral("velitckimlikno")).toString(), QStringLiteral("12345678901"));
    QCOMPARE(valueOf(QStringLiteral("veliadres")).toString(), QStringLiteral("Moda Cad. 3 Kadıköy"));
    QCOMPARE(valueOf(QStringLiteral("cinsiyet")).toString(), QStringLiteral("kızım"));
    QCOMPARE(valueOf(QStringLiteral("sinifbilgisi")).toString(), QStringLiteral("Papatyalar"));
    QCOMPARE(valueOf(QStringLiteral("ogrenimbilgi")).toString(), QStringLiteral("Tam Gün"));
    QCOMPARE(valueOf(QStringLiteral("sinifbilgi")).toString(), QStringLiteral("Laleler"));  // the last enrolment

    // Father as guardian, a boy.
    ReportFixture::exec(QStringLiteral("update OGRENCI set VELIANNEMI = 0, CINSIYETI = 'Erkek' where ID = :id"), who);
    // Only the student row changed, so only that dataset needs reopening; mother and father are
    // already open.
    card.student.reopen();
    QCOMPARE(valueOf(QStringLiteral("veliadi")).toString(), QStringLiteral("Murat Kaya"));
    QCOMPARE(valueOf(QStringLiteral("cinsiyet")).toString(), QStringLiteral("oğlum"));

    // A class of another branch is not found.
    ReportFixture::exec(QStringLiteral("update SINIFLAR set SUBENO = '2' where ID = :id"), {{QStringLiteral("id"), second}});
    // The last enrolment still points at the moved class, so the lookup yields nothing rather than
    // Papatyalar from the first enrolment.
    QCOMPARE(valueOf(QStringLiteral("sinifbilgi")), QVariant(kNoValue));
}

// A note print walks the card's notes: the current-note variables follow the row printed.
void TestReportValues::notesPrintedInARowEachShowTheirOwnValues()
{
    // Three notes due 500.00, 400.00 and 250.50, with nothing paid.
    const int id = addStudent(QStringLiteral("Kız"), 1);
    for (const auto &[due, amount] : {std::pair{"2024-01-15", "500.00"}, std::pair{"2024-02-15", "400.00"},
                                      std::pair{"2024-03-15", "250.50"}})
        ReportFixture::exec(QStringLiteral("insert into SENETLER (OGRENCIID, VADETARIHI, VADEMIKTARI, ODEMEMIKTARI, SUBENO) "
                                           "values (:id, :vade, :tutar, 0, '1')"),
                            {{QStringLiteral("id"), id}, {QStringLiteral("vade"), QDate::fromString(QLatin1String(due), Qt::ISODate)},
                             {QStringLiteral("tutar"), QString::fromLatin1(amount)}});
    CardRows card;
    card.open(id);
    ReportSources::instance().card = &card;
    // Makes card.notes reachable under the name rpSenetler, which the master band's DataSetName
    // uses. The registration object lives until the end of this function.
    const ReportDatasetRegistration registration(QStringLiteral("rpSenetler"), &card.notes);

    TdmodulRapor *rapor = ensureDmodulRapor();
    // The master band prints once per note with the current-note variables. The summary prints
    // once after the band, with the sum and the count.
    QVERIFY(rapor->Rapor.loadData(R"(<TfrxReport><TfrxReportPage Name="Page1">
<TfrxMasterData Name="MasterData1" Height="20" Top="0" Width="718" DataSetName="rpSenetler">
  <TfrxMemoView Name="Senet" Width="700" Height="18" Text="[senetvadetarihi] [senetyaziylavade]"/>
</TfrxMasterData>
<TfrxReportSummary Name="Ozet" Height="20" Top="40" Width="718">
  <TfrxMemoView Name="Toplam" Width="700" Height="18" Text="[senetborc] / [toplamsayfa]"/>
</TfrxReportSummary></TfrxReportPage></TfrxReport>)"));
    // texts(0) lists the first page's memo texts in order: three band rows, then the summary. The
    // summary shows 500+400+250.50 = 1150.50 printed as "1150,5", and the count 3.
    QCOMPARE(rapor->prepare().texts(0),
             QStringList({QStringLiteral("15.01.2024 BEŞYÜZ TL "), QStringLiteral("15.02.2024 DÖRTYÜZ TL "),
                          QStringLiteral("15.03.2024 İKİYÜZELLİ TL , ELLİ KR "), QStringLiteral("1150,5 / 3")}));
}

void TestReportValues::printScreenVariables()
{
    // Three print screens are registered at once, and each variable is answered by the screen it
    // belongs to.
    ScreenFields notePrint, contractPrint, payments;
    // 7525 cents is 75.25, spelled as 75 lira and 25 kuruş.
    notePrint.fields = {{QStringLiteral("vtarihi"), QStringLiteral("01.09.2024")},
                        {QStringLiteral("sgeneltutar"), QVariant::fromValue(Decimal::fromCents(7525))}};
    contractPrint.fields = {{QStringLiteral("hizmetadi"), QStringLiteral("Tam Gün Eğitim")}};
    payments.fields = {{QStringLiteral("ISLEMTUTARI"), 0.99}};
    ReportSources::instance().notePrint = &notePrint;
    ReportSources::instance().contractPrint = &contractPrint;
    ReportSources::instance().notePayments = &payments;

    QCOMPARE(valueOf(QStringLiteral("vtarihi")).toString(), QStringLiteral("01.09.2024"));
    QCOMPARE(valueOf(QStringLiteral("senetyaziylagenel")).toString(), QStringLiteral("YETMİŞBEŞ TL , YİRMİBEŞ KR "));
    QCOMPARE(valueOf(QStringLiteral("hizmetadi")).toString(), QStringLiteral("Tam Gün Eğitim"));
    QCOMPARE(valueOf(QStringLiteral("odemesekli")), QVariant(kNoValue));   // a field the screen does not fill
    // 0.99 has a zero lira part, which prints as nothing before " TL".
    QCOMPARE(valueOf(QStringLiteral("senetyaziyla2")).toString(), QStringLiteral(" TL , DOKSANDOKUZ KR "));
}

KURS_REGISTER_TEST(TestReportValues)
void TestReportValues::typedAmountsReadAsShown_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("words");
    QTest::newRow("grouped with kuruş") << "1.250,50" << QVariant(QStringLiteral("BİNİKİYÜZELLİ TL , ELLİ KR "));
    // The dot is read as a thousands separator, so this is 1250, not 1.25.
    QTest::newRow("thousands dot") << "1.250" << QVariant(QStringLiteral("BİNİKİYÜZELLİ TL "));
    QTest::newRow("plain comma") << "75,25" << QVariant(QStringLiteral("YETMİŞBEŞ TL , YİRMİBEŞ KR "));
    // Text that is not a number gives the marker.
    QTest::newRow("not an amount") << "peşin" << QVariant(kNoValue);
}

// A print screen may hand over the text of its money field, in the format users see.
void TestReportValues::typedAmountsReadAsShown()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, words);
    // The amount is stored as a string rather than a Decimal, so the lookup has to parse it in the
    // format shown to users.
    ScreenFields notePrint;
    notePrint.fields = {{QStringLiteral("sgeneltutar"), typed}};
    ReportSources::instance().notePrint = &notePrint;
    QCOMPARE(valueOf(QStringLiteral("senetyaziylagenel")), words);
}

#include "TestReportValues.moc"
