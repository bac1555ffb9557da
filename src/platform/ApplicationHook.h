#pragma once
#include <functional>

class QEvent;
class QObject;

// The program's one application-wide event hook. Windows add their handlers;
// every event of the program passes through all of them in the order they
// were added, and is dropped when any of them marked it handled (true).
namespace ApplicationHook {

using Handler = std::function<bool(QObject *target, QEvent *event)>;

// Returns an id for Remove.
int Add(Handler handler);
void Remove(int id);

} // namespace ApplicationHook
