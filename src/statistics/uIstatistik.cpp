/*
 * Shows statistics in a window: a navigation tree picks either a pie chart of one distribution or
 * the monthly panel, whose year box and Listele button fill a pivot table. Each tree leaf stores
 * its chart number, or monthlyItem, under chartRole, and itemChosen switches the display from it.
 * Data is read through dModulKres->trOku for the session's term, the monthly table also for its
 * branch.
 */
#include "statistics/uIstatistik.h"

#include "data/uDmodulKres.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PivotTable.h"
#include "session/Oturum.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeWidget>

namespace {

// Group captions carry no data under this role, which is how itemChosen tells them from leaves.
constexpr int chartRole = Qt::UserRole + 1;
// -1 cannot clash with a chart, since Chart values start at 0.
constexpr int monthlyItem = -1;

QTreeWidgetItem *addItem(QTreeWidgetItem *group, const QString &caption, int chart)
{
    auto *item = new QTreeWidgetItem(group, {caption});
    item->setData(0, chartRole, chart);
    return item;
}

} // namespace

// The pie series and the monthly model are children of the form and are reused for every display.
TfrmIstatistik::TfrmIstatistik(QWidget *parent)
    : Form(parent), m_series(new QPieSeries(this)), m_monthly(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("frmIstatistik"));
    setWindowTitle(QStringLiteral("İstatistikler"));
    setEscapeCloses(true);
    resize(1000, 640);

    auto *main = new QHBoxLayout(this);
    lstGezinti = new QTreeWidget(this);
    lstGezinti->setObjectName(QStringLiteral("lstGezinti"));
    lstGezinti->setHeaderHidden(true);
    lstGezinti->setFixedWidth(260);
    auto *genel = new QTreeWidgetItem(lstGezinti, {QStringLiteral("Genel İstatistikler")});
    for (Statistics::Chart chart : Statistics::generalCharts())
        addItem(genel, Statistics::caption(chart), int(chart));
    auto *kayit = new QTreeWidgetItem(lstGezinti, {QStringLiteral("Kayıt İstatistikleri")});
    addItem(kayit, Statistics::caption(Statistics::Chart::LeavingReasons), int(Statistics::Chart::LeavingReasons));
    addItem(kayit, QStringLiteral("Aylara Göre Öğrenci Sayıları"), monthlyItem);
    lstGezinti->expandAll();
    main->addWidget(lstGezinti);
    connectHandler(lstGezinti, &QTreeWidget::itemSelectionChanged, this, &TfrmIstatistik::itemChosen);

    auto *display = new QWidget(this);
    main->addWidget(display, 1);
    LayoutBuilder page(display);

    auto *chart = new QChart;
    chart->addSeries(m_series);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setAnimationOptions(QChart::NoAnimation);
    chartView = page.add(new QChartView(chart, display), 1);
    chartView->setObjectName(QStringLiteral("chartView"));
    chartView->setRenderHint(QPainter::Antialiasing);

    pnlAylik = page.add(new QWidget(display), 1);
    pnlAylik->setObjectName(QStringLiteral("pnlAylik"));
    LayoutBuilder panel(pnlAylik);
    FieldRows rows = panel.rows();
    cmbYil = new QComboBox(pnlAylik);
    cmbYil->setEditable(true);
    // The empty first entry stands for the current year; the box is editable, so any year can be
    // typed.
    cmbYil->addItem(QString());
    for (int year = 2011; year <= QDate::currentDate().year() + 1; ++year)
        cmbYil->addItem(QString::number(year));
    btnListele = new QPushButton(QStringLiteral("Listele"), pnlAylik);
    btnListele->setObjectName(QStringLiteral("btnListele"));
    connectHandler(btnListele, &QPushButton::clicked, this, &TfrmIstatistik::btnListeleClick);
    rows.addLine(QStringLiteral("Listelenecek Dönem"), {cmbYil, btnListele});
    m_pivot = panel.add(new PivotTable(pnlAylik), 1);
    m_pivot->setObjectName(QStringLiteral("pvtAylik"));
    // The field names match the column headers fillMonthlyModel sets: rows by month number and
    // name, columns by status, cells summing the counts.
    m_pivot->addRowField(QStringLiteral("aysayi"), QString(), ColumnKind::Number);
    m_pivot->addRowField(QStringLiteral("ay"), QString());
    m_pivot->setColumnField(QStringLiteral("durum"), QString());
    m_pivot->addDataField(QStringLiteral("sayisi"), QString(), SummaryKind::Sum, QStringLiteral("0"));
    m_pivot->setTotalsVisible(false);
    m_pivot->setModel(m_monthly);
    // The chart view is the display shown until the monthly item is chosen.
    pnlAylik->hide();

    ButtonBar bar = page.buttonBar();
    btnYazdir = bar.add(QStringLiteral("btnYazdir"), QStringLiteral("Yazdır"), this, &TfrmIstatistik::btnYazdirClick);
    btnResimKaydet = bar.add(QStringLiteral("btnResimKaydet"), QStringLiteral("Resim Olarak Kaydet"), this,
                             &TfrmIstatistik::btnResimKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmIstatistik::itemChosen()
{
    const QList<QTreeWidgetItem *> selected = lstGezinti->selectedItems();
    // An empty selection also returns here.
    if (selected.isEmpty() || !selected.first()->data(0, chartRole).isValid())
        return;  // a group caption
    const int item = selected.first()->data(0, chartRole).toInt();
    if (item == monthlyItem)
        showMonthlyPanel();
    else
        showChart(Statistics::Chart(item));
}

void TfrmIstatistik::showChart(Statistics::Chart chart)
{
    pnlAylik->hide();
    chartView->show();
    // Charts are read anew on every choice, for the session's term and today's date.
    const QList<ChartSlice> slices = Statistics::slices(dModulKres->trOku, chart, Oturum.termId, QDate::currentDate());
    m_series->clear();
    int total = 0;
    for (const ChartSlice &slice : slices)
        total += slice.count;
    for (const ChartSlice &slice : slices) {
        QPieSlice *pie = m_series->append(slice.label, slice.count);
        // A total of 0 gives shares of 0 rather than a division by zero; a slice of 3 out of 4 is
        // labelled with 75,0 % in the Turkish format.
        const double share = total > 0 ? 100.0 * slice.count / total : 0.0;
        pie->setLabel(QStringLiteral("%1 (%2)").arg(slice.label, QLocale(QLocale::Turkish).toString(share, 'f', 1) + QStringLiteral(" %")));
        // Slices of 0, such as the empty-value slices, stay without a label.
        pie->setLabelVisible(slice.count > 0);
    }
}

void TfrmIstatistik::showMonthlyPanel()
{
    chartView->hide();
    pnlAylik->show();
}

void TfrmIstatistik::btnListeleClick()
{
    const QString text = cmbYil->currentText().trimmed();
    // An empty year box lists the current year; a text that is no number or lies outside 1900 to
    // 9999 only brings a warning.
    int year = QDate::currentDate().year();
    if (!text.isEmpty()) {
        bool ok = false;
        year = text.toInt(&ok);
        if (!ok || year < 1900 || year > 9999) {
            Messages::warning(QStringLiteral("'%1' geçerli bir yıl değil.").arg(text));
            return;
        }
    }
    showMonthlyPanel();
    Statistics::fillMonthlyModel(*m_monthly, Statistics::monthly(dModulKres->trOku, Oturum.branchNo, Oturum.termId, year));
    m_pivot->refresh();
}

QWidget *TfrmIstatistik::shownDisplay() const
{
    // Whichever of the two displays is visible is the one printed or saved.
    return pnlAylik->isVisible() ? static_cast<QWidget *>(m_pivot) : static_cast<QWidget *>(chartView);
}

void TfrmIstatistik::btnYazdirClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The display is captured as a picture at its screen size and then scaled to the page.
    const QPixmap picture = shownDisplay()->grab();
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    // The size is scaled to fit the page keeping its shape; viewport at that size and window at
    // the picture's rectangle map each picture pixel onto the page from its top-left corner.
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(picture.rect());
    painter.drawPixmap(0, 0, picture);
}

void TfrmIstatistik::btnResimKaydetClick()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Resim Olarak Kaydet"), QStringLiteral("istatistik.png"),
                                                QStringLiteral("PNG Resmi (*.png);;JPEG Resmi (*.jpg)"));
    if (path.isEmpty())
        return;
    // A name without .png or .jpg gets .png, and save picks the format from that suffix; a failed
    // save only shows a warning.
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) && !path.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    if (!shownDisplay()->grab().save(path))
        Messages::warning(QStringLiteral("Resim kaydedilemedi: %1").arg(path));
}
