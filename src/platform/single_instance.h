#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// One running program per user and display. The first start listens on a
// local socket named after the application id (and the display), in the
// user's private runtime folder; a later start asks it to come up and ends.
// The first instance greets every connection with its process id, so that a
// later start can pass it the right to take the foreground (Windows) before
// asking.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Primary,   // this process is the one instance now
        HandedOff, // another instance runs and took the request
        NoAnswer,  // another instance runs but did not answer
    };

    explicit SingleInstance(const QString &appId, QObject *parent = nullptr);
    ~SingleInstance() override;

    Outcome claim();
    QString serverName() const { return m_serverName; }
    // The process id the running instance announced to claim(); 0 when none.
    qint64 runningInstanceProcessId() const { return m_runningInstancePid; }

signals:
    // Another start of the program asked this one to come up.
    void activationRequested();

private:
    void listen();
    void serve(QLocalSocket *socket);
    bool acceptGreeting(QLocalSocket &socket);

    QString m_serverName;
    qint64 m_runningInstancePid = 0;
    QLocalServer *m_server = nullptr;
};
