/*
 * Lists the branch's credit-card instalments by due date and lets the user mark one as received
 * into the bank account, or revoke that mark. Instalments and monthly totals are read through the
 * shared read transaction, while bank movements go through the form's own transaction. Each
 * listing stores its query in m_lastList, so that after marking or revoking, reload can rerun it
 * and put the cursor back on the same instalment. Marking appends a prefilled bank movement and
 * opens the bank movement dialog on it. The second tab re-queries the monthly totals each time it
 * is shown.
 */
#include "financial_reports/uRaporKkarti.h"

#include "cash/CashLedger.h"
#include "cash/CashPeriod.h"
#include "cash/uBankaHarEkle.h"
#include "data/uDmodulKres.h"
#include "financial_reports/CardAndInvoiceQueries.h"
#include "financial_reports/ReportRun.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PivotTable.h"
#include "platform/ui/Progress.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Two sections, positive then negative, each with thousands grouping, two decimals and a TL
// suffix.
const QString kMoneyTl = QStringLiteral(",0.00 TL;-,0.00 TL");

} // namespace

TfrmRaporKkarti::TfrmRaporKkarti(QWidget *parent)
    : Form(parent),
      edtVade1(new DateEdit(this)),
      edtVade2(new DateEdit(this)),
      chkDonem(new QCheckBox(QStringLiteral("Sadece Mevcut Dönem"), this)),
      pages(new QTabWidget(this)),
      m_trBanka(new Transaction(&dModulKres->db, this)),
      m_tblTaksit(new Dataset(&dModulKres->trOku, this)),
      m_tblAylik(new Dataset(&dModulKres->trOku, this)),
      m_tblHareket(new Dataset(m_trBanka, this)),
      m_pivot(new PivotTable(this))
{
    setObjectName(QStringLiteral("frmRaporKkarti"));
    setWindowTitle(QStringLiteral("Kredi Kartı Listesi"));
    setEscapeCloses(true);
    resize(1100, 640);
    // Holds only the movements of the instalment passed as :id; it is reopened for each marking.
    m_tblHareket->setSelectSql(QStringLiteral("select * from bankahareket where kkartid = :id"));
    m_tblHareket->setUpdateTable(QStringLiteral("BANKAHAREKET"));

    LayoutBuilder page(this);
    FieldRows filters = page.group(QString());
    filters.addLine(QStringLiteral("Vade Tarih Aralığı"), {edtVade1, edtVade2});
    filters.addWide(chkDonem);
    ButtonBar periods = page.buttonBar(false);
    btnSorgula = periods.add(QStringLiteral("btnSorgula"), QStringLiteral("Sorgula"), this,
                             &TfrmRaporKkarti::btnSorgulaClick);
    btnHaftalik = periods.add(QStringLiteral("btnHaftalik"), QStringLiteral("Haftalık"), this,
                              [this] { listPeriod(CashPeriod::week(QDate::currentDate())); });
    btnAylik = periods.add(QStringLiteral("btnAylik"), QStringLiteral("Aylık"), this,
                           [this] { listPeriod(CashPeriod::month(QDate::currentDate())); });
    btnYillik = periods.add(QStringLiteral("btnYillik"), QStringLiteral("Yıllık"), this,
                            [this] { listPeriod(CashPeriod::yearToDate(QDate::currentDate())); });
    // Emptying both editors makes listPeriod pass null bounds, so every due date is listed. The
    // period buttons also stay unbounded until a date is entered again.
    btnTumu = periods.add(QStringLiteral("btnTumu"), QStringLiteral("Tümü"), this, [this] {
        edtVade1->setDate({});
        edtVade2->setDate({});
        listPeriod(CashPeriod{});
    });

    auto *listPage = new QWidget(pages);
    m_grid = LayoutBuilder(listPage).grid(m_tblTaksit, QStringLiteral("grdKkarti"));
    m_grid->addColumn(QStringLiteral("ODEMEDURUMU"), QStringLiteral("Hesaba Geçti"), 80, ColumnKind::Check);
    m_grid->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"), 100);
    m_grid->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 100);
    m_grid->addColumn(QStringLiteral("OGRENCICEPTEL"), QStringLiteral("Cep Telefonu"), 100);
    m_grid->addColumn(QStringLiteral("BANKA"), QStringLiteral("Banka Adı"), 120);
    m_grid->addColumn(QStringLiteral("BANKASUBE"), QStringLiteral("Şubesi"), 100);
    m_grid->addColumn(QStringLiteral("KARTNO"), QStringLiteral("K.Kart No"), 130);
    m_grid->addColumn(QStringLiteral("VADETARIHI"), QStringLiteral("Vade Tarihi"), 85, ColumnKind::Date);
    m_grid->addColumn(QStringLiteral("TUTARI"), QStringLiteral("Tutarı"), 100).money(QStringLiteral(" TL"));
    m_grid->addColumn(QStringLiteral("IZAHAT"), QStringLiteral("İzahat"), 200);
    m_grid->setFilterRowVisible(true);
    m_grid->addSummary(QStringLiteral("ADI"), SummaryKind::Count, QStringLiteral("Sayısı : 0."));
    m_grid->addSummary(QStringLiteral("TUTARI"), SummaryKind::Sum, kMoneyTl);
    pages->addTab(listPage, QStringLiteral("Liste"));

    m_pivot->setModel(new DatasetModel(m_tblAylik, m_pivot));
    m_pivot->addRowField(QStringLiteral("YIL"), QStringLiteral("Yıl"));
    m_pivot->addRowField(QStringLiteral("AY"), QStringLiteral("Ay"));
    m_pivot->addRowField(QStringLiteral("AYADI"), QStringLiteral("Ay Adı"));
    m_pivot->addDataField(QStringLiteral("TOPLAMALACAK"), QStringLiteral("Toplam Alacak"), SummaryKind::Sum, kMoneyTl);
    pages->addTab(m_pivot, QStringLiteral("Aylık Durum"));
    page.add(pages, 1);
    // Monthly totals are queried again each time the pivot tab becomes current. They use the
    // branch only, ignoring the date editors and the term box.
    connectHandler(pages, &QTabWidget::currentChanged, this, [this] {
        if (pages->currentWidget() == m_pivot)
            showMonths();
    });

    ButtonBar bar = page.buttonBar(false);
    // Exports whatever the current tab shows.
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this, [this] {
        if (pages->currentWidget() == m_pivot)
            GridExport::exportPivot(m_pivot);
        else
            GridExport::exportGrid(QStringLiteral("xls"), m_grid);
    });
    bar.stretch();
    btnHesabaGecti = bar.add(QStringLiteral("btnHesabaGecti"), QStringLiteral("Hesaba Geçti"), this,
                             &TfrmRaporKkarti::btnHesabaGectiClick);
    btnHesabaGecmedi = bar.add(QStringLiteral("btnHesabaGecmedi"), QStringLiteral("Hesaba Geçmedi"), this,
                               &TfrmRaporKkarti::btnHesabaGecmediClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
    // A context menu that repeats the two marking buttons on the grid.
    auto *popup = new QMenu(this);
    connectHandler(popup->addAction(QStringLiteral("Hesaba Geçti")), &QAction::triggered, this,
                   &TfrmRaporKkarti::btnHesabaGectiClick);
    connectHandler(popup->addAction(QStringLiteral("Hesaba Geçmedi")), &QAction::triggered, this,
                   &TfrmRaporKkarti::btnHesabaGecmediClick);
    m_grid->setContextMenu(popup);
}

void TfrmRaporKkarti::list(const QDate &from, const QDate &to, int termId)
{
    // Captures the arguments by value, so reload can repeat exactly this listing after a change.
    m_lastList = [this, from, to, termId] {
        setReportQuery(*m_tblTaksit, CardQueries::instalments(Oturum.branchNo, from, to, termId));
        openWithProgress(m_tblTaksit, this);
    };
    m_lastList();
}

void TfrmRaporKkarti::btnSorgulaClick()
{
    list(edtVade1->date(), edtVade2->date(), chkDonem->isChecked() ? Oturum.termId : 0);
}

void TfrmRaporKkarti::listPeriod(const CashPeriod &period)
{
    // Uses a period bound only where its editor holds a valid date, and always lists every term.
    // Example: with edtVade1 empty and edtVade2 set, Haftalık lists from no lower bound up to the
    // week's period.to.
    list(edtVade1->date().isValid() ? period.from : QDate(), edtVade2->date().isValid() ? period.to : QDate(), 0);
}

void TfrmRaporKkarti::reload()
{
    // The current ID is remembered before the rerun and located afterwards, so the cursor stays on
    // the instalment just changed. With nothing listed, there is nothing to restore.
    const QVariant current = m_tblTaksit->isOpen() && !m_tblTaksit->isEmpty() ? m_tblTaksit->value(QStringLiteral("ID"))
                                                                              : QVariant();
    // Empty until a first listing; before that, nothing is rerun.
    if (m_lastList)
        m_lastList();
    if (!current.isNull())
        m_tblTaksit->locate(QStringLiteral("ID"), current);
}

void TfrmRaporKkarti::showMonths()
{
    setReportQuery(*m_tblAylik, CardQueries::monthlyTotals(Oturum.branchNo));
    if (openWithProgress(m_tblAylik, this))
        m_pivot->refresh();
}

void TfrmRaporKkarti::btnHesabaGectiClick()
{
    // Needs a current instalment.
    if (!m_tblTaksit->isOpen() || m_tblTaksit->isEmpty())
        return;
    // An ODEMEDURUMU of 1 is refused with the already-received warning.
    if (m_tblTaksit->value(QStringLiteral("ODEMEDURUMU")).toInt() == 1) {
        Messages::warning(QStringLiteral("Bu taksit daha önce hesaba geçmiş!"));
        return;
    }
    // The instalment is marked only when the movement is saved, in its commit
    // (the bank movement dialog); closing the dialog leaves both untouched.
    const QVariant id = m_tblTaksit->value(QStringLiteral("ID"));
    // Reopening with this instalment's ID puts the appended row into a dataset limited to that
    // instalment.
    m_tblHareket->close();
    m_tblHareket->setParam(QStringLiteral("id"), id);
    m_tblHareket->open();
    m_tblHareket->append();
    m_tblHareket->setValue(QStringLiteral("ISLEMTURU"), 1);
    m_tblHareket->setValue(QStringLiteral("HAREKETTURU"), QStringLiteral("Kredi Kartı İşlemi"));
    // Links the movement to the instalment; KKARTID is also the column the select filters on.
    m_tblHareket->setValue(QStringLiteral("KKARTID"), id);
    m_tblHareket->setValue(QStringLiteral("BANKAID"), m_tblTaksit->value(QStringLiteral("BANKAADI")));
    m_tblHareket->setValue(QStringLiteral("TUTARI"), m_tblTaksit->value(QStringLiteral("TUTARI")));
    m_tblHareket->setValue(QStringLiteral("TARIH"), QDate::currentDate());
    m_tblHareket->setValue(QStringLiteral("IZAHAT"), m_tblTaksit->value(QStringLiteral("IZAHAT")));
    // Branch and term come from the session rather than from the instalment, and the date is
    // today.
    m_tblHareket->setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
    m_tblHareket->setValue(QStringLiteral("DONEMID"), Oturum.termId);
    // The dialog works on the appended row, which has not been posted.
    Form::openModal<TfrmBankaHarEkle>(m_tblHareket, this);
    // Reruns whether the dialog saved or was closed, so the check column shows the stored state.
    reload();
}

void TfrmRaporKkarti::btnHesabaGecmediClick()
{
    // Unlike marking, there is no ODEMEDURUMU check and no confirmation here.
    if (!m_tblTaksit->isOpen() || m_tblTaksit->isEmpty())
        return;
    const int id = m_tblTaksit->value(QStringLiteral("ID")).toInt();
    // Runs through unitOfWork on the bank transaction, the same one the movements are written
    // with.
    unitOfWork(*m_trBanka, [&] { CashLedger::revokeCardInstalment(*m_trBanka, id); });
    reload();
}
