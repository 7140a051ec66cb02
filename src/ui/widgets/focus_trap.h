#pragma once

// Keeps the keyboard inside a panel that lies over the rest of its window (a
// bottom sheet, an in-window dialog): Tab and Shift+Tab cycle through the
// panel's own controls, and whatever had the focus before gets it back when
// the panel lets go.
//
//     FocusTrap m_trap{m_panel};
//     void open()  { ...; m_trap.enter(m_defaultButton); }
//     void close() { m_trap.leave(); ...; }
//     bool focusNextPrevChild(bool next) override { return m_trap.focusNextPrevChild(next); }

#include <QPointer>
#include <QWidget>

#include <initializer_list>

class QEvent;

class FocusTrap
{
public:
    explicit FocusTrap(QWidget *panel);

    // The panel's enabled, shown controls that take Tab focus, in tab order.
    QList<QWidget *> chain() const;
    // Moves the focus to the next (or previous) control of the chain, round
    // from the last to the first; always true, for the owner's
    // focusNextPrevChild().
    bool focusNextPrevChild(bool next) const;

    // Remembers what has the focus in the panel's window, then gives it to
    // `target`, else to the first control of the chain, else to the panel.
    void enter(QWidget *target = nullptr);
    // Gives the focus back to what had it before enter() while that can
    // still take it; else takes it out of the panel.
    void leave();

    // Accepts a ShortcutOverride for one of `keys`, so that the key goes to
    // the panel rather than to a shortcut of the window behind it.
    static bool claimKeys(QEvent *event, std::initializer_list<int> keys);

private:
    QWidget *m_panel;
    QPointer<QWidget> m_previousFocus;
};
