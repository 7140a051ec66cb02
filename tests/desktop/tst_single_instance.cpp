/*
 * Tests the one-instance lock: a first claim() listens on a socket named from the app id, the
 * display and XDG_RUNTIME_DIR and answers lines ("activate", "quick-add", "pid") by emitting
 * signals, while a later claim() connects and hands its request over. init() gives every test a
 * fresh owner-only runtime folder and DISPLAY :7, so each test computes the same name. request()
 * plays a later start from the test thread and needs this thread's event loop to let the listening
 * instance answer. ScriptedPeer plays a running program on its own thread with blocking waits, so
 * a later start's claim() can be answered without the test thread's event loop.
 */
#include "platform/single_instance.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <mutex>
#include <semaphore>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Part of every server name: with DISPLAY :7 the socket becomes io.korvel.Notes.:7.instance in the
// runtime folder.
const QString appId = QStringLiteral("io.korvel.Notes");

// What another start of the program sends, from a socket of the test's own;
// the answer it got back.
QByteArray request(const QString &serverName, const QByteArray &message)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    // A marker text rather than an empty array, so a failed connection cannot pass for a refusal,
    // which the tests expect as an empty answer.
    if (!socket.waitForConnected(2000))
        return "not connected";
    socket.write(message);
    // Pushes the bytes out now instead of leaving them for the event loop.
    socket.flush();
    QByteArray answer;
    // The event loop of this process serves the other end meanwhile.
    (void)QTest::qWaitFor([&] {
        answer += socket.readAll();
        // Stops at a newline-terminated answer or when the other end closes the connection, as it
        // does after a message it refuses.
        return answer.endsWith('\n') || socket.state() == QLocalSocket::UnconnectedState;
    }, 5000);
    // Picks up any bytes that arrived between the last poll and the end of the wait.
    return answer + socket.readAll();
}

// A running program played from another thread, answering a later start's
// lines from a script; records what it was sent.
class ScriptedPeer
{
public:
    // Blocks until serve() has called listen, so a claim() made right after construction finds the
    // server; waits at most 10 seconds.
    ScriptedPeer(const QString &serverName, QMap<QByteArray, QByteArray> answers)
        : m_thread([this, serverName, answers] { serve(serverName, answers); })
    {
        QVERIFY(m_listening.try_acquire_for(std::chrono::seconds(10)));
    }
    // The thread ends when the client disconnects, goes silent for 5 seconds or never connects
    // within 10 seconds, so the join is bounded.
    ~ScriptedPeer() { m_thread.join(); }

    // Returns a copy under the lock, since serve() appends from its own thread while QTRY_COMPARE
    // polls this.
    QList<QByteArray> received() const
    {
        const std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    // Serves exactly one connection, then returns; the server and socket live and die on the peer
    // thread.
    void serve(const QString &serverName, const QMap<QByteArray, QByteArray> &answers)
    {
        QLocalServer server;
        server.listen(serverName);
        // Released only after listen, which is what the constructor waits for.
        m_listening.release();
        if (!server.waitForNewConnection(10000))
            return;
        QLocalSocket *socket = server.nextPendingConnection();
        // Answers line by line for as long as the client keeps the connection; a line split across
        // reads is waited for until complete.
        while (socket->state() == QLocalSocket::ConnectedState) {
            while (!socket->canReadLine()) {
                if (!socket->waitForReadyRead(5000))
                    return;
            }
            const QByteArray line = socket->readLine();
            {
                const std::lock_guard lock(m_mutex);
                m_received.append(line);
            }
            // A line missing from the script gets "?\n".
            socket->write(answers.value(line, "?\n"));
            // Lets the answer leave before the loop reads or checks the state again.
            socket->waitForBytesWritten(5000);
        }
    }

    // Starts at zero, so the constructor's acquire blocks until serve() releases it.
    std::binary_semaphore m_listening{0};
    // Mutable so the const received() can lock it.
    mutable std::mutex m_mutex;
    QList<QByteArray> m_received;
    // Declared last, so the semaphore, mutex and list are constructed before the thread starts
    // using them.
    std::thread m_thread;
};

} // namespace

// The one-instance lock on its own; the hand-off between two real starts of
// the program is tested with the program itself under Xvfb.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    // Replaced in each init(), which deletes the previous folder together with any socket left in
    // it.
    std::unique_ptr<QTemporaryDir> m_runtime;

private slots:
    void init()
    {
        // A private runtime folder per test, as the session gives each user.
        m_runtime = std::make_unique<QTemporaryDir>();
        QVERIFY(m_runtime->isValid());
        // Owner-only, as a session's runtime folder is; the socket check in
        // firstStartListensInThePrivateFolder relies on a folder nobody else can enter.
        QVERIFY(QFile::setPermissions(m_runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", m_runtime->path().toLocal8Bit());
        // WAYLAND_DISPLAY takes precedence in the name (see oneInstancePerDisplay), so it is
        // cleared and DISPLAY fixed at :7 for a known name.
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("DISPLAY", ":7");
    }

    void firstStartListensInThePrivateFolder()
    {
        SingleInstance instance(appId);
        // The name is app id, display and ".instance", inside the runtime folder.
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
        // Each request uses a new connection; the count right after shows the signal was emitted
        // before "ok\n" came back.
        QCOMPARE(request(instance.serverName(), "activate\n"), QByteArray("ok\n"));
        QCOMPARE(activations.count(), 1);
        QCOMPARE(request(instance.serverName(), "activate\n"), QByteArray("ok\n"));
        QCOMPARE(activations.count(), 2);
    }

    // Rows: an unknown word, activate followed by more text on the line, 4096 bytes with no
    // newline at all, and a bad line followed by a good one on the same connection.
    void otherMessagesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("unknown") << QByteArray("quit\n");
        QTest::newRow("activate with more") << QByteArray("activate now\n");
        QTest::newRow("too long") << QByteArray(4096, 'a');
        // The activate after the first line gets neither an answer nor a signal: a refused line
        // ends the exchange.
        QTest::newRow("too long, then a line") << QByteArray(100, 'a') + "\nactivate\n";
    }

    void otherMessagesAreRefused()
    {
        QFETCH(QByteArray, message);

        SingleInstance instance(appId);
        QCOMPARE(instance.claim(), SingleInstance::Outcome::Primary);
        QSignalSpy activations(&instance, &SingleInstance::activationRequested);
        // Refused means no bytes at all, whether the server closes the connection or request()'s
        // 5-second wait runs out.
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
        // A client that never sends anything is disconnected by the server; the check allows it up
        // to 10 seconds.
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
        // A raw socket bound but never listened on and then closed leaves its file behind, so a
        // connection to that path is refused.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path));
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
        ::close(fd);
        QVERIFY(QFileInfo::exists(path));

        SingleInstance instance(appId);
        // Despite the file at the path, the claim ends Primary and the new socket serves, so a
        // stale file never blocks a first start.
        QCOMPARE(instance.claim(), SingleInstance::Outcome::Primary);
        QSignalSpy activations(&instance, &SingleInstance::activationRequested);
        QCOMPARE(request(instance.serverName(), "activate\n"), QByteArray("ok\n"));
        QCOMPARE(activations.count(), 1);
    }

    // quick-add emits only quickAddRequested; pid then activate on one connection shows the server
    // keeps a connection open after answering pid.
    void quickAddAndProcessIdRequests()
    {
        SingleInstance instance(appId);
        QCOMPARE(instance.claim(), SingleInstance::Outcome::Primary);
        QSignalSpy activations(&instance, &SingleInstance::activationRequested);
        QSignalSpy quickAdds(&instance, &SingleInstance::quickAddRequested);
        QCOMPARE(request(instance.serverName(), "quick-add\n"), QByteArray("ok\n"));
        QCOMPARE(quickAdds.count(), 1);
        QCOMPARE(activations.count(), 0);

        // The process id first, then a request on the same connection.
        QLocalSocket socket;
        socket.connectToServer(instance.serverName());
        QVERIFY(socket.waitForConnected(2000));
        socket.write("pid\n");
        // QTRY spins the event loop, which is what lets the instance in this same process answer.
        QTRY_VERIFY(socket.canReadLine());
        // The running program is this test process, so its own pid comes back.
        QCOMPARE(socket.readLine(), "pid " + QByteArray::number(QCoreApplication::applicationPid()) + '\n');
        socket.write("activate\n");
        QTRY_VERIFY(socket.canReadLine());
        QCOMPARE(socket.readLine(), QByteArray("ok\n"));
        QCOMPARE(activations.count(), 1);
        QCOMPARE(quickAdds.count(), 1);
    }

    // What a later start sends: its request, preceded by asking for the
    // running program's process id where it needs that.
    void laterStartSendsItsRequest_data()
    {
        QTest::addColumn<bool>("quickAdd");
        QTest::addColumn<bool>("wantsProcessId");
        QTest::addColumn<QByteArray>("pidAnswer");
        QTest::addColumn<QList<QByteArray>>("sent");
        // An int column, compared with int(later.claim(...)).
        QTest::addColumn<int>("outcome");
        using O = SingleInstance::Outcome;
        // "sent" is what the peer must have recorded; "pid x" is no number, so the claim gives up
        // with NoAnswer and never sends its request.
        QTest::newRow("plain start") << false << false << QByteArray() << QList<QByteArray>{"activate\n"} << int(O::HandedOff);
        QTest::newRow("quick add") << true << false << QByteArray() << QList<QByteArray>{"quick-add\n"} << int(O::HandedOff);
        QTest::newRow("process id first") << true << true << QByteArray("pid 4242\n")
                                          << QList<QByteArray>{"pid\n", "quick-add\n"} << int(O::HandedOff);
        QTest::newRow("no process id in the answer") << true << true << QByteArray("pid x\n")
                                                     << QList<QByteArray>{"pid\n"} << int(O::NoAnswer);
    }

    void laterStartSendsItsRequest()
    {
        QFETCH(bool, quickAdd);
        QFETCH(bool, wantsProcessId);
        QFETCH(QByteArray, pidAnswer);
        QFETCH(QList<QByteArray>, sent);
        QFETCH(int, outcome);

        SingleInstance later(appId);
        // Nobody listens at the name but the peer, which plays the running program; the "pid\n"
        // entry is only used by rows that ask for it.
        ScriptedPeer peer(later.serverName(), {{"pid\n", pidAnswer}, {"activate\n", "ok\n"}, {"quick-add\n", "ok\n"}});
        qint64 told = 0;
        // The callback receives the pid parsed from the answer; with no callback set no pid line
        // is sent, as the rows show.
        if (wantsProcessId)
            later.setOnPrimaryFound([&told](qint64 id) { told = id; });
        QCOMPARE(int(later.claim(quickAdd ? SingleInstance::Request::QuickAdd : SingleInstance::Request::Activate)),
                 outcome);
        // QTRY because the peer records on its own thread.
        QTRY_COMPARE(peer.received(), sent);
        // Worked through: "pid 4242\n" with a hand-off sets told to 4242; NoAnswer and rows
        // without a callback leave it 0.
        QCOMPARE(told, outcome == int(SingleInstance::Outcome::HandedOff) && wantsProcessId ? 4242 : 0);
    }

    void runningInstanceThatNeverAnswersIsReported()
    {
        // Listening, but its event loop never gets to answer (hung).
        QLocalServer hung;
        // Unlike the leftover socket, this one accepts connections; claim() runs on this thread,
        // so the server's event loop never answers.
        QVERIFY(hung.listen(SingleInstance(appId).serverName()));
        SingleInstance second(appId);
        // The claim neither hangs nor takes over the name: it reports NoAnswer.
        QCOMPARE(second.claim(), SingleInstance::Outcome::NoAnswer);
    }
};

// No GUI: a core application is enough for local sockets.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
