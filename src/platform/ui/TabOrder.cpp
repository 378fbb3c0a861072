/*
 * Keeps, as a hidden child object of each window, the list of widgets in the order the layout
 * helpers placed them, and later rewires Qt's focus chain to follow that list. place() only
 * records. apply() walks each recorded widget's part of the present focus chain, collects its tab
 * stops and links them all with QWidget::setTabOrder.
 */
#include "platform/ui/TabOrder.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

const QString kRecordName = QStringLiteral("kursTabOrder");

// The widgets placed on a window, in placing order; a child of the window.
class PlacedWidgets : public QObject {
public:
    // Named so that record() can find it again; the window owns it, so the list goes with the
    // window.
    explicit PlacedWidgets(QWidget *window) : QObject(window) { setObjectName(kRecordName); }
    // QPointer entries become null when a placed widget is deleted; apply() skips them.
    QList<QPointer<QWidget>> widgets;
};

// Looks among direct children only. With create false it returns nullptr when nothing was placed.
PlacedWidgets *record(QWidget *window, bool create)
{
    auto *found = static_cast<PlacedWidgets *>(window->findChild<QObject *>(kRecordName, Qt::FindDirectChildrenOnly));
    return found || !create ? found : new PlacedWidgets(window);
}

bool isTabStop(const QWidget *widget)
{
    // A widget that hands its focus to a proxy is left out.
    return (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
}

bool within(const QWidget *outer, const QWidget *widget)
{
    return widget == outer || outer->isAncestorOf(widget);
}

// The tab stops of `placed` and its children in their present chain order, less
// those inside another placed widget nested in it.
QList<QWidget *> stopsOf(QWidget *placed, const QList<QPointer<QWidget>> &all)
{
    QList<QWidget *> inner;
    for (const QPointer<QWidget> &other : all)
        if (other && other != placed && placed->isAncestorOf(other))
            inner << other;
    QList<QWidget *> stops;
    QWidget *widget = placed;
    // Walks the focus chain once round, from the placed widget until it comes back or the chain
    // ends. For example, a group box holding a placed editor yields the group's other stops, and
    // the editor is left to its own entry.
    do {
        const bool claimed = std::any_of(inner.cbegin(), inner.cend(),
                                         [widget](const QWidget *other) { return within(other, widget); });
        if (within(placed, widget) && isTabStop(widget) && !claimed)
            stops << widget;
        widget = widget->nextInFocusChain();
    } while (widget && widget != placed);
    return stops;
}

} // namespace

namespace TabOrder {

void place(QWidget *window, QWidget *widget, QWidget *before)
{
    QList<QPointer<QWidget>> &widgets = record(window, true)->widgets;
    // A `before` that was never placed gives -1, and the widget is appended.
    const qsizetype at = before ? widgets.indexOf(before) : -1;
    widgets.insert(at < 0 ? widgets.size() : at, widget);
}

QWidget *apply(QWidget *window)
{
    const PlacedWidgets *placed = record(window, false);
    if (!placed)
        return nullptr;
    QList<QWidget *> chain;
    for (const QPointer<QWidget> &widget : placed->widgets)
        if (widget && widget->window() == window)
            chain += stopsOf(widget, placed->widgets);
    // Links consecutive stops; zero or one stop changes nothing, and value(0) gives nullptr for an
    // empty chain.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    return chain.value(0);
}

} // namespace TabOrder
