/*
 * A read-only report dialog with two tabs: the students who take part in activities, and those
 * whose activity payments are overdue. Both tabs use the same filter line, built by buildPage into
 * an ActivityFilterBoxes, and their own dataset. Both datasets run on one read-only transaction.
 * "Listele" turns a page's boxes into an ActivityReportFilter, gets SQL from ActivityReportQueries
 * and opens it with a progress bar. Changing tab closes both lists, and "Excel'e Aktar" exports
 * whichever grid is showing.
 */
#include "activities/uFaaliyetRapor.h"

#include "activities/ActivityColumns.h"
#include "cash/ListQuery.h"
#include "data/uDmodulKres.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Progress.h"

#include <QComboBox>
#include <QTabWidget>

namespace {

const QString kMoney = QStringLiteral(",0.00;-,0.00");

} // namespace

ActivityReportFilter ActivityFilterBoxes::filter() const
{
    // Turns the filter boxes into a filter; any box left empty gives an empty value for its field.
    ActivityReportFilter filter;
    filter.classId = cmbSinif->key();
    filter.modeId = cmbOgrenimSekli->key();
    // The activity name is the combo's text, which is empty when the blank first entry is chosen.
    filter.activityName = cmbEtkinlik->currentText();
    const QString state = cmbDurumu->currentText();
    // Only the two texts map to a state. The blank entry leaves state at ActivityReportFilter's
    // default.
    if (state == QStringLiteral("Tamamlandı"))
        filter.state = ActivityReportFilter::State::Completed;
    else if (state == QStringLiteral("Devam Ediyor"))
        filter.state = ActivityReportFilter::State::Going;
    return filter;
}

// Both report datasets share one read-only transaction, which firstShow also uses to read the
// activity names.
TfrmFaaliyetRapor::TfrmFaaliyetRapor(QWidget *parent)
    : Form(parent),
      m_trRapor(new Transaction(&dModulKres->db, Transaction::Access::ReadOnly, this)),
      m_tblRapor(new Dataset(m_trRapor, this)),
      m_tblBorc(new Dataset(m_trRapor, this))
{
    setObjectName(QStringLiteral("frmFaaliyetRapor"));
    setWindowTitle(QStringLiteral("Etkinlik Raporu"));
    setEscapeCloses(true);
    setSettingsStore(QStringLiteral("FaaliyetRapor.ini"));
    resize(1000, 560);
    m_tblRapor->setObjectName(QStringLiteral("tblRapor"));
    m_tblBorc->setObjectName(QStringLiteral("tblBorc"));

    LayoutBuilder page(this);
    pcRapor = page.add(new QTabWidget(this), 1);
    pcRapor->setObjectName(QStringLiteral("pcRapor"));

    QWidget *first = buildPage(katilan, QString());
    // buildPage's host gets a box layout from LayoutBuilder, and the cast depends on that; the
    // grid is appended below the filter line.
    grdKatilan = LayoutBuilder(static_cast<QBoxLayout *>(first->layout())).grid(m_tblRapor, QStringLiteral("grdKatilan"));
    addActivityStateColumn(grdKatilan);
    grdKatilan->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"), 100);
    grdKatilan->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 100);
    addActivityColumns(grdKatilan);
    grdKatilan->addSummary(QStringLiteral("ADI"), SummaryKind::Count, QStringLiteral("Öğrenci Sayısı: 0"));
    grdKatilan->setFilterRowVisible(true);
    pcRapor->addTab(first, QStringLiteral("Etkinliğe Katılan Öğrenci Raporu"));

    // The debts page shows a note that only overdue debts are listed; the cut-off date is passed
    // in listDebts.
    QWidget *second = buildPage(borclu, QStringLiteral("Not : Sadece Vade Tarihi Geçmiş Olan Borçları Gösterir."));
    grdBorclu = LayoutBuilder(static_cast<QBoxLayout *>(second->layout())).grid(m_tblBorc, QStringLiteral("grdBorclu"));
    grdBorclu->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"), 110);
    grdBorclu->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 110);
    grdBorclu->addColumn(QStringLiteral("FAALIYETADI"), QStringLiteral("Etkinlik Adı"), 160);
    grdBorclu->addColumn(QStringLiteral("ODENECEK"), QStringLiteral("Ödenecek Miktar"), 110).money();
    grdBorclu->addColumn(QStringLiteral("ODENEN"), QStringLiteral("Ödediği Miktar"), 110).money();
    grdBorclu->addColumn(QStringLiteral("KALAN"), QStringLiteral("Borcu"), 110).money();
    // Each of the three money columns gets a sum under the grid.
    for (const char *field : {"ODENECEK", "ODENEN", "KALAN"})
        grdBorclu->addSummary(QLatin1String(field), SummaryKind::Sum, kMoney);
    grdBorclu->setFilterRowVisible(true);
    pcRapor->addTab(second, QStringLiteral("Etkinlik Borcu Olan Öğrenciler"));

    connectHandler(katilan.btnListele, &QPushButton::clicked, this, &TfrmFaaliyetRapor::listParticipants);
    connectHandler(borclu.btnListele, &QPushButton::clicked, this, &TfrmFaaliyetRapor::listDebts);
    // Each page lists afresh: what another page listed is not left behind.
    connectHandler(pcRapor, &QTabWidget::currentChanged, this, [this] {
        // Both are closed, not just the one being left, so neither tab shows rows until its own
        // "Listele" runs again.
        m_tblRapor->close();
        m_tblBorc->close();
    });

    ButtonBar bar = page.buttonBar();
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       &TfrmFaaliyetRapor::btnExcelClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

QWidget *TfrmFaaliyetRapor::buildPage(ActivityFilterBoxes &boxes, const QString &note)
{
    auto *host = new QWidget(this);
    LayoutBuilder page(host);
    // An empty note adds no label, as on the participants page.
    if (!note.isEmpty())
        page.add(new QLabel(note, host));
    auto *line = new QHBoxLayout;
    page.layout()->addLayout(line);
    // Each box gets a label whose buddy is the box, so the label's shortcut moves focus to it; the
    // stretch of 1 shares the line's width among the boxes.
    const auto labelled = [host, line](const QString &caption, QWidget *box) {
        auto *label = new QLabel(caption, host);
        label->setBuddy(box);
        line->addWidget(label);
        line->addWidget(box, 1);
    };
    boxes.cmbSinif = new LookupCombo(host);
    boxes.cmbSinif->setSource(&dModulKres->tblSiniflar, QStringLiteral("ID"), QStringLiteral("SINIFADI"));
    boxes.cmbSinif->setClearable(true);
    boxes.cmbOgrenimSekli = new LookupCombo(host);
    boxes.cmbOgrenimSekli->setSource(&dModulKres->tblOgrenimSekli, QStringLiteral("ID"), QStringLiteral("OGRENIMSEKLI"));
    boxes.cmbOgrenimSekli->setClearable(true);
    boxes.cmbEtkinlik = new QComboBox(host);
    boxes.cmbEtkinlik->setMinimumContentsLength(18);  // filled only once shown
    boxes.cmbDurumu = new QComboBox(host);
    // The blank first item selects no state; filter() maps only the other two texts.
    boxes.cmbDurumu->addItems({QString(), QStringLiteral("Tamamlandı"), QStringLiteral("Devam Ediyor")});
    labelled(QStringLiteral("Sınıfı"), boxes.cmbSinif);
    labelled(QStringLiteral("Öğrenim Şekli"), boxes.cmbOgrenimSekli);
    labelled(QStringLiteral("Etkinlik Adı"), boxes.cmbEtkinlik);
    labelled(QStringLiteral("Durumu"), boxes.cmbDurumu);
    boxes.btnListele = new QPushButton(QStringLiteral("Listele"), host);
    boxes.btnListele->setObjectName(QStringLiteral("btnListele"));
    line->addWidget(boxes.btnListele);
    return host;
}

void TfrmFaaliyetRapor::firstShow()
{
    dModulKres->openClassLookups();
    Query names(m_trRapor);
    // Names are read from every activity row, with no branch or term limit, and null names are
    // skipped.
    names.setSql(QStringLiteral("SELECT DISTINCT FAALIYETADI FROM FAALIYETLER WHERE FAALIYETADI IS NOT NULL"
                                " ORDER BY FAALIYETADI"));
    names.exec();
    // The list starts with an empty entry, so each combo can show "any activity".
    QStringList list{QString()};
    for (; !names.isEof(); names.next())
        list << names.value(0).toString();
    // Both pages get the same names, read once when the dialog is first shown.
    for (QComboBox *box : {katilan.cmbEtkinlik, borclu.cmbEtkinlik})
        box->addItems(list);
}

void TfrmFaaliyetRapor::run(Dataset *dataset, const ReportQuery &query)
{
    defineList(*dataset, query.sql, query.params);
    // A second "Listele" redefines the same dataset, so the new result replaces the old one.
    openWithProgress(dataset, this, QStringLiteral("Rapor hazırlanıyor..."));
}

void TfrmFaaliyetRapor::listParticipants()
{
    run(m_tblRapor, ActivityReportQueries::participants(katilan.filter()));
}

void TfrmFaaliyetRapor::listDebts()
{
    // The date is taken at each listing, so a report left open across midnight uses the new day's
    // date the next time it is listed.
    run(m_tblBorc, ActivityReportQueries::debts(borclu.filter(), QDate::currentDate()));
}

DataGrid *TfrmFaaliyetRapor::shownGrid() const
{
    // Tab 0 is the participants page; any other index means the debts grid.
    return pcRapor->currentIndex() == 0 ? grdKatilan : grdBorclu;
}

void TfrmFaaliyetRapor::btnExcelClick()
{
    // The export takes the grid as it is shown.
    GridExport::exportGrid(QStringLiteral("xls"), shownGrid());
}
