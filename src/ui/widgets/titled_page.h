#pragma once

#include <QWidget>

class PageTitleBar;

// A page pushed over another screen: the title bar, whose back arrow closes
// the page, above a body that scrolls vertically, and an optional footer
// that stays below it. (Escape closes the page as well, through the page
// stack.)
//
//     MyPage::MyPage(QWidget *parent) : TitledPage(parent)
//     {
//         setContent(buildColumn());
//         titleBar()->setTitle(AppLocalizations::settingsTitle());
//     }
class TitledPage : public QWidget
{
    Q_OBJECT

public:
    PageTitleBar *titleBar() const { return m_titleBar; }

Q_SIGNALS:
    // The back arrow was pressed (the page stack closes the page).
    void closeRequested();
    // The page's work ended everything above the base (a sign-out).
    void closeAllRequested();

protected:
    explicit TitledPage(QWidget *parent = nullptr);

    // Shows `content` in the scrolling body and `footer`, when given, below
    // it. Called once, by the page's constructor.
    void setContent(QWidget *content, QWidget *footer = nullptr);

private:
    PageTitleBar *m_titleBar;
};
