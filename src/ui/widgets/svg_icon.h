#pragma once

// The program's icons: small single-colour SVG drawings (assets/icons), drawn
// crisp at whatever size and pixel ratio a widget asks for and tinted to one
// colour. Without a colour of its own an icon takes the text colour of the
// application palette when it is painted, so it follows a change of theme.

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>

class SvgIcon
{
    Q_GADGET

public:
    enum class Name {
        Add,
        Back,
        Board,
        Check,
        ChevronDown,
        Close,
        Delete,
        Edit,
        Folder,
        Inbox,
        Info,
        Keyboard,
        Label,
        List,
        Logout,
        Members,
        OpenExternal,
        Person,
        Refresh,
        Search,
        Settings,
        Update,
    };
    Q_ENUM(Name)

    SvgIcon() = delete;

    // Tinted with the palette's window text colour; disabled icons with the
    // disabled text colour, selected ones with the highlighted text colour.
    static QIcon icon(Name name);
    // Tinted with `color` in every mode; disabled icons at reduced opacity.
    static QIcon icon(Name name, const QColor &color);
    // One rendering of `name`, `size` in logical pixels.
    static QPixmap pixmap(Name name, const QSize &size, const QColor &color,
                          qreal devicePixelRatio = 1.0);
    // ":/icons/<file>.svg"
    static QString resourcePath(Name name);
};
