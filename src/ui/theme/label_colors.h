#pragma once

// Colours for board labels. The server names a label's colour with one of a
// fixed set of names; these turn a name into the chip's fill and a readable
// text colour on it.

#include <QColor>
#include <QString>

// The fill for a label colour name; an exact, case-sensitive match, otherwise
// neutral grey #808080.
QColor getLabelColor(const QString &name);

// Text colour for a chip filled with getLabelColor(name): dark #1A1A1A on
// light fills, white on the others.
QColor getLabelTextColor(const QString &name);

// Relative luminance of an opaque colour (WCAG 2.0), from 0 (black) to 1 (white).
double relativeLuminance(const QColor &color);

// Dark #1A1A1A when the background's luminance is above 0.4, otherwise white.
QColor readableTextColor(const QColor &background);
