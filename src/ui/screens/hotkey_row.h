#pragma once

#include <QFrame>

class AppNotifier;
class QLabel;
class QPushButton;
class ThemeController;

// The settings screen's card for the global hotkey: its title and hint, and
// at its end the hotkey in force: the stored text exactly as stored, or,
// where the desktop assigned the shortcut itself (the shortcut portal), the
// trigger it assigned with a line saying so. While the system has refused
// the combination, or the text names none, a red line under the hint says
// that it is not active, until one is registered, and goes on to offer
// another combination or the command that the desktop's own keyboard
// settings can bind, with a button that copies it. Where the desktop offers
// no global hotkeys at all, plain words say so and offer that command.
// A click, Enter or Space on the card asks for the hotkey picker through
// activated().
class HotkeyRow : public QFrame
{
    Q_OBJECT

public:
    HotkeyRow(AppNotifier &notifier, const ThemeController &theme, QWidget *parent = nullptr);

    QLabel *hotkeyLabel() const { return m_hotkey; }
    QLabel *notActiveNote() const { return m_notActive; }
    QLabel *assignedNote() const { return m_assigned; }
    QWidget *fallback() const { return m_fallback; }
    QLabel *fallbackCommand() const { return m_command; }
    QPushButton *copyButton() const { return m_copy; }

    // The command that brings up quick add, for the desktop's own settings.
    static QString quickAddCommand();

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
    void buildFallback(const QFont &smallFont, const QFont &commandFont);
    void copyCommand();

    AppNotifier &m_notifier;
    const ThemeController &m_theme;
    QLabel *m_title;
    QLabel *m_hint;
    QLabel *m_notActive;
    QLabel *m_assigned;
    QWidget *m_fallback;
    QLabel *m_unavailable;
    QLabel *m_command;
    QPushButton *m_copy;
    QLabel *m_hotkey;
};
