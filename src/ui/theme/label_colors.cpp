/*
 * Maps label names to fixed colours, with one fallback for unknown names, and computes relative
 * luminance to choose dark or light text for any background. getLabelTextColor chains the lookup
 * and that choice. relativeLuminance also underlies the contrast helpers.
 */
#include "ui/theme/label_colors.h"

#include <QHash>

#include <cmath>

namespace {

// Returned for any name not in the table, including names that differ only in case, since the
// lookup is an exact string match.
constexpr QRgb fallbackColor = 0x808080;
constexpr QRgb darkText = 0x1A1A1A;
constexpr QRgb lightText = 0xFFFFFF;
// Above this luminance white text reads worse than dark text.
constexpr double darkTextThreshold = 0.4;

const QHash<QString, QRgb> &labelColorTable()
{
    // Built once on first use as a function-local static and returned by reference afterwards.
    static const QHash<QString, QRgb> table{
        {QStringLiteral("muddy-grey"), 0x69655A},
        {QStringLiteral("autumn-leafs"), 0xC9B037},
        {QStringLiteral("morning-sky"), 0x52B9D5},
        {QStringLiteral("antique-blue"), 0x6C99BB},
        {QStringLiteral("egg-yellow"), 0xF9C423},
        {QStringLiteral("desert-sand"), 0xFAD371},
        {QStringLiteral("dark-granite"), 0x8B8680},
        {QStringLiteral("fresh-salad"), 0xCED85E},
        {QStringLiteral("lagoon-blue"), 0x109DC0},
        {QStringLiteral("midnight-blue"), 0x0A63A0},
        {QStringLiteral("light-orange"), 0xFDAE5F},
        {QStringLiteral("pumpkin-orange"), 0xED9223},
        {QStringLiteral("light-concrete"), 0xAFB0A4},
        {QStringLiteral("sunny-grass"), 0xBECA02},
        {QStringLiteral("navy-blue"), 0x1D7299},
        {QStringLiteral("lilac-eyes"), 0x406CBD},
        {QStringLiteral("apricot-red"), 0xFC736C},
        {QStringLiteral("orange-peel"), 0xDE692F},
        {QStringLiteral("silver-glint"), 0xB0B0B0},
        {QStringLiteral("bright-moss"), 0x96B352},
        {QStringLiteral("deep-ocean"), 0x004C70},
        {QStringLiteral("summer-sky"), 0x5D9CEC},
        {QStringLiteral("berry-red"), 0xE83855},
        {QStringLiteral("light-cocoa"), 0xA85540},
        {QStringLiteral("grey-stone"), 0xAAB2BD},
        {QStringLiteral("tank-green"), 0x8AA177},
        {QStringLiteral("coral-green"), 0x2B6A6C},
        {QStringLiteral("sugar-plum"), 0x7E86C7},
        {QStringLiteral("pink-tulip"), 0xE34F7C},
        {QStringLiteral("shady-rust"), 0x87564A},
        {QStringLiteral("wet-rock"), 0x83949B},
        {QStringLiteral("wet-moss"), 0x4A8753},
        {QStringLiteral("turquoise-sea"), 0x00858A},
        {QStringLiteral("lavender-fields"), 0xB287BD},
        {QStringLiteral("piggy-red"), 0xF97394},
        {QStringLiteral("light-mud"), 0xC7A57A},
        {QStringLiteral("gun-metal"), 0x4F6573},
        {QStringLiteral("modern-green"), 0x77CE87},
        {QStringLiteral("french-coast"), 0x00B4B1},
        {QStringLiteral("sweet-lilac"), 0x975298},
        {QStringLiteral("red-burgundy"), 0xAD5F7D},
        {QStringLiteral("pirate-gold"), 0xB47E11},
    };
    return table;
}

double linearised(int channel)
{
    const double value = channel / 255.0;
    // Converts a gamma-encoded 0–255 channel to linear light: small values are scaled linearly and
    // the rest follow the power curve. Channel 5 gives 5 / 255 ≈ 0.0196, below the cut-off, so
    // 0.0196 / 12.92 ≈ 0.0015. Channel 255 gives exactly 1.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

} // namespace

QColor getLabelColor(const QString &name)
{
    return QColor(labelColorTable().value(name, fallbackColor));
}

QColor getLabelTextColor(const QString &name)
{
    return readableTextColor(getLabelColor(name));
}

double relativeLuminance(const QColor &color)
{
    // Converted to RGB first so that colours given in HSL or other specs are measured on their RGB
    // channels. The weights sum to 1, so white gives 1 and black gives 0.
    const QColor rgb = color.toRgb();
    return 0.2126 * linearised(rgb.red()) + 0.7152 * linearised(rgb.green())
        + 0.0722 * linearised(rgb.blue());
}

QColor readableTextColor(const QColor &background)
{
    // A background with luminance above 0.4, such as white at 1, gets the dark text. A luminance
    // of exactly 0.4 or less gets white.
    return QColor(relativeLuminance(background) > darkTextThreshold ? darkText : lightText);
}
