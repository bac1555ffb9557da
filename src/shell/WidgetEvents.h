#pragma once
#include <functional>

class QAbstractItemView;
class QEvent;
class QObject;
class QTabWidget;
class QWidget;

// Click and mouse-move handlers for pictures, labels and panels, which have no
// such signals of their own, and tab changes made by the user (a tab set from
// code runs no change handler).
namespace WidgetEvents {

// Runs handler when the left button is released over the widget.
void OnClick(QWidget *widget, std::function<void()> handler);
// Runs handler for every mouse move over the widget; the move goes no further,
// so a parent's own move handler does not undo what this one did.
void OnMouseMove(QWidget *widget, std::function<void()> handler);
// Runs handler after the user has switched the tab with the mouse.
void OnUserTabChange(QTabWidget *tabs, std::function<void()> handler);

// Runs handler after the seller has picked in a list with the mouse (left
// button released) or the keyboard (key released), once the list has moved
// its selection; selections made from code run nothing.
void OnListPick(QAbstractItemView *list, std::function<void()> handler);
// Runs handler whenever the widget is shown: for a tab page, when it becomes
// the current tab and when its parent is shown with it current.
void OnShow(QWidget *widget, std::function<void()> handler);

// For the application hook: true for a right press or right double-click on a
// widget inside area, the events a window answers with its own menu.
bool IsRightPressIn(QObject *target, QEvent *event, const QWidget *area);

} // namespace WidgetEvents
