#pragma once
#include <QtGlobal>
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

// A wait that its socket can wake may block on that socket between two runs
// of the program's events, but no longer than this: the windows stay painted.
inline constexpr int EventIntervalMs = 50;
// Milliseconds until the program's events are due to run again (0: now).
qint64 UntilEventsDue();
// Runs the waiting events once, user input excluded, when they are due.
void RunDueEvents();

// Runs the event loop, excluding user input, for ms milliseconds.
void For(int ms);
// Milliseconds spent in For() since the program started: the fixed waits,
// which a measurement of the program's own time leaves out.
qint64 FixedWaitsMs();
// Runs the event loop, excluding user input, until done() holds or ms have
// passed; false on time-out.
bool Until(const std::function<bool()> &done, int ms);
// Shows a window and waits (bounded) until the window system has mapped it
// and it has been painted, so that what follows never runs behind a blank frame.
void ShowPainted(QWidget *window, int ms = 2000);

} // namespace LocalWait
