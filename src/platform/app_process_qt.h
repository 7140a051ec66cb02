#pragma once

#include "platform/app_process.h"

// Package information from QCoreApplication (set from the build's name and
// version in main), the executable from the system, exit through the event loop.
class QtAppProcess final : public AppProcess
{
public:
    QString applicationName() const override;
    QString applicationVersion() const override;
    QString executablePath() const override;
    void exit(int code) override;
};
