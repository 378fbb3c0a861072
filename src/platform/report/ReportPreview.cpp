/*
 * A preview dialog for one prepared report. It shows one page at a time in a scroll area beside an
 * optional outline, and offers paging, zoom, text search, printing, page setup, export, mail, and
 * saving or opening report files. File and page-setup dialogs go through replaceable static hooks.
 * The current page index, the zoom mode and percent, and the search matches are the shared state.
 * showPage() is the one path that clamps the page, applies the zoom and refreshes the navigation
 * widgets. replaceReport() swaps in a new report after a file is opened or the report is laid out
 * again. The zoom choice is saved in done() and restored when the dialog is built.
 */
#include "platform/report/ReportPreview.h"

#include "platform/report/ReportPreviewFile.h"
#include "platform/report/ReportPreviewMailDialog.h"
#include "platform/report/ReportPreviewOutline.h"
#include "platform/report/ReportPreviewPage.h"
#include "platform/report/ReportPrinter.h"
#include "platform/ui/ExportFolder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Settings.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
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
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <utility>

namespace {

ReportPreview::FileHook &saveFileHook()
{
    // Each hook is a function-local static, created on first use and replaced through the matching
    // ReportPreview setter.
    static ReportPreview::FileHook hook = [](QWidget *parent, const QString &caption, const QString &fileName,
                                             const QString &filter) {
        return QFileDialog::getSaveFileName(parent, caption, fileName, filter);
    };
    return hook;
}

ReportPreview::FileHook &openFileHook()
{
    static ReportPreview::FileHook hook = [](QWidget *parent, const QString &caption, const QString &fileName,
                                             const QString &filter) {
        return QFileDialog::getOpenFileName(parent, caption, fileName, filter);
    };
    return hook;
}

ReportPreview::PageSetupHook &pageSetupHook()
{
    // The default page setup runs the platform dialog on a temporary high-resolution printer.
    // layout is changed only when the dialog is accepted, and false means the dialog was
    // cancelled.
    static ReportPreview::PageSetupHook hook = [](QWidget *parent, QPageLayout &layout) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(layout);
        QPageSetupDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        layout = printer.pageLayout();
        return true;
    };
    return hook;
}

// The zoom steps of the combo box and of zoomIn()/zoomOut(). The step search relies on them being
// in ascending order.
const int kZoomPercents[] = {25, 50, 75, 100, 150, 200, 400};
constexpr int kPageMargin = 24;  // room around the page in the scroll area
const QString kStore = QStringLiteral("raporonizleme");
// The saved value is kWidthZoom, kWholeZoom, or a percent written as a number.
const QString kZoomKey = QStringLiteral("frmOnizleme/yakinlastirma");
const QString kWidthZoom = QStringLiteral("genislik");
const QString kWholeZoom = QStringLiteral("tam");

QString withSuffix(const QString &path, const QString &suffix)
{
    // Adds the suffix only when the name has none, so "out" becomes "out.pdf" while "out.txt"
    // stays as it is.
    return QFileInfo(path).suffix().isEmpty() ? path + u'.' + suffix : path;
}

} // namespace

ReportPreview::FileHook ReportPreview::setSaveFileHook(FileHook hook)
{
    // Returns the previous hook, so the caller can put it back later.
    return std::exchange(saveFileHook(), std::move(hook));
}

ReportPreview::FileHook ReportPreview::setOpenFileHook(FileHook hook)
{
    return std::exchange(openFileHook(), std::move(hook));
}

ReportPreview::PageSetupHook ReportPreview::setPageSetupHook(PageSetupHook hook)
{
    return std::exchange(pageSetupHook(), std::move(hook));
}

ReportPreview::ReportPreview(PreparedReport report, const QString &caption, QWidget *parent)
    : Form(parent), m_report(std::move(report))
{
    // A non-empty caption replaces the report's own title, and that title then names the window
    // and the suggested file names.
    if (!caption.isEmpty())
        m_report.title = caption;
    setObjectName(QStringLiteral("frmOnizleme"));
    setWindowTitle(QStringLiteral("Önizleme - %1").arg(m_report.title));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setEscapeCloses(true);
    setSettingsStore(kStore);
    resize(1120, 760);   // the whole toolbar in view

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(this);
    layout->addWidget(bar);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    m_outline = new ReportPreviewOutline(m_report.outline, splitter);
    // The outline stays hidden when the report has no entries. The outline action in buildToolBar
    // starts in the same state.
    m_outline->setVisible(!m_report.outline.empty());
    connect(m_outline, &ReportPreviewOutline::entryChosen, this, &ReportPreview::showPlace);
    m_scroll = new QScrollArea(splitter);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_page = new ReportPreviewPage(m_report);
    m_scroll->setWidget(m_page);
    // Both the scroll area and its viewport are watched, because key presses can reach either one.
    // Wheel and resize events come through the viewport.
    m_scroll->installEventFilter(this);
    m_scroll->viewport()->installEventFilter(this);
    splitter->addWidget(m_outline);
    splitter->addWidget(m_scroll);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 700});
    layout->addWidget(splitter, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("stbDurum"));
    m_status->setSizeGripEnabled(false);
    layout->addWidget(m_status);
    showWarnings();

    // The toolbar must exist before restoreZoom() and showPage(), since they set the zoom box and
    // the page spin box.
    buildToolBar(bar);
    restoreZoom();
    showPage(0);
    // The page takes the keys, so Page Up/Down, Home and End turn pages from the start.
    setFocusProxy(m_scroll);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::buildToolBar(QToolBar *bar)
{
    bar->addAction(QStringLiteral("Aç"), this, &ReportPreview::openReport)->setShortcut(QKeySequence::Open);
    bar->addAction(QStringLiteral("Kaydet"), this, &ReportPreview::saveReport)->setShortcut(QKeySequence::Save);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Yazdır"), this, &ReportPreview::print)->setShortcut(QKeySequence::Print);
    QAction *pageSetupAction = bar->addAction(QStringLiteral("Sayfa Yapısı"), this, &ReportPreview::pageSetup);
    pageSetupAction->setObjectName(QStringLiteral("actSayfaYapisi"));
    buildExportMenu(bar);
    bar->addAction(QStringLiteral("E-posta"), this, &ReportPreview::sendMail);
    bar->addSeparator();
    m_outlineAction = bar->addAction(QStringLiteral("Ana Hatlar"));
    m_outlineAction->setObjectName(QStringLiteral("actAnaHatlar"));
    m_outlineAction->setCheckable(true);
    m_outlineAction->setChecked(!m_report.outline.empty());
    m_outlineAction->setEnabled(!m_report.outline.empty());
    // Checking and unchecking the action shows and hides the outline directly.
    connect(m_outlineAction, &QAction::toggled, m_outline, &QWidget::setVisible);

    // Neighbouring steps such as m_currentPage - 1 may fall out of range; showPage() clamps them.
    bar->addAction(QStringLiteral("<<"), this, [this] { showPage(0); })->setToolTip(QStringLiteral("İlk Sayfa (Home)"));
    bar->addAction(QStringLiteral("<"), this, [this] { showPage(m_currentPage - 1); })
        ->setToolTip(QStringLiteral("Önceki Sayfa (Page Up)"));
    m_pageBox = new QSpinBox(bar);
    m_pageBox->setObjectName(QStringLiteral("spnSayfa"));
    // The range never drops below 1, so an empty report still has a valid spin box value.
    m_pageBox->setRange(1, qMax(1, pageCount()));
    // valueChanged would also fire when updateNavigation() sets the value; there a QSignalBlocker
    // prevents the loop back into showPage().
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) { showPage(page - 1); });
    bar->addWidget(m_pageBox);
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("lblSayfa"));
    bar->addWidget(m_pageLabel);
    bar->addAction(QStringLiteral(">"), this, [this] { showPage(m_currentPage + 1); })
        ->setToolTip(QStringLiteral("Sonraki Sayfa (Page Down)"));
    bar->addAction(QStringLiteral(">>"), this, [this] { showPage(pageCount() - 1); })
        ->setToolTip(QStringLiteral("Son Sayfa (End)"));
    bar->addSeparator();

    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("cmbYakinlastir"));
    m_zoomBox->setToolTip(QStringLiteral("Yakınlaştır: + ve - tuşları, Ctrl ile fare tekerleği"));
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
        // Return with the same text and existing matches moves on to the next match. New text, or
        // a search that found nothing, searches again.
        if (m_findEdit->text() == m_searched && !m_matches.isEmpty())
            findNext();
        else
            find(m_findEdit->text());
    });
    bar->addWidget(m_findEdit);
    QAction *findNextAction = bar->addAction(QStringLiteral("Sonrakini Bul"), this, [this] {
        // Unlike Return, unchanged text with no matches calls findNext(), which then does nothing.
        if (m_findEdit->text() != m_searched)
            find(m_findEdit->text());
        else
            findNext();
    });
    findNextAction->setShortcut(QKeySequence::FindNext);
    // The action sits on the dialog itself, so the Find shortcut reaches the search box from any
    // child widget.
    auto *focusFind = new QAction(this);
    focusFind->setShortcut(QKeySequence::Find);
    connect(focusFind, &QAction::triggered, m_findEdit, [this] { m_findEdit->setFocus(); });
    addAction(focusFind);

    auto *spacer = new QWidget(bar);
    // The expanding spacer pushes the close action to the far end of the toolbar.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    bar->addAction(QStringLiteral("Kapat"), this, &QDialog::reject)->setObjectName(QStringLiteral("actKapat"));
}

void ReportPreview::buildExportMenu(QToolBar *bar)
{
    auto *menu = new QMenu(this);
    // One menu entry for each format that ReportExporter lists. Each entry captures its format for
    // exportTo().
    for (const ReportExporter::Format format : ReportExporter::formats())
        menu->addAction(ReportExporter::formatName(format), this, [this, format] { exportTo(format); });
    auto *button = new QToolButton(bar);
    button->setText(QStringLiteral("Dışa Aktar"));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(button);
}

QString ReportPreview::pageCaption() const
{
    // An empty report reads as page 0 of 0.
    return QStringLiteral("Sayfa %1 / %2").arg(pageCount() == 0 ? 0 : m_currentPage + 1).arg(pageCount());
}

void ReportPreview::showPage(int page)
{
    // With no pages, only the navigation widgets are refreshed; the page widget is left alone.
    if (pageCount() == 0) {
        updateNavigation();
        return;
    }
    page = qBound(0, page, pageCount() - 1);
    // The widget's own page is compared too, which catches the case where m_currentPage already
    // equals the target but the widget shows another page.
    const bool changed = page != m_currentPage || m_page->page() != page;
    m_currentPage = page;
    if (changed)
        m_page->setPage(page);
    // The zoom is applied again on every call, because the width and whole-page scales depend on
    // the current page's size. The view then goes back to the top of the page.
    applyZoom();
    m_scroll->verticalScrollBar()->setValue(0);
    updateNavigation();
}

void ReportPreview::showPlace(int page, double top)
{
    showPage(page);
    // top is in page units, so it is multiplied by the widget scale; top 300 at scale 1.5 scrolls
    // to 450. It must come after showPage(), which scrolls to the top.
    m_scroll->verticalScrollBar()->setValue(qRound(top * m_page->scale()));
}

void ReportPreview::updateNavigation()
{
    // Stops the spin box from calling showPage() again while its value is set here.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(m_currentPage + 1);
    m_pageLabel->setText(QStringLiteral(" / %1 ").arg(pageCount()));
    m_pageLabel->setToolTip(pageCaption());
}

void ReportPreview::zoomToWidth()
{
    m_zoomMode = ZoomMode::PageWidth;
    // Index 0 of the combo box is the page-width entry and index 1 the whole-page entry, as added
    // in buildToolBar.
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
    // The percent is clamped to 10..800. A value that is not one of the steps leaves the combo box
    // with no entry selected, since findData gives -1.
    m_zoomPercent = qBound(10, percent, 800);
    const int index = m_zoomBox->findData(m_zoomPercent);
    m_zoomBox->setCurrentIndex(index);
    applyZoom();
}

void ReportPreview::zoomIn()
{
    // Starts from the scale actually in use, so a page-width zoom of 87% steps to 100. At 400 or
    // more nothing changes.
    const int now = qRound(zoomScale() * 100);
    for (int percent : kZoomPercents) {
        if (percent > now) {
            setZoomPercent(percent);
            return;
        }
    }
}

void ReportPreview::zoomOut()
{
    // At 25 or less nothing changes.
    const int now = qRound(zoomScale() * 100);
    for (auto it = std::rbegin(kZoomPercents); it != std::rend(kZoomPercents); ++it) {
        if (*it < now) {
            setZoomPercent(*it);
            return;
        }
    }
}

void ReportPreview::onZoomChosen(int index)
{
    // Items from index 2 on carry their percent as item data.
    if (index == 0)
        zoomToWidth();
    else if (index == 1)
        zoomWholePage();
    else
        setZoomPercent(m_zoomBox->itemData(index).toInt());
}

void ReportPreview::restoreZoom()
{
    const QString saved = Settings(kStore).value(kZoomKey).toString();
    bool isNumber = false;
    // kWholeZoom is checked before the number, though it never parses as one. A number goes
    // through setZoomPercent() and its clamp. Anything else, including a missing value or
    // kWidthZoom, falls back to page width.
    const int percent = saved.toInt(&isNumber);
    if (saved == kWholeZoom)
        zoomWholePage();
    else if (isNumber)
        setZoomPercent(percent);
    else
        zoomToWidth();
}

void ReportPreview::done(int result)
{
    // The zoom mode is saved whichever way the dialog closes, since done() is called for accept
    // and reject alike.
    Settings(kStore).setValue(kZoomKey, m_zoomMode == ZoomMode::PageWidth   ? kWidthZoom
                                        : m_zoomMode == ZoomMode::WholePage ? kWholeZoom
                                                                            : QString::number(m_zoomPercent));
    Form::done(result);
}

double ReportPreview::zoomScale() const
{
    // A report with no pages has no page to fit, so it uses the stored percent.
    if (m_zoomMode == ZoomMode::Percent || pageCount() == 0)
        return m_zoomPercent / 100.0;
    // This reads the page itself, and a page kept in the spool is decoded from the temporary file
    // to get its size.
    const QSizeF page = m_report.pages[size_t(m_currentPage)].sizePx();
    const QSize room = m_scroll->viewport()->size() - QSize(kPageMargin, kPageMargin);
    // For example, a 794 px wide page in a 1024 px viewport gives (1024 - 24) / 794 ≈ 1.26. Whole
    // page takes the smaller of this and the height ratio.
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
    const bool onPage = watched == m_scroll || watched == m_scroll->viewport();
    // A key that pageKey() used is swallowed, so the scroll area does not also scroll on Page Up
    // or Page Down.
    if (onPage && event->type() == QEvent::KeyPress && pageKey(static_cast<QKeyEvent *>(event)))
        return true;
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel
        && wheelTurnsPage(static_cast<QWheelEvent *>(event)))
        return true;
    // Resizing re-fits the page in the two fit modes. The event is still passed on afterwards.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_zoomMode != ZoomMode::Percent)
        applyZoom();
    return Form::eventFilter(watched, event);
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    // Handles the keys when the dialog itself, not the scroll area, has focus.
    if (!pageKey(event))
        Form::keyPressEvent(event);
}

bool ReportPreview::pageKey(const QKeyEvent *event)
{
    // The keypad flag is ignored, and apart from it only Ctrl or no modifier is accepted.
    // Shift+Page Down or Alt+Home therefore go to the normal handling.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers & ~Qt::ControlModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(m_currentPage + 1);
        return true;
    case Qt::Key_PageUp:
        showPage(m_currentPage - 1);
        return true;
    case Qt::Key_Home:
        showPage(0);
        return true;
    case Qt::Key_End:
        showPage(pageCount() - 1);
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:   // "+" without Shift on many keyboards
        zoomIn();
        return true;
    case Qt::Key_Minus:
        zoomOut();
        return true;
    default:
        return false;
    }
}

// The wheel scrolls the page; past its end it turns to the next page, before
// its start to the previous one. With Ctrl it zooms.
bool ReportPreview::wheelTurnsPage(const QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    // A purely horizontal wheel turn has no vertical delta and is left to the scroll area.
    if (delta == 0)
        return false;
    if (event->modifiers() & Qt::ControlModifier) {
        if (delta > 0)
            zoomIn();
        else
            zoomOut();
        return true;
    }
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // A negative delta scrolls down. It turns the page only when the scroll bar is already at its
    // end and a next page exists; otherwise the scroll area scrolls as usual.
    if (delta < 0 && bar->value() >= bar->maximum() && m_currentPage < pageCount() - 1) {
        showPage(m_currentPage + 1);
        return true;
    }
    if (delta > 0 && bar->value() <= bar->minimum() && m_currentPage > 0) {
        showPage(m_currentPage - 1);
        // Going back lands at the bottom of the previous page, so scrolling up reads on without a
        // jump. This must come after showPage(), which scrolls to the top.
        bar->setValue(bar->maximum());
        return true;
    }
    return false;
}

bool ReportPreview::find(const QString &text)
{
    m_searched = text;
    // The edit is updated only when find() is called with other text than it shows.
    if (m_findEdit->text() != text)
        m_findEdit->setText(text);
    // Every search runs over the whole report again, and the index is reset before the result is
    // looked at.
    m_matches = findInReport(m_report, text);
    m_matchIndex = -1;
    if (m_matches.isEmpty()) {
        m_page->setHighlight(QRectF());
        m_status->showMessage(QStringLiteral("\"%1\" bulunamadı.").arg(text));
        return false;
    }
    m_status->clearMessage();
    m_matchIndex = 0;
    // Starts at the first match on or after the current page. If every match lies before it, index
    // 0 wraps the search to the very first match.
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
    // After the last match it wraps around to the first. From the -1 left by a failed find() it
    // would give 0, but that path returns early because there are no matches.
    m_matchIndex = (m_matchIndex + 1) % int(m_matches.size());
    showMatch();
    return true;
}

ReportPreviewMatch ReportPreview::currentMatch() const
{
    // -1 and an empty rect mean that no match is current.
    return m_matchIndex < 0 ? ReportPreviewMatch{-1, {}} : m_matches[m_matchIndex];
}

void ReportPreview::showMatch()
{
    // Callers ensure that m_matchIndex points into m_matches.
    const ReportPreviewMatch &match = m_matches[m_matchIndex];
    showPage(match.page);
    m_page->setHighlight(match.rect);
    const QRect onScreen = m_page->highlightOnScreen();
    // The match's centre is kept in view, with 50 pixels of room to the sides and its own height
    // plus 50 above and below.
    m_scroll->ensureVisible(onScreen.center().x(), onScreen.center().y(), 50, onScreen.height() + 50);
}

// What the engine could not show as the template asks (unknown objects and the like).
void ReportPreview::showWarnings()
{
    // Any earlier warnings label is removed first, so calling this again after replaceReport()
    // never stacks labels. Deleting a null pointer does nothing.
    delete m_status->findChild<QLabel *>(QStringLiteral("lblUyarilar"));
    if (m_report.warnings.isEmpty())
        return;
    auto *label = new QLabel(QStringLiteral("Uyarı: ") + m_report.warnings.join(QLatin1String("; ")), m_status);
    label->setObjectName(QStringLiteral("lblUyarilar"));
    label->setToolTip(m_report.warnings.join(u'\n'));
    // The stretch lets the label take the free width of the status bar.
    m_status->addPermanentWidget(label, 1);
}

QString ReportPreview::statusText() const
{
    return m_status->currentMessage();
}

QString ReportPreview::suggestedPath(const QString &suffix) const
{
    return ExportFolder::suggestedPath(m_report.title, suffix);
}

bool ReportPreview::exportTo(ReportExporter::Format format)
{
    const QString suffix = ReportExporter::extension(format);
    // An empty path means the dialog was cancelled. The folder is remembered only after the file
    // was written.
    QString path = saveFileHook()(this, QStringLiteral("Dışa Aktar"), suggestedPath(suffix), ReportExporter::fileFilter(format));
    if (path.isEmpty())
        return false;
    path = withSuffix(path, suffix);
    QString error;
    if (!ReportExporter::write(format, m_report, path, &error)) {
        Messages::warning(QStringLiteral("Dosya yazılamadı.\n%1").arg(error));
        return false;
    }
    ExportFolder::remember(path);
    return true;
}

bool ReportPreview::saveReport()
{
    const QString suffix = ReportPreviewFile::extension();
    // Works the same way as exportTo(), but writes the report's own file form and reports the
    // saved path in the status bar.
    QString path = saveFileHook()(this, QStringLiteral("Raporu Kaydet"), suggestedPath(suffix), ReportPreviewFile::fileFilter());
    if (path.isEmpty())
        return false;
    path = withSuffix(path, suffix);
    QString error;
    if (!ReportPreviewFile::save(m_report, path, &error)) {
        Messages::warning(QStringLiteral("Rapor kaydedilemedi.\n%1").arg(error));
        return false;
    }
    ExportFolder::remember(path);
    m_status->showMessage(QStringLiteral("Rapor kaydedildi: %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

bool ReportPreview::openReport()
{
    // The open dialog starts in the folder used last.
    const QString path =
        openFileHook()(this, QStringLiteral("Rapor Aç"), ExportFolder::lastFolder(), ReportPreviewFile::fileFilter());
    if (path.isEmpty())
        return false;
    PreparedReport opened;
    QString error;
    if (!ReportPreviewFile::load(path, &opened, &error)) {
        Messages::warning(QStringLiteral("Rapor açılamadı.\n%1").arg(error));
        return false;
    }
    ExportFolder::remember(path);
    // A saved report has no template left to lay out again.
    setRelayout(QPageLayout(), nullptr);
    replaceReport(std::move(opened));
    m_status->showMessage(QStringLiteral("Açılan rapor: %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

void ReportPreview::replaceReport(PreparedReport report)
{
    // A report without a title keeps the one shown so far.
    if (report.title.isEmpty())
        report.title = m_report.title;
    m_report = std::move(report);
    setWindowTitle(QStringLiteral("Önizleme - %1").arg(m_report.title));
    // Search results refer to the old pages and are dropped. The current page is kept where
    // possible and clamped to the new page count.
    m_matches.clear();
    m_matchIndex = -1;
    m_searched.clear();
    m_pageBox->setRange(1, qMax(1, pageCount()));
    m_outline->setEntries(m_report.outline);
    const bool hasOutline = !m_report.outline.empty();
    m_outlineAction->setEnabled(hasOutline);
    m_outlineAction->setChecked(hasOutline);
    m_outline->setVisible(hasOutline);
    showWarnings();
    m_currentPage = qBound(0, m_currentPage, qMax(0, pageCount() - 1));
    if (pageCount() > 0)
        m_page->setPage(m_currentPage);
    showPage(m_currentPage);
}

void ReportPreview::setRelayout(const QPageLayout &current, Relayout relayout)
{
    // A null relayout makes page setup change only the printer. With one, page setup lays the
    // report out again on the chosen paper.
    m_paper = current;
    m_relayout = std::move(relayout);
    // The action is found by the object name given to it in buildToolBar.
    if (auto *action = findChild<QAction *>(QStringLiteral("actSayfaYapisi")))
        action->setToolTip(m_relayout ? QStringLiteral("Kâğıdı seçin; rapor yeni kâğıda göre yeniden dizilir.")
                                      : QStringLiteral("Yazıcının kâğıdını seçin."));
}

QPrinter &ReportPreview::printer()
{
    // The printer is created once and kept, so the choices made in print and page setup carry over
    // to each other.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void ReportPreview::print()
{
    QPrintDialog dialog(&printer(), this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    // The page range offered is 1..pageCount, and never less than 1..1.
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
    // Starts from the paper the report was laid out on when that is known, otherwise from the
    // printer's paper.
    QPageLayout layout = m_paper.isValid() ? m_paper : printer().pageLayout();
    if (!pageSetupHook()(this, layout))
        return;
    // The printer always takes the new layout. The report is replaced, and m_paper updated, only
    // when relayout gives back a report.
    printer().setPageLayout(layout);
    if (!m_relayout)
        return;
    if (std::optional<PreparedReport> again = m_relayout(layout)) {
        m_paper = layout;
        replaceReport(std::move(*again));
    }
}

void ReportPreview::sendMail()
{
    // The folder and the PDF are removed when this function returns, so the bytes are read in full
    // before the mail dialog opens.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rapor.pdf"));
    QString error;
    // When the folder could not be created no write is tried, and the message then carries an
    // empty error.
    if (!folder.isValid() || !ReportExporter::writePdf(m_report, path, &error)) {
        Messages::warning(QStringLiteral("PDF hazırlanamadı.\n%1").arg(error));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::warning(QStringLiteral("PDF hazırlanamadı.\n%1").arg(file.errorString()));
        return;
    }
    ReportPreviewMailDialog dialog(file.readAll(), m_report.title, this);
    Form::execModal(&dialog);
}
