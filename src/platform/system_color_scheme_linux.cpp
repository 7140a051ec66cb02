#include "platform/native_color_scheme.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

#include <optional>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// Values of the portal's color-scheme setting.
constexpr uint preferDark = 1;
constexpr uint preferLight = 2;

// A running portal answers in a few milliseconds; this only bounds the wait
// at start-up when it hangs.
constexpr int readTimeoutMs = 1000;

// Settings values arrive as variants, wrapped once more by the older Read call.
std::optional<uint> colorSchemeFrom(QVariant value)
{
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    return ok ? std::optional<uint>(scheme) : std::nullopt;
}

bool paletteIsDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness()
        < palette.color(QPalette::WindowText).lightness();
}

// The desktop portal's org.freedesktop.appearance color-scheme, read at start
// and followed through its SettingChanged signal. Without a portal, or when
// the user set no preference, the platform palette decides.
class PortalColorScheme : public SystemColorScheme
{
    Q_OBJECT

public:
    PortalColorScheme()
        : m_paletteIsDark(paletteIsDark(QGuiApplication::palette()))
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        bus.connect(portalService, portalPath, settingsInterface,
                    QStringLiteral("SettingChanged"), this,
                    SLOT(onSettingChanged(QString,QString,QDBusVariant)));
        // A running portal is asked at once so that the first theme is right;
        // one that is not running yet is started by the call and answers later.
        const QDBusReply<bool> running = bus.interface()->isServiceRegistered(portalService);
        read(QStringLiteral("ReadOne"), running.isValid() && running.value());
    }

    bool prefersDark() const override
    {
        if (m_portalValue == preferDark)
            return true;
        if (m_portalValue == preferLight)
            return false;
        return m_paletteIsDark;
    }

private slots:
    void onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value)
    {
        if (nameSpace == appearanceNamespace && key == colorSchemeKey)
            setPortalValue(colorSchemeFrom(value.variant()));
    }

private:
    void read(const QString &method, bool wait)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(portalService, portalPath,
                                                              settingsInterface, method);
        message << appearanceNamespace << colorSchemeKey;
        QDBusPendingCall call = QDBusConnection::sessionBus().asyncCall(message, readTimeoutMs);
        if (wait) {
            call.waitForFinished();
            handleReply(call, method, wait);
            return;
        }
        auto *watcher = new QDBusPendingCallWatcher(call, this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, method](QDBusPendingCallWatcher *finished) {
                    handleReply(*finished, method, false);
                    finished->deleteLater();
                });
    }

    void handleReply(const QDBusPendingCall &call, const QString &method, bool wait)
    {
        const QDBusMessage reply = call.reply();
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            setPortalValue(colorSchemeFrom(reply.arguments().constFirst()));
            return;
        }
        // Portals before version 2 of the interface only have Read.
        if (method == QLatin1String("ReadOne")
            && reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod"))
            read(QStringLiteral("Read"), wait);
    }

    void setPortalValue(std::optional<uint> value)
    {
        const bool wasDark = prefersDark();
        m_portalValue = value;
        if (prefersDark() != wasDark)
            emit changed();
    }

    const bool m_paletteIsDark;
    std::optional<uint> m_portalValue;
};

} // namespace

std::unique_ptr<SystemColorScheme> nativeSystemColorScheme()
{
    return std::make_unique<PortalColorScheme>();
}

#include "system_color_scheme_linux.moc"
