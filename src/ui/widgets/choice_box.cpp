#include "ui/widgets/choice_box.h"

#include <QWheelEvent>

ChoiceBox::ChoiceBox(QWidget *parent) : QComboBox(parent)
{
    // The wheel gives it no focus either.
    setFocusPolicy(Qt::StrongFocus);
}

void ChoiceBox::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        // On to the scrolling page beneath.
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
