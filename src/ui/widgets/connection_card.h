#pragma once

#include <QFrame>

class AppNotifier;
class QLabel;
class ThemeController;

// The settings pages' card about the connection: the server address, and the
// status, shown as connected without testing the connection. When this
// sign-in will not be remembered, a line under them says so.
class ConnectionCard : public QFrame
{
    Q_OBJECT

public:
    ConnectionCard(AppNotifier &notifier, const ThemeController &theme, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void render();
    void renderColors();

    AppNotifier &m_notifier;
    const ThemeController &m_theme;
    QLabel *m_serverTitle;
    QLabel *m_serverUrl;
    QLabel *m_statusTitle;
    QWidget *m_statusDot;
    QLabel *m_statusText;
};
