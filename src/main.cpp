#include "build_config.h"
#include "platform/single_instance.h"
#include "services/app_settings.h"
#include "services/windows_desktop_service.h"

#include <QApplication>
#include <QWidget>

namespace {

// Window, tray, hotkey and start at login from the stored preferences. When a
// step fails the window still comes up, without what failed.
QCoro::Task<> startDesktop(WindowsDesktopService &desktop, AppSettings settings)
{
    try {
        co_await desktop.initialize(settings.hotkey(), settings.minimizeToTray(),
                                    settings.startMinimized());
    } catch (...) {
        desktop.window()->show();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(BuildConfig::appName));
    QApplication::setApplicationVersion(QString::fromLatin1(BuildConfig::appVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(BuildConfig::appId));

    // One program per user: a second start brings the running one up and ends.
    SingleInstance instance(QString::fromLatin1(BuildConfig::appId));
    switch (instance.claim()) {
    case SingleInstance::Outcome::HandedOff: return 0;
    case SingleInstance::Outcome::NoAnswer: return 1;
    case SingleInstance::Outcome::Primary: break;
    }

    WindowsDesktopService &desktop = windowsDesktopService();
    QObject::connect(&instance, &SingleInstance::activationRequested, &app,
                     [&desktop] { desktop.showForQuickAdd(); });
    // The settings store is not read here yet: its defaults stand in.
    startDesktop(desktop, AppSettings());
    return app.exec();
}
