#pragma once

#include "ui/widgets/titled_page.h"
#include "core/services/capture.h"

class AppNotifier;
class QLabel;
class QListWidget;
class QPushButton;
class ThemeController;

// The captures the server does not have yet, oldest first: each with its
// title, where it goes and why it waits, and what the user can do with it:
// send it again, edit it, send it to the list now chosen, or discard it.
class OutboxScreen : public TitledPage
{
    Q_OBJECT

public:
    OutboxScreen(AppNotifier &notifier, const ThemeController &theme, QWidget *parent = nullptr);

    // Why a capture waits, in the language in force.
    static QString reasonText(const Capture &capture);

protected:
    void changeEvent(QEvent *event) override;

private:
    void render();
    void renderButtons();
    void retranslate();
    QString currentId() const;
    void resend();
    void edit();
    void moveHere();
    void discard();

    AppNotifier &m_notifier;
    const ThemeController &m_theme;
    QListWidget *m_list = nullptr;
    QLabel *m_empty = nullptr;
    QPushButton *m_resend = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_move = nullptr;
    QPushButton *m_discard = nullptr;
};
