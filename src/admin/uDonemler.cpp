/*
 * Lists the session branch's terms newest first, on a transaction of their own. TfrmDonemKarti is
 * opened on the current row both for a new term and for an existing one. The newRecord hook stamps
 * each appended row with the user and branch before the card sees it. Deletion is refused while
 * the term still has members.
 */
#include "admin/uDonemler.h"

#include "admin/TermTransfer.h"
#include "admin/uDonemKarti.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Records.h"
#include "session/Oturum.h"

#include <QDate>

TfrmDonemler::TfrmDonemler(QWidget *parent)
    : Form(parent), m_trDonem(new Transaction(&dModulKres->db, this)), m_tblDonem(new Dataset(m_trDonem, this))
{
    setObjectName(QStringLiteral("frmDonemler"));
    setWindowTitle(QStringLiteral("Dönemler"));
    setEscapeCloses(true);
    resize(620, 400);
    m_tblDonem->setObjectName(QStringLiteral("tblDonem"));
    // Terms dated the same day fall back to the highest ID first.
    m_tblDonem->setSelectSql(QStringLiteral("SELECT * FROM DONEM where subeno=:sube order by tarih desc, id desc"));
    m_tblDonem->setUpdateTable(QStringLiteral("DONEM"));
    // append emits newRecord, so KAYDIALAN and SUBENO are set before btnYeniClick writes TARIH.
    connect(m_tblDonem, &Dataset::newRecord, this, [this] {
        m_tblDonem->setValue(QStringLiteral("KAYDIALAN"), Oturum.userName);
        m_tblDonem->setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
    });

    LayoutBuilder page(this);
    m_grid = page.grid(m_tblDonem, QStringLiteral("grdDonemler"));
    m_grid->addColumn(QStringLiteral("VARSAYILAN"), QStringLiteral("Varsayılan"), 70, ColumnKind::Check);
    m_grid->addColumn(QStringLiteral("DONEMADI"), QStringLiteral("Dönem Adı"), 160);
    m_grid->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 220);
    m_grid->addColumn(QStringLiteral("KAYDIALAN"), QStringLiteral("Kaydı Alan"), 100);
    m_grid->setFilterRowVisible(true);
    connectHandler(m_grid, &DataGrid::doubleClicked, this, &TfrmDonemler::btnInceleClick);

    ButtonBar bar = page.buttonBar();
    btnYeni = bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni Kayıt"), this, &TfrmDonemler::btnYeniClick);
    btnIncele = bar.add(QStringLiteral("btnIncele"), QStringLiteral("İncele"), this, &TfrmDonemler::btnInceleClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral(" Sil"), this, &TfrmDonemler::btnSilClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmDonemler::firstShow()
{
    // The branch is bound at first show, so the list uses the session branch current at that
    // moment.
    m_tblDonem->setParam(QStringLiteral("sube"), Oturum.branchNo);
    m_tblDonem->open();
}

void TfrmDonemler::btnYeniClick()
{
    m_tblDonem->append();
    // A new term is dated today; the card can change the date before saving.
    m_tblDonem->setValue(QStringLiteral("TARIH"), QDate::currentDate());
    showCard();
}

void TfrmDonemler::btnInceleClick()
{
    // With no terms there is no row to inspect, so İncele and a double-click do nothing.
    if (!m_tblDonem->isEmpty())
        showCard();
}

void TfrmDonemler::showCard()
{
    // Blocks until the card closes, whether it saved or not.
    Form::openModal<TfrmDonemKarti>(m_tblDonem, this);
    // The card discards a row it did not save; other terms may have lost the
    // default mark.
    m_tblDonem->reopen();
}

void TfrmDonemler::btnSilClick()
{
    // The refusal returns a message to block deletion, or an empty string to allow it. A term with
    // one or more members is refused.
    Records::remove(*m_tblDonem,
                    {.question = QStringLiteral("Seçili Dönemi Silmek İstiyor musunuz?"),
                     .refusal = [this] {
                         const int termId = m_tblDonem->value(QStringLiteral("ID")).toInt();
                         return TermTransfer::memberCount(*m_trDonem, termId) > 0
                             ? QStringLiteral("Öğrenci Kaydı olan dönemi silemezsiniz!")
                             : QString();
                     },
                     .askFirst = true});
}
