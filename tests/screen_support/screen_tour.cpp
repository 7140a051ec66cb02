/*
 * Drives the program through its screens for screenshot and layout checks. A Program holds the
 * services and test server once for any number of tours. Each run builds a fresh ProgramWindow
 * around them. A Walk steps through login, selection, quick-add, cards and settings in that order,
 * since each stage needs the state the one before leaves: signed in, then a project, a board and a
 * list. Every stop settles the theme fade and finite animations, hands the window to the visitor
 * and counts the stop; sheets and dialogs are opened, visited and closed again so the next stop
 * sees the bare screen.
 */
#include "screen_support/screen_tour.h"

#include "app/app_navigator.h"
#include "ui/l10n/language_manager.h"
#include "core/providers/app_notifier.h"
#include "ui/screens/about_screen.h"
#include "ui/screens/card_edit_sheet.h"
#include "ui/screens/cards_screen.h"
#include "ui/widgets/delete_card_dialog.h"
#include "ui/widgets/label_picker_sheet.h"
#include "ui/screens/list_picker_sheet.h"
#include "ui/screens/main_screen.h"
#include "ui/widgets/member_picker_sheet.h"
#include "ui/screens/outbox_screen.h"
#include "ui/widgets/page_stack.h"
#include "ui/screens/settings_screen.h"
#include "ui/screens/settings_tab_bar.h"
#include "ui/screens/simple_settings_page.h"
#include "ui/screens/update_dialog.h"
#include "core/services/korvel_api.h"
#include "core/services/storage_service.h"
#include "core/services/update_service.h"
#include "core/services/url_launcher.h"
#include "support/run_task.h"
#include "support/test_server.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/avatar_loader.h"
#include "ui/widgets/hotkey_picker_dialog.h"

#include <QAbstractAnimation>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

namespace ScreenTour {

using TestSupport::runTask;
using F = TestSupport::TestServer::Fixture;

// A port on this computer where nothing listens.
quint16 closedPort()
{
    // QTcpServer picks a free port when none is given. The probe stops listening when it goes out
    // of scope on return, so nothing listens on the port handed back.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// Claims every address can be opened and reports each open as done, without opening or recording
// anything.
class NoBrowser : public UrlLauncher
{
public:
    bool canOpen(const QUrl &) const override { return true; }
    bool open(const QUrl &) override { return true; }
};

// Declared outside the anonymous namespace because Tour's header names it and holds it through a
// unique_ptr. Members are built in declaration order before the constructor body and destroyed in
// reverse. So the notifier goes before the storage and update services it refers to, and the theme
// and avatar loader go last.
class Program
{
public:
    Program()
    {
        // The server must start before the update service is made, because the update options take
        // the server's address. A server that fails to start ends the process.
        if (!server.start())
            qFatal("the test server did not start");
        storage = std::make_unique<StorageService>(QStringLiteral("korvel-screen-tour"));
        UpdateService::Options options;
        options.updateServerUrl = server.url().toString();
        updates = std::make_unique<UpdateService>(options);
        // The notifier is made last, as it takes references to the API, storage and update
        // services.
        notifier = std::make_unique<AppNotifier>(api, *storage, *updates);
    }

    // The program's look and avatars; they go last.
    ThemeController theme;
    AvatarLoader avatars;
    TestSupport::TestServer server;
    KorvelApi api;
    std::unique_ptr<StorageService> storage;
    std::unique_ptr<UpdateService> updates;
    std::unique_ptr<AppNotifier> notifier;
    // The tour never opens a page in the browser.
    std::shared_ptr<UrlLauncher> launcher = std::make_shared<NoBrowser>();
    LanguageManager languages;
};

namespace {

// The program's window as the root view builds it: one page stack whose
// base is the screen chooser, with the pages the quick-add screen opens.
class ProgramWindow
{
public:
    // Builds the window afresh for each tour. The window owns the layout and page stack as their
    // Qt parent, so destroying the unique_ptr takes them with it.
    ProgramWindow(Program &p, QSize size)
    {
        window = std::make_unique<QWidget>();
        window->resize(size);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        pages = new PageStack(window.get());
        navigator = new AppNavigator(*p.notifier, *p.updates, p.theme, p.avatars, p.launcher, pages);
        pages->setBaseScreen(navigator);
        layout->addWidget(pages);
        // Without this connection, the pages the quick-add screen asks for would never open.
        QObject::connect(navigator, &AppNavigator::pageRequested, pages, &PageStack::push);
        window->show();
        // A window that is not exposed only warns, and the walk goes on.
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the window was not exposed");
    }


    // Pushes the page and hands the same pointer back, so callers can keep it, as settings() does
    // to reach its tab bar.
    QWidget *push(QWidget *page)
    {
        pages->push(page);
        return page;
    }

    std::unique_ptr<QWidget> window;
    PageStack *pages = nullptr;
    AppNavigator *navigator = nullptr;
};

class Walk
{
public:
    // Initialisation follows declaration order, so the window is built after the references it
    // uses. The options and visitor are held by reference and must outlive the walk, as they do
    // inside Tour::run.
    Walk(Program &program_, const Options &options_, const Visitor &visit)
        : p(program_), options(options_), visitor(visit), program(program_, options_.windowSize)
    {
    }

    // `dialog` goes to the visitor unchanged; the sheet and dialog helpers leave it null because
    // they draw inside the window.
    void visit(const QString &stop, QWidget *dialog = nullptr)
    {
        settle(p.theme, options.settleMs);
        // A loaded machine may still be sliding a sheet in: wait until every
        // animation that ends has ended (busy rings turn for ever).
        const auto moving = [this] {
            const auto animations = program.window->findChildren<QAbstractAnimation *>();
            return std::any_of(animations.begin(), animations.end(), [](const QAbstractAnimation *animation) {
                // A loop count of -1 is Qt's mark for an animation that repeats without end.
                return animation->state() == QAbstractAnimation::Running && animation->loopCount() != -1;
            });
        };
        // The wait uses qWaitFor's default of five seconds. Past that, the stop is still visited,
        // with a warning.
        if (!QTest::qWaitFor([&moving] { return !moving(); }))
            qWarning("an animation did not end");
        // The count goes up only after the visitor returns, so run reports how many stops were
        // handed over.
        visitor(program.window.get(), stop, dialog);
        ++stops;
    }

    template<typename Sheet>
    void visitSheet(Sheet *sheet, const QString &stop)
    {
        // Opened, visited and dismissed in one go. The settle after dismissal lets the sheet leave
        // before the next stop.
        sheet->open();
        visit(stop);
        sheet->dismiss();
        settle(p.theme, options.settleMs);
    }

    void visitDialog(OverlayDialog *dialog, const QString &stop)
    {
        // Rejected rather than accepted, so no dialog action runs. The visitor gets a null dialog
        // because the overlay is drawn inside the window.
        dialog->open();
        visit(stop);
        dialog->reject();
        settle(p.theme, options.settleMs);
    }

    void login();
    void selection();
    void quickAdd();
    void cards();
    void settings();

    Program &p;
    const Options &options;
    const Visitor &visitor;
    ProgramWindow program;
    // Raised once per visit; Tour::run returns it.
    int stops = 0;
};

void Walk::login()
{
    // The walk begins signed out, because run logs out first, so the first stop is the address
    // stage of the login screen.
    visit(QStringLiteral("login"));
    // The second stage, reached as a user reaches it.
    QWidget *screen = program.navigator->currentScreen();
    auto *server = screen->findChild<QLineEdit *>(QStringLiteral("serverField"));
    auto *proceed = screen->findChild<QPushButton *>(QStringLiteral("continueButton"));
    auto *error = screen->findChild<QLabel *>(QStringLiteral("errorMessage"));
    // If any of these named widgets is missing, the remaining login stops are skipped and the tour
    // goes on with fewer stops.
    if (!server || !proceed || !error)
        return;
    // The same error label serves both the failed server check and the refused sign-in below.
    const auto errorShown = [error] { return error->isVisible(); };
    // The longest failure: a local address without a scheme where nothing
    // listens, with the address tried and plain HTTP offered.
    server->setText(QStringLiteral("localhost:%1").arg(closedPort()));
    proceed->click();
    // Given 20 seconds instead of the default five, since this failure takes the longest to
    // report.
    if (!QTest::qWaitFor(errorShown, 20000))
        qWarning("the failed server check showed no error");
    visit(QStringLiteral("login-error"));

    // The real server's address moves the screen to its second stage, where the email field
    // becomes visible.
    server->setText(p.server.url().toString());
    proceed->click();
    const auto credentialsShown = [screen] {
        const auto *email = screen->findChild<QLineEdit *>(QStringLiteral("emailField"));
        return email && email->isVisible();
    };
    if (!QTest::qWaitFor(credentialsShown))
        qWarning("the server check did not succeed");
    visit(QStringLiteral("login-credentials"));

    auto *user = screen->findChild<QLineEdit *>(QStringLiteral("emailField"));
    auto *password = screen->findChild<QLineEdit *>(QStringLiteral("passwordField"));
    auto *signIn = screen->findChild<QPushButton *>(QStringLiteral("signInButton"));
    if (!user || !password || !signIn)
        return;
    // The fixture's username with a wrong password, so the server refuses and the credential stage
    // shows its error.
    user->setText(F::username);
    password->setText(QStringLiteral("not the password"));
    signIn->click();
    if (!QTest::qWaitFor(errorShown))
        qWarning("the refused sign-in showed no error");
    visit(QStringLiteral("login-credentials-error"));
}

void Walk::selection()
{
    // Run has signed in without a project, so the chooser lists projects. The simple settings page
    // is pushed over it and popped before a project is chosen, which turns the chooser to boards.
    visit(QStringLiteral("select-projects"));
    program.push(new SimpleSettingsPage(*p.notifier, p.theme));
    visit(QStringLiteral("simple-settings"));
    program.pages->pop();
    runTask(p.notifier->selectProject(F::projectMain));
    visit(QStringLiteral("select-boards"));
}

void Walk::quickAdd()
{
    // A board and its inbox list are chosen through the notifier so the quick-add screen comes up.
    // Its stop is taken first with the inbox list, then with an ordinary list.
    runTask(p.notifier->selectBoard(F::boardWithInbox));
    runTask(p.notifier->selectList(F::listInbox));
    visit(QStringLiteral("quick-add-inbox"));
    runTask(p.notifier->selectList(F::listTodo));
    visit(QStringLiteral("quick-add"));

    // A missing quick-add screen ends the process, since every later stop of this stage needs it.
    auto *screen = qobject_cast<MainScreen *>(program.navigator->currentScreen());
    if (!screen)
        qFatal("the quick-add screen did not come");
    // One copy of the state feeds every picker. The empty variant replaces only the board's lists,
    // with an empty list.
    const AppState state = p.notifier->state();
    visitSheet(new ListPickerSheet(screen, state, p.theme), QStringLiteral("list-picker"));
    visitSheet(new ListPickerSheet(screen, state.copyWith({.boardLists = QList<BoardList>{}}), p.theme),
               QStringLiteral("list-picker-empty"));
    // One named and one unnamed label are passed in as chosen. The pickers take the lists by
    // pointer.
    QStringList labels{F::labelFeature, F::labelUnnamed};
    visitSheet(new LabelPickerSheet(screen, state.boardLabels(), &labels, p.theme), QStringLiteral("label-picker"));
    QStringList members{F::userMe};
    visitSheet(new MemberPickerSheet(screen, state.boardUsers(), &members, p.theme, p.avatars),
               QStringLiteral("member-picker"));

    program.push(new OutboxScreen(*p.notifier, p.theme));
    visit(QStringLiteral("outbox"));
    program.pages->pop();
}

void Walk::cards()
{
    // The cards page stays pushed while its sheet and dialog are shown over it, and is popped at
    // the end.
    QWidget *cards = program.push(new CardsScreen(*p.notifier, p.launcher, p.theme, p.avatars));
    visit(QStringLiteral("cards"));

    // The edit sheet starts with the labels and members the fixture card already has, read from
    // the state as ids.
    const AppState state = p.notifier->state();
    QStringList labelIds;
    for (const Label &label : state.getCardLabels(F::cardWithLabels))
        labelIds.append(label.id);
    QStringList memberIds;
    for (const User &user : state.getCardUsers(F::cardWithLabels))
        memberIds.append(user.id);
    const QString name = QStringLiteral("Write release notes");
    const QString description = QStringLiteral("Collect the changes since 1.4 and write them up for the blog.");
    // The empty callback means saving from the sheet does nothing during the tour.
    visitSheet(new CardEditSheet(cards, F::cardWithLabels, name, description, labelIds, memberIds, [] {}, *p.notifier,
                                 p.launcher, p.theme, p.avatars),
               QStringLiteral("card-edit-sheet"));
    visitDialog(new DeleteCardDialog(p.theme, cards, name), QStringLiteral("delete-dialog"));
    program.pages->pop();
}

void Walk::settings()
{
    // The static_cast holds because push returns the very page just created.
    auto *settings = static_cast<SettingsScreen *>(program.push(new SettingsScreen(*p.notifier, *p.updates, p.theme)));
    visit(QStringLiteral("settings-general"));
    // The language changed while the page is open: everything re-labels
    // and must still fit.
    if (options.language != QLatin1String("en")) {
        // Switching to English and back makes every label retranslate while the page is open.
        p.languages.setLanguage(QStringLiteral("en"));
        settle(p.theme, options.settleMs);
        p.languages.setLanguage(options.language);
        visit(QStringLiteral("settings-general-relabelled"));
    }

    // The callback ignores the chosen hotkey, so picking one changes nothing.
    auto *picker = new HotkeyPickerDialog(p.notifier->state().hotkey(), [](const QString &) {}, p.theme, settings);
    picker->open();
    visit(QStringLiteral("hotkey-picker-idle"));
    // Calls the picker's listening step directly, reaching that state without a real key press.
    picker->_startListening();
    visit(QStringLiteral("hotkey-picker-listening"));
    picker->reject();
    // Closed by hand rather than through visitDialog, since two stops lie between opening and
    // closing.
    settle(p.theme, options.settleMs);

    settings->tabBar()->setCurrentIndex(SettingsScreen::UpdatesTab);
    visit(QStringLiteral("settings-updates"));
    // A fixed version string and an empty callback give the dialog something to show without
    // starting an update.
    visitDialog(new UpdateDialog(QStringLiteral("1.6.0"), [] {}, p.theme, settings), QStringLiteral("update-dialog"));
    settings->tabBar()->setCurrentIndex(SettingsScreen::AccountTab);
    visit(QStringLiteral("settings-account"));
    program.pages->pop();

    program.push(new AboutScreen(p.launcher, p.theme));
    visit(QStringLiteral("about"));
    program.pages->pop();
}

} // namespace

// The Program, with its server, is made once and reused by every run.
Tour::Tour() : m_program(std::make_unique<Program>()) {}

Tour::~Tour() = default;

int Tour::run(const Options &options, const Visitor &visit)
{
    Program &p = *m_program;
    // A language with no catalogue ends the process.
    if (!p.languages.setLanguage(options.language))
        qFatal("no catalogue for %s", qPrintable(options.language));
    // The extra translator goes over the catalogue. The guard removes it however run returns.
    if (options.overCatalogue)
        QCoreApplication::installTranslator(options.overCatalogue);
    const auto removeOverCatalogue = qScopeGuard([&options] {
        if (options.overCatalogue)
            QCoreApplication::removeTranslator(options.overCatalogue);
    });
    // Stored as the user chooses it, so that the theme lists show it.
    runTask(p.notifier->setTheme(options.theme));
    // The controller is also given the theme directly, before any window of this run exists.
    p.theme.apply(options.theme);
    // A later tour finds the user still signed in from the last one. Signing out brings back the
    // login screen the walk starts from.
    if (p.notifier->state().isLoggedIn())
        runTask(p.notifier->logout());

    // The walk builds its window only now, after the theme and sign-in state are in place.
    Walk walk(p, options, visit);
    walk.login();
    // The walk's own sign-in attempt was refused on purpose. So the rest of the walk signs in
    // through the notifier with the fixture's credentials.
    runTask(p.notifier->login(p.server.url().toString(), F::email, F::password));
    if (!p.notifier->state().isLoggedIn())
        qFatal("the fixture's user could not sign in");
    walk.selection();
    walk.quickAdd();
    walk.cards();
    walk.settings();
    return walk.stops;
}

// The address comes first. Unnamed lists and labels, and cards without a description, add empty
// strings that the final removeAll drops; duplicates stay. For example, a card with a name and no
// description adds its name and an empty string, and only the name remains.
QStringList Tour::serverTexts() const
{
    const TestSupport::TestServerData &data = m_program->server.data;
    QStringList texts{m_program->server.url().toString()};
    for (const auto &project : data.projects)
        texts << project.name;
    for (const auto &board : data.boards)
        texts << board.name;
    for (const auto &list : data.lists)
        texts << list.name.value_or(QString());
    for (const auto &label : data.labels)
        texts << label.name.value_or(QString());
    for (const auto &card : data.cards)
        texts << card.name << card.description.value_or(QString());
    for (const auto &user : data.users)
        texts << user.name << user.username << user.email;
    texts.removeAll(QString());
    return texts;
}

void settle(const ThemeController &theme, int ms)
{
    // The fixed wait comes first, so a sheet or fade has time to begin. Then it waits at most
    // qWaitFor's default five seconds for the theme's cross-fade to end, and only warns past that.
    QTest::qWait(ms);
    if (!QTest::qWaitFor([&theme] { return !theme.isTransitionRunning(); }))
        qWarning("the theme change did not end");
}

} // namespace ScreenTour
