/*
 * Edits one invoice, new or existing, inside one transaction shared by the header dataset, the
 * line dataset and m_store, which writes lines and computes totals. prepare creates the invoice
 * row when none was given, opens the header and lines, and adds the opener's automatic line. Each
 * line change goes through m_store and then linesChanged, which rereads the lines and the totals.
 * Kaydet commits after checking the title and line count, printing reads the uncommitted state,
 * and the destructor rolls back whatever was not committed.
 */
#include "invoices/FaturaEkle.h"

#include "data/uDmodulKres.h"
#include "invoices/InvoicePrint.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/TurkishFormat.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace {

const QString kBanner = QStringLiteral(
    "  Fatura keserken kullanacağınız KDV türünü(Dahil/Hariç) SABİTLER-KURUM TANIMLARI menüsünden seçebilirsiniz. ");

// Formats an amount held as integer cents as Turkish money.
QString money(qint64 cents)
{
    return TurkishFormat::money(Decimal::fromCents(cents));
}

}  // namespace

TfrmFaturaEkle::TfrmFaturaEkle(InvoiceOpening opening, QWidget *parent)
    : Form(parent),
      m_opening(std::move(opening)),
      m_trFatura(new Transaction(&dModulKres->db, this)),
      m_store(*m_trFatura),
      m_tblFatura(new Dataset(m_trFatura, this)),
      m_tblFaturaDetay(new Dataset(m_trFatura, this))
{
    setObjectName(QStringLiteral("frmFaturaEkle"));
    setWindowTitle(QStringLiteral("Fatura"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    setSettingsStore(QStringLiteral("faturaekran.ini"));
    resize(900, 640);
    m_tblFatura->setObjectName(QStringLiteral("tblFatura"));
    m_tblFatura->setSelectSql(QStringLiteral("select * from fatura where id = :id"));
    m_tblFatura->setUpdateTable(QStringLiteral("FATURA"));
    m_tblFaturaDetay->setObjectName(QStringLiteral("tblFaturaDetay"));
    m_tblFaturaDetay->setSelectSql(QStringLiteral("select * from faturadetay where faturaid = :id order by id"));
    m_tblFaturaDetay->setUpdateTable(QStringLiteral("FATURADETAY"));
    watchDataset(m_tblFatura);

    LayoutBuilder page(this);
    auto *banner = page.add(new QLabel(kBanner, this));
    banner->setObjectName(QStringLiteral("lblBilgi"));
    banner->setWordWrap(true);
    page.add(buildHeader());
    grpSatir = page.add(static_cast<QGroupBox *>(buildLineEditor()));
    // The opener decides whether lines can be typed in; when the editor is hidden, firstShow does
    // not focus it.
    grpSatir->setVisible(m_opening.lineEditorVisible);
    m_grid = page.grid(m_tblFaturaDetay, QStringLiteral("grdSatirlar"));
    m_grid->addColumn(QStringLiteral("STOKADI"), QStringLiteral("Stok Adı"), 220);
    m_grid->addColumn(QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 70).format(QStringLiteral("0.00;-0.00"));
    m_grid->addColumn(QStringLiteral("BIRIMI"), QStringLiteral("Birim"), 60);
    m_grid->addColumn(QStringLiteral("FIYATI"), QStringLiteral("Fiyat"), 90).money();
    m_grid->addColumn(QStringLiteral("KDVSIZTUTAR"), QStringLiteral("Tutar"), 90).money();
    m_grid->addColumn(QStringLiteral("KDVORANI"), QStringLiteral("Kdv Oranı"), 70).format(QStringLiteral("0.;-0."));
    m_grid->addColumn(QStringLiteral("ISKONTOTUTAR1"), QStringLiteral("İndirim"), 80).money();
    m_grid->addColumn(QStringLiteral("KDVLITOPLAM"), QStringLiteral("Satır Toplamı"), 100).money();
    pmSatir = new QMenu(this);
    pmSatir->setObjectName(QStringLiteral("pmSatir"));
    actSatirSil = pmSatir->addAction(QStringLiteral("Satır Sil"));
    actMiktarDegistir = pmSatir->addAction(QStringLiteral("Miktar Değiştir"));
    connectHandler(actSatirSil, &QAction::triggered, this, &TfrmFaturaEkle::actSatirSilClick);
    connectHandler(actMiktarDegistir, &QAction::triggered, this, &TfrmFaturaEkle::actMiktarDegistirClick);
    m_grid->setContextMenu(pmSatir);
    pnlFiyat = page.add(static_cast<QGroupBox *>(buildPricePanel()));
    // Shown only by the line context menu's second action.
    pnlFiyat->hide();
    page.add(buildFooter());

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmFaturaEkle::btnKaydetClick);
    btnYazdir = bar.add(QStringLiteral("btnYazdir"), QStringLiteral("Fatura Yazdır"), this, &TfrmFaturaEkle::btnYazdirClick);
    btnTasarla = bar.add(QStringLiteral("btnTasarla"), QStringLiteral("Fatura Tasarla"), this,
                         [this] { InvoicePrint::design(this); });
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

TfrmFaturaEkle::~TfrmFaturaEkle()
{
    // What "Kaydet" did not store goes: a new invoice, its lines, later changes.
    m_trFatura->rollback();
}

QWidget *TfrmFaturaEkle::buildHeader()
{
    auto *box = new QGroupBox(this);
    // Editors added with a field name are bound to the header dataset.
    FieldRows rows(box, m_tblFatura);
    edtUnvani = rows.add(QStringLiteral("Ünvanı :"), new QLineEdit(box), QStringLiteral("FATURAUNVANI"));
    edtAdresi = rows.add(QStringLiteral("Adresi :"), new QLineEdit(box), QStringLiteral("FATURAADRESI"));
    edtVergiDairesi = new QLineEdit(box);
    edtVergiNo = new QLineEdit(box);
    rows.addLine(QStringLiteral("Vergi Daire/No :"), {edtVergiDairesi, edtVergiNo});
    // The two tax editors share one row, so they are bound after addLine rather than through add.
    rows.bindField(edtVergiDairesi, QStringLiteral("VERGIDAIRESI"), QStringLiteral("Vergi Dairesi"));
    rows.bindField(edtVergiNo, QStringLiteral("VERGINO"), QStringLiteral("Vergi No"));
    edtFaturaTarihi = rows.add(QStringLiteral("Fatura Tarihi"), new DateEdit(box), QStringLiteral("FTARIHI"));
    edtFaturaNo = rows.add(QStringLiteral("Fatura No"), new QLineEdit(box), QStringLiteral("FATURANO"));
    lblKdvDurumu = rows.add(QStringLiteral("KDV Durumu"), new QLabel(box));
    lblKdvDurumu->setObjectName(QStringLiteral("lblKdvDurumu"));
    return box;
}

QWidget *TfrmFaturaEkle::buildLineEditor()
{
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("grpSatir"));
    auto *line = new QHBoxLayout(box);
    const auto labelled = [&](const QString &caption, QWidget *editor, int stretch = 0) {
        auto *column = new QVBoxLayout;
        column->addWidget(new QLabel(caption, box));
        column->addWidget(editor);
        line->addLayout(column, stretch);
    };
    edtAciklama = new QLineEdit(box);
    edtAciklama->setMaxLength(150);
    edtMiktari = new MoneyEdit(box);
    edtBirim = new QLineEdit(QStringLiteral("Adet"), box);
    edtBirim->setMaxLength(20);
    edtFiyati = new MoneyEdit(box);
    edtKdvOrani = new QSpinBox(box);
    edtKdvOrani->setRange(0, 100);
    // Default rate 8. It carries over between lines, because clearLineEditor leaves it alone.
    edtKdvOrani->setValue(8);
    edtIndirim = new MoneyEdit(box);
    labelled(QStringLiteral("Açıklama"), edtAciklama, 3);
    labelled(QStringLiteral("Miktarı"), edtMiktari);
    labelled(QStringLiteral("Birim"), edtBirim);
    labelled(QStringLiteral("Fiyatı"), edtFiyati);
    labelled(QStringLiteral("Kdv Oranı"), edtKdvOrani);
    labelled(QStringLiteral("İndirim Tutarı"), edtIndirim);
    btnEkle = new QPushButton(QStringLiteral("Ekle"), box);
    btnEkle->setObjectName(QStringLiteral("btnEkle"));
    line->addWidget(btnEkle, 0, Qt::AlignBottom);
    connectHandler(btnEkle, &QPushButton::clicked, this, &TfrmFaturaEkle::btnEkleClick);
    // Fills in the editor defaults.
    clearLineEditor();
    return box;
}

QWidget *TfrmFaturaEkle::buildPricePanel()
{
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("pnlFiyat"));
    auto *line = new QHBoxLayout(box);
    line->addWidget(new QLabel(QStringLiteral("Yeni Fiyat"), box));
    edtYeniFiyat = new MoneyEdit(box);
    line->addWidget(edtYeniFiyat);
    ButtonBar bar(line);
    btnUygula = bar.add(QStringLiteral("btnUygula"), QStringLiteral("Uygula"), this, &TfrmFaturaEkle::btnUygulaClick);
    btnPanelKapat = bar.add(QStringLiteral("btnPanelKapat"), QStringLiteral("Kapat"), this, [this] { pnlFiyat->hide(); });
    return box;
}

QWidget *TfrmFaturaEkle::buildFooter()
{
    auto *box = new QWidget(this);
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    auto *note = new QVBoxLayout;
    note->addWidget(new QLabel(QStringLiteral("Açıklama"), box));
    memAciklama = new QPlainTextEdit(box);
    memAciklama->setMaximumHeight(70);
    // The note is bound directly to the header, so storeHeader saves it with the header.
    bind(memAciklama, m_tblFatura, QStringLiteral("ACIKLAMA"));
    note->addWidget(memAciklama);
    line->addLayout(note, 2);
    FieldRows sums(new QFormLayout);
    line->addLayout(sums.layout(), 1);
    lblAltToplam = sums.add(QStringLiteral("ALT TOPLAM :"), new QLabel(box));
    lblKdv = sums.add(QStringLiteral("K.D.V. :"), new QLabel(box));
    lblGenelToplam = sums.add(QStringLiteral("GENEL TOPLAM :"), new QLabel(box));
    for (QLabel *label : {lblAltToplam, lblKdv, lblGenelToplam})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

void TfrmFaturaEkle::firstShow()
{
    prepare();
    if (grpSatir->isVisible())
        edtAciklama->setFocus();
}

// A new invoice is written at once into the screen's transaction, with the line
// its opener asked for, so the lines have their invoice; "Kaydet" commits it all.
void TfrmFaturaEkle::prepare()
{
    // A nonzero id edits that invoice. Zero creates one, using the student's buyer details when a
    // student is given and found, otherwise a default InvoiceBuyer.
    m_invoiceId = m_opening.invoiceId;
    if (m_invoiceId == 0) {
        InvoiceBuyer buyer;
        if (m_opening.studentId) {
            const std::optional<InvoiceBuyer> student = m_store.studentBuyer(*m_opening.studentId);
            if (student)
                buyer = *student;
        }
        // The VAT mode is taken from the institution setting at creation and read back below from
        // the invoice itself.
        m_invoiceId = m_store.create(buyer, m_store.institutionMode(), QDate::currentDate());
    }
    m_tblFatura->setParam(QStringLiteral("id"), m_invoiceId);
    m_tblFaturaDetay->setParam(QStringLiteral("id"), m_invoiceId);
    m_tblFatura->open();
    // Added means VAT is added on top and shows "Hariç"; any other mode shows "Dahil".
    lblKdvDurumu->setText(m_store.mode(m_invoiceId) == VatMode::Added ? QStringLiteral("Hariç") : QStringLiteral("Dahil"));
    // The automatic line is added only for a newly created invoice, never when reopening one.
    if (m_opening.invoiceId == 0 && m_opening.autoLine)
        m_store.addLine(m_invoiceId, *m_opening.autoLine, m_opening.links);
    linesChanged();
}

void TfrmFaturaEkle::linesChanged()
{
    // Closing and reopening rereads the lines in id order; last() puts the cursor on the newest
    // line.
    m_tblFaturaDetay->close();
    m_tblFaturaDetay->open();
    m_tblFaturaDetay->last();
    // Totals come from m_store rather than from summing the grid columns.
    const InvoiceTotals t = m_store.totals(m_invoiceId);
    lblAltToplam->setText(money(t.base));
    lblKdv->setText(money(t.vat));
    lblGenelToplam->setText(money(t.total));
}

void TfrmFaturaEkle::clearLineEditor()
{
    edtAciklama->clear();
    // 100 cents gives a quantity of 1.00.
    edtMiktari->setAmount(Decimal::fromCents(100));
    edtBirim->setText(QStringLiteral("Adet"));
    edtFiyati->setAmount(Decimal());
    edtIndirim->setAmount(Decimal());
}

void TfrmFaturaEkle::btnEkleClick()
{
    InvoiceLineInput line;
    line.text = edtAciklama->text();
    line.quantity = edtMiktari->amount();
    line.unit = edtBirim->text().trimmed();
    line.price = edtFiyati->amount();
    // The spin box's integer rate becomes a Decimal.
    line.vatRate = Decimal(edtKdvOrani->value(), 0);
    line.discount = edtIndirim->amount();
    // An empty string means the line is acceptable; otherwise the text is shown and nothing is
    // added.
    const QString problem = InvoiceMath::problem(line);
    if (!problem.isEmpty()) {
        Messages::plain(problem);
        return;
    }
    m_store.addLine(m_invoiceId, line);
    linesChanged();
    // The VAT rate is kept for the next line.
    clearLineEditor();
    edtAciklama->setFocus();
}

int TfrmFaturaEkle::currentLineId() const
{
    // 0 stands for no current line, and the line actions return on it.
    return m_tblFaturaDetay->isEmpty() ? 0 : m_tblFaturaDetay->value(QStringLiteral("ID")).toInt();
}

void TfrmFaturaEkle::actSatirSilClick()
{
    const int line = currentLineId();
    // Needs a current line and a confirmation.
    if (line == 0 || !Messages::confirm(QStringLiteral("Satır silmeyi onaylıyor musunuz?")))
        return;
    m_store.removeLine(line);
    linesChanged();
}

void TfrmFaturaEkle::actMiktarDegistirClick()
{
    if (currentLineId() == 0)
        return;
    // Prefills the panel with the current line's price.
    edtYeniFiyat->setAmount(m_tblFaturaDetay->value(QStringLiteral("FIYATI")).value<Decimal>());
    pnlFiyat->show();
    edtYeniFiyat->setFocus();
}

void TfrmFaturaEkle::btnUygulaClick()
{
    const int line = currentLineId();
    if (line == 0)
        return;
    // Zero or negative prices are refused.
    if (edtYeniFiyat->amount() <= Decimal()) {
        Messages::plain(QStringLiteral("Fiyatı Alanını Boş Bıraktınız!"));
        return;
    }
    m_store.changePrice(line, edtYeniFiyat->amount());
    pnlFiyat->hide();
    linesChanged();
    // linesChanged moved the cursor to the last line; this puts it back on the changed one.
    m_tblFaturaDetay->locateKey(line);
}

void TfrmFaturaEkle::storeHeader()
{
    // Pending header edits are posted; otherwise the current row is reread from the database.
    if (m_tblFatura->isEditing())
        m_tblFatura->post();
    else
        m_tblFatura->refreshRow();
}

void TfrmFaturaEkle::btnKaydetClick()
{
    // Checks the trimmed title in the dataset and the line count from m_store before anything is
    // stored.
    if (m_tblFatura->value(QStringLiteral("FATURAUNVANI")).toString().trimmed().isEmpty()) {
        Messages::plain(QStringLiteral("Ünvanı Alanını Boş Bıraktınız!"));
        return;
    }
    if (m_store.lineCount(m_invoiceId) == 0) {
        Messages::plain(QStringLiteral("Stok Eklemedeniz!"));
        return;
    }
    storeHeader();
    // Keeps everything done since the last commit, including earlier line changes. Changes made
    // after this are rolled back on close unless saved again.
    m_trFatura->commit();
    Messages::plain(QStringLiteral("Bilgiler Kaydedildi"));
}

void TfrmFaturaEkle::btnYazdirClick()
{
    // The header is posted but not committed. The print reads through m_trFatura, so it shows the
    // unsaved state.
    storeHeader();
    InvoicePrint print(m_trFatura, m_invoiceId);
    print.show(this);
}
