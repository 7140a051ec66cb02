/*
 * Sandboxes per-user settings for a test process and removes or inspects a settings location.
 * Windows registry keys and plain files are handled separately.
 */
#include "test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace TestSupport {

QString isolateUserFolders()
{
    // Static, so every call returns the same folder, which is deleted only when the process exits.
    static QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("config"));
    QDir().mkpath(config);
    // XDG_CONFIG_HOME redirects QStandardPaths, and setPath covers QSettings in both the native
    // and the INI format.
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    return dir.path();
}

namespace {

// QSettings gives a key of the Windows registry as "\HKEY_CURRENT_USER\...".
bool isRegistryKey(const QString &location)
{
    return location.startsWith(QLatin1String("\\HKEY_"));
}

} // namespace

void removeSettingsAt(const QString &location)
{
    // A registry key is emptied through QSettings; any other location is deleted as a file.
    if (isRegistryKey(location))
        QSettings(location, QSettings::NativeFormat).clear();
    else
        QFile::remove(location);
}

QString settingsFileMissing(const QString &location)
{
    return isRegistryKey(location) ? QStringLiteral("the settings are the registry key %1 here, not a file")
                                         .arg(location)
                                   : QString();
}

} // namespace TestSupport
