/*
 * Sets up the notifier tests: a fake desktop that records each call as text, helpers that clear
 * the tests' stored settings, and NotifierRig, which starts the test server and builds a notifier
 * over a settings store, server client and update service aimed at it. Every state the notifier
 * publishes is appended to `published`. forgetHistory clears that list, the server's request log
 * and the desktop's calls together, so a test compares only what follows its setup. dump and
 * dumpPreferences turn a state into "name: value" lines for comparison, and Running lets a task go
 * on while the test checks whether it ended or threw.
 */
#include "notifier/notifier_rig.h"

#include "build_config.h"
#include "core/services/draft_store.h"
#include "support/run_task.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QtGlobal>

#include <type_traits>

using TestSupport::runTask;

namespace NotifierTest {

QCoro::Task<> RecordingDesktop::setMinimizeToTray(bool value)
{
    record(QStringLiteral("setMinimizeToTray(%1)").arg(value ? "true" : "false"));
    co_return;
}

QCoro::Task<> RecordingDesktop::setOpenAtLogin(bool enabled)
{
    record(QStringLiteral("setOpenAtLogin(%1)").arg(enabled ? "true" : "false"));
    co_return;
}

// The status returned is whatever hotkeyAnswer holds when the call is made, so a test sets it
// beforehand to choose the answer.
QCoro::Task<HotkeyStatus> RecordingDesktop::registerHotkey(QString hotkey)
{
    record(QStringLiteral("registerHotkey(%1)").arg(hotkey));
    co_return hotkeyAnswer;
}

void RecordingDesktop::record(const QString &call)
{
    // The call is appended before onCall runs, so the callback already finds it in `calls`.
    calls.append(call);
    if (onCall)
        onCall(call);
}

QString credentialService()
{
    // One entry per test program: ctest runs several of them at once against
    // the same Secret Service.
    return QString::fromLatin1(BuildConfig::appId) + u'.' + QCoreApplication::applicationName();
}

void forgetStoredSettings()
{
    StorageService store(credentialService());
    // Some tests put a folder where the settings file belongs.
    if (QFileInfo(store.settingsLocation()).isDir())
        QDir(store.settingsLocation()).removeRecursively();
    // The token goes through the same credential service the rigs use, so the next rig starts
    // signed out.
    runTask(store.clearAuth());
    TestSupport::removeSettingsAt(store.settingsLocation());
}

NotifierRig::NotifierRig()
{
    // The server must be up before buildNotifier, which reads url() for the update service.
    if (!server.start())
        qFatal("the test server did not start");
    // No draft of an earlier test, whose server may have had this address.
    QFile::remove(DraftStore::defaultFilePath());
    buildNotifier();
}

NotifierRig::~NotifierRig() = default;

QString NotifierRig::url() const
{
    return server.url().toString();
}

void NotifierRig::buildNotifier()
{
    // The old notifier was built over references to the old store, client and update service, so
    // it must go before they are replaced.
    notifier.reset();
    storage = std::make_unique<StorageService>(credentialService());
    api = std::make_unique<KorvelApi>();
    UpdateService::Options options;
    options.updateServerUrl = url();
    updates = std::make_unique<UpdateService>(options);
    notifier = std::make_unique<AppNotifier>(*api, *storage, *updates);
    notifier->setDesktopIntegration(&desktop);
    // The notifier is the connection's context, so a notifier dropped by restart stops appending
    // to `published`.
    QObject::connect(notifier.get(), &AppNotifier::stateChanged, notifier.get(),
                     [this] { published.append(notifier->state()); });
}

void NotifierRig::restart()
{
    // The stored settings and token stay as they were. History is cleared after the rebuild, so
    // nothing the rebuild logged or published counts against the test.
    buildNotifier();
    forgetHistory();
}

void NotifierRig::signIn()
{
    runTask(notifier->login(url(), F::email, F::password));
    // A failed sign-in stops the whole program here instead of failing later checks in confusing
    // ways.
    if (!state().isLoggedIn())
        qFatal("the fixture's user could not sign in");
    forgetHistory();
}

void NotifierRig::openBoard(const QString &boardId)
{
    signIn();
    // The board's project comes from the server's fixture data, and the project is selected before
    // the board within it.
    runTask(notifier->selectProject(server.data.board(boardId)->projectId));
    runTask(notifier->selectBoard(boardId));
    forgetHistory();
}

void NotifierRig::forgetHistory()
{
    server.clearRequests();
    published.clear();
    desktop.calls.clear();
}

QStringList NotifierRig::requestLines() const
{
    QStringList lines;
    for (const TestSupport::RecordedRequest &request : server.requests())
        lines.append(QString::fromLatin1(request.method) + u' ' + request.path);
    return lines;
}

AppSettings NotifierRig::stored() const
{
    // Reads through the rig's own store, the one the notifier writes to.
    return runTask(storage->getSettings());
}

namespace {

QString text(const std::optional<QString> &value)
{
    // Quoting keeps an empty string ("") apart from a missing value ((absent)).
    return value ? u'"' + *value + u'"' : QStringLiteral("(absent)");
}

QString text(const std::optional<AppError> &value)
{
    return value ? debugText(*value) : QStringLiteral("(absent)");
}

QString text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

template<typename Record>
QString text(const QList<Record> &records)
{
    return u'[' + idsOf(records).join(u',') + u']';
}

template<typename Pair>
QString pairs(const QList<Pair> &list)
{
    QStringList entries;
    for (const Pair &pair : list) {
        // Chosen at compile time: label pairs show cardId/labelId, any other pair type
        // cardId/userId, e.g. "[c1/u2,c3/u4]".
        if constexpr (std::is_same_v<Pair, CardLabel>)
            entries.append(pair.cardId + u'/' + pair.labelId);
        else
            entries.append(pair.cardId + u'/' + pair.userId);
    }
    return u'[' + entries.join(u',') + u']';
}

QString text(const QString &value)
{
    return value;
}

QStringList preferenceLines(const AppState &s)
{
    QStringList lines;
    // forEachPreference hands each field's key and member pointer, so adding a preference adds its
    // line without touching this code; the text overload is picked by the member's type.
    forEachPreference([&](const auto &field) {
        lines << QString::fromLatin1(field.key) + QStringLiteral(": ") + text(s.preferences().*field.value);
    });
    return lines;
}

} // namespace

QString dump(const AppState &s)
{
    QStringList lines = {
        QStringLiteral("isLoading: ") + text(s.isLoading()),
        QStringLiteral("error: ") + text(s.error()),
        QStringLiteral("isLoggedIn: ") + text(s.isLoggedIn()),
        QStringLiteral("serverUrl: ") + text(s.serverUrl()),
        QStringLiteral("currentUser: ") + text(s.currentUser() ? std::optional(s.currentUser()->id) : std::nullopt),
        QStringLiteral("projects: ") + text(s.projects()),
        QStringLiteral("boards: ") + text(s.boards()),
        QStringLiteral("boardMemberships: ") + QString::number(s.boardMemberships().size()),
        QStringLiteral("selectedProjectId: ") + text(s.selectedProjectId()),
        QStringLiteral("selectedBoardId: ") + text(s.selectedBoardId()),
        QStringLiteral("selectedListId: ") + text(s.selectedListId()),
        QStringLiteral("boardLists: ") + text(s.boardLists()),
        QStringLiteral("inboxList: ") + text(s.inboxList() ? std::optional(s.inboxList()->id) : std::nullopt),
        QStringLiteral("listCards: ") + text(s.listCards()),
        QStringLiteral("boardLabels: ") + text(s.boardLabels()),
        QStringLiteral("boardUsers: ") + text(s.boardUsers()),
        QStringLiteral("cardLabels: ") + pairs(s.cardLabels()),
        QStringLiteral("cardMemberships: ") + pairs(s.cardMemberships()),
    };
    lines += preferenceLines(s);
    return lines.join(u'\n');
}

QString dumpPreferences(const AppState &state)
{
    return preferenceLines(state).join(u'\n');
}

QString line(const char *method, const QString &path)
{
    return QString::fromLatin1(method) + u' ' + path;
}

// m_outcome is declared before m_task, so it exists when observe receives its shared copy, and
// either side keeps it alive.
Running::Running(QCoro::Task<> task)
    : m_outcome(std::make_shared<Outcome>())
    , m_task(observe(std::move(task), m_outcome))
{
}

QCoro::Task<> Running::observe(QCoro::Task<> task, std::shared_ptr<Outcome> outcome)
{
    // Any exception is kept instead of propagating, and done is set on both paths, so a test can
    // tell a throw from a normal end.
    try {
        co_await std::move(task);
    } catch (...) {
        outcome->failure = std::current_exception();
    }
    outcome->done = true;
}

} // namespace NotifierTest
