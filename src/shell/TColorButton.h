#pragma once
#include <QColor>
#include <QPushButton>

// A push button that paints itself with its own face, caption and hover colours.
class TColorButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QColor HoverColor READ HoverColor WRITE setHoverColor)
public:
    explicit TColorButton(QWidget *parent = nullptr);

    QColor BackColor() const { return m_backColor; }
    QColor ForeColor() const { return m_foreColor; }
    QColor HoverColor() const { return m_hoverColor; }
    void setBackColor(const QColor &color);
    void setForeColor(const QColor &color);
    void setHoverColor(const QColor &color);
    // Designer-style names of the setters.
    void SetBackColor(const QColor &color) { setBackColor(color); }
    void SetForeColor(const QColor &color) { setForeColor(color); }
    void SetHoverColor(const QColor &color) { setHoverColor(color); }

    // Puts a coloured button in the place of a plain one laid out by a page
    // (same name, caption, size, font and cursor; the plain one is deleted)
    // and returns it. A button that is coloured already stays.
    static TColorButton *ReplacePlain(QPushButton *button, const QColor &back, const QColor &hover);

    // The focused button, or the default button while no other button has the focus.
    bool Active() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void DrawButton(QPainter &painter, QRect rect, bool pressed, bool focused, bool disabled);

    QColor m_backColor;
    QColor m_foreColor;
    QColor m_hoverColor;
    QColor m_savedBackColor;
    bool m_hovering = false;
};
