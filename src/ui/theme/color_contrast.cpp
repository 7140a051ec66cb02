#include "ui/theme/color_contrast.h"

#include "ui/theme/label_colors.h"

#include <algorithm>

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double lowestContrast(const QColor &foreground, const QList<QColor> &backgrounds)
{
    double lowest = 21.0;
    for (const QColor &background : backgrounds)
        lowest = std::min(lowest, contrastRatio(foreground, background));
    return lowest;
}

QColor readableShade(const QColor &colour, const QList<QColor> &backgrounds, double minimum)
{
    if (backgrounds.isEmpty() || lowestContrast(colour, backgrounds) >= minimum)
        return colour;
    double average = 0.0;
    for (const QColor &background : backgrounds)
        average += relativeLuminance(background);
    const bool darken = average / backgrounds.size() > 0.18;
    // Lightness in small steps keeps the shade as close to the brand as it
    // can be; the last step is black or white, which always reads.
    const QColor hsl = colour.toHsl();
    const int start = hsl.lightness();
    for (int step = 1; step <= 255; ++step) {
        const int lightness = darken ? std::max(0, start - step) : std::min(255, start + step);
        // Plain 8-bit RGB, so that it compares equal to the colour it draws.
        const QColor shade = QColor::fromRgb(QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness).rgb());
        if (lowestContrast(shade, backgrounds) >= minimum)
            return shade;
        if (lightness == 0 || lightness == 255)
            break;
    }
    return darken ? QColor(Qt::black) : QColor(Qt::white);
}

QColor mixed(const QColor &base, const QColor &tint, qreal share)
{
    return QColor::fromRgbF(float(base.redF() * (1 - share) + tint.redF() * share),
                            float(base.greenF() * (1 - share) + tint.greenF() * share),
                            float(base.blueF() * (1 - share) + tint.blueF() * share));
}
