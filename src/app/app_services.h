#pragma once

#include <memory>

class AppNotifier;
class AvatarLoader;
class KorvelApi;
class StorageService;
class ThemeController;
class UpdateService;
class UrlLauncher;
class WindowsDesktopService;

// The services the program is built from, each built once and handed down:
// the root view gives every screen what it needs through its constructor.
// The program hands over its own single instances; tests hand over their own.
struct AppServices
{
    KorvelApi &api;
    StorageService &storage;
    AppNotifier &notifier;
    WindowsDesktopService &desktop;
    UpdateService &updates;
    ThemeController &theme;
    AvatarLoader &avatars;
    std::shared_ptr<UrlLauncher> urls;

    // The program's own instances (created on first use).
    static AppServices program();
};
