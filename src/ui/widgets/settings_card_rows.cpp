/*
 * Builds the shared parts of a settings card row: its padding, a 14-pixel medium-weight plain-text
 * title, and a horizontal line for dividers.
 */
#include "ui/widgets/settings_card_rows.h"

#include "ui/widgets/plain_text.h"

#include <QFrame>
#include <QLabel>

namespace SettingsCardRows {

QMargins margins()
{
    return {16, 12, 16, 12};
}

QLabel *title(QWidget *parent)
{
    auto *label = plainText(new QLabel(parent));
    QFont font = label->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    label->setFont(font);
    return label;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    return line;
}

} // namespace SettingsCardRows
