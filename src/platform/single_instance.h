#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

// One running program per user and display. The first start listens on a
// local socket named after the application id (and the display), in the
// user's private runtime folder; a later start asks it to come up and ends.
//
// The channel speaks lines: a later start sends one command word per line
// ("activate", "quick-add" or "pid"); "activate" and "quick-add" are
// answered "ok" and end the conversation, "pid" is answered "pid <number>"
// (the first instance's process id) and the next line may follow. Anything
// else ends the connection unanswered.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Primary,   // this process is the one instance now
        HandedOff, // another instance runs and took the request
        NoAnswer,  // another instance runs but did not answer
    };

    // What a later start asks of the running program.
    enum class Request {
        Activate, // come up (a plain second start)
        QuickAdd, // come up for quick entry
    };

    explicit SingleInstance(const QString &appId, QObject *parent = nullptr);
    ~SingleInstance() override;

    Outcome claim(Request request = Request::Activate);
    QString serverName() const { return m_serverName; }

    // Called by a later start with the running program's process id before
    // it sends its request (a desktop that only lets a program come to the
    // front when the caller allowed it needs that id first).
    void setOnPrimaryFound(std::function<void(qint64 processId)> onPrimaryFound)
    {
        m_onPrimaryFound = std::move(onPrimaryFound);
    }

signals:
    // Another start of the program asked this one to come up.
    void activationRequested();
    // Another start asked for the quick-add field (korvel-notes --quick-add).
    void quickAddRequested();

private:
    void listen();
    void serve(QLocalSocket *socket);
    bool answer(QLocalSocket *socket, const QByteArray &line);

    QString m_serverName;
    std::function<void(qint64)> m_onPrimaryFound;
    QLocalServer *m_server = nullptr;
};
