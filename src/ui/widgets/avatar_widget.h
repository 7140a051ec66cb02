#pragma once

// A user's round avatar (see AvatarPainter): the picture once it has loaded,
// the initials on the accent colour before that and when there is none or it
// fails; "?" when no user is set. The picture is fetched through the
// loader it is given.

#include "core/models/models.h"

#include <QUrl>
#include <QWidget>

#include <optional>

class AvatarLoader;

class AvatarWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AvatarWidget(AvatarLoader &loader, QWidget *parent = nullptr);

    const std::optional<User> &user() const { return m_user; }
    void setUser(const User &user);
    void clearUser();

    int diameter() const { return m_diameter; }
    void setDiameter(int diameter);
    // Pixel size of the initials' font; by default about 40 % of the diameter.
    void setInitialsPixelSize(int pixelSize);
    int initialsPixelSize() const;

    // The picture's address after resolving; empty when the user has none.
    QUrl pictureUrl() const { return m_pictureUrl; }
    // Whether the picture (not the initials) is drawn now.
    bool isShowingPicture() const;
    QString initials() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void pictureLoaded(const QUrl &url);

    AvatarLoader &m_loader;
    std::optional<User> m_user;
    QUrl m_pictureUrl;
    int m_diameter = 36;
    int m_initialsPixelSize = 0;
};
