#include "ui/widgets/program_icon.h"

#include "ui/theme/theme_controller.h"

#include <QPainter>
#include <QSvgRenderer>

ProgramIcon::ProgramIcon(int side, QWidget *parent)
    : QWidget(parent)
    , m_side(side)
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(themeController(), &ThemeController::themeChanged, this, qOverload<>(&QWidget::update));
}

QString ProgramIcon::source()
{
    return themeController()->theme().isDark() ? QStringLiteral(":/screens/assets/icon.svg")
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
