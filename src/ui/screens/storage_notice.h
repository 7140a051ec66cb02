#pragma once

#include <QWidget>

class AppNotifier;
class QLabel;
class QPushButton;
class ThemeController;

// A line above the quick-add form for what the user must know although
// nothing failed in front of them: captures that are not on disk (with a way
// to copy their text), a damaged outbox or settings file kept aside, and a
// server that cannot be reached. One message at a time, the most pressing.
class StorageNotice : public QWidget
{
    Q_OBJECT

public:
    StorageNotice(AppNotifier &notifier, const ThemeController &theme, QWidget *parent = nullptr);

    // The text of the captures that only this run holds, for the clipboard.
    QString unsavedText() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    enum class Topic { None, NotOnDisk, OutboxSetAside, SettingsSetAside, Offline };

    Topic topic() const;
    QString text(Topic topic) const;
    void render();
    void act();
    void dismiss();

    AppNotifier &m_notifier;
    const ThemeController &m_theme;
    QLabel *m_icon;
    QLabel *m_text;
    QPushButton *m_action;
    QPushButton *m_dismiss;
    bool m_settingsNoticeSeen = false;
};
