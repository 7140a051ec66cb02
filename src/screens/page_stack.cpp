/*
 * Keeps the base screen at index 0 of a stacked widget, with pushed pages above it, and always
 * shows the last index. depth counts pushed pages only. A process-wide Navigator pointer is also
 * kept here, set and read through the two free functions.
 */
#include "screens/page_stack.h"

#include <QKeyEvent>

namespace {
Navigator *s_navigator = nullptr;
}

Navigator *navigator()
{
    return s_navigator;
}

void setNavigator(Navigator *nav)
{
    s_navigator = nav;
}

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
    // Inserted at index 0 so pushed pages stay above it; the old base is removed after that.
    if (screen)
        insertWidget(0, screen);
    if (old) {
        removeWidget(old);
        old->deleteLater();
    }
    _showTop();
}

void PageStack::push(QWidget *page)
{
    addWidget(page);
    _showTop();
    page->setFocus();
    emit depthChanged(depth());
}

void PageStack::pop()
{
    if (depth() == 0)
        return;
    QWidget *top = widget(count() - 1);
    removeWidget(top);
    top->deleteLater();
    _showTop();
    emit depthChanged(depth());
}

void PageStack::popAll()
{
    const int before = depth();
    while (depth() > 0) {
        QWidget *top = widget(count() - 1);
        removeWidget(top);
        top->deleteLater();
    }
    _showTop();
    if (before != 0)
        emit depthChanged(0);
}

int PageStack::depth() const
{
    // Without a base, every page counts: three widgets with a base give depth 2, and without one
    // they give 3.
    return m_base ? count() - 1 : count();
}

void PageStack::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && depth() > 0) {
        pop();
        event->accept();
        return;
    }
    QStackedWidget::keyPressEvent(event);
}

void PageStack::_showTop()
{
    if (count() > 0)
        setCurrentIndex(count() - 1);
}
