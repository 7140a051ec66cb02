#include "core/providers/app_provider.h"

#include <QObject>

AppProvider::AppProvider()
    : m_notifier(std::make_unique<AppNotifier>())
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
    static AppProvider instance;
    return instance;
}
