#pragma once
#include <functional>

class QEventLoop;
class QWidget;

// Waits of the GUI thread that keep the windows painted and the browsers
// running, while no mouse or key press reaches any window.
namespace LocalWait {

// Runs loop excluding user input. Every wait of the GUI thread goes through
// here, so that a window can tell that work is still on the stack.
void Exec(QEventLoop &loop);
// True while such a wait runs (a window's close must not free what it uses).
bool Running();

// Runs the event loop, excluding user input, for ms milliseconds.
void For(int ms);
// Runs the event loop, excluding user input, until done() holds or ms have
// passed; false on time-out.
bool Until(const std::function<bool()> &done, int ms);
// Shows a window and waits (bounded) until the window system has mapped it
// and it has been painted, so that what follows never runs behind a blank frame.
void ShowPainted(QWidget *window, int ms = 2000);

} // namespace LocalWait
