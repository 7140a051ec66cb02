#pragma once

#include <QFrame>

class AppNotifier;
class QLabel;

// The settings screen's card for the global hotkey: its title and hint, and
// at its end the stored hotkey text exactly as stored. While the system has
// refused the combination, or the text names none, a red line under the
// hint says that it is not active, until one is registered. A click, Enter
// or Space on the card asks for the hotkey picker through activated().
class HotkeyRow : public QFrame
{
    Q_OBJECT

public:
    explicit HotkeyRow(AppNotifier &notifier, QWidget *parent = nullptr);

    QLabel *hotkeyLabel() const { return m_hotkey; }
    QLabel *notActiveNote() const { return m_notActive; }

Q_SIGNALS:
    void activated();

protected:
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void retranslate();
    void render();
    void renderColors();

    AppNotifier &m_notifier;
    QLabel *m_title;
    QLabel *m_hint;
    QLabel *m_notActive;
    QLabel *m_hotkey;
};
