/*
 * Tests two attendance screens against a fresh fixture database built for each test. The first
 * test drives the roll-call entry screen through its combos and buttons and checks the stored
 * yoklama rows, the listed rows and the messages shown. The second test seeds enrolments with a
 * bought lesson total and direct roll-call rows, then reads the balance screen's rows. init and
 * cleanup create and drop the fixture and message recorder around every test slot, and rollCall is
 * the shortcut for seeding roll calls.
 */
#include "StudentFixture.h"
#include "TestMain.h"

#include "attendance/uYoklamaKontorGiris.h"
#include "attendance/uYoklamaKontur.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/MessageRecorder.h"

#include <QComboBox>
#include <QPushButton>
#include <optional>

// Lessons bought on course enrolments against the roll calls of the lessons taken.
class TestLessonCredits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Builds a new fixture and recorder before every test slot, so each test's counts see only the
    // rows that test adds.
    void init();
    // Drops the recorder and fixture in the reverse order of init.
    void cleanup();

    void entryStoresAndDeletesRollCalls();
    void balanceOfTakenAndBoughtLessons();

private:
    int rollCall(int student, int classId, int type, const QString &state);

    // Held in std::optional because the test object outlives every slot, while the fixture must be
    // rebuilt for each one.
    std::optional<StudentFixture> m_fx;
    std::optional<MessageRecorder> m_messages;
};

void TestLessonCredits::init()
{
    m_fx.emplace();
    m_messages.emplace();
}

void TestLessonCredits::cleanup()
{
    m_messages.reset();
    m_fx.reset();
}

// Seeds one roll call dated 2025-03-10, binding the arguments to :p0..:p3 in order, and returns
// what the fixture's insert returns for the row.
int TestLessonCredits::rollCall(int student, int classId, int type, const QString &state)
{
    return m_fx->insert(QStringLiteral("insert into yoklama (ogrenciid, sinifi, ogrenimsekli, islem, tarih)"
                                       " values (:p0, :p1, :p2, :p3, '2025-03-10')"),
                        {student, classId, type, state});
}

void TestLessonCredits::entryStoresAndDeletesRollCalls()
{
    const int piano = m_fx->addClass(QStringLiteral("Piyano"));
    const int course = m_fx->addEducationType(QStringLiteral("Kurs"));
    const int ali = m_fx->add({.name = QStringLiteral("Ali"), .surname = QStringLiteral("Kaya")});
    // The screen is shown before any click so its widgets take the simulated input.
    TfrmYoklamaKontorGiris screen;
    screen.show();
    const auto stored = [this] {
        return m_fx->count(QStringLiteral("select count(*) from yoklama"));
    };

    // Without a student no row can name it: refused, nothing stored.
    screen.cmbSinif->setKey(piano);
    screen.cmbOgrenimSekli->setKey(course);
    QTest::mouseClick(screen.btnEkle, Qt::LeftButton);
    QCOMPARE(m_messages->last().text, QStringLiteral("Öğrenci Seçmediniz!"));
    QCOMPARE(stored(), 0);

    // An empty "Durumu" is stored as an empty state; the panel keeps its choices.
    screen.cmbOgrenci->setKey(ali);
    screen.edtTarih->setDate(QDate(2025, 3, 10));
    // First stored row: the Ali/Piano/Course choices carry over, with an empty state on 10 March.
    screen.cmbDurumu->setCurrentText(QString());
    QTest::mouseClick(screen.btnEkle, Qt::LeftButton);
    // Second row: same choices, state "Geldi", dated 17 March; only the first row is checked by
    // the count below.
    screen.cmbDurumu->setCurrentText(QStringLiteral("Geldi"));
    screen.edtTarih->setDate(QDate(2025, 3, 17));
    QTest::mouseClick(screen.btnEkle, Qt::LeftButton);
    QCOMPARE(m_fx->count(QStringLiteral("select count(*) from yoklama where ogrenciid = :p0 and sinifi = :p1"
                                        " and ogrenimsekli = :p2 and islem = '' and tarih = '2025-03-10'"),
                         {ali, piano, course}),
             1);
    // The student choice stays set after two adds.
    QCOMPARE(screen.cmbOgrenci->key().toInt(), ali);

    // The list shows the newest lesson first, with the names of the view.
    Dataset *rows = screen.tblYoklama();
    QCOMPARE(rows->rowCount(), 2);
    rows->setCurrentRow(0);
    QCOMPARE(rows->value(QStringLiteral("TARIH")).toDate(), QDate(2025, 3, 17));
    QCOMPARE(rows->value(QStringLiteral("SINIFADI")).toString(), QStringLiteral("Piyano"));

    // "Satır Sil" removes the chosen roll call after a Yes, and only that one.
    m_messages->answerYes();
    screen.satirSilClick();
    QCOMPARE(m_messages->last().text, QStringLiteral("Silmek İstiyor musunuz?"));
    QCOMPARE(stored(), 1);
    // Only the 17 March roll call is gone; the 10 March one is still the one row left.
    QCOMPARE(m_fx->count(QStringLiteral("select count(*) from yoklama where tarih = '2025-03-17'")), 0);
    QCOMPARE(rows->rowCount(), 1);
}

void TestLessonCredits::balanceOfTakenAndBoughtLessons()
{
    const int piano = m_fx->addClass(QStringLiteral("Piyano"));
    const int guitar = m_fx->addClass(QStringLiteral("Gitar"));
    const int course = m_fx->addEducationType(QStringLiteral("Kurs"));
    const int ali = m_fx->add({.name = QStringLiteral("Ali"), .surname = QStringLiteral("Kaya")});
    const int ece = m_fx->add({.name = QStringLiteral("Ece"), .surname = QStringLiteral("Su")});
    // Ali's Piano enrolment on term 1; its toplamseans is set next to the number of lessons
    // bought.
    const int bought = m_fx->addEnrolment(ali, 1, piano, course, QStringLiteral("Devam Ediyor"));
    m_fx->sql(QStringLiteral("update egitimler set toplamseans = 10 where id = :p0"), {bought});
    // Guitar lessons of the same student on another enrolment stay apart.
    const int other = m_fx->addEnrolment(ali, 1, guitar, course, QStringLiteral("Devam Ediyor"));
    m_fx->sql(QStringLiteral("update egitimler set toplamseans = 8 where id = :p0"), {other});
    // Four attended Piano lessons for Ali, the number expected as taken.
    for (int i = 0; i < 4; ++i)
        rollCall(ali, piano, course, QStringLiteral("Geldi"));
    rollCall(ali, piano, course, QStringLiteral("Gelmedi"));  // listed, not a lesson taken
    rollCall(ali, guitar, course, QStringLiteral("Geldi"));
    // Lessons taken in a class the student never enrolled in: nothing bought.
    rollCall(ece, piano, course, QStringLiteral("Geldi"));
    rollCall(ece, piano, course, QStringLiteral("Geldi"));

    TfrmYoklamaKontur screen;
    screen.show();
    Dataset *rows = screen.tblSeans();
    QStringList balance;
    // Formats each balance row as "name class: bought taken remaining" so all rows are compared in
    // one go.
    for (int row = 0; row < rows->rowCount(); ++row) {
        rows->setCurrentRow(row);
        balance << QStringLiteral("%1 %2: %3 %4 %5")
                       .arg(rows->value(QStringLiteral("ADI")).toString(), rows->value(QStringLiteral("SINIFADI")).toString())
                       .arg(rows->value(QStringLiteral("SEANSTOPLAMI")).toInt())
                       .arg(rows->value(QStringLiteral("ALDIGIEGITIMTOPLAMI")).toInt())
                       .arg(rows->value(QStringLiteral("KALAN")).toDouble());
    }
    // Worked: Ali Piano has 10 bought and 4 "Geldi", so 6 remain, with the "Gelmedi" row not
    // counted. Ali Guitar has 8 bought and 1 taken, so 7 remain. Ece has no Piano enrolment, so 0
    // bought and 2 taken gives -2. The rows come sorted by name, then class.
    QCOMPARE(balance, (QStringList{QStringLiteral("Ali Gitar: 8 1 7"), QStringLiteral("Ali Piyano: 10 4 6"),
                                   QStringLiteral("Ece Piyano: 0 2 -2")}));
}

KURS_REGISTER_TEST(TestLessonCredits)
#include "TestLessonCredits.moc"
