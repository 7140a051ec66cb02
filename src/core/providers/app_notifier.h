#pragma once

#include "core/providers/app_state.h"
#include "core/providers/quick_add_draft.h"
#include "core/services/capture_outbox.h"
#include "core/services/capture_sender.h"
#include "core/services/desktop_integration.h"
#include "core/services/draft_store.h"
#include "core/services/korvel_api.h"
#include "core/services/last_target.h"
#include "core/services/retry_schedule.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

class AppSettings;
class StorageService;
class UpdateService;

// The labels and members that a card change could not attach or detach,
// although the card itself was created or saved.
struct CardChoiceFailures
{
    QStringList labelIds;
    QStringList userIds;

    bool isEmpty() const { return labelIds.isEmpty() && userIds.isEmpty(); }
};

// Labels and members to attach to, and detach from, one card.
struct CardChoiceChanges
{
    QStringList labelsToAdd;
    QStringList labelsToRemove;
    QStringList membersToAdd;
    QStringList membersToRemove;
};

// A failure the notifier raises itself; what() is the text it published as
// the state's error (no list selected).
class AppNotifierError : public std::runtime_error
{
public:
    explicit AppNotifierError(const QString &message);
};

// Holds the current AppState and is the only code that replaces it. Every
// user action that touches the server or a preference is one of its
// operations; each publishes new records as it goes, and stateChanged() is
// emitted for every one of them, equal or not, with the parts that differ
// from the state before (none for an equal one).
//
// Operations read the current state anew after every wait, so what another
// operation published meanwhile is not lost. Answers that arrive after the
// chosen board or list has changed are dropped rather than shown.
//
// Which operations fail to their caller: login, loadProjects, createCard,
// updateCard, deleteCard (after publishing an error text), the three
// selections and the preference setters (when the settings store or a
// service fails; a board or list is still loaded and shown first).
// loadSettings, loadCurrentUser, loadBoardData and loadListCards never fail.
class AppNotifier : public QObject
{
    Q_OBJECT

public:
    AppNotifier(KorvelApi &api, StorageService &storage, UpdateService &updates, QObject *parent = nullptr);
    ~AppNotifier() override;

    const AppState &state() const { return m_state; }
    // The server client this notifier signs in and loads with: screens that
    // talk to the server before sign-in use the same one.
    KorvelApi &api() const { return m_api; }

    // Why the sign-in of this run will not survive a restart; the sign-in
    // itself works all the same.
    enum class NotRemembered {
        None,
        // No credential store could keep the token.
        NoCredentialStore,
        // The settings could not be written when signing in.
        SettingsNotWritten,
    };
    NotRemembered whyNotRemembered() const { return m_whyNotRemembered; }
    bool signInRemembered() const { return m_whyNotRemembered == NotRemembered::None; }
    // What the desktop answered to the last registration of the hotkey;
    // absent before the first.
    std::optional<HotkeyStatus> hotkeyStatus() const { return m_hotkeyStatus; }
    // The trigger the desktop assigned, as it describes it; empty where the
    // stored combination itself is in force.
    const QString &hotkeyTrigger() const { return m_hotkeyTrigger; }
    // Passes on a registration made without setHotkey (the one at start-up)
    // and what the desktop answered later.
    void noteHotkeyStatus(HotkeyStatus status, const QString &trigger = {});

    // True after the server refused the stored sign-in (a 401 on a call
    // with the token): the sign-in was ended here, the token forgotten, and
    // the login screen says why. False again once someone signs in or out.
    bool sessionEnded() const { return m_sessionEnded; }
    // Where the settings could not be written at the last sign-out (which
    // happened here all the same), for the login screen to say; absent once
    // someone signs in, or when the sign-out was stored.
    const std::optional<QString> &signOutNotStoredIn() const { return m_signOutNotStoredIn; }

    // The stored sign-in could not reach its server: captures go to the
    // board and list of the last run and wait; the server is asked again
    // with growing pauses (and at once when the network comes back).
    bool isOffline() const { return m_offline; }
    // Where settings that could not be read were kept; empty when none were.
    QString settingsSetAsidePath() const;
    void setReconnectPauses(std::chrono::milliseconds first, std::chrono::milliseconds longest);

    // The quick-add form's unsent input, for the account signed in. Kept
    // across screen changes, an ended session and restarts (on disk, per
    // account); not shown once the user signs out, nor to another account.
    const QuickAddDraft &quickAddDraft() const { return m_drafts.draft(); }
    void setQuickAddDraft(const QuickAddDraft &draft) { m_drafts.keep(draft); }
    // Writes the draft now rather than after the typing pause; false when
    // it could not be written.
    bool saveQuickAddDraft() { return m_drafts.flush(); }

    // The window, start-at-login and hotkey service the preference setters
    // tell; without one they only publish and store.
    void setDesktopIntegration(DesktopIntegration *desktop) { m_desktop = desktop; }

    QCoro::Task<> loadSettings();
    // Asks the server at `serverUrl` what it is, before anyone signs in.
    QCoro::Task<ServerCheck> checkServer(QString serverUrl);
    // The terms the server wants accepted, in `languageCode` where it has them.
    QCoro::Task<SignInTerms> signInTerms(QString languageCode);
    // Fails with TermsAcceptanceRequired (publishing no error) when the
    // server wants its terms accepted first; acceptTerms then completes the
    // sign-in exactly as login does.
    QCoro::Task<> login(QString serverUrl, QString emailOrUsername, QString password);
    QCoro::Task<> acceptTerms(QString serverUrl, QString pendingToken, QString signature);
    // Gives up the sign-in under way (login or acceptTerms): its answer, when
    // it comes, is dropped and the awaiting call returns without signing in.
    // False when it is too late: the token has arrived and is being stored
    // (a moment, bounded by the credential store's patience).
    bool cancelSignIn();
    // Signs out here at once; the server is told as well, without waiting.
    QCoro::Task<> logout();
    QCoro::Task<> loadCurrentUser();
    QCoro::Task<> loadProjects(bool silent = false);

    // "" goes back to the project list or the board list.
    QCoro::Task<> selectProject(QString projectId);
    QCoro::Task<> selectBoard(QString boardId);
    QCoro::Task<> loadBoardData();
    // "inbox" stands for the board's inbox list.
    QCoro::Task<> selectList(QString listId);
    QCoro::Task<> loadListCards();

    // Creates the card in the current list, then attaches the labels and
    // members one by one; those the server refused are returned (the card
    // stays). Fails only when the card itself could not be created.
    QCoro::Task<CardChoiceFailures> createCard(QString name, std::optional<QString> description,
                                               QStringList labelIds, QStringList userIds);

    // Takes a card for the selected list as a capture: on disk at once, sent
    // as soon as the server can take it, at most once. Returns its id at
    // once; the outbox's sender tells how it went. Fails like createCard
    // ("No list selected") when there is no list to send it to.
    QString captureCard(QString name, std::optional<QString> description, QStringList labelIds,
                        QStringList userIds, QString targetName = {});
    CaptureOutbox &outbox() { return m_outbox; }
    CaptureSender &captureSender() { return m_sender; }
    // What the user can do with a waiting or refused capture.
    void resendCapture(const QString &captureId);
    bool editCapture(const QString &captureId, const QString &title, const std::optional<QString> &description);
    // Sends it to the list now selected instead (when its own list is gone).
    bool moveCaptureToSelectedList(const QString &captureId, const QString &targetName);
    void discardCapture(const QString &captureId);
    // A Keep description is not sent; Clear removes the card's description.
    QCoro::Task<> updateCard(QString cardId, QString name, DescriptionChange description = {});
    QCoro::Task<> deleteCard(QString cardId);
    // Attaches and detaches labels and members of a card, one at a time, and
    // returns those the server refused; never fails and reloads nothing.
    QCoro::Task<CardChoiceFailures> updateCardChoices(QString cardId, CardChoiceChanges changes);
    // The edit of a card as one operation: updateCard (which reloads the
    // board), then updateCardChoices, then the board reloaded again to show
    // what the server really has. Returns the labels and members the server
    // refused; fails only as updateCard does, changing no label or member.
    QCoro::Task<CardChoiceFailures> saveCard(QString cardId, QString name, DescriptionChange description,
                                             CardChoiceChanges choices);

    QCoro::Task<> setAutoUpdate(bool value);
    QCoro::Task<> setStartMinimized(bool value);
    QCoro::Task<> setMinimizeToTray(bool value);
    QCoro::Task<> setOpenAtLogin(bool value);
    QCoro::Task<> setHotkey(QString hotkey);
    QCoro::Task<> setLocale(QString locale);
    QCoro::Task<> setTheme(QString theme);

Q_SIGNALS:
    void stateChanged(AppState::Changes changed);
    void signInRememberedChanged(bool remembered);
    void offlineChanged(bool offline);
    void hotkeyStatusChanged(HotkeyStatus status);
    // A reload of the board failed; what was shown of it stays.
    void boardLoadFailed();
    // How a capture went: on the server (and the board reloaded), kept for
    // later, or refused by the server for good.
    // `choicesRefused`: the card is there, but a label or member was refused.
    void captureDelivered(const QString &captureId, bool choicesRefused);
    void captureDeferred(const QString &captureId);
    void captureRefused(const QString &captureId);
    // Another draft belongs to the account now known to be signed in.
    void quickAddDraftReplaced();

private:
    struct BoardLoad;

    void _publish(AppState next);
    void _publish(const AppStateChanges &changes) { _publish(m_state.copyWith(changes)); }
    // The one way a preference setter publishes and stores its value.
    template<typename T>
    QCoro::Task<bool> _setPreference(std::optional<T> PreferenceChanges::*field, T value);

    // The user's one-line or two-line text for a failure.

    QCoro::Task<> _signIn(QString serverUrl, std::function<QCoro::Task<QString>()> requestToken);
    QCoro::Task<> _rememberSignIn(QString serverUrl, QString accessToken);
    // The server refused the token in use: signed out here, address and
    // selections kept for signing in again.
    void _endSession();
    void _updateSignInRemembered();
    QCoro::Task<> _reachServer();
    void _setOffline(bool offline);
    void _publishRememberedTarget(const AppSettings &settings);
    void _rememberTarget();

    bool _isStale(const BoardLoad &load) const;
    // Whether the last board reply carried the cards of `list`, so that a
    // board load, not the list endpoint, gives them.
    bool _boardCarriesCardsOf(const BoardList &list) const;
    QCoro::Task<QString> _deliverCapture(Capture capture, std::function<void(QString)> onCreated);
    QCoro::Task<CardChoiceFailures> _attachToCard(QString cardId, QStringList labelIds, QStringList userIds);
    QCoro::Task<> _captureDelivered(QString captureId);
    void _publishBoardCleared(const BoardLoad &load);
    // Shows the draft of the account signed in, as far as it is known.
    void _adoptDraft(DraftStore::Unknown unknown = DraftStore::Unknown::ShowNothing);

    KorvelApi &m_api;
    StorageService &m_storage;
    UpdateService &m_updates;
    DesktopIntegration *m_desktop = nullptr;

    AppState m_state;
    NotRemembered m_whyNotRemembered = NotRemembered::None;
    bool m_signInUnsaved = false;
    bool m_sessionEnded = false;
    std::optional<QString> m_signOutNotStoredIn;
    // Between the server's token and the published sign-in.
    bool m_signInStoring = false;
    std::optional<HotkeyStatus> m_hotkeyStatus;
    QString m_hotkeyTrigger;

    // A sign-in and everything loaded for it; an answer for an earlier one
    // (before a logout or a new login) is dropped.
    quint64 m_session = 0;
    // Board loads and card fetches are numbered as they start; an answer
    // older than the last one shown is dropped.
    quint64 m_boardLoadsStarted = 0;
    quint64 m_boardLoadShown = 0;
    quint64 m_cardFetchesStarted = 0;
    quint64 m_cardFetchShown = 0;
    // The board shown came with the cards of its lists ("included"."cards").
    bool m_boardCarriesCards = false;
    // The board whose lists, labels, members and cards the state holds.
    QString m_boardDataFor;

    bool m_offline = false;
    RetrySchedule m_reconnect{std::chrono::seconds(2), std::chrono::minutes(2)};
    // Where captures went when it was last stored.
    std::optional<LastTarget> m_lastTarget;

    CaptureOutbox m_outbox;
    DraftStore m_drafts;
    CaptureSender m_sender;
    // Boards of captures on their way, to reload once they arrive.
    QHash<QString, QString> m_captureBoards;
    // Captures whose card the server has but without every label or member.
    QSet<QString> m_capturesPartlyAttached;
};
