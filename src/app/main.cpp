#include "app/command_line.h"
#include "app/quit_signals.h"
#include "app/startup.h"
#include "build_config.h"
#include "core/services/ignoring_failure.h"
#include "platform/foreground_handoff.h"
#include "platform/single_instance.h"
#include "platform/windows_desktop_service.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Read before the window system is opened, so that --help also works
    // where there is no display.
    const CommandLine command = CommandLine::parse(argc, argv);
    if (command.action == CommandLine::Action::Help) {
        std::fputs(CommandLine::helpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (command.action == CommandLine::Action::Version) {
        std::printf("%s %s\n", BuildConfig::appName, BuildConfig::appVersion);
        return 0;
    }

    QApplication app(argc, argv);
    // What Qt did not take as its own must be ours.
    const CommandLine strict = CommandLine::parse(QCoreApplication::arguments(), true);
    if (strict.action == CommandLine::Action::Error) {
        std::fputs((strict.error + u'\n' + CommandLine::helpText()).toLocal8Bit().constData(), stderr);
        return 2;
    }
    QApplication::setApplicationName(QString::fromLatin1(BuildConfig::appName));
    QApplication::setApplicationVersion(QString::fromLatin1(BuildConfig::appVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(BuildConfig::appId));

    // One program per user: a second start brings the running one up and ends.
    SingleInstance instance(QString::fromLatin1(BuildConfig::appId));
    // The running program may only take the foreground when this start allows it.
    instance.setOnPrimaryFound(&allowForegroundHandoff);
    const auto request = command.quickAdd ? SingleInstance::Request::QuickAdd : SingleInstance::Request::Activate;
    switch (instance.claim(request)) {
    case SingleInstance::Outcome::HandedOff: return 0;
    case SingleInstance::Outcome::NoAnswer: return 1;
    case SingleInstance::Outcome::Primary: break;
    }

    WindowsDesktopService &desktop = windowsDesktopService();
    const auto showForQuickAdd = [&desktop] { desktop.showForQuickAdd(); };
    QObject::connect(&instance, &SingleInstance::activationRequested, &app, showForQuickAdd);
    QObject::connect(&instance, &SingleInstance::quickAddRequested, &app, showForQuickAdd);
    // Asked to end by the system or a terminal: quit as through the tray's
    // Quit, so that what the program holds is written.
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &app, [&desktop] { ignoringFailure(desktop.quit()); });
    startKorvelNotes(command.quickAdd);
    return app.exec();
}
