/*
 * Qt Test cases for the student card's menu entries, the branch transfer screen and the
 * transaction behind it, sending a student back to pre-registration, and the accident list's add
 * and inspect cards. Each test function gets a fresh StudentFixture in init() and loses it in
 * cleanup(), so no rows carry from one function to the next. Menu entries are fired through
 * trigger(), which records the class name of every form the modal hook reports and then appends
 * the MessageRecorder's texts, so one list compares both outcomes. Screens that open are driven
 * from inside hook callbacks, which check them and click their buttons while they are up.
 */
#include "StudentFixture.h"
#include "TestMain.h"

#include "admin/BranchTransfer.h"
#include "admin/uKurumTransfer.h"
#include "data/uDmodulKres.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageRecorder.h"
#include "students/uKazalar.h"
#include "students/uKresOgrenci.h"

#include <QPushButton>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The expected text of every row in entriesNeedAStoredStudent_data whose entry needs a stored
// student but whose row is "new" or "empty".
const QString kSaveFirst = u"Öncelikle Öğrenci Bilgilerini Kaydetmelisiniz!"_s;

// What a menu entry did: the class of the screen it opened, or the text of its message.
QStringList trigger(TfrmOgrenci &card, const QString &entry, MessageRecorder &messages)
{
    // Forms are recorded only while the hook scope below is alive, so anything opened after return
    // is not counted.
    QStringList happened;
    ModalHookScope hook([&happened](Form *form) { happened << QString::fromLatin1(form->metaObject()->className()); });
    auto *action = card.findChild<QAction *>(entry);
    // An unknown object name becomes a single "no entry …" item, so the comparison fails naming
    // the entry instead of dereferencing null.
    if (!action)
        return {u"no entry "_s + entry};
    action->trigger();
    // Forms come first, then messages: callers compare against lists in that order.
    return happened + messages.texts();
}

} // namespace

// The card's two menus and the branch transfer they open.
class TestStudentCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new fixture per test function; init and cleanup pair it with the function's own lifetime.
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    void entriesNeedAStoredStudent_data();
    void entriesNeedAStoredStudent();
    void transferMovesStudentMembershipAndCurrentEnrolment();
    void transferRefusesWithoutBranchOrTerm_data();
    void transferRefusesWithoutBranchOrTerm();
    void failedTransferLeavesTheStudentWhereItWas();
    void sendingBackToPreRegistration();
    void accidentCardClosedStoresNothing();
    void invoicesOfEveryBranchNeedTheRight();

private:
    // Optional, so the fixture can be built in init() and destroyed in cleanup() rather than
    // living as long as the test object.
    std::optional<StudentFixture> m_fx;
};

void TestStudentCommands::entriesNeedAStoredStudent_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("row");       // "saved", "new" (after "Yeni Öğrenci"), "empty" (an empty branch's own row)
    QTest::addColumn<QString>("expected");  // the screen opened or the message shown
    // One menu action: its object name, what it yields when allowed (a form class or a message
    // text), and whether it needs the student to be stored.
    struct Entry {
        const char *name;
        QString opens;
        bool needsStored;
    };
    const Entry entries[] = {
        {"actOgrencininDonemleri", u"TfrmOgrencininDonemleri"_s, true},
        {"actKurumTransfer", u"TfrmKurumTransfer"_s, true},
        {"actOnKayda", u"Kişi Önkayıt Bölümüne Aktarılacak Onaylıyor musunuz?"_s, true},
        {"actDevamsizliklar", u"TfrmDevamsizlik"_s, true},
        {"actKayitBilgisi", u"TfrmBilgi"_s, false},
        {"actOgrenciListesi", u"TfrmRaporOgrenciListe"_s, false},
        {"actKazalar", u"TfrmKazalar"_s, true},
        {"actOgrencininFaturalari", u"TfrmFaturaListesi"_s, true},
        {"actEksikEvrak", u"TfrmOgrenciEksikEvrak"_s, true},
        {"actEgitimGecmisi", u"TfrmOgrenciGecmisi"_s, true},
        {"actOgrenciBelgesi", u"ReportPreview"_s, false},
        {"actGorusmeBilgisi", u"TfrmOnKayitGorusmeBilgisi"_s, true},
    };
    // 12 entries times 3 rows gives 36 data rows; for example actKazalar/new expects kSaveFirst
    // while actKayitBilgisi/new expects TfrmBilgi, since only needsStored entries on a non-"saved"
    // row are refused.
    for (const Entry &e : entries)
        for (const char *row : {"saved", "new", "empty"})
            QTest::addRow("%s/%s", e.name, row)
                << QString::fromLatin1(e.name) << QString::fromLatin1(row)
                << (e.needsStored && qstrcmp(row, "saved") != 0 ? kSaveFirst : e.opens);
}

void TestStudentCommands::entriesNeedAStoredStudent()
{
    QFETCH(QString, entry);
    QFETCH(QString, row);
    QFETCH(QString, expected);
    StudentFixture &fx = *m_fx;
    // The "empty" row adds no student, so id stays 0, the oid that the attendance check below then
    // expects.
    const int id = row == "empty"_L1 ? 0 : fx.add({.name = u"Kayıtlı"_s, .surname = u"Öğrenci"_s});
    TfrmOgrenci card;
    card.show();
    MessageRecorder messages;
    if (row == "new"_L1)
        QTest::mouseClick(card.btnYeni, Qt::LeftButton);
    // Both "new" and "empty" start in Insert state; only "saved" browses a stored row.
    QCOMPARE(card.tblOgrenci()->state() == Dataset::State::Insert, row != "saved"_L1);
    // Declining keeps actOnKayda from moving the student, so its expected result is the question
    // text alone and kayitturu stays 1.
    messages.answerNo();  // "Ön Kayda Gönder" asks first
    const QStringList happened = trigger(card, entry, messages);
    QCOMPARE(happened, QStringList{expected});
    if (expected == "TfrmDevamsizlik"_L1)
        QCOMPARE(dModulKres->tblDevamsizlik.param(u"oid"_s).toInt(), id);
    // No entry may store the unsaved row, delete the stored one, or change its kayitturu,
    // whichever row was used.
    QCOMPARE(fx.count(u"select count(*) from ogrenci"_s), row == "empty"_L1 ? 0 : 1);
    QCOMPARE(fx.count(u"select count(*) from ogrenci where kayitturu = 1"_s), row == "empty"_L1 ? 0 : 1);
}

// With user right 0 the actFaturalar entry opens nothing and shows no message; with right 1 it
// opens TfrmFaturaListesi.
void TestStudentCommands::invoicesOfEveryBranchNeedTheRight()
{
    StudentFixture &fx = *m_fx;
    fx.add({.name = u"Kayıtlı"_s, .surname = u"Öğrenci"_s});
    MessageRecorder messages;
    for (const int right : {0, 1}) {
        // Deleting first keeps exactly one 'sekreter' row for each pass.
        fx.sql(u"delete from kullanicilar where adi = 'sekreter'"_s);
        fx.addUser(u"sekreter"_s, u"x"_s, u"1"_s, right);
        // Reopening with kad set loads the user row just written, before the card below is built.
        dModulKres->tblKullanici.close();
        dModulKres->tblKullanici.setParam(u"kad"_s, u"sekreter"_s);
        dModulKres->tblKullanici.open();
        TfrmOgrenci card;
        card.show();
        // The recorder is shared by both passes; the empty list on right 0 also proves no message
        // was shown.
        QCOMPARE(trigger(card, u"actFaturalar"_s, messages),
                 right ? QStringList{u"TfrmFaturaListesi"_s} : QStringList());
    }
}

void TestStudentCommands::transferMovesStudentMembershipAndCurrentEnrolment()
{
    StudentFixture &fx = *m_fx;
    fx.addBranch(u"2"_s, u"Kadıköy"_s);
    // Gives branch 2 a company name before the transfer screen reads it.
    fx.sql(u"update kurum set sirketadi = 'Kadıköy Şubesi' where subeno = '2'"_s);
    const int target = fx.addTerm(u"2025-2026 Kadıköy"_s, u"2"_s);
    const int id = fx.add({.name = u"Göçen"_s, .surname = u"Öğrenci"_s});
    // Two enrolments in term 1: the completed one must stay behind, the ongoing one must move.
    const int older = fx.addEnrolment(id, 1, {}, {}, u"Tamamladı"_s);
    const int current = fx.addEnrolment(id, 1, {}, {}, u"Devam Ediyor"_s);
    fx.addMember(target, id);  // already a member: no second row

    TfrmOgrenci card;
    card.show();
    QVERIFY(card.tblOgrenci()->locateKey(id));
    MessageRecorder messages;
    messages.answerYes();
    // Checks that the transfer screen opened with branch 2 and its term selected, then saves it
    // while it is up.
    ModalHookScope hook([](Form *form) {
        auto *screen = qobject_cast<TfrmKurumTransfer *>(form);
        QVERIFY(screen);
        QVERIFY(screen->branches()->locate(u"SUBENO"_s, u"2"_s));
        QCOMPARE(screen->terms()->value(u"DONEMADI"_s).toString(), u"2025-2026 Kadıköy"_s);
        QTest::mouseClick(screen->btnKaydet, Qt::LeftButton);
    });
    card.actKurumTransfer->trigger();
    // The confirmation question, answered yes above, then the completion message.
    QCOMPARE(messages.texts(), (QStringList{u"Kurumlar Arası Transferi Onaylıyor musunuz?"_s, u"İşlem Tamamlandı"_s}));

    QCOMPARE(fx.scalar(u"select subeno from ogrenci where id = :p0"_s, {id}).toString(), u"2"_s);
    // Exactly one membership: the existing row is not duplicated.
    QCOMPARE(fx.memberships(target, id), 1);
    // The ongoing enrolment now belongs to the target term and branch 2.
    QCOMPARE(fx.count(u"select count(*) from egitimler where id = :p0 and donemi = :p1 and subeno = '2'"_s, {current, target}), 1);
    // The completed enrolment keeps term 1 and branch 1.
    QCOMPARE(fx.count(u"select count(*) from egitimler where id = :p0 and donemi = 1 and subeno = '1'"_s, {older}), 1);
}

void TestStudentCommands::transferRefusesWithoutBranchOrTerm_data()
{
    QTest::addColumn<QString>("branchNo");
    QTest::addColumn<bool>("withTerm");
    QTest::addColumn<QString>("message");
    QTest::newRow("branch without a number") << QString() << false << u"Aktarılacak Kurumu Seçmediniz!"_s;
    // Both rows have withTerm false: an empty branch number fails on the branch, branch "3" with
    // no terms fails on the term.
    QTest::newRow("branch without terms") << u"3"_s << false << u"Aktarılacak Dönemi Seçmediniz!"_s;
}

void TestStudentCommands::transferRefusesWithoutBranchOrTerm()
{
    QFETCH(QString, branchNo);
    QFETCH(bool, withTerm);
    QFETCH(QString, message);
    StudentFixture &fx = *m_fx;
    // Leaves the branch added next as the only row in kurum.
    fx.sql(u"delete from kurum"_s);
    fx.addBranch(branchNo, u"Yeni Şube"_s);
    if (withTerm)
        fx.addTerm(u"Dönem"_s, branchNo);
    const int id = fx.add({.name = u"Yerinde"_s, .surname = u"Kalan"_s});
    // The screen is built directly for the student, without going through the card.
    TfrmKurumTransfer screen(id, {});
    screen.show();
    MessageRecorder messages;
    QTest::mouseClick(screen.btnKaydet, Qt::LeftButton);
    // Exactly one message, the refusal, and the student's branch and single term membership are
    // untouched.
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(fx.scalar(u"select subeno from ogrenci where id = :p0"_s, {id}).toString(), u"1"_s);
    QCOMPARE(fx.count(u"select count(*) from donemogrenci where ogrenciid = :p0"_s, {id}), 1);
}

// The enrolment cannot move: the membership and the branch written before it are undone.
void TestStudentCommands::failedTransferLeavesTheStudentWhereItWas()
{
    StudentFixture &fx = *m_fx;
    fx.addBranch(u"2"_s, u"Kadıköy"_s);
    const int target = fx.addTerm(u"Kadıköy Dönemi"_s, u"2"_s);
    const int id = fx.add({.name = u"Yerinde"_s, .surname = u"Kalan"_s});
    const int enrolment = fx.addEnrolment(id, 1, {}, {}, u"Devam Ediyor"_s);
    // The exception and this before-update trigger make any update of egitimler raise, so the
    // transfer fails at its enrolment step.
    fx.sql(u"create exception e_egitim_kilit 'Eğitim kaydı kilitli'"_s);
    fx.sql(u"create trigger egitimler_kilit for egitimler before update as begin exception e_egitim_kilit; end"_s);

    Transaction tr(&dModulKres->db);
    // Arguments are the student, branch "2", the target term and the enrolment; the database error
    // must come out as DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, BranchTransfer::run(tr, {id, u"2"_s, target, enrolment}));
    // Branch, membership and enrolment all read as before the call.
    QCOMPARE(fx.scalar(u"select subeno from ogrenci where id = :p0"_s, {id}).toString(), u"1"_s);
    QCOMPARE(fx.memberships(target, id), 0);
    QCOMPARE(fx.count(u"select count(*) from egitimler where id = :p0 and donemi = 1 and subeno = '1'"_s, {enrolment}), 1);
}

void TestStudentCommands::sendingBackToPreRegistration()
{
    StudentFixture &fx = *m_fx;
    const int id = fx.add({.name = u"Tek"_s, .surname = u"Öğrenci"_s});
    const int enrolment = fx.addEnrolment(id, 1, {}, {}, u"Devam Ediyor"_s);
    TfrmOgrenci card;
    card.show();
    MessageRecorder messages;
    // Accepts the confirmation question.
    messages.answerYes();
    card.actOnKayda->trigger();
    // The final message is the completion notice under the "Onay" caption.
    QCOMPARE(messages.last().caption, u"Onay"_s);
    QCOMPARE(messages.last().text, u"Kişi Aktarıldı."_s);
    QCOMPARE(fx.scalar(u"select kayitturu from ogrenci where id = :p0"_s, {id}).toInt(), 0);
    // The enrolment row is kept; only kayitturu changes.
    QCOMPARE(fx.count(u"select count(*) from egitimler where id = :p0"_s, {enrolment}), 1);
    // The card no longer lists the student, whose kayitturu is now 0.
    QVERIFY(card.tblOgrenci()->isEmpty());
}

// "Kapat" on the entry card drops the typed row; the next "Kaydet" stores only its own.
void TestStudentCommands::accidentCardClosedStoresNothing()
{
    StudentFixture &fx = *m_fx;
    const int id = fx.add({.name = u"Kazalı"_s, .surname = u"Öğrenci"_s});
    TfrmKazalar list(id);
    list.show();
    Dataset *rows = list.tblKazalar();
    // Builds a hook callback that checks the form is TfrmKazaEkle, writes OLAY into the list's
    // dataset, and clicks Kaydet only when save is true.
    const auto type = [rows](const QString &text, bool save) {
        return [rows, text, save](Form *form) {
            auto *card = qobject_cast<TfrmKazaEkle *>(form);
            QVERIFY(card);
            rows->setValue(u"OLAY"_s, text);
            if (save)
                QTest::mouseClick(card->btnKaydet, Qt::LeftButton);
        };
    };
    {
        // Each block keeps its hook alive for one click only; this first add is closed without
        // saving.
        ModalHookScope hook(type(u"yarım kalan"_s, false));
        QTest::mouseClick(list.btnYeni, Qt::LeftButton);
    }
    {
        ModalHookScope hook(type(u"bahçede düştü"_s, true));
        QTest::mouseClick(list.btnYeni, Qt::LeftButton);
    }
    {
        // Inspect edits the saved row, then leaves without saving.
        ModalHookScope hook(type(u"değiştirilip bırakılan"_s, false));
        QTest::mouseClick(list.btnIncele, Qt::LeftButton);
    }
    // One row in Browse state with the saved text: the unsaved add and the unsaved edit are both
    // dropped.
    QCOMPARE(rows->rowCount(), 1);
    QCOMPARE(rows->state(), Dataset::State::Browse);
    QCOMPARE(rows->value(u"OLAY"_s).toString(), u"bahçede düştü"_s);
    QCOMPARE(fx.count(u"select count(*) from ogrenci_kazalar"_s), 1);
    // Saving filled in the student, branch 1, user admin, term 1 and today's date.
    QCOMPARE(fx.count(u"select count(*) from ogrenci_kazalar where ogrenciid = :p0 and olay = 'bahçede düştü'"
                      " and subeno = '1' and kaydialan = 'admin' and donem = 1 and kazatarihi = current_date"_s, {id}),
             1);
}

KURS_REGISTER_TEST(TestStudentCommands)

#include "TestStudentCommands.moc"
