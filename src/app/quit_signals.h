#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the requests to end that the system sends a program (SIGTERM at
// shutdown or from `kill`, SIGINT from a terminal, SIGHUP when the terminal
// or session goes) into quitRequested(), delivered from the event loop, so
// that the program quits as through its own Quit and writes what it holds.
// Once one has arrived, a second one ends the program at once, should the
// quit itself hang. Windows sends none of these: there it never fires.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

Q_SIGNALS:
    void quitRequested();

private:
    void _received();

    QSocketNotifier *m_notifier = nullptr;
};
