#include "app/app_services.h"

#include "core/providers/app_provider.h"
#include "core/services/korvel_api.h"
#include "core/services/storage_service.h"
#include "core/services/update_service.h"
#include "platform/desktop_url_launcher.h"
#include "platform/windows_desktop_service.h"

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
        .urls = urls,
    };
}
