#include "platform/LocalWait.h"

#include <QEventLoop>

// Kept apart from the window waits: the transfers use it too.
namespace LocalWait {

namespace {
int depth = 0;
}

void Exec(QEventLoop &loop)
{
    ++depth;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    --depth;
}

bool Running()
{
    return depth > 0;
}

} // namespace LocalWait
