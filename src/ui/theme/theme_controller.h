#pragma once

// Puts the light or dark theme into effect for the whole program: Fusion,
// the theme's palette and its style sheet on the application. In "auto" it
// follows the desktop's preference, live. A change after the first one
// cross-fades every open window from the old look over 200 ms: a picture of
// the old look, a child widget named "themeTransitionOverlay", fades out over
// the window and removes itself.

#include "ui/theme/app_theme.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;
class SystemColorScheme;

class ThemeController : public QObject
{
    Q_OBJECT

public:
    static constexpr int transitionMs = 200;

    // Light in "auto" until a colour scheme source is given.
    explicit ThemeController(QObject *parent = nullptr);
    // Follows `systemScheme` in "auto".
    explicit ThemeController(std::unique_ptr<SystemColorScheme> systemScheme,
                             QObject *parent = nullptr);
    ~ThemeController() override;

    // The desktop's preference that "auto" follows from now on.
    void setSystemScheme(std::unique_ptr<SystemColorScheme> systemScheme);

    // "light", "dark", or anything else (normally "auto") for the system's
    // choice. Cheap when nothing changes, so it may run on every state change.
    void apply(const QString &mode);

    QString mode() const { return m_mode; }
    // The theme in effect; the light one before the first apply().
    const AppTheme &theme() const { return m_theme; }
    bool isTransitionRunning() const;

signals:
    // A different theme has just taken effect.
    void themeChanged();

private:
    AppTheme::Brightness wantedBrightness() const;
    void update();

    std::unique_ptr<SystemColorScheme> m_systemScheme;
    QString m_mode;
    AppTheme m_theme = AppTheme::light();
    bool m_applied = false;
    QList<QPointer<QWidget>> m_overlays;
};
