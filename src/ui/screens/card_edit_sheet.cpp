/*
 * Edits one card in a bottom sheet. `_build` creates the title, description, label and member
 * choices and the Save, open and Delete buttons, and `_render` keeps them in step with
 * `m_isSaving` and `m_isDeleting`. On first show the sheet reloads the board once and rebases the
 * user's choices onto what the server now has, so `m_initialLabelIds` and `m_initialMemberIds`
 * always hold the baseline that save diffs are taken against. Save and delete are coroutines that
 * copy what they need and check a `QPointer` to the sheet after each await. `requestClose` asks
 * before dropping unsaved changes.
 */
#include "ui/screens/card_edit_sheet.h"

#include "core/l10n/app_localizations.h"
#include "core/providers/app_notifier.h"
#include "core/services/ignoring_failure.h"
#include "core/services/korvel_api.h"
#include "core/services/server_address.h"
#include "core/services/url_launcher.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/browser_failure_dialog.h"
#include "ui/widgets/button_progress.h"
#include "ui/widgets/card_choices.h"
#include "ui/widgets/card_title_edit.h"
#include "ui/widgets/choice_button.h"
#include "ui/widgets/delete_card_dialog.h"
#include "ui/widgets/description_edit.h"
#include "ui/widgets/form_caption.h"
#include "ui/widgets/local_style.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/svg_icon.h"
#include "ui/widgets/unsaved_changes_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// Used for the body's left, right and bottom margins; the top margin is 8, under the sheet's
// title.
constexpr int sheetPadding = 16;
constexpr int buttonIconSize = 18;

// The ids of `ids` that `other` lacks, in the order of `ids`.
QStringList missingFrom(const QStringList &ids, const QStringList &other)
{
    // Each id of `ids` is looked up in `other`, and duplicates in `ids` are kept. Example: ids [a,
    // b, c] and other [b] give [a, c].
    QStringList missing;
    std::copy_if(ids.begin(), ids.end(), std::back_inserter(missing),
                 [&other](const QString &id) { return !other.contains(id); });
    return missing;
}

// An id listed twice is one label or member, changed once.
QStringList withoutDuplicates(QStringList ids)
{
    // The first occurrence is kept, so the order of first appearance stays: [a, b, a] becomes [a,
    // b].
    ids.removeDuplicates();
    return ids;
}

// Compares ids regardless of order by sorting the copies. Duplicates still count: [a, a] and [a]
// differ, which is why the initial ids are deduplicated.
bool sameIds(QStringList some, QStringList others)
{
    some.sort();
    others.sort();
    return some == others;
}

// `chosen` was `before` with the user's changes; the same changes made to
// `current` instead: current's order, then the additions in the order chosen.
QStringList rebased(const QStringList &chosen, const QStringList &before, const QStringList &current)
{
    // Example: before [a, b], chosen [b, c] (a removed, c added), current [a, d, b]. Removed is
    // [a], so result is current without it, [d, b]. The addition c is then appended, giving [d, b,
    // c]. An addition that current already has is not appended twice.
    const QStringList removed = missingFrom(before, chosen);
    QStringList result = missingFrom(current, removed);
    for (const QString &id : missingFrom(chosen, before)) {
        if (!result.contains(id))
            result.append(id);
    }
    return result;
}

// Any record type with an `id` member that a QStringList can take works; the ids keep the order of
// `records`.
template<typename Record>
QStringList idsOf(const QList<Record> &records)
{
    QStringList ids;
    for (const Record &record : records)
        ids.append(record.id);
    return ids;
}

bool isEnter(const QKeyEvent *key)
{
    // Return is the main keyboard's key and Enter is the keypad's, so both count.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Ctrl+Enter saves from anywhere in the sheet.
bool isCtrlEnter(const QKeyEvent *key)
{
    // The keypad modifier is masked out so Ctrl with keypad Enter counts. Ctrl together with Shift
    // or Alt does not.
    return isEnter(key) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// A push button that lays out children of its own (an icon or a progress
// ring, a caption) and is as large as they need.
class LayoutPushButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

    // Takes the larger of the inner layout's need and the plain button hint in each direction. The
    // caption lives in a child label and the button's own text stays empty, so the layout decides
    // the width. `layout()` must already be set, as `_buildButtonRow` does right after creating
    // the button.
    QSize sizeHint() const override { return layout()->sizeHint().expandedTo(QPushButton::sizeHint()); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
};

} // namespace

// Label and member ids are deduplicated up front so that the save diffs and `sameIds` work on
// distinct ids. The window is taken from the host once and kept for messages.
CardEditSheet::CardEditSheet(QWidget *host, QString cardId, QString initialName,
                             std::optional<QString> initialDescription, QStringList initialLabelIds,
                             QStringList initialMemberIds, DeletedCallback onDeleted, AppNotifier &notifier,
                             std::shared_ptr<UrlLauncher> launcher, const ThemeController &theme, AvatarLoader &avatars)
    : BottomSheet(host),
      m_cardId(std::move(cardId)),
      m_initialName(std::move(initialName)),
      m_initialDescription(std::move(initialDescription)),
      m_initialLabelIds(withoutDuplicates(std::move(initialLabelIds))),
      m_initialMemberIds(withoutDuplicates(std::move(initialMemberIds))),
      m_onDeleted(std::move(onDeleted)),
      m_notifier(notifier),
      m_launcher(std::move(launcher)),
      m_theme(theme),
      m_avatars(avatars),
      m_window(host->window())
{
    setObjectName(QStringLiteral("cardEditSheet"));
    setMaximumHeightRatio(1.0);

    // `_build` must come first: setting the texts, `_retranslate` and `_render` all dereference
    // the widgets it creates.
    _build();
    m_titleInput->setText(m_initialName);
    m_descriptionInput->setPlainText(m_initialDescription.value_or(QString()));
    setInitialFocus(m_titleInput);

    // A theme change redraws the colours and icons. Texts are unaffected by it.
    connect(&m_theme, &ThemeController::themeChanged, this, &CardEditSheet::_render);
    _retranslate();
    _render();
}

CardEditSheet::~CardEditSheet() = default;

const QStringList &CardEditSheet::selectedLabelIds() const
{
    // The references point into `m_choices` and stay valid while the sheet exists. They change
    // when the user picks or when `_takeCurrentChoices` rebases.
    return m_choices->labelIds();
}

const QStringList &CardEditSheet::selectedMemberIds() const
{
    return m_choices->memberIds();
}

// --- building -------------------------------------------------------------

void CardEditSheet::_build()
{
    // The body has no parent until `setContent` hands it to the sheet.
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("cardEditBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(sheetPadding, 8, sheetPadding, sheetPadding);
    column->setSpacing(0);

    m_titleInput = new CardTitleEdit(body);
    m_titleInput->setObjectName(QStringLiteral("titleInput"));
    // The caption label is kept so that `_retranslate` can set its text later.
    m_titleCaption = addCaptionedField(column, m_titleInput);
    column->addWidget(m_titleInput->counter(), 0, Qt::AlignRight);
    // Extra lines pasted into the one-line title are moved into the description.
    connect(m_titleInput, &CardTitleEdit::extraLinesPasted, this, &CardEditSheet::_takePastedLines);
    column->addSpacing(16);

    m_descriptionInput = new DescriptionEdit(body);
    m_descriptionInput->setObjectName(QStringLiteral("descriptionInput"));
    m_descriptionCaption = addCaptionedField(column, m_descriptionInput);
    column->addSpacing(16);

    m_choices = new CardChoices(m_notifier, m_theme, m_avatars, body);
    // This is only the first selection; `_takeCurrentChoices` may replace it once the reload ends.
    m_choices->setSelection(m_initialLabelIds, m_initialMemberIds);
    column->addWidget(m_choices);
    column->addSpacing(20);

    m_saveButton = new QPushButton(body);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setProperty("variant", QStringLiteral("primary"));
    m_saveButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_saveButton->setCursor(Qt::PointingHandCursor);
    // The progress widget draws the caption and the ring inside the Save button. Its text is set
    // through it, never on the button itself.
    m_saveProgress = new ButtonProgress(m_saveButton);
    m_saveProgress->ring()->setObjectName(QStringLiteral("saveProgress"));
    connect(m_saveButton, &QPushButton::clicked, this, [this] { _save(); });
    column->addWidget(m_saveButton);
    column->addSpacing(12);
    column->addWidget(_buildButtonRow(body));
    column->addStretch(1);

    // The tab order is set explicitly so that focus moves from title to description, labels,
    // members, Save, open and Delete, whatever order `CardChoices` creates its buttons in.
    setTabOrder(m_titleInput, m_descriptionInput);
    setTabOrder(m_descriptionInput, m_choices->labelsButton());
    setTabOrder(m_choices->labelsButton(), m_choices->membersButton());
    setTabOrder(m_choices->membersButton(), m_saveButton);
    setTabOrder(m_saveButton, m_openButton);
    setTabOrder(m_openButton, m_deleteButton);

    setContent(body);
}

// "Open in KORVEL" taking the free width, and the red "Delete", whose icon
// gives way to a progress ring while the card is being deleted.
QWidget *CardEditSheet::_buildButtonRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    // The open button takes the stretch (factor 1) and the Delete button is only as wide as its
    // content.
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    m_openButton = new QPushButton(row);
    m_openButton->setObjectName(QStringLiteral("openButton"));
    m_openButton->setIconSize(QSize(buttonIconSize, buttonIconSize));
    m_openButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_openButton->setCursor(Qt::PointingHandCursor);
    connect(m_openButton, &QPushButton::clicked, this, &CardEditSheet::_openInKorvel);
    layout->addWidget(m_openButton, 1);

    m_deleteButton = new LayoutPushButton(row);
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    m_deleteButton->setProperty("variant", QStringLiteral("danger"));
    m_deleteButton->setCursor(Qt::PointingHandCursor);
    auto *inside = new QHBoxLayout(m_deleteButton);
    inside->setContentsMargins(16, 0, 16, 0);
    inside->setSpacing(6);
    // Icon and ring share one spot, so nothing moves when they change places.
    auto *spot = new QWidget(m_deleteButton);
    // The icon is 18 by 18 and the ring is 16 across, so either fits the fixed spot. `_render`
    // shows exactly one of them.
    spot->setFixedSize(buttonIconSize, buttonIconSize);
    // Clicks on the spot and on the caption pass through to the Delete button underneath.
    spot->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *spotLayout = new QHBoxLayout(spot);
    spotLayout->setContentsMargins(0, 0, 0, 0);
    m_deleteIcon = plainText(new QLabel(spot));
    m_deleteIcon->setFixedSize(buttonIconSize, buttonIconSize);
    m_deleteRing = new ProgressRing(spot);
    m_deleteRing->setObjectName(QStringLiteral("deleteProgress"));
    m_deleteRing->setDiameter(16);
    m_deleteRing->hide();
    spotLayout->addWidget(m_deleteIcon, 0, Qt::AlignCenter);
    spotLayout->addWidget(m_deleteRing, 0, Qt::AlignCenter);
    m_deleteCaption = plainText(new QLabel(m_deleteButton));
    m_deleteCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addStretch(1);
    inside->addWidget(spot);
    inside->addWidget(m_deleteCaption);
    inside->addStretch(1);
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { _delete(); });
    layout->addWidget(m_deleteButton);
    return row;
}

// Runs at construction and on every language change, and sets every visible text and accessible
// name.
void CardEditSheet::_retranslate()
{
    setTitle(AppLocalizations::mainUpdateCard());
    m_titleCaption->setText(AppLocalizations::mainCardTitle());
    m_titleInput->setPlaceholderText(AppLocalizations::mainCardTitlePlaceholder());
    m_titleInput->setAccessibleName(AppLocalizations::mainCardTitle());
    m_descriptionCaption->setText(AppLocalizations::mainDescription());
    m_descriptionInput->setPlaceholderText(AppLocalizations::mainDescriptionPlaceholder());
    m_descriptionInput->setAccessibleName(AppLocalizations::mainDescription());
    m_saveProgress->setText(AppLocalizations::mainSave());
    m_openButton->setText(AppLocalizations::mainOpenInKorvel());
    m_deleteCaption->setText(AppLocalizations::mainDelete());
    m_deleteButton->setAccessibleName(AppLocalizations::mainDelete());
}

// --- rendering ------------------------------------------------------------

// Shows the busy state; idempotent.
void CardEditSheet::_render()
{
    // Save and Delete are both disabled while either runs, so at most one operation is under way.
    // `_save` and `_delete` guard against that as well.
    const AppTheme &theme = m_theme.theme();

    // The save ring uses the accent colour on a dark theme and the primary button's text colour
    // otherwise.
    m_saveProgress->ring()->setColor(theme.isDark() ? theme.accent : theme.primaryButton.text);
    m_saveProgress->setBusy(m_isSaving);
    m_saveButton->setEnabled(!m_isSaving && !m_isDeleting);

    m_openButton->setIcon(SvgIcon::icon(SvgIcon::Name::OpenExternal));
    m_deleteButton->setEnabled(!m_isSaving && !m_isDeleting);
    // The delete icon is drawn at the screen's pixel ratio so it stays sharp, and it is redrawn
    // with the theme's error colour on each render.
    m_deleteIcon->setPixmap(SvgIcon::pixmap(SvgIcon::Name::Delete, m_deleteIcon->size(), theme.error,
                                            devicePixelRatioF()));
    m_deleteIcon->setVisible(!m_isDeleting);
    m_deleteRing->setColor(theme.error);
    m_deleteRing->setVisible(m_isDeleting);
    // The caption is red while the button is enabled and takes the hint colour while it is
    // disabled.
    setLocalStyle(m_deleteCaption, QStringLiteral("QLabel { color: %1; } QLabel:disabled { color: %2; }")
                                       .arg(theme.errorText.name(), theme.inputFields.hint.name()));
}

// --- actions --------------------------------------------------------------

bool CardEditSheet::hasChanges() const
{
    // Title and description are compared trimmed, so whitespace alone is no change, and a missing
    // description counts as empty. Ids are compared regardless of order.
    return m_titleInput->text().trimmed() != m_initialName.trimmed()
        || m_descriptionInput->toPlainText().trimmed() != m_initialDescription.value_or(QString()).trimmed()
        || !sameIds(m_choices->labelIds(), m_initialLabelIds) || !sameIds(m_choices->memberIds(), m_initialMemberIds);
}

QCoro::Task<> CardEditSheet::_refresh()
{
    // The flag stays set only while the reload runs. It can be read through `isRefreshing()`.
    m_isRefreshing = true;
    const QPointer<CardEditSheet> self(this);
    try {
        // The board's labels and members come with it, for the pickers.
        co_await m_notifier.loadBoardData();
    } catch (...) {
        // It never fails; what the sheet was opened with stays.
    }
    // `this` may be gone after the await, and then no member may be touched.
    if (!self)
        co_return;
    m_isRefreshing = false;
    // A save or delete under way has its own reload.
    if (isOpen() && !m_isSaving && !m_isDeleting)
        _takeCurrentChoices();
}

void CardEditSheet::_takeCurrentChoices()
{
    // The new server state is taken as the baseline and the user's edits are kept on top of it.
    const AppState &state = m_notifier.state();
    const QList<Card> &cards = state.listCards();
    // A card that has left the list (or the board that failed to load) has
    // nothing newer to show.
    if (std::none_of(cards.begin(), cards.end(), [this](const Card &card) { return card.id == m_cardId; }))
        return;
    const QStringList labelIds = idsOf(state.getCardLabels(m_cardId));
    const QStringList memberIds = idsOf(state.getCardUsers(m_cardId));
    // The rebase must run before the baseline is overwritten below, because it needs the old
    // baseline to find what the user changed.
    m_choices->setSelection(rebased(m_choices->labelIds(), m_initialLabelIds, labelIds),
                            rebased(m_choices->memberIds(), m_initialMemberIds, memberIds));
    m_initialLabelIds = labelIds;
    m_initialMemberIds = memberIds;
}

void CardEditSheet::_takePastedLines(const QString &lines)
{
    m_descriptionInput->appendLines(lines);
    // The message goes to the window so that it stays visible beside the sheet.
    SnackBar::showMessage(m_window, AppLocalizations::mainLinesMovedToDescription());
}

DescriptionChange CardEditSheet::_descriptionChange() const
{
    // Examples: an initial "notes" with the field blanked to spaces gives `clear()`. No initial
    // description and an empty field give a default change, meaning nothing is sent. Non-empty
    // text is returned trimmed.
    const QString text = m_descriptionInput->toPlainText().trimmed();
    if (!text.isEmpty())
        return text;
    // The server refuses an empty text; null is how a description is removed.
    const bool hadOne = m_initialDescription && !m_initialDescription->trimmed().isEmpty();
    return hadOne ? DescriptionChange::clear() : DescriptionChange();
}

QCoro::Task<> CardEditSheet::_save()
{
    // Stops a second save, for example from Ctrl+Enter or from the unsaved-changes dialog, while
    // one is already running.
    if (m_isSaving || m_isDeleting)
        co_return;
    const QString name = m_titleInput->text().trimmed();
    // An empty title does nothing and shows no message.
    if (name.isEmpty())
        co_return;
    m_isSaving = true;
    // The busy state is drawn before the first await so that the buttons are disabled at once.
    _render();

    // Everything the steps need is copied first: the sheet may be closed and
    // gone by the time any of them ends.
    const QPointer<CardEditSheet> self(this);
    const QPointer<QWidget> window = m_window;
    AppNotifier &notifier = m_notifier;
    const QString cardId = m_cardId;
    const DescriptionChange description = _descriptionChange();
    // Diffs are taken against the last loaded baseline. Example: baseline [a, b] and chosen [b, c]
    // give add [c] and remove [a].
    const QStringList labelsToAdd = missingFrom(m_choices->labelIds(), m_initialLabelIds);
    const QStringList labelsToRemove = missingFrom(m_initialLabelIds, m_choices->labelIds());
    const QStringList membersToAdd = missingFrom(m_choices->memberIds(), m_initialMemberIds);
    const QStringList membersToRemove = missingFrom(m_initialMemberIds, m_choices->memberIds());

    // A failed label or member change does not stop the others; it is told,
    // and the reload that follows shows what the server really has.
    const CardChoiceChanges choiceChanges{labelsToAdd, labelsToRemove, membersToAdd, membersToRemove};
    CardChoiceFailures notChanged;
    bool failed = false;
    try {
        // An exception means the whole save failed. A returned list names the label or member
        // changes that did not go through.
        notChanged = co_await notifier.saveCard(cardId, name, description, choiceChanges);
    } catch (...) {
        failed = true;
    }
    if (failed) {
        // If the sheet was closed or destroyed meanwhile, a failure shows nothing.
        if (self && isOpen()) {
            // Every input stays for another try.
            m_isSaving = false;
            _render();
            SnackBar::showError(window, AppLocalizations::errorCardUpdateFailed());
        }
        co_return;
    }

    if (!self || !isOpen())
        co_return;
    // The sheet is dismissed before the message so that the message shows over the page.
    dismiss();
    if (notChanged.isEmpty())
        SnackBar::showSuccess(window, AppLocalizations::successCardUpdated());
    else
        SnackBar::showError(window, AppLocalizations::warningCardUpdatedPartly());
}

QCoro::Task<> CardEditSheet::_delete()
{
    if (m_isSaving || m_isDeleting)
        co_return;
    const QPointer<CardEditSheet> self(this);
    // The dialog shows the title as it is typed now, not as it was saved.
    const bool confirmed = co_await DeleteCardDialog::ask(m_theme, this, m_titleInput->text());
    // Everything is checked again after the dialog, since the sheet may have been closed or a save
    // started while it was open.
    if (!confirmed || !self || !isOpen() || m_isSaving || m_isDeleting)
        co_return;
    m_isDeleting = true;
    _render();

    const QPointer<QWidget> window = m_window;
    // Window and callback are copied so that nothing is read from the sheet after `dismiss()`.
    const DeletedCallback onDeleted = m_onDeleted;
    bool failed = false;
    try {
        co_await m_notifier.deleteCard(m_cardId);
    } catch (...) {
        failed = true;
    }
    // Unlike `_save`, a sheet closed meanwhile returns here before the failure check, so a failed
    // delete after closing shows nothing.
    if (!self || !isOpen())
        co_return;
    if (failed) {
        m_isDeleting = false;
        _render();
        SnackBar::showError(window, AppLocalizations::errorCardDeleteFailed());
        co_return;
    }
    dismiss();
    SnackBar::showSuccess(window, AppLocalizations::successCardDeleted());
    // Last: the callback may close the page under the sheet, and the sheet with it.
    if (onDeleted)
        onDeleted();
}

void CardEditSheet::_openInKorvel()
{
    // The card's web address is built from the server URL in the state and the card id. A launch
    // that fails is explained by the dialog.
    const QUrl url = ServerAddress::cardWebAddress(m_notifier.state().serverUrl().value_or(QString()), m_cardId);
    BrowserFailureDialog::openOrExplain(*m_launcher, url, m_theme, this);
}

void CardEditSheet::_askBeforeClosing()
{
    // The flag makes `requestClose` ignore further close requests while the question is open.
    m_askingToClose = true;
    auto *question = new UnsavedChangesDialog(m_theme, this);
    connect(question, &OverlayDialog::finished, this, [this](int answer) {
        m_askingToClose = false;
        // If the sheet closed while the question was open, the answer is dropped.
        if (!isOpen())
            return;
        // Any other answer, Keep editing, leaves the sheet open as it is. Save dismisses only if
        // the save succeeds.
        if (answer == UnsavedChangesDialog::Save)
            _save();
        else if (answer == UnsavedChangesDialog::Discard)
            dismiss();
    });
    question->open();
}

// --- events ---------------------------------------------------------------

void CardEditSheet::requestClose()
{
    if (m_askingToClose)
        return;
    // Work under way goes on to its end without the sheet; nothing to ask.
    if (m_isSaving || m_isDeleting || !hasChanges()) {
        dismiss();
        return;
    }
    _askBeforeClosing();
}

bool CardEditSheet::event(QEvent *event)
{
    // Ctrl+Enter is the sheet's, not a shortcut's of the page behind it.
    if (event->type() == QEvent::ShortcutOverride && isOpen() && isCtrlEnter(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return BottomSheet::event(event);
}

void CardEditSheet::showEvent(QShowEvent *event)
{
    BottomSheet::showEvent(event);
    // The reload runs once per sheet, even if the sheet is shown again.
    if (!m_refreshStarted) {
        m_refreshStarted = true;
        _refresh();
    }
}

// Enter reaches the sheet from the title field (which leaves it alone);
// Ctrl+Enter from any control that does not take it.
void CardEditSheet::keyPressEvent(QKeyEvent *event)
{
    // Enter from either key with no modifier; Shift+Enter does not count.
    const bool plainEnter = isEnter(event) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (isCtrlEnter(event) || (plainEnter && focusWidget() == m_titleInput)) {
        event->accept();
        // Auto-repeat is accepted but ignored so that holding the keys does not queue saves.
        if (!event->isAutoRepeat())
            _save();
        return;
    }
    BottomSheet::keyPressEvent(event);
}

void CardEditSheet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Texts are reset first, then `_render` reapplies the busy state and styles.
        _retranslate();
        _render();
    }
    BottomSheet::changeEvent(event);
}
