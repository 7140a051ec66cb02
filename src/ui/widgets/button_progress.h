#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

class QAbstractButton;
class ProgressRing;

// Puts a progress ring in place of a button's caption or icon while the
// button's action waits for the server, and disables the button meanwhile.
// The screen gives the caption and icon to this object instead of to the
// button, so a re-labelling during the wait shows once the wait is over. The
// caption is also the button's accessible name, busy or not.
class ButtonProgress : public QObject
{
    Q_OBJECT

public:
    explicit ButtonProgress(QAbstractButton *button);

    void setText(const QString &text);
    void setIcon(const QIcon &icon);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    ProgressRing *ring() const { return m_ring; }

private:
    void apply();

    QAbstractButton *m_button;
    ProgressRing *m_ring;
    QString m_text;
    QIcon m_icon;
    bool m_busy = false;
};
