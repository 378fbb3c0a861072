/*
 * Builds one demo school database from fixed options and checks it with data-driven SQL.
 * invariantHolds runs queries that count rows breaking a rule and expects 0 from each.
 * everyKindOccurs runs counts that must each be positive, so every kind of row appears at least
 * once. sameSeedSameSchool builds a second database from the same options and compares the two.
 * initTestCase must run first, because the first two tests read the shared m_db that it generates.
 */
#include "TestDatabase.h"
#include "TestMain.h"

#include "DemoGenerator.h"

#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <memory>

using namespace Qt::StringLiterals;

// The demo school must hold together the way the screens and reports expect:
// plans add up, payments match the cash book, every kind of row occurs, and one
// seed always gives the same school.
class TestDemoGenerator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void invariantHolds_data();
    void invariantHolds();
    void everyKindOccurs_data();
    void everyKindOccurs();
    void sameSeedSameSchool();

private:
    // The queries below hard-code values that must stay in step with these options: the 300 in the
    // first invariant and the date 2025-03-17 in the future and overdue checks.
    static DemoOptions options();
    // Opens a new connection on the file's path with the test credentials and fills it by running
    // the generator. The caller owns the returned connection. cleanupTestCase drops the connection
    // before the file it points at.
    static std::unique_ptr<Database> generate(const TestDatabase &file, const DemoOptions &options);
    // Returns the first field of the first row as text. That is why the invariants compare against
    // the string "0".
    static QString scalar(Database &db, const QString &sql);

    // The database file that the whole test case uses.
    std::unique_ptr<TestDatabase> m_file;
    // The connection holding the generated school. All data rows of invariantHolds and
    // everyKindOccurs read it, so generation runs once and not once per row.
    std::unique_ptr<Database> m_db;
};

DemoOptions TestDemoGenerator::options()
{
    DemoOptions o;
    o.students = 300;
    o.branches = 2;
    o.seed = 7;
    o.today = QDate(2025, 3, 17);
    return o;
}

std::unique_ptr<Database> TestDemoGenerator::generate(const TestDatabase &file, const DemoOptions &options)
{
    auto db = std::make_unique<Database>();
    db->connect(file.path(), TestDatabase::user(), TestDatabase::password());
    // The generator is a temporary, and run() finishes before the connection is handed back.
    DemoGenerator(*db, options).run();
    return db;
}

QString TestDemoGenerator::scalar(Database &db, const QString &sql)
{
    // Each query gets its own transaction, committed right after reading, so no transaction stays
    // open between data rows.
    Transaction tr(&db);
    Query q(&tr);
    q.setSql(sql);
    q.exec();
    // The value is copied out before the query is closed.
    const QString value = q.value(0).toString();
    q.close();
    tr.commit();
    return value;
}

void TestDemoGenerator::initTestCase()
{
    // Called before the first database access.
    registerDecimalType();
    m_file = std::make_unique<TestDatabase>();
    m_db = generate(*m_file, options());
}

void TestDemoGenerator::cleanupTestCase()
{
    m_db.reset();
    // Released after m_db, so the connection never outlives its file.
    m_file.reset();
}

void TestDemoGenerator::invariantHolds_data()
{
    // Each query must produce exactly one number.
    QTest::addColumn<QString>("violations");  // counts rows that break the rule

    // Yields 300 minus the student rows. For example, 298 rows give 2 and the row fails, and 301
    // rows give -1, which also fails.
    QTest::newRow("every student was written") << u"SELECT 300 - COUNT(*) FROM OGRENCI"_s;
    QTest::newRow("a fixture stands in a class of its own branch")
        << u"SELECT COUNT(*) FROM DEMIRBASLAR D WHERE NOT EXISTS (SELECT 1 FROM SINIFLAR S "
           "WHERE S.SINIFADI = D.SINIFADI AND S.SUBENO = D.SUBENO)"_s;
    QTest::newRow("remaining = total - down payment")
        << u"SELECT COUNT(*) FROM SOZLESME WHERE KALANTUTAR <> TOPLAMTUTAR - PESINAT"_s;
    // The comparison is exact, with no tolerance. COALESCE turns "no notes" into 0, so a contract
    // with nothing remaining and no notes passes.
    QTest::newRow("a contract's notes add up to its remaining amount to the kuruş")
        << u"SELECT COUNT(*) FROM SOZLESME S WHERE S.KALANTUTAR <> (SELECT COALESCE(SUM(N.VADEMIKTARI), 0) "
           "FROM SENETLER N WHERE N.SOZLESMENO = S.ID AND N.SENETTURU = 'Sözleşme Senedi')"_s;
    QTest::newRow("number of notes is the contract's")
        << u"SELECT COUNT(*) FROM SOZLESME S WHERE S.VADESAYISI <> (SELECT COUNT(*) FROM SENETLER N "
           "WHERE N.SOZLESMENO = S.ID)"_s;
    // COALESCE on both sides makes an unpaid note with a null paid amount and no cash rows count
    // as matching (0 = 0).
    QTest::newRow("a contract note's paid amount is its collections in the cash book")
        << u"SELECT COUNT(*) FROM SENETLER N WHERE N.SENETTURU = 'Sözleşme Senedi' AND "
           "COALESCE(N.ODEMEMIKTARI, 0) <> (SELECT COALESCE(SUM(K.ISLEMTUTARI), 0) FROM KASA K "
           "WHERE K.REFERANSID = N.ID AND K.REFERANSTURU = 'Sözleşme Senet Tahsilatı')"_s;
    QTest::newRow("an activity note's paid amount is its collections in the cash book")
        << u"SELECT COUNT(*) FROM SENETLER N WHERE N.REFERANS = 'Etkinlik Öğrenci' AND "
           "COALESCE(N.ODEMEMIKTARI, 0) <> (SELECT COALESCE(SUM(K.ISLEMTUTARI), 0) FROM KASA K "
           "WHERE K.REFERANSID = N.ID AND K.REFERANSTURU = 'Etkinlik Senet Tahsilatı')"_s;
    // For each participant, the count of their 'Etkinlik Öğrenci' notes must equal the count of
    // the activity's 'Etkinlik Tanim' plan rows.
    QTest::newRow("every participant holds one note per plan row of the activity")
        << u"SELECT COUNT(*) FROM FAALIYETLEROGRENCI P WHERE (SELECT COUNT(*) FROM SENETLER N WHERE "
           "N.REFERANS = 'Etkinlik Öğrenci' AND N.REFERANSID = P.FAALIYETID AND N.OGRENCIID = P.OGRENCIID) <> "
           "(SELECT COUNT(*) FROM SENETLER N WHERE N.REFERANS = 'Etkinlik Tanim' AND N.REFERANSID = P.FAALIYETID)"_s;
    QTest::newRow("a cancelled activity note holds no payment")
        << u"SELECT COUNT(*) FROM SENETLER WHERE REFERANS = 'Etkinlik Öğrenci' AND IPTAL = 1 "
           "AND COALESCE(ODEMEMIKTARI, 0) <> 0"_s;
    QTest::newRow("a down payment row books the contract's down payment")
        << u"SELECT COUNT(*) FROM KASA K WHERE K.REFERANSTURU = 'Sözleşme Peşinatı' AND NOT EXISTS "
           "(SELECT 1 FROM SOZLESME S WHERE S.ID = K.REFERANSID AND S.PESINAT = K.ISLEMTUTARI)"_s;
    QTest::newRow("every down payment has its row")
        << u"SELECT COUNT(*) FROM SOZLESME S WHERE S.PESINAT > 0 AND NOT EXISTS (SELECT 1 FROM KASA K "
           "WHERE K.REFERANSTURU = 'Sözleşme Peşinatı' AND K.REFERANSID = S.ID)"_s;
    // Flags contracts with no enrolment line at all, and contracts with a line whose student, term
    // or branch differs from the contract's.
    QTest::newRow("a contract pays for enrolment lines of its student and term")
        << u"SELECT COUNT(*) FROM SOZLESME S WHERE NOT EXISTS (SELECT 1 FROM EGITIMLER E WHERE E.SOZLESMENO = S.ID) "
           "OR EXISTS (SELECT 1 FROM EGITIMLER E WHERE E.SOZLESMENO = S.ID AND (E.OGRENCIID <> S.OGRENCIID "
           "OR E.DONEMI <> S.DONEMID OR E.SUBENO <> S.SUBENO))"_s;
    // Adds two violation counts. Selecting from the one-row RDB$DATABASE keeps the result to a
    // single row.
    QTest::newRow("a contract's notes and down payment are its student's")
        << u"SELECT (SELECT COUNT(*) FROM SENETLER N JOIN SOZLESME S ON S.ID = N.SOZLESMENO WHERE "
           "N.OGRENCIID <> S.OGRENCIID OR N.DONEMID <> S.DONEMID OR N.SUBENO <> S.SUBENO) + (SELECT COUNT(*) "
           "FROM KASA K JOIN SOZLESME S ON S.ID = K.REFERANSID WHERE K.REFERANSTURU = 'Sözleşme Peşinatı' "
           "AND (K.OGRENCIID <> S.OGRENCIID OR K.SUBENO <> S.SUBENO)) FROM RDB$DATABASE"_s;
    QTest::newRow("staff payments point to staff")
        << u"SELECT COUNT(*) FROM KASA K WHERE K.REFERANSTURU = 'Personel Ödemesi' AND (K.ISLEMTURU <> 2 "
           "OR NOT EXISTS (SELECT 1 FROM PERSONEL P WHERE P.ID = K.REFERANSID))"_s;
    QTest::newRow("free entries point nowhere")
        << u"SELECT COUNT(*) FROM KASA WHERE REFERANSTURU IN ('Kasa Tahsilat', 'Kasa Ödeme') "
           "AND REFERANSID IS NOT NULL"_s;
    QTest::newRow("cash row type names resolve")
        << u"SELECT COUNT(*) FROM KASA K WHERE NOT EXISTS (SELECT 1 FROM VW_GELIR_GIDERLER G WHERE G.ID = K.ISLEM)"_s;
    QTest::newRow("no movement in the future")
        << u"SELECT COUNT(*) FROM KASA WHERE ISLEMTARIHI > DATE '2025-03-17'"_s;
    QTest::newRow("every bank cash row has its bank movement")
        << u"SELECT COUNT(*) FROM KASA K WHERE K.ISLEMSEKLI = 'Banka' AND NOT EXISTS "
           "(SELECT 1 FROM BANKAHAREKET B WHERE B.KASAID = K.ID AND B.TUTARI = K.ISLEMTUTARI)"_s;
    // The inner SUM gives each branch's net cash for a day, and the windowed SUM turns that into a
    // running balance per branch ordered by day. For example, +100 on one day and -150 the next
    // give balances 100 and -50, which is one violation. Only 'Nakit' rows count.
    QTest::newRow("the cash box never ends a day below zero")
        << u"SELECT COUNT(*) FROM (SELECT SUM(SUM(IIF(ISLEMTURU = 1, ISLEMTUTARI, -ISLEMTUTARI))) "
           "OVER (PARTITION BY SUBENO ORDER BY ISLEMTARIHI) BALANCE FROM KASA WHERE ISLEMSEKLI = 'Nakit' "
           "GROUP BY SUBENO, ISLEMTARIHI) WHERE BALANCE < 0"_s;
    // The same running-balance check, over the bank movements per branch and day.
    QTest::newRow("the bank never ends a day below zero")
        << u"SELECT COUNT(*) FROM (SELECT SUM(SUM(IIF(ISLEMTURU = 1, TUTARI, -TUTARI))) "
           "OVER (PARTITION BY SUBENO ORDER BY TARIH) BALANCE FROM BANKAHAREKET GROUP BY SUBENO, TARIH) "
           "WHERE BALANCE < 0"_s;
    // Groups transfer rows by branch and day, income positive and expense negative. A transfer of
    // 500 booked as 500 in and 500 out sums to 0. Any nonzero day counts as a violation.
    QTest::newRow("a transfer puts into the bank or the box what it takes from the other")
        << u"SELECT COUNT(*) FROM (SELECT K.SUBENO, K.ISLEMTARIHI FROM KASA K JOIN VW_GELIR_GIDERLER G "
           "ON G.ID = K.ISLEM WHERE G.GELIRADI = 'Kasa-Banka Virmanı' GROUP BY 1, 2 "
           "HAVING SUM(IIF(K.ISLEMTURU = 1, K.ISLEMTUTARI, -K.ISLEMTUTARI)) <> 0)"_s;
    QTest::newRow("received card instalments reached the bank")
        << u"SELECT COUNT(*) FROM KKARTITAKSIT T WHERE T.ODEMEDURUMU = 1 AND NOT EXISTS "
           "(SELECT 1 FROM BANKAHAREKET B WHERE B.KKARTID = T.ID AND B.HAREKETTURU = 'Kredi Kartı İşlemi')"_s;
    QTest::newRow("enrolments sit in a class of their own branch")
        << u"SELECT COUNT(*) FROM EGITIMLER E JOIN SINIFLAR C ON C.ID = E.SINIFI WHERE C.SUBENO <> E.SUBENO"_s;
    QTest::newRow("members of a term are of its branch")
        << u"SELECT COUNT(*) FROM DONEMOGRENCI M JOIN DONEM D ON D.ID = M.DONEM JOIN OGRENCI O "
           "ON O.ID = M.OGRENCIID WHERE D.SUBENO <> O.SUBENO"_s;
    QTest::newRow("the default terms are the story's school year")
        << u"SELECT COUNT(*) FROM DONEM WHERE VARSAYILAN = 1 AND DONEMADI <> '2024-2025'"_s;
    QTest::newRow("one default term per branch")
        << u"SELECT COUNT(*) FROM KURUM K WHERE (SELECT COUNT(*) FROM DONEM D WHERE D.SUBENO = K.SUBENO "
           "AND D.VARSAYILAN = 1) <> 1"_s;
    QTest::newRow("one absence per student and day")
        << u"SELECT COUNT(*) FROM (SELECT OGRENCIID, TARIH FROM DEVAMSIZLIK GROUP BY OGRENCIID, TARIH "
           "HAVING COUNT(*) > 1)"_s;
    // Counts roll calls per student, class and mode, and compares the count with the lessons
    // summed over matching enrolments. With no matching enrolment, COALESCE gives 0, so any roll
    // call there is a violation.
    QTest::newRow("a roll call is of one of the student's enrolments, within the lessons bought")
        << u"SELECT COUNT(*) FROM (SELECT Y.OGRENCIID, Y.SINIFI, Y.OGRENIMSEKLI, COUNT(*) TAKEN FROM YOKLAMA Y "
           "GROUP BY 1, 2, 3) T WHERE T.TAKEN > COALESCE((SELECT SUM(E.TOPLAMSEANS) FROM EGITIMLER E "
           "WHERE E.OGRENCIID = T.OGRENCIID AND E.SINIFI = T.SINIFI AND E.OGRENIMSEKLI = T.OGRENIMSEKLI), 0)"_s;
    // One row for each of the four tables. A detail row fails when its student is missing (the
    // LEFT JOIN gives a null KAYITTURU, which IS DISTINCT FROM 1), when the student is not kind 1,
    // or when the student has more than one row.
    for (const QString &table : {u"OGRENCI_KIMLIK"_s, u"OGRENCI_DETAY"_s, u"OGRENCI_SAGLIK"_s, u"OGRENCI_UCUNCUKISI"_s})
        QTest::newRow(qPrintable(table + u": one row per registered student"_s))
            << u"SELECT COUNT(*) FROM %1 R LEFT JOIN OGRENCI O ON O.ID = R.OGRENCIID WHERE O.KAYITTURU IS DISTINCT FROM 1 "
               "OR (SELECT COUNT(*) FROM %1 X WHERE X.OGRENCIID = R.OGRENCIID) > 1"_s.arg(table);
    // A sibling's full name must end in a space and the student's surname, as in 'Ali Yılmaz' for
    // 'Yılmaz'.
    QTest::newRow("siblings are of one family")
        << u"SELECT COUNT(*) FROM KARDESLERI K JOIN OGRENCI O ON O.ID = K.OGRENCIID "
           "WHERE K.ADISOYADI NOT LIKE '% ' || O.SOYADI"_s;
    // COUNT(*) minus COUNT(DISTINCT) counts the duplicates. A null school number also counts,
    // because COUNT(DISTINCT) skips nulls.
    QTest::newRow("school numbers are unique")
        << u"SELECT COUNT(*) - COUNT(DISTINCT OKULNO) FROM OGRENCI WHERE KAYITTURU = 1"_s;
}

void TestDemoGenerator::invariantHolds()
{
    QFETCH(QString, violations);
    // A non-numeric or multi-row result cannot match the string "0".
    QCOMPARE(scalar(*m_db, violations), u"0"_s);
}

void TestDemoGenerator::everyKindOccurs_data()
{
    // Each query counts rows of one kind that must be present.
    QTest::addColumn<QString>("count");

    const QStringList references = {u"Sözleşme Peşinatı"_s, u"Sözleşme Senet Tahsilatı"_s,
                                    u"Etkinlik Senet Tahsilatı"_s, u"Kasa Tahsilat"_s, u"Kasa Ödeme"_s,
                                    u"Personel Ödemesi"_s};
    // Every cash reference type in the list must be booked at least once.
    for (const QString &reference : references)
        QTest::newRow(qPrintable(u"cash row "_s + reference))
            << u"SELECT COUNT(*) FROM KASA WHERE REFERANSTURU = '%1'"_s.arg(reference);
    const QStringList states = {u"Bekliyor"_s, u"Devam Ediyor"_s, u"Tamamladı"_s, u"Dondurdu"_s, u"İptal"_s};
    for (const QString &state : states)
        QTest::newRow(qPrintable(u"enrolment "_s + state))
            << u"SELECT COUNT(*) FROM EGITIMLER WHERE DURUMU = '%1'"_s.arg(state);
    QTest::newRow("paid note") << u"SELECT COUNT(*) FROM SENETLER WHERE ODEMEDURUMU = 1"_s;
    QTest::newRow("partly paid note")
        << u"SELECT COUNT(*) FROM SENETLER WHERE ODEMEMIKTARI > 0 AND ODEMEDURUMU = 0"_s;
    // An overdue note here has no payment at all, is not cancelled, and fell due before the
    // options' today.
    QTest::newRow("overdue unpaid note")
        << u"SELECT COUNT(*) FROM SENETLER WHERE ODEMEMIKTARI IS NULL AND IPTAL = 0 "
           "AND VADETARIHI < DATE '2025-03-17'"_s;
    QTest::newRow("cancelled note") << u"SELECT COUNT(*) FROM SENETLER WHERE IPTAL = 1"_s;
    QTest::newRow("cash box deposit in the bank")
        << u"SELECT COUNT(*) FROM KASA K JOIN BANKAHAREKET B ON B.KASAID = K.ID WHERE K.ISLEMSEKLI = 'Banka' "
           "AND B.ISLEMTURU = 1 AND K.ACIKLAMA = 'Kasadan bankaya nakit yatırıldı'"_s;
    QTest::newRow("card collection of a note reaching the bank")
        << u"SELECT COUNT(*) FROM KKARTITAKSIT T JOIN BANKAHAREKET B ON B.KKARTID = T.ID WHERE T.SENETID IS NOT NULL"_s;
    QTest::newRow("note with the lawyer")
        << u"SELECT COUNT(*) FROM SENETLER N JOIN AVUKATTAKISENET A ON A.SENETNO = N.ID WHERE N.AVUKATDURUM = 1"_s;
    QTest::newRow("candidate") << u"SELECT COUNT(*) FROM OGRENCI WHERE KAYITTURU = 0"_s;
    QTest::newRow("student without a father's record")
        << u"SELECT COUNT(*) FROM OGRENCI O WHERE NOT EXISTS (SELECT 1 FROM BABABILGISI B WHERE B.OGRENCIID = O.ID)"_s;
    // Counts surname-and-address groups with more than one student, which is how the data shows
    // siblings.
    QTest::newRow("siblings") << u"SELECT COUNT(*) FROM (SELECT SOYADI, OGRENCIADRES FROM OGRENCI "
                                 "GROUP BY SOYADI, OGRENCIADRES HAVING COUNT(*) > 1)"_s;
    QTest::newRow("student in several terms")
        << u"SELECT COUNT(*) FROM (SELECT OGRENCIID FROM DONEMOGRENCI GROUP BY OGRENCIID HAVING COUNT(*) > 1)"_s;
    QTest::newRow("absence") << u"SELECT COUNT(*) FROM DEVAMSIZLIK"_s;
    for (const QString &call : {u"Geldi"_s, u"Gelmedi"_s})
        QTest::newRow(qPrintable(u"roll call "_s + call))
            << u"SELECT COUNT(*) FROM YOKLAMA WHERE ISLEM = '%1'"_s.arg(call);
    for (const QString &table : {u"OGRENCI_KIMLIK"_s, u"OGRENCI_DETAY"_s, u"OGRENCI_SAGLIK"_s, u"OGRENCI_UCUNCUKISI"_s,
                                 u"ALERJILERI"_s, u"KARDESLERI"_s, u"BIRLIKTEYASADIKLARI"_s, u"OGRENCI_EKSIKEVRAKLAR"_s})
        QTest::newRow(qPrintable(u"student detail "_s + table)) << u"SELECT COUNT(*) FROM %1"_s.arg(table);
    QTest::newRow("what the card's first tab shows")
        << u"SELECT COUNT(*) FROM OGRENCI WHERE OZELALAN3 IS NOT NULL AND TANIDIKMI = 1 AND OGRENCIISTEL IS NOT NULL"_s;
    QTest::newRow("staff member who left") << u"SELECT COUNT(*) FROM PERSONEL WHERE DURUMU = 1"_s;
    QTest::newRow("half day of leave")
        << u"SELECT COUNT(*) FROM PERSONELIZIN I JOIN PERSONEL P ON P.ID = I.PERSONELID WHERE I.GUNTURU = 0.5"_s;
    QTest::newRow("job application") << u"SELECT COUNT(*) FROM INSANKAYNAKLARI"_s;
    QTest::newRow("broken fixture") << u"SELECT COUNT(*) FROM DEMIRBASLAR WHERE DURUMU = 'Bozuk'"_s;
    // The Turkish letters in these literals must survive both storage and comparison.
    QTest::newRow("Turkish letters stored and found")
        << u"SELECT COUNT(*) FROM OGRENCI WHERE SOYADI IN ('Yılmaz', 'Şahin', 'Öztürk', 'Çelik', 'Güneş')"_s;
}

void TestDemoGenerator::everyKindOccurs()
{
    QFETCH(QString, count);
    // Text that is not a number converts to 0 and fails. The query itself is printed as the
    // failure message.
    QVERIFY2(scalar(*m_db, count).toLongLong() > 0, qPrintable(count));
}

void TestDemoGenerator::sameSeedSameSchool()
{
    // A second, separate database file, so nothing is shared with m_db.
    TestDatabase again;
    std::unique_ptr<Database> db = generate(again, options());
    // First, every table must have the same number of rows.
    QCOMPARE(DemoGenerator::rowCounts(*db), DemoGenerator::rowCounts(*m_db));
    // Joins three sums with '/': the cash amounts, and the student names and dates hashed modulo
    // 1000003. Sums do not depend on row order or ids, so only content differences that change a
    // sum show up.
    const QString fingerprint =
        u"SELECT CAST(SUM(ISLEMTUTARI) AS VARCHAR(30)) || '/' || CAST(SUM(MOD(HASH(OGRENCIADI), 1000003)) AS VARCHAR(30)) "
        "|| '/' || CAST(SUM(MOD(HASH(ISLEMTARIHI), 1000003)) AS VARCHAR(30)) FROM KASA"_s;
    QCOMPARE(scalar(*db, fingerprint), scalar(*m_db, fingerprint));
}

KURS_REGISTER_TEST(TestDemoGenerator)
#include "tst_demo_generator.moc"
