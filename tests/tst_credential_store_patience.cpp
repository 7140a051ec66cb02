#include "core/services/storage_service.h"
#include "support/run_task.h"
#include "support/test_env.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <chrono>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A credential store that takes every request and never answers, as one
// waiting for a password prompt nobody sees. Served on a private session bus
// of this test: the real store cannot be made to hang on purpose.
class SilentSecretService : public QDBusVirtualObject
{
public:
    int requests = 0;

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override
    {
        if (message.type() == QDBusMessage::MethodCallMessage)
            ++requests;
        return true; // taken, and no reply ever goes out
    }
    QString introspect(const QString &) const override { return {}; }
};

} // namespace

class TestCredentialStorePatience : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void hungStoreFallsBackToThisRun();

private:
    QProcess m_bus;
    SilentSecretService m_service;
};

void TestCredentialStorePatience::initTestCase()
{
    TestSupport::isolateUserFolders();
    m_bus.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
    QVERIFY(m_bus.waitForStarted());
    QTRY_VERIFY(m_bus.canReadLine());
    const QByteArray address = m_bus.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    // Before anything in this process has used the session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.isConnected());
    QVERIFY(bus.registerService(u"org.freedesktop.secrets"_s));
    QVERIFY(bus.registerVirtualObject(u"/org/freedesktop/secrets"_s, &m_service,
                                      QDBusConnection::SubPath));
}

void TestCredentialStorePatience::cleanupTestCase()
{
    m_bus.kill();
    m_bus.waitForFinished();
}

void TestCredentialStorePatience::hungStoreFallsBackToThisRun()
{
    StorageService::setCredentialStorePatience(300ms);
    StorageService storage(u"tst-credential-store-patience"_s);
    QSignalSpy availability(&storage, &StorageService::credentialStoreAvailableChanged);
    const AppSettings signedIn({.serverUrl = u"https://korvel.example.com"_s, .accessToken = u"t0ken"_s});

    QElapsedTimer clock;
    clock.start();
    TestSupport::runTask(storage.saveSettings(signedIn));
    // Else the test would pass without the store ever having hung.
    QVERIFY2(m_service.requests > 0, "The credential store library did not ask the Secret Service on this bus");
    QVERIFY(!storage.credentialStoreAvailable());
    QCOMPARE(availability.size(), 1);
    QVERIFY(!storage.credentialStoreError().isEmpty());

    // The sign-in is kept for this run, never written in the clear.
    const AppSettings read = TestSupport::runTask(storage.getSettings());
    QCOMPARE(read.accessToken(), std::optional<QString>(u"t0ken"_s));
    QCOMPARE(read.serverUrl(), signedIn.serverUrl());
    QFile file(storage.settingsLocation());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("t0ken"));
    // Well before the bus's own 25 s limit on a call.
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(TestCredentialStorePatience)
#include "tst_credential_store_patience.moc"
