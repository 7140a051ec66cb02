#pragma once

#include "core/models/models.h"
#include "core/providers/app_notifier.h"

#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

struct AppTheme;
class AvatarLoader;
class AvatarWidget;
class ButtonProgress;
class CardChoices;
class CardTitleEdit;
class CountBadge;
class DescriptionEdit;
class ElidedLabel;
class HotkeyTakenLine;
class ListPickerSheet;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class StorageNotice;
class ThemeController;

// The quick-add screen, home of a signed-in user who has chosen a board: the
// cursor stands in the title field, Enter creates the card in the chosen
// list with the chosen labels and members, and the fields empty for the
// next one. Around that: where the card goes (project, board, list, with a
// picker for the list), the cards already in the list, the account menu
// with settings, about, sign-out and quit, and a line while another program
// holds the global hotkey.
//
// It re-renders from the notifier's state on every publication; what it
// keeps of its own is what the user typed and chose for the next card.
// Pages it opens (cards, settings, about, unsent cards) it asks the root
// view for by signal.
class MainScreen : public QWidget
{
    Q_OBJECT

public:
    enum class Page { Cards, Settings, About, Outbox };
    Q_ENUM(Page)

    MainScreen(AppNotifier &notifier, const ThemeController &theme, AvatarLoader &avatars, QWidget *parent = nullptr);
    ~MainScreen() override;

    // Moves the keyboard focus into the title field; keeps what was typed
    // and selects nothing.
    void focusTitleInput();
    // For the hotkey, the tray and a second start: this screen in front of
    // whatever page or sheet is open (which stays as it is, for Escape to
    // bring back) with the cursor in the title field.
    void showForQuickAdd();

    // The labels and members chosen for the next card, in the order chosen.
    const QStringList &selectedLabelIds() const;
    const QStringList &selectedMemberIds() const;

    // What the list bar names: "Inbox" for the inbox, the list's name, its
    // type's name when it has none, or "No options available" without a list.
    static QString _getListDisplayName(const AppState &state);
    // The display name of a list type, in the language in force.
    static QString _getListTypeName(ListType type);
    // "board / list" as a capture keeps it to name where it goes, each name
    // isolated so that neither can reorder the other.
    static QString targetName(const AppState &state);

public Q_SLOTS:
    // Where the keyboard belongs when this screen is shown again.
    void focusHome() { focusTitleInput(); }

Q_SIGNALS:
    // The user asked for `page`; the root view opens it.
    void pageRequested(MainScreen::Page page);
    // The user chose Quit; the program ends.
    void quitRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _buildTopBar();
    void _buildListBar();
    void _buildOutboxRow();
    void _buildHotkeyTakenLine();
    void _buildForm();
    void _buildFooter();
    void _buildAccountMenu();
    void _retranslate();

    // Shows the state; idempotent, runs on every publication.
    void render();
    void _renderTopBar(const AppState &state);
    void _renderListBar(const AppState &state);
    void _renderCreateButton(const AppState &state);
    void _onTitleChanged();
    void _takePastedLines(const QString &lines);
    void _restoreDraft();
    void _restoreDraftList(const QuickAddDraft &draft);
    void _keepDraft();
    void _keepDraftList(AppState::Changes changed);

    // Takes the inputs as one capture and empties the form at once; Enter
    // in the title field and the create button start it.
    void _createCard();
    void _renderOutbox();
    enum class CaptureOutcome { Created, CreatedPartly, Waiting, Refused };
    void _captureSettled(const QString &captureId, CaptureOutcome outcome);
    bool _waitsForSignIn(const QString &captureId) const;
    void _openOutbox();
    void _hideWindow();
    void _focusTitleIfShown();
    void _showListPicker();
    QCoro::Task<> _chooseList(QPointer<ListPickerSheet> sheet, QString listId);
    void _goToSelect();
    void _openCards();
    void _openSettings();
    void _openAbout();
    void _logout();
    // The theme in effect.
    const AppTheme &theme() const;

    AppNotifier &m_notifier;
    const ThemeController &m_theme;
    AvatarLoader &m_avatars;

    // Top bar.
    QToolButton *m_locationButton = nullptr;
    ElidedLabel *m_projectName = nullptr;
    ElidedLabel *m_boardName = nullptr;
    QLabel *m_refreshIcon = nullptr;
    QToolButton *m_cardsButton = nullptr;
    CountBadge *m_cardsBadge = nullptr;
    QToolButton *m_accountButton = nullptr;
    AvatarWidget *m_avatar = nullptr;
    QMenu *m_accountMenu = nullptr;

    // List bar.
    QPushButton *m_listBar = nullptr;
    QLabel *m_listIcon = nullptr;
    ElidedLabel *m_listName = nullptr;
    QLabel *m_listChevron = nullptr;

    // Form.
    QLabel *m_titleCaption = nullptr;
    CardTitleEdit *m_titleInput = nullptr;
    CardChoices *m_choices = nullptr;
    QLabel *m_descriptionCaption = nullptr;
    DescriptionEdit *m_descriptionInput = nullptr;

    // Shown while another program holds the global hotkey.
    HotkeyTakenLine *m_hotkeyTaken = nullptr;

    // Captures not yet on the server.
    QPushButton *m_outboxButton = nullptr;
    StorageNotice *m_storageNotice = nullptr;
    // Captures made here whose first outcome is still to be told.
    QSet<QString> m_pendingCaptures;

    // Footer.
    QPushButton *m_createButton = nullptr;
    ButtonProgress *m_createProgress = nullptr;

    bool m_focusedOnce = false;
    // The form is being filled from the draft, not typed into.
    bool m_restoringDraft = false;
};
