/*
 * Plays the desktop portal's GlobalShortcuts interface on a D-Bus connection of its own.
 * handleMessage routes calls: Session.Close is recorded and answered, while CreateSession and
 * BindShortcuts each reply with a request handle and then emit a Response signal on it. That
 * signal carries the code and results configured by the test. Created sessions, closed sessions
 * and asked bindings are kept in public lists for tests to read. The Activated and
 * ShortcutsChanged signals are sent only when a test asks for them.
 */
#include "desktop/portal_double.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

struct Shortcut
{
    QString id;
    QVariantMap properties;
};

// A Shortcut travels as a D-Bus structure of a string and a dictionary, signature (sa{sv}), and a
// list of them as a(sa{sv}).
QDBusArgument &operator<<(QDBusArgument &argument, const Shortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Shortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

// The caller's unique name as the portal puts it into handle paths.
QString senderPart(const QDBusMessage &call)
{
    // call.service() is the sender's unique name. For example, ":1.42" becomes "1_42": the leading
    // colon is dropped and the dots are replaced.
    QString sender = call.service().mid(1);
    return sender.replace(u'.', u'_');
}

} // namespace

Q_DECLARE_METATYPE(Shortcut)

PortalDouble::PortalDouble(const QString &connectionName, bool ownName)
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName))
    , m_ownsName(ownName)
{
    // Both types must be registered before any Shortcut is marshalled or cast.
    qDBusRegisterMetaType<Shortcut>();
    qDBusRegisterMetaType<QList<Shortcut>>();
    if (m_ownsName) {
        // SubPath delivers calls for paths below the portal path as well, such as session paths
        // for Close. A double that does not own the name registers nothing and can only send
        // signals.
        m_bus.registerVirtualObject(portalPath, this, QDBusConnection::SubPath);
        m_bus.registerService(portalService);
    }
}

PortalDouble::~PortalDouble()
{
    if (m_ownsName) {
        m_bus.unregisterService(portalService);
        m_bus.unregisterObject(portalPath, QDBusConnection::UnregisterTree);
    }
    // The connection is dropped by the name given at construction, so a later double can reuse
    // that name.
    QDBusConnection::disconnectFromBus(m_bus.name());
}

QString PortalDouble::introspect(const QString &) const
{
    return {};
}

bool PortalDouble::handleMessage(const QDBusMessage &message, const QDBusConnection &)
{
    // Returning false leaves messages other than method calls unhandled.
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    // Close is accepted on any path under the registered tree, including sessions never created
    // and calls made while offersShortcuts is false.
    if (message.interface() == QLatin1String("org.freedesktop.portal.Session")
        && message.member() == QLatin1String("Close")) {
        closedSessions.append(message.path());
        m_bus.send(message.createReply());
        return true;
    }
    // Calls on other interfaces or paths, and every shortcuts call while offersShortcuts is false,
    // get UnknownInterface.
    if (message.interface() != shortcutsInterface || message.path() != portalPath || !offersShortcuts) {
        m_bus.send(message.createErrorReply(QDBusError::UnknownInterface, QStringLiteral("No such interface")));
        return true;
    }
    if (message.member() == QLatin1String("CreateSession"))
        createSession(message);
    else if (message.member() == QLatin1String("BindShortcuts"))
        bindShortcuts(message);
    else
        m_bus.send(message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method")));
    return true;
}

QString PortalDouble::requestPath(const QDBusMessage &call, const QVariantMap &options) const
{
    // For example, sender ":1.42" with handle_token "t1" gives
    // "/org/freedesktop/portal/desktop/request/1_42/t1".
    return portalPath + QStringLiteral("/request/") + senderPart(call) + u'/'
           + options.value(QStringLiteral("handle_token")).toString();
}

// The handle as the method's answer, then the result as Response on it.
void PortalDouble::respond(const QDBusMessage &call, const QString &request, uint code, const QVariantMap &results)
{
    // The reply goes out before the Response signal, so the caller receives the handle first.
    m_bus.send(call.createReply(QVariant::fromValue(QDBusObjectPath(request))));
    QDBusMessage response = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                       QStringLiteral("Response"));
    response << code << results;
    m_bus.send(response);
}

void PortalDouble::createSession(const QDBusMessage &call)
{
    const QVariantMap options = qdbus_cast<QVariantMap>(call.arguments().value(0));
    const QString session = portalPath + QStringLiteral("/session/") + senderPart(call) + u'/'
                            + options.value(QStringLiteral("session_handle_token")).toString();
    // The session is recorded even when the configured code is a failure.
    createdSessions.append(session);
    QVariantMap results;
    // session_handle is included only on success.
    if (createSessionCode == 0)
        results.insert(QStringLiteral("session_handle"), session); // a string, as the portal sends it
    respond(call, requestPath(call, options), createSessionCode, results);
}

void PortalDouble::bindShortcuts(const QDBusMessage &call)
{
    const QList<QVariant> arguments = call.arguments();
    // Argument 0 is the session path, argument 1 the list of shortcuts and argument 3 the options;
    // argument 2 is not read.
    const QString session = qdbus_cast<QDBusObjectPath>(arguments.value(0)).path();
    const QList<Shortcut> asked = qdbus_cast<QList<Shortcut>>(arguments.value(1));
    const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(3));
    QList<Shortcut> assigned;
    for (const Shortcut &shortcut : asked) {
        const QString preferred = shortcut.properties.value(QStringLiteral("preferred_trigger")).toString();
        // Every asked shortcut is recorded, whatever bindCode says.
        bindings.append({session, shortcut.id, shortcut.properties.value(QStringLiteral("description")).toString(),
                         preferred});
        // A non-empty assignedTrigger replaces the trigger of every shortcut.
        const QString trigger = assignedTrigger.isEmpty() ? preferred : assignedTrigger;
        assigned.append({shortcut.id,
                         {{QStringLiteral("description"), shortcut.properties.value(QStringLiteral("description"))},
                          {QStringLiteral("trigger_description"), trigger}}});
    }
    QVariantMap results;
    if (bindCode == 0)
        results.insert(QStringLiteral("shortcuts"), QVariant::fromValue(bindNothing ? QList<Shortcut>() : assigned));
    respond(call, requestPath(call, options), bindCode, results);
}

void PortalDouble::sendActivated(const QString &session, const QString &id)
{
    sendActivatedFrom(m_bus, session, id);
}

void PortalDouble::sendActivatedFrom(QDBusConnection bus, const QString &session, const QString &id)
{
    QDBusMessage signal = QDBusMessage::createSignal(portalPath, shortcutsInterface, QStringLiteral("Activated"));
    // The arguments are the session path, the shortcut id, a fixed number and an empty dictionary.
    signal << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(1234) << QVariantMap();
    // When sent from another connection, the signal's sender is that connection's unique name, not
    // the double's.
    bus.send(signal);
}

void PortalDouble::sendShortcutsChanged(const QString &session, const QString &id, const QString &trigger)
{
    qDBusRegisterMetaType<Shortcut>();
    qDBusRegisterMetaType<QList<Shortcut>>();
    QDBusMessage signal =
        QDBusMessage::createSignal(portalPath, shortcutsInterface, QStringLiteral("ShortcutsChanged"));
    // The one shortcut sent carries only trigger_description, with no description.
    const QList<Shortcut> shortcuts{{id, {{QStringLiteral("trigger_description"), trigger}}}};
    signal << QVariant::fromValue(QDBusObjectPath(session)) << QVariant::fromValue(shortcuts);
    m_bus.send(signal);
}
