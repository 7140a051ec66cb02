/*
 * Reports the program's name and version, taken from QCoreApplication or, when empty there, from
 * build-time values.
 */
#include "core/services/package_info.h"

#include "build_config.h"

#include <QCoreApplication>

PackageInfo PackageInfo::current()
{
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QString::fromUtf8(BuildConfig::appName);
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QString::fromUtf8(BuildConfig::appVersion);
    // section keeps only the text before the first "+"; a version without one stays whole.
    return {name, version.section(QLatin1Char('+'), 0, 0)};
}
