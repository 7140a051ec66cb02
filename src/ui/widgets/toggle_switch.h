#pragma once

// An on/off switch: a rounded track with a knob that slides across when the
// switch is toggled, the track in the accent colour when on. A checkable
// button underneath, so click, Space and accessibility (a check box with its
// checked state) behave as they do for any check box. Give it an accessible
// name, normally the title of its row. The focus ring shows when the switch
// is reached by keyboard, not after a click.

#include <QAbstractButton>

class QVariantAnimation;

class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where the knob is drawn: 0 at the off end, 1 at the on end. Follows the
    // checked state with a short slide.
    qreal knobPosition() const { return m_knobPosition; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void checkStateSet() override;
    void nextCheckState() override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void slideKnobTo(bool checked);

    qreal m_knobPosition = 0.0;
    bool m_focusRingVisible = true; // not after a click, only for keyboard users
    QVariantAnimation *m_slide;
};
