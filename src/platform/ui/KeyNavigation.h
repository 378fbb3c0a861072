#pragma once

#include <QObject>

class QWidget;

// Entry-screen keyboard: Enter or Down moves to the next editor, Up to the
// previous one, in every window that enables it. Grids, multi-line memos, open
// drop-downs and push buttons keep these keys for themselves.
class KeyNavigation : public QObject {
    Q_OBJECT
public:
    static void enable(QWidget *window, bool on = true);
    static bool isEnabled(const QWidget *window);
    // Enter stays with this widget, which acts on it itself (a search box that
    // runs its search); Down and Up still move.
    static void keepEnter(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
