#pragma once

#include "platform/window_controller.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class QWindow;

// The main window as a plain top-level QWidget, created hidden. Close
// requests are filtered so that the listener decides what happens.
class QtWindowController final : public QObject, public WindowController
{
    Q_OBJECT

public:
    QtWindowController();
    ~QtWindowController() override;

    void initialize() override;
    void waitUntilReadyToShow(const WindowOptions &options,
                              const std::function<void()> &readyToShow) override;
    QCoro::Task<> waitForFirstFrame() override;
    void setPreventClose(bool preventClose) override;
    void addListener(WindowListener *listener) override;
    void removeListener(WindowListener *listener) override;

    bool isVisible() const override;
    bool isActive() const override;
    void show() override;
    void focus() override;
    void hide() override;
    void minimize() override;
    void destroy() override;

    QWidget *widget() const override;

Q_SIGNALS:
    // The window was exposed for the first time and has painted it.
    void firstFrameShown();

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool filterClose(QEvent *event);
    void noteExposure(QWindow *window);

    QPointer<QWidget> m_window;
    WindowListener *m_listener = nullptr;
    bool m_preventClose = false;
    bool m_destroying = false;
    bool m_frameShown = false;
    // Focused by focus() and not deactivated since: Qt may never have seen
    // the activation (a focus handed over from a window that died).
    bool m_focusedSinceShown = false;
};
