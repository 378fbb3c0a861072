// The pre-registration screen: its search, storing candidates and turning one
// into a registered student.
#include "StudentFixture.h"
#include "TestMain.h"
#include "UserActions.h"

#include "app/CommandTable.h"
#include "app/ScreenCommands.h"
#include "platform/db/Query.h"
#include "platform/ui/MessageRecorder.h"
#include "preregistration/PreRegistrationSearch.h"
#include "preregistration/uOnKayit.h"
#include "session/Oturum.h"
#include "data/uDmodulKres.h"

#include <QLabel>
#include <QLineEdit>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Inserts a candidate with kayitturu 0. An invalid interview date or an empty state is written as
// NULL, and the branch defaults to "1". The insert's result is used by callers as the new id.
class CandidateDb : public StudentFixture {
public:
    int addCandidate(const QString &name, const QString &surname, const QDate &interview = {},
                     const QString &state = {}, const QString &branch = u"1"_s)
    {
        return insert(u"insert into ogrenci (adi, soyadi, subeno, kayitturu, onkayitgorusmetarihi, onkayitgorusmedurumu)"
                      " values (:p0, :p1, :p2, 0, :p3, :p4)"_s,
                      {name, surname, branch, interview.isValid() ? QVariant(interview) : QVariant(),
                       state.isEmpty() ? QVariant() : QVariant(state)});
    }
};

// Runs the query's SQL and parameters on the shared module's transaction and collects ADI from
// every row, in result order.
QStringList namesOf(const StudentQuery &query)
{
    Query q(&dModulKres->tr);
    q.setSql(query.sql);
    q.setParams(query.params);
    QStringList names;
    for (q.exec(); !q.isEof(); q.next())
        names << q.value(u"ADI"_s).toString();
    return names;
}

} // namespace

// init creates a new fixture before each test function and cleanup destroys it, so no test sees
// another's rows.
class TestPreRegistration : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    void searchFindsByPrefixDateAndEveryState_data();
    void searchFindsByPrefixDateAndEveryState();
    void enterInANameBoxSearches();
    void newCandidateSavedWithoutParentsGetsEmptyParentRows();
    void transferredOnceIsOneStudentWithOneMembership_data();
    void transferredOnceIsOneStudentWithOneMembership();
    void transferWithOnlyAFirstNameWritesNothing();
    void parentLabelTakesTheChildsAddress();
    void halfTypedCandidateIsDroppedOnlyWhenLetGo();
    void ribbonCommandsOpenTheScreens();

private:
    std::optional<CandidateDb> m_fx;
};

// Only the six branch-1 candidates can be found. İlhan is on branch 2 and İlyas is a registered
// student, so neither is ever expected.
void TestPreRegistration::searchFindsByPrefixDateAndEveryState_data()
{
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("expected");
    const QStringList all{u"Ilgın"_s, u"İlker"_s, u"ilkay"_s, u"Işık"_s, u"Nilay"_s, u"Ömer"_s};
    QTest::newRow("all") << QString() << QDate() << QDate() << QString() << all;
    // The expected names follow Turkish casing, where i pairs with İ and ı with I. So "il" finds
    // İlker and ilkay but not Ilgın or Işık.
    QTest::newRow("dotted lower i") << u"il"_s << QDate() << QDate() << QString() << QStringList{u"İlker"_s, u"ilkay"_s};
    QTest::newRow("dotted upper İ") << u"İL"_s << QDate() << QDate() << QString() << QStringList{u"İlker"_s, u"ilkay"_s};
    QTest::newRow("dotless ı") << u"ıl"_s << QDate() << QDate() << QString() << QStringList{u"Ilgın"_s};
    // "la" occurs inside Nilay but not at the start of any name, so nothing matches.
    QTest::newRow("prefix only") << u"la"_s << QDate() << QDate() << QString() << QStringList{};
    // Both ends are inclusive: İlker is on 1 March and Işık on 31 March. İlhan's 5 March date is
    // on the other branch.
    QTest::newRow("date range") << QString() << QDate(2026, 3, 1) << QDate(2026, 3, 31) << QString()
                                << QStringList{u"İlker"_s, u"Işık"_s};
    QTest::newRow("YÜZYÜZE") << QString() << QDate() << QDate() << u"YÜZYÜZE"_s << QStringList{u"Işık"_s};
    QTest::newRow("TELEFONDA") << QString() << QDate() << QDate() << u"TELEFONDA"_s << QStringList{u"Nilay"_s};
    QTest::newRow("BEKLİYOR") << QString() << QDate() << QDate() << u"BEKLİYOR"_s << QStringList{u"İlker"_s};
}

void TestPreRegistration::searchFindsByPrefixDateAndEveryState()
{
    QFETCH(QString, firstName);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, state);
    QFETCH(QStringList, expected);
    CandidateDb &fx = *m_fx;
    fx.addCandidate(u"Ilgın"_s, u"Ak"_s, QDate(2026, 2, 10), u"KAYIT OLDU"_s);
    fx.addCandidate(u"İlker"_s, u"Ak"_s, QDate(2026, 3, 1), u"BEKLİYOR"_s);
    fx.addCandidate(u"ilkay"_s, u"Ak"_s, QDate(2026, 4, 1), u"DÜŞÜNÜYOR"_s);
    fx.addCandidate(u"Işık"_s, u"Ak"_s, QDate(2026, 3, 31), u"YÜZYÜZE"_s);
    fx.addCandidate(u"Nilay"_s, u"Ak"_s, QDate(2026, 5, 2), u"TELEFONDA"_s);
    fx.addCandidate(u"Ömer"_s, u"Ak"_s);
    fx.addCandidate(u"İlhan"_s, u"Başka Şube"_s, QDate(2026, 3, 5), u"YÜZYÜZE"_s, u"2"_s);
    fx.add({.name = u"İlyas"_s, .surname = u"Kayıtlı"_s});  // a registered student is no candidate

    PreRegistrationFilter filter;
    // all is set only when no name, no start date and no state are given. The end date does not
    // affect it.
    filter.all = firstName.isEmpty() && !from.isValid() && state.isEmpty();
    filter.firstName = firstName;
    filter.from = from;
    filter.to = to;
    filter.state = state;
    QStringList found = namesOf(PreRegistrationSearch::build(filter, u"1"_s));
    // Both lists are sorted, so only the set of names is checked, not their order.
    found.sort();
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(found, sorted);
    // Most rows pass an empty state, so states() must list the empty string as well as each named
    // state.
    QVERIFY(PreRegistrationSearch::states().contains(state));
}

// "ılg" with dotless ı matches Ilgaz and not Deniz. Return in the name box alone is expected to
// narrow the list from two rows to one.
void TestPreRegistration::enterInANameBoxSearches()
{
    CandidateDb &fx = *m_fx;
    fx.addCandidate(u"Deniz"_s, u"Kaya"_s);
    fx.addCandidate(u"Ilgaz"_s, u"Kaya"_s);
    TfrmOnKayit screen;
    screen.show();
    QCOMPARE(screen.tblOgrenci()->rowCount(), 2);
    typeText(screen.edtAraAdi, u"ılg"_s);
    QTest::keyClick(screen.edtAraAdi, Qt::Key_Return);
    QCOMPARE(screen.tblOgrenci()->rowCount(), 1);
    QCOMPARE(screen.tblOgrenci()->value(u"ADI"_s).toString(), u"Ilgaz"_s);
}

// Saving a new candidate is expected to store kayitturu 0 and branch "1", with one mother row and
// one father row but no term membership. The new interview date defaults to today.
void TestPreRegistration::newCandidateSavedWithoutParentsGetsEmptyParentRows()
{
    CandidateDb &fx = *m_fx;
    TfrmOnKayit screen;
    screen.show();
    MessageRecorder messages;
    click(screen.btnYeni);
    QCOMPARE(screen.tblOgrenci()->value(u"ONKAYITGORUSMETARIHI"_s).toDate(), QDate::currentDate());
    typeText(screen.edtAdi, u"Çağla"_s);
    typeText(screen.edtSoyadi, u"Şimşek"_s);
    click(screen.btnKaydet);
    QCOMPARE(messages.texts(), QStringList{u"Bilgiler Kaydedildi."_s});
    const int id = fx.scalar(u"select id from ogrenci where adi = 'Çağla'"_s).toInt();
    QCOMPARE(fx.scalar(u"select kayitturu from ogrenci where id = :p0"_s, {id}).toInt(), 0);
    QCOMPARE(fx.scalar(u"select subeno from ogrenci where id = :p0"_s, {id}).toString(), u"1"_s);
    QCOMPARE(fx.rowsOf(u"annebilgisi"_s, id), 1);
    QCOMPARE(fx.rowsOf(u"bababilgisi"_s, id), 1);
    QCOMPARE(fx.rowsOf(u"donemogrenci"_s, id), 0);
}

void TestPreRegistration::transferredOnceIsOneStudentWithOneMembership_data()
{
    QTest::addColumn<bool>("sentBack");  // already a member of the term: sent back from the card
    QTest::newRow("new candidate") << false;
    QTest::newRow("sent back from the card") << true;
}

// In the sent-back case the candidate is already a member of the current term, and the transfer
// must not add a second membership.
void TestPreRegistration::transferredOnceIsOneStudentWithOneMembership()
{
    QFETCH(bool, sentBack);
    CandidateDb &fx = *m_fx;
    const int id = fx.addCandidate(u"Ayşe"_s, u"Yılmaz"_s);
    if (sentBack)
        fx.addMember(Oturum.termId, id);
    TfrmOnKayit screen;
    screen.show();
    QVERIFY(screen.tblOgrenci()->locateKey(id));
    // The phone number is never saved separately; the check below shows the transfer stores
    // pending edits too.
    typeText(screen.edtCepTel, u"05321234567"_s);  // unsaved: stored with the transfer
    MessageRecorder messages;
    messages.answerYes();
    click(screen.btnAktar);
    QCOMPARE(messages.texts(), (QStringList{u"Bilgiler Aktarılacak Onaylıyor musunuz?"_s, u"Bilgiler Aktarıldı."_s}));
    // There is still one ogrenci row, so the transfer changes the candidate in place instead of
    // copying it.
    QCOMPARE(fx.count(u"select count(*) from ogrenci"_s), 1);
    QCOMPARE(fx.scalar(u"select kayitturu from ogrenci where id = :p0"_s, {id}).toInt(), 1);
    QCOMPARE(fx.scalar(u"select OGRENCICEPTEL from ogrenci where id = :p0"_s, {id}).toString(), u"05321234567"_s);
    QCOMPARE(fx.memberships(Oturum.termId, id), 1);
    QCOMPARE(fx.rowsOf(u"annebilgisi"_s, id), 1);
    QCOMPARE(fx.rowsOf(u"bababilgisi"_s, id), 1);
    QCOMPARE(screen.tblOgrenci()->rowCount(), 0);  // the child left the list

    // Nothing is left to commit a second time.
    click(screen.btnAktar);
    QCOMPARE(fx.memberships(Oturum.termId, id), 1);
}

// A candidate with only a first name draws a warning. Nothing reaches the ogrenci, donemogrenci or
// egitimler tables, and the unsaved row keeps its value.
void TestPreRegistration::transferWithOnlyAFirstNameWritesNothing()
{
    CandidateDb &fx = *m_fx;
    TfrmOnKayit screen;
    screen.show();
    MessageRecorder messages;
    click(screen.btnYeni);
    typeText(screen.edtAdi, u"Yalnız"_s);
    click(screen.btnAktar);
    QCOMPARE(messages.texts(), QStringList{u"Eksik Bilgi Girdiniz!"_s});
    QCOMPARE(fx.count(u"select count(*) from ogrenci"_s), 0);
    QCOMPARE(fx.count(u"select count(*) from donemogrenci"_s), 0);
    QCOMPARE(fx.count(u"select count(*) from egitimler"_s), 0);
    QCOMPARE(screen.tblOgrenci()->value(u"ADI"_s).toString(), u"Yalnız"_s);  // the typing stays
}

// The child's address is set straight in SQL. Clicking the first "Ev Adresi" label should copy it
// into the mother's row only, leaving the father's address NULL.
void TestPreRegistration::parentLabelTakesTheChildsAddress()
{
    CandidateDb &fx = *m_fx;
    const int id = fx.addCandidate(u"Deniz"_s, u"Kaya"_s);
    fx.sql(u"update ogrenci set ogrenciadres = 'Moda Cad. 5 Kadıköy' where id = :p0"_s, {id});
    TfrmOnKayit screen;
    screen.show();
    screen.pcOnKayit->setCurrentWidget(screen.tsAile);
    QLabel *label = nullptr;
    for (auto *candidate : screen.tsAile->findChildren<QLabel *>())  // the mother's group comes first
        if (candidate->text() == u"Ev Adresi"_s && !label)
            label = candidate;
    QVERIFY(label);
    QTest::mouseClick(label, Qt::LeftButton);
    MessageRecorder messages;
    click(screen.btnKaydet);
    QCOMPARE(fx.scalar(u"select evadresi from annebilgisi where ogrenciid = :p0"_s, {id}).toString(),
             u"Moda Cad. 5 Kadıköy"_s);
    QVERIFY(fx.scalar(u"select evadresi from bababilgisi where ogrenciid = :p0"_s, {id}).isNull());
}

// The second "new" click asks about the half-typed row. No keeps it, Yes drops it, and only the
// fully typed candidate is stored.
void TestPreRegistration::halfTypedCandidateIsDroppedOnlyWhenLetGo()
{
    CandidateDb &fx = *m_fx;
    TfrmOnKayit screen;
    screen.show();
    MessageRecorder messages;
    click(screen.btnYeni);
    typeText(screen.edtAdi, u"Yarım"_s);
    messages.answerNo();
    click(screen.btnYeni);
    QCOMPARE(screen.tblOgrenci()->value(u"ADI"_s).toString(), u"Yarım"_s);  // No keeps the typing
    messages.answerYes();
    click(screen.btnYeni);
    typeText(screen.edtAdi, u"Tam"_s);
    typeText(screen.edtSoyadi, u"Kayıt"_s);
    click(screen.btnKaydet);
    QCOMPARE(messages.texts().last(), u"Bilgiler Kaydedildi."_s);
    QCOMPARE(fx.count(u"select count(*) from ogrenci"_s), 1);  // the half-typed row was never stored
    QCOMPARE(fx.scalar(u"select adi from ogrenci"_s).toString(), u"Tam"_s);
}

// The two list commands open modal forms, whose titles the hook records. onKayit opens a modeless
// screen that a second run reuses instead of duplicating.
void TestPreRegistration::ribbonCommandsOpenTheScreens()
{
    registerScreenCommands();
    const auto run = [](const QString &action) {
        return CommandActions::run(action);
    };
    for (const auto &[action, title] : {std::pair{u"ogrenciListesi"_s, u"Öğrenci Listesi"_s},
                                        std::pair{u"excelAktar"_s, u"Excel'den Öğrenci Aktar"_s}}) {
        QString shown;
        // The hook is scoped to one loop pass, so each action's title is captured on its own.
        ModalHookScope hook([&shown](Form *form) { shown = form->windowTitle(); });
        QVERIFY(run(action));
        QCOMPARE(shown, title);
    }
    // The pre-registration screen is modeless and one at a time.
    QVERIFY(run(u"onKayit"_s));
    QPointer<TfrmOnKayit> first = TfrmOnKayit::instance();
    QVERIFY(first && first->isVisible());
    QVERIFY(run(u"onKayit"_s));
    QCOMPARE(TfrmOnKayit::instance(), first.data());
    first->close();
    // The QPointer turns null once the screen is deleted; QTRY_VERIFY waits for deferred deletion.
    QTRY_VERIFY(!first);  // freed on close
    CommandActions::clear();
}

KURS_REGISTER_TEST(TestPreRegistration)
#include "TestPreRegistration.moc"
