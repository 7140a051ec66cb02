#pragma once

#include <QUrl>

// Opens addresses with the system's default handler (the browser for web
// pages). Behind an interface so that tests never open a real browser.
class UrlLauncher
{
public:
    virtual ~UrlLauncher() = default;

    // Whether `url` is an address this launcher is willing to open.
    virtual bool canOpen(const QUrl &url) const = 0;
    // Hands `url` to the system; false when that failed.
    virtual bool open(const QUrl &url) = 0;
};
