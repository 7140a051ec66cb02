#pragma once

#include "platform/window_controller.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

// The main window as a plain top-level QWidget, created hidden. Close
// requests are filtered so that the listener decides what happens.
class QtWindowController final : public QObject, public WindowController
{
public:
    QtWindowController();
    ~QtWindowController() override;

    void initialize() override;
    void waitUntilReadyToShow(const WindowOptions &options,
                              const std::function<void()> &readyToShow) override;
    void setPreventClose(bool preventClose) override;
    void addListener(WindowListener *listener) override;
    void removeListener(WindowListener *listener) override;

    bool isVisible() const override;
    void show() override;
    void focus() override;
    void hide() override;
    void minimize() override;
    void destroy() override;

    QWidget *widget() const override;

private:
    bool eventFilter(QObject *watched, QEvent *event) override;

    QPointer<QWidget> m_window;
    WindowListener *m_listener = nullptr;
    bool m_preventClose = false;
    bool m_destroying = false;
};
