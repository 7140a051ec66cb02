#include "app/app_services.h"

#include "core/providers/app_provider.h"
#include "core/services/storage_service.h"
#include "core/services/update_service.h"
#include "platform/windows_desktop_service.h"

AppServices AppServices::program()
{
    return AppServices{
        .storage = storageService(),
        .notifier = appProvider().notifier(),
        .desktop = windowsDesktopService(),
        .updates = updateService(),
    };
}
