/*
 * Builds a card payment's instalment plan on a dataset that runs on the screen's own transaction,
 * so nothing is stored until Kaydet saves it, and a rejected dialog discards it. The request
 * supplies the link fields and the starting values. The newRecord handler gives every new
 * instalment row those link fields plus session values. Oluştur checks the bank, start date and
 * total, asks planCardInstalments for the due dates and amounts, and appends one posted row for
 * each.
 */
#include "cash/uKkartTaksit.h"

#include "cash/CardInstalments.h"
#include "data/uDmodulKres.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/Records.h"
#include "session/Oturum.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

TfrmKkartTaksit::TfrmKkartTaksit(const CardInstalmentRequest &request, QWidget *parent)
    : Form(parent),
      cmbBanka(new LookupCombo(this)),
      edtVadeBaslangic(new DateEdit(this)),
      edtKartNo(new QLineEdit(this)),
      cmbTaksitSayisi(new QComboBox(this)),
      edtToplamTutar(new MoneyEdit(this)),
      m_request(request),
      m_trTaksit(new Transaction(&dModulKres->db, this)),
      m_tblTaksit(new Dataset(m_trTaksit, this)),
      m_tblBankalar(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmKkartTaksit"));
    setWindowTitle(QStringLiteral("Kredi Kartı Taksit İşlemleri"));
    resize(720, 440);
    m_tblTaksit->setObjectName(QStringLiteral("tblTaksit"));
    // Only the instalments of the calling payment: a note may have been paid by
    // card more than once, and "Tümünü Sil" must never reach another payment's.
    m_tblTaksit->setSelectSql(QStringLiteral("select * from kkartitaksit where kasaid = :kid order by vadetarihi, id"));
    // The instalments run on m_trTaksit, a transaction of their own on dModulKres->db, so save and
    // discard touch only them.
    m_tblTaksit->setUpdateTable(QStringLiteral("KKARTITAKSIT"));
    m_tblTaksit->setGenerator(QStringLiteral("GEN_KKARTITAKSIT_ID"));
    // Runs on each append, including those in btnOlusturClick, so every row points to the
    // request's cash row, note, contract and student and starts with ODEMEDURUMU 0, shown as an
    // unticked check.
    connect(m_tblTaksit, &Dataset::newRecord, this, [this] {
        m_tblTaksit->setValue(QStringLiteral("KASAID"), m_request.cashId);
        m_tblTaksit->setValue(QStringLiteral("SENETID"), m_request.noteId);
        m_tblTaksit->setValue(QStringLiteral("SOZLESMEID"), m_request.contractId);
        m_tblTaksit->setValue(QStringLiteral("OGRENCIID"), m_request.studentId);
        m_tblTaksit->setValue(QStringLiteral("IZAHAT"), m_request.text);
        m_tblTaksit->setValue(QStringLiteral("ODEMEDURUMU"), 0);
        m_tblTaksit->setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
        m_tblTaksit->setValue(QStringLiteral("DONEMID"), Oturum.termId);
        m_tblTaksit->setValue(QStringLiteral("KAYDIALAN"), Oturum.userName);
    });
    m_tblBankalar->setSelectSql(QStringLiteral("select id, bankaadi, subesi from bankalar order by bankaadi, id"));
    watchDataset(m_tblTaksit);

    LayoutBuilder page(this);
    FieldRows rows = page.group(QStringLiteral("Kredi Kart Ödeme Bilgileri"));
    rows.add(QStringLiteral("Banka Adı"), cmbBanka);
    cmbBanka->setSource(m_tblBankalar, QStringLiteral("ID"), QStringLiteral("BANKAADI"));
    cmbBanka->setDropDownRows(12);
    rows.add(QStringLiteral("Vade Başlangıç Tarihi"), edtVadeBaslangic);
    rows.add(QStringLiteral("Kart Numarası"), edtKartNo);
    edtKartNo->setMaxLength(30);
    // The items are the texts 1 to 12; btnOlusturClick reads the count back with toInt on the
    // current text.
    for (int i = 1; i <= 12; ++i)
        cmbTaksitSayisi->addItem(QString::number(i));
    rows.add(QStringLiteral("Taksit Sayısı"), cmbTaksitSayisi);
    edtToplamTutar->setCurrency(TurkishFormat::Currency::TL);
    ButtonBar make(rows.addLine(QStringLiteral("Toplam Tutar"), {edtToplamTutar}));
    btnOlustur = make.add(QStringLiteral("btnOlustur"), QStringLiteral("Oluştur"), this, &TfrmKkartTaksit::btnOlusturClick);

    m_grid = page.grid(m_tblTaksit, QStringLiteral("grdTaksit"));
    m_grid->addColumn(QStringLiteral("ODEMEDURUMU"), QStringLiteral("Ödeme Durumu"), 90, ColumnKind::Check);
    // BANKAADI holds the bank's ID, written from cmbBanka->key(); the grid shows the name by
    // looking that ID up in m_tblBankalar.
    m_grid->addColumn(QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı"), 150)
        .lookup(new DatasetModel(m_tblBankalar, m_grid), QStringLiteral("ID"), QStringLiteral("BANKAADI"))
        .readOnly();
    m_grid->addColumn(QStringLiteral("SUBESI"), QStringLiteral("Banka Şubesi"), 110).hidden().readOnly();
    m_grid->addColumn(QStringLiteral("VADETARIHI"), QStringLiteral("Vade Tarihi"), 90, ColumnKind::Date).readOnly();
    m_grid->addColumn(QStringLiteral("TUTARI"), QStringLiteral("Vade Miktarı"), 110).money(QStringLiteral(" TL")).readOnly();
    m_grid->addColumn(QStringLiteral("KARTNO"), QStringLiteral("Kredi Kart No"), 150).readOnly();
    // The grid is editable, but every column other than ODEMEDURUMU is read-only.
    m_grid->setReadOnly(false);  // "Ödeme Durumu" is ticked in the grid
    // A tick is posted when the cursor leaves its row, joining the other changes that Kaydet
    // stores.
    m_grid->setPostOnRowChange(true);

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmKkartTaksit::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
    btnTumunuSil = bar.add(QStringLiteral("btnTumunuSil"), QStringLiteral("Tümünü Sil"), this,
                           &TfrmKkartTaksit::btnTumunuSilClick);
    // Instalments made here are stored only by "Kaydet".
    connectHandler(this, &QDialog::rejected, this, [this] { Records::discard({m_tblTaksit}); });
}

void TfrmKkartTaksit::firstShow()
{
    // An invalid start date in the request falls back to today.
    edtVadeBaslangic->setDate(m_request.firstDate.isValid() ? m_request.firstDate : QDate::currentDate());
    edtToplamTutar->setAmount(m_request.total);
    // The count is clamped to the list: a request of 0 selects index 0 (1 instalment), and 15
    // selects index 11 (12 instalments).
    cmbTaksitSayisi->setCurrentIndex(qBound(1, m_request.count, 12) - 1);
    // The banks open before the instalments, and the :kid parameter is set before the instalment
    // list opens.
    m_tblBankalar->open();
    m_tblTaksit->setParam(QStringLiteral("kid"), m_request.cashId);
    m_tblTaksit->open();
    cmbBanka->setFocus();
}

void TfrmKkartTaksit::btnOlusturClick()
{
    if (cmbBanka->key().isNull()) {
        Messages::warning(QStringLiteral("Banka seçmediniz!"));
        cmbBanka->setFocus();
        return;
    }
    if (!edtVadeBaslangic->date().isValid()) {
        Messages::warning(QStringLiteral("Vade Başlangıç Tarihini girmediniz!"));
        edtVadeBaslangic->setFocus();
        return;
    }
    // A zero or negative total is refused with the same message.
    if (edtToplamTutar->amount().cents() <= 0) {
        Messages::warning(QStringLiteral("Toplam Tutarı girmediniz!"));
        edtToplamTutar->setFocus();
        return;
    }
    const QList<CardInstalment> plan = planCardInstalments(edtToplamTutar->amount().cents(),
                                                           cmbTaksitSayisi->currentText().toInt(),
                                                           edtVadeBaslangic->date());
    // Redraws are held while the rows are appended; the scope guard ends the update however the
    // loop exits, including by an exception.
    m_grid->beginUpdate();
    const auto endUpdate = qScopeGuard([this] { m_grid->endUpdate(); });
    // Pressing Oluştur again appends a further set after the rows already in the list.
    for (const CardInstalment &instalment : plan) {
        m_tblTaksit->append();
        m_tblTaksit->setValue(QStringLiteral("BANKAADI"), cmbBanka->key());
        m_tblTaksit->setValue(QStringLiteral("VADETARIHI"), instalment.due);
        m_tblTaksit->setValue(QStringLiteral("TUTARI"), QVariant::fromValue(Decimal::fromCents(instalment.cents)));
        m_tblTaksit->setValue(QStringLiteral("KARTNO"), edtKartNo->text());
        m_tblTaksit->post();
    }
}

void TfrmKkartTaksit::btnKaydetClick()
{
    // Accepting the dialog, rather than rejecting it, keeps the rejected handler from running
    // Records::discard.
    Records::save(*m_tblTaksit);
    acceptSaved();
}

void TfrmKkartTaksit::btnTumunuSilClick()
{
    // Nothing is asked when there is no row.
    if (m_tblTaksit->isEmpty() || !Messages::confirm(QStringLiteral("Silme İşlemini Onaylıyor musunuz?")))
        return;
    m_tblTaksit->remove();  // stored, like the instalments made, only by "Kaydet"
}
