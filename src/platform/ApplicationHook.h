#pragma once
#include <functional>

class QEvent;
class QObject;

// The program's one application-wide event hook. Windows add their handlers;
// every event of the program's widgets passes through all of them in the
// order they were added, and is dropped when any of them marked it handled
// (true). Events of the windows themselves (QWindow) are not shown: the
// widget that an input event is meant for gets it next.
namespace ApplicationHook {

using Handler = std::function<bool(QObject *target, QEvent *event)>;

// Returns an id for Remove.
int Add(Handler handler);
void Remove(int id);

} // namespace ApplicationHook
