#pragma once

#include "core/providers/app_notifier.h"
#include "core/providers/app_state.h"

#include <QMetaObject>

#include <functional>
#include <memory>

class QObject;

// The program's state container: owns the one AppNotifier, which holds the
// current AppState. Screens read the state, call the notifier's operations,
// and watch every publication (each one counts, equal or not).
class AppProvider
{
public:
    // Creates the notifier with a fresh state; loads nothing.
    AppProvider();
    ~AppProvider();
    AppProvider(const AppProvider &) = delete;
    AppProvider &operator=(const AppProvider &) = delete;

    AppNotifier &notifier() { return *m_notifier; }
    const AppState &state() const { return m_notifier->state(); }

    // Calls `onState` with the new state after every publication, for as long
    // as `context` exists.
    QMetaObject::Connection watch(const QObject *context, std::function<void(const AppState &)> onState) const;

private:
    std::unique_ptr<AppNotifier> m_notifier;
};

// The program's one state container, created on first use.
AppProvider &appProvider();
