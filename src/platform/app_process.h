#pragma once

#include <QString>

// The running program: its package information and its process.
class AppProcess
{
public:
    virtual ~AppProcess() = default;

    virtual QString applicationName() const = 0;
    virtual QString applicationVersion() const = 0;
    virtual QString executablePath() const = 0;
    // Ends the event loop; the program returns code from main.
    virtual void exit(int code) = 0;
};
