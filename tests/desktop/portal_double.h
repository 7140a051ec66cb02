#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The desktop's org.freedesktop.portal.GlobalShortcuts, on a connection of
// its own to the test's private session bus. Debian 12's xdg-desktop-portal
// (1.16) has no GlobalShortcuts interface, so no real portal can be asked
// here; this double speaks the real interface: CreateSession and
// BindShortcuts answer with a request handle and then the Request's Response
// signal on it, sessions close through org.freedesktop.portal.Session, and
// Activated and ShortcutsChanged are sent as the portal sends them.
class PortalDouble : public QDBusVirtualObject
{
    Q_OBJECT

public:
    // Connects to the session bus under `connectionName`; owns the portal's
    // bus name when `ownName` is true.
    explicit PortalDouble(const QString &connectionName, bool ownName = true);
    ~PortalDouble() override;

    // False: the portal lacks the interface (as the 1.16 portal does).
    bool offersShortcuts = true;
    // Response codes: 0 success, 1 cancelled by the user, 2 other failure.
    uint createSessionCode = 0;
    uint bindCode = 0;
    // What BindShortcuts answers as assigned; empty: the preferred trigger.
    QString assignedTrigger;
    // True: the answer to BindShortcuts lists no shortcut at all.
    bool bindNothing = false;

    struct Binding {
        QString session;
        QString id;
        QString description;
        QString preferredTrigger;
    };
    QList<Binding> bindings;
    QStringList createdSessions;
    QStringList closedSessions;

    QDBusConnection connection() const { return m_bus; }
    QString uniqueName() const { return m_bus.baseService(); }
    // The session bound last, or "".
    QString boundSession() const { return bindings.isEmpty() ? QString() : bindings.last().session; }

    // Sent from this connection, as the portal sends them.
    void sendActivated(const QString &session, const QString &id);
    void sendShortcutsChanged(const QString &session, const QString &id, const QString &trigger);

    // Sends a signal with the portal's path and interface from another
    // connection (as any program on the bus can).
    static void sendActivatedFrom(QDBusConnection bus, const QString &session, const QString &id);

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    void respond(const QDBusMessage &call, const QString &requestPath, uint code, const QVariantMap &results);
    QString requestPath(const QDBusMessage &call, const QVariantMap &options) const;
    void createSession(const QDBusMessage &call);
    void bindShortcuts(const QDBusMessage &call);

    QDBusConnection m_bus;
    bool m_ownsName;
    int m_sessions = 0;
};
