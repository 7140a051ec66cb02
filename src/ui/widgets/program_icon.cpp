/*
 * Draws the program's mark as a fixed square from one of two bundled SVG files, picked by the
 * theme in effect. A theme change only schedules a repaint, and paintEvent asks source() again
 * each time, so no drawing is stored.
 */
#include "ui/widgets/program_icon.h"

#include "ui/theme/theme_controller.h"

#include <QPainter>
#include <QSvgRenderer>

ProgramIcon::ProgramIcon(int side, const ThemeController &theme, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_side(side)
{
    setFixedSize(side, side);
    // Clicks pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&m_theme, &ThemeController::themeChanged, this, qOverload<>(&QWidget::update));
}

QString ProgramIcon::source() const
{
    return m_theme.theme().isDark() ? QStringLiteral(":/screens/assets/icon.svg")
                                    : QStringLiteral(":/screens/assets/icon-dark.svg");
}

QSize ProgramIcon::sizeHint() const
{
    return {m_side, m_side};
}

void ProgramIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(source()).render(&painter, QRectF(rect()));
}
