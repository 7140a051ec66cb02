#pragma once

// One row of a picker sheet: something at its front (an icon, a colour
// swatch, an avatar), a text, and a check mark in the accent colour at its
// end while the row is checked. Clicking it, or Space or Enter while it has
// the focus, emits clicked(); whether it is checked is up to its sheet, which
// sets it from the owner's selection, so a click alone changes nothing.
// Up and Down move the focus between the rows beside it.

#include <QAbstractButton>
#include <QColor>

#include <functional>

class ThemeController;

class PickerRow : public QAbstractButton
{
    Q_OBJECT

public:
    // Draws what stands at the row's front into `area`.
    using LeadingPainter = std::function<void(QPainter *painter, const QRect &area)>;

    PickerRow(const QString &text, const ThemeController &theme, QWidget *parent = nullptr);

    // What the row stands for (a list, label or user id).
    QString id() const { return m_id; }
    void setId(const QString &id) { m_id = id; }

    void setLeading(const QSize &size, LeadingPainter paint);
    // The text's colour; an invalid colour (the default) means the palette's text colour.
    void setTextColor(const QColor &color);
    QColor textColor() const { return m_textColor; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void nextCheckState() override;

private:
    void moveFocus(int step);

    const ThemeController &m_theme;
    QString m_id;
    QSize m_leadingSize;
    LeadingPainter m_paintLeading;
    QColor m_textColor;
    bool m_keyboardFocus = false;
};
