#pragma once
#include <functional>

class QWidget;

// Click and mouse-move handlers for controls that have no such signals
// (pictures, panels).
namespace ControlEvents {

// A left click (press and release over the control) runs handler. The
// control takes its mouse events for itself, so they do not reach its parent.
void OnClick(QWidget *control, std::function<void()> handler);
// A mouse move over the control (no button needed) runs handler.
void OnMouseMove(QWidget *control, std::function<void()> handler);

} // namespace ControlEvents
