#include "platform/single_instance.h"

#include <QFileInfo>
#include <QThread>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString appId = QStringLiteral("io.korvel.Notes");

const QByteArray ownGreeting = "pid " + QByteArray::number(QCoreApplication::applicationPid()) + '\n';

// The first line a running instance sends on a new connection.
QByteArray greeting(QLocalSocket &socket)
{
    (void)QTest::qWaitFor([&] { return socket.canReadLine(); }, 5000);
    return socket.readLine();
}

// What another start of the program sends, from a socket of the test's own,
// after the running instance's greeting; the answer it got back.
QByteArray request(const QString &serverName, const QByteArray &message)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(2000))
        return "not connected";
    if (const QByteArray hello = greeting(socket); hello != ownGreeting)
        return "greeted with " + hello;
    socket.write(message);
    socket.flush();
    QByteArray answer;
    // The event loop of this process serves the other end meanwhile.
    (void)QTest::qWaitFor([&] {
        answer += socket.readAll();
        return answer.endsWith('\n') || socket.state() == QLocalSocket::UnconnectedState;
    }, 5000);
    return answer + socket.readAll();
}

} // namespace

// The one-instance lock on its own; the hand-off between two real starts of
// the program is tested with the program itself under Xvfb.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_runtime;

private slots:
    void init()
    {
        // A private runtime folder per test, as the session gives each user.
        m_runtime = std::make_unique<QTemporaryDir>();
        QVERIFY(m_runtime->isValid());
        QVERIFY(QFile::setPermissions(m_runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", m_runtime->path().toLocal8Bit());
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("DISPLAY", ":7");
    }

    void firstStartListensInThePrivateFolder()
    {
        SingleInstance instance(appId);
        QCOMPARE(instance.serverName(), m_runtime->filePath(QStringLiteral("io.korvel.Notes.:7.instance")));
        QCOMPARE(instance.claim(), SingleInstance::Outcome::Primary);
        const QFileInfo socket(instance.serverName());
        QVERIFY(socket.exists());
        // Only this user may talk to it.
        QCOMPARE(socket.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                 QFile::Permissions());
    }

    void activateRequestIsAnswered()
    {
        SingleInstance instance(appId);
        QCOMPARE(instance.claim(), SingleInstance::Outcome::Primary);
        QSignalSpy activations(&instance, &SingleInstance::activationRequested);
        QCOMPARE(request(instance.serverName(), "activate\n"), QByteArray("ok\n"));
        QCOMPARE(activations.count(), 1);
        QCOMPARE(request(instance.serverName(), "activate\n"), QByteArray("ok\n"));
        QCOMPARE(activations.count(), 2);
    }

    void otherMessagesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("unknown") << QByteArray("quit\n");
        QTest::newRow("activate with more") << QByteArray("activate now\n");
        QTest::newRow("too long") << QByteArray(4096, 'a');
        QTest::newRow("too long, then a line") << QByteArray(100, 'a') + "\nactivate\n";
    }

    void otherMessagesAreRefused()
    {
        QFETCH(QByteArray, message);

        SingleInstance instance(appId);
        QCOMPARE(instance.claim(), SingleInstance::Outcome::Primary);
        QSignalSpy activations(&instance, &SingleInstance::activationRequested);
        QCOMPARE(request(instance.serverName(), message), QByteArray());
        QCOMPARE(activations.count(), 0);
        // Still serving.
        QCOMPARE(request(instance.serverName(), "activate\n"), QByteArray("ok\n"));
        QCOMPARE(activations.count(), 1);
    }

    void silentPeerIsDropped()
    {
        SingleInstance instance(appId);
        QCOMPARE(instance.claim(), SingleInstance::Outcome::Primary);
        QLocalSocket silent;
        silent.connectToServer(instance.serverName());
        QVERIFY(silent.waitForConnected(2000));
        QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QLocalSocket::UnconnectedState, 10000);
    }

    void oneInstancePerDisplay()
    {
        SingleInstance first(appId);
        QCOMPARE(first.claim(), SingleInstance::Outcome::Primary);
        // Another session of the same user, on another display.
        qputenv("DISPLAY", ":8");
        SingleInstance other(appId);
        QCOMPARE(other.claim(), SingleInstance::Outcome::Primary);
        QVERIFY(other.serverName() != first.serverName());

        // The same display, named with its screen.
        qputenv("DISPLAY", ":7.0");
        QCOMPARE(SingleInstance(appId).serverName(), first.serverName());
        // A Wayland session names its display apart; X programs in it share it.
        qputenv("WAYLAND_DISPLAY", "/run/user/1000/wayland-1");
        QCOMPARE(SingleInstance(appId).serverName(),
                 m_runtime->filePath(QStringLiteral("io.korvel.Notes._run_user_1000_wayland-1.instance")));
    }

    void leftoverSocketOfACrashedStartIsTakenOver()
    {
        // A bound socket file that nobody listens on any more.
        const QString path = SingleInstance(appId).serverName();
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path));
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
        ::close(fd);
        QVERIFY(QFileInfo::exists(path));

        SingleInstance instance(appId);
        QCOMPARE(instance.claim(), SingleInstance::Outcome::Primary);
        QSignalSpy activations(&instance, &SingleInstance::activationRequested);
        QCOMPARE(request(instance.serverName(), "activate\n"), QByteArray("ok\n"));
        QCOMPARE(activations.count(), 1);
    }

    void greetingNamesTheRunningProcessFirst()
    {
        SingleInstance instance(appId);
        QCOMPARE(instance.claim(), SingleInstance::Outcome::Primary);
        QSignalSpy activations(&instance, &SingleInstance::activationRequested);
        QLocalSocket socket;
        socket.connectToServer(instance.serverName());
        QVERIFY(socket.waitForConnected(2000));
        // Before anything is asked, and without bringing anything up.
        QCOMPARE(greeting(socket), ownGreeting);
        QCOMPARE(activations.count(), 0);
    }

    // A running instance served from another thread, so that claim() in this
    // one can wait for its answers.
    void secondStartReadsTheGreeting_data()
    {
        QTest::addColumn<QByteArray>("greeting");
        QTest::addColumn<qint64>("processId"); // 0: not accepted
        QTest::newRow("process id") << QByteArray("pid 4242\n") << qint64(4242);
        QTest::newRow("largest process id") << QByteArray("pid 4294967294\n") << qint64(4294967294);
        QTest::newRow("zero") << QByteArray("pid 0\n") << qint64(0);
        QTest::newRow("negative") << QByteArray("pid -7\n") << qint64(0);
        QTest::newRow("any process") << QByteArray("pid 4294967295\n") << qint64(0);
        QTest::newRow("too large") << QByteArray("pid 99999999999999999999\n") << qint64(0);
        QTest::newRow("not a number") << QByteArray("pid 12a\n") << qint64(0);
        QTest::newRow("plus sign") << QByteArray("pid +12\n") << qint64(0);
        QTest::newRow("empty") << QByteArray("pid \n") << qint64(0);
        QTest::newRow("other word") << QByteArray("hello 12\n") << qint64(0);
        QTest::newRow("endless line") << QByteArray(4096, '1') << qint64(0);
    }

    void secondStartReadsTheGreeting()
    {
        QFETCH(QByteArray, greeting);
        QFETCH(qint64, processId);

        const QString name = SingleInstance(appId).serverName();
        QByteArray received;
        QThread thread;
        QLocalServer *server = new QLocalServer;
        QVERIFY(server->listen(name));
        server->moveToThread(&thread);
        connect(&thread, &QThread::finished, server, &QObject::deleteLater);
        connect(server, &QLocalServer::newConnection, server, [server, greeting, &received] {
            QLocalSocket *peer = server->nextPendingConnection();
            peer->write(greeting);
            connect(peer, &QLocalSocket::readyRead, peer, [peer, &received] {
                received += peer->readAll();
                if (received.endsWith('\n'))
                    peer->write("ok\n");
            });
        });
        thread.start();

        SingleInstance second(appId);
        const SingleInstance::Outcome outcome = second.claim();
        thread.quit();
        QVERIFY(thread.wait(5000));
        QCOMPARE(second.runningInstanceProcessId(), processId);
        if (processId != 0) {
            QCOMPARE(outcome, SingleInstance::Outcome::HandedOff);
            QCOMPARE(received, QByteArray("activate\n"));
        } else {
            // Nothing is asked of a peer that does not name a process.
            QCOMPARE(outcome, SingleInstance::Outcome::NoAnswer);
            QCOMPARE(received, QByteArray());
        }
    }

    void runningInstanceThatNeverAnswersIsReported()
    {
        // Listening, but its event loop never gets to answer (hung).
        QLocalServer hung;
        QVERIFY(hung.listen(SingleInstance(appId).serverName()));
        SingleInstance second(appId);
        QCOMPARE(second.claim(), SingleInstance::Outcome::NoAnswer);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
