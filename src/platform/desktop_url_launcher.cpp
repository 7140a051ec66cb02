#include "platform/desktop_url_launcher.h"

#include <QDesktopServices>

bool DesktopUrlLauncher::canOpen(const QUrl &url) const
{
    // Anything else (file:, custom schemes) could start a program instead of
    // showing a page.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

bool DesktopUrlLauncher::open(const QUrl &url)
{
    return canOpen(url) && QDesktopServices::openUrl(url);
}
