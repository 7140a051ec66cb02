/*
 * Adds Enter-to-click to a button through an event filter parented to the button, so the filter is
 * deleted with it.
 */
#include "screens/enter_key.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace {

class EnterClicks : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Only a plain press counts: keypad Enter is allowed, while any other modifier or
        // auto-repeat falls through to normal handling.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
            return false;
        auto *button = static_cast<QAbstractButton *>(watched);
        if (button->isEnabled())
            button->click();
        // The key is eaten even while disabled, so it does not reach the surrounding widget.
        return true;
    }
};

} // namespace

void clickOnEnter(QAbstractButton *button)
{
    button->installEventFilter(new EnterClicks(button));
}
