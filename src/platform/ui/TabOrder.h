#pragma once

class QWidget;

// Tab, and Enter on screens that move with it, follow the order in which a screen
// places its widgets, whatever order they were created in. The layout helpers
// record each widget they place; Form applies the order when it is first shown, so
// children a widget gets after it was placed (a radio group's buttons) count too.
namespace TabOrder {

// Records that `widget` comes next on `window`, or just before `before` when given.
void place(QWidget *window, QWidget *widget, QWidget *before = nullptr);

// Chains the tab stops of the placed widgets in placing order. A stop inside
// several placed widgets (a group and an editor in it) goes with the innermost.
// Returns the first stop (nullptr when nothing was placed).
QWidget *apply(QWidget *window);

} // namespace TabOrder
