#include "app/startup.h"

#include "app/korvel_pro_notes_app.h"
#include "app/tray_notice.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/app_notifier.h"
#include "core/services/capture_outbox.h"
#include "ui/widgets/enter_key.h"
#include "core/services/app_settings.h"
#include "core/services/signal_wait.h"
#include "core/services/storage_service.h"
#include "core/services/update_service.h"
#include "platform/windows_desktop_service.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

// The settings as soon as they are read.
class PendingSettings : public QObject
{
    Q_OBJECT

public:
    std::optional<AppSettings> settings;

Q_SIGNALS:
    void ready();
};

QCoro::Task<> fetchSettings(StorageService &storage, std::shared_ptr<PendingSettings> pending)
{
    AppSettings settings;
    try {
        settings = co_await storage.getSettings();
    } catch (...) {
        // An unreadable entry: the defaults, which loadSettings keeps as well.
    }
    pending->settings = std::move(settings);
    emit pending->ready();
}

QCoro::Task<> waitFor(const std::shared_ptr<PendingSettings> &pending, std::chrono::milliseconds patience)
{
    if (!pending->settings.has_value())
        co_await SignalWait(pending.get(), &PendingSettings::ready, patience);
}

// Read as the PNG it is: left to detect the format, the reader would first
// load every image format plugin and ask each whether it can read it.
QIcon windowIcon()
{
    QImageReader reader(QStringLiteral(":/assets/icon.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

KorvelProNotesApp *buildRootView(const AppServices &services, const AppSettings &settings)
{
    QWidget *window = services.desktop.window();
    auto *root = new KorvelProNotesApp(services, settings.theme(), settings.locale(), window);
    if (window) {
        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(root);
    }
    return root;
}

QCoro::Task<> prepareDesktop(WindowsDesktopService &desktop, const AppSettings &settings,
                             QPointer<KorvelProNotesApp> root)
{
    // The root view answers the hotkey, the tray and a second start.
    if (root)
        QObject::connect(&desktop, &WindowsDesktopService::quickAddRequested, root, &KorvelProNotesApp::showForQuickAdd);
    try {
        co_await desktop.initialize(settings.hotkey(), settings.minimizeToTray(), settings.startMinimized());
    } catch (...) {
        // The window still comes up, without what failed; hidden it could
        // not be found again.
        if (QWidget *window = desktop.window()) {
            window->show();
            window->activateWindow();
        }
    }
    // Without a main window of the desktop's, the root view is its own.
    if (!desktop.window() && root)
        root->show();
}

QCoro::Task<> startUpdates(UpdateService &updates)
{
    try {
        co_await updates.initialize();
    } catch (...) {
        // The settings screen can still check by hand.
    }
}

// The desktop was prepared on the defaults because the stored settings came
// late: what differs is put right now. (Theme and language come with
// loadSettings.)
QCoro::Task<> applyLateSettings(WindowsDesktopService &desktop, AppSettings stored, AppSettings used)
{
    try {
        if (stored.hotkey() != used.hotkey())
            co_await desktop.registerHotkey(stored.hotkey());
        if (stored.minimizeToTray() != used.minimizeToTray())
            co_await desktop.setMinimizeToTray(stored.minimizeToTray());
    } catch (...) {
        // As at a normal start: the window stays usable without them.
    }
}

// The tray's tooltip tells of cards not yet on the server, in the language in
// force: it is set before the stored language is installed, and again after
// every change of language.
class WaitingCapturesNote : public QObject
{
public:
    WaitingCapturesNote(CaptureOutbox &outbox, WindowsDesktopService &desktop)
        : QObject(&outbox), m_outbox(outbox), m_desktop(desktop)
    {
        connect(&outbox, &CaptureOutbox::changed, this, &WaitingCapturesNote::update);
        qApp->installEventFilter(this);
        update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::LanguageChange)
            update();
        return false;
    }

private:
    void update()
    {
        const qsizetype waiting = m_outbox.count();
        m_desktop.setToolTipNote(waiting > 0 ? AppLocalizations::outboxWaiting(QString::number(waiting)) : QString());
    }

    CaptureOutbox &m_outbox;
    WindowsDesktopService &m_desktop;
};

} // namespace

QCoro::Task<QPointer<KorvelProNotesApp>> startUp(AppServices services, std::chrono::milliseconds settingsPatience)
{
    // A credential store that does not answer (a keyring waiting for its
    // password, a hung service) must not keep the window away: after
    // `settingsPatience` the start goes on with the defaults.
    const auto pending = std::make_shared<PendingSettings>();
    // Closed as it comes up, the program's event loop ends while the start
    // waits: every wait then ends at once, and the start stops there.
    const auto quit = std::make_shared<bool>(false);
    if (QCoreApplication *application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, pending.get(), [quit] { *quit = true; });
    fetchSettings(services.storage, pending);
    co_await waitFor(pending, settingsPatience);
    if (*quit)
        co_return QPointer<KorvelProNotesApp>();
    const bool inTime = pending->settings.has_value();
    const AppSettings settings = pending->settings.value_or(AppSettings());

    // For the taskbar and the window switcher, where no desktop entry names it.
    QGuiApplication::setWindowIcon(windowIcon());
    services.notifier.setDesktopIntegration(&services.desktop);
    // The desktop may answer a registration later, or the user reassign the
    // shortcut in the desktop's own settings: the settings page follows.
    services.desktop.setHotkeyStatusListener(
        [notifier = QPointer<AppNotifier>(&services.notifier)](HotkeyStatus status, const QString &trigger) {
            if (notifier)
                notifier->noteHotkeyStatus(status, trigger);
        });
    QPointer<KorvelProNotesApp> root = buildRootView(services, settings);
    new WaitingCapturesNote(services.notifier.outbox(), services.desktop);
    new TrayNotice(services.desktop, root);
    co_await prepareDesktop(services.desktop, settings, root);
    if (*quit)
        co_return root;

    if (!inTime) {
        co_await waitFor(pending, std::chrono::milliseconds(-1));
        if (*quit)
            co_return root;
        co_await applyLateSettings(services.desktop, *pending->settings, settings);
    }
    // The settings screen tells when the stored combination is not in force.
    services.notifier.noteHotkeyStatus(services.desktop.hotkeyStatus(), services.desktop.hotkeyTrigger());
    if (pending->settings->autoUpdate())
        co_await startUpdates(services.updates);
    co_return root;
}

void startKorvelNotes(bool quickAdd)
{
    pressButtonsOnEnter();
    const AppServices services = AppServices::program();
    // The root view goes before the desktop service goes with the
    // application, while it can still release it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [window = QPointer(services.desktop.window())] {
        if (window)
            delete window->findChild<KorvelProNotesApp *>(QString(), Qt::FindDirectChildrenOnly);
    });
    // The desktop session is ending and may not wait for a normal quit:
    // the draft is written now.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &services.notifier,
                     [notifier = &services.notifier] { notifier->saveQuickAddDraft(); });
    [](AppServices program, bool forQuickAdd) -> QCoro::Task<> {
        try {
            const QPointer<KorvelProNotesApp> root = co_await startUp(program);
            if (forQuickAdd && root)
                co_await program.desktop.showForQuickAdd();
        } catch (...) {
        }
    }(services, quickAdd);
}

#include "startup.moc"
