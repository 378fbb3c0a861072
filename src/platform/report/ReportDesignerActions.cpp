// The designer's commands: its toolbars, the keys of the page view, the
// editing commands on the selected objects and the settings kept between runs
// (panel width, zoom, grid).
#include "platform/report/ReportDesigner.h"

#include "platform/report/ReportDesignerBands.h"
#include "platform/report/ReportDesignerClipboard.h"
#include "platform/report/ReportDesignerView.h"
#include "platform/ui/Settings.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

namespace {

using K = ReportItem::Kind;

// The band menu lists the kinds in this order.
const K kBandKinds[] = {K::ReportTitle, K::PageHeader,    K::ColumnHeader, K::Header,        K::GroupHeader,
                        K::MasterData,  K::DetailData,    K::SubdetailData, K::GroupFooter,  K::Footer,
                        K::ReportSummary, K::Child,       K::PageFooter};
// One tool each, after the pointer, in this order.
const K kObjectKinds[] = {K::Memo, K::Line, K::Shape, K::Picture};
// The align menu's entries, in this order.
const ReportArrange kArrangements[] = {ReportArrange::Lefts, ReportArrange::Rights, ReportArrange::Tops,
                                       ReportArrange::Bottoms, ReportArrange::HorizontalCentres,
                                       ReportArrange::VerticalCentres, ReportArrange::SameWidth,
                                       ReportArrange::SameHeight, ReportArrange::SameSize};
// The zoom list's entries; each item keeps its percent as data, and showZoom looks a zoom up by
// that value.
const int kZoomPercents[] = {50, 75, 100, 125, 150, 200, 300};
// Stored in the settings in millimetres and turned into scene units through kReportPxPerMm
// wherever they meet the canvas.
const double kGridSteps[] = {1, 2, 2.5, 5};   // mm

// The settings store and keys shared by restoreCanvas, restoreView and saveSettings; the grid is
// saved in millimetres.
const QString kStore = QStringLiteral("raportasarim");
const QString kSplitterKey = QStringLiteral("frmTasarim/panel");
const QString kZoomKey = QStringLiteral("frmTasarim/yakinlastirma");
const QString kGridKey = QStringLiteral("frmTasarim/izgaraAraligi");
const QString kShowGridKey = QStringLiteral("frmTasarim/izgaraGoster");
const QString kSnapKey = QStringLiteral("frmTasarim/izgarayaYapistir");

// Starts a drag of a new object when the mouse leaves its toolbar button pressed,
// so the object can be dropped where it belongs.
class ObjectDragStarter : public QObject {
public:
    // Parented to the button, so the filter is deleted along with it.
    ObjectDragStarter(QToolButton *button, K kind) : QObject(button), m_button(button), m_kind(kind)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Remembers where the press was, so that a move counts as a drag only once it has gone far
        // enough from that point.
        if (event->type() == QEvent::MouseButtonPress)
            m_pressedAt = static_cast<QMouseEvent *>(event)->position().toPoint();
        // Only moves with the left button held can start a drag; every other event goes on to the
        // button.
        if (event->type() != QEvent::MouseMove || !(static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton))
            return false;
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        // A short move stays a click, so the button still toggles its tool for click-to-place.
        if ((at - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return false;
        auto *data = new QMimeData;
        // The payload is the kind's tag in Latin-1 under the view's own MIME type, which the view
        // reads on drop.
        data->setData(ReportDesignerView::mimeType(), ReportItem::tagOf(m_kind).toLatin1());
        auto *drag = new QDrag(m_button);
        drag->setMimeData(data);
        drag->setPixmap(m_button->grab());
        // exec runs until the drop or cancel, so the lines after it run once the drag is over.
        drag->exec(Qt::CopyAction);
        // Clears the pressed look, as the drag took the mouse release away from the button.
        m_button->setDown(false);
        // Consuming the move stops the button from handling it as well.
        return true;
    }

private:
    QToolButton *m_button;
    K m_kind;
    QPoint m_pressedAt;
};

} // namespace

void ReportDesigner::buildToolBar(QToolBar *bar)
{
    bar->setObjectName(QStringLiteral("tbrTasarim"));
    bar->addAction(QStringLiteral("Kaydet"), this, &ReportDesigner::save)->setShortcut(QKeySequence::Save);
    QAction *previewAction = bar->addAction(QStringLiteral("Önizleme"), this, &ReportDesigner::preview);
    previewAction->setObjectName(QStringLiteral("actOnizleme"));
    previewAction->setShortcut(Qt::Key_F5);
    previewAction->setToolTip(QStringLiteral("Şablonu kaydetmeden, güncel verilerle gösterir (F5)"));
    bar->addSeparator();
    // QUndoStack's actions enable themselves and take the text of the next undo or redo step.
    QAction *undo = m_undo->createUndoAction(this, QStringLiteral("Geri Al"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_undo->createRedoAction(this, QStringLiteral("Yinele"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    bar->addAction(undo);
    bar->addAction(redo);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Kopyala"), this, &ReportDesigner::copySelected)->setShortcut(QKeySequence::Copy);
    bar->addAction(QStringLiteral("Yapıştır"), this, &ReportDesigner::paste)->setShortcut(QKeySequence::Paste);
    bar->addAction(QStringLiteral("Çoğalt"), this, &ReportDesigner::duplicateSelected)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // Delete has no shortcut here; addViewShortcuts binds it to the page only, so text editors
    // keep the key.
    bar->addAction(QStringLiteral("Sil"), this, &ReportDesigner::deleteSelected)->setToolTip(QStringLiteral("Sil (Delete)"));
    bar->addSeparator();

    auto *arrange = new QMenu(this);
    for (ReportArrange how : kArrangements)
        arrange->addAction(arrangeCaption(how), this, [this, how] { arrangeSelected(how); });
    auto *arrangeButton = new QToolButton(bar);
    arrangeButton->setText(QStringLiteral("Hizala"));
    arrangeButton->setToolTip(QStringLiteral("Seçili nesneleri ilk seçilene göre hizalar"));
    arrangeButton->setMenu(arrange);
    arrangeButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(arrangeButton);

    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("cmbYakinlastir"));
    for (int percent : kZoomPercents)
        m_zoomBox->addItem(QStringLiteral("%%1").arg(percent), percent);
    // activated fires on the user's choice only, so showZoom setting the index does not loop back
    // into setZoom.
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int index) { setZoom(m_zoomBox->itemData(index).toInt() / 100.0); });
    // Zoom changed elsewhere (keys, view) is mirrored in the list and on the canvas.
    connect(m_view, &ReportDesignerView::zoomChanged, this, [this] {
        showZoom();
        canvasChanged();
    });
    bar->addWidget(m_zoomBox);

    auto *gridMenu = new QMenu(this);
    QAction *showGrid = gridMenu->addAction(QStringLiteral("Izgarayı Göster"));
    showGrid->setCheckable(true);
    // The checks are read from m_canvas here, which is why restoreCanvas must run before the
    // toolbar is built.
    showGrid->setChecked(m_canvas.showGrid);
    connect(showGrid, &QAction::toggled, this, [this](bool on) {
        m_canvas.showGrid = on;
        canvasChanged();
    });
    QAction *snap = gridMenu->addAction(QStringLiteral("Izgaraya Yapıştır"));
    snap->setObjectName(QStringLiteral("actIzgarayaYapistir"));
    snap->setCheckable(true);
    snap->setChecked(m_canvas.snap);
    connect(snap, &QAction::toggled, this, [this](bool on) {
        m_canvas.snap = on;
        canvasChanged();
    });
    gridMenu->addSeparator();
    // Grouped so that only one spacing is checked at a time.
    auto *steps = new QActionGroup(this);
    for (double step : kGridSteps) {
        // Turkish number format, so 2.5 reads as "2,5".
        QAction *choice = gridMenu->addAction(QStringLiteral("Aralık %1 mm").arg(QLocale(QLocale::Turkish).toString(step)));
        choice->setCheckable(true);
        // A stored spacing that matches no step leaves every choice unchecked.
        choice->setChecked(qFuzzyCompare(m_canvas.grid, step * kReportPxPerMm));
        steps->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, step] {
            m_canvas.grid = step * kReportPxPerMm;
            canvasChanged();
        });
    }
    auto *gridButton = new QToolButton(bar);
    gridButton->setText(QStringLiteral("Izgara"));
    gridButton->setMenu(gridMenu);
    gridButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(gridButton);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Yeni Sayfa"), this, &ReportDesigner::addPage);

    // The expanding spacer pushes the close action to the bar's far end.
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    bar->addAction(QStringLiteral("Kapat"), this, &QDialog::reject)->setObjectName(QStringLiteral("actKapat"));
}

// The objects and bands to add: an object tool waits for a click on the page,
// or is dragged there; a band goes to its place at once.
QToolBar *ReportDesigner::buildObjectTools(QToolBar *bar)
{
    bar->setObjectName(QStringLiteral("tbrNesneler"));
    m_tools = new QActionGroup(this);
    // At most one tool is checked, and unchecking the active one is allowed.
    m_tools->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    QAction *pointer = bar->addAction(QStringLiteral("Seç"));
    pointer->setCheckable(true);
    pointer->setChecked(true);
    m_tools->addAction(pointer);
    // The pointer ends placing, so clicks select again.
    connect(pointer, &QAction::triggered, this, [this] { m_view->setPlacing(std::nullopt); });
    for (K kind : kObjectKinds) {
        QAction *tool = bar->addAction(ReportDesignerBands::caption(kind));
        // The action is named after the kind's tag past its first four characters.
        tool->setObjectName(QStringLiteral("act") + ReportItem::tagOf(kind).mid(4));
        tool->setCheckable(true);
        tool->setToolTip(QStringLiteral("%1: sayfada yerine tıklayın ya da sürükleyip bırakın")
                             .arg(ReportDesignerBands::caption(kind)));
        m_tools->addAction(tool);
        connect(tool, &QAction::triggered, this, [this, kind] { m_view->setPlacing(kind); });
        // The drag needs the button the toolbar made for the action; without one the tool is
        // click-only.
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(tool)))
            new ObjectDragStarter(button, kind);
    }
    // When the view finishes or cancels placing, checking the pointer unchecks the object tool
    // through the group.
    connect(m_view, &ReportDesignerView::placingEnded, pointer, [pointer] { pointer->setChecked(true); });
    bar->addSeparator();

    auto *bands = new QMenu(this);
    for (K kind : kBandKinds)
        bands->addAction(ReportDesignerBands::caption(kind), this, [this, kind] { addBand(kind); });
    auto *bandButton = new QToolButton(bar);
    bandButton->setText(QStringLiteral("Bant Ekle"));
    bandButton->setMenu(bands);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(bandButton);
    return bar;
}

void ReportDesigner::addViewShortcuts()
{
    // Only while the page has the focus, so the property editors keep their keys.
    const auto add = [this](const QKeySequence &keys, const std::function<void()> &run) {
        auto *action = new QAction(m_view);
        action->setShortcut(keys);
        // WidgetShortcut keeps these keys to the page view while it has the focus.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, run);
        m_view->addAction(action);
    };
    add(QKeySequence::Delete, [this] { deleteSelected(); });
    const QList<std::pair<Qt::Key, QPointF>> arrows = {
        {Qt::Key_Left, {-1, 0}}, {Qt::Key_Right, {1, 0}}, {Qt::Key_Up, {0, -1}}, {Qt::Key_Down, {0, 1}}};
    for (const auto &[key, step] : arrows) {
        // An arrow moves by one unit of the object's rectangle, five with Shift.
        add(QKeySequence(key), [this, step] { nudgeSelected(step); });
        add(QKeySequence(Qt::SHIFT | key), [this, step] { nudgeSelected(step * 5); });
    }
    // Each step is a factor of 1.25: 100% goes to 125%, and back to 100% with Ctrl+Minus.
    add(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { setZoom(m_view->zoom() * 1.25); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { setZoom(m_view->zoom() / 1.25); });
}

QList<ReportItem> ReportDesigner::selectedObjects() const
{
    QList<ReportItem> objects;
    // Bands are filtered out: the editing commands below work on objects only.
    for (const ReportItem &item : selectedItems())
        if (item.isObject())
            objects << item;
    return objects;
}

void ReportDesigner::nudgeSelected(const QPointF &step)
{
    const QList<ReportItem> objects = selectedObjects();
    if (objects.isEmpty())
        return;
    // All objects move in one undo step, and the selection is kept by name.
    change(QStringLiteral("Taşı"), [&] {
        for (const ReportItem &item : objects)
            ReportDesignerBands::writeGeometry(item, item.rect().translated(step));
    }, m_selected);
}

void ReportDesigner::arrangeSelected(ReportArrange how)
{
    const QList<ReportItem> objects = selectedObjects();
    QList<QRectF> rects;
    for (const ReportItem &item : objects)
        rects << item.rect();
    // Aligning needs a reference and at least one other object; the first selected is the
    // reference.
    if (objects.size() < 2) {
        m_status->showMessage(QStringLiteral("Hizalamak için en az iki nesne seçin (Ctrl ile tıklayarak)."), 5000);
        return;
    }
    // arrangeRects keeps the order, so arranged[i] is the new rectangle of objects[i].
    const QList<QRectF> arranged = arrangeRects(rects, how);
    change(arrangeCaption(how), [&] {
        for (int i = 0; i < objects.size(); ++i)
            ReportDesignerBands::writeGeometry(objects[i], arranged[i]);
    }, m_selected);
}

void ReportDesigner::copySelected()
{
    const QList<ReportItem> objects = selectedObjects();
    if (objects.isEmpty())
        return;
    auto *data = new QMimeData;
    // Only objects are copied, serialised under the designer's own MIME type, so other clipboard
    // content is ignored on paste.
    data->setData(ReportDesignerClipboard::mimeType(), ReportDesignerClipboard::copy(objects));
    QApplication::clipboard()->setMimeData(data);
    m_status->showMessage(QStringLiteral("%1 nesne kopyalandı.").arg(objects.size()), 3000);
}

bool ReportDesigner::paste()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // Without designer data on the clipboard nothing changes, no undo step is made and the result
    // is false.
    if (!data || !data->hasFormat(ReportDesignerClipboard::mimeType()))
        return false;
    const QByteArray copied = data->data(ReportDesignerClipboard::mimeType());
    QStringList pasted;
    change(QStringLiteral("Yapıştır"), [&] {
        ReportItem container = targetContainer();
        // Pasted over its original, a copy is moved a grid step aside to be seen.
        ReportTemplate carrier;
        carrier.loadData(copied);
        bool covers = false;
        for (const ReportItem &object : carrier.pages().value(0).objects())
            for (const ReportItem &there : container.objects())
                covers = covers || there.rect() == object.rect();
        const double step = covers ? m_canvas.grid : 0;
        // freeName renames copies whose names are already taken.
        pasted = ReportDesignerClipboard::paste(copied, container, QPointF(step, step),
                                                [this](const QString &name) { return freeName(name); });
    }, {});
    // The pasted copies become the selection by their new names.
    selectNames(pasted);
    return !pasted.isEmpty();
}

void ReportDesigner::duplicateSelected()
{
    const QList<ReportItem> objects = selectedObjects();
    if (objects.isEmpty())
        return;
    QStringList copies;
    change(QStringLiteral("Çoğalt"), [&] {
        for (const ReportItem &object : objects)
            copies += ReportDesignerClipboard::paste(ReportDesignerClipboard::copy({object}), object.parent(),
                                                     QPointF(m_canvas.grid, m_canvas.grid),
                                                     [this](const QString &name) { return freeName(name); });
    }, {});
    selectNames(copies);
}

void ReportDesigner::restoreCanvas()
{
    Settings store(kStore);
    // Defaults: a 2 mm grid, shown and snapping.
    m_canvas.grid = store.value(kGridKey, 2.0).toDouble() * kReportPxPerMm;
    m_canvas.showGrid = store.value(kShowGridKey, true).toBool();
    m_canvas.snap = store.value(kSnapKey, true).toBool();
}

void ReportDesigner::restoreView()
{
    Settings store(kStore);
    // An empty stored state leaves the splitter's layout as it is.
    m_splitter->restoreState(store.value(kSplitterKey).toByteArray());
    m_view->setZoom(store.value(kZoomKey, 1.0).toDouble());
    // The canvas keeps the view's zoom, which the view may have adjusted, not the stored value.
    m_canvas.zoom = m_view->zoom();
    showZoom();
}

void ReportDesigner::showZoom()
{
    const int percent = qRound(m_view->zoom() * 100);
    const int index = m_zoomBox->findData(percent);
    // Example: zoom 1.5625 is 156%, which is not in the list, so the index is -1 and the box shows
    // "%156" as placeholder.
    m_zoomBox->setCurrentIndex(index);
    if (index < 0)
        m_zoomBox->setPlaceholderText(QStringLiteral("%%1").arg(percent));
}

void ReportDesigner::saveSettings() const
{
    Settings store(kStore);
    // Written in millimetres, the unit restoreCanvas reads back.
    store.setValue(kGridKey, m_canvas.grid / kReportPxPerMm);
    store.setValue(kShowGridKey, m_canvas.showGrid);
    store.setValue(kSnapKey, m_canvas.snap);
    store.setValue(kSplitterKey, m_splitter->saveState());
    store.setValue(kZoomKey, m_view->zoom());
}
