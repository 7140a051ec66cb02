#pragma once

// A small pill in the accent colour with a count in dark text, for the cards
// button and the labels and members buttons. It hides itself while the count
// is 0. Either place it in a layout beside a caption, or attach it to a
// button, whose upper right corner it then sits on.

#include <QWidget>

class CountBadge : public QWidget
{
    Q_OBJECT

public:
    explicit CountBadge(QWidget *parent = nullptr);

    int count() const { return m_count; }
    // Shown with the number in decimal while `count` is above 0, hidden otherwise.
    void setCount(int count);
    // Makes the badge a child of `anchor` that keeps to its upper right corner.
    void attachTo(QWidget *anchor);
    QString text() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeOnAnchor();

    int m_count = 0;
    QWidget *m_anchor = nullptr;
};
