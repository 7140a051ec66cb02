// What the program says it keeps is kept, whatever state the disk is in:
// the outbox and the settings against real file-system faults (a full
// tmpfs, a file size limit, read-only files and folders, unreadable files, a
// folder in a file's place), and a start while the server cannot be reached.

#include "notifier/notifier_rig.h"
#include "core/services/capture_outbox.h"
#include "core/services/capture_sender.h"
#include "support/file_faults.h"
#include "support/run_task.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace NotifierTest;
using TestSupport::runTask;

namespace {

Capture captureTitled(const QString &title)
{
    Capture capture;
    capture.id = Capture::newId();
    capture.serverUrl = QStringLiteral("http://127.0.0.1:1");
    capture.listId = F::listInbox;
    capture.title = title;
    capture.capturedAt = QDateTime::currentDateTimeUtc();
    return capture;
}

QStringList titlesIn(const QList<Capture> &captures)
{
    QStringList titles;
    for (const Capture &capture : captures)
        titles.append(capture.title);
    return titles;
}

// What a fresh start reads from the file.
QStringList titlesOnDisk(const QString &path)
{
    CaptureOutbox reader(path);
    reader.load();
    return titlesIn(reader.captures());
}

// The cards on the server with this title.
int cardsNamed(const NotifierRig &rig, const QString &title)
{
    return int(std::count_if(rig.server.data.cards.cbegin(), rig.server.data.cards.cend(),
                             [&](const TestSupport::ServerCard &card) { return card.name == title; }));
}

void forgetOutbox()
{
    const QString path = CaptureOutbox::defaultFilePath();
    QFile::setPermissions(QFileInfo(path).absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(path);
}

// Makes one kind of write fail until it is undone.
class WriteFault
{
public:
    WriteFault(const QString &kind, const QString &path) : m_kind(kind), m_path(path) {}
    ~WriteFault() { undo(); }

    bool apply()
    {
        const QString folder = QFileInfo(m_path).absolutePath();
        if (m_kind == QLatin1String("full disk"))
            return m_disk && m_disk->fill(0);
        if (m_kind == QLatin1String("file size limit")) {
            m_limit = std::make_unique<TestSupport::FileSizeLimit>(QFileInfo(m_path).size());
            return true;
        }
        if (m_kind == QLatin1String("read-only file"))
            return QFile::setPermissions(m_path, QFile::ReadOwner);
        // The program sets its folder's mode itself; only a folder it does not own stops it.
        return QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner)
            && QFile::setPermissions(m_path, QFile::ReadOwner);
    }

    void undo()
    {
        m_limit.reset();
        if (m_disk)
            m_disk->free();
        QFile::setPermissions(QFileInfo(m_path).absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }

    std::unique_ptr<TestSupport::SmallDisk> m_disk;

private:
    QString m_kind;
    QString m_path;
    std::unique_ptr<TestSupport::FileSizeLimit> m_limit;
};

} // namespace

class TestStorageFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::isolateUserFolders();
        QVERIFY(TestSupport::obeyFilePermissions());
        CaptureSender::setRetryPauses(std::chrono::milliseconds(50), std::chrono::milliseconds(400));
    }
    void init()
    {
        forgetStoredSettings();
        forgetOutbox();
    }
    void cleanup()
    {
        forgetStoredSettings();
        forgetOutbox();
    }

    void failedWriteKeepsTheFileAndSaysSo_data();
    void failedWriteKeepsTheFileAndSaysSo();
    void unreadableOutboxIsKeptAsideAndSaid_data();
    void unreadableOutboxIsKeptAsideAndSaid();
    void damagedOutboxIsSaid();
    void sentButNotRemovedIsNotSentTwice();
    void unreadableSettingsAreKeptAsideAndSaid_data();
    void unreadableSettingsAreKeptAsideAndSaid();
    void wrongTypesAreMissingSettings_data();
    void wrongTypesAreMissingSettings();
    void coldStartOffline();
};

void TestStorageFaults::failedWriteKeepsTheFileAndSaysSo_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("problem");
    QTest::newRow("full disk") << "full disk" << int(CaptureOutbox::DiskProblem::DiskFull);
    QTest::newRow("file size limit") << "file size limit" << int(CaptureOutbox::DiskProblem::Other);
    QTest::newRow("read-only file") << "read-only file" << int(CaptureOutbox::DiskProblem::NoPermission);
    QTest::newRow("read-only folder and file") << "read-only folder and file" << int(CaptureOutbox::DiskProblem::NoPermission);
}

// A write that fails never replaces the good file; the change waits in
// memory, is said, and is written once the disk takes it again.
void TestStorageFaults::failedWriteKeepsTheFileAndSaysSo()
{
    QFETCH(QString, fault);
    QFETCH(int, problem);
    if (const QString missing = TestSupport::fileFaultsMissing(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QTemporaryDir folder;
    const QString dataFolder = folder.filePath(QStringLiteral("data"));
    const QString path = dataFolder + QStringLiteral("/outbox.jsonl");
    WriteFault writeFault(fault, path);
    if (fault == QLatin1String("full disk")) {
        writeFault.m_disk = std::make_unique<TestSupport::SmallDisk>(dataFolder, 256 * 1024);
        if (!writeFault.m_disk->mounted())
            QSKIP("A tmpfs can be mounted only as root; the file size limit row stands for a full disk here");
    }

    CaptureOutbox outbox(path);
    outbox.setRewritePause(std::chrono::milliseconds(50));
    QVERIFY(outbox.load());
    const Capture one = captureTitled(QStringLiteral("one"));
    const Capture two = captureTitled(QStringLiteral("two"));
    QVERIFY(outbox.add(one));
    QVERIFY(outbox.add(two));
    QSignalSpy told(&outbox, &CaptureOutbox::diskStateChanged);

    QVERIFY(writeFault.apply());
    const Capture three = captureTitled(QStringLiteral("three"));
    QVERIFY(!outbox.add(three));
    QVERIFY(!outbox.remove(one.id));
    QCOMPARE(int(outbox.diskProblem()), problem);
    QVERIFY(!outbox.diskProblemText().isEmpty());
    QVERIFY(told.size() >= 1);
    // This run holds the new capture and knows the old one is gone ...
    QCOMPARE(titlesIn(outbox.captures()), QStringList({"two", "three"}));
    QVERIFY(!outbox.isOnDisk(three.id));
    QCOMPARE(titlesIn(outbox.notOnDisk()), QStringList({"three"}));
    // ... and the file is still the last good one, whole.
    writeFault.undo();
    QCOMPARE(titlesOnDisk(path), QStringList({"one", "two"}));

    // With room again, what is in memory goes to disk by itself.
    QTRY_COMPARE(int(outbox.diskProblem()), int(CaptureOutbox::DiskProblem::None));
    QVERIFY(outbox.isOnDisk(three.id));
    QCOMPARE(titlesOnDisk(path), QStringList({"two", "three"}));
}

void TestStorageFaults::unreadableOutboxIsKeptAsideAndSaid_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("mode 000") << "mode 000";
    QTest::newRow("folder in its place") << "folder";
}

// Never read as empty and written over: the file goes aside, the user is
// told where, and new captures are kept in a new file.
void TestStorageFaults::unreadableOutboxIsKeptAsideAndSaid()
{
    QFETCH(QString, fault);
    const QString missing = TestSupport::fileFaultsMissing();
    if (fault == QLatin1String("mode 000") && !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("outbox.jsonl"));
    {
        CaptureOutbox earlier(path);
        QVERIFY(earlier.add(captureTitled(QStringLiteral("earlier"))));
    }
    if (fault == QLatin1String("mode 000")) {
        QVERIFY(QFile::setPermissions(path, {}));
    } else {
        QVERIFY(QFile::rename(path, path + QStringLiteral(".moved")));
        QVERIFY(QDir().mkpath(path));
        QVERIFY(QFile::rename(path + QStringLiteral(".moved"), path + QStringLiteral("/inside")));
    }

    CaptureOutbox outbox(path);
    QVERIFY(!outbox.load());
    QCOMPARE(outbox.count(), 0);
    const QString aside = outbox.setAsidePath();
    QVERIFY2(aside.startsWith(path + QStringLiteral(".unreadable-")), qPrintable(aside));
    QVERIFY(QFileInfo::exists(aside));
    QVERIFY(!QFileInfo::exists(path));

    QVERIFY(outbox.add(captureTitled(QStringLiteral("new"))));
    QCOMPARE(titlesOnDisk(path), QStringList({"new"}));
    // What was there is still there, for the user to look at.
    const QString kept = fault == QLatin1String("mode 000") ? aside : aside + QStringLiteral("/inside");
    QVERIFY(QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(titlesOnDisk(kept), QStringList({"earlier"}));
    outbox.forgetSetAside();
    QVERIFY(outbox.setAsidePath().isEmpty());
}

void TestStorageFaults::damagedOutboxIsSaid()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("outbox.jsonl"));
    {
        CaptureOutbox earlier(path);
        QVERIFY(earlier.add(captureTitled(QStringLiteral("readable"))));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write("{\"id\":\"cut\",\"tit");
    file.close();

    CaptureOutbox outbox(path);
    QVERIFY(!outbox.load());
    QCOMPARE(titlesIn(outbox.captures()), QStringList({"readable"}));
    QVERIFY2(outbox.setAsidePath().startsWith(path + QStringLiteral(".damaged-")), qPrintable(outbox.setAsidePath()));
    QVERIFY(QFile(outbox.setAsidePath()).size() > 0);
}

// The card reached the server but the outbox could not be written to say so:
// this run does not send it again, nor does the next start.
void TestStorageFaults::sentButNotRemovedIsNotSentTwice()
{
    if (const QString missing = TestSupport::fileFaultsMissing(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    const QString title = QStringLiteral("Sent once only");
    const QString path = CaptureOutbox::defaultFilePath();
    {
        NotifierRig rig;
        rig.openBoard(F::boardWithInbox);
        rig.server.goDown();
        QSignalSpy deferred(&rig.n().captureSender(), &CaptureSender::deferred);
        rig.n().captureCard(title, std::nullopt, {}, {}, QStringLiteral("Board / Inbox"));
        QTRY_COMPARE(deferred.size(), 1);
        QVERIFY(rig.n().outbox().isOnDisk(rig.n().outbox().captures().first().id));

        WriteFault readOnly(QStringLiteral("read-only folder and file"), path);
        QVERIFY(readOnly.apply());
        QSignalSpy delivered(&rig.n().captureSender(), &CaptureSender::delivered);
        QVERIFY(rig.server.comeUp());
        rig.n().captureSender().kick();
        QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), 1, 10000);
        QCOMPARE(rig.n().outbox().count(), 0);
        QCOMPARE(rig.n().outbox().diskProblem(), CaptureOutbox::DiskProblem::NoPermission);
        rig.n().captureSender().kick();
        QTest::qWait(300);
        QCOMPARE(cardsNamed(rig, title), 1);
        QCOMPARE(titlesOnDisk(path), QStringList({title}));

        // The next start finds the card on the server instead of making another.
        readOnly.undo();
        rig.restart();
        QCOMPARE(rig.n().outbox().count(), 1);
        runTask(rig.n().loadSettings());
        QTRY_COMPARE_WITH_TIMEOUT(rig.n().outbox().count(), 0, 10000);
        QCOMPARE(cardsNamed(rig, title), 1);
    }
}

void TestStorageFaults::unreadableSettingsAreKeptAsideAndSaid_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("asideName");
    QTest::newRow("mode 000") << "mode 000" << ".unreadable-";
    QTest::newRow("folder in its place") << "folder" << ".unreadable-";
    QTest::newRow("not JSON") << "garbage" << ".broken-";
}

void TestStorageFaults::unreadableSettingsAreKeptAsideAndSaid()
{
    QFETCH(QString, fault);
    QFETCH(QString, asideName);
    StorageService first(credentialService());
    runTask(first.updateSettings({.selectedBoardId = QStringLiteral("b1"), .preferences = {.theme = QStringLiteral("dark")}}));
    const QString path = first.settingsLocation();
    const QString missing = TestSupport::settingsFileMissing(path);
    if (fault != QLatin1String("garbage") && !missing.isEmpty())
        QSKIP(qPrintable(missing));
    if (fault == QLatin1String("mode 000")) {
        QVERIFY(QFile::setPermissions(path, {}));
    } else if (fault == QLatin1String("folder")) {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
    } else {
        QSettings settings(path, QSettings::NativeFormat);
        settings.setValue(QStringLiteral("korvel_settings"), QStringLiteral("{not json"));
    }

    StorageService store(credentialService());
    QSignalSpy told(&store, &StorageService::settingsSetAside);
    AppSettings read;
    try {
        read = runTask(store.getSettings());
    } catch (const SettingsDecodeError &) {
        QCOMPARE(fault, QStringLiteral("garbage"));
    }
    QCOMPARE(read, AppSettings());
    QCOMPARE(told.size(), 1);
    const QString aside = store.setAsidePath();
    QVERIFY2(QFileInfo(aside).fileName().contains(asideName), qPrintable(aside));
    QVERIFY(QFileInfo::exists(aside));

    // The settings work again, and what was there is kept.
    runTask(store.updateSettings({.preferences = {.theme = QStringLiteral("light")}}));
    QCOMPARE(runTask(store.getSettings()).theme(), QStringLiteral("light"));
    QVERIFY(QFileInfo::exists(aside));
    QCOMPARE(told.size(), 1);
}

void TestStorageFaults::wrongTypesAreMissingSettings_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("address as a number") << QStringLiteral(R"({"serverUrl":123,"selectedBoardId":"%1"})");
    QTest::newRow("address as an object") << QStringLiteral(R"({"serverUrl":{"a":1},"selectedBoardId":"%1"})");
    QTest::newRow("address that is no URL") << QStringLiteral(R"({"serverUrl":"not an address","selectedBoardId":"%1"})");
}

// A stored sign-in whose address cannot be used leads to the sign-in screen,
// never to a half-signed-in quick-add screen without a board.
void TestStorageFaults::wrongTypesAreMissingSettings()
{
    QFETCH(QString, entry);
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    QSettings(rig.storage->settingsLocation(), QSettings::NativeFormat)
        .setValue(QStringLiteral("korvel_settings"), entry.arg(F::boardWithInbox));
    rig.restart();
    runTask(rig.n().loadSettings());
    QVERIFY(!rig.state().isLoggedIn());
    QCOMPARE(rig.state().selectedBoardId(), F::boardWithInbox);
}

// The server is down when the program starts: it says so, takes captures
// into the last board and list, and once the server answers loads everything
// and sends each capture once.
void TestStorageFaults::coldStartOffline()
{
    NotifierRig rig;
    rig.openBoard(F::boardWithInbox);
    QTRY_VERIFY(rig.stored().lastTarget().has_value());
    QCOMPARE(rig.stored().lastTarget()->boardId, F::boardWithInbox);
    const QString listName = rig.stored().lastTarget()->listName;

    rig.server.goDown();
    rig.restart();
    rig.n().setReconnectPauses(std::chrono::milliseconds(100), std::chrono::milliseconds(400));
    QSignalSpy offline(&rig.n(), &AppNotifier::offlineChanged);
    runTask(rig.n().loadSettings());
    QVERIFY(rig.state().isLoggedIn());
    QVERIFY(rig.n().isOffline());
    QVERIFY(rig.state().selectedBoard().has_value());
    QVERIFY(rig.state().selectedList().has_value());
    QCOMPARE(rig.state().selectedList()->name.value_or(QString()), listName);

    const QString title = QStringLiteral("Taken offline");
    QSignalSpy deferred(&rig.n().captureSender(), &CaptureSender::deferred);
    rig.n().captureCard(title, std::nullopt, {}, {}, QStringLiteral("Board / Inbox"));
    QTRY_COMPARE(deferred.size(), 1);
    QTest::qWait(500); // a few tries go unanswered
    QVERIFY(rig.n().isOffline());

    QSignalSpy delivered(&rig.n().captureSender(), &CaptureSender::delivered);
    QVERIFY(rig.server.comeUp());
    QTRY_VERIFY_WITH_TIMEOUT(!rig.n().isOffline(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), 1, 10000);
    QTRY_VERIFY(rig.state().currentUser().has_value());
    QTRY_VERIFY(!rig.state().projects().isEmpty());
    QTest::qWait(300);
    QCOMPARE(cardsNamed(rig, title), 1);
}

QTEST_GUILESS_MAIN(TestStorageFaults)
#include "tst_storage_faults.moc"
