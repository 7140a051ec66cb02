#pragma once

#include "screens/navigator.h"

#include <QStackedWidget>

// One stack of pages: the base screen at the bottom, pushed pages above it.
// Escape closes the topmost pushed page; a closed page is deleted later so
// that code running inside it can finish.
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

Q_SIGNALS:
    void depthChanged(int depth);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void _showTop();

    QWidget *m_base = nullptr;
};
