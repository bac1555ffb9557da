#include "platform/ApplicationHook.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>

#include <utility>

namespace {

class Hook : public QObject
{
public:
    QList<std::pair<int, ApplicationHook::Handler>> handlers;
    int nextId = 1;

protected:
    bool eventFilter(QObject *target, QEvent *event) override
    {
        // Input reaches a top-level window first, which then passes it to the
        // widget under the mouse or with the focus: handlers see it there, at
        // the control it is meant for. Swallowed at the window, it would never
        // reach a control, and no handler could tell where it was going.
        if (target->isWindowType())
            return false;
        bool handled = false;
        // A copy: a handler may add or remove handlers.
        const auto current = handlers;
        for (const auto &h : current)
            handled = h.second(target, event) || handled;
        return handled;
    }
};

Hook *TheHook()
{
    static Hook *hook = nullptr;
    if (!hook && QCoreApplication::instance()) {
        hook = new Hook;
        hook->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(hook);
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] { hook = nullptr; });
    }
    return hook;
}

} // namespace

namespace ApplicationHook {

int Add(Handler handler)
{
    Hook *hook = TheHook();
    if (!hook)
        return 0;
    const int id = hook->nextId++;
    hook->handlers.append({id, std::move(handler)});
    return id;
}

void Remove(int id)
{
    if (Hook *hook = TheHook())
        hook->handlers.removeIf([id](const auto &h) { return h.first == id; });
}

} // namespace ApplicationHook
