/*
 * Holds the one program-wide AppProvider, whose AppNotifier is built on the services from
 * korvelApi(), storageService() and updateService(), and lets callers watch its state
 * publications.
 */
#include "core/providers/app_provider.h"

#include "core/services/korvel_api.h"
#include "core/services/storage_service.h"
#include "core/services/update_service.h"

#include <QObject>

AppProvider::AppProvider()
    : m_notifier(std::make_unique<AppNotifier>(korvelApi(), storageService(), updateService()))
{
}

AppProvider::~AppProvider() = default;

QMetaObject::Connection AppProvider::watch(const QObject *context,
                                           std::function<void(const AppState &)> onState) const
{
    AppNotifier *notifier = m_notifier.get();
    return QObject::connect(notifier, &AppNotifier::stateChanged, context,
                            [notifier, onState = std::move(onState)] { onState(notifier->state()); });
}

AppProvider &appProvider()
{
    // Built on the first call; C++ runs this initialization once, even across threads.
    static AppProvider instance;
    return instance;
}
