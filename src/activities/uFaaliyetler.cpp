/*
 * Lists the activities of the session's term and branch in one grid, and handles adding,
 * inspecting, deleting and exporting them from buttons that a context menu mirrors. The
 * constructor only builds the query and the widgets. The parameters are bound and the dataset is
 * opened in firstShow. Adding and inspecting go through the modal TfrmFaaliyetEkle card, after
 * which the list is reopened or its current row refreshed. Deletion is handed to ActivityRecord on
 * the form's own transaction.
 */
#include "activities/uFaaliyetler.h"

#include "activities/ActivityColumns.h"
#include "activities/ActivityRecord.h"
#include "activities/uFaaliyetEkle.h"
#include "data/uDmodulKres.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "session/Oturum.h"

#include <QMenu>

TfrmFaaliyetler::TfrmFaaliyetler(QWidget *parent)
    : Form(parent),
      m_trEtkinlik(new Transaction(&dModulKres->db, this)),
      m_tblEtkinlik(new Dataset(m_trEtkinlik, this))
{
    setObjectName(QStringLiteral("frmFaaliyetler"));
    setWindowTitle(QStringLiteral("Etkinlikler"));
    setEscapeCloses(true);
    setSettingsStore(QStringLiteral("Faaliyetler.ini"));
    resize(980, 480);
    m_tblEtkinlik->setObjectName(QStringLiteral("tblEtkinlik"));
    // Reads every column of FAALIYETLER for one term and branch, ordered by start date, with ID
    // breaking ties so that activities starting on the same day keep a fixed order.
    m_tblEtkinlik->setSelectSql(QStringLiteral("SELECT * FROM FAALIYETLER WHERE DONEM = :donemi AND SUBENO = :sube"
                                               " ORDER BY BASLANGICTARIHI, ID"));
    m_tblEtkinlik->setUpdateTable(QStringLiteral("FAALIYETLER"));

    LayoutBuilder page(this);
    auto *line = page.add(new QLabel(QStringLiteral("Taşıma hizmetleri,ingilizce kursu,jimnastik kursu gibi yapacağınız "
                                                    "etkinliklerin takibini bu ekrandan yapabilirsiniz."),
                                     this));
    line->setWordWrap(true);
    grdEtkinlik = page.grid(m_tblEtkinlik, QStringLiteral("grdEtkinlik"));
    addActivityStateColumn(grdEtkinlik);
    addActivityColumns(grdEtkinlik);
    grdEtkinlik->setFilterRowVisible(true);
    grdEtkinlik->addSummary(QStringLiteral("FAALIYETADI"), SummaryKind::Count, QStringLiteral("Etkinlik Sayısı: 0"));
    grdEtkinlik->setSettingsStore(QStringLiteral("Faaliyetler.ini"));
    // A double-click runs the same handler as "İncele", so it gets the same empty-list check.
    connectHandler(grdEtkinlik, &DataGrid::doubleClicked, this, &TfrmFaaliyetler::btnInceleClick);

    ButtonBar bar = page.buttonBar();
    btnYeni = bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni Etkinlik"), this, &TfrmFaaliyetler::btnYeniClick);
    btnIncele = bar.add(QStringLiteral("btnIncele"), QStringLiteral("İncele"), this, &TfrmFaaliyetler::btnInceleClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &TfrmFaaliyetler::btnSilClick);
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       &TfrmFaaliyetler::btnExcelClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);

    pmEtkinlik = new QMenu(this);
    pmEtkinlik->setObjectName(QStringLiteral("pmEtkinlik"));
    // Each menu entry copies a button's caption and clicks that button when triggered, so menu and
    // buttons share one handler and its checks; "Kapat" has no entry.
    for (QPushButton *button : {btnYeni, btnIncele, btnSil, btnExcel}) {
        QAction *action = pmEtkinlik->addAction(button->text());
        connect(action, &QAction::triggered, button, &QPushButton::click);
    }
    grdEtkinlik->setContextMenu(pmEtkinlik);
}

TfrmFaaliyetler *TfrmFaaliyetler::showNew(QWidget *parent)
{
    auto *list = new TfrmFaaliyetler(parent);
    // The form deletes itself when closed, so the pointer returned by showNew must not be used
    // after that.
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->show();
    list->raise();
    list->activateWindow();
    return list;
}

void TfrmFaaliyetler::firstShow()
{
    // The term and branch are read from Oturum at first show, not at construction.
    m_tblEtkinlik->setParam(QStringLiteral("donemi"), Oturum.termId);
    m_tblEtkinlik->setParam(QStringLiteral("sube"), Oturum.branchNo);
    m_tblEtkinlik->open();
}

void TfrmFaaliyetler::btnYeniClick()
{
    // A null key opens the card for a new activity.
    TfrmFaaliyetEkle card(QVariant(), this);
    const bool saved = Form::execModal(&card) == QDialog::Accepted;
    // The list is reopened whether or not the card was accepted; only on acceptance is the cursor
    // moved to the new activity's ID, read from the card after it has closed.
    m_tblEtkinlik->reopen();
    if (saved)
        m_tblEtkinlik->locateKey(card.record()->activityId());
}

void TfrmFaaliyetler::btnInceleClick()
{
    // On an empty list there is no ID to open, so nothing happens.
    if (m_tblEtkinlik->isEmpty())
        return;
    Form::openModal<TfrmFaaliyetEkle>(m_tblEtkinlik->value(QStringLiteral("ID")), this);
    // Only the current row is reread, so the cursor and the other rows stay as loaded.
    m_tblEtkinlik->refreshRow();
}

void TfrmFaaliyetler::btnSilClick()
{
    if (m_tblEtkinlik->isEmpty())
        return;
    // After confirmation, deleteActivity gets the form's transaction, the row's ID and a callback
    // that drops the current row from the dataset; a false result shows ActivityRecord's refusal
    // as a warning.
    if (!Messages::confirm(QStringLiteral("Seçili Etkinliği Silmek İstiyor musunuz?")))
        return;
    // Its participants and notes go with it: notes of an activity that no longer
    // exists would stay owed with nothing to show them.
    if (!ActivityRecord::deleteActivity(*m_trEtkinlik, m_tblEtkinlik->value(QStringLiteral("ID")),
                                        [this] { m_tblEtkinlik->remove(); }))
        Messages::warning(ActivityRecord::paidRefusal());
}

void TfrmFaaliyetler::btnExcelClick()
{
    // Exports the grid as shown, in the "xls" format passed to GridExport.
    GridExport::exportGrid(QStringLiteral("xls"), grdEtkinlik);
}
