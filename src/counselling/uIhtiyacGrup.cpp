#include "counselling/uIhtiyacGrup.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Records.h"

TfrmIhtiyacGrup::TfrmIhtiyacGrup(QWidget *parent) : Form(parent), m_tblGruplar(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmIhtiyacGrup"));
    setWindowTitle(QStringLiteral("İhtiyaç Grupları"));
    setEscapeCloses(true);
    resize(360, 420);
    m_tblGruplar->setObjectName(QStringLiteral("tblIhtiyacGrup"));
    m_tblGruplar->setSelectSql(QStringLiteral("select * from IHTIYACGRUPLARI order by grupadi, id"));
    m_tblGruplar->setUpdateTable(QStringLiteral("IHTIYACGRUPLARI"));

    LayoutBuilder page(this);
    m_grid = page.grid(m_tblGruplar, QStringLiteral("grdGruplar"));
    m_grid->addColumn(QStringLiteral("GRUPADI"), QStringLiteral("İhtiyaç Grup Adı"), 300);
    m_grid->setReadOnly(false);
    m_grid->setAppendRows(true);
    m_grid->setPostOnRowChange(true);

    ButtonBar bar = page.buttonBar();
    btnYeni = bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni Kayıt"), this, &TfrmIhtiyacGrup::btnYeniClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &TfrmIhtiyacGrup::btnSilClick);
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmIhtiyacGrup::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmIhtiyacGrup::firstShow()
{
    m_tblGruplar->open();
}

void TfrmIhtiyacGrup::btnYeniClick()
{
    m_tblGruplar->append();
    m_grid->focusFirstCell();
}

void TfrmIhtiyacGrup::btnSilClick()
{
    Records::remove(*m_tblGruplar);
}

void TfrmIhtiyacGrup::btnKaydetClick()
{
    Records::save(*m_tblGruplar);
    acceptSaved();
}

void TfrmIhtiyacGrup::reject()
{
    // Rows posted by moving on in the grid wait on the shared transaction: "Kapat"
    // takes them back rather than leave them for another screen's commit.
    Records::discard({m_tblGruplar});
    Form::reject();
}
