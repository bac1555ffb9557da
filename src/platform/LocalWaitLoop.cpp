#include "platform/LocalWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

// Kept apart from the window waits: the transfers use it too.
namespace LocalWait {

namespace {
int depth = 0;
// When the program's events last ran inside a wait.
QElapsedTimer eventsRan;
}

void Exec(QEventLoop &loop)
{
    ++depth;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    --depth;
    eventsRan.start();
}

bool Running()
{
    return depth > 0;
}

qint64 UntilEventsDue()
{
    return eventsRan.isValid() ? qMax<qint64>(0, EventIntervalMs - eventsRan.elapsed()) : 0;
}

void RunDueEvents()
{
    if (UntilEventsDue() > 0)
        return;
    ++depth;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --depth;
    eventsRan.start();
}

} // namespace LocalWait
