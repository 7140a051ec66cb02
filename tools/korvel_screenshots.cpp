// Renders every screen, sheet and dialog of the program to PNG files, in the
// light and the dark theme, for looking the program over without clicking
// through it. Runs on the offscreen platform against an in-process test
// server with its fixture; touches no user settings and no credential store.
//
//     korvel-screenshots <output folder>

#include "app/app_navigator.h"
#include "l10n/language_manager.h"
#include "providers/app_notifier.h"
#include "screens/about_screen.h"
#include "screens/card_edit_sheet.h"
#include "screens/cards_screen.h"
#include "screens/delete_card_dialog.h"
#include "screens/label_picker_sheet.h"
#include "screens/list_picker_sheet.h"
#include "screens/main_screen.h"
#include "screens/member_picker_sheet.h"
#include "screens/page_stack.h"
#include "screens/screen_factory.h"
#include "screens/settings_screen.h"
#include "screens/settings_tab_bar.h"
#include "screens/simple_settings_page.h"
#include "screens/update_dialog.h"
#include "services/korvel_api.h"
#include "services/storage_service.h"
#include "services/update_service.h"
#include "support/run_task.h"
#include "support/test_env.h"
#include "support/test_server.h"
#include "theme/theme_controller.h"
#include "widgets/hotkey_picker_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

using TestSupport::runTask;
using F = TestSupport::TestServer::Fixture;

namespace {

constexpr QSize windowSize(450, 650);
// Long enough for sheets to rise, rings to turn and fades to end.
constexpr int settleMs = 600;

// The program's window as the root view builds it: one page stack whose
// base is the screen chooser, with the pages the quick-add screen opens.
class ProgramWindow
{
public:
    explicit ProgramWindow(AppNotifier &notifier)
    {
        window = std::make_unique<QWidget>();
        window->resize(windowSize);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        pages = new PageStack(window.get());
        navigator = new AppNavigator(notifier, pages);
        pages->setBaseScreen(navigator);
        layout->addWidget(pages);
        setNavigator(pages);
        AppNotifier *n = &notifier;
        ScreenFactory::setBuilder(ScreenFactory::Page::Cards, [n] { return new CardsScreen(*n); });
        ScreenFactory::setBuilder(ScreenFactory::Page::Settings, [n] { return new SettingsScreen(*n); });
        ScreenFactory::setBuilder(ScreenFactory::Page::About, [] { return new AboutScreen(); });
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the window was not exposed");
    }

    ~ProgramWindow()
    {
        setNavigator(nullptr);
        for (const auto page : {ScreenFactory::Page::Cards, ScreenFactory::Page::Settings, ScreenFactory::Page::About})
            ScreenFactory::setBuilder(page, {});
    }

    QWidget *push(QWidget *page)
    {
        pages->push(page);
        return page;
    }

    std::unique_ptr<QWidget> window;
    PageStack *pages = nullptr;
    AppNavigator *navigator = nullptr;
};

class Shooter
{
public:
    explicit Shooter(QDir folder) : m_folder(std::move(folder)) {}

    void setTheme(const QString &theme) { m_theme = theme; }

    // The window as it looks now, with `dialog` (a window of its own) drawn
    // where it stands over it.
    void shoot(QWidget *window, const QString &name, QWidget *dialog = nullptr)
    {
        settle();
        QPixmap picture = window->grab();
        if (dialog)
            drawDialog(picture, window, dialog);
        const QString file = m_folder.filePath(QStringLiteral("%1-%2.png").arg(name, m_theme));
        if (!picture.save(file))
            qWarning("could not write %s", qPrintable(file));
        else
            std::printf("%s\n", qPrintable(file));
        ++m_count;
    }

    int count() const { return m_count; }

    // The offscreen platform draws no window frames: a dialog that the
    // desktop decorates gets a plain title bar with its title, so that the
    // picture shows what the user reads.
    static void drawDialog(QPixmap &picture, const QWidget *window, QWidget *dialog)
    {
        QPainter painter(&picture);
        const QPoint at = dialog->geometry().topLeft() - window->geometry().topLeft();
        const bool decorated = dialog->windowType() != Qt::Popup;
        const int titleHeight = decorated ? 30 : 0;
        const QRect frame(at - QPoint(1, titleHeight + 1), dialog->size() + QSize(2, titleHeight + 2));
        painter.fillRect(frame, QColor(0x80, 0x80, 0x80));
        if (decorated) {
            const QRect bar(frame.topLeft() + QPoint(1, 1), QSize(dialog->width(), titleHeight));
            painter.fillRect(bar, dialog->palette().color(QPalette::Window).darker(110));
            painter.setPen(dialog->palette().color(QPalette::WindowText));
            painter.drawText(bar.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, dialog->windowTitle());
        }
        painter.drawPixmap(at, dialog->grab());
    }

    static void settle()
    {
        QTest::qWait(settleMs);
        if (!QTest::qWaitFor([] { return !themeController()->isTransitionRunning(); }))
            qWarning("the theme change did not end");
    }

private:
    QDir m_folder;
    QString m_theme;
    int m_count = 0;
};

struct Program
{
    Program()
    {
        if (!server.start())
            qFatal("the test server did not start");
        storage = std::make_unique<StorageService>(QStringLiteral("korvel-screenshots"));
        UpdateService::Options options;
        options.updateServerUrl = server.url().toString();
        updates = std::make_unique<UpdateService>(options);
        notifier = std::make_unique<AppNotifier>(api, *storage, *updates);
    }

    TestSupport::TestServer server;
    KorvelApi api;
    std::unique_ptr<StorageService> storage;
    std::unique_ptr<UpdateService> updates;
    std::unique_ptr<AppNotifier> notifier;
    LanguageManager languages;
};

template<typename Sheet>
void shootSheet(Shooter &shooter, ProgramWindow &program, Sheet *sheet, const QString &name)
{
    sheet->open();
    shooter.shoot(program.window.get(), name);
    sheet->dismiss();
    Shooter::settle();
}

template<typename Dialog>
void shootDialog(Shooter &shooter, ProgramWindow &program, Dialog *dialog, const QString &name)
{
    dialog->open();
    shooter.shoot(program.window.get(), name, dialog);
    dialog->reject();
    Shooter::settle();
}

void shootLogin(Shooter &shooter, Program &p, ProgramWindow &program)
{
    shooter.shoot(program.window.get(), QStringLiteral("login-en"));
    p.languages.setLanguage(QStringLiteral("de"));
    shooter.shoot(program.window.get(), QStringLiteral("login-de"));
    p.languages.setLanguage(QStringLiteral("en"));

    // The second stage, reached as a user reaches it.
    QWidget *screen = program.navigator->currentScreen();
    auto *server = screen->findChild<QLineEdit *>(QStringLiteral("serverField"));
    auto *proceed = screen->findChild<QPushButton *>(QStringLiteral("continueButton"));
    if (!server || !proceed)
        return;
    server->setText(p.server.url().toString());
    proceed->click();
    const auto credentialsShown = [screen] {
        const auto *email = screen->findChild<QLineEdit *>(QStringLiteral("emailField"));
        return email && email->isVisible();
    };
    if (!QTest::qWaitFor(credentialsShown))
        qWarning("the server check did not succeed");
    shooter.shoot(program.window.get(), QStringLiteral("login-credentials"));
}

void shootSelection(Shooter &shooter, Program &p, ProgramWindow &program)
{
    shooter.shoot(program.window.get(), QStringLiteral("select-projects"));
    program.push(new SimpleSettingsPage(*p.notifier));
    shooter.shoot(program.window.get(), QStringLiteral("simple-settings"));
    program.pages->pop();
    runTask(p.notifier->selectProject(F::projectMain));
    shooter.shoot(program.window.get(), QStringLiteral("select-boards"));
}

void shootQuickAdd(Shooter &shooter, Program &p, ProgramWindow &program)
{
    runTask(p.notifier->selectBoard(F::boardWithInbox));
    runTask(p.notifier->selectList(F::listTodo));
    shooter.shoot(program.window.get(), QStringLiteral("quick-add"));

    auto *screen = qobject_cast<MainScreen *>(program.navigator->currentScreen());
    if (!screen)
        qFatal("the quick-add screen did not come");
    const AppState state = p.notifier->state();
    shootSheet(shooter, program, new ListPickerSheet(screen, state), QStringLiteral("list-picker"));
    QStringList labels{F::labelFeature, F::labelUnnamed};
    shootSheet(shooter, program, new LabelPickerSheet(screen, state.boardLabels(), &labels),
               QStringLiteral("label-picker"));
    QStringList members{F::userMe};
    shootSheet(shooter, program, new MemberPickerSheet(screen, state.boardUsers(), &members),
               QStringLiteral("member-picker"));
}

void shootCards(Shooter &shooter, Program &p, ProgramWindow &program)
{
    QWidget *cards = program.push(ScreenFactory::build(ScreenFactory::Page::Cards));
    shooter.shoot(program.window.get(), QStringLiteral("cards"));

    const AppState state = p.notifier->state();
    QStringList labelIds;
    for (const Label &label : state.getCardLabels(F::cardWithLabels))
        labelIds.append(label.id);
    QStringList memberIds;
    for (const User &user : state.getCardUsers(F::cardWithLabels))
        memberIds.append(user.id);
    const QString description = QStringLiteral("Collect the changes since 1.4 and write them up for the blog.");
    shootSheet(shooter, program,
               new CardEditSheet(cards, F::cardWithLabels, QStringLiteral("Write release notes"), description, labelIds,
                                 memberIds, [] {}, *p.notifier),
               QStringLiteral("card-edit-sheet"));
    shootDialog(shooter, program, new DeleteCardDialog(cards), QStringLiteral("delete-dialog"));
    program.pages->pop();
}

void shootSettings(Shooter &shooter, Program &p, ProgramWindow &program)
{
    auto *settings = static_cast<SettingsScreen *>(program.push(ScreenFactory::build(ScreenFactory::Page::Settings)));
    shooter.shoot(program.window.get(), QStringLiteral("settings-general"));

    auto *picker = new HotkeyPickerDialog(p.notifier->state().hotkey(), [](const QString &) {}, settings);
    picker->open();
    shooter.shoot(program.window.get(), QStringLiteral("hotkey-picker-idle"), picker);
    picker->_startListening();
    shooter.shoot(program.window.get(), QStringLiteral("hotkey-picker-listening"), picker);
    picker->reject();

    settings->tabBar()->setCurrentIndex(SettingsScreen::UpdatesTab);
    shooter.shoot(program.window.get(), QStringLiteral("settings-updates"));
    shootDialog(shooter, program, new UpdateDialog(QStringLiteral("1.6.0"), [] {}, settings),
                QStringLiteral("update-dialog"));
    settings->tabBar()->setCurrentIndex(SettingsScreen::AccountTab);
    shooter.shoot(program.window.get(), QStringLiteral("settings-account"));
    program.pages->pop();

    program.push(ScreenFactory::build(ScreenFactory::Page::About));
    shooter.shoot(program.window.get(), QStringLiteral("about"));
    program.pages->pop();
}

void shootTheme(Shooter &shooter, Program &p, const QString &theme)
{
    // Stored as the user chooses it, so that the theme lists show it.
    runTask(p.notifier->setTheme(theme));
    themeController()->apply(theme);
    shooter.setTheme(theme);
    if (p.notifier->state().isLoggedIn())
        runTask(p.notifier->logout());
    ProgramWindow program(*p.notifier);

    shootLogin(shooter, p, program);
    runTask(p.notifier->login(p.server.url().toString(), F::email, F::password));
    if (!p.notifier->state().isLoggedIn())
        qFatal("the fixture's user could not sign in");
    shootSelection(shooter, p, program);
    shootQuickAdd(shooter, p, program);
    shootCards(shooter, p, program);
    shootSettings(shooter, p, program);
}

} // namespace

int main(int argc, char *argv[])
{
    // Pictures without a display, and no credential store to write a token to.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir nowhere;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + nowhere.filePath(QStringLiteral("no-bus")).toLocal8Bit());

    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", qPrintable(args.value(0)));
        return 2;
    }
    if (!QDir().mkpath(args.at(1))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(args.at(1)));
        return 1;
    }
    TestSupport::isolateUserFolders();

    Program program;
    program.languages.setLanguage(QStringLiteral("en"));
    Shooter shooter{QDir(args.at(1))};
    for (const QString &theme : {QStringLiteral("light"), QStringLiteral("dark")})
        shootTheme(shooter, program, theme);
    std::printf("%d pictures in %s\n", shooter.count(), qPrintable(QDir(args.at(1)).absolutePath()));
    return 0;
}
