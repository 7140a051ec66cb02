/*
 * Creates a caption label in the field's parent, sets it in a 13px medium font and makes the field
 * its buddy. It then stacks the caption, a 6px gap and the field in the column.
 */
#include "ui/widgets/form_caption.h"

#include "ui/widgets/plain_text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int captionPixelSize = 13;
constexpr int captionGap = 6;

} // namespace

QLabel *addCaptionedField(QVBoxLayout *column, QWidget *field)
{
    auto *caption = plainText(new QLabel(field->parentWidget()));
    QFont font = caption->font();
    font.setPixelSize(captionPixelSize);
    font.setWeight(QFont::Medium);
    caption->setFont(font);
    caption->setBuddy(field);
    column->addWidget(caption);
    column->addSpacing(captionGap);
    column->addWidget(field);
    return caption;
}
