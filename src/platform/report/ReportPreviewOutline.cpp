/*
 * Shows outline entries as a tree, with each entry's page and top kept in item data, and emits
 * entryChosen with them when an item is clicked or activated.
 */
#include "platform/report/ReportPreviewOutline.h"

namespace {

constexpr int kPageRole = Qt::UserRole;
constexpr int kTopRole = Qt::UserRole + 1;

} // namespace

ReportPreviewOutline::ReportPreviewOutline(const std::vector<ReportOutlineEntry> &outline, QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("trvAnaHatlar"));
    setHeaderHidden(true);
    setColumnCount(1);
    setEntries(outline);
    const auto choose = [this](QTreeWidgetItem *item) {
        emit entryChosen(item->data(0, kPageRole).toInt(), item->data(0, kTopRole).toDouble());
    };
    connect(this, &QTreeWidget::itemClicked, this, choose);
    connect(this, &QTreeWidget::itemActivated, this, choose);
}

void ReportPreviewOutline::setEntries(const std::vector<ReportOutlineEntry> &outline)
{
    clear();
    // The latest item of each level is the parent of the next deeper one.
    std::vector<QTreeWidgetItem *> open;
    for (const ReportOutlineEntry &entry : outline) {
        const size_t level = size_t(std::max(0, entry.level));
        // Example: levels 0, 1, 1, 0, 2 put the second and third under the first and the fifth
        // under the fourth; a skipped level nests only one step down, and negative levels count as
        // 0.
        open.resize(std::min(open.size(), level));
        auto *item = open.empty() ? new QTreeWidgetItem(this) : new QTreeWidgetItem(open.back());
        item->setText(0, entry.text);
        item->setData(0, kPageRole, entry.page);
        item->setData(0, kTopRole, entry.top);
        open.push_back(item);
    }
    expandAll();
}
