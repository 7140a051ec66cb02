#pragma once

#include <QWidget>

class AppNotifier;
class QLabel;
class QPushButton;

// A line that shows only while another program holds the global hotkey: it
// says so, naming the combination, and offers to choose another one. (The
// program would otherwise look as if its hotkey worked.)
class HotkeyTakenLine : public QWidget
{
    Q_OBJECT

public:
    explicit HotkeyTakenLine(AppNotifier &notifier, QWidget *parent = nullptr);

    QLabel *message() const { return m_message; }
    QPushButton *chooseButton() const { return m_choose; }

Q_SIGNALS:
    // The user wants to choose another hotkey.
    void chooseRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    void render();

    AppNotifier &m_notifier;
    QLabel *m_message;
    QPushButton *m_choose;
};
