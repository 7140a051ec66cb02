#pragma once

class AppNotifier;
class StorageService;
class UpdateService;
class WindowsDesktopService;

// The program-wide services that the shell starts, follows and releases.
// The program hands over its own single instances; tests hand over their own.
struct AppServices
{
    StorageService &storage;
    AppNotifier &notifier;
    WindowsDesktopService &desktop;
    UpdateService &updates;

    // The program's own instances (created on first use).
    static AppServices program();
};
