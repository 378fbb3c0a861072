/*
 * The designer window edits a report template in place, drawing its current page as a graphics
 * scene that is rebuilt from the template after each change. Every edit runs through change(),
 * which serialises the whole template before and after and pushes a SnapshotCommand; its redo and
 * undo reload one of those snapshots and rebuild the scene. Scene items are recreated on each
 * rebuild, so the selection is kept as a list of item names, and the first name decides what the
 * property panel shows. Pending panel edits are written to the previously selected items before
 * the selection moves. Drags and selection changes that need a rebuild are deferred with
 * zero-delay timers, so the scene is never cleared inside its own handlers.
 */
#include "platform/report/ReportDesigner.h"

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportDesignerBands.h"
#include "platform/report/ReportDesignerClipboard.h"
#include "platform/report/ReportDesignerProperties.h"
#include "platform/report/ReportDesignerRuler.h"
#include "platform/report/ReportDesignerTree.h"
#include "platform/report/ReportDesignerView.h"
#include "platform/ui/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

using K = ReportItem::Kind;

// One undoable step: the whole template before and after, with the selection.
class SnapshotCommand : public QUndoCommand {
public:
    // Holds the serialised template before and after one edit, with the item names selected at
    // each point.
    SnapshotCommand(ReportDesigner *designer, QByteArray before, QByteArray after, QStringList selectionBefore,
                    QStringList selectionAfter, const QString &text)
        : QUndoCommand(text), m_designer(designer), m_before(std::move(before)), m_after(std::move(after)),
          m_selectionBefore(std::move(selectionBefore)), m_selectionAfter(std::move(selectionAfter))
    {
    }
    // QUndoStack::push calls redo() at once, so restore() with the after snapshot also gives each
    // change its rebuild and its new selection.
    void undo() override { m_designer->restore(m_before, m_selectionBefore); }
    void redo() override { m_designer->restore(m_after, m_selectionAfter); }

private:
    // The designer owns the undo stack and, through it, every command, so this pointer never
    // outlives it.
    ReportDesigner *m_designer;
    QByteArray m_before;
    QByteArray m_after;
    QStringList m_selectionBefore;
    QStringList m_selectionAfter;
};

// In pixels, e.g. with a 10 mm left margin the band captions end 6 px left of the paper edge.
constexpr double kCaptionGap = 6;   // between the band captions and the paper

// The fallback is in millimetres too: a page without LeftMargin gives 10 mm converted with
// kReportPxPerMm.
double mm(const ReportItem &page, const char *name, double fallback)
{
    return page.number(QLatin1String(name), fallback) * kReportPxPerMm;
}

// Each place in this file that creates a page calls this, so new pages start with the designer's
// default font.
void setPageFont(ReportItem page)
{
    page.setFont(ReportDesigner::defaultFont());
}

// Walks the whole tree from the given item, so names on every page are collected; unnamed items
// are skipped.
void collectNames(const ReportItem &item, QSet<QString> &names)
{
    if (!item.name().isEmpty())
        names.insert(item.name());
    for (const ReportItem &child : item.children())
        collectNames(child, names);
}

// Pixel values come from millimetre conversions; differences below 0.0005 px count as equal, so a
// pure move is not labelled a resize.
bool same(double a, double b)
{
    return qAbs(a - b) < 0.0005;
}

// Sizes are in millimetres, converted to pixels; a line has zero height.
QSizeF defaultSize(K kind)
{
    switch (kind) {
    case K::Line: return QSizeF(50, 0) * kReportPxPerMm;
    case K::Shape: return QSizeF(30, 15) * kReportPxPerMm;
    case K::Picture: return QSizeF(25, 25) * kReportPxPerMm;
    default: return QSizeF(50, 5) * kReportPxPerMm;
    }
}

// A name's kind: its letters without the number that makes it unique ("Memo12" -> "Memo").
QString namePrefix(const QString &name)
{
    // Built once; only a trailing run of digits is removed, e.g. "A1B2" gives "A1B", and a name of
    // digits only falls back to the fixed prefix.
    static const QRegularExpression digits(QStringLiteral("\\d+$"));
    QString prefix = name;
    prefix.remove(digits);
    return prefix.isEmpty() ? QStringLiteral("Nesne") : prefix;
}

// Moves a node under another parent, keeping the node itself.
void moveNode(ReportNode *node, ReportNode *newParent)
{
    // The node must have a parent. Its owning pointer is taken out of the parent's list and handed
    // to the new parent; if the node is not found, nothing moves.
    auto &siblings = node->parent->children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == node) {
            std::unique_ptr<ReportNode> owned = std::move(*it);
            siblings.erase(it);
            ReportDesignerClipboard::adopt(newParent, std::move(owned));
            return;
        }
    }
}

// One dragged item as the drag left it: where it now stands and the band it landed in.
struct DraggedItem {
    QString name;
    // In the coordinates of the item's parent, or of the target band once a target is set.
    QRectF geometry;
    QString targetBand;   // empty: stays where it is
};

} // namespace

// m_original is the template as opened and is what a later discard reloads.
ReportDesigner::ReportDesigner(ReportTemplate &report, const QString &path, const ReportDesignerSources &sources,
                               QWidget *parent)
    : Form(parent), m_report(report), m_path(path), m_original(report.toXml())
{
    setObjectName(QStringLiteral("frmTasarim"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setEscapeCloses(true);
    setSettingsStore(QStringLiteral("raportasarim"));
    resize(1180, 700);   // within a 768-pixel screen
    // Ensures currentPage() has a page to return from the start.
    if (m_report.pages().isEmpty())
        setPageFont(m_report.addPage());

    m_undo = new QUndoStack(this);
    m_scene = new QGraphicsScene(this);
    m_view = new ReportDesignerView(m_scene, this);
    m_rulerTop = new ReportDesignerRuler(Qt::Horizontal, m_view, this);
    m_rulerLeft = new ReportDesignerRuler(Qt::Vertical, m_view, this);
    m_pageTabs = new QTabBar(this);
    m_pageTabs->setObjectName(QStringLiteral("tabSayfalar"));
    m_pageTabs->setExpanding(false);
    m_tree = new ReportDesignerTree(this);
    m_properties = new ReportDesignerProperties(sources, this);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("stbDurum"));
    m_position = new QLabel(m_status);
    m_status->addPermanentWidget(m_position);
    restoreCanvas();
    buildLayout();
    restoreView();

    connect(m_scene, &QGraphicsScene::selectionChanged, this, &ReportDesigner::onSelectionChanged);
    // rebuild() sets the current tab itself; without the guard that signal would re-enter
    // showPageIndex() and clear the selection.
    connect(m_pageTabs, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_rebuilding && index >= 0)
            showPageIndex(index);
    });
    // Queued: choosing may rebuild the tree, which must not happen inside its own signal.
    connect(m_tree, &ReportDesignerTree::namesChosen, this, &ReportDesigner::selectNames, Qt::QueuedConnection);
    connect(m_properties, &ReportDesignerProperties::applyRequested, this, &ReportDesigner::applyProperties);
    // The view reports scene coordinates; subtracting the margins gives the position inside the
    // printable area that placement works in.
    connect(m_view, &ReportDesignerView::placeRequested, this,
            [this](ReportItem::Kind kind, const QPointF &scenePos) { addObjectAt(kind, scenePos - areaOrigin()); });
    connect(m_view, &ReportDesignerView::mouseMovedTo, this, &ReportDesigner::onMouseMoved);
    connect(m_view, &ReportDesignerView::viewMoved, this, [this] {
        m_rulerTop->update();
        m_rulerLeft->update();
    });
    // Keeps the modified marker in the title in step with the undo stack's clean state.
    connect(m_undo, &QUndoStack::cleanChanged, this, &ReportDesigner::updateTitle);
    addViewShortcuts();
    rebuild();
    updateTitle();
    m_status->showMessage(QStringLiteral("Yeni nesne için araç çubuğundan birini seçip sayfada yerine tıklayın ya da "
                                         "sürükleyip bırakın. Birden çok nesne için Ctrl ile tıklayın."));
}

ReportDesigner::~ReportDesigner()
{
    // The scene dies with the widget's children, after this object's members;
    // its last selection change must not reach them.
    disconnect(m_scene, nullptr, this, nullptr);
}

// A pixel size keeps the default text the same size whatever the screen's resolution.
QFont ReportDesigner::defaultFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    return font;
}

// A fresh template with one page carrying the default font.
ReportTemplate ReportDesigner::newTemplate()
{
    ReportTemplate report;
    setPageFont(report.addPage());
    return report;
}

void ReportDesigner::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(this);
    buildToolBar(bar);
    layout->addWidget(bar);
    layout->addWidget(buildObjectTools(new QToolBar(this)));

    m_splitter = new QSplitter(this);
    m_splitter->setObjectName(QStringLiteral("splTasarim"));
    auto *page = new QWidget(m_splitter);
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // The tabs span both columns; the top ruler sits over the view and the left ruler beside it,
    // leaving the corner cell empty.
    grid->addWidget(m_pageTabs, 0, 0, 1, 2);
    grid->addWidget(m_rulerTop, 1, 1);
    grid->addWidget(m_rulerLeft, 2, 0);
    grid->addWidget(m_view, 2, 1);
    auto *side = new QSplitter(Qt::Vertical, m_splitter);
    side->setObjectName(QStringLiteral("splPanel"));
    auto *panel = new QScrollArea(side);
    panel->setWidgetResizable(true);
    panel->setWidget(m_properties);
    side->addWidget(m_tree);
    side->addWidget(panel);
    // Extra height goes to the property panel rather than the tree.
    side->setStretchFactor(1, 1);
    side->setSizes({200, 500});
    m_splitter->addWidget(page);
    m_splitter->addWidget(side);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setCollapsible(1, false);
    // The panel opens wide enough for its editors.
    side->setMinimumWidth(m_properties->sizeHint().width() / 2);
    // The side panel starts 380 px wide and the page gets the rest.
    m_splitter->setSizes({width() - 380, 380});
    layout->addWidget(m_splitter, 1);
    layout->addWidget(m_status);
}

void ReportDesigner::updateTitle()
{
    // The [*] placeholder shows only while setWindowModified(true) is in effect.
    setWindowTitle(QStringLiteral("Rapor Tasarımı - %1[*]").arg(QFileInfo(m_path).fileName()));
    // Pending panel edits do not count here, although isModified() counts them.
    setWindowModified(!m_undo->isClean());
}

QString ReportDesigner::statusText() const
{
    return m_status->currentMessage();
}

// The index is clamped; with no pages a null item comes back.
ReportItem ReportDesigner::currentPage() const
{
    const QList<ReportItem> pages = m_report.pages();
    return pages.isEmpty() ? ReportItem() : pages.at(qBound(0, m_pageIndex, int(pages.size()) - 1));
}

QPointF ReportDesigner::areaOrigin() const
{
    const ReportItem page = currentPage();
    return QPointF(mm(page, "LeftMargin", 10), mm(page, "TopMargin", 10));
}

// Names selected on one page mean nothing on another, so the selection is cleared.
void ReportDesigner::showPageIndex(int index)
{
    m_pageIndex = qBound(0, index, qMax(0, int(m_report.pages().size()) - 1));
    m_selected.clear();
    rebuild();
}

void ReportDesigner::rebuild()
{
    // While set, selection and tab signals raised by clearing and refilling the scene are ignored.
    m_rebuilding = true;
    m_scene->clear();
    const QList<ReportItem> pages = m_report.pages();
    // Tabs are reused: extra ones are dropped from the end, existing ones renamed, missing ones
    // appended.
    while (m_pageTabs->count() > pages.size())
        m_pageTabs->removeTab(m_pageTabs->count() - 1);
    for (int i = 0; i < pages.size(); ++i) {
        const QString caption = pages[i].name().isEmpty() ? QStringLiteral("Sayfa %1").arg(i + 1) : pages[i].name();
        if (i < m_pageTabs->count())
            m_pageTabs->setTabText(i, caption);
        else
            m_pageTabs->addTab(caption);
    }
    m_pageIndex = qBound(0, m_pageIndex, qMax(0, int(pages.size()) - 1));
    m_pageTabs->setCurrentIndex(m_pageIndex);
    // A tab bar not shown yet keeps the empty size its layout first asked of it.
    m_pageTabs->updateGeometry();

    const ReportItem page = currentPage();
    if (!page.isNull()) {
        const QRectF paper(0, 0, mm(page, "PaperWidth", 210), mm(page, "PaperHeight", 297));
        // Drawn first and offset 4 px so the white paper covers all of it except the shadow edge.
        m_scene->addRect(paper.translated(4, 4), Qt::NoPen, QColor(60, 60, 60));
        m_scene->addRect(paper, QPen(Qt::black, 0), Qt::white);
        const QPointF origin = areaOrigin();
        const QSizeF printable = ReportDesignerBands::printableSize(page);
        // Bands and objects are children of this rectangle, so their coordinates are relative to
        // the printable area.
        auto *area = m_scene->addRect(QRectF(QPointF(0, 0), printable), QPen(QColor(190, 190, 220), 0, Qt::DashLine));
        area->setPos(origin);
        // In area coordinates: the area sits at origin.x on the paper, so this puts caption ends
        // kCaptionGap pixels left of the paper.
        m_canvas.captionRight = -origin.x() - kCaptionGap;
        addItems(page, area, printable.width());
        // 140 px of room to the left of the margin leaves space for the band captions.
        m_scene->setSceneRect(paper.adjusted(-origin.x() - 140, -20, 20, 20));
        m_rulerTop->setOrigin(origin.x());
        m_rulerLeft->setOrigin(origin.y());
        m_tree->showPage(page);
    }
    m_rebuilding = false;
    // Names whose items no longer exist after the rebuild are dropped from the selection.
    QStringList kept;
    for (const QString &name : std::as_const(m_selected)) {
        if (ReportDesignerItem *item = sceneItem(name)) {
            item->setSelected(true);
            kept << name;
        }
    }
    m_selected = kept;
    m_tree->setSelectedNames(m_selected);
    m_properties->showItems(selectedItems());
}

// Only bands and objects get scene items; objects inside a band become children of the band's
// item.
void ReportDesigner::addItems(const ReportItem &container, QGraphicsItem *parent, double width)
{
    const auto onChanged = [this](ReportDesignerItem *item) { onItemDragged(item); };
    for (const ReportItem &child : container.children()) {
        if (!child.isBand() && !child.isObject())
            continue;
        auto *item = new ReportDesignerItem(child, &m_canvas, onChanged, parent);
        if (child.isBand()) {
            // A band stored without a width is drawn as wide as the printable area.
            if (child.rect().width() <= 0)
                item->setRect(QRectF(0, 0, width, item->rect().height()));
            addItems(child, item, width);
        }
    }
}

// A linear search over the whole scene; an empty name never matches.
ReportDesignerItem *ReportDesigner::sceneItem(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    for (QGraphicsItem *item : m_scene->items()) {
        auto *designed = dynamic_cast<ReportDesignerItem *>(item);
        if (designed && designed->name() == name)
            return designed;
    }
    return nullptr;
}

ReportItem ReportDesigner::selected() const
{
    // Only the first selected name counts; it is looked up on the current page.
    return m_selected.isEmpty() ? ReportItem() : currentPage().child(m_selected.first());
}

QList<ReportItem> ReportDesigner::selectedItems() const
{
    QList<ReportItem> items;
    // Names not found on the current page are skipped.
    for (const QString &name : m_selected)
        if (const ReportItem item = currentPage().child(name); !item.isNull())
            items << item;
    return items;
}

bool ReportDesigner::select(const QString &name)
{
    return selectNames({name});
}

bool ReportDesigner::selectNames(const QStringList &names)
{
    // Pending edits belong to the items selected so far; written first, they rebuild the page.
    if (names != m_selected && m_properties->isDirty() && !selectedItems().isEmpty())
        applyProperties();
    QList<ReportDesignerItem *> items;
    for (const QString &name : names)
        if (ReportDesignerItem *item = sceneItem(name))
            items << item;
    // All or nothing: if any name lacks a scene item the selection is left as it was and false is
    // returned.
    if (items.size() != names.size())
        return false;
    {
        // Blocked so onSelectionChanged() does not reorder the names just set.
        const QSignalBlocker quiet(m_scene);
        m_scene->clearSelection();
        for (ReportDesignerItem *item : items)
            item->setSelected(true);
    }
    // The order asked for decides which item the panel shows.
    m_selected = names;
    m_tree->setSelectedNames(m_selected);
    m_properties->showItems(selectedItems());
    return true;
}

// Handles selection made in the scene, e.g. by clicking.
void ReportDesigner::onSelectionChanged()
{
    if (m_rebuilding)
        return;
    QStringList names;
    for (QGraphicsItem *item : m_scene->selectedItems())
        if (auto *designed = dynamic_cast<ReportDesignerItem *>(item))
            names << designed->name();
    // The item selected first stays first while more are added.
    if (!m_selected.isEmpty() && names.removeOne(m_selected.first()))
        names.prepend(m_selected.first());
    if (names == m_selected)
        return;
    if (m_properties->isDirty() && !selectedItems().isEmpty()) {
        // Pending edits belong to the items that were selected; write them first.
        const QStringList previous = m_selected;
        // Writing the edits rebuilds the scene, which must not happen inside the scene's signal;
        // the old selection is put back first so the edits reach the items they were made for.
        QTimer::singleShot(0, this, [this, previous, names] {
            m_selected = previous;
            applyProperties();
            selectNames(names);
        });
        return;
    }
    m_selected = names;
    m_tree->setSelectedNames(m_selected);
    m_properties->showItems(selectedItems());
}

void ReportDesigner::change(const QString &text, const std::function<void()> &edit, const QStringList &selectAfter)
{
    // The whole template is compared as XML, so any edit, however small, is one undo step.
    const QByteArray before = m_report.toXml();
    edit();
    const QByteArray after = m_report.toXml();
    // No change means no undo step, but the scene is still rebuilt, so items dragged to a position
    // that changed nothing return to the model.
    if (before == after) {
        rebuild();
        return;
    }
    // The selection before the edit is m_selected; pushing runs redo(), which applies selectAfter
    // and rebuilds.
    m_undo->push(new SnapshotCommand(this, before, after, m_selected, selectAfter, text));
}

void ReportDesigner::restore(const QByteArray &xml, const QStringList &selection)
{
    // Replaces the whole template; names in the selection that no longer exist are dropped by the
    // rebuild.
    m_report.loadData(xml);
    m_selected = selection;
    rebuild();
}

QString ReportDesigner::uniqueName(const QString &prefix) const
{
    QSet<QString> names;
    collectNames(m_report.root(), names);
    // The smallest free number wins: with only Memo2 taken, Memo1 comes back. The set is finite,
    // so the loop ends.
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!names.contains(name))
            return name;
    }
}

QString ReportDesigner::freeName(const QString &name) const
{
    // Keeps a name nobody uses; otherwise takes a fresh one from its letters, e.g. a taken "Memo4"
    // gives the first free "Memo" name.
    return !name.isEmpty() && m_report.root().child(name).isNull() ? name : uniqueName(namePrefix(name));
}

// The band a new band or a pasted object relates to: the selected one, or the
// band of the selected object.
ReportItem ReportDesigner::contextBand() const
{
    ReportItem item = selected();
    if (!item.isNull() && item.isObject())
        item = item.parent();
    return !item.isNull() && item.isBand() ? item : ReportItem();
}

// Falls back to the page's first band in order, then to the page itself.
ReportItem ReportDesigner::targetContainer() const
{
    const ReportItem band = contextBand();
    if (!band.isNull())
        return band;
    const QList<ReportItem> bands = ReportDesignerBands::inOrder(currentPage());
    return bands.isEmpty() ? currentPage() : bands.first();
}

ReportItem ReportDesigner::addObjectAt(ReportItem::Kind kind, const QPointF &point)
{
    // The name is chosen before the edit so it can be selected afterwards; it comes from the
    // kind's tag without its first four characters and without "View".
    const QString name = uniqueName(ReportItem::tagOf(kind).mid(4).remove(QStringLiteral("View")));
    // A grid of 0 places the object without snapping.
    const double grid = m_canvas.snap ? m_canvas.grid : 0;
    change(QStringLiteral("Nesne Ekle"), [&] {
        const ReportDesignerBands::Place place =
            ReportDesignerBands::placeObject(currentPage(), point, defaultSize(kind), grid);
        ReportItem container = place.container;
        ReportItem object = container.addChild(kind);
        object.setName(name);
        object.setRect(place.rect);
        // A new memo gets its own font and does not follow its parent's, and starts with empty
        // text.
        if (kind == K::Memo) {
            object.setFont(defaultFont());
            object.setAttribute(QStringLiteral("ParentFont"), QStringLiteral("False"));
            object.setText(QString());
        }
    }, {name});
    // The rebuild inside change() has already selected the memo and shown it in the panel.
    if (kind == K::Memo)
        m_properties->memMetin->setFocus();
    return selected();
}

ReportItem ReportDesigner::addBand(ReportItem::Kind kind)
{
    const QString name = uniqueName(ReportItem::tagOf(kind).mid(4));
    QString error;
    // The error is filled inside the edit; on failure the return value is a null item.
    change(QStringLiteral("Bant Ekle"), [&] {
        ReportDesignerBands::insert(currentPage(), kind, name, contextBand(), &error);
    }, {name});
    if (!error.isEmpty()) {
        Messages::warning(error);
        return {};
    }
    return selected();
}

void ReportDesigner::addPage()
{
    // Counted before adding, this is the new page's index.
    const int index = int(m_report.pages().size());
    change(QStringLiteral("Yeni Sayfa"), [&] { setPageFont(m_report.addPage()); }, {});
    showPageIndex(index);
}

void ReportDesigner::deleteSelected()
{
    if (selectedItems().isEmpty())
        return;
    // All selected items go in one undo step, and nothing is selected afterwards.
    change(QStringLiteral("Sil"), [&] {
        for (ReportItem item : selectedItems())
            item.remove();
    }, {});
}

void ReportDesigner::setSelectedGeometry(const QRectF &rect)
{
    const ReportItem item = selected();
    if (item.isNull())
        return;
    // Only the first selected item is set; the undo label depends on whether its size changed
    // beyond the tolerance.
    const bool resized = !same(item.rect().width(), rect.width()) || !same(item.rect().height(), rect.height());
    change(resized ? QStringLiteral("Boyutlandır") : QStringLiteral("Taşı"), [&] { ReportDesignerBands::writeGeometry(selected(), rect); },
           m_selected);
}

void ReportDesigner::applyProperties()
{
    const QList<ReportItem> items = selectedItems();
    if (items.isEmpty())
        return;
    QStringList selectAfter = m_selected;
    const QString renamed = m_properties->edtAd->text().trimmed();
    // After a rename the old name no longer exists, so a single renamed item is reselected under
    // its new name.
    if (items.size() == 1 && !renamed.isEmpty())
        selectAfter = {renamed};
    change(QStringLiteral("Özellikler"), [&] {
        for (ReportItem item : items)
            m_properties->applyTo(item);
    }, selectAfter);
}

void ReportDesigner::onItemDragged(ReportDesignerItem *dragged)
{
    // Every selected item moved with the one under the mouse.
    QList<ReportDesignerItem *> items{dragged};
    for (QGraphicsItem *item : m_scene->selectedItems())
        if (auto *designed = dynamic_cast<ReportDesignerItem *>(item); designed && designed != dragged)
            items << designed;
    QList<DraggedItem> moves;
    bool resized = false;
    for (ReportDesignerItem *item : items) {
        QRectF geometry = item->geometry();
        // Items whose geometry still matches the template did not move and are left out.
        if (geometry == item->model().rect())
            continue;
        resized = resized || geometry.size() != item->model().rect().size();
        QString target;
        if (!item->isBand()) {
            // An object whose centre left its band goes into the band it is now over.
            const QPointF centre = item->mapToScene(item->rect().center());
            // Scene items come topmost first, so the band drawn on top under the object's centre
            // wins.
            for (QGraphicsItem *under : m_scene->items(centre)) {
                auto *band = dynamic_cast<ReportDesignerItem *>(under);
                if (band && band->isBand() && band->rect().contains(band->mapFromScene(centre))) {
                    target = band->name();
                    break;
                }
            }
            // Landing in its own band is an ordinary move, not a change of parent.
            if (target == item->model().parent().name())
                target.clear();
            if (!target.isEmpty())
                geometry.moveTopLeft(sceneItem(target)->mapFromScene(item->mapToScene(QPointF(0, 0))));
        }
        moves.append({item->name(), geometry, target});
    }
    if (moves.isEmpty())
        return;
    QStringList names;
    for (const DraggedItem &move : moves)
        names << move.name;
    // The item is still inside its own mouse handler; rebuild the scene afterwards.
    QTimer::singleShot(0, this, [this, moves, names, resized] {
        change(resized ? QStringLiteral("Boyutlandır") : QStringLiteral("Taşı"), [&] {
            for (const DraggedItem &move : moves) {
                ReportItem item = currentPage().child(move.name);
                if (!move.targetBand.isEmpty()) {
                    ReportItem band = currentPage().child(move.targetBand);
                    // A moved object is re-parented and given its geometry directly; the others go
                    // through writeGeometry().
                    moveNode(item.node(), band.node());
                    item.setRect(move.geometry);
                } else {
                    ReportDesignerBands::writeGeometry(item, move.geometry);
                }
            }
        }, names);
    });
}

void ReportDesigner::onMouseMoved(const QPointF &scenePos)
{
    // Positions are shown relative to the printable area, in millimetres with one decimal and a
    // Turkish decimal comma.
    const QPointF p = scenePos - areaOrigin();
    m_rulerTop->setMarker(scenePos.x());
    m_rulerLeft->setMarker(scenePos.y());
    const ReportItem band = ReportDesignerBands::bandAt(currentPage(), p.y());
    QString where = QStringLiteral("X: %1 mm  Y: %2 mm")
                        .arg(QLocale(QLocale::Turkish).toString(p.x() / kReportPxPerMm, 'f', 1),
                             QLocale(QLocale::Turkish).toString(p.y() / kReportPxPerMm, 'f', 1));
    if (!band.isNull())
        where += QStringLiteral("  –  %1: %2").arg(ReportDesignerBands::caption(band.kind()), band.name());
    m_position->setText(where);
}

void ReportDesigner::setZoom(double zoom)
{
    m_view->setZoom(zoom);
}

// Copies the view's zoom into the shared canvas state, repaints and stores the settings.
void ReportDesigner::canvasChanged()
{
    m_canvas.zoom = m_view->zoom();
    m_scene->update();
    saveSettings();
}

void ReportDesigner::setPreviewer(Previewer previewer)
{
    m_previewer = std::move(previewer);
}

void ReportDesigner::preview()
{
    // Pending panel edits are written first so the preview shows them.
    if (m_properties->isDirty())
        applyProperties();
    if (m_previewer)
        m_previewer(m_report, this);
}

bool ReportDesigner::save()
{
    if (m_properties->isDirty())
        applyProperties();
    // Creates the folder for the file if it does not exist yet.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QString error;
    if (!m_report.save(m_path, &error)) {
        Messages::warning(QStringLiteral("Tasarım kaydedilemedi.\n%1").arg(error));
        return false;
    }
    // A later discard returns to this saved state, and the undo stack marks it clean.
    m_original = m_report.toXml();
    m_undo->setClean();
    m_status->showMessage(QStringLiteral("Kaydedildi: %1").arg(QDir::toNativeSeparators(m_path)), 8000);
    return true;
}

bool ReportDesigner::isModified() const
{
    // Pending edits in the panel also count as unsaved changes.
    return !m_undo->isClean() || m_properties->isDirty();
}

bool ReportDesigner::canClose()
{
    if (!isModified())
        return true;
    switch (Messages::ask(QStringLiteral("Değişiklikler kaydedilsin mi?"))) {
    case Messages::Answer::Yes:
        // A failed save keeps the window open.
        return save();
    case Messages::Answer::No:
        // The page's items hold handles into the template: they go with the edits.
        m_report.loadData(m_original);
        // The undo history refers to the discarded edits, so it goes as well.
        m_undo->clear();
        m_selected.clear();
        rebuild();
        return true;
    default:
        // Any other answer cancels closing.
        return false;
    }
}

void ReportDesigner::hideEvent(QHideEvent *event)
{
    // Settings are stored whenever the window is hidden, which also covers closing.
    saveSettings();
    Form::hideEvent(event);
}
