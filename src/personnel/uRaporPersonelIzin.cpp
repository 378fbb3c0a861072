/*
 * Leave report form. Its staff picker lists the session branch's staff who have no leaving date.
 * Its branch picker is shown only to users with full rights. A radio group chooses between a list
 * and a per-month report. list() turns the pickers into a LeaveFilter, defines m_tblRapor with it
 * and opens it; that data set is registered with the report engine as rpPersonelizin. Listele
 * reads and then shows the template for the chosen kind. Tasarla opens the same template in the
 * designer. Haftalık sets the dates to the current week and lists.
 */
#include "personnel/uRaporPersonelIzin.h"

#include "app/LoginService.h"
#include "cash/CashPeriod.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/RadioGroup.h"
#include "reports/ReportService.h"
#include "session/Oturum.h"
#include "personnel/StaffQueries.h"

namespace {

// These values are what the radio group stores. Monthly picks both the izinlisteaylik template and
// the monthly filter; any other value means the plain list.
enum Kind { List = 0, Monthly = 1 };

} // namespace

TfrmRaporPersonelIzin::TfrmRaporPersonelIzin(QWidget *parent)
    : Form(parent),
      cmbPersonel(new LookupCombo(this)),
      edtBaslangic(new DateEdit(this)),
      edtBitis(new DateEdit(this)),
      cmbSube(new LookupCombo(this)),
      rgRaporTuru(new RadioGroup(QString(), this)),
      m_tblRapor(new Dataset(&dModulKres->tr, this)),
      m_tblPersonel(new Dataset(&dModulKres->tr, this)),
      m_report(QStringLiteral("rpPersonelizin"), m_tblRapor)
{
    setObjectName(QStringLiteral("frmRaporPersonelIzin"));
    setWindowTitle(QStringLiteral("Personel İzin Raporu"));
    setEscapeCloses(true);
    m_tblPersonel->setSelectSql(
        QStringLiteral("SELECT * FROM PERSONEL where ayrilistarihi is null and subeno=:sube order by adisoyadi"));

    LayoutBuilder page(this);
    FieldRows rows = page.rows();
    rows.add(QStringLiteral("Personel Adı"), cmbPersonel);
    cmbPersonel->setSource(m_tblPersonel, QStringLiteral("ID"), QStringLiteral("ADISOYADI"));
    rows.add(QStringLiteral("Başlangıç Tarihi"), edtBaslangic);
    rows.add(QStringLiteral("Bitiş Tarihi"), edtBitis);
    rows.add(QStringLiteral("Şube"), cmbSube);
    lblSube = rows.labelFor(cmbSube);
    // The branch picker reads the module's institution table, keyed by SUBENO and showing SUBE.
    cmbSube->setSource(&dModulKres->tblKurum, QStringLiteral("SUBENO"), QStringLiteral("SUBE"));
    rgRaporTuru->addItem(QStringLiteral("Liste"), List);
    rgRaporTuru->addItem(QStringLiteral("Aylık Rapor"), Monthly);
    rgRaporTuru->setValue(List);
    rows.addWide(rgRaporTuru);

    ButtonBar bar = page.buttonBar();
    btnHaftalik = bar.add(QStringLiteral("btnHaftalik"), QStringLiteral("Haftalık"), this,
                          &TfrmRaporPersonelIzin::btnHaftalikClick);
    btnListele = bar.add(QStringLiteral("btnListele"), QStringLiteral("Listele"), this,
                         &TfrmRaporPersonelIzin::btnListeleClick);
    btnTasarla = bar.add(QStringLiteral("btnTasarla"), QStringLiteral("Tasarla"), this,
                         &TfrmRaporPersonelIzin::btnTasarlaClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmRaporPersonelIzin::firstShow()
{
    // Rights are read once, on first show; only a value of exactly 1 counts as full rights.
    m_fullRights = LoginService::right(QStringLiteral("TAMYETKI")) == 1;
    lblSube->setVisible(m_fullRights);
    cmbSube->setVisible(m_fullRights);
    // The shared institution table is opened only when the branch picker is shown, and only if it
    // is not already open.
    if (m_fullRights && !dModulKres->tblKurum.isOpen())
        dModulKres->tblKurum.open();
    // The staff picker always lists the session's branch, even for a user who may report on
    // another branch.
    m_tblPersonel->setParam(QStringLiteral("sube"), Oturum.branchNo);
    m_tblPersonel->open();
}

QString TfrmRaporPersonelIzin::templateName() const
{
    return rgRaporTuru->value().toInt() == Monthly ? QStringLiteral("izinlisteaylik") : QStringLiteral("izinliste");
}

void TfrmRaporPersonelIzin::list()
{
    StaffQueries::LeaveFilter filter;
    filter.from = edtBaslangic->date();
    filter.to = edtBitis->date();
    filter.staffId = cmbPersonel->key();
    // Without full rights only the user's own branch, whatever was chosen before.
    filter.branchNo = m_fullRights ? cmbSube->key().toString() : Oturum.branchNo;
    // The same radio value decides the filter here and the template in templateName, so the data
    // and the layout always match.
    filter.monthly = rgRaporTuru->value().toInt() == Monthly;
    StaffQueries::defineLeaves(*m_tblRapor, filter);
    m_tblRapor->open();
}

void TfrmRaporPersonelIzin::btnHaftalikClick()
{
    // The week containing today; the dates are left in the editors, so a later Listele reuses
    // them.
    const CashPeriod week = CashPeriod::week(QDate::currentDate());
    edtBaslangic->setDate(week.from);
    edtBitis->setDate(week.to);
    btnListeleClick();
}

void TfrmRaporPersonelIzin::btnListeleClick()
{
    // Each Listele reads again with the current choices before the report is shown.
    list();
    ReportScreenData report;
    report.caption = windowTitle();
    ReportService::showReport(templateName(), report, this);
}

void TfrmRaporPersonelIzin::btnTasarlaClick()
{
    // The designer needs the data set's fields. If a listing has already been read, its rows are
    // kept, with the filters they were read with.
    if (!m_tblRapor->isOpen())
        list();
    ReportService::designTemplate(templateName(), this);
}
