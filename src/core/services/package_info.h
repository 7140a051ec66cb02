#pragma once

#include <QString>

// The name and version of the running program.
struct PackageInfo
{
    QString appName;
    QString version;

    // From QCoreApplication, falling back to the values fixed at build time.
    // Build metadata after a "+" ("1.5.2+win64") is not part of the version.
    static PackageInfo current();

    bool operator==(const PackageInfo &other) const = default;
};
