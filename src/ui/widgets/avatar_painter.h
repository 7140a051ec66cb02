#pragma once

// Draws a user's round avatar: the picture by the avatar rule (the avatar's
// cover180, else its url, else the user's gravatarUrl) once it has loaded;
// until then, and when there is none or it fails, the user's initials in
// dark semi-bold text. The circle's background is the accent colour. Used by
// AvatarWidget and by list delegates (members, the cards' avatar rows), with
// the same loader and cache.

#include "core/models/models.h"

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class AvatarLoader;
class QPainter;
class QWidget;

class AvatarPainter
{
public:
    AvatarPainter() = delete;

    static const QColor background; // the accent
    static const QColor initialsColor;

    // The address of the user's picture by the avatar rule; "" when the user
    // has none. Empty addresses count as absent.
    static QString pictureAddress(const User &user);
    // Draws the avatar into `rect` (a circle in its centre); starts loading
    // the picture if `loader` does not have it yet.
    static void paint(QPainter *painter, const QRectF &rect, const User &user, int initialsPixelSize,
                      AvatarLoader *loader);
    // Draws a circle with `picture`, or with `initials` when it is null.
    static void paint(QPainter *painter, const QRectF &rect, const QPixmap &picture,
                      const QString &initials, int initialsPixelSize);
    // Repaints `target` (say a list's viewport) whenever `loader` has a new picture.
    static void repaintOnLoad(QWidget *target, AvatarLoader *loader);
};
