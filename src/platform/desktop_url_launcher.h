#pragma once

#include "core/services/url_launcher.h"

// Opens web addresses (http and https only) in the user's default browser.
class DesktopUrlLauncher : public UrlLauncher
{
public:
    bool canOpen(const QUrl &url) const override;
    bool open(const QUrl &url) override;
};
