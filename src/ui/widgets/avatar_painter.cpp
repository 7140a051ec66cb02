/*
 * Draws a round avatar: a circle in a fixed background colour, with either the user's picture
 * cropped to it or the initials centred on it. The User overload chooses an address, resolves it
 * through the loader and requests the picture. On first use that starts a download and gives a
 * null pixmap until the picture arrives. repaintOnLoad() connects the loader's loaded signal to a
 * repaint, so the next paint finds the picture in the cache.
 */
#include "ui/widgets/avatar_painter.h"

#include "ui/widgets/avatar_loader.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

const QColor AvatarPainter::background(0xC8, 0xE6, 0x00);
const QColor AvatarPainter::initialsColor(0x1A, 0x1A, 0x1A);

// Tried in order: the 180 cover, the avatar url, the gravatar url, then empty.
QString AvatarPainter::pictureAddress(const User &user)
{
    if (user.avatar) {
        if (user.avatar->cover180 && !user.avatar->cover180->isEmpty())
            return *user.avatar->cover180;
        if (!user.avatar->url.isEmpty())
            return user.avatar->url;
    }
    if (user.gravatarUrl && !user.gravatarUrl->isEmpty())
        return *user.gravatarUrl;
    return {};
}

void AvatarPainter::paint(QPainter *painter, const QRectF &rect, const User &user, int initialsPixelSize,
                          AvatarLoader *loader)
{
    QPixmap picture;
    // Without a loader, the initials are drawn.
    if (loader) {
        const QUrl url = loader->resolve(pictureAddress(user));
        // An empty or non-web address resolves to an empty URL, so nothing is requested.
        if (!url.isEmpty())
            picture = loader->request(url);
    }
    paint(painter, rect, picture, user.initials(), initialsPixelSize);
}

void AvatarPainter::paint(QPainter *painter, const QRectF &rect, const QPixmap &picture,
                          const QString &initials, int initialsPixelSize)
{
    // A 40×30 rect gives a 30×30 circle, 5 px in from the left edge.
    const qreal side = std::min(rect.width(), rect.height());
    const QRectF circle(rect.center().x() - side / 2.0, rect.center().y() - side / 2.0, side, side);

    // Saved and restored so that the brush, pen, clip and font set below do not leak to the
    // caller.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    painter->setBrush(background);
    painter->drawEllipse(circle);

    if (!picture.isNull()) {
        QPainterPath clip;
        clip.addEllipse(circle);
        painter->setClipPath(clip, Qt::IntersectClip);
        // Fill the circle, cutting off what stands out of a non-square picture.
        const QSizeF pictureSize = picture.deviceIndependentSize();
        // A 200×100 picture in a 40 px circle covers 80×40, and 20 px are cut off on each side.
        const QSizeF covered = pictureSize.scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(circle.center().x() - covered.width() / 2.0,
                            circle.center().y() - covered.height() / 2.0, covered.width(), covered.height());
        // The source rect is the whole pixmap in device pixels, while the target uses
        // device-independent sizes.
        painter->drawPixmap(target, picture, QRectF(QPointF(0, 0), QSizeF(picture.size())));
    } else {
        QFont font = painter->font();
        // At least 1 px, even for a zero or negative size.
        font.setPixelSize(std::max(1, initialsPixelSize));
        font.setWeight(QFont::DemiBold);
        painter->setFont(font);
        painter->setPen(initialsColor);
        painter->drawText(circle, Qt::AlignCenter, initials);
    }
    painter->restore();
}

void AvatarPainter::repaintOnLoad(QWidget *target, AvatarLoader *loader)
{
    // Any address that loads repaints the whole widget; the connection ends when the target is
    // destroyed.
    QObject::connect(loader, &AvatarLoader::loaded, target, [target] { target->update(); });
}
