#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class ThemeController;
class UrlLauncher;

// The footer of the login and about screens, the same in every language: the
// ownership notice, the credit line "Made with ❤ by <author>" whose author
// name opens the author's website, and, where asked for, the version "v1.5.2".
//
// Only the author's name is a link, a button of its own: Tab reaches it,
// Enter, Space or a click open the website.
class AppFooter : public QWidget
{
    Q_OBJECT

public:
    AppFooter(std::shared_ptr<UrlLauncher> launcher, const ThemeController &theme, QWidget *parent = nullptr);

    void setVersionShown(bool shown);

    static QString ownershipNotice();
    static QString authorName();
    static QUrl authorUrl();
    static QString versionText();

    QPushButton *authorLink() const { return m_author; }

public Q_SLOTS:
    // Opens the author's website when the launcher is willing to.
    void openAuthorWebsite();

protected:
    void changeEvent(QEvent *event) override;

private:
    void renderColors();

    std::shared_ptr<UrlLauncher> m_launcher;
    const ThemeController &m_theme;
    QLabel *m_notice;
    QLabel *m_madeWith;
    QPushButton *m_author;
    QLabel *m_version;
};
