// Signing in where no credential store can keep the token: this process
// points its session bus at nothing, so the real credential store fails as
// it does on a desktop without one.

#include "notifier/notifier_rig.h"
#include "support/run_task.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace NotifierTest;
using TestSupport::runTask;

class TestAppNotifierNoKeyring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::isolateUserFolders(); }
    void init() { forgetStoredSettings(); }
    void cleanup() { forgetStoredSettings(); }

    void signInWorksButIsNotRemembered();
};

void TestAppNotifierNoKeyring::signInWorksButIsNotRemembered()
{
    NotifierRig rig;
    QSignalSpy remembered(rig.notifier.get(), &AppNotifier::signInRememberedChanged);

    runTask(rig.n().login(rig.url(), F::email, F::password));

    // Signed in for this run, with no "Login failed".
    const AppState &state = rig.state();
    QVERIFY(state.isLoggedIn());
    QVERIFY(!state.isLoading());
    QCOMPARE(state.error(), std::nullopt);
    QCOMPARE(state.projects().size(), 2);
    QCOMPARE(rig.requestLines(), QStringList({line("POST", "/api/access-tokens"), line("GET", "/api/users/me"),
                                              line("GET", "/api/projects")}));
    // The screens learn that the sign-in will not be remembered.
    QVERIFY(!rig.storage->credentialStoreAvailable());
    QVERIFY(!rig.n().signInRemembered());
    QCOMPARE(rig.n().whyNotRemembered(), AppNotifier::NotRemembered::NoCredentialStore);
    QCOMPARE(remembered.size(), 1);
    QCOMPARE(remembered.first().first().toBool(), false);
    // The choices of this run still work with the token kept in memory.
    runTask(rig.n().selectProject(F::projectMain));
    runTask(rig.n().selectBoard(F::boardWithInbox));
    QCOMPARE(idsOf(rig.state().listCards()), QStringList{F::cardInbox});

    // The next start keeps the address, but the user signs in again.
    rig.restart();
    runTask(rig.n().loadSettings());
    QVERIFY(!rig.state().isLoggedIn());
    QCOMPARE(rig.state().serverUrl(), rig.url());
    QCOMPARE(rig.requestLines(), QStringList());
}

int main(int argc, char **argv)
{
    // A session bus address where no bus listens: the credential store
    // cannot be reached, as on a desktop that has none.
    QTemporaryDir nowhere;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + nowhere.filePath(QStringLiteral("no-bus")).toLocal8Bit());
    QCoreApplication app(argc, argv);
    TestAppNotifierNoKeyring test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app_notifier_no_keyring.moc"
