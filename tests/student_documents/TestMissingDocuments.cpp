/*
 * Drives the missing-documents screen for one student through its buttons, then checks what
 * ogrenci_eksikevraklar holds. Each test gets a fresh StudentFixture from init. The fixture is
 * seeded with three named document definitions, one without a name and two students. The second
 * student lets the table-wide counts catch rows written for the wrong student. stored() lists the
 * first student's stored names alphabetically, so the expected lists are written sorted.
 */
#include "StudentFixture.h"
#include "TestMain.h"
#include "UserActions.h"

#include "data/uDmodulKres.h"
#include "platform/db/Query.h"
#include "platform/ui/Records.h"
#include "student_documents/uOgrenciEksikEvrak.h"

#include <optional>

using namespace Qt::StringLiterals;

// A student's missing documents: moves between the two lists, and what the
// database holds after "Kaydet" or "Kapat".
class TestMissingDocuments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_fx.reset(); }

    void movedRightAndBackLeavesNoRow();
    void addingAllTwiceStoresEachDocumentOnce();
    void closingWithoutSavingStoresNothing();

private:
    QStringList stored();
    // Held in an optional so that init builds, and cleanup destroys, a new fixture for every test
    // function.
    std::optional<StudentFixture> m_fx;
    // The student every screen is opened for; set again by each init.
    int m_student = 0;
};

void TestMissingDocuments::init()
{
    m_fx.emplace();
    for (const QString &name : {u"Nüfus Cüzdanı Fotokopisi"_s, u"Aşı Kartı"_s, u"Vesikalık Fotoğraf (4 adet)"_s})
        m_fx->sql(u"insert into evraktanim (evrakadi) values (:p0)"_s, {name});
    m_fx->sql(u"insert into evraktanim (evrakadi) values (null)"_s);  // a definition left without a name
    m_student = m_fx->add({.name = u"Eksik"_s, .surname = u"Evraklı"_s});
    m_fx->add({.name = u"Başka"_s, .surname = u"Öğrenci"_s});
}

QStringList TestMissingDocuments::stored()
{
    QStringList names;
    Query q(&dModulKres->trOku);
    // Sorted by name so a comparison does not depend on the order in which the rows were inserted.
    q.setSql(u"select evrakadi from ogrenci_eksikevraklar where ogrenciid = :p order by evrakadi"_s);
    q.param(u"p"_s) = m_student;
    for (q.exec(); !q.isEof(); q.next())
        names << q.value(0).toString();
    return names;
}

// The row ">" inserted is the one "<" deletes: its id was read back at the insert.
void TestMissingDocuments::movedRightAndBackLeavesNoRow()
{
    TfrmOgrenciEksikEvrak screen(m_student);
    screen.show();
    QVERIFY(screen.tblIstenilen()->locate(u"EVRAKADI"_s, u"Aşı Kartı"_s));
    click(screen.btnEkle);
    QCOMPARE(screen.tblEksik()->rowCount(), 1);
    QVERIFY(screen.tblEksik()->value(u"ID"_s).toInt() > 0);
    click(screen.btnCikar);
    QVERIFY(screen.tblEksik()->isEmpty());
    click(screen.btnKaydet);
    QCOMPARE(stored(), QStringList{});
    // The count over the whole table also covers the second student, so no row was left behind
    // anywhere.
    QCOMPARE(m_fx->count(u"select count(*) from ogrenci_eksikevraklar"_s), 0);
}

void TestMissingDocuments::addingAllTwiceStoresEachDocumentOnce()
{
    // A document already stored before the screen opens: adding all must not insert it a second
    // time.
    m_fx->sql(u"insert into ogrenci_eksikevraklar (ogrenciid, evrakadi) values (:p0, 'Aşı Kartı')"_s, {m_student});
    TfrmOgrenciEksikEvrak screen(m_student);
    screen.show();
    click(screen.btnTumunuEkle);
    click(screen.btnTumunuEkle);
    QVERIFY(screen.tblIstenilen()->locate(u"EVRAKADI"_s, u"Nüfus Cüzdanı Fotokopisi"_s));
    click(screen.btnEkle);
    // Three rows: one per named definition and none for the unnamed one. There is no duplicate
    // from the two add-all clicks, the single add or the row already stored.
    QCOMPARE(screen.tblEksik()->rowCount(), 3);
    click(screen.btnKaydet);
    QCOMPARE(stored(), (QStringList{u"Aşı Kartı"_s, u"Nüfus Cüzdanı Fotokopisi"_s, u"Vesikalık Fotoğraf (4 adet)"_s}));
    QCOMPARE(m_fx->count(u"select count(*) from ogrenci_eksikevraklar"_s), 3);
}

// "<<" then "Kapat": the next commit of the main transaction, by any screen, stores nothing of it.
void TestMissingDocuments::closingWithoutSavingStoresNothing()
{
    // Sağlık Raporu has no definition, so add-all cannot bring it back; finding it after the
    // commit shows that Kapat undid the removal itself.
    for (const char *name : {"Aşı Kartı", "Sağlık Raporu"})
        m_fx->sql(u"insert into ogrenci_eksikevraklar (ogrenciid, evrakadi) values (:p0, :p1)"_s,
                  {m_student, QString::fromUtf8(name)});
    {
        // The enclosing block destroys the screen before the main transaction is committed below.
        TfrmOgrenciEksikEvrak screen(m_student);
        screen.show();
        click(screen.btnTumunuCikar);
        QVERIFY(screen.tblEksik()->isEmpty());
        click(screen.btnTumunuEkle);
        click(screen.btnKapat);
    }
    // Commits the main transaction, as any other screen's save would.
    Records::commit(dModulKres->tr);
    QCOMPARE(stored(), (QStringList{u"Aşı Kartı"_s, u"Sağlık Raporu"_s}));
}

KURS_REGISTER_TEST(TestMissingDocuments)

#include "TestMissingDocuments.moc"
