#pragma once

#include <QFrame>

class AppNotifier;
class QLabel;

// The settings pages' card about the connection: the server address, and the
// status, shown as connected without testing the connection. When this
// sign-in will not be remembered, a line under them says so.
class ConnectionCard : public QFrame
{
    Q_OBJECT

public:
    explicit ConnectionCard(AppNotifier &notifier, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void render();
    void renderColors();

    AppNotifier &m_notifier;
    QLabel *m_serverTitle;
    QLabel *m_serverUrl;
    QLabel *m_statusTitle;
    QWidget *m_statusDot;
    QLabel *m_statusText;
};
