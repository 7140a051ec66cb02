/*
 * Compares only with the widget's own sheet; the theme's sheet is never consulted.
 */
#include "ui/widgets/local_style.h"

#include <QString>
#include <QWidget>

void setLocalStyle(QWidget *widget, const QString &style)
{
    if (widget->styleSheet() != style)
        widget->setStyleSheet(style);
}
