#pragma once

#include <QString>

namespace TestSupport {

// Points QSettings (and everything else that asks QStandardPaths) at a fresh
// temporary folder for this test process, so no user data is ever touched.
// Call at the start of initTestCase(); returns the folder.
QString isolateUserFolders();

} // namespace TestSupport
