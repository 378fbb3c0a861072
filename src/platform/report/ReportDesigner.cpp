#include "platform/report/ReportDesigner.h"

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportDesignerItem.h"
#include "platform/report/ReportDesignerProperties.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

using K = ReportItem::Kind;

// One undoable step: the whole template before and after, with the selection.
class SnapshotCommand : public QUndoCommand {
public:
    SnapshotCommand(ReportDesigner *designer, QByteArray before, QByteArray after, QString selectionBefore,
                    QString selectionAfter, const QString &text)
        : QUndoCommand(text), m_designer(designer), m_before(std::move(before)), m_after(std::move(after)),
          m_selectionBefore(std::move(selectionBefore)), m_selectionAfter(std::move(selectionAfter))
    {
    }
    void undo() override { m_designer->restore(m_before, m_selectionBefore); }
    void redo() override { m_designer->restore(m_after, m_selectionAfter); }

private:
    ReportDesigner *m_designer;
    QByteArray m_before;
    QByteArray m_after;
    QString m_selectionBefore;
    QString m_selectionAfter;
};

struct BandChoice {
    K kind;
    const char *label;
};

const BandChoice kBandChoices[] = {
    {K::ReportTitle, "Rapor Başlığı"},  {K::PageHeader, "Sayfa Başlığı"},
    {K::ColumnHeader, "Sütun Başlığı"}, {K::Header, "Üst Bilgi"},
    {K::MasterData, "Ana Veri"},        {K::DetailData, "Detay Veri"},
    {K::GroupHeader, "Grup Başlığı"},   {K::GroupFooter, "Grup Altlığı"},
    {K::Footer, "Alt Bilgi"},           {K::ReportSummary, "Rapor Özeti"},
    {K::Child, "Alt Bant"},             {K::PageFooter, "Sayfa Altlığı"},
};

constexpr double kBandGap = 4;
constexpr double kNewBandHeight = 30;

double mm(const ReportItem &page, const char *name, double fallback)
{
    return page.number(QLatin1String(name), fallback) * kReportPxPerMm;
}

void setPageFont(ReportItem page)
{
    page.setFont(ReportDesigner::defaultFont());
}

// Moves a node under another parent, keeping the node itself.
void reparent(ReportNode *node, ReportNode *newParent)
{
    auto &siblings = node->parent->children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == node) {
            std::unique_ptr<ReportNode> owned = std::move(*it);
            siblings.erase(it);
            owned->parent = newParent;
            newParent->children.push_back(std::move(owned));
            return;
        }
    }
}

void collectNames(const ReportItem &item, QSet<QString> &names)
{
    if (!item.name().isEmpty())
        names.insert(item.name());
    for (const ReportItem &child : item.children())
        collectNames(child, names);
}

} // namespace

ReportDesigner::ReportDesigner(ReportTemplate &report, const QString &path, const ReportDesignerSources &sources,
                               QWidget *parent)
    : Form(parent), m_report(report), m_path(path), m_original(report.toXml())
{
    setObjectName(QStringLiteral("frmTasarim"));
    setWindowTitle(QStringLiteral("Rapor Tasarımı - %1").arg(QFileInfo(path).fileName()));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSettingsStore(QStringLiteral("raportasarim"));
    resize(1100, 760);
    if (m_report.pages().isEmpty())
        setPageFont(m_report.addPage());

    m_undo = new QUndoStack(this);
    m_scene = new QGraphicsScene(this);
    m_view = new QGraphicsView(m_scene, this);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setBackgroundBrush(QColor(128, 128, 128));
    m_view->setDragMode(QGraphicsView::RubberBandDrag);
    m_pageTabs = new QTabBar(this);
    m_properties = new ReportDesignerProperties(sources, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    buildToolBar();
    layout->addWidget(findChild<QToolBar *>());
    auto *splitter = new QSplitter(this);
    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    leftLayout->addWidget(m_pageTabs);
    leftLayout->addWidget(m_view, 1);
    auto *panel = new QScrollArea(splitter);
    panel->setWidgetResizable(true);
    panel->setWidget(m_properties);
    splitter->addWidget(left);
    splitter->addWidget(panel);
    splitter->setStretchFactor(0, 1);
    layout->addWidget(splitter, 1);

    connect(m_scene, &QGraphicsScene::selectionChanged, this, &ReportDesigner::onSelectionChanged);
    connect(m_pageTabs, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_rebuilding && index >= 0)
            showPageIndex(index);
    });
    connect(m_properties, &ReportDesignerProperties::applyRequested, this, &ReportDesigner::applyProperties);
    addViewShortcuts();
    rebuild();
}

ReportDesigner::~ReportDesigner()
{
    // The scene dies with the widget's children, after this object's members;
    // its last selection change must not reach them.
    disconnect(m_scene, nullptr, this, nullptr);
}

QFont ReportDesigner::defaultFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    return font;
}

ReportTemplate ReportDesigner::newTemplate()
{
    ReportTemplate report;
    setPageFont(report.addPage());
    return report;
}

void ReportDesigner::buildToolBar()
{
    auto *bar = new QToolBar(this);
    bar->addAction(QStringLiteral("Kaydet"), this, &ReportDesigner::save)->setShortcut(QKeySequence::Save);
    QAction *undo = m_undo->createUndoAction(this, QStringLiteral("Geri Al"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_undo->createRedoAction(this, QStringLiteral("Yinele"));
    redo->setShortcut(QKeySequence::Redo);
    bar->addAction(undo);
    bar->addAction(redo);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Yazı"), this, [this] { addObject(K::Memo); });
    bar->addAction(QStringLiteral("Çizgi"), this, [this] { addObject(K::Line); });
    bar->addAction(QStringLiteral("Şekil"), this, [this] { addObject(K::Shape); });
    bar->addAction(QStringLiteral("Resim"), this, [this] { addObject(K::Picture); });

    auto *bands = new QMenu(this);
    for (const BandChoice &choice : kBandChoices) {
        const K kind = choice.kind;
        bands->addAction(QString::fromUtf8(choice.label), this, [this, kind] { addBand(kind); });
    }
    auto *bandButton = new QToolButton(bar);
    bandButton->setText(QStringLiteral("Bant Ekle"));
    bandButton->setMenu(bands);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(bandButton);
    bar->addAction(QStringLiteral("Sil"), this, &ReportDesigner::deleteSelected);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Yeni Sayfa"), this, &ReportDesigner::addPage);
}

ReportItem ReportDesigner::currentPage() const
{
    const QList<ReportItem> pages = m_report.pages();
    return pages.isEmpty() ? ReportItem() : pages.at(qBound(0, m_pageIndex, int(pages.size()) - 1));
}

void ReportDesigner::showPageIndex(int index)
{
    m_pageIndex = qBound(0, index, qMax(0, int(m_report.pages().size()) - 1));
    m_selectedName.clear();
    rebuild();
}

void ReportDesigner::rebuild()
{
    m_rebuilding = true;
    m_scene->clear();
    const QList<ReportItem> pages = m_report.pages();
    while (m_pageTabs->count() > 0)
        m_pageTabs->removeTab(0);
    for (const ReportItem &page : pages)
        m_pageTabs->addTab(page.name().isEmpty() ? QStringLiteral("Sayfa") : page.name());
    m_pageIndex = qBound(0, m_pageIndex, qMax(0, int(pages.size()) - 1));
    m_pageTabs->setCurrentIndex(m_pageIndex);

    const ReportItem page = currentPage();
    if (!page.isNull()) {
        const QRectF paper(0, 0, mm(page, "PaperWidth", 210), mm(page, "PaperHeight", 297));
        m_scene->addRect(paper.translated(4, 4), Qt::NoPen, QColor(60, 60, 60));
        m_scene->addRect(paper, QPen(Qt::black), Qt::white);
        const QRectF printable = paper.adjusted(mm(page, "LeftMargin", 10), mm(page, "TopMargin", 10),
                                                -mm(page, "RightMargin", 10), -mm(page, "BottomMargin", 10));
        auto *area = m_scene->addRect(QRectF(QPointF(0, 0), printable.size()), QPen(QColor(190, 190, 220), 1, Qt::DashLine));
        area->setPos(printable.topLeft());
        addItems(page, area, printable.width());
        m_scene->setSceneRect(paper.adjusted(-20, -20, 20, 20));
    }
    m_rebuilding = false;
    if (ReportDesignerItem *item = sceneItem(m_selectedName))
        item->setSelected(true);
    else
        m_selectedName.clear();
    m_properties->showItem(selected());
}

void ReportDesigner::addItems(const ReportItem &container, QGraphicsItem *parent, double width)
{
    const auto onChanged = [this](ReportDesignerItem *item) { onItemDragged(item); };
    for (const ReportItem &child : container.children()) {
        if (!child.isBand() && !child.isObject())
            continue;
        auto *item = new ReportDesignerItem(child, onChanged, parent);
        if (child.isBand()) {
            if (child.rect().width() <= 0)
                item->setRect(QRectF(0, 0, width, item->rect().height()));
            addItems(child, item, width);
        }
    }
}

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
    return m_selectedName.isEmpty() ? ReportItem() : currentPage().child(m_selectedName);
}

bool ReportDesigner::select(const QString &name)
{
    ReportDesignerItem *item = sceneItem(name);
    if (!item)
        return false;
    m_scene->clearSelection();
    item->setSelected(true);
    return true;
}

void ReportDesigner::onSelectionChanged()
{
    if (m_rebuilding)
        return;
    const QList<QGraphicsItem *> chosen = m_scene->selectedItems();
    auto *item = chosen.size() == 1 ? dynamic_cast<ReportDesignerItem *>(chosen.first()) : nullptr;
    const QString name = item ? item->name() : QString();
    if (name == m_selectedName)
        return;
    if (m_properties->isDirty() && !selected().isNull()) {
        // Pending edits belong to the item that was selected; write them first.
        const QString previous = m_selectedName;
        QTimer::singleShot(0, this, [this, previous, name] {
            m_selectedName = previous;
            applyProperties();
            select(name);
        });
        return;
    }
    m_selectedName = name;
    m_properties->showItem(selected());
}

void ReportDesigner::change(const QString &text, const std::function<void()> &edit, const QString &selectAfter)
{
    const QByteArray before = m_report.toXml();
    edit();
    const QByteArray after = m_report.toXml();
    if (before == after) {
        rebuild();
        return;
    }
    m_undo->push(new SnapshotCommand(this, before, after, m_selectedName, selectAfter, text));
}

void ReportDesigner::restore(const QByteArray &xml, const QString &selection)
{
    m_report.loadData(xml);
    m_selectedName = selection;
    rebuild();
}

QString ReportDesigner::uniqueName(const QString &prefix) const
{
    QSet<QString> names;
    collectNames(m_report.root(), names);
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!names.contains(name))
            return name;
    }
}

ReportItem ReportDesigner::targetContainer() const
{
    ReportItem item = selected();
    if (!item.isNull() && item.isObject())
        item = item.parent();
    if (!item.isNull() && item.isBand())
        return item;
    const ReportItem page = currentPage();
    const QList<ReportItem> bands = page.bands();
    return bands.isEmpty() ? page : bands.first();
}

ReportItem ReportDesigner::addObject(ReportItem::Kind kind)
{
    const QString name = uniqueName(ReportItem::tagOf(kind).mid(4).remove(QStringLiteral("View")));
    change(QStringLiteral("Nesne Ekle"), [&] {
        ReportItem object = targetContainer().addChild(kind);
        object.setName(name);
        switch (kind) {
        case K::Line:
            object.setRect(QRectF(8, 4, 200, 0));
            break;
        case K::Shape:
            object.setRect(QRectF(8, 4, 100, 40));
            break;
        case K::Picture:
            object.setRect(QRectF(8, 4, 80, 80));
            break;
        default:
            object.setRect(QRectF(8, 4, 200, 20));
            object.setFont(defaultFont());
            object.setAttribute(QStringLiteral("ParentFont"), QStringLiteral("False"));
            object.setText(QString());
        }
    }, name);
    return selected();
}

ReportItem ReportDesigner::addBand(ReportItem::Kind kind)
{
    const QString name = uniqueName(ReportItem::tagOf(kind).mid(4));
    change(QStringLiteral("Bant Ekle"), [&] {
        ReportItem page = currentPage();
        double top = 0;
        for (const ReportItem &band : page.bands())
            top = qMax(top, band.rect().bottom() + kBandGap);
        const double width = mm(page, "PaperWidth", 210) - mm(page, "LeftMargin", 10) - mm(page, "RightMargin", 10);
        ReportItem band = page.addChild(kind);
        band.setName(name);
        band.setRect(QRectF(0, top, width, kNewBandHeight));
    }, name);
    return selected();
}

void ReportDesigner::addPage()
{
    const int index = int(m_report.pages().size());
    change(QStringLiteral("Yeni Sayfa"), [&] { setPageFont(m_report.addPage()); }, QString());
    showPageIndex(index);
}

void ReportDesigner::deleteSelected()
{
    if (selected().isNull())
        return;
    change(QStringLiteral("Sil"), [&] { selected().remove(); }, QString());
}

void ReportDesigner::setSelectedGeometry(const QRectF &rect)
{
    if (selected().isNull())
        return;
    change(QStringLiteral("Taşı"), [&] {
        ReportItem item = selected();
        const QRectF old = item.rect();
        // Unchanged sides keep their text as read.
        if (!qFuzzyCompare(old.left() + 1, rect.left() + 1) && !item.isBand())
            item.setNumber(QStringLiteral("Left"), rect.left());
        if (!qFuzzyCompare(old.top() + 1, rect.top() + 1))
            item.setNumber(QStringLiteral("Top"), rect.top());
        if (!qFuzzyCompare(old.width() + 1, rect.width() + 1) && !item.isBand())
            item.setNumber(QStringLiteral("Width"), rect.width());
        if (!qFuzzyCompare(old.height() + 1, rect.height() + 1))
            item.setNumber(QStringLiteral("Height"), rect.height());
    }, m_selectedName);
}

void ReportDesigner::applyProperties()
{
    if (selected().isNull())
        return;
    const QString renamed = m_properties->edtAd->text().trimmed();
    const QString selectAfter = renamed.isEmpty() ? m_selectedName : renamed;
    change(QStringLiteral("Özellikler"), [&] {
        ReportItem item = selected();
        m_properties->applyTo(item);
    }, selectAfter);
}

void ReportDesigner::onItemDragged(ReportDesignerItem *item)
{
    QString target;
    if (!item->isBand()) {
        const QPointF centre = item->mapToScene(item->rect().center());
        for (QGraphicsItem *under : m_scene->items(centre)) {
            auto *band = dynamic_cast<ReportDesignerItem *>(under);
            if (band && band->isBand()) {
                target = band->name();
                break;
            }
        }
        if (target == item->model().parent().name())
            target.clear();
    }
    QRectF geometry = item->geometry();
    if (!target.isEmpty())
        geometry.moveTopLeft(sceneItem(target)->mapFromScene(item->mapToScene(QPointF(0, 0))));
    // The item is still inside its own mouse handler; rebuild the scene afterwards.
    QTimer::singleShot(0, this, [this, name = item->name(), geometry, target] { commitDrag(name, geometry, target); });
}

void ReportDesigner::commitDrag(const QString &name, const QRectF &geometry, const QString &targetBand)
{
    m_selectedName = name;
    if (targetBand.isEmpty()) {
        setSelectedGeometry(geometry);
        return;
    }
    change(QStringLiteral("Taşı"), [&] {
        ReportItem item = selected();
        reparent(item.node(), currentPage().child(targetBand).node());
        item.setRect(geometry);
    }, name);
}

bool ReportDesigner::save()
{
    if (m_properties->isDirty())
        applyProperties();
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QString error;
    if (!m_report.save(m_path, &error)) {
        Messages::warning(QStringLiteral("Tasarım kaydedilemedi.\n%1").arg(error));
        return false;
    }
    m_original = m_report.toXml();
    m_undo->setClean();
    return true;
}

bool ReportDesigner::isModified() const
{
    return !m_undo->isClean() || m_properties->isDirty();
}

bool ReportDesigner::canClose()
{
    if (!isModified())
        return true;
    if (Messages::confirm(QStringLiteral("Değişiklikler kaydedilsin mi?")))
        return save();
    m_report.loadData(m_original);
    m_undo->clear();
    m_properties->showItem(ReportItem());
    return true;
}

void ReportDesigner::addViewShortcuts()
{
    // Only while the page has the focus, so the property editors keep their keys.
    const auto add = [this](const QKeySequence &keys, const std::function<void()> &run) {
        auto *action = new QAction(m_view);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, run);
        m_view->addAction(action);
    };
    add(QKeySequence::Delete, [this] { deleteSelected(); });
    const QList<std::pair<Qt::Key, QPointF>> arrows = {
        {Qt::Key_Left, {-1, 0}}, {Qt::Key_Right, {1, 0}}, {Qt::Key_Up, {0, -1}}, {Qt::Key_Down, {0, 1}}};
    for (const auto &[key, step] : arrows) {
        add(QKeySequence(key), [this, step] { nudgeSelected(step); });
        add(QKeySequence(Qt::SHIFT | key), [this, step] { nudgeSelected(step * 5); });
    }
}

void ReportDesigner::nudgeSelected(const QPointF &step)
{
    if (!selected().isNull())
        setSelectedGeometry(selected().rect().translated(step));
}
