#pragma once

// A question drawn inside the program's window, in its own style: a panel
// centred over a dimmed backdrop that covers the window. It closes with no
// (rejected) on Escape, on a click on the backdrop and on close(); Enter
// presses the focused button, else the default one. While it is open the
// keyboard stays inside it; on close the focus returns to where it was, and
// the dialog deletes itself.
//
//     auto *dialog = new OverlayDialog(this);
//     dialog->setTitle(...);
//     dialog->setText(...);
//     QPushButton *no = dialog->addButton(..., OverlayDialog::Rejected);
//     dialog->setDefaultButton(no);
//     connect(dialog, &OverlayDialog::finished, this, [](int result) { ... });
//     dialog->open();

#include "ui/widgets/focus_trap.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class ThemeController;

class OverlayDialog : public QWidget
{
    Q_OBJECT

public:
    enum Result { Rejected = 0, Accepted = 1 };

    // Covers `host`'s window; nothing shows until open().
    OverlayDialog(const ThemeController &theme, QWidget *host);
    ~OverlayDialog() override;

    QString title() const;
    void setTitle(const QString &title);
    QString text() const;
    void setText(const QString &text);
    QLabel *titleLabel() const { return m_title; }
    QLabel *textLabel() const { return m_text; }
    // Room for more content between the text and the buttons.
    QVBoxLayout *bodyLayout() const { return m_body; }

    // A button at the end of the button row that closes the dialog with
    // `result` when clicked (before its other connections run): Rejected,
    // Accepted, or a value of the subclass's own for a third answer.
    QPushButton *addButton(const QString &text, int result);
    // Pressed by Enter when no button has the focus; has the focus on open.
    void setDefaultButton(QPushButton *button);
    QPushButton *defaultButton() const { return m_default; }
    QWidget *panel() const { return m_panel; }

    void open();
    void accept() { done(Accepted); }
    void reject() { done(Rejected); }
    // Closes with `result`; only the first answer counts.
    void done(int result);
    int result() const { return m_result; }
    bool isOpen() const { return m_state == State::Open; }

signals:
    // Once, when the dialog closes (with Rejected when it is destroyed open).
    void finished(int result);

protected:
    // The theme the dialog was built with, for subclasses that colour their parts.
    const ThemeController &theming() const { return m_theme; }
    // Runs at the end of open(), with the dialog up and the focus in it.
    virtual void opened() {}

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    enum class State { Created, Open, Finished };

    void layoutPanel();

    const ThemeController &m_theme;
    State m_state = State::Created;
    int m_result = Rejected;
    QWidget *m_panel;
    QLabel *m_title;
    QLabel *m_text;
    QVBoxLayout *m_body;
    QHBoxLayout *m_buttons;
    QPointer<QPushButton> m_default;
    FocusTrap m_focusTrap;
    bool m_backdropPressed = false;
};
