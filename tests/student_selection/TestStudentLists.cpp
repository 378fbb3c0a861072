// The student picker and the full student list against students of several
// terms, branches and enrolment states.
#include "StudentFixture.h"
#include "TestMain.h"
#include "UserActions.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LookupCombo.h"
#include "student_selection/uOgrenciSec.h"
#include "student_selection/uTumOgrenciler.h"

#include <QCheckBox>
#include <QLineEdit>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Names of the rows a dataset holds, in its order.
QStringList names(const Dataset *rows)
{
    QStringList list;
    // fieldIndex is looked up on every row, and the rows are read in the dataset's own order, so
    // QCOMPARE against these names also checks sorting; an empty dataset gives an empty list.
    for (int row = 0; row < rows->rowCount(); ++row)
        list << rows->value(row, rows->fieldIndex(u"ADI"_s)).toString();
    return list;
}

// Keeps the ids addClass returned for the two classes, so a test can pick a class by id; both stay
// 0 until seed fills them.
struct School {
    int classX = 0;
    int classY = 0;
};

// A: running; B: cancelled; C: saved on the card without a contract (no
// status); D: two classes this term; E: never enrolled, no membership;
// F: enrolled only in another term; G: another branch; H: a candidate.
School seed(StudentFixture &fx)
{
    School s;
    // classX is "Papatya", the SINIFADI the full-list test expects on Defne's first row; classY is
    // "Lale".
    s.classX = fx.addClass(u"Papatya"_s);
    s.classY = fx.addClass(u"Lale"_s);
    // otherTerm is used only for F, for both the membership and the enrolment, so F has nothing in
    // term 1.
    const int otherTerm = fx.addTerm(u"Geçen Yıl"_s);
    fx.addBranch(u"2"_s, u"Kadıköy"_s);
    // This term is created for branch "2", and G's membership and enrolment both go into it.
    const int otherBranchTerm = fx.addTerm(u"Kadıköy Dönemi"_s, u"2"_s, 1);
    // Only A gets an okulNo, "101", which the choosing test reads back from the handed-over row.
    const int a = fx.add({.name = u"Ali"_s, .surname = u"Ak"_s, .okulNo = u"101"_s});
    fx.addEnrolment(a, 1, s.classX, {}, u"Devam Ediyor"_s);
    const int b = fx.add({.name = u"Banu"_s, .surname = u"Bal"_s});
    fx.addEnrolment(b, 1, s.classX, {}, u"İptal"_s);
    const int c = fx.add({.name = u"Cem"_s, .surname = u"Can"_s});
    // C's enrolment has no class, type or status; orNull turns the empty status into NULL.
    fx.addEnrolment(c, 1, {}, {}, {});
    const int d = fx.add({.name = u"Defne"_s, .surname = u"Dal"_s});
    fx.addEnrolment(d, 1, s.classX, {}, u"Devam Ediyor"_s);
    // D has two term-1 enrolments, one per class with different statuses, so she shows up for
    // class X, class Y and status Bekliyor, and twice in the full list.
    fx.addEnrolment(d, 1, s.classY, {}, u"Bekliyor"_s);
    // term = 0 makes add skip addMember, and no enrolment follows, so E has neither.
    fx.add({.name = u"Ece"_s, .surname = u"Er"_s, .term = 0});
    const int f = fx.add({.name = u"Fırat"_s, .surname = u"Fer"_s, .term = otherTerm});
    fx.addEnrolment(f, otherTerm, s.classX, {}, u"Devam Ediyor"_s);
    const int g = fx.add({.name = u"Gül"_s, .surname = u"Gök"_s, .branch = u"2"_s, .term = otherBranchTerm});
    fx.addEnrolment(g, otherBranchTerm, {}, {}, u"Devam Ediyor"_s);
    // H is enrolled in classX like A, apart from okulNo; kayitTuru 0 is all that sets her apart,
    // and she is in none of the expected lists.
    const int h = fx.add({.name = u"Hale"_s, .surname = u"Han"_s, .kayitTuru = 0});
    fx.addEnrolment(h, 1, s.classX, {}, u"Devam Ediyor"_s);
    return s;
}

} // namespace

class TestStudentLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init and cleanup around every test function and every data row, so seeded rows
    // never carry over from one case to the next.
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    void pickerFilters_data();
    void pickerFilters();
    void fullListHasOneRowPerEnrolmentWithStatus();
    void choosingHandsOverTheRowOrNothing();

private:
    // Held in an optional so its lifetime follows init and cleanup rather than the test object.
    std::optional<StudentFixture> m_fx;
};

void TestStudentLists::pickerFilters_data()
{
    QTest::addColumn<QString>("command");   // "all" or "search"
    QTest::addColumn<bool>("cancelledToo");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("classBox");  // "X", "Y" or empty
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QStringList>("expected");
    // Without cancelledToo, "all" gives A, C, D and E: B's İptal row is left out, while C (no
    // status) and E (no membership) are still listed.
    QTest::newRow("all") << u"all"_s << false << QString() << QString() << QString()
                         << QStringList{u"Ali"_s, u"Cem"_s, u"Defne"_s, u"Ece"_s};
    QTest::newRow("all with cancelled") << u"all"_s << true << QString() << QString() << QString()
                                        << QStringList{u"Ali"_s, u"Banu"_s, u"Cem"_s, u"Defne"_s, u"Ece"_s};
    // Choosing İptal as the status finds Banu even with the checkbox off.
    QTest::newRow("status İptal") << u"search"_s << false << u"İptal"_s << QString() << QString()
                                  << QStringList{u"Banu"_s};
    QTest::newRow("status Bekliyor") << u"search"_s << false << u"Bekliyor"_s << QString() << QString()
                                     << QStringList{u"Defne"_s};
    // Hale and Fırat are also in classX, Fırat only in another term, yet the expected list holds
    // just Ali and Defne.
    QTest::newRow("class X") << u"search"_s << false << QString() << u"X"_s << QString()
                             << QStringList{u"Ali"_s, u"Defne"_s};
    QTest::newRow("class X with cancelled") << u"search"_s << true << QString() << u"X"_s << QString()
                                            << QStringList{u"Ali"_s, u"Banu"_s, u"Defne"_s};
    QTest::newRow("class Y") << u"search"_s << false << QString() << u"Y"_s << QString() << QStringList{u"Defne"_s};
    // Lower-case "de" finds Defne, listed once although she has two enrolments.
    QTest::newRow("name prefix, lower case") << u"search"_s << false << QString() << QString() << u"de"_s
                                             << QStringList{u"Defne"_s};
    // Search with every filter empty gives the same list as "all".
    QTest::newRow("empty search is all") << u"search"_s << false << QString() << QString() << QString()
                                         << QStringList{u"Ali"_s, u"Cem"_s, u"Defne"_s, u"Ece"_s};
}

void TestStudentLists::pickerFilters()
{
    QFETCH(QString, command);
    QFETCH(bool, cancelledToo);
    QFETCH(QString, status);
    QFETCH(QString, classBox);
    QFETCH(QString, firstName);
    QFETCH(QStringList, expected);
    // Seeding runs on the fixture init just created; the returned ids are needed only to pick a
    // class.
    const School school = seed(*m_fx);
    TfrmOgrenciSec picker;
    picker.show();
    // The checkbox is set before the click, so the list fetched by that click sees it.
    picker.chkIptallerideGoster->setChecked(cancelledToo);
    if (!status.isEmpty())
        choose(picker.cmbKayitDurumu, status);
    if (!classBox.isEmpty())
        pick(picker.cmbSinif, classBox == "X"_L1 ? school.classX : school.classY);
    // typeText runs even when firstName is empty.
    typeText(picker.edtAdi, firstName);
    // The "all" rows click btnTumunuListele; every other row clicks btnAra.
    click(command == "all"_L1 ? picker.btnTumunuListele : picker.btnAra);
    QCOMPARE(names(picker.tblOgrenci()), expected);
}

void TestStudentLists::fullListHasOneRowPerEnrolmentWithStatus()
{
    seed(*m_fx);
    // Every student gets a mother row "Anne " plus the name, with a phone; Ali also gets a second
    // mother row without a phone.
    m_fx->sql(u"insert into annebilgisi (ogrenciid, adisoyadi, ceptelefonu) select id, 'Anne ' || adi, '0532' from ogrenci"_s);
    m_fx->sql(u"insert into annebilgisi (ogrenciid, adisoyadi) select id, 'İkinci Kayıt' from ogrenci where adi = 'Ali'"_s);
    TfrmTumOgrenciler list;
    list.show();
    // Cem (no status), Ece (no membership), Fırat (other term), Gül (other
    // branch) and Hale (candidate) are not listed; Defne has two classes.
    QCOMPARE(names(list.tblListe()), (QStringList{u"Ali"_s, u"Banu"_s, u"Defne"_s, u"Defne"_s}));
    // Ali's second mother row adds no row to the list, and row 0 shows the "Anne Ali" name rather
    // than "İkinci Kayıt".
    const Dataset *rows = list.tblListe();
    QCOMPARE(rows->value(0, rows->fieldIndex(u"ANNEADISOYADI"_s)).toString(), u"Anne Ali"_s);
    QCOMPARE(rows->value(2, rows->fieldIndex(u"SINIFADI"_s)).toString(), u"Papatya"_s);
    QCOMPARE(rows->value(3, rows->fieldIndex(u"DURUMU"_s)).toString(), u"Bekliyor"_s);
    // The footer counts rows, so Defne's two enrolment rows make 4.
    QCOMPARE(list.grdListe->footerText(u"ADI"_s), u"Öğrenci Sayısı: 4"_s);
}

void TestStudentLists::choosingHandsOverTheRowOrNothing()
{
    seed(*m_fx);
    // The lambda receives the Form that choose() opens, expects it to be the picker, and clicks
    // btnSec on the row already current there.
    ModalHookScope chooseAli([](Form *form) {
        auto *picker = qobject_cast<TfrmOgrenciSec *>(form);
        QVERIFY(picker);
        click(picker->btnSec);
    });
    // choose() hands over the chosen row as a QVariantMap keyed by column name; here it is Ali's
    // row, okulNo included.
    const QVariantMap ali = TfrmOgrenciSec::choose();
    QCOMPARE(ali.value(u"ADI"_s).toString(), u"Ali"_s);
    QCOMPARE(ali.value(u"OKULNO"_s).toString(), u"101"_s);

    // Closing with btnKapat makes choose() return an empty map.
    ModalHookScope closeIt([](Form *form) { click(qobject_cast<TfrmOgrenciSec *>(form)->btnKapat); });
    QVERIFY(TfrmOgrenciSec::choose().isEmpty());

    // Choosing in an empty list does nothing and keeps the picker open.
    ModalHookScope emptyList([](Form *form) {
        auto *picker = qobject_cast<TfrmOgrenciSec *>(form);
        // "Zeynep" matches no seeded student, so the search leaves the list empty before btnSec is
        // clicked.
        typeText(picker->edtAdi, u"Zeynep"_s);
        click(picker->btnAra);
        click(picker->btnSec);
        QVERIFY(picker->isVisible());
        QVERIFY(!picker->isChosen());
    });
    // Nothing was chosen, so choose() again returns an empty map.
    QVERIFY(TfrmOgrenciSec::choose().isEmpty());
}

KURS_REGISTER_TEST(TestStudentLists)
#include "TestStudentLists.moc"
