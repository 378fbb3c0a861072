// "Sözleşme Ekranı" and "Senet Düzenle" as the secretary uses them: plans made
// and refused, the automatic plan that never lays a second plan beside the old
// one, the note editor that keeps what was paid, the down-payment editors and
// the hand-over to the card instalments.
#include "ContractFixture.h"
#include "TestMain.h"
#include "UserActions.h"
#include "cash/uKkartTaksit.h"
#include "contracts/uKasaIslemTuru.h"
#include "contracts/uKresSozlesme.h"
#include "contracts/uSenetDuzenle.h"
#include "data/uDmodulKres.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/MoneyEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The plan inputs of "[Senet Bilgileri]".
void planInputs(TfrmSozlesme &screen, const QDate &first, const QString &interval, const QString &count,
                const QString &single = {})
{
    screen.edtVadeTarihi->setDate(first);
    screen.cmbVadeGunSayisi->setCurrentText(interval);
    screen.cmbVadeSayisi->setCurrentText(count);
    // The single-amount field is cleared on every call, so a value from an earlier call cannot
    // turn an automatic plan into a single note. An empty single leaves the field blank, and
    // planRefusals reads that to press btnOtomatikSenet instead of btnSenetEkle.
    screen.edtVadeMiktari->clear();
    if (!single.isEmpty())
        typeText(screen.edtVadeMiktari, single);
}

// A new contract on screen with its total and down payment typed.
void typeAmounts(TfrmSozlesme &screen, const QString &total, const QString &down)
{
    typeText(screen.edtToplamTutar, total);
    typeText(screen.edtPesinat, down);
    // The payment type is always Nakit here; cardDownPaymentGoesOnToInstalments switches it to
    // Kredi Kartı after this call.
    choose(screen.cmbPesinatOdemeTuru, u"Nakit"_s);
}

qint64 cents(const QVariant &value)
{
    // Reads a value as whole kuruş so the checks compare integers instead of formatted text; for
    // example, a stored 300.00 gives 30000.
    return value.value<Decimal>().cents();
}

} // namespace

class TestContractScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newContractFromTotalToSave();
    void automaticPlanOnlyWhenNoOldNoteRemains_data();
    void automaticPlanOnlyWhenNoOldNoteRemains();
    void planRefusals_data();
    void planRefusals();
    void noteEditorKeepsWhatWasPaid();
    void noteEditorUnmarksAPaidNoteWithoutCollection();
    void downPaymentEditorsFollowTheCashRow();
    void cardDownPaymentGoesOnToInstalments();
    void incomeTypeAskedWhenMissing();
    void debtorFromTheFamily();
    void deletionNeedsTheRightAndAYes();
    void closingDropsEverythingTyped();
};

void TestContractScreen::newContractFromTotalToSave()
{
    ContractFixture f;
    // The home phone is set in the database first, so the header label can be checked against the
    // student row.
    f.sql(u"update ogrenci set ogrencievtel = '0212 555 10 10' where id = :p0"_s, {f.student});
    MessageRecorder messages;
    bool saved = false;
    {
        // The hook runs while openNew shows the screen modally, so all typing and clicking happens
        // inside it. The test expects openNew to report true after the btnKaydet click at the end.
        ModalHookScope hook([&](Form *form) {
            auto *screen = qobject_cast<TfrmSozlesme *>(form);
            QVERIFY(screen);
            QCOMPARE(screen->windowTitle(), u"Sözleşme Ekranı"_s);
            QCOMPARE(screen->lblDurum->text(), u"Yeni Kayıt"_s);
            QCOMPARE(screen->lblAdi->text(), u"Ayşe"_s);
            QCOMPARE(screen->lblEvTelefonu->text(), u"0212 555 10 10"_s);
            typeAmounts(*screen, u"1000"_s, u"100"_s);
            // The remaining amount is the total 1000 less the down payment 100, shown with a comma
            // decimal: 900,00.
            QCOMPARE(screen->edtKalan->text(), u"900,00"_s);
            planInputs(*screen, QDate(2026, 1, 31), u"Aylık"_s, u"3"_s);
            click(screen->btnOtomatikSenet);
            QCOMPARE(screen->grdSenetler->rowCount(), 3);
            // Three monthly notes of 300,00 must add up to the remaining 900,00 in the grid
            // footer.
            QCOMPARE(screen->grdSenetler->footerText(u"VADEMIKTARI"_s), u"900,00"_s);
            click(screen->btnKaydet);
        });
        saved = TfrmSozlesme::openNew(f.student);
    }
    QVERIFY(saved);
    // A successful save shows no message at all.
    QCOMPARE(messages.messages().size(), 0);
    const int id = f.scalar(u"select max(id) from sozlesme"_s).toInt();
    // The dates start on 31 January and keep to month ends: 28 February, then 31 March. Each note
    // is 300.00.
    QCOMPARE(f.scalar(u"select list(vadetarihi || '=' || vademiktari, ' ') from (select vadetarihi, vademiktari"
                      " from senetler where sozlesmeno = :p0 order by vadetarihi)"_s, {id}).toString(),
             u"2026-01-31=300.00 2026-02-28=300.00 2026-03-31=300.00"_s);
    // The February note's text carries 31.01.2026, not its own due date of 28.02.2026.
    QCOMPARE(f.scalar(u"select aciklama from senetler where sozlesmeno = :p0 and vadetarihi = '2026-02-28'"_s, {id})
                 .toString(), u"31.01.2026 Tarihli Sözleşme Senedi."_s);
    // The 100 lira down payment is stored as a single row of 10000 kuruş.
    QCOMPARE(f.downPayments(id), QList<qint64>{10000});
    QCOMPARE(f.violations(), QStringList());
}

void TestContractScreen::automaticPlanOnlyWhenNoOldNoteRemains_data()
{
    // paidNote pays the first of the three stored notes. answers feeds the Yes/No questions in the
    // order they are asked. lastMessage is the last text shown, and notesAfter is the grid's row
    // count after the click.
    QTest::addColumn<bool>("paidNote");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("lastMessage");
    QTest::addColumn<int>("notesAfter");

    // The first question is refused, so nothing is asked further and the three old rows stay.
    QTest::newRow("No to deleting the old notes") << false << QList<bool>{false} << u"Mevcut Senetler Silinecek Onaylıyor musunuz?"_s << 3;
    QTest::newRow("Yes, then No to the deletion") << false << QList<bool>{true, false}
                                                   << u"Senetleri Silmek İstiyor musunuz?"_s << 3;
    // A paid note blocks the replacement even after two Yes answers, so all three rows stay.
    QTest::newRow("a paid note stays, and so do the others") << true << QList<bool>{true, true}
                                                             << u"Bazı Senetler Ödenmiş!\nÖncelikle Senetleri Kasadan Silmelisiniz."_s
                                                             << 3;
    // The three old notes are replaced by four new ones only when nothing is paid and both
    // questions get Yes.
    QTest::newRow("Yes twice: the new plan replaces the old") << false << QList<bool>{true, true}
                                                              << u"Senetleri Silmek İstiyor musunuz?"_s << 4;
}

void TestContractScreen::automaticPlanOnlyWhenNoOldNoteRemains()
{
    QFETCH(bool, paidNote);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, lastMessage);
    QFETCH(int, notesAfter);

    ContractFixture f;
    // A stored contract whose three notes cover 900,00, as the checks below rely on.
    const int id = f.stored(90000, 0, 3);
    if (paidNote)
        f.payFirstNote(id, 30000);
    TfrmSozlesme screen;
    screen.startReview(id);
    screen.show();
    planInputs(screen, QDate(2026, 9, 1), u"30"_s, u"4"_s);

    MessageRecorder messages;
    for (bool yes : answers)
        yes ? messages.answerYes() : messages.answerNo();
    click(screen.btnOtomatikSenet);
    QCOMPARE(messages.last().text, lastMessage);
    QCOMPARE(screen.record()->tblSenetler->rowCount(), notesAfter);
    // In every row the notes never add up to more than 900,00, so a new plan never lies beside the
    // old one. When the four new notes replace the old three, they add up to exactly 90000 kuruş.
    QVERIFY(screen.record()->notesDueCents() <= 90000);
    if (notesAfter == 4)
        QCOMPARE(screen.record()->notesDueCents(), 90000);
    // Kapat drops the on-screen changes, so the database keeps its three notes even in the row
    // that replaced them.
    click(screen.btnKapat);
    QCOMPARE(f.notesOf(id), 3);
    QCOMPARE(f.violations(), QStringList());
}

void TestContractScreen::planRefusals_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("down");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("single");   // empty: the automatic plan
    QTest::addColumn<bool>("answer");      // to the question asked, if any
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("notes");

    // The interval is left empty while the count is given, and the plan is refused as incomplete.
    QTest::newRow("interval missing") << u"1000"_s << u"0"_s << QString() << u"3"_s << QString() << false
                                      << QStringList{u"Eksik Bilgi Girdiniz!"_s} << 0;
    // A count of 0 makes no notes and shows nothing, so the expected message list is empty.
    QTest::newRow("0 notes: none, and no error") << u"1000"_s << u"0"_s << u"Aylık"_s << u"0"_s << QString() << false
                                                 << QStringList{} << 0;
    QTest::newRow("count not a number") << u"1000"_s << u"0"_s << u"Aylık"_s << u"üç"_s << QString() << false
                                        << QStringList{u"“Vade sayısı” alanına yazılan “üç” geçerli bir sayı değil."_s} << 0;
    QTest::newRow("down payment above the total") << u"1000"_s << u"1500"_s << u"Aylık"_s << u"3"_s << QString() << false
                                                  << QStringList{u"Peşinat Tutarı Toplam Tutardan Büyük Olamaz!"_s} << 0;
    // The zero-remaining question comes first; answering No leads on to the incomplete-input
    // message.
    QTest::newRow("nothing left, No") << u"1000"_s << u"1000"_s << u"Aylık"_s << u"2"_s << QString() << false
                                      << QStringList{u"Kalan Sözleşme Tutarı Sıfır !\nDevam Etmek İstiyor musunuz?"_s,
                                                     u"Eksik Bilgi Girdiniz!"_s} << 0;
    // A single note of 0 asks for confirmation, and Yes adds it as one row.
    QTest::newRow("single note of 0, Yes") << u"1000"_s << u"0"_s << u"Aylık"_s << QString() << u"0"_s << true
                                           << QStringList{u"Sıfır Vadeye Senet Yapıyorsunuz!\nDevam Etmek İstiyor musunuz?"_s} << 1;
    QTest::newRow("single note over the total") << u"1000"_s << u"0"_s << u"Aylık"_s << QString() << u"1000,01"_s << false
                                                 << QStringList{u"Senet Toplamı Sözleşme Toplamından Büyük Olamaz!"_s} << 0;
    QTest::newRow("single note negative") << u"1000"_s << u"0"_s << u"Aylık"_s << QString() << u"-5"_s << false
                                          << QStringList{u"Vade Miktarı Sıfırdan Küçük Olamaz!"_s} << 0;
    // A single amount with neither interval nor count is refused with its own message.
    QTest::newRow("single note without a date's interval") << u"1000"_s << u"0"_s << QString() << QString() << u"500"_s
                                                           << false << QStringList{u"Senet Bilgilerini Eksik Girdiniz!"_s} << 0;
}

void TestContractScreen::planRefusals()
{
    QFETCH(QString, total);
    QFETCH(QString, down);
    QFETCH(QString, interval);
    QFETCH(QString, count);
    QFETCH(QString, single);
    QFETCH(bool, answer);
    QFETCH(QStringList, messages);
    QFETCH(int, notes);

    ContractFixture f;
    TfrmSozlesme screen;
    screen.startNew(f.student);
    screen.show();
    typeAmounts(screen, total, down);
    planInputs(screen, QDate(2026, 9, 1), interval, count, single);
    MessageRecorder recorder;
    // An answer is queued only when the first expected message is a question, recognised by its
    // "İstiyor musunuz?" text. The other rows queue nothing.
    if (messages.value(0).contains(u"İstiyor musunuz?"_s))
        answer ? recorder.answerYes() : recorder.answerNo();
    // A non-empty single amount goes through btnSenetEkle; otherwise the automatic plan button is
    // pressed.
    click(single.isEmpty() ? screen.btnOtomatikSenet : screen.btnSenetEkle);
    QStringList shown;
    for (const auto &message : recorder.messages())
        shown << message.text;
    QCOMPARE(shown, messages);
    QCOMPARE(screen.record()->tblSenetler->rowCount(), notes);
}

// The due amount may not fall below what was paid, and whatever the editor
// changes is stored only by the contract's "Kaydet".
void TestContractScreen::noteEditorKeepsWhatWasPaid()
{
    ContractFixture f;
    const int id = f.stored(90000, 0, 3);
    const int note = f.payFirstNote(id, 20000);
    TfrmSozlesme screen;
    screen.startReview(id);
    screen.show();
    QVERIFY(screen.record()->tblSenetler->locateKey(note));

    MessageRecorder messages;
    {
        ModalHookScope hook([&](Form *form) {
            auto *editor = qobject_cast<TfrmSenetDuzenle *>(form);
            QVERIFY(editor);
            QVERIFY(!editor->chkOdendi->isEnabled());  // paid in part, by a collection
            editor->edtVadeMiktari->selectAll();
            // 199,99 is one kuruş below the 200,00 already paid, so the save is refused and the
            // editor stays open.
            typeText(editor->edtVadeMiktari, u"199,99"_s);
            click(editor->btnKaydet);
            QVERIFY(editor->isVisible());
            editor->edtVadeMiktari->selectAll();
            // A negative amount gets the below-zero message instead of the paid-amount one; this
            // is the second of exactly two messages.
            typeText(editor->edtVadeMiktari, u"-1"_s);
            click(editor->btnKaydet);
            editor->edtVadeMiktari->selectAll();
            // 200 equals what was paid, so it is accepted and the editor closes.
            typeText(editor->edtVadeMiktari, u"200"_s);
            click(editor->btnKaydet);
            QVERIFY(!editor->isVisible());
        });
        screen.actDuzenle->trigger();
    }
    QCOMPARE(messages.messages().size(), 2);
    QCOMPARE(messages.messages().at(0).text, u"Vade Miktarı Ödenen Tutardan Küçük Olamaz!\nBu senede 200,00 TL ödenmiş."_s);
    QCOMPARE(messages.messages().at(1).text, u"Vade Miktarı Sıfırdan Küçük Olamaz!"_s);
    // Only the contract's dataset now holds 20000 kuruś for the note; the stored row keeps 30000
    // until the contract is saved.
    QCOMPARE(cents(screen.record()->tblSenetler->value(u"VADEMIKTARI"_s)), 20000);
    QCOMPARE(cents(f.scalar(u"select vademiktari from senetler where id = :p0"_s, {note})), 30000);

    // The plan no longer covers the remaining amount: the save says so.
    click(screen.btnKaydet);
    // The notes now total 800,00 against 900,00, so the contract save is refused.
    QCOMPARE(messages.last().text, u"Sözleşme Toplamı ile Senet Toplamı Eşit Değil!"_s);
    click(screen.btnKapat);
    // Kapat after the refused save leaves the stored note at 300,00.
    QCOMPARE(cents(f.scalar(u"select vademiktari from senetler where id = :p0"_s, {note})), 30000);
    QCOMPARE(f.violations(), QStringList());
}

void TestContractScreen::noteEditorUnmarksAPaidNoteWithoutCollection()
{
    ContractFixture f;
    const int id = f.stored(90000, 0, 3);
    // Marked paid without a cash row, as notes carried over from elsewhere are.
    f.sql(u"update senetler set odememiktari = vademiktari where sozlesmeno = :p0"_s, {id});
    TfrmSozlesme screen;
    screen.startReview(id);
    screen.show();
    {
        ModalHookScope hook([&](Form *form) {
            auto *editor = qobject_cast<TfrmSenetDuzenle *>(form);
            QVERIFY(editor->chkOdendi->isChecked());
            QVERIFY(editor->chkOdendi->isEnabled());
            // A real mouse click is used instead of setting the state directly, so the editor
            // reacts as it would to the user.
            QTest::mouseClick(editor->chkOdendi, Qt::LeftButton, {}, QPoint(4, editor->chkOdendi->height() / 2));
            QVERIFY(!editor->chkOdendi->isChecked());
            // Once unmarked, the box is disabled, so the note cannot be marked paid again from
            // this editor.
            QVERIFY(!editor->chkOdendi->isEnabled());
            click(editor->btnKaydet);
        });
        screen.actDuzenle->trigger();
    }
    click(screen.btnKaydet);
    // Only the edited note ends with no paid amount and odemedurumu 0; the other two stay paid.
    QCOMPARE(f.count(u"select count(*) from senetler where sozlesmeno = :p0 and coalesce(odememiktari, 0) = 0"
                     " and odemedurumu = 0"_s, {id}), 1);
}

void TestContractScreen::downPaymentEditorsFollowTheCashRow()
{
    ContractFixture f;
    const int id = f.stored(100000, 10000, 3);
    TfrmSozlesme screen;
    screen.startReview(id);
    screen.show();
    QCOMPARE(screen.lblDurum->text(), u"İnceleme"_s);
    // In review, a down payment with a cash row locks its amount and type, and lnkPesinatSil is
    // the only way shown to unlock them.
    QVERIFY(!screen.edtPesinat->isEnabled());
    QVERIFY(!screen.cmbPesinatOdemeTuru->isEnabled());
    QVERIFY(screen.lnkPesinatSil->isVisible());

    click(screen.lnkPesinatSil);
    // Clicking the link opens both editors and hides the link.
    QVERIFY(screen.edtPesinat->isEnabled());
    QVERIFY(screen.cmbPesinatOdemeTuru->isEnabled());
    QVERIFY(!screen.lnkPesinatSil->isVisible());
    click(screen.btnKapat);
    // The unlock is not stored: after Kapat the down payment row of 10000 kuruş is still there.
    QCOMPARE(f.downPayments(id), QList<qint64>{10000});

    // A review of a contract without a down payment row and without notes.
    const int bare = f.stored(0, 0, 0);
    TfrmSozlesme review;
    review.startReview(bare);
    review.show();
    // With no down payment row, the amount is editable at once and no link is shown.
    QVERIFY(review.edtPesinat->isEnabled());
    QVERIFY(!review.lnkPesinatSil->isVisible());
}

void TestContractScreen::cardDownPaymentGoesOnToInstalments()
{
    ContractFixture f;
    QStringList opened;
    // The hook sees each modal form in the order it opens. The contract screen is filled and
    // saved, while the instalment form only has its total checked.
    ModalHookScope hook([&](Form *form) {
        opened << form->objectName();
        if (auto *screen = qobject_cast<TfrmSozlesme *>(form)) {
            typeAmounts(*screen, u"1000"_s, u"250"_s);
            choose(screen->cmbPesinatOdemeTuru, u"Kredi Kartı"_s);
            planInputs(*screen, QDate(2026, 9, 1), u"Aylık"_s, u"3"_s);
            click(screen->btnOtomatikSenet);
            click(screen->btnKaydet);
        } else if (auto *cards = qobject_cast<TfrmKkartTaksit *>(form)) {
            // The instalment form receives the card down payment of 250,00 as 25000 kuruş.
            QCOMPARE(cards->edtToplamTutar->amount().cents(), 25000);
        }
    });
    QVERIFY(TfrmSozlesme::openNew(f.student));
    // Saving a new contract paid by card opens frmKkartTaksit right after frmSozlesme.
    QCOMPARE(opened, (QStringList{u"frmSozlesme"_s, u"frmKkartTaksit"_s}));

    // A review saved again goes straight back.
    const int id = f.scalar(u"select max(id) from sozlesme"_s).toInt();
    opened.clear();
    ModalHookScope again([&](Form *form) {
        opened << form->objectName();
        if (auto *screen = qobject_cast<TfrmSozlesme *>(form))
            click(screen->btnKaydet);
    });
    // Saving again in review opens no instalment form, and the down payment stays a single row of
    // 25000.
    QVERIFY(TfrmSozlesme::openReview(id));
    QCOMPARE(opened, QStringList{u"frmSozlesme"_s});
    QCOMPARE(f.downPayments(id), QList<qint64>{25000});
}

void TestContractScreen::incomeTypeAskedWhenMissing()
{
    ContractFixture f;
    // The income type parameter is cleared, and tblParametre is closed so that the screen sees the
    // cleared value.
    f.sql(u"update parametreler set pesinsatis_kasagelirid = null"_s);
    dModulKres->tblParametre.close();
    TfrmSozlesme screen;
    screen.startNew(f.student);
    screen.show();
    MessageRecorder messages;
    {
        ModalHookScope hook([&](Form *form) {
            auto *chooser = qobject_cast<TfrmKasaIslemTuru *>(form);
            QVERIFY(chooser);
            QCOMPARE(chooser->windowTitle(), u"Kasa İşlem Türü"_s);
            // Picking index 1 in the chooser is stored as pesinsatis_kasagelirid 1.
            pick(chooser->cmbGelirTuru, 1);
            click(chooser->btnKaydet);
        });
        screen.edtPesinatExit();
    }
    QCOMPARE(f.scalar(u"select pesinsatis_kasagelirid from parametreler"_s).toInt(), 1);
    int asked = 0;
    // A second exit from the down payment field opens no form, since the parameter is now set.
    ModalHookScope count([&](Form *) { ++asked; });
    screen.edtPesinatExit();
    QCOMPARE(asked, 0);
}

void TestContractScreen::debtorFromTheFamily()
{
    ContractFixture f;
    f.sql(u"update ogrenci set ogrencievtel = '111', ogrenciadres = 'Moda Cad. 5', tckimlikno = '10000000146'"
          " where id = :p0"_s, {f.student});
    f.sql(u"insert into annebilgisi (ogrenciid, adisoyadi, evtelefonu, evadresi, tckimlikno)"
          " values (:p0, 'Fatma Yılmaz', '222', 'Bağdat Cad. 9', '20000000046')"_s, {f.student});
    TfrmSozlesme screen;
    screen.startNew(f.student);
    screen.show();
    // The mother's name, home phone and identity number fill the debtor fields.
    screen.actAnnedenAl->trigger();
    QCOMPARE(screen.edtBorcluAdi->text(), u"Fatma Yılmaz"_s);
    QCOMPARE(screen.edtBorcluTelefonu->text(), u"222"_s);
    QCOMPARE(screen.edtTcKimlikNo->text(), u"20000000046"_s);
    screen.actBabadanAl->trigger();  // no father on record: empty values
    QCOMPARE(screen.edtBorcluAdi->text(), QString());
    QCOMPARE(screen.edtTcKimlikNo->text(), QString());
    screen.actOgrencidenAl->trigger();
    // Taking the debtor from the student gives the full name Ayşe Yılmaz and the student's home
    // phone.
    QCOMPARE(screen.edtBorcluAdi->text(), u"Ayşe Yılmaz"_s);
    QCOMPARE(screen.edtBorcluTelefonu->text(), u"111"_s);
    // The guarantor name stays empty after any of the three actions.
    QCOMPARE(screen.edtKefilAdi->text(), QString());
}

void TestContractScreen::deletionNeedsTheRightAndAYes()
{
    ContractFixture f;
    const int id = f.stored(100000, 10000, 3);
    // logIn inserts a user whose sozlesmesilebilir is mayDelete, then reopens tblKullanici with
    // kad set to that name, so the screen's rights come from the new row.
    const auto logIn = [&](const QString &name, int mayDelete) {
        f.sql(u"insert into kullanicilar (adi, sifresi, subeno, sozlesmesilebilir) values (:p0, 'x', '1', :p1)"_s,
              {name, mayDelete});
        dModulKres->tblKullanici.close();
        dModulKres->tblKullanici.setParam(u"kad"_s, name);
        dModulKres->tblKullanici.open();
    };
    logIn(u"sekreter"_s, 0);
    {
        TfrmSozlesme screen;
        // isVisibleTo checks the button without showing the screen; a user with sozlesmesilebilir
        // 0 does not get it.
        QVERIFY(!screen.btnSozlesmeSil->isVisibleTo(&screen));
    }
    logIn(u"muhasebe"_s, 1);

    TfrmSozlesme screen;
    screen.startReview(id);
    screen.show();
    QVERIFY(screen.btnSozlesmeSil->isVisible());
    MessageRecorder messages;
    // No keeps the contract. The later Yes deletes it, along with its down payment rows.
    messages.answerNo();
    click(screen.btnSozlesmeSil);
    QCOMPARE(messages.last().text, u"Sözleşmeyi Silmek İstiyor musunuz?"_s);
    QCOMPARE(f.count(u"select count(*) from sozlesme"_s), 1);
    messages.answerYes();
    click(screen.btnSozlesmeSil);
    QVERIFY(screen.stored());
    QCOMPARE(f.count(u"select count(*) from sozlesme"_s), 0);
    QCOMPARE(f.downPayments(id), QList<qint64>{});
    QCOMPARE(f.violations(), QStringList());
}

// "Kapat" on a new contract with its plan, a line and a refused note deletion:
// nothing of it is stored, and the refusal came with its caption.
void TestContractScreen::closingDropsEverythingTyped()
{
    ContractFixture f;
    const int id = f.stored(60000, 0, 2);
    f.payFirstNote(id, 100);
    TfrmSozlesme review;
    review.startReview(id);
    review.show();
    MessageRecorder messages;
    messages.answerYes();
    // Yes is queued, yet a note paid 1,00 is still refused, and the refusal carries the caption
    // Onay.
    click(review.btnSeciliSenediSil);
    QCOMPARE(messages.last().caption, u"Onay"_s);
    QCOMPARE(messages.last().text, u"Ödenmiş Senet Silinemez!\nÖncelikle Kasa Kaydını Silmelisiniz!"_s);
    QCOMPARE(review.record()->tblSenetler->rowCount(), 2);
    click(review.btnKapat);

    TfrmSozlesme screen;
    screen.startNew(f.student);
    screen.show();
    typeAmounts(screen, u"1000"_s, u"100"_s);
    planInputs(screen, QDate(2026, 9, 1), u"Aylık"_s, u"3"_s);
    click(screen.btnOtomatikSenet);
    click(screen.btnSatirEkle);
    screen.record()->tblEgitim->setValue(u"SINIFI"_s, f.classId);
    screen.record()->tblEgitim->post();
    // Three notes in the grid and a posted education line, none of them stored yet.
    QCOMPARE(screen.record()->tblSenetler->rowCount(), 3);
    click(screen.btnKapat);
    QVERIFY(!screen.stored());
    // After Kapat only the earlier contract and its two notes exist. The new contract left no
    // education line and no down payment.
    QCOMPARE(f.count(u"select count(*) from sozlesme"_s), 1);
    QCOMPARE(f.count(u"select count(*) from senetler"_s), 2);
    QCOMPARE(f.count(u"select count(*) from egitimler"_s), 0);
    QCOMPARE(f.downPayments(screen.record()->contractId().toInt()), QList<qint64>{});
    QCOMPARE(f.violations(), QStringList());
}

KURS_REGISTER_TEST(TestContractScreen)
#include "TestContractScreen.moc"
