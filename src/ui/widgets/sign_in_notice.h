#pragma once

#include <QWidget>

class AppNotifier;
class QLabel;
class ThemeController;

// One line that tells the user that this sign-in will not survive a restart
// because no credential store could keep it. Shows itself only while the
// notifier says so.
class SignInNotice : public QWidget
{
    Q_OBJECT

public:
    SignInNotice(AppNotifier &notifier, const ThemeController &theme, QWidget *parent = nullptr);

    static QString text();

protected:
    void changeEvent(QEvent *event) override;

private:
    void render(bool remembered);

    const ThemeController &m_theme;
    QLabel *m_icon;
    QLabel *m_text;
};
