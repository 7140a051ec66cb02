#pragma once

#include <QString>

namespace TestSupport {

// Points QSettings (and everything else that asks QStandardPaths) at a fresh
// temporary folder for this test process, so no user data is ever touched.
// Call at the start of initTestCase(); returns the folder.
QString isolateUserFolders();

// Removes the settings stored at `location` (a StorageService's
// settingsLocation()): the file on Linux, the registry key on Windows.
void removeSettingsAt(const QString &location);

// Empty when the settings at `location` are a file, which a test can make
// unreadable or put a folder in the place of; otherwise why not, for QSKIP.
QString settingsFileMissing(const QString &location);

} // namespace TestSupport
