/*
 * Filters every key event the application delivers. A plain Enter or Return on the focused button
 * clicks it once per press and is consumed, so the widget around the button never sees it. A
 * static pointer keeps the filter from being installed twice on one application.
 */
#include "ui/widgets/enter_key.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

class EnterPressesButtons : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !button->hasFocus())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Only the keypad bit may be set, so the number pad's Enter counts while Ctrl+Enter or
        // Shift+Return pass through.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A held key presses once.
        if (!key->isAutoRepeat() && button->isEnabled())
            button->click();
        // Auto-repeats and disabled buttons are consumed too, so a held Enter never falls through
        // to the surrounding widget.
        return true;
    }
};

} // namespace

void pressButtonsOnEnter()
{
    // Stores the application rather than a flag, so a later application object gets its own
    // filter.
    static const QCoreApplication *installedOn = nullptr;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app == installedOn)
        return;
    installedOn = app;
    app->installEventFilter(new EnterPressesButtons(app));
}
