/*
 * Opens a report preview on blank pages with an outline and checks the outline panel. The panel is
 * a tree placed left of the page area, where entries with 1 as their second value nest under the
 * preceding entry with 0. Clicking an entry moves to its page and position, and a toggle action
 * hides and shows the panel. With an empty outline the panel stays hidden and the action disabled.
 */
#include "TestMain.h"
#include "platform/report/ReportPreview.h"

#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Builds a report of count blank pages sized 210 by 297, with one default text style and the given
// outline entries.
PreparedReport pages(int count, std::vector<ReportOutlineEntry> outline)
{
    PreparedReport report;
    report.styles.push_back(ReportTextStyle{});
    for (int i = 0; i < count; ++i)
        report.pages.push_back(PreparedPage{QSizeF(210, 297), {}});
    report.outline = std::move(outline);
    return report;
}

} // namespace

class TestPreviewOutline : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void panelListsGroupsAndJumps();
    void hiddenWithoutGroups();
};

void TestPreviewOutline::panelListsGroupsAndJumps()
{
    ReportPreview preview(pages(3, {{QStringLiteral("Sınıf: A"), 0, 0, 40},
                                    {QStringLiteral("Şube 1"), 1, 0, 500},
                                    {QStringLiteral("Şube 2"), 1, 1, 40},
                                    {QStringLiteral("Sınıf: B"), 0, 2, 600}}),
                          QStringLiteral("liste"));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto *tree = preview.findChild<QTreeWidget *>(QStringLiteral("trvAnaHatlar"));
    QVERIFY(tree && tree->isVisible());
    // The panel must lie wholly to the left of the scroll area that shows the pages.
    QVERIFY(tree->geometry().right() < preview.findChild<QScrollArea *>()->geometry().left());

    // Branches nest under their class.
    QCOMPARE(tree->topLevelItemCount(), 2);
    QTreeWidgetItem *classA = tree->topLevelItem(0);
    QCOMPARE(classA->text(0), QStringLiteral("Sınıf: A"));
    QCOMPARE(classA->childCount(), 2);
    QCOMPARE(classA->child(1)->text(0), QStringLiteral("Şube 2"));
    QTreeWidgetItem *classB = tree->topLevelItem(1);
    QCOMPARE(classB->text(0), QStringLiteral("Sınıf: B"));

    // At 200% the expected scroll position is the entry's last value doubled: Sınıf: B at 600
    // gives 1200 on page 2, and Şube 2 at 40 gives 80 on page 1.
    preview.setZoomPercent(200);
    const QScrollBar *bar = preview.findChild<QScrollArea *>()->verticalScrollBar();
    const auto click = [tree](QTreeWidgetItem *item) {
        // Scrolling first keeps the item's rectangle inside the viewport, so the click lands on
        // the item and not outside the tree.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    };
    click(classB);
    QCOMPARE(preview.currentPage(), 2);
    QCOMPARE(bar->value(), 1200);
    click(classA->child(1));
    QCOMPARE(preview.currentPage(), 1);
    QCOMPARE(bar->value(), 80);

    auto *toggle = preview.findChild<QAction *>(QStringLiteral("actAnaHatlar"));
    // With entries present the toggle starts enabled and checked, and each trigger flips the
    // panel's visibility.
    QVERIFY(toggle->isEnabled() && toggle->isChecked());
    toggle->trigger();
    QVERIFY(!tree->isVisible());
    toggle->trigger();
    QVERIFY(tree->isVisible());
}

void TestPreviewOutline::hiddenWithoutGroups()
{
    ReportPreview preview(pages(2, {}), QStringLiteral("liste"));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // An empty outline leaves the panel hidden and its action disabled.
    QVERIFY(!preview.findChild<QTreeWidget *>(QStringLiteral("trvAnaHatlar"))->isVisible());
    QVERIFY(!preview.findChild<QAction *>(QStringLiteral("actAnaHatlar"))->isEnabled());
}

KURS_REGISTER_TEST(TestPreviewOutline)
#include "TestPreviewOutline.moc"
