#pragma once
#include <functional>

class QWidget;

// Waits of the GUI thread that keep the windows painted and the browsers
// running, while no mouse or key press reaches any window.
namespace LocalWait {

// Runs the event loop, excluding user input, for ms milliseconds.
void For(int ms);
// Runs the event loop, excluding user input, until done() holds or ms have
// passed; false on time-out.
bool Until(const std::function<bool()> &done, int ms);
// Shows a window and waits (bounded) until the window system has mapped it
// and it has been painted, so that what follows never runs behind a blank frame.
void ShowPainted(QWidget *window, int ms = 2000);

} // namespace LocalWait
