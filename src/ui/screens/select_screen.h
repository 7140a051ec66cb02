#pragma once

#include "core/providers/app_notifier.h"

#include <QString>
#include <QWidget>

#include <QCoroTask>

class AppNotifier;
class AppState;
class ButtonProgress;
class ProgressRing;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class SelectionList;
class SignInNotice;
class ThemeController;

// Lets a signed-in user choose a project and then one of its boards, on one
// screen: without a chosen project it lists the projects, with one the boards
// that the state offers for it. Shown while no board is chosen; choosing one
// hands over to the notifier, whose new state makes the shell show the
// quick-add screen. Re-renders from the state on every publication.
//
// Keyboard: the search field has the focus at first; Down moves into the
// list, Enter there chooses the only match. In the list, Enter or Space
// chooses. Escape empties the search, or goes back to the projects (as does
// Alt+Left); F5 refreshes; Ctrl+F returns to the search.
class SelectScreen : public QWidget
{
    Q_OBJECT

public:
    // What the body shows.
    enum class Body { Loading, List, NoOptions, NoResults };

    SelectScreen(AppNotifier &notifier, const ThemeController &theme, QWidget *parent = nullptr);
    ~SelectScreen() override;

    // The boards of the chosen project are listed (otherwise the projects).
    bool isBoardMode() const;
    // A refresh started by a refresh button is under way.
    bool isRefreshing() const { return m_isRefreshing; }
    // The search text in lower case.
    QString searchQuery() const { return m_searchQuery; }
    Body body() const;

Q_SIGNALS:
    // The settings button was pressed: the root view opens the settings page.
    void settingsRequested();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildEmptyState();
    void retranslate();
    void render();
    void renderColors();
    void renderProjectList(const AppState &state);
    void renderBoardList(const AppState &state);

    void selectProject(const QString &projectId);
    void selectBoard(const QString &boardId);
    void choose(const QString &id);
    void goBack();
    QCoro::Task<> refresh();
    void openSettings();
    void clearSearch();

    AppNotifier &m_notifier;
    const ThemeController &m_theme;
    QString m_searchQuery;
    bool m_isRefreshing = false;
    bool m_shownOnce = false;

    QToolButton *m_backButton = nullptr;
    QLabel *m_title = nullptr;
    QToolButton *m_settingsButton = nullptr;
    QToolButton *m_refreshButton = nullptr;
    ButtonProgress *m_refreshProgress = nullptr;
    QLineEdit *m_searchField = nullptr;
    QLabel *m_projectStrip = nullptr;

    QStackedWidget *m_body = nullptr;
    ProgressRing *m_loadingRing = nullptr;
    SelectionList *m_list = nullptr;
    QWidget *m_emptyState = nullptr;
    QLabel *m_emptyIcon = nullptr;
    QLabel *m_emptyText = nullptr;
    QLabel *m_emptyError = nullptr;
    QPushButton *m_emptyRefreshButton = nullptr;
    QLabel *m_noResults = nullptr;
    SignInNotice *m_signInNotice = nullptr;
};
