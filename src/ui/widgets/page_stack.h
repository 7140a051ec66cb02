#pragma once

#include "ui/screens/navigator.h"

#include <QHash>
#include <QPointer>
#include <QStackedWidget>

// One stack of pages: the base screen at the bottom, pushed pages above it.
// Escape closes the topmost pushed page; a closed page is deleted later so
// that code running inside it can finish. Closing a page gives the keyboard
// back to where it was when the page opened (on a base screen with a
// focusHome() slot, to that).
class PageStack : public QStackedWidget, public Navigator
{
    Q_OBJECT

public:
    explicit PageStack(QWidget *parent = nullptr);

    // Replaces the base screen (the one chosen from the sign-in state);
    // pushed pages stay above it.
    void setBaseScreen(QWidget *screen);
    QWidget *baseScreen() const { return m_base; }

    void push(QWidget *page) override;
    void pop() override;
    void popAll() override;
    int depth() const override;

    // Shows the base screen over the pushed pages, which stay as they are
    // with whatever was typed into them; Escape (or showTop) brings them back.
    void showBaseOverPages();
    void showTop();
    bool isBaseOverPages() const { return m_baseOverPages; }

Q_SIGNALS:
    void depthChanged(int depth);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void _showTop();
    void _giveFocusBack(QWidget *page);

    QWidget *m_base = nullptr;
    bool m_baseOverPages = false;
    // Per page: the widget that had the keyboard before it was covered.
    QHash<QWidget *, QPointer<QWidget>> m_focusBefore;
    // Sheets open over the pages, set aside while the base is in front.
    QList<QPointer<QWidget>> m_sheetsAside;
};
