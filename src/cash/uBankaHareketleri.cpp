/*
 * Lists the branch's bank movements for the chosen date span in a grid on the shared movement
 * dataset, with totals read by a second query under the same filter. Giriş and Çıkış append a
 * prepared row, and İncele puts the current row into edit state; all three then open
 * TfrmBankaHarEkle on the same dataset. Sil deletes the current row after a question.
 */
#include "cash/uBankaHareketleri.h"

#include "cash/BankMovementQuery.h"
#include "cash/uBankaHarEkle.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Progress.h"
#include "platform/ui/Records.h"
#include "platform/ui/TurkishFormat.h"
#include "session/Oturum.h"

#include <QLabel>

TfrmBankaHareketleri::TfrmBankaHareketleri(QWidget *parent)
    : Form(parent),
      edtTarih1(new DateEdit(this)),
      edtTarih2(new DateEdit(this)),
      lblBankaToplam(new QLabel(this)),
      lblBankaGiren(new QLabel(this)),
      lblBankaCikan(new QLabel(this)),
      m_tblBankaHareket(&dModulKres->tblBankaHareket)
{
    setObjectName(QStringLiteral("frmBankaHareketleri"));
    setWindowTitle(QStringLiteral("Banka Hareketleri"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSettingsStore(QStringLiteral("kres\\bankaekran"));
    resize(980, 560);

    LayoutBuilder page(this);
    auto *top = new QHBoxLayout;
    page.layout()->addLayout(top);
    auto *spanRows = new QFormLayout;
    top->addLayout(spanRows);
    FieldRows span(spanRows);
    QHBoxLayout *dates = span.addLine(QStringLiteral("Tarih Aralığı"), {edtTarih1, edtTarih2});
    ButtonBar query(dates);
    btnSorgula = query.add(QStringLiteral("btnSorgula"), QStringLiteral("Sorgula"), this,
                           &TfrmBankaHareketleri::btnSorgulaClick);
    top->addStretch(1);
    auto *figureRows = new QFormLayout;
    top->addLayout(figureRows);
    FieldRows figures(figureRows);
    figures.add(QStringLiteral("Banka Toplam :"), lblBankaToplam);
    figures.add(QStringLiteral("Banka Giren :"), lblBankaGiren);
    figures.add(QStringLiteral("Banka Çıkan :"), lblBankaCikan);

    // The grid's dataset is dModulKres's shared movement dataset, which the cash screen's Bankaya
    // İşle also defines and opens for one cash row.
    m_grid = page.grid(m_tblBankaHareket, QStringLiteral("grdBankaHareket"));
    m_grid->addColumn(QStringLiteral("HAREKETTURU"), QStringLiteral("Hareket Türü"), 120);
    // 1 is a bank entry and 2 an exit, the values that addMovement and Bankaya İşle write.
    m_grid->addColumn(QStringLiteral("ISLEMTURU"), QStringLiteral("İşlem Türü"), 90)
        .valueMap({{1, QStringLiteral("Banka Giriş")}, {2, QStringLiteral("Banka Çıkış")}});
    m_grid->addColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih "), 80, ColumnKind::Date);
    m_grid->addColumn(QStringLiteral("BANKA"), QStringLiteral("Banka Adı"), 130);
    m_grid->addColumn(QStringLiteral("BELGENO"), QStringLiteral("Belge No"), 90);
    m_grid->addColumn(QStringLiteral("TUTARI"), QStringLiteral("Tutarı"), 100).money();
    m_grid->addColumn(QStringLiteral("IZAHAT"), QStringLiteral("İzahat"), 200);
    m_grid->addColumn(QStringLiteral("OZELALAN"), QStringLiteral("Özel Alan"), 90);
    m_grid->addColumn(QStringLiteral("KARTNO"), QStringLiteral("İlişkili Kredi Kart No"), 140);
    m_grid->addColumn(QStringLiteral("KASA"), QStringLiteral("İlişkili Kasa Belge No"), 130);
    m_grid->setFilterRowVisible(true);
    m_grid->addSummary(QStringLiteral("HAREKETTURU"), SummaryKind::Count, QStringLiteral("Sayısı : 0."));
    m_grid->addSummary(QStringLiteral("TUTARI"), SummaryKind::Sum, QStringLiteral(",0.00 TL;-,0.00 TL"));
    // The grid uses the same store name as the form's own settings.
    m_grid->setSettingsStore(QStringLiteral("kres\\bankaekran"));
    // A double-click reviews the row, the same as İncele.
    connectHandler(m_grid, &DataGrid::doubleClicked, this, &TfrmBankaHareketleri::btnInceleClick);

    ButtonBar bar = page.buttonBar(false);
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), m_grid); });
    bar.stretch();
    btnBankaGiris = bar.add(QStringLiteral("btnBankaGiris"), QStringLiteral("Banka Giriş"), this,
                            &TfrmBankaHareketleri::btnBankaGirisClick);
    btnBankaCikis = bar.add(QStringLiteral("btnBankaCikis"), QStringLiteral("Banka Çıkış"), this,
                            &TfrmBankaHareketleri::btnBankaCikisClick);
    btnIncele = bar.add(QStringLiteral("btnIncele"), QStringLiteral("İncele"), this,
                        &TfrmBankaHareketleri::btnInceleClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &TfrmBankaHareketleri::btnSilClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmBankaHareketleri::firstShow()
{
    // The list is queried as soon as the screen first shows, with whatever dates the two editors
    // hold.
    btnSorgulaClick();
}

void TfrmBankaHareketleri::btnSorgulaClick()
{
    // The last member is left empty here; the cash screen's Bankaya İşle passes a cash row ID in
    // that place.
    const BankFilter filter{Oturum.branchNo, edtTarih1->date(), edtTarih2->date(), {}};
    BankMovementQuery::define(*m_tblBankaHareket, filter);
    // When the open does not complete, the labels keep their previous figures.
    if (!openWithProgress(m_tblBankaHareket, this))
        return;
    // The totals come from their own query with the same filter, so the grid's filter row does not
    // change them.
    const BankTotals totals = BankMovementQuery::totals(*m_tblBankaHareket->transaction(), filter);
    const auto show = [](QLabel *label, qint64 cents) {
        label->setText(TurkishFormat::money(Decimal::fromCents(cents)));
    };
    // Each figure arrives in cents and is turned back into a Decimal before formatting.
    show(lblBankaToplam, totals.balanceCents());
    show(lblBankaGiren, totals.inCents);
    show(lblBankaCikan, totals.outCents);
}

void TfrmBankaHareketleri::addMovement(int kind)
{
    // The row is appended before the form opens, so TfrmBankaHarEkle sees the Insert state; with
    // no KASAID or KKARTID set here, its save takes the plain Records::save path.
    m_tblBankaHareket->append();
    m_tblBankaHareket->setValue(QStringLiteral("ISLEMTURU"), kind);
    // Movements made here are labelled Banka Kartı, while those made from a cash row carry Kasa
    // İşlemi.
    m_tblBankaHareket->setValue(QStringLiteral("HAREKETTURU"), QStringLiteral("Banka Kartı"));
    Form::openModal<TfrmBankaHarEkle>(m_tblBankaHareket, this);
}

void TfrmBankaHareketleri::btnBankaGirisClick()
{
    addMovement(1);
}

void TfrmBankaHareketleri::btnBankaCikisClick()
{
    addMovement(2);
}

void TfrmBankaHareketleri::btnInceleClick()
{
    if (m_tblBankaHareket->isEmpty())
        return;
    // Edit state makes TfrmBankaHarEkle treat the row as a review, never as a new movement.
    m_tblBankaHareket->edit();
    Form::openModal<TfrmBankaHarEkle>(m_tblBankaHareket, this);
}

void TfrmBankaHareketleri::btnSilClick()
{
    Records::Deletion deletion;
    // Only the question is set; the other Deletion members keep their defaults.
    deletion.question = QStringLiteral("Silme İşlemini Onaylıyor musunuz?");
    Records::remove(*m_tblBankaHareket, deletion);
}
