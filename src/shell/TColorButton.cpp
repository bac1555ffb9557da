/*
 * Draws a push button by hand from its own face and caption colours: outline, bevel or pressed
 * frame, face, caption and focus rectangle, in that order from the outside in. Hovering works by
 * swapping the face colour: entering saves it and sets the hover colour, leaving puts it back, so
 * the painting reads just one face colour. The setters and the focus, enable and font handlers do
 * no drawing; they queue a repaint.
 */
#include "shell/TColorButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLayout>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

TColorButton::TColorButton(QWidget *parent) : QPushButton(parent)
{
    const QPalette pal = QApplication::palette();
    m_backColor = pal.color(QPalette::Button);
    m_foreColor = pal.color(QPalette::ButtonText);
    // Hover starts equal to the face, so the pointer changes nothing until a hover colour is set.
    m_hoverColor = pal.color(QPalette::Button);
    m_savedBackColor = m_backColor;
}

void TColorButton::setBackColor(const QColor &color)
{
    if (color == m_backColor)
        return;
    m_backColor = color;
    update();
}

void TColorButton::setForeColor(const QColor &color)
{
    if (color == m_foreColor)
        return;
    m_foreColor = color;
    update();
}

void TColorButton::setHoverColor(const QColor &color)
{
    if (color == m_hoverColor)
        return;
    m_hoverColor = color;
    update();
}

// The plain button is deleted, so the caller must store the returned pointer. Signal connections
// are not copied; connect after the swap.
TColorButton *TColorButton::ReplacePlain(QPushButton *button, const QColor &back, const QColor &hover)
{
    if (auto *coloured = qobject_cast<TColorButton *>(button))
        return coloured;
    QWidget *parent = button->parentWidget();
    auto *coloured = new TColorButton(parent);
    coloured->setObjectName(button->objectName());
    coloured->setText(button->text());
    coloured->setMinimumSize(button->minimumSize());
    coloured->setMaximumSize(button->maximumSize());
    coloured->setGeometry(button->geometry());
    coloured->setCursor(button->cursor());
    coloured->setEnabled(button->isEnabled());
    // isHidden() rather than isVisible(): under a parent not yet shown every child is invisible,
    // and copying that would hide the new button for good.
    coloured->setVisible(!button->isHidden());
    QFont font = button->font();
    font.setBold(true);
    coloured->setFont(font);
    coloured->setBackColor(back);
    coloured->setHoverColor(hover);
    if (parent && parent->layout())
        delete parent->layout()->replaceWidget(button, coloured, Qt::FindChildrenRecursively);
    delete button;
    return coloured;
}

bool TColorButton::Active() const
{
    if (hasFocus())
        return true;
    if (!isDefault())
        return false;
    const QWidget *focus = QApplication::focusWidget();
    // The default button gives up its active look only to another push button in the same window;
    // focus in a text box leaves it active.
    return !(focus && focus->window() == window() && qobject_cast<const QPushButton *>(focus));
}

void TColorButton::enterEvent(QEnterEvent *event)
{
    // The flag keeps a second enter event from saving the hover colour as the face colour.
    if (!m_hovering) {
        m_hovering = true;
        m_savedBackColor = m_backColor;
        setBackColor(m_hoverColor);
    }
    update();
    QPushButton::enterEvent(event);
}

void TColorButton::leaveEvent(QEvent *event)
{
    if (m_hovering) {
        m_hovering = false;
        setBackColor(m_savedBackColor);
    }
    update();
    QPushButton::leaveEvent(event);
}

void TColorButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
}

void TColorButton::focusInEvent(QFocusEvent *event)
{
    QPushButton::focusInEvent(event);
    update();
}

void TColorButton::focusOutEvent(QFocusEvent *event)
{
    QPushButton::focusOutEvent(event);
    update();
}

void TColorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawButton(painter, rect(), isDown(), hasFocus(), !isEnabled());
}

void TColorButton::DrawButton(QPainter &painter, QRect r, bool pressed, bool focused, bool disabled)
{
    // Kept whole because r shrinks and shifts below, while the focus rectangle must stay put.
    const QRect item = r;
    const QPalette pal = palette();
    const bool active = Active();

    // Outline of the active button.
    if (active || focused) {
        painter.setPen(QPen(pal.color(QPalette::WindowText), 1));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, so 100 x 30 is
        // passed as 99 x 29 to stay inside.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }

    if (pressed) {
        painter.setPen(QPen(pal.color(QPalette::Dark), 1));
        painter.setBrush(pal.color(QPalette::Button));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
        // Moves face and caption down and right for the pressed look. A focused 100 x 30 button
        // goes from 98 x 28 at (1,1) to 96 x 26 at (2,2), then to (3,3).
        r.translate(1, 1);
    } else {
        // No fill brush is passed, so this draws just the two-pixel bevel; the face is filled
        // below.
        qDrawWinButton(&painter, r, pal, false);
        r.adjust(2, 2, -2, -2);
    }

    painter.fillRect(r, m_backColor);

    painter.setFont(font());
    const QString caption = text();
    if (disabled) {
        // Embossed: a light copy one pixel down and right under the dark one.
        const QFontMetrics fm(font());
        const QSize size = fm.size(Qt::TextShowMnemonic, caption);
        // Measured from the button's own origin, as the system draws it.
        const QPoint at((r.width() - size.width()) / 2, (r.height() - size.height()) / 2);
        const QRect textRect(at, size);
        // The light copy goes first so that the dark one covers it where they overlap.
        painter.setPen(pal.color(QPalette::Light));
        painter.drawText(textRect.translated(1, 1), Qt::TextShowMnemonic, caption);
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawText(textRect, Qt::TextShowMnemonic, caption);
    } else {
        painter.setPen(m_foreColor);
        painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
    }

    if (active && focused) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = item.adjusted(4, 4, -4, -4);
        option.backgroundColor = m_backColor;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
