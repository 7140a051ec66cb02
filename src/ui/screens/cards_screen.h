#pragma once

#include "core/providers/app_notifier.h"

#include <QCoroTask>
#include <QModelIndex>
#include <QPointer>
#include <QWidget>

#include <memory>

struct AppTheme;
class AvatarLoader;
class ButtonProgress;
class CardDelegate;
class CardEditSheet;
class CardListModel;
class QLabel;
class QListView;
class QStackedWidget;
class QTimer;
class QToolButton;
class SwipeController;
class ThemeController;
class UrlLauncher;

// The cards of the list chosen on the quick-add screen, pushed as a page over
// it: look through them, edit one (tap, Enter, or a swipe towards the end),
// delete one (a swipe towards the start, or Delete, after asking), or open
// one in the server's web interface (its open button, a long press, or
// Ctrl+Enter). It re-renders from the notifier's state on every publication;
// its own state is only whether a refresh it started runs.
//
// The list is a view over a model with a painting delegate, so ten thousand
// cards cost only the entries in view.
class CardsScreen : public QWidget
{
    Q_OBJECT

public:
    // With the launcher that opens the card pages (under the state's server).
    CardsScreen(AppNotifier &notifier, std::shared_ptr<UrlLauncher> launcher, const ThemeController &theme,
                AvatarLoader &avatars, QWidget *parent = nullptr);
    ~CardsScreen() override;

    // The due date as the list shows it ("5.3.2024"); see CardText.
    static QString _formatDateString(const QString &text);

    QListView *listView() const { return m_list; }
    CardDelegate *delegate() const { return m_delegate; }
    CardListModel *model() const { return m_model; }
    SwipeController *swipeController() const { return m_swipe; }
    bool isRefreshing() const { return m_isRefreshing; }

Q_SIGNALS:
    // The back arrow was pressed, or the card being edited was deleted (the
    // page stack closes the screen).
    void closeRequested();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _buildHeader();
    void _buildBody();
    void _retranslate();
    void _renderEmptyText();

    // Shows the state; idempotent, runs on every publication with the parts
    // it changed (none when called for another reason).
    void render(AppState::Changes changed = {});
    void _renderHeader();
    void _elideTitle();

    // Opens the edit sheet for the card of `row`.
    void _editCard(int row);
    QCoro::Task<> _confirmDelete(int row);
    QCoro::Task<> _deleteCard(QString cardId);
    QCoro::Task<> _refresh();
    void _openInKorvel(const QString &cardId);

    bool _handleListKey(QKeyEvent *event);
    void _handleViewportMouse(QEvent *event);
    void _longPressed();
    QString _cardIdAt(int row) const;
    bool _isBlocked() const;
    // The theme in effect.
    const AppTheme &theme() const;

    AppNotifier &m_notifier;
    std::shared_ptr<UrlLauncher> m_launcher;
    const ThemeController &m_theme;
    AvatarLoader &m_avatars;

    QToolButton *m_backButton = nullptr;
    QLabel *m_title = nullptr;
    QString m_fullTitle;
    QLabel *m_count = nullptr;
    QToolButton *m_refreshButton = nullptr;
    ButtonProgress *m_refreshProgress = nullptr;

    QStackedWidget *m_body = nullptr;
    QLabel *m_emptyText = nullptr;
    QListView *m_list = nullptr;
    CardListModel *m_model = nullptr;
    SwipeController *m_swipe = nullptr;
    CardDelegate *m_delegate = nullptr;
    QPointer<CardEditSheet> m_sheet;

    // One press on the list: a long press opens the card in the browser, a
    // press and release on the open button too; either way it is no tap.
    QTimer *m_longPress = nullptr;
    QPersistentModelIndex m_pressedIndex;
    QPoint m_pressPosition;
    bool m_pressedOpenButton = false;
    bool m_pressHandled = false;

    bool m_isRefreshing = false;
    bool m_askingToDelete = false;
    // The card last opened for editing, kept in sight of its message.
    QString m_editedCardId;
};
