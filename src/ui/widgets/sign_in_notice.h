#pragma once

#include <QWidget>

class AppNotifier;
class QLabel;

// One line that tells the user that this sign-in will not survive a restart
// because no credential store could keep it. Shows itself only while the
// notifier says so.
class SignInNotice : public QWidget
{
    Q_OBJECT

public:
    explicit SignInNotice(AppNotifier &notifier, QWidget *parent = nullptr);

    static QString text();

protected:
    void changeEvent(QEvent *event) override;

private:
    void render(bool remembered);

    QLabel *m_icon;
    QLabel *m_text;
};
