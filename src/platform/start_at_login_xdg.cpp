/*
 * Writes and removes an XDG autostart desktop entry named after the build's application id, in the
 * user's config folder. setup only records the name and the executable path. enable builds the
 * entry text and writes it through QSaveFile; it quotes the path as an Exec argument and then
 * escapes it as a string value. disable deletes the file when it exists, and both throw
 * StartAtLoginError on failure.
 */
#include "platform/start_at_login.h"

#include "build_config.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Escapes for a value of type string in a desktop entry.
QString escapeValue(const QString &value)
{
    QString escaped;
    for (const QChar c : value) {
        // Each of backslash, newline, tab and carriage return becomes a two-character escape, so a
        // name with a line break still fits on its one Name line.
        switch (c.unicode()) {
        case '\\': escaped += QLatin1String("\\\\"); break;
        case '\n': escaped += QLatin1String("\\n"); break;
        case '\t': escaped += QLatin1String("\\t"); break;
        case '\r': escaped += QLatin1String("\\r"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

// One argument of an Exec line, always quoted: backslash before ", `, $ and
// \, and % doubled so that it is never read as a field code.
QString quoteExecArgument(const QString &argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
        // A percent sign is doubled, so 50%off becomes 50%%off inside the quotes.
        if (c == u'%')
            quoted += u'%';
    }
    return quoted + u'"';
}

// An XDG autostart entry, $XDG_CONFIG_HOME/autostart/<application id>.desktop.
class XdgStartAtLogin final : public StartAtLogin
{
public:
    explicit XdgStartAtLogin(QString appId)
        : m_appId(std::move(appId))
    {
    }

    void setup(const QString &appName, const QString &executablePath) override
    {
        m_appName = appName;
        m_executablePath = executablePath;
    }

    void enable() override
    {
        // Only the path is checked; an empty name still writes an entry with an empty Name.
        if (m_executablePath.isEmpty())
            throw StartAtLoginError("Start at login is not set up");
        const QString folder = autostartFolder();
        if (!QDir().mkpath(folder))
            throw StartAtLoginError("Cannot create the folder " + folder.toStdString());
        QSaveFile file(entryPath());
        // QSaveFile replaces the entry only on commit, so a failed write leaves any earlier entry
        // as it was.
        if (!file.open(QIODevice::WriteOnly) || file.write(entry().toUtf8()) < 0 || !file.commit()) {
            throw StartAtLoginError("Cannot write the autostart entry " + file.fileName().toStdString()
                                    + ": " + file.errorString().toStdString());
        }
    }

    void disable() override
    {
        QFile file(entryPath());
        // A missing entry is not an error, so disabling twice succeeds.
        if (file.exists() && !file.remove()) {
            throw StartAtLoginError("Cannot remove the autostart entry " + file.fileName().toStdString()
                                    + ": " + file.errorString().toStdString());
        }
    }

private:
    static QString autostartFolder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
               + QLatin1String("/autostart");
    }

    QString entryPath() const { return autostartFolder() + u'/' + m_appId + QLatin1String(".desktop"); }

    QString entry() const
    {
        return QLatin1String("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=")
               + escapeValue(m_appName)
               + QLatin1String("\n"
                               "Exec=")
               + escapeValue(quoteExecArgument(m_executablePath))
               + QLatin1String("\n"
                               "Terminal=false\n"
                               "X-GNOME-Autostart-enabled=true\n");
    }

    QString m_appId;
    QString m_appName;
    QString m_executablePath;
};

} // namespace

std::unique_ptr<StartAtLogin> createStartAtLogin()
{
    return std::make_unique<XdgStartAtLogin>(QString::fromLatin1(BuildConfig::appId));
}
