#pragma once

#include <QHash>
#include <QPointer>
#include <QStackedWidget>

// One stack of pages: the base screen at the bottom, pushed pages above it.
// A page that declares the signal closeRequested() or closeAllRequested() is
// closed (with everything above the base) when it emits it.
// Escape closes the topmost pushed page; a closed page is deleted later so
// that code running inside it can finish. Closing a page gives the keyboard
// back to where it was when the page opened (on a base screen with a
// focusHome() slot, to that).
class PageStack : public QStackedWidget
{
    Q_OBJECT

public:
    explicit PageStack(QWidget *parent = nullptr);

    // Replaces the base screen (the one chosen from the sign-in state);
    // pushed pages stay above it.
    void setBaseScreen(QWidget *screen);
    QWidget *baseScreen() const { return m_base; }

    // Shows `page` above everything else and takes ownership of it.
    void push(QWidget *page);
    // Number of pushed pages above the base screen.
    int depth() const;

    // Shows the base screen over the pushed pages, which stay as they are
    // with whatever was typed into them; Escape (or showTop) brings them back.
    void showBaseOverPages();
    void showTop();
    bool isBaseOverPages() const { return m_baseOverPages; }

public Q_SLOTS:
    // Closes the topmost page, if there is one.
    void pop();
    // Closes every pushed page (after sign-out, for instance).
    void popAll();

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
