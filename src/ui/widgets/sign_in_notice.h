#pragma once

#include "core/providers/app_notifier.h"

#include <QWidget>

class QLabel;
class ThemeController;

// One line that tells the user that this sign-in will not survive a restart,
// and why: no credential store could keep it, or the settings could not be
// written. Shows itself only while the notifier says so.
class SignInNotice : public QWidget
{
    Q_OBJECT

public:
    SignInNotice(AppNotifier &notifier, const ThemeController &theme, QWidget *parent = nullptr);

    static QString text(AppNotifier::NotRemembered why);

protected:
    void changeEvent(QEvent *event) override;

private:
    void render();

    AppNotifier &m_notifier;
    const ThemeController &m_theme;
    QLabel *m_icon;
    QLabel *m_text;
};
