// The invoice screen, the invoice list and the current accounts, driven as the
// secretary does.
#include "InvoiceFixture.h"
#include "TestMain.h"
#include "UserActions.h"
#include "data/uDmodulKres.h"
#include "platform/db/DbError.h"
#include "invoices/FaturaEkle.h"
#include "invoices/StudentInvoices.h"
#include "invoices/uCariEkle.h"
#include "invoices/uCariler.h"
#include "invoices/uFaturaListesi.h"
#include "invoices/uFaturasiKesildi.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/MoneyEdit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// Clears each field before typing so earlier text does not stay in it. The Add click then runs the
// screen's line check.
void typeLine(TfrmFaturaEkle &frm, const QString &text, const QString &quantity, const QString &price)
{
    frm.edtAciklama->clear();
    typeText(frm.edtAciklama, text);
    frm.edtMiktari->clear();
    QTest::keyClicks(frm.edtMiktari, quantity);
    frm.edtFiyati->clear();
    QTest::keyClicks(frm.edtFiyati, price);
    click(frm.btnEkle);
}

// Lets `act` work in the invoice screen that `command` opens.
void onInvoice(const std::function<void()> &command, const std::function<void(TfrmFaturaEkle *)> &act)
{
    // Set by the hook and checked after the command, so a screen that never opens fails the test.
    // A failed QVERIFY inside the hook returns only from the hook, and act is not called.
    bool seen = false;
    ModalHookScope hook([&](Form *form) {
        auto *frm = qobject_cast<TfrmFaturaEkle *>(form);
        QVERIFY(frm);
        seen = true;
        act(frm);
    });
    command();
    QVERIFY(seen);
}

}  // namespace

class TestInvoiceScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linesTypedAreCheckedAndSavedWithTheTitle();
    void newPriceThroughTheScreenKeepsTheLine();
    void invoiceFromANoteLeavesNothingUnlessSaved();
    void instalmentOf250IncludedGivesATotalOf250();
    void listFiltersAndUnbindsTheStudent();
    void studentScopes();
    void listDeletesTheInvoiceWithItsLines();
    void noteInvoicedFlagAndItsUndo();
    void currentAccountIsSaved();
};

void TestInvoiceScreens::linesTypedAreCheckedAndSavedWithTheTitle()
{
    // The default VAT mode is Added, shown on screen as "Hariç".
    InvoiceFixture db;
    MessageRecorder messages;
    {
        TfrmFaturaEkle frm({});
        frm.show();
        QCOMPARE(frm.lblKdvDurumu->text(), u"Hariç"_s);
        // A negative price gets the message for an empty price and adds no line.
        typeLine(frm, u"Kitap"_s, u"1,5"_s, u"-33,33"_s);
        QCOMPARE(messages.last().text, u"Fiyatı Alanını Boş Bıraktınız!"_s);
        typeLine(frm, QString(), u"1"_s, u"10"_s);
        QCOMPARE(messages.last().text, u"Açıklama Alanını Boş Bıraktınız!"_s);
        // With no title, saving is refused before anything else is checked.
        click(frm.btnKaydet);
        QCOMPARE(messages.last().text, u"Ünvanı Alanını Boş Bıraktınız!"_s);
        typeText(frm.edtUnvani, u"Öztürk Ailesi"_s);
        typeText(frm.edtFaturaNo, u"A-101"_s);
        click(frm.btnKaydet);
        // With a title and number but no lines, saving is refused and nothing is stored.
        QCOMPARE(messages.last().text, u"Stok Eklemedeniz!"_s);
        QCOMPARE(db.invoices(), 0);

        typeLine(frm, u"Kitap"_s, u"1,5"_s, u"33,33"_s);
        typeLine(frm, u"Servis"_s, u"2"_s, u"50"_s);
        QCOMPARE(frm.tblFaturaDetay()->rowCount(), 2);
        // No rate is typed, so both lines carry the screen's 8%: 50,00 → 54,00 and 100,00 →
        // 108,00.
        QCOMPARE(frm.lblGenelToplam->text(), u"162,00"_s);  // 54,00 + 108,00
        click(frm.btnKaydet);
        QCOMPARE(messages.last().text, u"Bilgiler Kaydedildi"_s);
        QVERIFY(frm.isVisible());  // the screen stays open
    }
    // The screen is gone once its block ends, but the saved rows remain.
    QCOMPARE(db.invoices(), 1);
    QCOMPARE(db.lines(), 2);
    const int invoice = db.scalar(u"select id from fatura"_s).toInt();
    QCOMPARE(db.stored(u"fatura"_s, u"faturaunvani"_s, invoice), u"Öztürk Ailesi"_s);
    QCOMPARE(db.stored(u"fatura"_s, u"geneltoplam"_s, invoice), u"162.00"_s);
    // The invoice date is today, stored in ISO form.
    QCOMPARE(db.stored(u"fatura"_s, u"ftarihi"_s, invoice), QDate::currentDate().toString(Qt::ISODate));
}

void TestInvoiceScreens::newPriceThroughTheScreenKeepsTheLine()
{
    InvoiceFixture db;
    const int student = db.addBuyer(u"Ayşe"_s, u"Yılmaz"_s);
    const int note = db.addNote(db.addContract(student, 300000, 0), student, 25000);
    Transaction tr(&dModulKres->db);
    TfrmFaturaEkle frm(StudentInvoices::forNote(tr, student, note));
    frm.show();
    // Opened from a note, the line editor is hidden and the note's line is already there.
    QVERIFY(!frm.grpSatir->isVisible());
    // The id of that line, used below to show it is updated in place.
    const int line = frm.tblFaturaDetay()->value(u"ID"_s).toInt();

    MessageRecorder messages;
    frm.actMiktarDegistir->trigger();
    QVERIFY(frm.pnlFiyat->isVisible());
    frm.edtYeniFiyat->clear();
    QTest::keyClicks(frm.edtYeniFiyat, u"0"_s);
    // A price of 0 is refused before the line is touched, and the count stays 1.
    click(frm.btnUygula);
    QCOMPARE(messages.last().text, u"Fiyatı Alanını Boş Bıraktınız!"_s);
    QCOMPARE(frm.tblFaturaDetay()->rowCount(), 1);  // checked before anything changed

    frm.edtYeniFiyat->clear();
    QTest::keyClicks(frm.edtYeniFiyat, u"200"_s);
    click(frm.btnUygula);
    QVERIFY(!frm.pnlFiyat->isVisible());
    QCOMPARE(frm.tblFaturaDetay()->value(u"ID"_s).toInt(), line);
    // Same line id and same note link after the new price, so the line was updated rather than
    // replaced.
    QCOMPARE(frm.tblFaturaDetay()->value(u"SENETID"_s).toInt(), note);
    // 200 plus 8% is 216.
    QCOMPARE(frm.lblGenelToplam->text(), u"216,00"_s);
    click(frm.btnKaydet);
    // The new price and the note link are both stored on the same line.
    QCOMPARE(db.stored(u"faturadetay"_s, u"fiyati"_s, line), u"200.00"_s);
    QCOMPARE(db.stored(u"faturadetay"_s, u"senetid"_s, line), QString::number(note));
}

void TestInvoiceScreens::invoiceFromANoteLeavesNothingUnlessSaved()
{
    InvoiceFixture db;
    const int student = db.addBuyer(u"Ayşe"_s, u"Yılmaz"_s);
    const int contract = db.addContract(student, 300000, 50000);
    const int note = db.addNote(contract, student, 25000);
    Transaction tr(&dModulKres->db);

    // Closing with reject must leave no invoice or line rows.
    onInvoice([&] { StudentInvoices::open(StudentInvoices::forNote(tr, student, note)); }, [](TfrmFaturaEkle *frm) {
        QCOMPARE(frm->tblFaturaDetay()->rowCount(), 1);
        frm->reject();
    });
    QCOMPARE(db.invoices(), 0);
    QCOMPARE(db.lines(), 0);

    // Each card command's line: its text, price and link; the buyer copied from the student.
    const QList<std::tuple<InvoiceOpening, QString, QString, QString>> made{
        {StudentInvoices::forNote(tr, student, note), u"250.00"_s, QString::number(note), QString()},
        {StudentInvoices::forDownPayment(tr, student, contract), u"500.00"_s, QString(), QString::number(contract)},
        {StudentInvoices::forContractTotal(tr, student, contract), u"3000.00"_s, QString(), QString()}};
    MessageRecorder messages;
    for (const auto &[opening, price, noteLink, contractLink] : made) {
        // Each opening is saved from its own screen. The newest line id then leads to the invoice
        // that was just made.
        onInvoice([&] { StudentInvoices::open(opening); }, [](TfrmFaturaEkle *frm) { click(frm->btnKaydet); });
        const int line = db.scalar(u"select max(id) from faturadetay"_s).toInt();
        const int invoice = db.stored(u"faturadetay"_s, u"faturaid"_s, line).toInt();
        QCOMPARE((QStringList{db.stored(u"faturadetay"_s, u"stokadi"_s, line), db.stored(u"faturadetay"_s, u"birimi"_s, line),
                              db.stored(u"faturadetay"_s, u"fiyati"_s, line), db.stored(u"faturadetay"_s, u"kdvorani"_s, line),
                              db.stored(u"faturadetay"_s, u"senetid"_s, line),
                              db.stored(u"faturadetay"_s, u"sozpesinatid"_s, line)}),
                 (QStringList{u"Öğrenci Geliri"_s, u"Adet"_s, price, u"8.00"_s, noteLink, contractLink}));
        QCOMPARE((QStringList{db.stored(u"fatura"_s, u"iliskiliogrenci"_s, invoice),
                              db.stored(u"fatura"_s, u"faturaunvani"_s, invoice),
                              db.stored(u"fatura"_s, u"faturaadresi"_s, invoice),
                              db.stored(u"fatura"_s, u"vergidairesi"_s, invoice), db.stored(u"fatura"_s, u"vergino"_s, invoice),
                              db.stored(u"fatura"_s, u"subeno"_s, invoice)}),
                 (QStringList{QString::number(student), u"Ayşe Yılmaz"_s, u"Bağdat Cad. 5 Kadıköy"_s, u"Kadıköy"_s,
                              u"1234567890"_s, u"1"_s}));
    }
    // One invoice for each save.
    QCOMPARE(db.invoices(), 3);
}

void TestInvoiceScreens::instalmentOf250IncludedGivesATotalOf250()
{
    // VAT included, with a 250,00 instalment on a 250,00 contract.
    InvoiceFixture db(VatMode::Included);
    const int student = db.addBuyer(u"Ali"_s, u"Kaya"_s);
    db.addNote(db.addContract(student, 25000, 0), student, 25000);
    TfrmFaturaListesi list;
    list.show();
    // The instalment tab, where the partial, lowercase surname "kay" finds the buyer.
    list.pcFatura->setCurrentIndex(1);
    typeText(list.edtSoyadi, u"kay"_s);
    click(list.btnTaksitListele);
    QCOMPARE(list.tblTaksitler()->rowCount(), 1);

    MessageRecorder messages;
    onInvoice([&] { click(list.btnFaturalandir); }, [](TfrmFaturaEkle *frm) {
        QCOMPARE(frm->lblKdvDurumu->text(), u"Dahil"_s);
        QCOMPARE(frm->lblGenelToplam->text(), u"250,00"_s);
        click(frm->btnKaydet);
    });
    // The stored total is 25000 cents, so no VAT was added on top.
    QCOMPARE(db.scalar(u"select geneltoplam from fatura"_s).value<Decimal>().cents(), 25000);
}

void TestInvoiceScreens::listFiltersAndUnbindsTheStudent()
{
    InvoiceFixture db;
    const int student = db.addBuyer(u"Ayşe"_s, u"Yılmaz"_s);
    // Two invoices share number F-1 in branches 1 and 2. F-2 is in branch 1.
    for (const auto &[number, branch, title] : {std::tuple{"F-1", "1", "Yılmaz Ailesi"}, std::tuple{"F-1", "2", "Demir"},
                                                std::tuple{"F-2", "1", "Yılmaz Ailesi"}})
        db.sql(u"insert into fatura (faturano, subeno, faturaunvani, iliskiliogrenci, ftarihi) values (:p0, :p1, :p2, :p3, '2026-03-02')"_s,
               {QString::fromUtf8(number), QString::fromUtf8(branch), QString::fromUtf8(title), student});

    TfrmFaturaListesi list(student, TfrmFaturaListesi::StudentScope::Branch);
    list.show();
    // Bound to the student in branch scope, only the two branch-1 invoices show.
    QCOMPARE(list.tblFaturalar()->rowCount(), 2);
    QVERIFY(!list.boundStudent().isNull());
    typeText(list.edtFaturaNo, u"F-1"_s);
    click(list.btnListele);
    QCOMPARE(list.tblFaturalar()->rowCount(), 2);  // in every branch
    // A number search lists F-1 from both branches and unbinds the student.
    QVERIFY(list.boundStudent().isNull());
    list.edtFaturaNo->clear();
    typeText(list.edtUnvani, u"yılmaz"_s);
    click(list.btnListele);
    // The title search matches "Yılmaz Ailesi" without regard to case: two rows.
    QCOMPARE(list.tblFaturalar()->rowCount(), 2);

    // Once unbound, a new invoice opens with the line editor and no linked student.
    onInvoice([&] { click(list.btnYeni); }, [](TfrmFaturaEkle *frm) {
        QVERIFY(frm->grpSatir->isVisible());
        QVERIFY(frm->tblFatura()->value(u"ILISKILIOGRENCI"_s).isNull());
    });
}

void TestInvoiceScreens::studentScopes()
{
    InvoiceFixture db;
    const int student = db.addBuyer(u"Ayşe"_s, u"Yılmaz"_s);
    for (const char *branch : {"1", "2"})
        db.sql(u"insert into fatura (subeno, iliskiliogrenci) values (:p0, :p1)"_s, {QString::fromLatin1(branch), student});
    // An invoice with no student, which no student scope may list.
    db.sql(u"insert into fatura (subeno) values ('1')"_s);

    TfrmFaturaListesi everywhere(student, TfrmFaturaListesi::StudentScope::AllBranches);
    everywhere.show();
    // Every-branch scope lists the student's invoices in both branches and binds no student.
    QCOMPARE(everywhere.tblFaturalar()->rowCount(), 2);
    QVERIFY(everywhere.boundStudent().isNull());

    TfrmFaturaListesi bound(student, TfrmFaturaListesi::StudentScope::Branch);
    bound.show();
    // Branch scope lists only the branch-1 invoice linked to the student.
    QCOMPARE(bound.tblFaturalar()->rowCount(), 1);
    // A new invoice from the bound list copies the student's id and invoice title.
    onInvoice([&] { click(bound.btnYeni); }, [&](TfrmFaturaEkle *frm) {
        QCOMPARE(frm->tblFatura()->value(u"ILISKILIOGRENCI"_s).toInt(), student);
        QCOMPARE(frm->edtUnvani->text(), u"Ayşe Yılmaz"_s);
    });

    // An id with no student: the list opens, but a new invoice is refused with a warning.
    TfrmFaturaListesi gone(999999, TfrmFaturaListesi::StudentScope::Branch);
    gone.show();
    MessageRecorder messages;
    click(gone.btnYeni);
    QCOMPARE(messages.last().text, u"Öğrenci Bulunamadı!"_s);
    QCOMPARE(messages.last().caption, u"Uyarı"_s);
}

void TestInvoiceScreens::listDeletesTheInvoiceWithItsLines()
{
    InvoiceFixture db;
    // Uses the fixture's transaction, which is committed below before the list is built.
    InvoiceStore store(db.tr);
    const int invoice = store.create({QVariant(), u"Demir"_s, {}, {}, {}}, VatMode::Added, QDate(2026, 3, 2));
    InvoiceLineInput line;
    line.text = u"Kitap"_s;
    line.price = Decimal::fromCents(1000);
    store.addLine(invoice, line);
    store.addLine(invoice, line);
    db.tr.commit();

    TfrmFaturaListesi list;
    list.show();
    click(list.btnTumFaturalar);
    QCOMPARE(list.tblFaturalar()->rowCount(), 1);
    MessageRecorder messages;
    messages.answerNo();
    // The first delete is answered No and keeps the invoice.
    click(list.btnSil);
    QCOMPARE(db.invoices(), 1);
    messages.answerYes();
    // Answered Yes, the invoice goes together with both of its lines, and the grid empties.
    click(list.btnSil);
    QCOMPARE(messages.last().text, u"Silmek İstiyor musunuz?"_s);
    QCOMPARE(db.invoices(), 0);
    QCOMPARE(db.lines(), 0);
    QCOMPARE(list.tblFaturalar()->rowCount(), 0);
}

void TestInvoiceScreens::noteInvoicedFlagAndItsUndo()
{
    InvoiceFixture db;
    const int student = db.addBuyer(u"Ayşe"_s, u"Yılmaz"_s);
    const int note = db.addNote(db.addContract(student, 300000, 0), student, 25000);
    {
        // The dialog is destroyed when this block ends, after its save.
        TfrmFaturasiKesildi dialog(note);
        dialog.show();
        dialog.rgFaturalamaSekli->setValue(u"A"_s);
        typeText(dialog.edtSatirAciklamasi, u"Mart taksiti"_s);
        click(dialog.btnKaydet);
    }
    // Saving sets faturadurum to 1 and stores the chosen kind and the line text on the note.
    QCOMPARE((QStringList{db.stored(u"senetler"_s, u"faturadurum"_s, note), db.stored(u"senetler"_s, u"faturalamaturu"_s, note),
                          db.stored(u"senetler"_s, u"aciklama"_s, note)}),
             (QStringList{u"1"_s, u"A"_s, u"Mart taksiti"_s}));
    // The undo sets the flag back to 0.
    StudentInvoices::cancelInvoicing(db.tr, note);
    QCOMPARE(db.stored(u"senetler"_s, u"faturadurum"_s, note), u"0"_s);
    // An id with no note throws DbError instead of passing silently.
    QVERIFY_THROWS_EXCEPTION(DbError, StudentInvoices::cancelInvoicing(db.tr, note + 1000));
}

void TestInvoiceScreens::currentAccountIsSaved()
{
    InvoiceFixture db;
    const int student = db.addBuyer(u"Ayşe"_s, u"Yılmaz"_s);
    TfrmCariler list;
    list.show();
    bool seen = false;
    // Fills the new account card: name, tax number and a linked student, then saves it.
    ModalHookScope hook([&](Form *form) {
        auto *card = qobject_cast<TfrmCariEkle *>(form);
        QVERIFY(card);
        seen = true;
        typeText(card->edtAdi, u"Kırtasiyeci Şükrü"_s);
        typeText(card->edtVergiNo, u"9876543210"_s);
        pick(card->cmbOgrenci, student);
        click(card->btnKaydet);
    });
    click(list.btnYeni);
    QVERIFY(seen);
    // Exactly one account is stored with that name and link, and the list shows it.
    QCOMPARE(db.count(u"select count(*) from cari where adi = 'Kırtasiyeci Şükrü' and iliskiliogrenci = :p0"_s, {student}), 1);
    QCOMPARE(list.grid()->rowCount(), 1);
}

KURS_REGISTER_TEST(TestInvoiceScreens)
#include "TestInvoiceScreens.moc"
