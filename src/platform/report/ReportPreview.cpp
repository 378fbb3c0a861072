#include "platform/report/ReportPreview.h"

#include "platform/report/ReportPreviewMailDialog.h"
#include "platform/report/ReportPreviewOutline.h"
#include "platform/report/ReportPreviewPage.h"
#include "platform/report/ReportPrinter.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

ReportPreview::SaveFileHook &saveFileHook()
{
    static ReportPreview::SaveFileHook hook = [](QWidget *parent, const QString &caption,
                                                 const QString &fileName, const QString &filter) {
        return QFileDialog::getSaveFileName(parent, caption, fileName, filter);
    };
    return hook;
}

struct ExportChoice {
    ReportExporter::Format format;
    const char *label;
};

const ExportChoice kExportChoices[] = {
    {ReportExporter::Format::Pdf, "PDF Dosyası"},
    {ReportExporter::Format::Html, "HTML Sayfası"},
    {ReportExporter::Format::Xlsx, "Excel Dosyası"},
    {ReportExporter::Format::Rtf, "RTF Belgesi"},
    {ReportExporter::Format::Bmp, "BMP Resmi"},
    {ReportExporter::Format::Jpeg, "JPEG Resmi"},
    {ReportExporter::Format::Png, "PNG Resmi"},
    {ReportExporter::Format::Tiff, "TIFF Resmi"},
    {ReportExporter::Format::Csv, "CSV Dosyası (;)"},
};

const int kZoomPercents[] = {25, 50, 75, 100, 150, 200, 400};
constexpr int kPageMargin = 24;  // room around the page in the scroll area

} // namespace

ReportPreview::SaveFileHook ReportPreview::setSaveFileHook(SaveFileHook hook)
{
    SaveFileHook previous = saveFileHook();
    saveFileHook() = std::move(hook);
    return previous;
}

ReportPreview::ReportPreview(PreparedReport report, const QString &title, QWidget *parent)
    : Form(parent), m_report(std::move(report)), m_title(title)
{
    setObjectName(QStringLiteral("frmOnizleme"));
    setWindowTitle(QStringLiteral("Önizleme - %1").arg(title));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setEscapeCloses(true);
    setSettingsStore(QStringLiteral("raporonizleme"));
    resize(900, 700);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(this);
    layout->addWidget(bar);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    m_outline = new ReportPreviewOutline(m_report.outline, splitter);
    m_outline->setVisible(!m_report.outline.empty());
    connect(m_outline, &ReportPreviewOutline::entryChosen, this, &ReportPreview::showPlace);
    m_scroll = new QScrollArea(splitter);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_page = new ReportPreviewPage(m_report);
    m_scroll->setWidget(m_page);
    m_scroll->viewport()->installEventFilter(this);
    splitter->addWidget(m_outline);
    splitter->addWidget(m_scroll);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 700});
    layout->addWidget(splitter, 1);
    // What the engine could not show as the template asks (unknown objects and the like).
    if (!m_report.warnings.isEmpty()) {
        auto *status = new QStatusBar(this);
        auto *warnings = new QLabel(QStringLiteral("Uyarı: ") + m_report.warnings.join(QLatin1String("; ")), status);
        warnings->setObjectName(QStringLiteral("lblUyarilar"));
        warnings->setToolTip(m_report.warnings.join(u'\n'));
        status->addWidget(warnings, 1);
        layout->addWidget(status);
    }

    buildToolBar(bar);
    showPage(0);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::buildToolBar(QToolBar *bar)
{
    bar->addAction(QStringLiteral("Yazdır"), this, &ReportPreview::print)->setShortcut(QKeySequence::Print);
    bar->addAction(QStringLiteral("Sayfa Yapısı"), this, &ReportPreview::pageSetup);
    buildExportMenu(bar);
    bar->addAction(QStringLiteral("E-posta"), this, &ReportPreview::sendMail);
    bar->addSeparator();
    m_outlineAction = bar->addAction(QStringLiteral("Ana Hatlar"));
    m_outlineAction->setObjectName(QStringLiteral("actAnaHatlar"));
    m_outlineAction->setCheckable(true);
    m_outlineAction->setChecked(!m_report.outline.empty());
    m_outlineAction->setEnabled(!m_report.outline.empty());
    connect(m_outlineAction, &QAction::toggled, m_outline, &QWidget::setVisible);

    bar->addAction(QStringLiteral("<<"), this, [this] { showPage(0); })->setToolTip(QStringLiteral("İlk Sayfa"));
    bar->addAction(QStringLiteral("<"), this, [this] { showPage(m_currentPage - 1); })
        ->setToolTip(QStringLiteral("Önceki Sayfa"));
    m_pageBox = new QSpinBox(bar);
    m_pageBox->setObjectName(QStringLiteral("spnSayfa"));
    m_pageBox->setRange(1, qMax(1, pageCount()));
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) { showPage(page - 1); });
    bar->addWidget(m_pageBox);
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("lblSayfa"));
    bar->addWidget(m_pageLabel);
    bar->addAction(QStringLiteral(">"), this, [this] { showPage(m_currentPage + 1); })
        ->setToolTip(QStringLiteral("Sonraki Sayfa"));
    bar->addAction(QStringLiteral(">>"), this, [this] { showPage(pageCount() - 1); })
        ->setToolTip(QStringLiteral("Son Sayfa"));
    bar->addSeparator();

    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("cmbYakinlastir"));
    m_zoomBox->addItem(QStringLiteral("Sayfa Genişliği"));
    m_zoomBox->addItem(QStringLiteral("Tam Sayfa"));
    for (int percent : kZoomPercents)
        m_zoomBox->addItem(QStringLiteral("%%1").arg(percent), percent);
    connect(m_zoomBox, &QComboBox::activated, this, &ReportPreview::onZoomChosen);
    bar->addWidget(m_zoomBox);
    bar->addSeparator();

    m_findEdit = new QLineEdit(bar);
    m_findEdit->setObjectName(QStringLiteral("edtBul"));
    m_findEdit->setPlaceholderText(QStringLiteral("Bul"));
    m_findEdit->setMaximumWidth(180);
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this] {
        if (m_findEdit->text() == m_searched && !m_matches.isEmpty())
            findNext();
        else
            find(m_findEdit->text());
    });
    bar->addWidget(m_findEdit);
    QAction *findNextAction = bar->addAction(QStringLiteral("Sonrakini Bul"), this, [this] {
        if (m_findEdit->text() != m_searched)
            find(m_findEdit->text());
        else
            findNext();
    });
    findNextAction->setShortcut(QKeySequence::FindNext);
    auto *focusFind = new QAction(this);
    focusFind->setShortcut(QKeySequence::Find);
    connect(focusFind, &QAction::triggered, m_findEdit, [this] { m_findEdit->setFocus(); });
    addAction(focusFind);
}

void ReportPreview::buildExportMenu(QToolBar *bar)
{
    auto *menu = new QMenu(this);
    for (const ExportChoice &choice : kExportChoices) {
        const ReportExporter::Format format = choice.format;
        menu->addAction(QString::fromUtf8(choice.label), this, [this, format] { exportTo(format); });
    }
    auto *button = new QToolButton(bar);
    button->setText(QStringLiteral("Dışa Aktar"));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(button);
}

QString ReportPreview::pageCaption() const
{
    return QStringLiteral("Sayfa %1 / %2").arg(pageCount() == 0 ? 0 : m_currentPage + 1).arg(pageCount());
}

void ReportPreview::showPage(int page)
{
    if (pageCount() == 0) {
        updateNavigation();
        return;
    }
    page = qBound(0, page, pageCount() - 1);
    const bool changed = page != m_currentPage || m_page->page() != page;
    m_currentPage = page;
    if (changed)
        m_page->setPage(page);
    applyZoom();
    m_scroll->verticalScrollBar()->setValue(0);
    updateNavigation();
}

void ReportPreview::showPlace(int page, double top)
{
    showPage(page);
    m_scroll->verticalScrollBar()->setValue(qRound(top * m_page->scale()));
}

void ReportPreview::updateNavigation()
{
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(m_currentPage + 1);
    m_pageLabel->setText(QStringLiteral(" / %1 ").arg(pageCount()));
    m_pageLabel->setToolTip(pageCaption());
}

void ReportPreview::zoomToWidth()
{
    m_zoomMode = ZoomMode::PageWidth;
    m_zoomBox->setCurrentIndex(0);
    applyZoom();
}

void ReportPreview::zoomWholePage()
{
    m_zoomMode = ZoomMode::WholePage;
    m_zoomBox->setCurrentIndex(1);
    applyZoom();
}

void ReportPreview::setZoomPercent(int percent)
{
    m_zoomMode = ZoomMode::Percent;
    m_zoomPercent = qBound(10, percent, 800);
    const int index = m_zoomBox->findData(m_zoomPercent);
    if (index >= 0)
        m_zoomBox->setCurrentIndex(index);
    applyZoom();
}

void ReportPreview::onZoomChosen(int index)
{
    if (index == 0)
        zoomToWidth();
    else if (index == 1)
        zoomWholePage();
    else
        setZoomPercent(m_zoomBox->itemData(index).toInt());
}

double ReportPreview::zoomScale() const
{
    if (m_zoomMode == ZoomMode::Percent || pageCount() == 0)
        return m_zoomPercent / 100.0;
    const QSizeF page = m_report.pages[size_t(m_currentPage)].sizePx();
    const QSize room = m_scroll->viewport()->size() - QSize(kPageMargin, kPageMargin);
    const double byWidth = room.width() / page.width();
    if (m_zoomMode == ZoomMode::PageWidth)
        return byWidth;
    return qMin(byWidth, room.height() / page.height());
}

void ReportPreview::applyZoom()
{
    m_page->setScale(zoomScale());
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_zoomMode != ZoomMode::Percent)
        applyZoom();
    return Form::eventFilter(watched, event);
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(m_currentPage + 1);
        return;
    case Qt::Key_PageUp:
        showPage(m_currentPage - 1);
        return;
    default:
        Form::keyPressEvent(event);
    }
}

bool ReportPreview::find(const QString &text)
{
    m_searched = text;
    if (m_findEdit->text() != text)
        m_findEdit->setText(text);
    m_matches = findInReport(m_report, text);
    m_matchIndex = -1;
    if (m_matches.isEmpty()) {
        m_page->setHighlight(QRectF());
        return false;
    }
    m_matchIndex = 0;
    for (int i = 0; i < m_matches.size(); ++i) {
        if (m_matches[i].page >= m_currentPage) {
            m_matchIndex = i;
            break;
        }
    }
    showMatch();
    return true;
}

bool ReportPreview::findNext()
{
    if (m_matches.isEmpty())
        return false;
    m_matchIndex = (m_matchIndex + 1) % int(m_matches.size());
    showMatch();
    return true;
}

ReportPreviewMatch ReportPreview::currentMatch() const
{
    return m_matchIndex < 0 ? ReportPreviewMatch{-1, {}} : m_matches[m_matchIndex];
}

void ReportPreview::showMatch()
{
    const ReportPreviewMatch &match = m_matches[m_matchIndex];
    showPage(match.page);
    m_page->setHighlight(match.rect);
    const QRect onScreen = m_page->highlightOnScreen();
    m_scroll->ensureVisible(onScreen.center().x(), onScreen.center().y(), 50, onScreen.height() + 50);
}

bool ReportPreview::exportTo(ReportExporter::Format format)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = folder + u'/' + m_title + u'.' + ReportExporter::extension(format);
    QString path = saveFileHook()(this, QStringLiteral("Dışa Aktar"), suggested, ReportExporter::fileFilter(format));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + ReportExporter::extension(format);
    QString error;
    if (!ReportExporter::write(format, m_report, path, &error)) {
        Messages::warning(QStringLiteral("Dosya yazılamadı.\n%1").arg(error));
        return false;
    }
    return true;
}

QPrinter &ReportPreview::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void ReportPreview::print()
{
    QPrintDialog dialog(&printer(), this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setMinMax(1, qMax(1, pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // printReport prints the printer's page range itself; other choices print every page.
    if (printer().printRange() != QPrinter::PageRange)
        printer().setFromTo(0, 0);
    if (!printReport(m_report, printer()))
        Messages::warning(QStringLiteral("Rapor yazdırılamadı."));
}

void ReportPreview::pageSetup()
{
    QPageSetupDialog dialog(&printer(), this);
    dialog.exec();
}

void ReportPreview::sendMail()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rapor.pdf"));
    QString error;
    if (!folder.isValid() || !ReportExporter::writePdf(m_report, path, &error)) {
        Messages::warning(QStringLiteral("PDF hazırlanamadı.\n%1").arg(error));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::warning(QStringLiteral("PDF hazırlanamadı.\n%1").arg(file.errorString()));
        return;
    }
    ReportPreviewMailDialog dialog(file.readAll(), m_title, this);
    Form::execModal(&dialog);
}
