#pragma once

// The small spinning ring that stands in for a caption or an icon while the
// program waits for the server: 18 x 18 with a stroke of 2 unless told
// otherwise. It animates only while it is visible, so a hidden ring costs no
// timer ticks.

#include <QColor>
#include <QWidget>

class QVariantAnimation;

class ProgressRing : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressRing(QWidget *parent = nullptr);

    int diameter() const { return m_diameter; }
    void setDiameter(int diameter);
    qreal strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(qreal width);
    // The ring's colour; an invalid colour (the default) means the palette's
    // highlight colour, the accent.
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    bool isAnimating() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_diameter = 18;
    qreal m_strokeWidth = 2.0;
    QColor m_color;
    QVariantAnimation *m_animation;
};
