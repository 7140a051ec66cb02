/*
 * A label set up as a section heading: 12-pixel semi-bold plain text in the style sheet's
 * secondary variant.
 */
#include "ui/widgets/section_header.h"

SectionHeader::SectionHeader(QWidget *parent)
    : QLabel(parent)
{
    QFont headerFont = font();
    headerFont.setPixelSize(12);
    headerFont.setWeight(QFont::DemiBold);
    setFont(headerFont);
    setProperty("variant", QStringLiteral("secondary"));
    setContentsMargins(4, 0, 4, 0);
    setTextFormat(Qt::PlainText);
}
