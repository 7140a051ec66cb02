#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

namespace {

const QByteArray activateRequest = "activate\n";
const QByteArray quickAddRequest = "quick-add\n";
const QByteArray pidRequest = "pid\n";
const QByteArray pidAnswerPrefix = "pid ";
const QByteArray acknowledgement = "ok\n";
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

namespace {

// One answer line from the running program, or "" when none came in time.
QByteArray readAnswer(QLocalSocket &socket)
{
    while (!socket.canReadLine()) {
        if (socket.bytesAvailable() > maxRequestBytes || !socket.waitForReadyRead(answerTimeoutMs))
            return {};
    }
    return socket.readLine(maxRequestBytes + 1);
}

// The process id out of a "pid <number>" answer; 0 when it is none.
qint64 processIdFrom(const QByteArray &answer)
{
    if (!answer.startsWith(pidAnswerPrefix) || !answer.endsWith('\n'))
        return 0;
    bool ok = false;
    const qint64 id = answer.mid(pidAnswerPrefix.size()).trimmed().toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

} // namespace

SingleInstance::Outcome SingleInstance::claim(Request request)
{
    // Two starts at the same moment must not both become the instance. (A
    // start that hangs holding the lock only delays the next one.)
    QLockFile lock(m_serverName + QLatin1String(".lock"));
    (void)lock.tryLock(lockTimeoutMs);

    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (socket.waitForConnected(connectTimeoutMs)) {
        if (m_onPrimaryFound) {
            socket.write(pidRequest);
            const qint64 id = socket.waitForBytesWritten(connectTimeoutMs) ? processIdFrom(readAnswer(socket)) : 0;
            if (id == 0)
                return Outcome::NoAnswer;
            m_onPrimaryFound(id);
        }
        socket.write(request == Request::QuickAdd ? quickAddRequest : activateRequest);
        const bool answered = socket.waitForBytesWritten(connectTimeoutMs) && readAnswer(socket) == acknowledgement;
        return answered ? Outcome::HandedOff : Outcome::NoAnswer;
    }
    listen();
    return Outcome::Primary;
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
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        while (socket->state() == QLocalSocket::ConnectedState) {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > maxRequestBytes)
                    socket->abort();
                return;
            }
            if (!answer(socket, socket->readLine(maxRequestBytes + 1))) {
                socket->abort();
                return;
            }
        }
    });
}

// Answers one request line; false for anything that is not one.
bool SingleInstance::answer(QLocalSocket *socket, const QByteArray &line)
{
    if (line == pidRequest) {
        socket->write(pidAnswerPrefix + QByteArray::number(QCoreApplication::applicationPid()) + '\n');
        socket->flush();
        return true;
    }
    const bool activate = line == activateRequest;
    if (!activate && line != quickAddRequest)
        return false;
    socket->write(acknowledgement);
    socket->disconnectFromServer();
    if (activate)
        emit activationRequested();
    else
        emit quickAddRequested();
    return true;
}
