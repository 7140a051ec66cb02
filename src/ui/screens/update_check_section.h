#pragma once

#include <QFrame>
#include <QPointer>
#include <QTimer>

#include <functional>

class ProgressRing;
class QLabel;
class QPushButton;
class ThemeController;

// The settings screen's card for a manual update check: a large update icon
// above a button across the card. Pressing the button starts the check
// (without waiting for it) and keeps the button disabled, showing a small
// progress ring and "Checking for updates...", for exactly two seconds,
// however long the check itself takes.
class UpdateCheckSection : public QFrame
{
    Q_OBJECT

public:
    static constexpr int checkingLookMs = 2000;

    UpdateCheckSection(std::function<void()> onCheckForUpdates, const ThemeController &theme,
                       QWidget *parent = nullptr);

    bool isChecking() const { return m_isChecking; }
    QPushButton *button() const { return m_button; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void _startCheck();
    void _setChecking(bool checking);
    void retranslate();
    void renderColors();

    std::function<void()> m_onCheckForUpdates;
    const ThemeController &m_theme;
    bool m_isChecking = false;
    QTimer m_checkingLook;
    bool m_focusToReturn = false;
    QPointer<QWidget> m_focusTakenBy;
    QLabel *m_icon;
    QPushButton *m_button;
    QWidget *m_checkingContent;
    ProgressRing *m_ring;
    QLabel *m_checkingText;
};
