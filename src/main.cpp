/*
 * Starts the program: sets its name, version and desktop file name, lets only one instance run,
 * then routes later starts to the quick-add window before entering the event loop.
 */
#include "app/startup.h"
#include "build_config.h"
#include "platform/single_instance.h"
#include "services/windows_desktop_service.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(BuildConfig::appName));
    QApplication::setApplicationVersion(QString::fromLatin1(BuildConfig::appVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(BuildConfig::appId));

    // One program per user: a second start brings the running one up and ends.
    SingleInstance instance(QString::fromLatin1(BuildConfig::appId));
    // A later start that reached the running instance ends with 0; one that got no answer ends
    // with 1.
    switch (instance.claim()) {
    case SingleInstance::Outcome::HandedOff: return 0;
    case SingleInstance::Outcome::NoAnswer: return 1;
    case SingleInstance::Outcome::Primary: break;
    }

    WindowsDesktopService &desktop = windowsDesktopService();
    QObject::connect(&instance, &SingleInstance::activationRequested, &app,
                     [&desktop] { desktop.showForQuickAdd(); });
    startKorvelNotes();
    return app.exec();
}
