/*
 * Manages a QStackedWidget whose index 0 holds the optional base screen; pushed pages sit at the
 * higher indices, and the last one is current. push records the focused widget for each page and
 * wires the page's close signals by name. pop and popAll remove pages and delete them later, and
 * _giveFocusBack returns the keyboard to the uncovered page. showBaseOverPages brings the base to
 * the front for a while and hides visible bottom sheets; showTop puts both back. push, pop and
 * popAll all clear m_baseOverPages, because the top page has changed.
 */
#include "ui/widgets/page_stack.h"

#include <QApplication>
#include <QKeyEvent>

#include "ui/widgets/bottom_sheet.h"

PageStack::PageStack(QWidget *parent)
    : QStackedWidget(parent)
{
}

void PageStack::setBaseScreen(QWidget *screen)
{
    if (screen == m_base)
        return;
    QWidget *old = m_base;
    m_base = screen;
    // Inserted at index 0, so pushed pages keep their place above it; the old base is removed only
    // afterwards.
    if (screen)
        insertWidget(0, screen);
    if (old) {
        removeWidget(old);
        old->deleteLater();
    }
    // The current widget stays the top pushed page; with no pages, it becomes the new base.
    _showTop();
}

void PageStack::push(QWidget *page)
{
    // Recorded before the page is added, while the focus is still on whatever the page will cover.
    m_focusBefore.insert(page, QApplication::focusWidget());
    m_baseOverPages = false;
    addWidget(page);
    // A page asks to be closed by signal; it knows nothing of the stack.
    const QMetaObject *meta = page->metaObject();
    // Looked up by signature at run time, with string-based connects, because the page's class is
    // not known here.
    if (meta->indexOfSignal("closeRequested()") >= 0)
        connect(page, SIGNAL(closeRequested()), this, SLOT(pop()));
    if (meta->indexOfSignal("closeAllRequested()") >= 0)
        connect(page, SIGNAL(closeAllRequested()), this, SLOT(popAll()));
    _showTop();
    page->setFocus();
    emit depthChanged(depth());
}

void PageStack::pop()
{
    if (depth() == 0)
        return;
    // The top page is always the last index.
    QWidget *top = widget(count() - 1);
    m_baseOverPages = false;
    removeWidget(top);
    top->deleteLater();
    _showTop();
    // Runs after _showTop, so currentWidget() is already the page that was uncovered.
    _giveFocusBack(top);
    emit depthChanged(depth());
}

void PageStack::_giveFocusBack(QWidget *page)
{
    // take() drops the entry; the QPointer reads null if that widget was deleted meanwhile.
    QWidget *before = m_focusBefore.take(page).data();
    QWidget *current = currentWidget();
    // A base screen names its own home for the keyboard (the quick-add title).
    if (current == m_base && m_base && m_base->metaObject()->indexOfSlot("focusHome()") >= 0) {
        QMetaObject::invokeMethod(m_base, "focusHome");
        return;
    }
    // The old widget gets the focus back only if it lies inside the now current page and is
    // enabled; otherwise the page itself takes it.
    if (before && current && current->isAncestorOf(before) && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
    else if (current)
        current->setFocus(Qt::OtherFocusReason);
}

void PageStack::showBaseOverPages()
{
    if (!m_base || depth() == 0 || m_baseOverPages)
        return;
    // Remember where the keyboard was on the page, for the way back.
    m_focusBefore.insert(m_base, QApplication::focusWidget());
    m_baseOverPages = true;
    // Searches the whole window, so every visible BottomSheet in it is set aside, not only those
    // over this stack.
    const QList<BottomSheet *> sheets = window()->findChildren<BottomSheet *>();
    for (BottomSheet *sheet : sheets) {
        if (sheet->isVisible()) {
            m_sheetsAside.append(sheet);
            sheet->hide();
        }
    }
    setCurrentWidget(m_base);
}

void PageStack::showTop()
{
    if (!m_baseOverPages)
        return;
    m_baseOverPages = false;
    _showTop();
    // Sheets deleted while set aside read null in their QPointer and are skipped.
    for (const QPointer<QWidget> &aside : std::as_const(m_sheetsAside)) {
        if (QWidget *sheet = aside.data()) {
            sheet->show();
            sheet->raise();
        }
    }
    m_sheetsAside.clear();
    QWidget *before = m_focusBefore.take(m_base).data();
    QWidget *current = currentWidget();
    if (before && current && current->isAncestorOf(before) && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
    else if (current)
        current->setFocus(Qt::OtherFocusReason);
}

void PageStack::popAll()
{
    const int before = depth();
    m_baseOverPages = false;
    while (depth() > 0) {
        QWidget *top = widget(count() - 1);
        // Saved focus entries are dropped without restoring anything; the focus is left as it is.
        m_focusBefore.remove(top);
        removeWidget(top);
        top->deleteLater();
    }
    _showTop();
    // Signalled only when at least one page was closed.
    if (before != 0)
        emit depthChanged(0);
}

int PageStack::depth() const
{
    // The base is not counted: a base plus two pages gives count() 3 and depth 2.
    return m_base ? count() - 1 : count();
}

void PageStack::keyPressEvent(QKeyEvent *event)
{
    // The first Escape only undoes showBaseOverPages; the next one pops.
    if (event->key() == Qt::Key_Escape && m_baseOverPages) {
        showTop();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && depth() > 0) {
        pop();
        event->accept();
        return;
    }
    QStackedWidget::keyPressEvent(event);
}

void PageStack::_showTop()
{
    // With nothing in the stack the current index is left untouched.
    if (count() > 0)
        setCurrentIndex(count() - 1);
}
