#include "platform/single_instance.h"

#include "platform/foreground_handoff.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

namespace {

const QByteArray activateRequest = "activate\n";
const QByteArray acknowledgement = "ok\n";
const QByteArray greetingPrefix = "pid ";
constexpr int connectTimeoutMs = 1000;
constexpr int answerTimeoutMs = 3000;
constexpr int lockTimeoutMs = 5000;
constexpr int maxRequestBytes = 64;

// A folder only this user can enter, so that no other user can listen in
// our place or talk to us.
QString privateFolder()
{
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
#else
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#endif
}

// The display the window shows on. A start on another display (another
// session of the same user) is not sent to a window it could not show.
QString displayName()
{
    QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty()) {
        name = qEnvironmentVariable("DISPLAY");
        // ":0.0" and ":0" are the same display.
        static const QRegularExpression screen(QStringLiteral("\\.\\d+$"));
        name.remove(screen);
    }
    return name.replace(u'/', u'_');
}

// One line of at most maxRequestBytes, waiting no longer than timeoutMs.
QByteArray readLine(QLocalSocket &socket, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!socket.canReadLine() && socket.bytesAvailable() <= maxRequestBytes) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return {};
    }
    return socket.readLine(maxRequestBytes + 1);
}

// "pid <decimal id>\n", the id a positive number that fits a process id.
qint64 processIdOf(const QByteArray &greeting)
{
    if (!greeting.startsWith(greetingPrefix) || !greeting.endsWith('\n'))
        return 0;
    const QByteArray digits = greeting.mid(greetingPrefix.size()).chopped(1);
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return 0;
    }
    bool ok = false;
    const qint64 id = digits.toLongLong(&ok);
    return ok && id > 0 && id <= 0xFFFFFFFE ? id : 0;
}

QString instanceName(const QString &appId)
{
    const QString display = displayName();
    return display.isEmpty() ? appId + QLatin1String(".instance")
                             : appId + u'.' + display + QLatin1String(".instance");
}

} // namespace

SingleInstance::SingleInstance(const QString &appId, QObject *parent)
    : QObject(parent)
    , m_serverName(QDir(privateFolder()).filePath(instanceName(appId)))
{
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Outcome SingleInstance::claim()
{
    // Two starts at the same moment must not both become the instance. (A
    // start that hangs holding the lock only delays the next one.)
    QLockFile lock(m_serverName + QLatin1String(".lock"));
    (void)lock.tryLock(lockTimeoutMs);

    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (socket.waitForConnected(connectTimeoutMs)) {
        if (!acceptGreeting(socket))
            return Outcome::NoAnswer;
        socket.write(activateRequest);
        const bool answered = socket.waitForBytesWritten(connectTimeoutMs)
                              && socket.waitForReadyRead(answerTimeoutMs)
                              && socket.readLine(maxRequestBytes) == acknowledgement;
        return answered ? Outcome::HandedOff : Outcome::NoAnswer;
    }
    listen();
    return Outcome::Primary;
}

bool SingleInstance::acceptGreeting(QLocalSocket &socket)
{
    m_runningInstancePid = processIdOf(readLine(socket, answerTimeoutMs));
    if (m_runningInstancePid == 0)
        return false;
    // Before the request: the instance brings its window up as soon as it reads it.
    allowForegroundHandoff(m_runningInstancePid);
    return true;
}

void SingleInstance::listen()
{
    // Nobody answered: a socket file left there belongs to a program that crashed.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            serve(socket);
    });
    // Without the socket the program still runs; only the hand-off is lost.
    m_server->listen(m_serverName);
}

void SingleInstance::serve(QLocalSocket *socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(answerTimeoutMs, socket, &QLocalSocket::abort);
    socket->write(greetingPrefix + QByteArray::number(QCoreApplication::applicationPid()) + '\n');
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > maxRequestBytes)
                socket->abort();
            return;
        }
        if (socket->readLine(maxRequestBytes + 1) != activateRequest) {
            socket->abort();
            return;
        }
        socket->write(acknowledgement);
        socket->disconnectFromServer();
        emit activationRequested();
    });
}
