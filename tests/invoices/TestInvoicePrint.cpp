// The shipped invoice template, printed from the invoice screen before it is saved.
#include "InvoiceFixture.h"
#include "NewDatabase.h"
#include "TestMain.h"
#include "UserActions.h"
#include "data/uDmodulKres.h"
#include "invoices/FaturaEkle.h"
#include "invoices/StudentInvoices.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/MoneyEdit.h"
#include "session/Oturum.h"

#include <QLineEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

class TestInvoicePrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void invoicePrintsLinesRatesTotalsAndWords();
};

void TestInvoicePrint::invoicePrintsLinesRatesTotalsAndWords()
{
    // VAT included, so the printed bases are taken out of the gross prices.
    InvoiceFixture db(VatMode::Included);
    Oturum.designFolder = projectSourceDir() + u"/templates"_s;  // the template the program ships
    // Reopening the institution table loads the row that the fixture inserted, which the template
    // prints at the top.
    dModulKres->tblKurum.close();
    dModulKres->tblKurum.open();
    const int student = db.addBuyer(u"Ayşe"_s, u"Yılmaz"_s);
    // A note of 25000 cents becomes the 250,00 line that the screen opens with.
    const int note = db.addNote(db.addContract(student, 300000, 0), student, 25000);
    Transaction tr(&dModulKres->db);
    InvoiceOpening opening = StudentInvoices::forNote(tr, student, note);
    // Shows the line editor so a second line can be typed next to the note's line.
    opening.lineEditorVisible = true;
    MessageRecorder messages;
    TfrmFaturaEkle frm(opening);
    frm.show();
    typeText(frm.edtAciklama, u"Kitap"_s);
    frm.edtMiktari->clear();
    QTest::keyClicks(frm.edtMiktari, u"2"_s);
    frm.edtFiyati->clear();
    QTest::keyClicks(frm.edtFiyati, u"15"_s);
    // 18% for the typed line, while the note's line keeps 8%, so the invoice has two rate groups.
    frm.edtKdvOrani->setValue(18);
    click(frm.btnEkle);
    // No message means the line was accepted.
    QCOMPARE(messages.texts(), QStringList());
    typeText(frm.edtFaturaNo, u"A-2026-17"_s);

    QStringList pages;
    QStringList warnings;
    // Runs when the preview opens modally. It keeps the report's warnings and the text of each
    // page so they can be checked after the click.
    ModalHookScope hook([&](Form *form) {
        auto *preview = qobject_cast<ReportPreview *>(form);
        QVERIFY(preview);
        warnings = preview->report().warnings;
        for (int page = 0; page < preview->report().pageCount(); ++page)
            pages << preview->report().texts(page);
    });
    click(frm.btnYazdir);
    QCOMPARE(warnings, QStringList());
    QCOMPARE(pages.size() > 0, true);
    for (const QString &expected :
         {u"Papatya Anaokulu"_s, u"FATURA"_s, u"Ayşe Yılmaz"_s, u"Kadıköy / 1234567890"_s, u"A-2026-17"_s,
          u"Öğrenci Geliri"_s, u"Kitap"_s, u"250,00"_s, u"30,00"_s,  // the lines' totals
          u"% 8"_s, u"231,48"_s, u"18,52"_s, u"% 18"_s, u"25,42"_s, u"4,58"_s,  // base and VAT per rate
          u"256,90 TL"_s, u"23,10 TL"_s, u"280,00 TL"_s, u"Yalnız:#İKİYÜZSEKSEN TL #"_s})
        QVERIFY2(pages.contains(expected), qPrintable(expected + u" not in: "_s + pages.join(u" | "_s)));
    QCOMPARE(db.invoices(), 0);  // printed before it was saved: nothing stored yet
}

KURS_REGISTER_TEST(TestInvoicePrint)
#include "TestInvoicePrint.moc"
