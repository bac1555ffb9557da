/*
 * Turns raw Qt events into plain callbacks by means of event filters. PassingFilter only observes
 * and lets the event go on, while EventHandlers keeps one click and one move callback per widget
 * and swallows the events it handles. Tab changes combine the tab bar's click signal and a key
 * filter with currentChanged through a shared flag. The filters are children of the objects they
 * watch, so they are destroyed with them and callers keep nothing.
 */
#include "shell/WidgetEvents.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <memory>

namespace {

// Watches one object for one kind of event and lets it through.
class PassingFilter : public QObject
{
public:
    using Test = std::function<bool(QEvent *)>;
    PassingFilter(QObject *watched, Test test, std::function<void()> handler)
        : QObject(watched), m_test(std::move(test)), m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && m_test(event))
            m_handler();
        return false;
    }

private:
    Test m_test;
    std::function<void()> m_handler;
};

class EventHandlers : public QObject
{
public:
    explicit EventHandlers(QWidget *widget) : QObject(widget), m_widget(widget)
    {
        setObjectName(QStringLiteral("WidgetEventHandlers"));
        widget->installEventFilter(this);
    }

    // Finds the widget's existing handler object among its direct children or makes one, so
    // OnClick and OnMouseMove share a single filter. A second OnClick on the same widget therefore
    // replaces the first callback. The class has no Q_OBJECT, hence dynamic_cast and not
    // qobject_cast.
    static EventHandlers *For(QWidget *widget)
    {
        for (QObject *child : widget->children())
            if (auto *h = dynamic_cast<EventHandlers *>(child))
                return h;
        return new EventHandlers(widget);
    }

    std::function<void()> click;
    std::function<void()> move;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_widget)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Presses are swallowed only when a click callback is set; a widget with just a move
            // callback still handles its own buttons. Qt sends press, release, double-click,
            // release for a quick double click, so counting the double-click as a press makes the
            // callback run twice.
            if (click && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                m_pressed = true;
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (click && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                // While a button is held Qt keeps sending the mouse events to the pressed widget,
                // so the release can lie outside it. On a widget 40 wide, a release at x = 45
                // clears the press but runs no click.
                const bool inside = m_widget->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint());
                const bool wasPressed = m_pressed;
                m_pressed = false;
                if (wasPressed && inside)
                    click();
                return true;
            }
            break;
        case QEvent::MouseMove:
            if (move) {
                move();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget *m_widget;
    bool m_pressed = false;
};

} // namespace

namespace WidgetEvents {

void OnClick(QWidget *widget, std::function<void()> handler)
{
    if (widget)
        EventHandlers::For(widget)->click = std::move(handler);
}

void OnMouseMove(QWidget *widget, std::function<void()> handler)
{
    if (!widget)
        return;
    // Without tracking Qt reports moves only while a button is held down.
    widget->setMouseTracking(true);
    EventHandlers::For(widget)->move = std::move(handler);
}

void OnUserTabChange(QTabWidget *tabs, std::function<void()> handler)
{
    if (!tabs)
        return;
    // The bar reports the click before the page changes; the change that
    // follows it is the user's.
    auto pending = std::make_shared<bool>(false);
    // The index is -1 for a click beside the tabs. That click and one on the current tab change no
    // page, so the flag must stay false, or the next change made from code would pass for the
    // user's.
    QObject::connect(tabs->tabBar(), &QTabBar::tabBarClicked, tabs, [tabs, pending](int index) {
        *pending = index >= 0 && index != tabs->currentIndex();
    });
    // A key on the bar (arrows, Home, End) changes the page while it is handled.
    struct KeyWatch : QObject
    {
        std::shared_ptr<bool> pending;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress)
                *pending = true;
            else if (e->type() == QEvent::KeyRelease)
                *pending = false;
            return false;
        }
    };
    auto *keys = new KeyWatch;
    keys->setParent(tabs->tabBar());
    keys->pending = pending;
    // A filter sees the key before the tab bar does, so the flag is already set when the bar
    // switches the page. The release clears it again after a key that changed nothing.
    tabs->tabBar()->installEventFilter(keys);
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [pending, handler = std::move(handler)](int) {
        if (!*pending)
            return;
        *pending = false;
        // The flag is cleared before the callback runs, so a page set from code inside the
        // callback does not call it again.
        handler();
    });
}

void OnListPick(QAbstractItemView *list, std::function<void()> handler)
{
    // An item view gets its mouse events on the viewport but its keys on the view itself, so two
    // filters are needed. The list must not be null, as it is used at once. Key repeats while a
    // key is held are left out; the callback waits for the real release.
    new PassingFilter(list->viewport(), [](QEvent *e) {
        return e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton;
    }, handler);
    new PassingFilter(list, [](QEvent *e) {
        return e->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(e)->isAutoRepeat();
    }, handler);
}

void OnShow(QWidget *widget, std::function<void()> handler)
{
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and do not count as a showing.
    new PassingFilter(widget, [](QEvent *e) { return e->type() == QEvent::Show && !e->spontaneous(); },
                      std::move(handler));
}

bool IsRightPressIn(QObject *target, QEvent *event, const QWidget *area)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return false;
    if (static_cast<QMouseEvent *>(event)->button() != Qt::RightButton)
        return false;
    // An application-wide filter also sees the event on its way through objects that are not
    // widgets, such as the native window object. The cast gives null for those, and they are not
    // counted.
    auto *widget = qobject_cast<QWidget *>(target);
    return widget && area && area->isAncestorOf(widget);
}

} // namespace WidgetEvents
