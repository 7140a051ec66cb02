/*
 * Runs the quick-add screen: a top bar with the project and board (a click leaves for board
 * choice), a cards button with a count badge and an account menu; a list bar that opens a list
 * picker; the title, label and member choices and description of the next card; and a create
 * button. Every notifier state or theme change re-runs render(), which reads the whole AppState
 * again. Each edit of the form is copied into the notifier's quick-add draft, which is restored at
 * construction and whenever the notifier replaces it. Creating hands the card to captureCard,
 * empties the form at once, and keeps the capture id so that the notifier's later delivered,
 * deferred or refused signal shows one snack bar message for it.
 */
#include "ui/screens/main_screen.h"

#include "core/l10n/app_localizations.h"
#include "core/providers/app_notifier.h"
#include "core/providers/app_state.h"
#include "ui/screens/storage_notice.h"
#include "ui/widgets/button_progress.h"
#include "ui/widgets/card_choices.h"
#include "ui/widgets/card_title_edit.h"
#include "ui/widgets/choice_button.h"
#include "ui/widgets/description_edit.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/form_caption.h"
#include "ui/widgets/hotkey_taken_line.h"
#include "ui/screens/list_picker_sheet.h"
#include "ui/widgets/local_style.h"
#include "ui/widgets/page_stack.h"
#include "core/services/ignoring_failure.h"
#include "core/services/outside_text.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/avatar_widget.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/count_badge.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/svg_icon.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The selected-list id that stands for the board's inbox; it needs no entry in boardLists() to
// count as on the board.
const QString inboxId = QStringLiteral("inbox");

// Left and right margin of every section, so the list bar, outbox row, form and footer line up.
constexpr int pagePadding = 16;
constexpr int barIconSize = 20;

// A flat tool button that lays out children of its own (texts, an avatar)
// and is as large as they need.
class LayoutToolButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

    // With a layout installed, the button is as large as its laid-out children; without one it
    // sizes like any tool button.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QToolButton::sizeHint(); }
    QSize minimumSizeHint() const override
    {
        return layout() ? layout()->minimumSize() : QToolButton::minimumSizeHint();
    }
};

// A fixed square label that lets clicks through to the button it sits in; setIcon() relies on its
// fixed size.
QLabel *iconLabel(QWidget *parent, int size)
{
    auto *label = plainText(new QLabel(parent));
    label->setFixedSize(size, size);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void setIcon(QLabel *label, SvgIcon::Name name, const QColor &colour)
{
    // Drawn at the label's size and device pixel ratio; callers run this on each render so the
    // colour follows the theme.
    label->setPixmap(SvgIcon::pixmap(name, label->size(), colour, label->devicePixelRatioF()));
}

// The page stack this screen is the base of, if any.
PageStack *enclosingPageStack(const QWidget *widget)
{
    // Nearest ancestor first; nullptr when the screen sits in no page stack, which callers treat
    // as no page being open.
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *stack = qobject_cast<PageStack *>(parent))
            return stack;
    }
    return nullptr;
}

} // namespace

// Builds the widgets, wires state, outbox and capture signals, restores the draft, then fills
// texts and renders once.
MainScreen::MainScreen(AppNotifier &notifier, const ThemeController &theme, AvatarLoader &avatars, QWidget *parent)
    : QWidget(parent), m_notifier(notifier), m_theme(theme), m_avatars(avatars)
{
    setObjectName(QStringLiteral("mainScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Each builder appends to the vertical layout, so this order is the top-to-bottom order on
    // screen; the menu is not laid out.
    _buildTopBar();
    _buildListBar();
    _buildHotkeyTakenLine();
    _buildOutboxRow();
    _buildForm();
    _buildFooter();
    _buildAccountMenu();

    // Explicit so that the keyboard goes across the top bar before the form, whose fields sit
    // inside a scroll area.
    setTabOrder(m_locationButton, m_cardsButton);
    setTabOrder(m_cardsButton, m_accountButton);
    setTabOrder(m_accountButton, m_listBar);
    setTabOrder(m_listBar, m_hotkeyTaken->chooseButton());
    setTabOrder(m_hotkeyTaken->chooseButton(), m_outboxButton);
    setTabOrder(m_outboxButton, m_titleInput);
    setTabOrder(m_titleInput, m_choices->labelsButton());
    setTabOrder(m_choices->labelsButton(), m_choices->membersButton());
    setTabOrder(m_choices->membersButton(), m_descriptionInput);
    setTabOrder(m_descriptionInput, m_createButton);

    connect(&m_notifier, &AppNotifier::stateChanged, this, &MainScreen::render);
    connect(&m_theme, &ThemeController::themeChanged, this, &MainScreen::render);
    connect(&m_notifier.outbox(), &CaptureOutbox::changed, this, &MainScreen::_renderOutbox);
    connect(&m_notifier.captureSender(), &CaptureSender::offlineChanged, this, &MainScreen::_renderOutbox);
    // A delivered capture whose labels or members the server refused counts as created only
    // partly.
    connect(&m_notifier, &AppNotifier::captureDelivered, this, [this](const QString &id, bool choicesRefused) {
        _captureSettled(id, choicesRefused ? CaptureOutcome::CreatedPartly : CaptureOutcome::Created);
    });
    connect(&m_notifier, &AppNotifier::captureDeferred, this,
            [this](const QString &id) { _captureSettled(id, CaptureOutcome::Waiting); });
    connect(&m_notifier, &AppNotifier::captureRefused, this,
            [this](const QString &id) { _captureSettled(id, CaptureOutcome::Refused); });
    connect(&m_notifier, &AppNotifier::boardLoadFailed, this,
            [this] { SnackBar::showError(this, AppLocalizations::boardReloadFailed()); });

    // Restored before the edit signals below are connected, so filling the fields does not write
    // the draft back on itself.
    _restoreDraft();
    connect(m_titleInput, &QLineEdit::textChanged, this, &MainScreen::_keepDraft);
    connect(m_descriptionInput, &QPlainTextEdit::textChanged, this, &MainScreen::_keepDraft);
    connect(m_choices, &CardChoices::selectionChanged, this, &MainScreen::_keepDraft);
    // Runs after render() on the same signal; it only rewrites the draft's list when the selection
    // changed on the draft's board.
    connect(&m_notifier, &AppNotifier::stateChanged, this, &MainScreen::_keepDraftList);
    connect(&m_notifier, &AppNotifier::quickAddDraftReplaced, this, &MainScreen::_restoreDraft);

    // Texts first, as render() reads the list name from the same localized strings.
    _retranslate();
    render();
}

// What the last quick-add screen held when it went away (an ended session
// or the end of the program on the way) is there again.
void MainScreen::_restoreDraft()
{
    // The rollback keeps m_restoringDraft true until this returns, so each setText below does not
    // save a half-restored draft through _keepDraft.
    const QuickAddDraft draft = m_notifier.quickAddDraft();
    const QScopedValueRollback restoring(m_restoringDraft, true);
    m_titleInput->setText(draft.title);
    m_descriptionInput->setPlainText(draft.description);
    // Labels and members of another board mean nothing on this one.
    const bool sameBoard = draft.boardId == m_notifier.state().selectedBoardId();
    // On another board both choices are emptied, and the list is left as it is.
    m_choices->setSelection(sameBoard ? draft.labelIds : QStringList(), sameBoard ? draft.memberIds : QStringList());
    if (!sameBoard)
        return;
    // Not from here: choosing publishes, and this may run while the
    // navigator builds this screen.
    QMetaObject::invokeMethod(this, [this, draft] { _restoreDraftList(draft); }, Qt::QueuedConnection);
}

// Back to the list the draft was meant for, while the board still has it
// (its lists not loaded yet, the board load checks it).
void MainScreen::_restoreDraftList(const QuickAddDraft &draft)
{
    const AppState &state = m_notifier.state();
    // Nothing to do without a list id, once the board changed meanwhile, or when that list is
    // already selected.
    if (draft.listId.isEmpty() || draft.boardId != state.selectedBoardId() || draft.listId == state.selectedListId())
        return;
    const QList<BoardList> &lists = state.boardLists();
    const auto isDraftList = [&](const BoardList &list) { return list.id == draft.listId; };
    // Lists not loaded yet count as on the board; for example, with loaded lists L1 and L2 a draft
    // list L2 is chosen, with only L1 it is not.
    const bool onBoard = draft.listId == inboxId || lists.isEmpty()
                      || std::any_of(lists.cbegin(), lists.cend(), isDraftList);
    if (onBoard)
        ignoringFailure(m_notifier.selectList(draft.listId));
}

void MainScreen::_keepDraft()
{
    // Edits made by _restoreDraft itself are not saved back.
    if (m_restoringDraft)
        return;
    const AppState &state = m_notifier.state();
    // No board or list selected is stored as an empty id, which _restoreDraftList then skips.
    m_notifier.setQuickAddDraft({
        .boardId = state.selectedBoardId().value_or(QString()),
        .listId = state.selectedListId().value_or(QString()),
        .title = m_titleInput->text(),
        .description = m_descriptionInput->toPlainText(),
        .labelIds = m_choices->labelIds(),
        .memberIds = m_choices->memberIds(),
    });
}

// Another list chosen on the same board is where the draft now goes.
void MainScreen::_keepDraftList(AppState::Changes changed)
{
    // A change to another board leaves the draft's board as it was until the next edit of the
    // form.
    const AppState &state = m_notifier.state();
    if (changed.testFlag(AppState::Part::Selection) && state.selectedBoardId() == m_notifier.quickAddDraft().boardId)
        _keepDraft();
}

MainScreen::~MainScreen()
{
    // The fields going away must not empty the draft they leave behind.
    disconnect(m_titleInput, nullptr, this, nullptr);
    disconnect(m_descriptionInput, nullptr, this, nullptr);
    disconnect(m_choices, nullptr, this, nullptr);
    // Past this point no notifier signal reaches render, the capture handlers or _keepDraftList
    // while the children are torn down.
    disconnect(&m_notifier, nullptr, this, nullptr);
}

const AppTheme &MainScreen::theme() const
{
    // Read on each call, so every render uses the theme current at that moment.
    return m_theme.theme();
}

// --- building -------------------------------------------------------------

void MainScreen::_buildTopBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("topBar"));
    bar->setProperty("variant", QStringLiteral("topBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 12, 8);
    row->setSpacing(6);

    // Its layout holds the project and board names over each other and a refresh icon; a click
    // goes to _goToSelect.
    m_locationButton = new LayoutToolButton(bar);
    m_locationButton->setObjectName(QStringLiteral("locationButton"));
    m_locationButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_locationButton->setCursor(Qt::PointingHandCursor);
    auto *location = new QHBoxLayout(m_locationButton);
    location->setContentsMargins(8, 4, 8, 4);
    location->setSpacing(8);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    m_projectName = new ElidedLabel(m_locationButton);
    m_projectName->setObjectName(QStringLiteral("projectName"));
    m_projectName->setProperty("variant", QStringLiteral("secondary"));
    // Project name in 12 pixels over the board name in 15.
    QFont small = m_projectName->font();
    small.setPixelSize(12);
    m_projectName->setFont(small);
    m_boardName = new ElidedLabel(m_locationButton);
    m_boardName->setObjectName(QStringLiteral("boardName"));
    m_boardName->setProperty("variant", QStringLiteral("titleMedium"));
    QFont medium = m_boardName->font();
    medium.setPixelSize(15);
    m_boardName->setFont(medium);
    names->addWidget(m_projectName);
    names->addWidget(m_boardName);
    location->addLayout(names, 1);
    m_refreshIcon = iconLabel(m_locationButton, 16);
    location->addWidget(m_refreshIcon);
    connect(m_locationButton, &QToolButton::clicked, this, &MainScreen::_goToSelect);
    row->addWidget(m_locationButton, 1);

    // Shown only while a list is selected; the badge shows how many cards that list has.
    m_cardsButton = new QToolButton(bar);
    m_cardsButton->setObjectName(QStringLiteral("cardsButton"));
    m_cardsButton->setFixedSize(44, 44);
    m_cardsButton->setIconSize(QSize(22, 22));
    m_cardsButton->setCursor(Qt::PointingHandCursor);
    m_cardsBadge = new CountBadge;
    m_cardsBadge->setObjectName(QStringLiteral("cardsBadge"));
    m_cardsBadge->attachTo(m_cardsButton);
    connect(m_cardsButton, &QToolButton::clicked, this, &MainScreen::_openCards);
    row->addWidget(m_cardsButton);

    m_accountButton = new LayoutToolButton(bar);
    m_accountButton->setObjectName(QStringLiteral("accountButton"));
    m_accountButton->setCursor(Qt::PointingHandCursor);
    auto *account = new QHBoxLayout(m_accountButton);
    account->setContentsMargins(3, 3, 3, 3);
    m_avatar = new AvatarWidget(m_avatars, m_accountButton);
    m_avatar->setObjectName(QStringLiteral("accountAvatar"));
    m_avatar->setDiameter(36);
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    account->addWidget(m_avatar);
    // The menu's right edge meets the button's, 4 pixels below it: a button 44 wide and a menu 200
    // wide give x = 44 - 200 = -156, so the menu opens to the left.
    connect(m_accountButton, &QToolButton::clicked, this, [this] {
        const QPoint below = m_accountButton->mapToGlobal(
            QPoint(m_accountButton->width() - m_accountMenu->sizeHint().width(), m_accountButton->height() + 4));
        m_accountMenu->popup(below);
    });
    row->addWidget(m_accountButton);

    layout()->addWidget(bar);
    // A horizontal rule between the top bar and the list bar.
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout()->addWidget(line);
}

void MainScreen::_buildListBar()
{
    auto *holder = new QWidget(this);
    auto *outer = new QVBoxLayout(holder);
    outer->setContentsMargins(pagePadding, pagePadding, pagePadding, 4);

    // The whole bar is one button opening the list picker; its own layout holds the list icon, the
    // elided name and a chevron.
    m_listBar = new QPushButton(holder);
    m_listBar->setObjectName(QStringLiteral("listBar"));
    m_listBar->setMinimumHeight(48);
    m_listBar->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(m_listBar);
    row->setContentsMargins(14, 0, 12, 0);
    row->setSpacing(10);
    m_listIcon = iconLabel(m_listBar, barIconSize);
    m_listName = new ElidedLabel(m_listBar);
    m_listName->setObjectName(QStringLiteral("listName"));
    QFont nameFont = m_listName->font();
    nameFont.setPixelSize(14);
    nameFont.setWeight(QFont::Medium);
    m_listName->setFont(nameFont);
    m_listChevron = iconLabel(m_listBar, 16);
    row->addWidget(m_listIcon);
    row->addWidget(m_listName, 1);
    row->addWidget(m_listChevron);
    connect(m_listBar, &QPushButton::clicked, this, &MainScreen::_showListPicker);
    outer->addWidget(m_listBar);
    layout()->addWidget(holder);
}

void MainScreen::_buildHotkeyTakenLine()
{
    // Its choose button opens Settings, as the account menu's entry does.
    m_hotkeyTaken = new HotkeyTakenLine(m_notifier, this);
    connect(m_hotkeyTaken, &HotkeyTakenLine::chooseRequested, this, &MainScreen::_openSettings);
    auto *holder = new QHBoxLayout;
    holder->setContentsMargins(pagePadding, 4, pagePadding, 0);
    holder->addWidget(m_hotkeyTaken);
    // The cast gives access to addLayout; the constructor installed a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->addLayout(holder);
}

void MainScreen::_buildOutboxRow()
{
    m_outboxButton = new QPushButton(this);
    m_outboxButton->setObjectName(QStringLiteral("outboxButton"));
    m_outboxButton->setFlat(true);
    m_outboxButton->setCursor(Qt::PointingHandCursor);
    // Hidden until _renderOutbox finds at least one capture waiting.
    m_outboxButton->setVisible(false);
    connect(m_outboxButton, &QPushButton::clicked, this, &MainScreen::_openOutbox);
    auto *holder = new QHBoxLayout;
    holder->setContentsMargins(pagePadding, 0, pagePadding, 0);
    holder->addWidget(m_outboxButton);
    static_cast<QVBoxLayout *>(layout())->addLayout(holder);
    m_storageNotice = new StorageNotice(m_notifier, m_theme, this);
    layout()->addWidget(m_storageNotice);
}

void MainScreen::_buildForm()
{
    // The form widget follows the viewport's width with no horizontal scrolling; the scroll area
    // itself takes no focus, so Tab goes straight to the fields.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("formScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(pagePadding, 12, pagePadding, 8);
    column->setSpacing(0);

    m_titleInput = new CardTitleEdit(form);
    m_titleInput->setObjectName(QStringLiteral("titleInput"));
    m_titleInput->setMinimumHeight(44);
    // Every keystroke re-checks whether the create button may be used; Return creates, and the
    // event filter drops Return with Ctrl, Alt or Meta.
    connect(m_titleInput, &QLineEdit::textChanged, this, &MainScreen::_onTitleChanged);
    connect(m_titleInput, &QLineEdit::returnPressed, this, &MainScreen::_createCard);
    m_titleInput->installEventFilter(this);
    // The returned caption is kept so _retranslate can set its text.
    m_titleCaption = addCaptionedField(column, m_titleInput);
    column->addWidget(m_titleInput->counter(), 0, Qt::AlignRight);
    // Lines after the first of a pasted text are moved into the description, with a message saying
    // so.
    connect(m_titleInput, &CardTitleEdit::extraLinesPasted, this, &MainScreen::_takePastedLines);
    column->addSpacing(12);

    m_choices = new CardChoices(m_notifier, m_theme, m_avatars, form);
    // Queued, so the focus moves after the picker has fully closed.
    connect(m_choices, &CardChoices::pickerClosed, this, &MainScreen::_focusTitleIfShown, Qt::QueuedConnection);
    column->addWidget(m_choices);
    column->addSpacing(18);

    m_descriptionInput = new DescriptionEdit(form);
    m_descriptionInput->setObjectName(QStringLiteral("descriptionInput"));
    m_descriptionCaption = addCaptionedField(column, m_descriptionInput);
    // The stretch keeps the fields at the top when the form is taller than they are.
    column->addStretch(1);

    scroll->setWidget(form);
    layout()->addWidget(scroll);
}

void MainScreen::_buildFooter()
{
    auto *footer = new QWidget(this);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(pagePadding, 8, pagePadding, pagePadding);
    m_createButton = new QPushButton(footer);
    m_createButton->setObjectName(QStringLiteral("createButton"));
    m_createButton->setProperty("variant", QStringLiteral("primary"));
    m_createButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_createButton->setCursor(Qt::PointingHandCursor);
    // The button's text is set through the progress helper, which also holds the ring.
    m_createProgress = new ButtonProgress(m_createButton);
    m_createProgress->ring()->setObjectName(QStringLiteral("createProgress"));
    connect(m_createButton, &QPushButton::clicked, this, &MainScreen::_createCard);
    // Its messages do not hide the button and its progress ring.
    SnackBar::keepClear(m_createButton, [button = m_createButton] { return button->rect(); });
    row->addWidget(m_createButton);
    layout()->addWidget(footer);
}

void MainScreen::_buildAccountMenu()
{
    m_accountMenu = new QMenu(this);
    m_accountMenu->setObjectName(QStringLiteral("accountMenu"));
    // Entries start without text; _retranslate finds each by its object name, so these names and
    // the ones there must match.
    auto *settings = m_accountMenu->addAction(QString());
    settings->setObjectName(QStringLiteral("settings"));
    settings->setIcon(SvgIcon::icon(SvgIcon::Name::Settings));
    connect(settings, &QAction::triggered, this, &MainScreen::_openSettings);
    auto *about = m_accountMenu->addAction(QString());
    about->setObjectName(QStringLiteral("about"));
    about->setIcon(SvgIcon::icon(SvgIcon::Name::Info));
    connect(about, &QAction::triggered, this, &MainScreen::_openAbout);
    m_accountMenu->addSeparator();
    auto *logout = m_accountMenu->addAction(QString());
    logout->setObjectName(QStringLiteral("logout"));
    // Coloured with the theme's error colour as it is when the menu is built.
    logout->setIcon(SvgIcon::icon(SvgIcon::Name::Logout, theme().error));
    connect(logout, &QAction::triggered, this, &MainScreen::_logout);
    // Sign-out is the menu's one destructive entry: red like its icon. Marked
    // as the default item only so that the style sheet can single it out.
    m_accountMenu->setDefaultAction(logout);
    m_accountMenu->addSeparator();
    auto *quit = m_accountMenu->addAction(QString());
    quit->setObjectName(QStringLiteral("quit"));
    // Shown in the menu; the program's window holds the shortcut itself.
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::WidgetShortcut);
    connect(quit, &QAction::triggered, this, &MainScreen::quitRequested);
    // The keyboard goes back to the title, not to the avatar.
    connect(m_accountMenu, &QMenu::aboutToHide, this, &MainScreen::_focusTitleIfShown, Qt::QueuedConnection);
    // Paints the default entry (sign-out) in the error colour, at normal weight instead of the
    // style's bold.
    m_accountMenu->setStyleSheet(
        QStringLiteral("QMenu::item:default { color: %1; font-weight: normal; }").arg(theme().error.name()));
}

void MainScreen::_retranslate()
{
    // The outbox line is worded here too, so it follows a language change.
    _renderOutbox();
    m_titleCaption->setText(AppLocalizations::mainCardTitle());
    m_titleInput->setPlaceholderText(AppLocalizations::mainCardTitlePlaceholder());
    m_titleInput->setAccessibleName(AppLocalizations::mainCardTitle());
    m_descriptionCaption->setText(AppLocalizations::mainDescription());
    m_descriptionInput->setPlaceholderText(AppLocalizations::mainDescriptionPlaceholder());
    m_descriptionInput->setAccessibleName(AppLocalizations::mainDescription());
    m_createProgress->setText(AppLocalizations::mainCreateCard());
    m_accountButton->setToolTip(AppLocalizations::settingsTabAccount());
    m_locationButton->setToolTip(AppLocalizations::mainSwitchBoard());
    m_locationButton->setAccessibleName(AppLocalizations::mainSwitchBoard());
    const QList<QAction *> entries = m_accountMenu->actions();
    // Entries are matched by object name, so the separators, which have none, are left alone.
    for (QAction *entry : entries) {
        if (entry->objectName() == QLatin1String("settings"))
            entry->setText(AppLocalizations::settingsTitle());
        else if (entry->objectName() == QLatin1String("about"))
            entry->setText(AppLocalizations::aboutTitle());
        else if (entry->objectName() == QLatin1String("logout"))
            entry->setText(AppLocalizations::settingsLogout());
        else if (entry->objectName() == QLatin1String("quit"))
            entry->setText(AppLocalizations::mainQuit());
    }
}

// --- rendering ------------------------------------------------------------

void MainScreen::render()
{
    // All parts read the same state; the outbox line reads the outbox and sender instead.
    const AppState &state = m_notifier.state();
    _renderTopBar(state);
    _renderListBar(state);
    _renderCreateButton(state);
    _renderOutbox();
}

void MainScreen::_renderTopBar(const AppState &state)
{
    const std::optional<Project> project = state.selectedProject();
    const std::optional<Board> board = state.selectedBoard();
    // An empty name when nothing is selected.
    m_projectName->setFullText(project ? project->name : QString());
    m_boardName->setFullText(board ? board->name : QString());
    // Read out as project then board joined with " / ", each part passed through
    // OutsideText::isolatedPart.
    m_locationButton->setAccessibleDescription(QStringList{OutsideText::isolatedPart(m_projectName->fullText()),
                                                           OutsideText::isolatedPart(m_boardName->fullText())}
                                                   .join(QStringLiteral(" / ")));
    setIcon(m_refreshIcon, SvgIcon::Name::Refresh, theme().text.bodySmall);

    const bool hasList = state.selectedList().has_value();
    const bool inbox = state.selectedListId() == inboxId;
    // The same condition _openCards checks, so the button only appears when it can open something.
    m_cardsButton->setVisible(hasList);
    m_cardsButton->setIcon(SvgIcon::icon(inbox ? SvgIcon::Name::Inbox : SvgIcon::Name::List));
    m_cardsBadge->setCount(int(state.listCards().size()));
    const QString listName = OutsideText::isolated(_getListDisplayName(state));
    m_cardsButton->setAccessibleName(listName);
    m_cardsButton->setToolTip(plainToolTip(listName));

    // With no user the avatar is cleared and the button is named after the account tab.
    if (const std::optional<User> &user = state.currentUser())
        m_avatar->setUser(*user);
    else
        m_avatar->clearUser();
    m_accountButton->setAccessibleName(state.currentUser() ? state.currentUser()->name
                                                           : AppLocalizations::settingsTabAccount());
}

void MainScreen::_renderListBar(const AppState &state)
{
    const bool inbox = state.selectedListId() == inboxId;
    // The inbox gets the accent colour in both its icon and its name; any other list uses the body
    // text colour.
    const QColor colour = inbox ? theme().accentText : theme().text.body;
    setIcon(m_listIcon, inbox ? SvgIcon::Name::Inbox : SvgIcon::Name::List, colour);
    setIcon(m_listChevron, SvgIcon::Name::ChevronDown, theme().text.bodySmall);
    m_listName->setFullText(_getListDisplayName(state));
    // An empty local style drops the accent colour set earlier for the inbox.
    setLocalStyle(m_listName, inbox ? QStringLiteral("color: %1;").arg(theme().accentText.name()) : QString());
    m_listBar->setAccessibleName(_getListDisplayName(state));
}

void MainScreen::_renderCreateButton(const AppState &state)
{
    // A capture never waits for the server, so the button does not either:
    // it follows the title alone.
    Q_UNUSED(state)
    m_createProgress->ring()->setColor(theme().isDark() ? theme().accent : theme().primaryButton.text);
    m_createProgress->setBusy(false);
    // Usable only with a title that is not blank: "   " leaves it disabled, matching the check in
    // _createCard.
    m_createButton->setEnabled(!m_titleInput->text().trimmed().isEmpty());
}

void MainScreen::_renderOutbox()
{
    // The number is worded by the localized text; offline adds a second part after a middle dot.
    const int waiting = m_notifier.outbox().count();
    QString text = AppLocalizations::outboxWaiting(QString::number(waiting));
    if (m_notifier.captureSender().isOffline())
        text += QStringLiteral(" \u00b7 ") + AppLocalizations::outboxOffline();
    m_outboxButton->setText(text);
    m_outboxButton->setAccessibleName(text);
    // Hidden with nothing waiting, even while offline.
    m_outboxButton->setVisible(waiting > 0);
}

void MainScreen::_onTitleChanged()
{
    _renderCreateButton(m_notifier.state());
}

void MainScreen::_takePastedLines(const QString &lines)
{
    m_descriptionInput->appendLines(lines);
    SnackBar::showMessage(this, AppLocalizations::mainLinesMovedToDescription());
}

// Inbox id first, then no selected list, then a list's own non-empty name, and only then its type:
// an unnamed waiting list shows the waiting type's name.
QString MainScreen::_getListDisplayName(const AppState &state)
{
    if (state.selectedListId() == inboxId)
        return AppLocalizations::mainInbox();
    const std::optional<BoardList> list = state.selectedList();
    if (!list)
        return AppLocalizations::commonNoOptions();
    if (list->name && !list->name->isEmpty())
        return *list->name;
    return _getListTypeName(list->type);
}

// Passed to captureCard as "board / list", each part through OutsideText::isolatedPart; no board
// gives an empty first part.
QString MainScreen::targetName(const AppState &state)
{
    const QString board = state.selectedBoard() ? state.selectedBoard()->name : QString();
    return QStringList{OutsideText::isolatedPart(board), OutsideText::isolatedPart(_getListDisplayName(state))}
        .join(QStringLiteral(" / "));
}

QString MainScreen::_getListTypeName(ListType type)
{
    switch (type) {
    case ListType::inbox: return AppLocalizations::mainInbox();
    case ListType::inactive: return AppLocalizations::listTypeInactive();
    case ListType::active: return AppLocalizations::listTypeActive();
    case ListType::waiting: return AppLocalizations::listTypeWaiting();
    case ListType::closed: return AppLocalizations::listTypeClosed();
    case ListType::recurring: return AppLocalizations::listTypeRecurring();
    case ListType::library: return AppLocalizations::listTypeLibrary();
    case ListType::archive: return AppLocalizations::listTypeArchive();
    case ListType::trash: return AppLocalizations::listTypeTrash();
    }
    // Reached only for a value outside the enumerators listed above.
    return AppLocalizations::listTypeActive();
}

// --- actions --------------------------------------------------------------

const QStringList &MainScreen::selectedLabelIds() const
{
    // The choices widget's own lists, not copies held by this screen.
    return m_choices->labelIds();
}

const QStringList &MainScreen::selectedMemberIds() const
{
    return m_choices->memberIds();
}

void MainScreen::focusTitleInput()
{
    m_titleInput->setFocus(Qt::OtherFocusReason);
}

void MainScreen::_createCard()
{
    // The title is sent trimmed; a blank one does nothing, as the disabled button already implies.
    const QString title = m_titleInput->text().trimmed();
    if (title.isEmpty())
        return;
    const QString descriptionText = m_descriptionInput->toPlainText().trimmed();
    // A blank description is sent as absent, not as an empty text.
    const std::optional<QString> description =
        descriptionText.isEmpty() ? std::nullopt : std::optional<QString>(descriptionText);
    QString captureId;
    try {
        captureId = m_notifier.captureCard(title, description, m_choices->labelIds(), m_choices->memberIds(),
                                           targetName(m_notifier.state()));
    } catch (...) {
        // No list to send it to: everything typed and chosen stays.
        SnackBar::showError(this, AppLocalizations::errorCardCreateFailed());
        return;
    }
    // The capture is taken (on disk, or said not to be): the form is free for
    // the next thought at once, and no later answer touches it.
    if (!m_notifier.outbox().isOnDisk(captureId))
        SnackBar::showError(this, AppLocalizations::storageCaptureNotSaved());
    // Only captures made from this form get a message, and each one only once (see
    // _captureSettled).
    m_pendingCaptures.insert(captureId);
    // Clearing the title also disables the create button through _onTitleChanged.
    m_titleInput->clear();
    m_descriptionInput->clear();
    m_choices->clear();
    // On disk at once: a restart must not offer the captured card again.
    m_notifier.saveQuickAddDraft();
    // Focus returns to the title for the next card.
    focusTitleInput();
}

void MainScreen::_captureSettled(const QString &captureId, CaptureOutcome outcome)
{
    // remove() is false for a capture from elsewhere or one already settled, so a second signal
    // for the same id shows nothing.
    if (!m_pendingCaptures.remove(captureId))
        return;
    switch (outcome) {
    case CaptureOutcome::Created: SnackBar::showSuccess(this, AppLocalizations::successCardCreated()); break;
    case CaptureOutcome::CreatedPartly: SnackBar::showError(this, AppLocalizations::warningCardCreatedPartly()); break;
    case CaptureOutcome::Waiting:
        // "Saved" only for what is on disk; the notice above the form says why the rest is not.
        if (m_notifier.outbox().isOnDisk(captureId))
            SnackBar::showMessage(this, _waitsForSignIn(captureId) ? AppLocalizations::outboxSavedUntilSignIn()
                                                                   : AppLocalizations::outboxSaved());
        else
            SnackBar::showError(this, AppLocalizations::storageCaptureNotSaved());
        break;
    case CaptureOutcome::Refused: SnackBar::showError(this, AppLocalizations::outboxRefused()); break;
    }
}

// The server ended the session: the capture goes after the next sign-in, not
// when the server is back.
bool MainScreen::_waitsForSignIn(const QString &captureId) const
{
    // Either the session is over right now, or the outbox stored the capture because the session
    // had ended.
    const std::optional<Capture> capture = m_notifier.outbox().find(captureId);
    return m_notifier.sessionEnded() || (capture && capture->reason == Capture::Reason::SessionEnded);
}

// After a sheet or the menu closed; not when a page has been opened from it meanwhile.
void MainScreen::_focusTitleIfShown()
{
    if (m_titleInput->isVisible())
        focusTitleInput();
}

void MainScreen::showForQuickAdd()
{
    // Depth above zero means pages lie over this screen; the stack is asked to show this screen
    // over them instead of closing them.
    PageStack *pages = enclosingPageStack(this);
    if (pages && pages->depth() > 0) {
        pages->showBaseOverPages();
    } else {
        // This screen's own pickers apply each choice at once: closing them loses nothing.
        const QList<BottomSheet *> sheets = window()->findChildren<BottomSheet *>();
        for (BottomSheet *sheet : sheets) {
            if (sheet->isOpen())
                sheet->dismiss();
        }
    }
    // Runs in both cases, so a quick add always starts typing into the title.
    focusTitleInput();
}

void MainScreen::_openOutbox()
{
    emit pageRequested(Page::Outbox);
}

void MainScreen::_hideWindow()
{
    // The whole window is hidden, not just this screen.
    QWidget *top = window();
    // Hidden it is found again in the tray; without one, on the taskbar.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        top->hide();
    else
        top->showMinimized();
}

void MainScreen::_showListPicker()
{
    // The sheet is given the state as it is now.
    auto *sheet = new ListPickerSheet(this, m_notifier.state(), m_theme);
    connect(sheet, &ListPickerSheet::listChosen, this,
            [this, sheet = QPointer<ListPickerSheet>(sheet)](const QString &listId) { _chooseList(sheet, listId); });
    // A refresh reloads the board's data without waiting for it; a failure reaches the screen
    // through boardLoadFailed.
    connect(sheet, &ListPickerSheet::refreshRequested, this, [this] { ignoringFailure(m_notifier.loadBoardData()); });
    // Queued: a sheet also says it closed while it is destroyed with this screen.
    connect(sheet, &BottomSheet::closed, this, &MainScreen::_focusTitleIfShown, Qt::QueuedConnection);
    sheet->open();
}

QCoro::Task<> MainScreen::_chooseList(QPointer<ListPickerSheet> sheet, QString listId)
{
    try {
        // The sheet stays open until the selection has been awaited, and is closed even when
        // storing it failed.
        co_await m_notifier.selectList(listId);
    } catch (...) {
        // The list is chosen for this run even when it could not be stored.
    }
    // The sheet may have been closed or destroyed while the selection was awaited.
    if (sheet && sheet->isOpen())
        sheet->dismiss();
}

void MainScreen::_goToSelect()
{
    // An empty board id leaves the board selection; this method switches no page itself, the state
    // change does.
    ignoringFailure(m_notifier.selectBoard(QString()));
}

void MainScreen::_openCards()
{
    // Nothing opens without a selected list, such as while the button is hidden.
    if (m_notifier.state().selectedList())
        emit pageRequested(Page::Cards);
}

void MainScreen::_openSettings()
{
    emit pageRequested(Page::Settings);
}

void MainScreen::_openAbout()
{
    emit pageRequested(Page::About);
}

void MainScreen::_logout()
{
    // Sign-out runs without being awaited; its outcome arrives as a state change.
    ignoringFailure(m_notifier.logout());
}

// --- events ---------------------------------------------------------------

void MainScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing focuses the title; later showings keep whatever had the focus.
    if (!m_focusedOnce) {
        m_focusedOnce = true;
        focusTitleInput();
    }
}

// Enter alone creates the card; with Ctrl, Alt or Meta held it is no
// shortcut of this screen and does nothing.
bool MainScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the key from the field, so returnPressed does not fire; Shift is not in
    // the mask, so Shift+Enter still creates.
    if (watched == m_titleInput && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainScreen::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape; with a modifier it goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        const PageStack *pages = enclosingPageStack(this);
        // Over an open page, Escape goes back to it (the page stack does that).
        if (!(pages && pages->isBaseOverPages())) {
            _hideWindow();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void MainScreen::changeEvent(QEvent *event)
{
    // Texts first, then a render, since the list names shown come from localized fallbacks too.
    if (event->type() == QEvent::LanguageChange) {
        _retranslate();
        render();
    }
    QWidget::changeEvent(event);
}
