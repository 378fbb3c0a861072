/*
 * Shows two tabs over two datasets that read through dModulKres->trOku: the invoices, and the note
 * instalments that can be invoiced one by one. Each filter is turned into SQL and parameters by
 * InvoiceListQuery, then defineList installs that query on the dataset and open runs it. The
 * student constructor sets m_listedStudent, so firstShow lists that student's invoices. In Branch
 * scope it also limits the list to the session's branch and binds m_student, so Yeni makes the
 * invoice out to that student; Listele and Tüm Faturalar clear that binding. Yeni and İncele open
 * TfrmFaturaEkle modally and then reread the list. Sil deletes through InvoiceStore. Faturalandır
 * prepares an invoice for the selected note and opens it.
 */
#include "invoices/uFaturaListesi.h"

#include "cash/ListQuery.h"
#include "data/uDmodulKres.h"
#include "invoices/FaturaEkle.h"
#include "invoices/InvoiceListQuery.h"
#include "invoices/StudentInvoices.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "session/Oturum.h"

#include <QLineEdit>
#include <QTabWidget>

TfrmFaturaListesi::TfrmFaturaListesi(QWidget *parent)
    : Form(parent),
      m_tblFaturalar(new Dataset(&dModulKres->trOku, this)),
      m_tblTaksitler(new Dataset(&dModulKres->trOku, this))
{
    setObjectName(QStringLiteral("frmFaturaListesi"));
    setWindowTitle(QStringLiteral("Faturalar"));
    setEscapeCloses(true);
    resize(900, 560);
    m_tblFaturalar->setObjectName(QStringLiteral("tblFaturalar"));
    m_tblFaturalar->setUpdateTable(QStringLiteral("FATURA"));  // its key, so a reread keeps the row
    m_tblTaksitler->setObjectName(QStringLiteral("tblTaksitler"));

    LayoutBuilder page(this);
    pcFatura = page.add(new QTabWidget(this), 1);
    pcFatura->setObjectName(QStringLiteral("pcFatura"));
    pcFatura->addTab(buildInvoicePage(), QStringLiteral("Fatura Listesi"));
    pcFatura->addTab(buildInstalmentPage(), QStringLiteral("Taksitler"));
}

// This delegates to the plain constructor, so the tabs exist before the student fields are set.
// With AllBranches, m_student stays null and m_listedBranch stays empty; the student is only
// listed, not bound.
TfrmFaturaListesi::TfrmFaturaListesi(int studentId, StudentScope scope, QWidget *parent) : TfrmFaturaListesi(parent)
{
    m_listedStudent = studentId;
    if (scope == StudentScope::Branch) {
        m_student = studentId;
        // Branch scope takes the session's branch, so the first listing shows only this branch's
        // invoices of the student.
        m_listedBranch = Oturum.branchNo;
    }
}

QWidget *TfrmFaturaListesi::buildInvoicePage()
{
    auto *tab = new QWidget(this);
    LayoutBuilder page(tab);
    auto *filters = new QHBoxLayout;
    page.layout()->addLayout(filters);
    // Two form columns, dates and texts, sit side by side in the filter row.
    FieldRows dates(new QFormLayout);
    FieldRows texts(new QFormLayout);
    filters->addLayout(dates.layout());
    filters->addLayout(texts.layout());
    edtBaslangic = dates.add(QStringLiteral("Başlangıç Tarihi"), new DateEdit(tab));
    edtBitis = dates.add(QStringLiteral("Bitiş Tarihi"), new DateEdit(tab));
    edtFaturaNo = texts.add(QStringLiteral("Fatura No"), new QLineEdit(tab));
    edtUnvani = texts.add(QStringLiteral("Ünvanı"), new QLineEdit(tab));
    ButtonBar filterBar(filters);
    btnListele = filterBar.add(QStringLiteral("btnListele"), QStringLiteral("Listele"), this,
                               &TfrmFaturaListesi::btnListeleClick);
    // The stretch keeps the filters and the Listele button packed to the left.
    filters->addStretch(1);

    m_grid = page.grid(m_tblFaturalar, QStringLiteral("grdFaturalar"));
    m_grid->addColumn(QStringLiteral("FTARIHI"), QStringLiteral("Fatura Tarihi"), 100);
    m_grid->addColumn(QStringLiteral("FATURANO"), QStringLiteral("Fatura No"), 100);
    m_grid->addColumn(QStringLiteral("FATURAUNVANI"), QStringLiteral("Fatura Ünvanı"), 280);
    m_grid->addColumn(QStringLiteral("GENELTOPLAM"), QStringLiteral("Tutarı"), 110).money();
    m_grid->setFilterRowVisible(true);
    m_grid->addSummary(QStringLiteral("FATURANO"), SummaryKind::Count);
    m_grid->addSummary(QStringLiteral("GENELTOPLAM"), SummaryKind::Sum);
    // A double-click on an invoice does the same as İncele.
    connectHandler(m_grid, &DataGrid::doubleClicked, this, &TfrmFaturaListesi::btnInceleClick);

    ButtonBar bar = page.buttonBar();
    btnYeni = bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni "), this, &TfrmFaturaListesi::btnYeniClick);
    btnIncele = bar.add(QStringLiteral("btnIncele"), QStringLiteral("İncele"), this, &TfrmFaturaListesi::btnInceleClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &TfrmFaturaListesi::btnSilClick);
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), m_grid); });
    btnTumFaturalar = bar.add(QStringLiteral("btnTumFaturalar"), QStringLiteral("Tüm Faturalar"), this,
                              &TfrmFaturaListesi::btnTumFaturalarClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
    return tab;
}

QWidget *TfrmFaturaListesi::buildInstalmentPage()
{
    auto *tab = new QWidget(this);
    LayoutBuilder page(tab);
    auto *filters = new QHBoxLayout;
    page.layout()->addLayout(filters);
    FieldRows dates(new QFormLayout);
    filters->addLayout(dates.layout());
    auto *range = new QLabel(QStringLiteral("Senet Vade Tarih Aralığı"), tab);
    // The caption is added across the form's full width, above the two due-date editors.
    dates.addWide(range);
    edtVadeBaslangic = dates.add(QStringLiteral("Başlangıç Tarihi"), new DateEdit(tab));
    edtVadeBitis = dates.add(QStringLiteral("Bitiş Tarihi"), new DateEdit(tab));
    FieldRows names(new QFormLayout);
    filters->addLayout(names.layout());
    edtSoyadi = names.add(QStringLiteral("Soyadı"), new QLineEdit(tab));
    ButtonBar filterBar(filters);
    btnTaksitListele = filterBar.add(QStringLiteral("btnTaksitListele"), QStringLiteral("Listele"), this,
                                     &TfrmFaturaListesi::btnTaksitListeleClick);
    filters->addStretch(1);

    m_gridTaksit = page.grid(m_tblTaksitler, QStringLiteral("grdTaksitler"));
    m_gridTaksit->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"), 120);
    m_gridTaksit->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 120);
    m_gridTaksit->addColumn(QStringLiteral("VADETARIHI"), QStringLiteral("Vade Tarihi"), 100);
    m_gridTaksit->addColumn(QStringLiteral("VADEMIKTARI"), QStringLiteral("Vade Miktarı"), 110).money();
    m_gridTaksit->addColumn(QStringLiteral("ODEMEMIKTARI"), QStringLiteral("Ödeme Miktarı"), 110).money();
    m_gridTaksit->setFilterRowVisible(true);

    ButtonBar bar = page.buttonBar();
    btnFaturalandir = bar.add(QStringLiteral("btnFaturalandir"), QStringLiteral("Faturalandır"), this,
                              &TfrmFaturaListesi::btnFaturalandirClick);
    btnTaksitKapat = bar.add(QStringLiteral("btnTaksitKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
    return tab;
}

void TfrmFaturaListesi::firstShow()
{
    // When the form is built without a student, nothing is listed until Listele or Tüm Faturalar
    // is pressed.
    if (m_listedStudent.isNull())
        return;
    InvoiceListFilter filter;
    filter.studentId = m_listedStudent;
    // This is empty in AllBranches scope.
    filter.branch = m_listedBranch;
    const ListSelect select = InvoiceListQuery::invoices(filter);
    list(select.sql, select.params);
}

void TfrmFaturaListesi::list(const QString &select, const QVariantMap &params)
{
    // Both invoice listings go through here, so they define and open the same dataset.
    defineList(*m_tblFaturalar, select, params);
    m_tblFaturalar->open();
}

void TfrmFaturaListesi::btnListeleClick()
{
    // Listing by filters unbinds the student, so Yeni afterwards opens an invoice with no student
    // set.
    m_student = QVariant();
    InvoiceListFilter filter;
    filter.from = edtBaslangic->date();
    filter.to = edtBitis->date();
    filter.number = edtFaturaNo->text();
    filter.title = edtUnvani->text();
    const ListSelect select = InvoiceListQuery::invoices(filter);
    list(select.sql, select.params);
}

void TfrmFaturaListesi::btnTumFaturalarClick()
{
    m_student = QVariant();
    // This uses a default-constructed filter, with none of the date, number, title, student or
    // branch fields set.
    const ListSelect select = InvoiceListQuery::invoices({});
    list(select.sql, select.params);
}

void TfrmFaturaListesi::btnYeniClick()
{
    // When nothing has been listed yet, Listele runs first, so the list has a query that the
    // reread after the card can use.
    if (!m_tblFaturalar->isOpen())
        btnListeleClick();
    InvoiceOpening opening;
    if (!m_student.isNull()) {
        Transaction tr(&dModulKres->db);
        // The student's buyer details are checked before the screen opens. When they are not
        // found, a warning is shown and no invoice screen opens.
        if (!InvoiceStore(tr).studentBuyer(m_student.toInt())) {
            Messages::warning(QStringLiteral("Öğrenci Bulunamadı!"));
            return;
        }
        // Only a bound student is passed on. Otherwise the opening carries neither a student nor
        // an invoice ID.
        opening.studentId = m_student.toInt();
    }
    Form::openModal<TfrmFaturaEkle>(opening, this);
    m_tblFaturalar->reopen();
}

int TfrmFaturaListesi::currentInvoice() const
{
    // 0 stands for "no current row", whether the list is closed or empty. İncele and Sil both stop
    // on it.
    return m_tblFaturalar->isOpen() && !m_tblFaturalar->isEmpty()
               ? m_tblFaturalar->value(QStringLiteral("ID")).toInt()
               : 0;
}

void TfrmFaturaListesi::btnInceleClick()
{
    const int invoice = currentInvoice();
    if (invoice == 0)
        return;
    InvoiceOpening opening;
    // Setting invoiceId, instead of studentId, makes the invoice screen open that existing
    // invoice.
    opening.invoiceId = invoice;
    Form::openModal<TfrmFaturaEkle>(opening, this);
    m_tblFaturalar->reopen();
}

void TfrmFaturaListesi::btnSilClick()
{
    const int invoice = currentInvoice();
    // Because of the short-circuit, the confirmation is asked only when there is a current
    // invoice.
    if (invoice == 0 || !Messages::confirm(QStringLiteral("Silmek İstiyor musunuz?")))
        return;
    Transaction tr(&dModulKres->db);
    InvoiceStore(tr).removeInvoice(invoice);
    m_tblFaturalar->reopen();
}

void TfrmFaturaListesi::btnTaksitListeleClick()
{
    InstalmentFilter filter;
    filter.from = edtVadeBaslangic->date();
    filter.to = edtVadeBitis->date();
    filter.surname = edtSoyadi->text();
    const ListSelect select = InvoiceListQuery::instalments(filter);
    // The instalment list is defined here directly, because list() always targets the invoice
    // dataset.
    defineList(*m_tblTaksitler, select.sql, select.params);
    m_tblTaksitler->open();
}

void TfrmFaturaListesi::btnFaturalandirClick()
{
    // An unlisted or empty instalment tab has no current note, so nothing is invoiced.
    if (!m_tblTaksitler->isOpen() || m_tblTaksitler->isEmpty())
        return;
    Transaction tr(&dModulKres->db);
    // OGRID is the note's student and ID is the note itself; forNote uses them to fill in the due
    // amount and the link to the note.
    const InvoiceOpening opening = StudentInvoices::forNote(tr, m_tblTaksitler->value(QStringLiteral("OGRID")).toInt(),
                                                            m_tblTaksitler->value(QStringLiteral("ID")).toInt());
    // The commit ends the transaction forNote used before the invoice screen opens; open does not
    // take tr.
    tr.commit();
    StudentInvoices::open(opening, this);
}
