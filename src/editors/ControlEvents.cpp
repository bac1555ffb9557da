/*
 * Lets a function handle clicks or mouse moves on a widget without a subclass. OnClick and
 * OnMouseMove store their handlers in one Filter per control, so both can be set, and a later call
 * replaces the handler of its kind. The filter is a child of the control and is deleted with it.
 * Both functions turn mouse tracking on, since Qt otherwise reports moves only while a button is
 * held.
 */
#include "editors/ControlEvents.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace ControlEvents {
namespace {

class Filter : public QObject
{
    Q_OBJECT
public:
    explicit Filter(QWidget *control) : QObject(control), m_control(control)
    {
        control->installEventFilter(this);
    }

    static Filter *Of(QWidget *control)
    {
        if (auto *f = control->findChild<Filter *>(QString(), Qt::FindDirectChildrenOnly))
            return f;
        return new Filter(control);
    }

    std::function<void()> click;
    std::function<void()> move;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_control)
            return false;
        switch (event->type()) {
        case QEvent::MouseMove:
            if (move)
                move();
            // With a click handler set the event stops here; with only a move handler it goes on
            // to the control.
            return bool(click);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A double-click event arrives in place of the second press, so two quick clicks call
            // the handler twice.
            if (click && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                m_pressed = true;
            return bool(click);
        case QEvent::MouseButtonRelease: {
            if (!click)
                return false;
            auto *me = static_cast<QMouseEvent *>(event);
            const bool inside = m_control->rect().contains(me->position().toPoint());
            const bool wasPressed = m_pressed;
            m_pressed = false;
            // As with a push button, the left button must go down and come up over the enabled
            // control; releasing it outside cancels the click.
            if (me->button() == Qt::LeftButton && wasPressed && inside && m_control->isEnabled())
                click();
            return true;
        }
        default:
            return false;
        }
    }

private:
    QWidget *m_control;
    bool m_pressed = false;
};

} // namespace

void OnClick(QWidget *control, std::function<void()> handler)
{
    if (!control)
        return;
    // Moves over the control must stop at it too, or its parent would react to them.
    control->setMouseTracking(true);
    Filter::Of(control)->click = std::move(handler);
}

void OnMouseMove(QWidget *control, std::function<void()> handler)
{
    if (!control)
        return;
    control->setMouseTracking(true);
    Filter::Of(control)->move = std::move(handler);
}

} // namespace ControlEvents

#include "ControlEvents.moc"
