#pragma once

#include <QLabel>

// A one-line label that shortens its text with "…" instead of widening the
// window when the text is long. It lets mouse clicks through to the button
// or bar it sits on.
//
//     auto *name = new ElidedLabel(bar);
//     name->setFullText(board.name);
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    void setFullText(const QString &text);
    QString fullText() const { return m_fullText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void elide();

    QString m_fullText;
};
