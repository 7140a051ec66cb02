/*
 * Builds the panel's Tab order by walking the window's focus chain from the panel until it wraps
 * back, keeping only the panel's descendants that take Tab focus. Tab handling and enter() build
 * that list anew, so controls shown, hidden or disabled since then are accounted for.
 * m_previousFocus, set by enter(), is what leave() restores.
 */
#include "ui/widgets/focus_trap.h"

#include <QKeyEvent>

#include <algorithm>

FocusTrap::FocusTrap(QWidget *panel) : m_panel(panel) {}

QList<QWidget *> FocusTrap::chain() const
{
    QList<QWidget *> chain;
    for (QWidget *widget = m_panel->nextInFocusChain(); widget && widget != m_panel;
         widget = widget->nextInFocusChain()) {
        // This skips rather than stops, so the walk carries on past widgets outside the panel to
        // reach the panel's later controls.
        if (!m_panel->isAncestorOf(widget))
            continue;
        if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled()
            && widget->isVisibleTo(m_panel) && !widget->focusProxy() && !chain.contains(widget))
            chain.append(widget);
    }
    return chain;
}

bool FocusTrap::focusNextPrevChild(bool next) const
{
    const QList<QWidget *> controls = chain();
    // Returns true even with nothing to focus, so Tab never escapes the panel.
    if (controls.isEmpty())
        return true;
    const qsizetype count = controls.size();
    qsizetype index = controls.indexOf(m_panel->window()->focusWidget());
    // Focus outside the list starts at an end: Tab goes to the first control, Shift+Tab to the
    // last. Otherwise, with 3 controls, going back from index 0 gives (0 + 2) % 3 = 2, the last
    // one.
    if (index < 0)
        index = next ? 0 : count - 1;
    else
        index = (index + (next ? 1 : count - 1)) % count;
    controls.at(index)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void FocusTrap::enter(QWidget *target)
{
    m_previousFocus = m_panel->window()->focusWidget();
    if (!target) {
        const QList<QWidget *> controls = chain();
        target = controls.isEmpty() ? m_panel : controls.constFirst();
    }
    target->setFocus(Qt::PopupFocusReason);
}

void FocusTrap::leave()
{
    // The overlay that holds the panel: the focus may not stay anywhere in it.
    QWidget *overlay = m_panel->parentWidget() ? m_panel->parentWidget() : m_panel;
    // A remembered widget inside the overlay, hidden or disabled is not restored. In that case any
    // focus still inside the overlay is cleared instead.
    if (QWidget *previous = m_previousFocus.data();
        previous && !overlay->isAncestorOf(previous) && previous->isVisible() && previous->isEnabled())
        previous->setFocus(Qt::PopupFocusReason);
    else if (QWidget *focus = m_panel->window()->focusWidget(); focus && overlay->isAncestorOf(focus))
        focus->clearFocus();
}

bool FocusTrap::claimKeys(QEvent *event, std::initializer_list<int> keys)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
        return false;
    event->accept();
    return true;
}
