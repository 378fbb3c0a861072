/*
 * Lists the current accounts of dmodul->tblCari in a grid with a filter row and a count under ADI.
 * The related-student column turns stored IDs into names through tblOgrenci_isim. firstShow opens
 * that name list and reopens the account table. Yeni and İncele put the table into append or edit
 * mode, then showCard opens TfrmCariEkle modally on it and reopens the table afterwards. Sil
 * deletes the current record, and Tüm Cariler rereads the table.
 */
#include "invoices/uCariler.h"

#include "data/uDmodul.h"
#include "data/uDmodulKres.h"
#include "invoices/uCariEkle.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Records.h"

TfrmCariler::TfrmCariler(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmCariler"));
    setWindowTitle(QStringLiteral("Cariler"));
    setEscapeCloses(true);
    resize(1000, 520);
    Dataset *tblCari = &dmodul->tblCari;

    LayoutBuilder page(this);
    m_grid = page.grid(tblCari, QStringLiteral("grdCariler"));
    // The lookup model shows ISIM for the ID stored in ILISKILIOGRENCI. The model is parented to
    // the form, so it lives as long as the grid does.
    m_grid->addColumn(QStringLiteral("ILISKILIOGRENCI"), QStringLiteral("İlişkili Öğrenci"), 150)
        .lookup(new DatasetModel(&dModulKres->tblOgrenci_isim, this), QStringLiteral("ID"), QStringLiteral("ISIM"));
    m_grid->addColumn(QStringLiteral("CARIKODU"), QStringLiteral("Cari Kodu"), 80);
    m_grid->addColumn(QStringLiteral("ADI"), QStringLiteral("Cari Adı"), 160);
    m_grid->addColumn(QStringLiteral("TEL1"), QStringLiteral("Telefon -1"), 100);
    m_grid->addColumn(QStringLiteral("TEL2"), QStringLiteral("Telefon -2"), 100);
    m_grid->addColumn(QStringLiteral("ADRES"), QStringLiteral("Adres"), 180);
    m_grid->addColumn(QStringLiteral("YETKILI"), QStringLiteral("Yetkili"), 100);
    m_grid->addColumn(QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod"), 80);
    m_grid->addColumn(QStringLiteral("FATURAUNVANI"), QStringLiteral("Fatura Ünvanı"), 160);
    m_grid->addColumn(QStringLiteral("FATURAADRESI"), QStringLiteral("Fatura Adresi"), 180);
    m_grid->addColumn(QStringLiteral("VERGIDAIRESI"), QStringLiteral("Vergi Dairesi"), 100);
    m_grid->addColumn(QStringLiteral("VERGINO"), QStringLiteral("Vergi No"), 90);
    m_grid->setFilterRowVisible(true);
    m_grid->addSummary(QStringLiteral("ADI"), SummaryKind::Count);
    // A double-click on a row does the same as İncele.
    connectHandler(m_grid, &DataGrid::doubleClicked, this, &TfrmCariler::btnInceleClick);

    ButtonBar bar = page.buttonBar();
    btnYeni = bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni "), this, &TfrmCariler::btnYeniClick);
    btnIncele = bar.add(QStringLiteral("btnIncele"), QStringLiteral("İncele"), this, &TfrmCariler::btnInceleClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &TfrmCariler::btnSilClick);
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), m_grid); });
    // The lambda captures the table pointer itself, not the form, and rereads the table with its
    // current query.
    btnTumCariler = bar.add(QStringLiteral("btnTumCariler"), QStringLiteral("Tüm Cariler"), this,
                            [tblCari] { tblCari->reopen(); });
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmCariler::firstShow()
{
    // The student name list is opened first, so the lookup column and the card's combo have names
    // to show.
    dModulKres->openOgrenciIsim();
    // Close then open, rather than open alone, makes the table read afresh even if it was already
    // open.
    dmodul->tblCari.close();
    dmodul->tblCari.open();
}

void TfrmCariler::btnYeniClick()
{
    dmodul->tblCari.append();
    showCard();
}

void TfrmCariler::btnInceleClick()
{
    // An empty list has no record to edit, so no card opens.
    if (dmodul->tblCari.isEmpty())
        return;
    dmodul->tblCari.edit();
    showCard();
}

void TfrmCariler::showCard()
{
    // Form::openModal returns only when the card closes. The reopen below runs whether the card
    // saved or was closed, so the grid rereads the table either way.
    Form::openModal<TfrmCariEkle>(&dmodul->tblCari, this);
    dmodul->tblCari.reopen();
}

void TfrmCariler::btnSilClick()
{
    // Records::remove acts on tblCari's current record, the row selected in the grid.
    Records::remove(dmodul->tblCari);
}
