/*
 * Picks light or dark from the chosen mode or the desktop's preference, and on a change installs
 * the matching palette and style sheet on the whole application. Every trigger goes through
 * update(): apply(), a new scheme source, and the scheme's changed signal once a theme has been
 * applied. On every change after the first, update() grabs each open window before switching, then
 * lays a FadeOverlay holding that picture over the window. The controller keeps guarded pointers
 * to the overlays so it can end a fade early, while each overlay deletes itself when its animation
 * ends.
 */
#include "ui/theme/theme_controller.h"

#include "core/services/system_color_scheme.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// A picture of a window in its old look, laid over the window and faded out
// while the new look shows through. Cheaper and smoother than interpolating
// the palette: one grab per window and a few blended paints.
class FadeOverlay : public QWidget
{
public:
    // The overlay is a child of the window, so it is destroyed with the window and never shows as
    // a window of its own.
    FadeOverlay(QWidget *window, QPixmap picture)
        : QWidget(window)
        , m_picture(std::move(picture))
    {
        setObjectName(QStringLiteral("themeTransitionOverlay"));
        // Clicks pass through to the window beneath while the fade runs, and Qt paints no
        // background before paintEvent draws the picture.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        // Sized to the window when it is created; nothing here resizes it later.
        setGeometry(window->rect());

        auto *fade = new QVariantAnimation(this);
        fade->setStartValue(1.0);
        fade->setEndValue(0.0);
        fade->setDuration(ThemeController::transitionMs);
        fade->setEasingCurve(QEasingCurve::InOutQuad);
        // Each animation step stores the opacity and schedules a repaint; with InOutQuad easing,
        // the opacity is 0.5 halfway through the 200 ms.
        connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_opacity = value.toReal();
            QWidget::update();
        });
        // Self-deletion nulls the QPointer held in m_overlays, which is how isTransitionRunning()
        // learns that the fade is over.
        connect(fade, &QVariantAnimation::finished, this, &QObject::deleteLater);
        show();
        // Put above the window's other children so the old picture covers all of them.
        raise();
        fade->start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        painter.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
    qreal m_opacity = 1.0;
};

// Hidden, minimised or zero-size windows have nothing on screen to fade, so they get no picture.
bool isOpenWindow(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    return (type == Qt::Window || type == Qt::Dialog) && widget->isVisible()
        && !widget->isMinimized() && !widget->size().isEmpty();
}

} // namespace

ThemeController::ThemeController(QObject *parent)
    : QObject(parent)
{
}

ThemeController::ThemeController(std::unique_ptr<SystemColorScheme> systemScheme, QObject *parent)
    : QObject(parent)
{
    // Goes through setSystemScheme() for the connection; m_applied is still false here, so no
    // update runs yet.
    setSystemScheme(std::move(systemScheme));
}

void ThemeController::setSystemScheme(std::unique_ptr<SystemColorScheme> systemScheme)
{
    // Assigning destroys the previous source, and with it the connection made for that source.
    m_systemScheme = std::move(systemScheme);
    if (m_systemScheme) {
        connect(m_systemScheme.get(), &SystemColorScheme::changed, this, [this] {
            // Desktop changes are ignored until the first apply(), so nothing is installed before
            // the program asks for a theme.
            if (m_applied)
                update();
        });
    }
    if (m_applied)
        update();
}

ThemeController::~ThemeController()
{
    // Ends any fade still running; an overlay that already finished leaves a null QPointer, and
    // deleting null does nothing.
    for (const QPointer<QWidget> &overlay : std::as_const(m_overlays))
        delete overlay.data();
}

void ThemeController::apply(const QString &mode)
{
    m_mode = mode;
    update();
}

bool ThemeController::isTransitionRunning() const
{
    // Finished overlays leave null entries in the list until the next update() clears it.
    return std::any_of(m_overlays.cbegin(), m_overlays.cend(),
                       [](const QPointer<QWidget> &overlay) { return !overlay.isNull(); });
}

AppTheme::Brightness ThemeController::wantedBrightness() const
{
    if (m_mode == QLatin1String("dark"))
        return AppTheme::Brightness::Dark;
    if (m_mode == QLatin1String("light"))
        return AppTheme::Brightness::Light;
    // Any mode other than the two literals, including the empty mode before apply(), follows the
    // desktop; with no source, it is light.
    return m_systemScheme && m_systemScheme->prefersDark() ? AppTheme::Brightness::Dark
                                                          : AppTheme::Brightness::Light;
}

void ThemeController::update()
{
    const AppTheme::Brightness brightness = wantedBrightness();
    // For example, switching from "auto" on a dark desktop to "dark" changes m_mode but not the
    // brightness, so no fade runs and no signal goes out.
    if (m_applied && brightness == m_theme.brightness)
        return;

    // The look at start-up simply appears; later changes fade.
    QList<std::pair<QPointer<QWidget>, QPixmap>> oldLooks;
    if (m_applied) {
        // The grabs happen before the palette changes, so each picture shows the old look.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (isOpenWindow(window))
                oldLooks.append({window, window->grab()});
        }
    } else if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive)
               != 0) {
        QApplication::setStyle(QStringLiteral("Fusion"));
    }
    // The pictures already show any fade still running; it ends here.
    for (const QPointer<QWidget> &overlay : std::as_const(m_overlays))
        delete overlay.data();
    m_overlays.clear();

    m_theme = brightness == AppTheme::Brightness::Dark ? AppTheme::dark() : AppTheme::light();
    QApplication::setPalette(m_theme.palette());
    qApp->setStyleSheet(m_theme.styleSheet());
    m_applied = true;

    // A window destroyed while the new look was installed leaves a null QPointer and gets no
    // overlay.
    for (const auto &[window, picture] : std::as_const(oldLooks)) {
        if (window)
            m_overlays.append(new FadeOverlay(window, picture));
    }
    // Emitted only when the brightness really changed, including on the first application.
    emit themeChanged();
}
