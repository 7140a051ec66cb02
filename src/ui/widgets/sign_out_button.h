#pragma once

#include <QPushButton>

#include <QCoroTask>

class AppNotifier;
class ButtonProgress;
class ThemeController;

// The settings pages' "Sign Out": an outlined red button across the page.
// It signs out through the notifier and then, if its page is still shown,
// says so (signedOut), for the page to close every pushed page, so that the
// login screen which the shell puts in place of the signed-in screen is what
// remains.
class SignOutButton : public QPushButton
{
    Q_OBJECT

public:
    SignOutButton(AppNotifier &notifier, const ThemeController &theme, QWidget *parent = nullptr);

Q_SIGNALS:
    void signedOut();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    QCoro::Task<> signOut();

    AppNotifier &m_notifier;
    ButtonProgress *m_progress;
};
