#pragma once

// The program's two visual themes. Both share the yellow-green accent for
// primary actions, focus and selection, on neutral greys. A theme is a plain
// value; ThemeController puts one into effect.

#include <QColor>
#include <QPalette>
#include <QString>

class QWidget;

struct AppTheme
{
    enum class Brightness { Light, Dark };

    // Roles of the colour scheme the widgets draw with.
    struct ColorScheme
    {
        QColor primary, onPrimary;
        QColor secondary, onSecondary;
        QColor error, onError;
        QColor surface, onSurface;
        QColor background, onBackground;
    };

    struct TopBar
    {
        QColor background;
        QColor foreground; // text and icons
        int elevation = 0;
    };

    struct InputFields
    {
        QColor fill;
        QColor hint;
        QColor border;
        QColor focusedBorder;
        int borderWidth = 1;
        int focusedBorderWidth = 2;
    };

    // The raised, accent-filled button of a screen's main action.
    struct PrimaryButton
    {
        QColor background;
        QColor text;
        int minimumHeight = 48;
        int fontPixelSize = 14;
        int fontWeight = 700;
    };

    struct SnackBar
    {
        QColor background;
        QColor text;
    };

    struct TextColors
    {
        QColor titleLarge;
        QColor titleMedium;
        QColor body;      // large and medium body text
        QColor bodySmall; // secondary text
        QColor labelLarge; // button captions
        int titleLargeWeight = 600;
        int titleMediumWeight = 500;
    };

    Brightness brightness = Brightness::Light;
    QColor background; // page background
    QColor primary;
    ColorScheme colorScheme;
    QColor card;
    QColor divider;
    TopBar topBar;
    InputFields inputFields;
    PrimaryButton primaryButton;
    QColor textButton;
    SnackBar snackBar;
    TextColors text;
    // Text in the accent's hue that reads on the page, cards and fields; the
    // brand colour itself stays for filled areas.
    QColor accentText;
    // Focus rings and the marks of chosen entries, visible on every surface.
    QColor focusRing;
    // Error messages drawn as text on the page, cards and fields.
    QColor errorText;
    // Text on the green and the red snack bars.
    QColor onSuccess;
    QColor onError;

    // Shared by both themes.
    QColor accent{0xC8, 0xE6, 0x00};
    QColor onAccent{0x1A, 0x1A, 0x1A}; // badges, avatar initials
    QColor error{0xEF, 0x44, 0x44};
    QColor success{0x22, 0xC5, 0x5E};
    int cornerRadius = 10; // input fields and primary buttons

    static AppTheme light();
    static AppTheme dark();

    bool isDark() const { return brightness == Brightness::Dark; }
    // The palette for Fusion; widgets without a style sheet rule draw with it.
    QPalette palette() const;
    // The one style sheet of the program.
    QString styleSheet() const;

    // Every pair of a foreground and the background it is drawn on, with the
    // contrast it must reach: text 4.5:1, focus rings and marks 3:1.
    struct ContrastPair
    {
        QString name;
        QColor foreground;
        QColor background;
        double minimum;
    };
    QList<ContrastPair> contrastPairs() const;
};

// Style sheet variants, chosen with the widget's "variant" property.
//   QPushButton: "primary" (filled accent), "text" (accent text only),
//                "danger" (outlined red); none: outlined.
//   QFrame: "card"; any widget: "topBar".
//   QListView: "divided" (a divider line under every row).
//   QLabel: "titleLarge", "titleMedium", "secondary", "error".
// QToolButtons are flat icon buttons without a variant.
// Sets the property and re-polishes the widget so the change shows at once.
void setStyleVariant(QWidget *widget, const QString &variant);
