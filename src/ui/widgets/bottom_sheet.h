#pragma once

// A modal panel that rises from the bottom edge of a window over a dimmed
// backdrop: the pickers and the card edit sheet. It closes by its close
// button, a click on the backdrop, Escape, dragging it down by its handle or
// header (each of them asks requestClose()), or dismiss() from code; then it
// emits closed() and deletes itself.
// While it is open the keyboard focus stays inside it (Tab cycles through the
// sheet's own controls); on close the focus returns to where it was.
//
//     auto *sheet = new BottomSheet(this);
//     sheet->setTitle(AppLocalizations::mainLabels());
//     sheet->setContent(list);
//     sheet->open();
//     co_await sheet->untilClosed();   // or connect to closed()

#include "ui/widgets/focus_trap.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;
class QHBoxLayout;
class QVariantAnimation;
class QVBoxLayout;

class BottomSheet : public QWidget
{
    Q_OBJECT

public:
    // The sheet covers `host`'s window; nothing shows until open().
    explicit BottomSheet(QWidget *host);
    ~BottomSheet() override;

    QString title() const;
    void setTitle(const QString &title);
    // The body under the header; the sheet takes ownership. A body that is
    // not itself a scroll area scrolls when it is higher than the sheet may
    // grow. A list view that should take only the height it needs wants
    // setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents).
    void setContent(QWidget *content);
    QWidget *content() const;
    // Extra controls in the header, between the title and the close button.
    void addHeaderWidget(QWidget *widget);
    QToolButton *closeButton() const;
    // Gets the focus on open; by default the first control of the body that
    // takes Tab focus, else the close button.
    void setInitialFocus(QWidget *widget);
    // The share of the window's height the sheet may take (default 9/16; a
    // form that may fill the window gives 1).
    void setMaximumHeightRatio(qreal ratio);

    void open();
    // Slides the sheet away; closed() follows once it is gone.
    void dismiss();
    // Between open() and the start of closing.
    bool isOpen() const;

    // Completes when the sheet has closed (at once when it already has).
    QCoro::Task<> untilClosed();

    static constexpr int animationMs = 220;

signals:
    // Once, when the sheet has left the screen (or is destroyed unclosed).
    void closed();

protected:
    // The user asked to close the sheet; by default it closes. A sheet that
    // holds unsaved input may ask first and stay open.
    virtual void requestClose();

    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    enum class State { Created, Open, Closing, Closed };

    void layoutPanel();
    int panelHeight() const;
    void animateTo(qreal target);
    void finishClosing();
    bool handleDrag(QEvent *event);
    void retranslateCloseButton();

    State m_state = State::Created;
    QWidget *m_panel;
    QVBoxLayout *m_panelLayout;
    QHBoxLayout *m_header;
    QWidget *m_headerArea;
    QLabel *m_title;
    QToolButton *m_closeButton;
    QWidget *m_content = nullptr;
    QWidget *m_contentHolder = nullptr;
    QPointer<QWidget> m_initialFocus;
    FocusTrap m_focusTrap;
    qreal m_maximumHeightRatio = 9.0 / 16.0;
    qreal m_progress = 0.0; // 0 hidden below the edge, 1 fully risen
    QVariantAnimation *m_animation;
    bool m_backdropPressed = false;
    bool m_dragging = false;
    int m_dragStartY = 0;
    qreal m_dragStartProgress = 1.0;
    bool m_closedEmitted = false;
};
