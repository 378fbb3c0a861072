// The meal plan, its dish lists and the report of the children who eat at school.
#include "AdminFixture.h"
#include "NewDatabase.h"
#include "TestMain.h"
#include "UserActions.h"
#include "meals/uRaporYemek.h"
#include "meals/uYemekPlan.h"
#include "meals/uYemekPlanEkle.h"
#include "meals/uYemekTanim.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/MessageRecorder.h"
#include "session/Oturum.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// Adds the test's meal-plan inserts and reads on top of the admin fixture's database.
class MealDb : public AdminFixture {
public:
    int addDay(const QDate &date, const QString &morning)
    {
        // The day name is stored as the fixed text 'Gün', and only the morning meal is filled.
        return insert(u"insert into yemekprogrami (tarih, gun, sabah) values (:p0, 'Gün', :p1)"_s, {date, morning});
    }
    // The column name is formatted into the SQL, so only the test's own constant names are passed
    // to it.
    QVariant stored(const QString &column, int id)
    {
        return scalar(u"select %1 from yemekprogrami where id = :p0"_s.arg(column), {id});
    }
    // A child of the active term; `meals` 1 when he eats at school, with an enrolment of `status` unless null.
    int addChild(const QString &name, int meals, const QVariant &status)
    {
        // The meals flag goes into ogrenci.tanidikmi. The mother's record carries one shared phone
        // number, which the report test looks for.
        const int id = addStudent(name, u"Yılmaz"_s);
        sql(u"update ogrenci set tanidikmi = :p0 where id = :p1"_s, {meals, id});
        addMember(1, id);
        if (!status.isNull())
            insert(u"insert into egitimler (ogrenciid, donemi, durumu) values (:p0, 1, :p1)"_s, {id, status});
        insert(u"insert into annebilgisi (ogrenciid, adisoyadi, ceptelefonu) values (:p0, :p1, '0532 111 22 33')"_s,
               {id, u"Anne "_s + name});
        return id;
    }
};

// In the dish list: adds the dish when it is new and chooses it into the plan.
void chooseDish(TfrmYemekTanim *dishes, const QString &dish)
{
    if (!dishes->tblYemekTanim()->locate(u"ACIKLAMA"_s, dish)) {
        typeText(dishes->edtAciklama, dish);
        QTest::keyClick(dishes->edtAciklama, Qt::Key_Return);
        QVERIFY(dishes->edtAciklama->text().isEmpty());
        QVERIFY(dishes->tblYemekTanim()->locate(u"ACIKLAMA"_s, dish));
    }
    click(dishes->btnSec);
}

} // namespace

class TestMeals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newDayWithChosenDishes();
    void dishesChosenThenClosedAreNotStoredByALaterDelete();
    void dayWithoutDateIsRefused();
    void oneWindowPrintsThePlan();
    void mealReportListsTheChildrenWhoEat();
};

void TestMeals::newDayWithChosenDishes()
{
    MealDb db;
    TfrmYemekPlan list;
    list.show();
    const QDate sunday(2026, 12, 20);
    onScreen<TfrmYemekPlanEkle>(list.btnYeniKayit, [&](TfrmYemekPlanEkle *entry) {
        // The entry opens on today's date; selecting it all lets the typed date replace it.
        QCOMPARE(entry->edtTarih->date(), QDate::currentDate());
        entry->edtTarih->setFocus();
        entry->edtTarih->selectAll();
        typeText(entry->edtTarih, u"20.12.2026"_s);
        typeText(entry->edtIlgili, u"Aşçı Hüseyin"_s);
        onScreen<TfrmYemekTanim>(entry->btnSecOgle, [](TfrmYemekTanim *dishes) {
            QCOMPARE(dishes->windowTitle(), u"Yemek Tanım"_s);
            chooseDish(dishes, u"Mercimek Çorbası"_s);
            chooseDish(dishes, u"Pirinç Pilavı"_s);
        });
        // Each chosen dish is appended as " , dish", even to an empty memo, which is why the text
        // starts with " , ".
        QCOMPARE(entry->memOgle->toPlainText(), u" , Mercimek Çorbası , Pirinç Pilavı"_s);
        click(entry->btnKaydet);
    });
    QCOMPARE(list.tblYemekPlan()->rowCount(), 1);
    const int id = list.tblYemekPlan()->value(u"ID"_s).toInt();
    QCOMPARE(db.stored(u"TARIH"_s, id).toDate(), sunday);
    // The day name is derived from the typed date; 20.12.2026 is stored as "Pazar".
    QCOMPARE(db.stored(u"GUN"_s, id).toString(), u"Pazar"_s);
    QCOMPARE(db.stored(u"ILGILI"_s, id).toString(), u"Aşçı Hüseyin"_s);
    QCOMPARE(db.stored(u"OGLE"_s, id).toString(), u" , Mercimek Çorbası , Pirinç Pilavı"_s);
    // The morning memo was never touched, so it is stored as null rather than as an empty string.
    QVERIFY(db.stored(u"SABAH"_s, id).isNull());
    // Dishes added from the midday button are stored with the type 'Öğle'. This is why the morning
    // list below shows none of them.
    QCOMPARE(db.count(u"select count(*) from yemektanim where turu = 'Öğle'"_s), 2);

    // Another meal's list does not offer the midday dishes; a dish deleted goes at once.
    onScreen<TfrmYemekPlanEkle>(list.btnIncele, [](TfrmYemekPlanEkle *entry) {
        onScreen<TfrmYemekTanim>(entry->btnSecSabah, [](TfrmYemekTanim *dishes) {
            QCOMPARE(dishes->tblYemekTanim()->rowCount(), 0);
        });
        onScreen<TfrmYemekTanim>(entry->btnSecOgle, [](TfrmYemekTanim *dishes) {
            MessageRecorder messages;
            messages.answerYes();
            // Deleting a dish asks a yes/no question, and the yes answer removes the row at once,
            // without the plan being saved.
            click(dishes->btnSil);
            QCOMPARE(messages.last().text, u"Silmek İstiyor musunuz?"_s);
        });
    });
    QCOMPARE(db.count(u"select count(*) from yemektanim"_s), 1);
}

void TestMeals::dishesChosenThenClosedAreNotStoredByALaterDelete()
{
    MealDb db;
    const int kept = db.addDay(QDate(2026, 12, 14), u"Peynir"_s);
    db.addDay(QDate(2026, 12, 15), u"Zeytin"_s);
    TfrmYemekPlan list;
    list.show();
    onScreen<TfrmYemekPlanEkle>(list.btnIncele, [](TfrmYemekPlanEkle *entry) {
        // Bal is chosen into the existing day's morning memo, which then shows "Peynir , Bal". The
        // entry is then closed without saving.
        onScreen<TfrmYemekTanim>(entry->btnSecSabah, [](TfrmYemekTanim *dishes) { chooseDish(dishes, u"Bal"_s); });
        QCOMPARE(entry->memSabah->toPlainText(), u"Peynir , Bal"_s);
        click(entry->btnKapat);
    });
    QCOMPARE(list.tblYemekPlan()->value(u"SABAH"_s).toString(), u"Peynir"_s);
    // A new day closed unsaved leaves no row either.
    onScreen<TfrmYemekPlanEkle>(list.btnYeniKayit, [](TfrmYemekPlanEkle *entry) { click(entry->btnKapat); });
    QCOMPARE(list.tblYemekPlan()->rowCount(), 2);

    // Deleting the last row must remove only that day. The kept day's morning must still read
    // "Peynir", without the Bal chosen earlier.
    list.tblYemekPlan()->last();
    MessageRecorder messages;
    messages.answerYes();
    click(list.btnSil);
    QCOMPARE(db.count(u"select count(*) from yemekprogrami"_s), 1);
    QCOMPARE(db.stored(u"SABAH"_s, kept).toString(), u"Peynir"_s);
}

void TestMeals::dayWithoutDateIsRefused()
{
    MealDb db;
    TfrmYemekPlan list;
    list.show();
    MessageRecorder messages;
    onScreen<TfrmYemekPlanEkle>(list.btnYeniKayit, [&](TfrmYemekPlanEkle *entry) {
        entry->edtTarih->setFocus();
        entry->edtTarih->selectAll();
        // Backspace after select-all empties the date field, so the save is refused with the
        // warning and no row is written.
        QTest::keyClick(entry->edtTarih, Qt::Key_Backspace);
        typeText(entry->memSabah, u"Simit"_s);
        click(entry->btnKaydet);
        QCOMPARE(messages.last().caption, u"Uyarı"_s);
        QCOMPARE(messages.last().text, u"Planın tarihini giriniz!"_s);
    });
    QCOMPARE(db.count(u"select count(*) from yemekprogrami"_s), 0);
}

void TestMeals::oneWindowPrintsThePlan()
{
    MealDb db;
    db.addDay(QDate(2026, 12, 14), u" , Haşlanmış Yumurta , Domates"_s);
    db.addDay(QDate(2027, 1, 4), u"Ocak kahvaltısı"_s);
    TfrmYemekPlan *first = TfrmYemekPlan::showSingle();
    // A second showSingle call returns the window already open, not a new one.
    QCOMPARE(TfrmYemekPlan::showSingle(), first);
    QVERIFY(first->windowFlags() & Qt::WindowStaysOnTopHint);
    // The end date 31.12.2026 keeps the December day in the printout and leaves out the January
    // one.
    first->edtTarih2->setDate(QDate(2026, 12, 31));
    click(first->btnSorgula);
    Oturum.designFolder = projectSourceDir() + u"/templates"_s;  // the template the program ships
    const QString printed = previewText(first->btnYazdir);
    QVERIFY2(printed.contains(u"Haşlanmış Yumurta"_s), qPrintable(printed));
    QVERIFY(printed.contains(u"14.12.2026"_s));
    QVERIFY(!printed.contains(u"Ocak kahvaltısı"_s));
    QPointer<TfrmYemekPlan> closed = first;
    first->close();
    // QTRY_VERIFY waits for the closed window's deferred deletion, which clears the QPointer.
    QTRY_VERIFY(closed.isNull());
}

void TestMeals::mealReportListsTheChildrenWhoEat()
{
    MealDb db;
    // Expected results: Ege eats and has no enrolment, and is listed. Çınar eats and is still
    // enrolled, and is listed. Suna's enrolment is cancelled, and Kemal does not eat; neither is
    // listed. This gives the total of 2.
    db.addChild(u"Ege"_s, 1, QVariant());
    db.addChild(u"Çınar"_s, 1, u"Devam Ediyor"_s);
    db.addChild(u"Suna"_s, 1, u"İptal"_s);
    db.addChild(u"Kemal"_s, 0, u"Devam Ediyor"_s);
    TfrmRaporYemek report;
    report.show();
    Oturum.designFolder = projectSourceDir() + u"/templates"_s;  // the template the program ships
    const QString printed = previewText(report.btnListele);
    QVERIFY2(printed.contains(u"Ege"_s), qPrintable(printed));
    QVERIFY(printed.contains(u"Çınar"_s));
    QVERIFY(printed.contains(u"Anne Çınar"_s));
    QVERIFY(printed.contains(u"0532 111 22 33"_s));
    QVERIFY(!printed.contains(u"Suna"_s));
    QVERIFY(!printed.contains(u"Kemal"_s));
    QVERIFY(printed.contains(u"Toplam Öğrenci Sayısı: 2"_s));
}

KURS_REGISTER_TEST(TestMeals)
#include "TestMeals.moc"
