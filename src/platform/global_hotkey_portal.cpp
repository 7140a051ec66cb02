#include "platform/global_hotkey_linux.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QRandomGenerator>

#include <optional>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");
const QString shortcutId = QStringLiteral("quick-add");
const QString shortcutDescription = QStringLiteral("Quick Add: bring up KORVEL Notes for a new card");
// What a desktop's description of its trigger may take on the settings page.
constexpr qsizetype maxTriggerLength = 80;

// The trigger in the freedesktop shortcut format: modifiers, then the key's
// keysym name ("CTRL+SHIFT+p", "LOGO+F5").
QString preferredTrigger(const Hotkey::Combination &combination)
{
    QStringList parts;
    const auto add = [&parts](const QString &modifier) {
        if (!parts.contains(modifier))
            parts.append(modifier);
    };
    for (Hotkey::Modifier modifier : combination.modifiers) {
        switch (modifier) {
        case Hotkey::Modifier::Control: add(QStringLiteral("CTRL")); break;
        case Hotkey::Modifier::Shift: add(QStringLiteral("SHIFT")); break;
        case Hotkey::Modifier::Alt: add(QStringLiteral("ALT")); break;
        case Hotkey::Modifier::Meta: add(QStringLiteral("LOGO")); break;
        }
    }
    QString key = QString::fromStdString(Hotkey::keyName(combination.key));
    if (combination.key <= Hotkey::Key::Z)
        key = key.toLower();
    parts.append(key);
    return parts.join(u'+');
}

// A desktop's text, shown as one short line of plain text.
QString boundedLine(QString text)
{
    text = text.simplified();
    if (text.size() > maxTriggerLength)
        text = text.left(maxTriggerLength - 1) + QChar(0x2026);
    return text;
}

// One a(sa{sv}) entry: a shortcut id and its properties.
struct PortalShortcut
{
    QString id;
    QVariantMap properties;
};

QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

QList<PortalShortcut> shortcutsFrom(const QVariant &value)
{
    QList<PortalShortcut> result;
    if (!value.canConvert<QDBusArgument>())
        return result;
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentType() != QDBusArgument::ArrayType)
        return result;
    argument.beginArray();
    while (!argument.atEnd()) {
        PortalShortcut shortcut;
        argument.beginStructure();
        argument >> shortcut.id >> shortcut.properties;
        argument.endStructure();
        result.append(shortcut);
    }
    argument.endArray();
    return result;
}

// The trigger of our shortcut in a list the portal sent, or none when the
// list does not hold it.
std::optional<QString> ourTrigger(const QVariant &shortcuts)
{
    for (const PortalShortcut &shortcut : shortcutsFrom(shortcuts)) {
        if (shortcut.id == shortcutId)
            return boundedLine(shortcut.properties.value(QStringLiteral("trigger_description")).toString());
    }
    return std::nullopt;
}

// An object path that came as a path or (as the portal documents for
// session_handle) as a string.
QString objectPathFrom(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

} // namespace

Q_DECLARE_METATYPE(PortalShortcut)

namespace {

// The quick-add shortcut through the desktop's GlobalShortcuts portal: a
// session is created and the shortcut bound in it with the stored
// combination as the preferred trigger; the desktop decides (it may ask the
// user) and says which trigger it assigned. A session binds once, so a new
// combination means a new session.
//
// Only the portal may press our shortcut: replies and signals count only
// when they come from the unique name that owns the portal's bus name, and
// Activated only for our own session and shortcut id.
class PortalGlobalHotkey final : public QObject, public GlobalHotkey
{
    Q_OBJECT

public:
    explicit PortalGlobalHotkey(const QDBusConnection &bus)
        : m_bus(bus)
        , m_ownerWatcher(portalService, m_bus, QDBusServiceWatcher::WatchForOwnerChange)
    {
        qDBusRegisterMetaType<PortalShortcut>();
        qDBusRegisterMetaType<QList<PortalShortcut>>();
        // A portal that goes away takes the shortcut with it.
        connect(&m_ownerWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString &, const QString &oldOwner, const QString &) {
                    if (!m_owner.isEmpty() && oldOwner == m_owner) {
                        endSession(false);
                        report(HotkeyStatus::Unsupported);
                    }
                });
    }

    ~PortalGlobalHotkey() override { endSession(true); }

    HotkeyStatus registerHotkey(const Hotkey::Combination &combination,
                                std::function<void()> onKeyDown) override
    {
        endSession(true);
        m_owner = portalOwner();
        if (m_owner.isEmpty())
            return HotkeyStatus::Unsupported;
        m_identity = combination.identity;
        m_onKeyDown = std::move(onKeyDown);
        m_preferredTrigger = preferredTrigger(combination);
        subscribe(portalPath, shortcutsInterface, QStringLiteral("Activated"), SLOT(onActivated(QDBusMessage)));
        subscribe(portalPath, shortcutsInterface, QStringLiteral("ShortcutsChanged"),
                  SLOT(onShortcutsChanged(QDBusMessage)));
        createSession();
        return HotkeyStatus::Pending;
    }

    void unregisterHotkey(const Hotkey::Combination &combination) override
    {
        if (combination.identity == m_identity)
            endSession(true);
    }

    void setStatusListener(StatusListener listener) override { m_listener = std::move(listener); }

private Q_SLOTS:
    void onResponse(const QDBusMessage &message)
    {
        if (!fromPortal(message) || message.path() != m_requestPath || message.arguments().size() < 2)
            return;
        unsubscribe(m_requestPath, requestInterface, QStringLiteral("Response"), SLOT(onResponse(QDBusMessage)));
        m_requestPath.clear();
        const uint code = message.arguments().at(0).toUInt();
        const QVariantMap results = qdbus_cast<QVariantMap>(message.arguments().at(1));
        if (code != 0) {
            // 1: the user said no; 2: the desktop could not do it.
            endSession(true);
            report(code == 1 ? HotkeyStatus::Refused : HotkeyStatus::Unsupported);
            return;
        }
        if (m_session.isEmpty())
            sessionCreated(objectPathFrom(results.value(QStringLiteral("session_handle"))));
        else
            shortcutsBound(results.value(QStringLiteral("shortcuts")));
    }

    void onActivated(const QDBusMessage &message)
    {
        if (!isOurs(message))
            return;
        // Copied: the handler may register anew and replace it.
        const std::function<void()> onKeyDown = m_onKeyDown;
        if (onKeyDown)
            onKeyDown();
    }

    void onShortcutsChanged(const QDBusMessage &message)
    {
        if (!fromPortal(message) || !m_bound || message.arguments().size() < 2
            || objectPathFrom(message.arguments().at(0)) != m_session)
            return;
        if (const std::optional<QString> trigger = ourTrigger(message.arguments().at(1)))
            report(HotkeyStatus::Active, *trigger);
    }

private:
    QString portalOwner() const
    {
        if (!m_bus.isConnected() || !m_bus.interface())
            return {};
        const QDBusReply<QString> owner = m_bus.interface()->serviceOwner(portalService);
        return owner.isValid() ? owner.value() : QString();
    }

    bool fromPortal(const QDBusMessage &message) const
    {
        return !m_owner.isEmpty() && message.service() == m_owner;
    }

    bool isOurs(const QDBusMessage &message) const
    {
        const QList<QVariant> arguments = message.arguments();
        return fromPortal(message) && m_bound && arguments.size() >= 2
               && objectPathFrom(arguments.at(0)) == m_session && arguments.at(1).toString() == shortcutId;
    }

    // Handle tokens: unique within this connection, made of [A-Za-z0-9_].
    QString newToken()
    {
        return QStringLiteral("korvel_%1_%2").arg(++m_tokens).arg(QRandomGenerator::global()->generate());
    }

    // Where the portal will answer a request with this token (it is told
    // before the call, so no answer can come before we listen).
    QString requestPathFor(const QString &token) const
    {
        QString sender = m_bus.baseService().mid(1);
        sender.replace(u'.', u'_');
        return portalPath + QStringLiteral("/request/") + sender + u'/' + token;
    }

    void createSession()
    {
        const QString token = newToken();
        expectResponse(requestPathFor(token));
        QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface,
                                                           QStringLiteral("CreateSession"));
        call << QVariantMap{{QStringLiteral("handle_token"), token},
                            {QStringLiteral("session_handle_token"), newToken()}};
        send(call);
    }

    void sessionCreated(const QString &session)
    {
        if (session.isEmpty()) {
            endSession(true);
            report(HotkeyStatus::Unsupported);
            return;
        }
        m_session = session;
        const QString token = newToken();
        expectResponse(requestPathFor(token));
        QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface,
                                                           QStringLiteral("BindShortcuts"));
        const QList<PortalShortcut> shortcuts{
            {shortcutId,
             {{QStringLiteral("description"), shortcutDescription},
              {QStringLiteral("preferred_trigger"), m_preferredTrigger}}},
        };
        call << QVariant::fromValue(QDBusObjectPath(session)) << QVariant::fromValue(shortcuts) << QString()
             << QVariantMap{{QStringLiteral("handle_token"), token}};
        send(call);
    }

    void shortcutsBound(const QVariant &shortcuts)
    {
        const std::optional<QString> trigger = ourTrigger(shortcuts);
        if (!trigger) {
            // The desktop bound nothing for us: no shortcut to rely on.
            endSession(true);
            report(HotkeyStatus::Refused);
            return;
        }
        m_bound = true;
        report(HotkeyStatus::Active, *trigger);
    }

    // Sends a request; a failed call (no such interface on this portal, as
    // on older ones) means no global shortcut here. The returned request
    // path may differ from the expected one on old portals.
    void send(const QDBusMessage &call)
    {
        auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
        const quint64 generation = m_generation;
        const QString expected = m_requestPath;
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, generation, expected] {
            watcher->deleteLater();
            if (generation != m_generation)
                return;
            const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
            if (reply.isError() || reply.reply().service() != m_owner) {
                endSession(true);
                report(HotkeyStatus::Unsupported);
                return;
            }
            // Only while that request is still the one waited for: its
            // answer may have come before this reply.
            const QString path = reply.value().path();
            if (m_requestPath == expected && !expected.isEmpty() && path != expected)
                expectResponse(path);
        });
    }

    void expectResponse(const QString &requestPath)
    {
        if (!m_requestPath.isEmpty())
            unsubscribe(m_requestPath, requestInterface, QStringLiteral("Response"), SLOT(onResponse(QDBusMessage)));
        m_requestPath = requestPath;
        subscribe(m_requestPath, requestInterface, QStringLiteral("Response"), SLOT(onResponse(QDBusMessage)));
    }

    void subscribe(const QString &path, const QString &interface, const QString &name, const char *slot)
    {
        m_bus.connect(portalService, path, interface, name, this, slot);
    }

    void unsubscribe(const QString &path, const QString &interface, const QString &name, const char *slot)
    {
        m_bus.disconnect(portalService, path, interface, name, this, slot);
    }

    // Forgets the session (closing it at the portal when asked to) and any
    // answer still on its way.
    void endSession(bool close)
    {
        ++m_generation;
        if (close && !m_session.isEmpty() && m_bus.isConnected()) {
            m_bus.asyncCall(QDBusMessage::createMethodCall(portalService, m_session, sessionInterface,
                                                           QStringLiteral("Close")));
        }
        if (!m_requestPath.isEmpty())
            unsubscribe(m_requestPath, requestInterface, QStringLiteral("Response"), SLOT(onResponse(QDBusMessage)));
        unsubscribe(portalPath, shortcutsInterface, QStringLiteral("Activated"), SLOT(onActivated(QDBusMessage)));
        unsubscribe(portalPath, shortcutsInterface, QStringLiteral("ShortcutsChanged"),
                    SLOT(onShortcutsChanged(QDBusMessage)));
        m_requestPath.clear();
        m_session.clear();
        m_bound = false;
        m_identity = 0;
        m_onKeyDown = nullptr;
    }

    void report(HotkeyStatus status, const QString &trigger = {})
    {
        if (m_listener)
            m_listener(status, trigger);
    }

    QDBusConnection m_bus;
    QDBusServiceWatcher m_ownerWatcher;
    StatusListener m_listener;
    QString m_owner;
    QString m_preferredTrigger;
    QString m_requestPath;
    QString m_session;
    bool m_bound = false;
    std::uint64_t m_identity = 0;
    std::function<void()> m_onKeyDown;
    quint64 m_tokens = 0;
    quint64 m_generation = 0;
};

} // namespace

std::unique_ptr<GlobalHotkey> createPortalGlobalHotkey(const QDBusConnection &bus)
{
    return std::make_unique<PortalGlobalHotkey>(bus);
}

#include "global_hotkey_portal.moc"
