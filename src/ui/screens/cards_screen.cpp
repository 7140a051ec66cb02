/*
 * Builds the page for one list's cards and keeps it in step with the notifier's state. A header
 * shows the back button, the elided list name, a count badge and a refresh button; a stacked body
 * shows either an empty-list message or a list view over CardListModel, painted by CardDelegate,
 * with a SwipeController on top. render runs on every stateChanged, feeding the model first and
 * then the header, body page and focus proxy. Key and mouse events reach the screen through event
 * filters; a shared m_pressHandled flag lets a long press, an open-button release or a double
 * click keep the view's clicked signal from also opening the edit sheet. Delete and refresh are
 * coroutines that check a QPointer after each await, since the screen may be destroyed meanwhile.
 */
#include "ui/screens/cards_screen.h"

#include "core/l10n/app_localizations.h"
#include "core/providers/app_notifier.h"
#include "core/providers/app_state.h"
#include "ui/widgets/button_progress.h"
#include "ui/screens/card_delegate.h"
#include "ui/screens/card_edit_sheet.h"
#include "ui/screens/card_list_model.h"
#include "ui/screens/card_text.h"
#include "ui/widgets/delete_card_dialog.h"
#include "core/services/korvel_api.h"
#include "core/services/outside_text.h"
#include "core/services/server_address.h"
#include "core/services/url_launcher.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/avatar_loader.h"
#include "ui/widgets/avatar_painter.h"
#include "ui/widgets/browser_failure_dialog.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/svg_icon.h"
#include "ui/widgets/swipe_controller.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleHints>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int headerIconSize = 20;
constexpr int countBadgeRadius = 10;
// Rows measured per batch by the list's batched layout.
constexpr int layoutBatchSize = 50;
// Pixels scrolled per scroll-bar single step.
constexpr int scrollStep = 24;

// Qt's own names for these actions, in the language in force.
QString backText()
{
    // Looked up on each call, so _retranslate picks up the new language's text.
    return AppLocalizations::commonBack();
}

QString refreshText()
{
    return AppLocalizations::commonRefresh();
}

} // namespace

CardsScreen::CardsScreen(AppNotifier &notifier, std::shared_ptr<UrlLauncher> launcher, const ThemeController &theme,
                         AvatarLoader &avatars, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_launcher(std::move(launcher))
    , m_theme(theme)
    , m_avatars(avatars)
    , m_longPress(new QTimer(this))
{
    setObjectName(QStringLiteral("cardsScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Both builders add to layout(), so the layout above must exist first; the header is added
    // first, so it sits on top.
    _buildHeader();
    _buildBody();

    m_longPress->setSingleShot(true);
    // The platform's press-and-hold delay, so a long press here feels like one elsewhere.
    m_longPress->setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(m_longPress, &QTimer::timeout, this, &CardsScreen::_longPressed);

    // render forwards the changed parts to the model, which then touches only the rows that
    // differ.
    connect(&m_notifier, &AppNotifier::stateChanged, this, &CardsScreen::render);
    // The badge's style sheet and the delegate's painting both use theme colours, so both are
    // redone.
    connect(&m_theme, &ThemeController::themeChanged, this, [this] {
        _renderHeader();
        m_list->viewport()->update();
    });

    // Texts are set before render, which then picks the body page and the focus proxy; the model's
    // first setState builds every row whatever the changes say.
    _retranslate();
    render();
}

CardsScreen::~CardsScreen() = default;

const AppTheme &CardsScreen::theme() const
{
    return m_theme.theme();
}

QString CardsScreen::_formatDateString(const QString &text)
{
    return CardText::formatDateString(text);
}

// --- building -------------------------------------------------------------

void CardsScreen::_buildHeader()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("cardsHeader"));
    bar->setProperty("variant", QStringLiteral("topBar"));
    // Without this attribute a plain QWidget does not paint a style-sheet background.
    bar->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 12, 8);
    row->setSpacing(8);

    m_backButton = new QToolButton(bar);
    m_backButton->setObjectName(QStringLiteral("backButton"));
    m_backButton->setIcon(SvgIcon::icon(SvgIcon::Name::Back));
    m_backButton->setIconSize({headerIconSize, headerIconSize});
    m_backButton->setAutoRaise(true);
    m_backButton->setCursor(Qt::PointingHandCursor);
    connect(m_backButton, &QToolButton::clicked, this, &CardsScreen::closeRequested);
    row->addWidget(m_backButton);

    m_title = plainText(new QLabel(bar));
    m_title->setObjectName(QStringLiteral("cardsTitle"));
    m_title->setProperty("variant", QStringLiteral("titleLarge"));
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(18);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    // As wide as the row allows, never wider: the text is cut instead.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_title->setMinimumWidth(1);
    // Each resize of the title re-elides it (see eventFilter).
    m_title->installEventFilter(this);
    row->addWidget(m_title, 1);

    m_count = plainText(new QLabel(bar));
    m_count->setObjectName(QStringLiteral("cardCount"));
    m_count->setAlignment(Qt::AlignCenter);
    QFont countFont = m_count->font();
    countFont.setPixelSize(12);
    countFont.setWeight(QFont::Medium);
    m_count->setFont(countFont);
    // A small badge beside the title, not a box as tall as the bar.
    row->addWidget(m_count, 0, Qt::AlignVCenter);

    m_refreshButton = new QToolButton(bar);
    m_refreshButton->setObjectName(QStringLiteral("refreshButton"));
    m_refreshButton->setIconSize({headerIconSize, headerIconSize});
    m_refreshButton->setAutoRaise(true);
    m_refreshButton->setCursor(Qt::PointingHandCursor);
    m_refreshProgress = new ButtonProgress(m_refreshButton);
    m_refreshProgress->setIcon(SvgIcon::icon(SvgIcon::Name::Refresh));
    // The lambda lets the clicked signal's bool argument go unused, since _refresh takes none.
    connect(m_refreshButton, &QToolButton::clicked, this, [this] { _refresh(); });
    row->addWidget(m_refreshButton);

    layout()->addWidget(bar);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout()->addWidget(line);
}

void CardsScreen::_buildBody()
{
    // Two pages: the empty message and the list; render switches between them.
    m_body = new QStackedWidget(this);

    m_emptyText = plainText(new QLabel(m_body));
    m_emptyText->setObjectName(QStringLiteral("emptyText"));
    m_emptyText->setProperty("variant", QStringLiteral("secondary"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setWordWrap(true);
    m_body->addWidget(m_emptyText);

    m_list = new QListView(m_body);
    m_list->setObjectName(QStringLiteral("cardList"));
    m_model = new CardListModel(this);
    m_list->setModel(m_model);
    // Rows are acted on, never selected; the current index still moves with the keys and is what
    // _handleListKey uses.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->verticalScrollBar()->setSingleStep(scrollStep);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows are laid out again on resize, so their heights follow the width.
    m_list->setResizeMode(QListView::Adjust);
    // Rows are measured a batch at a time between frames: the first screen
    // of a long list shows before the rest is measured.
    m_list->setLayoutMode(QListView::Batched);
    m_list->setBatchSize(layoutBatchSize);
    m_list->setFrameShape(QFrame::NoFrame);
    // The list must take keyboard focus for Enter and Delete to reach the filter on it.
    m_list->setFocusPolicy(Qt::StrongFocus);
    m_list->viewport()->setCursor(Qt::PointingHandCursor);

    // The message about an edited card leaves that card in sight.
    SnackBar::keepClear(m_list->viewport(), [this] {
        // Scans every row for the edited card and returns the part of its row inside the viewport;
        // with no edited card, or none matching, the result is an empty rectangle.
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (!m_editedCardId.isEmpty() && m_model->card(row).id == m_editedCardId)
                return m_list->visualRect(m_model->index(row, 0)).intersected(m_list->viewport()->rect());
        }
        return QRect();
    });

    m_swipe = new SwipeController(m_list);
    m_swipe->setStartBackground(theme().accent, SvgIcon::icon(SvgIcon::Name::Edit, theme().onAccent));
    m_swipe->setEndBackground(theme().error, SvgIcon::icon(SvgIcon::Name::Delete, Qt::white));
    m_delegate = new CardDelegate(m_list, m_swipe, m_theme, &m_avatars);
    m_list->setItemDelegate(m_delegate);
    AvatarPainter::repaintOnLoad(m_list->viewport(), &m_avatars);
    // A row whose content changed may need another height.
    connect(m_model, &QAbstractItemModel::dataChanged, m_delegate,
            [this](const QModelIndex &topLeft) { emit m_delegate->sizeHintChanged(topLeft); });

    // _editCard returns void and connects directly; _confirmDelete returns a task, so it is
    // wrapped.
    connect(m_swipe, &SwipeController::swipedToEnd, this, &CardsScreen::_editCard);
    connect(m_swipe, &SwipeController::swipedToStart, this, [this](int row) { _confirmDelete(row); });
    // A swipe is no press: the long press is cancelled and a release on the open button no longer
    // opens the card.
    connect(m_swipe, &SwipeController::swipeStarted, this, [this] {
        m_longPress->stop();
        m_pressedOpenButton = false;
    });
    connect(m_list, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // The viewport filter runs before the view handles the release, so a long press or an
        // open-button release has already set m_pressHandled when clicked arrives.
        if (!m_pressHandled)
            _editCard(index.row());
    });
    // Installed after the swipe controller's filter, so it sees each event first.
    m_list->installEventFilter(this);
    // The view's mouse events arrive at its viewport, so this filter is the one that sees them.
    m_list->viewport()->installEventFilter(this);
    m_body->addWidget(m_list);

    layout()->addWidget(m_body);
}

void CardsScreen::_retranslate()
{
    m_backButton->setAccessibleName(backText());
    m_backButton->setToolTip(backText());
    m_refreshProgress->setText(refreshText());
    m_refreshButton->setToolTip(refreshText());
    _renderEmptyText();
}

// The inbox has its own wording; any other list is "this list".
void CardsScreen::_renderEmptyText()
{
    // The list id "inbox" gets the inbox wording.
    const bool inbox = m_notifier.state().selectedListId() == QLatin1String("inbox");
    m_emptyText->setText(inbox ? AppLocalizations::mainNoCards() : AppLocalizations::mainNoCardsInList());
}

// --- rendering ------------------------------------------------------------

void CardsScreen::render(AppState::Changes changed)
{
    // Model first, so the emptiness checked below reflects the new state.
    m_model->setState(m_notifier.state(), changed);
    _renderHeader();
    const bool empty = m_model->rowCount() == 0;
    _renderEmptyText();
    // The cast gives both branches one pointer type, since QLabel and QListView differ.
    m_body->setCurrentWidget(empty ? static_cast<QWidget *>(m_emptyText) : m_list);
    // Keyboard focus given to the page goes where the keys do something.
    QWidget *focusTarget = empty ? static_cast<QWidget *>(m_refreshButton) : m_list;
    // Only on change, since render runs on every publication.
    if (focusProxy() != focusTarget)
        setFocusProxy(focusTarget);
}

void CardsScreen::_renderHeader()
{
    const AppState &state = m_notifier.state();
    const std::optional<BoardList> list = state.selectedList();
    // No selected list, or one with a missing or empty name, shows the inbox title.
    m_fullTitle = list && list->name && !list->name->isEmpty() ? *list->name : AppLocalizations::mainInbox();
    _elideTitle();
    // Accessible names carry the whole name, not the elided one.
    m_title->setAccessibleName(OutsideText::isolated(m_fullTitle));
    m_list->setAccessibleName(OutsideText::isolated(m_fullTitle));

    const QString count = QString::number(state.listCards().size());
    m_count->setText(count);
    m_count->setAccessibleName(count);
    const QString countStyle = QStringLiteral("QLabel { color: %1; background-color: %2; border: 1px solid %3;"
                                              " border-radius: %4px; padding: 2px 8px; }")
                                   .arg(theme().text.bodySmall.name(), theme().card.name(), theme().divider.name())
                                   .arg(countBadgeRadius);
    // Applied only when the text differs, since setting a style sheet makes the widget repolish; a
    // theme change gives new colours and so a new sheet.
    if (m_count->styleSheet() != countStyle)
        m_count->setStyleSheet(countStyle);

    // The refresh button turns into a spinner while a refresh this screen started runs.
    m_refreshProgress->setBusy(m_isRefreshing);
}

void CardsScreen::_elideTitle()
{
    // Cut to the label's current width, so a name that fits comes back unchanged.
    const QString shown = m_title->fontMetrics().elidedText(m_fullTitle, Qt::ElideRight, m_title->width());
    // Isolated, so that the name's direction controls cannot move the ellipsis.
    m_title->setText(OutsideText::isolated(shown));
    // The tooltip carries the full name only when the shown one was cut.
    m_title->setToolTip(shown == m_fullTitle ? QString() : plainToolTip(OutsideText::isolated(m_fullTitle)));
}

// --- actions --------------------------------------------------------------

QString CardsScreen::_cardIdAt(int row) const
{
    // Any row outside the model, including -1 when there is no current index, gives an empty id,
    // which callers take as no card.
    return row >= 0 && row < m_model->rowCount() ? m_model->card(row).id : QString();
}

// While a dialog asks something, or the edit sheet is up, the list starts
// nothing new (a synthetic or late event may still reach it).
bool CardsScreen::_isBlocked() const
{
    // The modal check also covers dialogs this screen did not open.
    return m_askingToDelete || (m_sheet && m_sheet->isOpen()) || QApplication::activeModalWidget() != nullptr;
}

void CardsScreen::_editCard(int row)
{
    // Row -1 comes from Enter with no current index.
    if (row < 0 || row >= m_model->rowCount() || _isBlocked())
        return;
    const Card card = m_model->card(row);
    // Remembered so the snack bar keeps this card's row clear (see _buildBody).
    m_editedCardId = card.id;
    const AppState &state = m_notifier.state();
    QStringList labelIds;
    // The sheet starts from the state's joined labels and members, as ids in the order the state
    // gives them.
    for (const Label &label : state.getCardLabels(card.id))
        labelIds.append(label.id);
    QStringList memberIds;
    for (const User &user : state.getCardUsers(card.id))
        memberIds.append(user.id);

    // After a delete the sheet has closed itself; this screen follows it.
    const QPointer<CardsScreen> self(this);
    // The callback may outlive the screen; the QPointer turns it into a no-op then.
    auto onDeleted = [self] {
        if (self)
            emit self->closeRequested();
    };
    auto *sheet = new CardEditSheet(this, card.id, card.name, card.description, labelIds, memberIds,
                                    std::move(onDeleted), m_notifier, m_launcher, m_theme, m_avatars);
    sheet->setProperty("cardId", card.id);
    sheet->setMaximumHeightRatio(1.0);
    // A QPointer reads null once the sheet is destroyed, so _isBlocked stops blocking on it.
    m_sheet = sheet;
    sheet->open();
}

QCoro::Task<> CardsScreen::_confirmDelete(int row)
{
    const QString cardId = _cardIdAt(row);
    // An empty id covers any row outside the model.
    if (cardId.isEmpty() || _isBlocked())
        co_return;
    // Set before the await, so another swipe or Delete while the dialog is up is ignored.
    m_askingToDelete = true;
    const QPointer<CardsScreen> self(this);
    const bool confirmed = co_await DeleteCardDialog::ask(m_theme, this, m_model->card(row).name);
    // If the screen was destroyed while the dialog was open, nothing else of it is touched.
    if (!self)
        co_return;
    // Cleared before the delete request runs, so other actions may start during it.
    m_askingToDelete = false;
    if (confirmed)
        co_await _deleteCard(cardId);
}

// Taken by value: the coroutine keeps its own copy across suspension, where a reference could
// dangle.
QCoro::Task<> CardsScreen::_deleteCard(QString cardId)
{
    // The texts of the language in force when the user said yes.
    const QString success = AppLocalizations::successCardDeleted();
    const QString failure = AppLocalizations::errorCardDeleteFailed();
    const QPointer<CardsScreen> self(this);
    bool deleted = false;
    try {
        co_await m_notifier.deleteCard(cardId);
        // Reached only when the await did not throw.
        deleted = true;
    } catch (...) {
        // The notifier has published its error; the card stays in the list.
    }
    // The screen may be gone once the request ends; no snack bar is shown then.
    if (!self)
        co_return;
    if (deleted)
        SnackBar::showSuccess(this, success);
    else
        SnackBar::showError(this, failure);
}

QCoro::Task<> CardsScreen::_refresh()
{
    // A second press while one load runs is ignored.
    if (m_isRefreshing)
        co_return;
    m_isRefreshing = true;
    // Shows the spinner at once, before the load suspends.
    _renderHeader();
    const QPointer<CardsScreen> self(this);
    try {
        co_await m_notifier.loadBoardData();
    } catch (...) {
        // A failed load has emptied the board data; the spinner goes all the same.
    }
    if (!self)
        co_return;
    // Cleared whether the load succeeded or threw.
    m_isRefreshing = false;
    _renderHeader();
}

void CardsScreen::_openInKorvel(const QString &cardId)
{
    // With no server address set, an empty string is passed to build the address.
    const QUrl address = ServerAddress::cardWebAddress(m_notifier.state().serverUrl().value_or(QString()), cardId);
    // Without a launcher the request does nothing.
    if (m_launcher)
        BrowserFailureDialog::openOrExplain(*m_launcher, address, m_theme, this);
}

// --- events ---------------------------------------------------------------

bool CardsScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_title && event->type() == QEvent::Resize) {
        _elideTitle();
    } else if (watched == m_list) {
        // A handled key is consumed here; others go on to the list.
        if (event->type() == QEvent::KeyPress)
            return _handleListKey(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_delegate->invalidateLayouts();
    } else if (watched == m_list->viewport()) {
        // Mouse events are only watched here, never consumed; the view and swipe controller still
        // get them.
        _handleViewportMouse(event);
    }
    return QWidget::eventFilter(watched, event);
}

// Enter edits the current card, Ctrl+Enter opens it in the browser, Delete
// asks to delete it. Arrows, Home, End and the page keys are the list's own.
bool CardsScreen::_handleListKey(QKeyEvent *event)
{
    // The keypad flag is dropped, so keypad Enter counts as plain Enter.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int row = m_list->currentIndex().row();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->isAutoRepeat())
            return true;
        if (modifiers == Qt::NoModifier)
            _editCard(row);
        else if (modifiers == Qt::ControlModifier)
            _openInKorvel(_cardIdAt(row));
        else
            return false;
        return true;
    case Qt::Key_Delete:
        // Delete with a modifier, or repeated, goes on to the list.
        if (modifiers != Qt::NoModifier || event->isAutoRepeat())
            return false;
        _confirmDelete(row);
        return true;
    default:
        return false;
    }
}

// Watches each press on the list for a long press and for the open button;
// the view and the swipe controller see every event as well.
void CardsScreen::_handleViewportMouse(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // Each left press starts a new gesture with nothing handled yet.
        m_pressHandled = false;
        m_pressPosition = mouse->position().toPoint();
        m_pressedIndex = m_list->indexAt(m_pressPosition);
        // The hit test uses the same layout the delegate paints with for that row's rect.
        m_pressedOpenButton = m_pressedIndex.isValid()
            && m_delegate->layout(m_list->visualRect(m_pressedIndex), m_pressedIndex).openButton.contains(m_pressPosition);
        if (m_pressedIndex.isValid())
            m_longPress->start();
        break;
    }
    case QEvent::MouseButtonDblClick:
        // The second click of a double click edits nothing more.
        m_pressHandled = true;
        break;
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A move of at least the drag distance cancels the long press; for example a move 6 right
        // and 5 down has a Manhattan length of 11.
        if ((mouse->position().toPoint() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance())
            m_longPress->stop();
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_longPress->stop();
        const QPoint position = mouse->position().toPoint();
        // The card opens only when press and release both fall on the open button of the same row
        // and no long press already opened it.
        if (m_pressedOpenButton && !m_pressHandled && m_pressedIndex.isValid()
            && m_delegate->layout(m_list->visualRect(m_pressedIndex), m_pressedIndex).openButton.contains(position)) {
            // Marks the press handled, so the clicked that follows edits nothing.
            m_pressHandled = true;
            _openInKorvel(_cardIdAt(m_pressedIndex.row()));
        }
        m_pressedOpenButton = false;
        break;
    }
    default:
        break;
    }
}

void CardsScreen::_longPressed()
{
    // A row gone since the press, or a swipe under way, opens nothing.
    if (!m_pressedIndex.isValid() || m_swipe->isSwiping())
        return;
    // The release that follows then edits nothing.
    m_pressHandled = true;
    _openInKorvel(_cardIdAt(m_pressedIndex.row()));
}

void CardsScreen::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Refreshes the button texts and empty message, then the title, whose fallback name is
        // translated too.
        _retranslate();
        render();
        // The delegate paints its own texts, so the rows are repainted.
        m_list->viewport()->update();
    }
    QWidget::changeEvent(event);
}
