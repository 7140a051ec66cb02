#pragma once

// Contrast between colours as the WCAG 2.x formula defines it, and shades of
// a colour that stay readable on given backgrounds.

#include <QColor>
#include <QList>

// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter colour's relative luminance:
// 1 for equal colours, 21 for black on white.
double contrastRatio(const QColor &a, const QColor &b);

// The smallest contrast of `foreground` against any of `backgrounds`.
double lowestContrast(const QColor &foreground, const QList<QColor> &backgrounds);

// `colour` itself when it already reaches `minimum` on every background;
// otherwise the nearest shade of the same hue and saturation that does,
// darker on light backgrounds and lighter on dark ones.
QColor readableShade(const QColor &colour, const QList<QColor> &backgrounds, double minimum = 4.5);

// `base` with a share (0 to 1) of `tint` mixed in, opaque: the colour a
// translucent tint shows over `base`.
QColor mixed(const QColor &base, const QColor &tint, qreal share);

// WCAG AA for normal text.
constexpr double minimumTextContrast = 4.5;
// WCAG AA for focus rings, icons and other non-text marks.
constexpr double minimumMarkContrast = 3.0;
