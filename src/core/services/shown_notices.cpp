/*
 * Remembers one-time notices as true flags under "shownNotices/" in the same native user settings
 * store that StorageService opens. Each call opens that store afresh.
 */
#include "core/services/shown_notices.h"

#include "build_config.h"

#include <QSettings>

namespace {

// The settings store of StorageService, under a group of its own.
QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(BuildConfig::executableName),
                     QStringLiteral("settings"));
}

QString keyOf(const QString &notice)
{
    return QStringLiteral("shownNotices/") + notice;
}

} // namespace

bool ShownNotices::wasShown(const QString &notice)
{
    // A notice never marked reads as false, so it still counts as not shown.
    return store().value(keyOf(notice), false).toBool();
}

bool ShownNotices::markShown(const QString &notice)
{
    QSettings settings = store();
    settings.setValue(keyOf(notice), true);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
