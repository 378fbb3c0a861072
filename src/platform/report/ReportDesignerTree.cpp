/*
 * Fills a one-column tree from a page: each band in the order given by ReportDesignerBands, its
 * objects as children, then the page's own objects at the top level. Every node stores its item's
 * name under Qt::UserRole, and items are matched only by that name. A user's selection emits
 * namesChosen with the selected names. showPage and setSelectedNames raise m_filling while they
 * change the tree, so their own selection changes are not sent back as user choices.
 */
#include "platform/report/ReportDesignerTree.h"

#include "platform/report/ReportDesignerBands.h"

namespace {

constexpr int kNameRole = Qt::UserRole;
constexpr int kTextShown = 30;   // characters of a text shown beside its name

QTreeWidgetItem *entry(const ReportItem &item, QTreeWidgetItem *parent, QTreeWidget *tree)
{
    // Example label: the kind's caption, the name, the band's dataset in brackets, then the text.
    // A text of 45 characters is cut to its first 30 followed by an ellipsis.
    QString text = ReportDesignerBands::caption(item.kind()) + QStringLiteral(": ") + item.name();
    if (item.isBand() && !item.attribute(QStringLiteral("DataSetName")).isEmpty())
        text += QStringLiteral(" (") + item.attribute(QStringLiteral("DataSetName")) + u')';
    const QString memo = item.text().simplified();
    if (!memo.isEmpty())
        text += QStringLiteral(" – ") + (memo.size() > kTextShown ? memo.left(kTextShown) + u'…' : memo);
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    node->setText(0, text);
    node->setData(0, kNameRole, item.name());
    // A missing Visible flag counts as visible; hidden items stay listed but are greyed.
    if (!item.flag(QStringLiteral("Visible"), true))
        node->setForeground(0, Qt::gray);
    return node;
}

} // namespace

ReportDesignerTree::ReportDesignerTree(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("trvBantlar"));
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Skips selection changes made by showPage or setSelectedNames, which would otherwise echo
        // back to the caller.
        if (m_filling)
            return;
        QStringList names;
        for (const QTreeWidgetItem *item : selectedItems())
            names << item->data(0, kNameRole).toString();
        emit namesChosen(names);
    });
}

void ReportDesignerTree::showPage(const ReportItem &page)
{
    m_filling = true;
    clear();
    for (const ReportItem &band : ReportDesignerBands::inOrder(page)) {
        QTreeWidgetItem *node = entry(band, nullptr, this);
        for (const ReportItem &object : band.objects())
            entry(object, node, this);
    }
    for (const ReportItem &object : page.objects())
        entry(object, nullptr, this);
    expandAll();
    m_filling = false;
}

void ReportDesignerTree::setSelectedNames(const QStringList &names)
{
    m_filling = true;
    clearSelection();
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        // Every node whose name is in the list is selected, so duplicate names all light up, and
        // each match is scrolled into view in turn.
        if (names.contains((*it)->data(0, kNameRole).toString())) {
            (*it)->setSelected(true);
            scrollToItem(*it);
        }
    }
    m_filling = false;
}
