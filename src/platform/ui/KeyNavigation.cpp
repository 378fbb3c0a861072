/*
 * Turns Enter or Down into Tab, and Up into Shift+Tab, on the focused widget of every window that
 * has been switched on. A single application-wide event filter is created on the first enable()
 * call and stays installed. enable() and isEnabled() only write and read a boolean property on the
 * window. keepsKeysForItself() decides which widgets are left alone.
 */
#include "platform/ui/KeyNavigation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

const char *const kProperty = "kursKeyNavigation";
const char *const kKeepsEnter = "kursKeepsEnter";

bool keepsKeysForItself(const QWidget *widget, int key)
{
    // Walks up to the window but not past it, so an item view or text editor anywhere above the
    // widget (such as a cell editor inside a grid) keeps Up and Down as well as Enter.
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QPlainTextEdit *>(w)
            || qobject_cast<const QTextEdit *>(w))
            return true;
    const bool isEnter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Buttons and widgets flagged by keepEnter() keep only Enter; for Down and Up isEnter is
    // false, so they still move.
    return isEnter && (qobject_cast<const QPushButton *>(widget) || qobject_cast<const QToolButton *>(widget)
                       || widget->property(kKeepsEnter).toBool());
}

}  // namespace

void KeyNavigation::enable(QWidget *window, bool on)
{
    // QPointer goes null if the filter (a child of qApp) is destroyed, so the next call creates
    // and installs a new one.
    static QPointer<KeyNavigation> filter;  // one per application object
    if (!filter) {
        filter = new KeyNavigation(qApp);
        qApp->installEventFilter(filter);
    }
    // on=false only clears the property; the filter stays installed and ignores this window from
    // then on.
    window->setProperty(kProperty, on);
}

void KeyNavigation::keepEnter(QWidget *widget)
{
    widget->setProperty(kKeepsEnter, true);
}

bool KeyNavigation::isEnabled(const QWidget *window)
{
    return window && window->property(kProperty).toBool();
}

bool KeyNavigation::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // The application filter sees a key once per widget it propagates through; act once.
    if (!widget || widget != QApplication::focusWidget() || !isEnabled(widget->window()))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Any modifier except the keypad one (Shift+Enter, Ctrl+Down) leaves the key to the widget;
    // keypad Enter still moves.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const int code = key->key();
    const bool forward = code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Down;
    if ((!forward && code != Qt::Key_Up) || keepsKeysForItself(widget, code))
        return false;
    // The synthetic Tab passes through this filter again but is not Enter, Down or Up, so it is
    // not handled twice; returning true swallows the original key.
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(widget, &tab);
    return true;
}
