#include "app/app_services.h"

#include "providers/app_provider.h"
#include "services/storage_service.h"
#include "services/update_service.h"
#include "services/windows_desktop_service.h"

AppServices AppServices::program()
{
    return AppServices{
        .storage = storageService(),
        .notifier = appProvider().notifier(),
        .desktop = windowsDesktopService(),
        .updates = updateService(),
    };
}
