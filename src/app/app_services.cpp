#include "app/app_services.h"

#include "core/providers/app_provider.h"
#include "core/services/korvel_api.h"
#include "core/services/storage_service.h"
#include "core/services/update_service.h"
#include "platform/desktop_url_launcher.h"
#include "platform/windows_desktop_service.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/avatar_loader.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// The program's one look and one avatar cache, living as long as the
// application object; everything else receives them through AppServices.
ThemeController &programTheme()
{
    static QPointer<ThemeController> controller;
    if (!controller)
        controller = new ThemeController(QCoreApplication::instance());
    return *controller;
}

AvatarLoader &programAvatars()
{
    static QPointer<AvatarLoader> loader;
    if (!loader)
        loader = new AvatarLoader(QCoreApplication::instance());
    return *loader;
}

} // namespace

AppServices AppServices::program()
{
    // The browser is the one service the core cannot build for itself.
    static const std::shared_ptr<UrlLauncher> urls = [] {
        auto launcher = std::make_shared<DesktopUrlLauncher>();
        updateService().setUrlLauncher(launcher);
        return launcher;
    }();
    return AppServices{
        .api = korvelApi(),
        .storage = storageService(),
        .notifier = appProvider().notifier(),
        .desktop = windowsDesktopService(),
        .updates = updateService(),
        .theme = programTheme(),
        .avatars = programAvatars(),
        .urls = urls,
    };
}
