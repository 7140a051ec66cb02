#pragma once

// The desktop's light or dark preference, which the "auto" theme follows.
// One implementation per platform: the XDG desktop portal on Linux (with the
// platform palette as fall-back), the personalisation setting on Windows.

#include <QObject>

#include <memory>

class SystemColorScheme : public QObject
{
    Q_OBJECT

public:
    // The implementation for the platform the program runs on. Create it
    // before the program sets a palette of its own: the fall-back reads the
    // platform's palette.
    static std::unique_ptr<SystemColorScheme> create();

    ~SystemColorScheme() override = default;

    virtual bool prefersDark() const = 0;

signals:
    // The preference changed while the program runs.
    void changed();

protected:
    SystemColorScheme() = default;
};
