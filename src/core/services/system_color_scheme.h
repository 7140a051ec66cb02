#pragma once

// The desktop's light or dark preference, which the "auto" theme follows.
// The platform library implements it once per platform (nativeSystemColorScheme).

#include <QObject>

class SystemColorScheme : public QObject
{
    Q_OBJECT

public:
    ~SystemColorScheme() override = default;

    virtual bool prefersDark() const = 0;

signals:
    // The preference changed while the program runs.
    void changed();

protected:
    SystemColorScheme() = default;
};
