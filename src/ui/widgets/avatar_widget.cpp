/*
 * Shows one user's round avatar at a fixed size, drawing it through AvatarPainter with whatever
 * picture the shared loader has cached for the resolved address, or with the initials otherwise.
 * setUser resolves the address and requests the picture. The loader's loaded signal repaints the
 * widget only when it names the current address. A change of server sign-in replays setUser for
 * the stored user. clearUser drops both the user and the address, so the widget falls back to "?".
 */
#include "ui/widgets/avatar_widget.h"

#include "ui/widgets/avatar_loader.h"
#include "ui/widgets/avatar_painter.h"

#include <QPainter>

AvatarWidget::AvatarWidget(AvatarLoader &loader, QWidget *parent)
    : QWidget(parent), m_loader(loader)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&m_loader, &AvatarLoader::loaded, this, &AvatarWidget::pictureLoaded);
    // A picture asked for before the sign-in reached the loader is asked again.
    connect(&m_loader, &AvatarLoader::serverAuthChanged, this, [this] {
        // Nothing is asked again when no user is set.
        if (const std::optional<User> user = m_user)
            setUser(*user);
    });
}

void AvatarWidget::setUser(const User &user)
{
    m_user = user;
    // The picture is requested only for a non-empty resolved address; paintEvent and
    // isShowingPicture test the same emptiness.
    m_pictureUrl = m_loader.resolve(AvatarPainter::pictureAddress(user));
    if (!m_pictureUrl.isEmpty())
        m_loader.request(m_pictureUrl);
    setAccessibleName(user.name);
    update();
}

void AvatarWidget::clearUser()
{
    m_user.reset();
    m_pictureUrl.clear();
    setAccessibleName(QString());
    update();
}

void AvatarWidget::setDiameter(int diameter)
{
    // Zero or negative diameters are ignored, and an unchanged one skips the relayout.
    if (diameter <= 0 || diameter == m_diameter)
        return;
    m_diameter = diameter;
    updateGeometry();
    update();
}

void AvatarWidget::setInitialsPixelSize(int pixelSize)
{
    m_initialsPixelSize = pixelSize;
    update();
}

int AvatarWidget::initialsPixelSize() const
{
    // With the default diameter of 36 this gives qRound(14.4) = 14 px; any size of 0 or less falls
    // back to this, and it never drops below 1.
    return m_initialsPixelSize > 0 ? m_initialsPixelSize : std::max(1, qRound(m_diameter * 0.4));
}

bool AvatarWidget::isShowingPicture() const
{
    return !m_pictureUrl.isEmpty() && !m_loader.cached(m_pictureUrl).isNull();
}

QString AvatarWidget::initials() const
{
    return m_user ? m_user->initials() : QStringLiteral("?");
}

QSize AvatarWidget::sizeHint() const
{
    return {m_diameter, m_diameter};
}

QSize AvatarWidget::minimumSizeHint() const
{
    return sizeHint();
}

void AvatarWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap picture = m_pictureUrl.isEmpty() ? QPixmap() : m_loader.cached(m_pictureUrl);
    // The circle is the largest square up to m_diameter that fits, centred: a 50×40 widget with
    // diameter 36 draws it at (7, 2), side 36.
    const qreal side = std::min({width(), height(), m_diameter});
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    AvatarPainter::paint(&painter, circle, picture, initials(), initialsPixelSize());
}

void AvatarWidget::pictureLoaded(const QUrl &url)
{
    // The loader is shared, so pictures other widgets asked for arrive here too and are ignored.
    if (url == m_pictureUrl)
        update();
}
