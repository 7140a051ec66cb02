// The quick-add draft on disk: real files in a temporary folder.

#include "core/services/draft_store.h"
#include "support/file_faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

Q_DECLARE_METATYPE(QuickAddDraft)
Q_DECLARE_METATYPE(DraftAccount)

using namespace Qt::StringLiterals;

namespace {

const DraftAccount ann{u"https://korvel.example"_s, u"1001"_s};
const DraftAccount bob{u"https://korvel.example"_s, u"1002"_s};
const DraftAccount annElsewhere{u"https://other.example"_s, u"1001"_s};

const QuickAddDraft full{
    .boardId = u"77"_s,
    .listId = u"inbox"_s,
    .title = u"Call the bank \u2013 \u00fcber \U0001F4B0"_s,
    .description = u"before noon\nand \"quoted\" text"_s,
    .labelIds = {u"5"_s, u"3"_s},
    .memberIds = {u"1002"_s},
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#ifdef Q_OS_UNIX
// The mode bits as the file system has them (0600, 0700).
int modeOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}
#endif

bool writeAll(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

class TestDraftStore : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;

    // A store over the test's file as a new start of the program has it.
    std::unique_ptr<DraftStore> restart(bool *loaded = nullptr)
    {
        auto store = std::make_unique<DraftStore>(m_path);
        const bool ok = store->load();
        if (loaded)
            *loaded = ok;
        return store;
    }

    void saveDraft(const DraftAccount &account, const QuickAddDraft &draft)
    {
        auto store = restart();
        store->setAccount(account);
        store->keep(draft);
        QVERIFY(store->flush());
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(u"data/korvel/draft.json"_s);
    }

    void roundTrip_data();
    void roundTrip();
    void anotherAccountsDraftIsNotGiven_data();
    void anotherAccountsDraftIsNotGiven();
    void storedSignInTakesTheLastDraftOfItsServer();
    void typedBeforeTheUserIsKnownIsTheirs();
    void emptiedFormRemovesTheDraft();
    void typingIsWrittenAfterThePauseOrAtOnce();
    void damagedFileIsIgnored_data();
    void damagedFileIsIgnored();
    void unwritableDraftIsNotClaimedSaved_data();
    void unwritableDraftIsNotClaimedSaved();
};

void TestDraftStore::roundTrip_data()
{
    QTest::addColumn<QuickAddDraft>("draft");
    QTest::newRow("title only") << QuickAddDraft{.title = u"Milk"_s};
    QTest::newRow("description only") << QuickAddDraft{.description = u"a thought\n"_s};
    QTest::newRow("labels only, on a board") << QuickAddDraft{.boardId = u"77"_s, .labelIds = {u"5"_s}};
    QTest::newRow("everything") << full;
}

// What was typed is there again at the next start, and no one but the owner
// can read it.
void TestDraftStore::roundTrip()
{
    QFETCH(QuickAddDraft, draft);
    saveDraft(ann, draft);

    auto store = restart();
    QVERIFY(store->setAccount(ann));
    QCOMPARE(store->draft(), draft);
    QCOMPARE(store->account(), ann);
#ifdef Q_OS_UNIX
    // On Windows the user's own application data folder keeps it private.
    QCOMPARE(modeOf(m_path), 0600);
    QCOMPARE(modeOf(QFileInfo(m_path).absolutePath()), 0700);
#endif
    QVERIFY(!readAll(m_path).isEmpty());
}

void TestDraftStore::anotherAccountsDraftIsNotGiven_data()
{
    QTest::addColumn<DraftAccount>("other");
    QTest::newRow("another user, same server") << bob;
    QTest::newRow("same user id, another server") << annElsewhere;
    QTest::newRow("a new sign-in, user not known yet") << DraftAccount{ann.serverUrl, QString()};
    QTest::newRow("no one signed in") << DraftAccount{};
}

// Shown only to its own account, and kept for it while another one writes.
void TestDraftStore::anotherAccountsDraftIsNotGiven()
{
    QFETCH(DraftAccount, other);
    saveDraft(ann, full);

    auto store = restart();
    QVERIFY(!store->setAccount(other));
    QVERIFY(store->draft().isEmpty());
    const QuickAddDraft theirs{.title = u"Someone else's"_s};
    store->keep(theirs);
    QVERIFY(store->flush());

    store = restart();
    QVERIFY(store->setAccount(ann));
    QCOMPARE(store->draft(), full);
    if (!other.userId.isEmpty()) {
        QVERIFY(store->setAccount(other));
        QCOMPARE(store->draft(), theirs);
    }
}

// A start with a stored sign-in shows the draft written last on its server
// before the server says who it is; once it has, the right one is shown.
void TestDraftStore::storedSignInTakesTheLastDraftOfItsServer()
{
    const QuickAddDraft bobs{.title = u"Bob's"_s};
    saveDraft(ann, full);
    saveDraft(annElsewhere, QuickAddDraft{.title = u"Elsewhere"_s});
    saveDraft(bob, bobs);

    auto store = restart();
    QVERIFY(store->setAccount({ann.serverUrl, QString()}, DraftStore::Unknown::AssumeLast));
    QCOMPARE(store->draft(), bobs);
    QVERIFY(!store->setAccount(bob));
    QCOMPARE(store->draft(), bobs);

    store = restart();
    QVERIFY(store->setAccount({ann.serverUrl, QString()}, DraftStore::Unknown::AssumeLast));
    QVERIFY(store->setAccount(ann));
    QCOMPARE(store->draft(), full);
}

void TestDraftStore::typedBeforeTheUserIsKnownIsTheirs()
{
    auto store = restart();
    store->setAccount({ann.serverUrl, QString()});
    const QuickAddDraft typed{.title = u"Quick"_s};
    store->keep(typed);
    QVERIFY(!store->setAccount(ann));
    QCOMPARE(store->draft(), typed);
    QVERIFY(store->flush());

    store = restart();
    QVERIFY(store->setAccount(ann));
    QCOMPARE(store->draft(), typed);
    // Not left behind as anyone's whose sign-in is not known yet.
    QVERIFY(!readAll(m_path).contains(R"("userId":"")"));
}

// The capture is taken: the form is empty, and so is the draft on disk.
void TestDraftStore::emptiedFormRemovesTheDraft()
{
    const QuickAddDraft bobs{.title = u"Bob's"_s};
    saveDraft(ann, full);
    saveDraft(bob, bobs);
    auto store = restart();
    store->setAccount(ann);
    store->keep(QuickAddDraft{.boardId = full.boardId, .listId = full.listId});
    QVERIFY(store->flush());

    QVERIFY(!readAll(m_path).contains("Call the bank"));
    store = restart();
    QVERIFY(!store->setAccount(ann));
    QVERIFY(store->draft().isEmpty());
    QVERIFY(store->setAccount(bob));
    QCOMPARE(store->draft(), bobs);
}

// Typing does not write at every key; what was typed reaches the disk after
// the pause without anything else happening, or at once when asked.
void TestDraftStore::typingIsWrittenAfterThePauseOrAtOnce()
{
    auto store = std::make_unique<DraftStore>(m_path);
    store->setDelay(std::chrono::milliseconds(200));
    store->setAccount(ann);
    store->keep(QuickAddDraft{.title = u"M"_s});
    store->keep(QuickAddDraft{.title = u"Mi"_s});
    // Nothing written while the keys come.
    QVERIFY(!QFile::exists(m_path));
    QVERIFY(!store->isSaved());
    QTRY_VERIFY_WITH_TIMEOUT(store->isSaved(), 10000);
    QVERIFY(readAll(m_path).contains("\"Mi\""));

    store->setDelay(std::chrono::hours(1));
    store->keep(QuickAddDraft{.title = u"Milk"_s});
    QVERIFY(!readAll(m_path).contains("Milk"));
    QVERIFY(store->flush());
    QVERIFY(readAll(m_path).contains("Milk"));

    store->keep(QuickAddDraft{.title = u"Milk and bread"_s});
    store.reset();
    QVERIFY(readAll(m_path).contains("Milk and bread"));
}

void TestDraftStore::damagedFileIsIgnored_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("keepsTheReadable");
    QTest::newRow("not JSON") << QByteArray("\x00\xff garbage", 10) << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("cut short") << QByteArray(R"({"format":"korvel-notes-draft","version":1,"drafts":[{"serverUrl":"htt)")
                               << false;
    QTest::newRow("another format") << QByteArray(R"({"format":"something-else","version":1,"drafts":[]})") << false;
    QTest::newRow("a newer version") << QByteArray(R"({"format":"korvel-notes-draft","version":9,"drafts":[]})") << false;
    QTest::newRow("an entry of wrong types")
        << QByteArray(R"({"format":"korvel-notes-draft","version":1,"drafts":[)"
                      R"({"serverUrl":"https://korvel.example","userId":1001,"title":{}},)"
                      R"({"serverUrl":"https://korvel.example","userId":"1002","boardId":"","listId":"",)"
                      R"("title":"Bob's","description":"","labelIds":[],"memberIds":[]}]})")
        << true;
}

// Never a crash and never a wrong draft; the text is kept aside for a look,
// what could be read is offered, and new drafts are written as usual.
void TestDraftStore::damagedFileIsIgnored()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, keepsTheReadable);
    QVERIFY(QDir().mkpath(QFileInfo(m_path).absolutePath()));
    QVERIFY(writeAll(m_path, text));

    bool loaded = true;
    auto store = restart(&loaded);
    QVERIFY(!loaded);
    QVERIFY(!store->setAccount(ann));
    QVERIFY(store->draft().isEmpty());
    QCOMPARE(store->setAccount(bob), keepsTheReadable);
    const QStringList aside = QDir(QFileInfo(m_path).absolutePath()).entryList({u"draft.json.damaged-*"_s});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(readAll(QFileInfo(m_path).absolutePath() + u'/' + aside.constFirst()), text);

    store->setAccount(ann);
    store->keep(full);
    QVERIFY(store->flush());
    store = restart(&loaded);
    QVERIFY(loaded);
    QVERIFY(store->setAccount(ann));
    QCOMPARE(store->draft(), full);
}

void TestDraftStore::unwritableDraftIsNotClaimedSaved_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("a file where the folder belongs") << u"folder"_s;
    QTest::newRow("disk full") << u"full"_s;
}

// A write that fails says so, leaves the last good file as it was, and is
// made again with the next one once it can be.
void TestDraftStore::unwritableDraftIsNotClaimedSaved()
{
    QFETCH(QString, cause);
    if (const QString missing = TestSupport::fileFaultsMissing(); cause == u"full" && !missing.isEmpty())
        QSKIP(qPrintable(missing));
    const QuickAddDraft good{.title = u"Good"_s};
    const QuickAddDraft large{.title = QString(20000, u'x')};
    const QString folder = QFileInfo(m_path).absolutePath();
    if (cause == u"folder")
        QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()) && writeAll(folder, "in the way"));
    else
        saveDraft(ann, good);
    const QByteArray before = readAll(m_path);

    auto store = restart();
    store->setAccount(ann);
    {
        // A full disk as a writer meets it (permissions would not stop a
        // test that runs as root).
        std::optional<TestSupport::FileSizeLimit> limit;
        if (cause == u"full")
            limit.emplace(4096);
        store->keep(large);
        QVERIFY(!store->flush());
        QVERIFY(!store->isSaved());
    }
    QCOMPARE(readAll(m_path), before);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), cause == u"full" ? 1 : 0);

    if (cause == u"folder")
        QVERIFY(QFile::remove(folder));
    QVERIFY(store->flush());
    QVERIFY(store->isSaved());
    store = restart();
    QVERIFY(store->setAccount(ann));
    QCOMPARE(store->draft(), large);
}

QTEST_GUILESS_MAIN(TestDraftStore)
#include "tst_draft_store.moc"
