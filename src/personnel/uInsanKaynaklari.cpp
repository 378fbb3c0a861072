/*
 * Lists job applications from a dataset on the shared transaction that updates INSANKAYNAKLARI.
 * firstShow loads every application, and Sorgula reloads the list within the chosen dates. A
 * newRecord handler stamps each new row with today's KAYITTARIHI. Yeni Kayıt appends a row and
 * İncele keeps the current one; both then open the entry dialog on the same dataset. Sil removes
 * the current row after asking for confirmation.
 */
#include "personnel/uInsanKaynaklari.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Records.h"
#include "personnel/StaffQueries.h"
#include "personnel/uInsanKaynaklariEkle.h"

TfrmInsanKaynaklari::TfrmInsanKaynaklari(QWidget *parent)
    : Form(parent),
      edtTarih1(new DateEdit(this)),
      edtTarih2(new DateEdit(this)),
      m_tblBasvuru(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmInsanKaynaklari"));
    setWindowTitle(QStringLiteral("İnsan Kaynakları"));
    setEscapeCloses(true);
    resize(1000, 560);
    m_tblBasvuru->setObjectName(QStringLiteral("tblInsanKaynaklari"));
    m_tblBasvuru->setSelectSql(QStringLiteral("select * from insankaynaklari"));
    m_tblBasvuru->setUpdateTable(QStringLiteral("INSANKAYNAKLARI"));
    // Every appended row gets today as its entry date, which the list's date filter then uses.
    connectHandler(m_tblBasvuru, &Dataset::newRecord, this,
                   [this] { m_tblBasvuru->setValue(QStringLiteral("KAYITTARIHI"), QDate::currentDate()); });

    LayoutBuilder page(this);
    FieldRows filters = page.group(QString());
    btnSorgula = new QPushButton(QStringLiteral("Sorgula"), this);
    btnSorgula->setObjectName(QStringLiteral("btnSorgula"));
    connectHandler(btnSorgula, &QPushButton::clicked, this, &TfrmInsanKaynaklari::btnSorgulaClick);
    // One labelled row holds both dates and the button.
    filters.addLine(QStringLiteral("İşlem Tarih Aralığı"), {edtTarih1, edtTarih2, btnSorgula});

    m_grid = page.grid(m_tblBasvuru, QStringLiteral("grdInsanKaynaklari"));
    const QList<QPair<const char *, QString>> columns = {
        {"ADI", QStringLiteral("Adı")},
        {"SOYADI", QStringLiteral("Soyadı")},
        {"DOGUMTARIHI", QStringLiteral("Doğum Tarihi")},
        {"DOGUMYERI", QStringLiteral("Doğum Yeri")},
        {"MEDENIHALI", QStringLiteral("Medeni Hali")},
        {"EVTEL", QStringLiteral("Ev Telefonu")},
        {"CEPTEL", QStringLiteral("Cep Telefonu")},
        {"ADRESI", QStringLiteral("Adresi")},
        {"EMAILADRESI", QStringLiteral("E-mail Adresi")},
        {"REFERANSLARINIZ", QStringLiteral("Referansları")},
        {"ISTECRUBELERINIZ", QStringLiteral("İş Tecrübeleri")},
        {"KISAOZGECMIS", QStringLiteral("Kısa Özgeçmişi")},
        {"YABANCIDIL", QStringLiteral("Yabancı Dil")},
        {"ILGILENDIGIBOLUM", QStringLiteral("İlgilendiği Bölüm")},
        {"ISTEDIGIMAAS", QStringLiteral("İstediği Maaş")},
        {"ACIKLAMA", QStringLiteral("Açıklama")},
        {"KAYITTARIHI", QStringLiteral("Kayıt Tarihi")},
    };
    // The two date columns are narrower (85 against 120) and use the date kind; all others are
    // text.
    for (const auto &[field, caption] : columns) {
        const QString name = QString::fromLatin1(field);
        const bool date = name == QLatin1String("DOGUMTARIHI") || name == QLatin1String("KAYITTARIHI");
        m_grid->addColumn(name, caption, date ? 85 : 120, date ? ColumnKind::Date : ColumnKind::Text);
    }
    m_grid->setFilterRowVisible(true);
    // Counts the rows on ADI; "0" is the count shown on an empty list.
    m_grid->addSummary(QStringLiteral("ADI"), SummaryKind::Count, QStringLiteral("0"));
    connectHandler(m_grid, &DataGrid::doubleClicked, this, &TfrmInsanKaynaklari::btnInceleClick);

    ButtonBar bar = page.buttonBar();
    btnYeniKayit = bar.add(QStringLiteral("btnYeniKayit"), QStringLiteral("Yeni Kayıt"), this,
                           &TfrmInsanKaynaklari::btnYeniKayitClick);
    btnIncele = bar.add(QStringLiteral("btnIncele"), QStringLiteral("İncele"), this,
                        &TfrmInsanKaynaklari::btnInceleClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &TfrmInsanKaynaklari::btnSilClick);
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), m_grid); });
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmInsanKaynaklari::firstShow()
{
    // Both dates are invalid here, so the first load lists every application.
    StaffQueries::defineApplications(*m_tblBasvuru, {}, {});
    m_tblBasvuru->open();
}

void TfrmInsanKaynaklari::btnSorgulaClick()
{
    // An editor that gives an invalid date leaves that end of the range open.
    StaffQueries::defineApplications(*m_tblBasvuru, edtTarih1->date(), edtTarih2->date());
    m_tblBasvuru->open();
}

void TfrmInsanKaynaklari::btnYeniKayitClick()
{
    // Loads the list with the current dates first, so there is an open dataset to append to.
    if (!m_tblBasvuru->isOpen())
        btnSorgulaClick();
    m_tblBasvuru->append();
    Form::openModal<TfrmInsanKaynaklariEkle>(m_tblBasvuru, this);
}

void TfrmInsanKaynaklari::btnInceleClick()
{
    // An empty list has no row to open, so nothing happens.
    if (m_tblBasvuru->isEmpty())
        return;
    Form::openModal<TfrmInsanKaynaklariEkle>(m_tblBasvuru, this);
}

void TfrmInsanKaynaklari::btnSilClick()
{
    // Asks the given question before removing the current row.
    if (!m_tblBasvuru->isEmpty())
        Records::remove(*m_tblBasvuru, {QStringLiteral("Silmek İstiyor musunuz?"), {}, true});
}
