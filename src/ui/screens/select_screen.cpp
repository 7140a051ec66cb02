/*
 * Builds the project-and-board chooser: a header, a search field, a strip naming the chosen
 * project, a stacked body and a sign-in notice. Each state publication, search edit, theme change
 * or language change ends in render. render picks board or project mode from whether a project id
 * is set, then shows the loading ring, the filtered list, an empty page or a no-results label.
 * Choices, going back and refreshes are handed to the notifier as tasks, and the screen redraws
 * when the notifier publishes its next state. An event filter on the search field and a key
 * handler route Down, Enter and Escape between the field and the list.
 */
#include "ui/screens/select_screen.h"

#include "ui/l10n/app_error_text.h"

#include "core/l10n/app_localizations.h"
#include "core/providers/app_notifier.h"
#include "ui/widgets/button_progress.h"
#include "ui/widgets/selection_list.h"
#include "ui/widgets/sign_in_notice.h"
#include "core/services/ignoring_failure.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/svg_icon.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Side of each square header button in pixels; the back button keeps this footprint even while
// hidden.
constexpr int headerButtonSize = 36;
// Side of the empty-state icon label and also the size the SVG pixmap is drawn at, so the picture
// fills the label exactly.
constexpr int emptyIconSize = 48;

// A flat tool button of fixed size with a 20-pixel icon; with auto-raise set, its frame is drawn
// only under the pointer.
QToolButton *headerButton(QWidget *parent, const char *name, SvgIcon::Name icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(SvgIcon::icon(icon));
    button->setIconSize({20, 20});
    button->setFixedSize(headerButtonSize, headerButtonSize);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Centred, word-wrapped label at a given pixel size, used for the empty-state and no-results
// messages, which may run over several lines.
QLabel *centredLabel(QWidget *parent, const char *name, int pixelSize)
{
    auto *label = plainText(new QLabel(parent));
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// The query is expected to be lower case already, because m_searchQuery is stored that way, so
// only the name is lowered. An empty query matches every name. Example: query "des" matches
// "Design", since "design" contains it.
bool matches(const QString &name, const QString &query)
{
    return query.isEmpty() || name.toLower().contains(query);
}

// The field's own buttons (the search mark, the clear button) are tool
// buttons to a screen reader; Qt leaves the clear button without a name.
void nameFieldButtons(QLineEdit *field, const QString &clearName)
{
    // Only direct children are looked at, which covers the buttons QLineEdit makes for its
    // actions. The clear button is recognised by the object name Qt gives its action. Every other
    // button, such as the leading search mark, takes the field's own accessible name, so
    // retranslate must set that name before calling this.
    for (QToolButton *button : field->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        const QAction *action = button->defaultAction();
        const bool clears = action && action->objectName() == QLatin1String("_q_qlineeditclearaction");
        button->setAccessibleName(clears ? clearName : field->accessibleName());
        if (clears)
            button->setToolTip(clearName);
    }
}

// Starts a task that catches its own failures and lets it run on its own.
void start(QCoro::Task<> task)
{
    Q_UNUSED(task);
}

} // namespace

// Builds the children top to bottom, then wires signals. retranslate runs last because it sets
// every text and calls render, which needs all widgets to exist.
SelectScreen::SelectScreen(AppNotifier &notifier, const ThemeController &theme, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_theme(theme)
{
    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    // The clear button this creates gets its spoken name and tooltip in nameFieldButtons on each
    // retranslate.
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setMinimumHeight(42);
    QFont searchFont = m_searchField->font();
    searchFont.setPixelSize(14);
    m_searchField->setFont(searchFont);
    // The leading action draws the search mark inside the field and becomes one of the tool
    // buttons that nameFieldButtons names.
    m_searchField->addAction(SvgIcon::icon(SvgIcon::Name::Search), QLineEdit::LeadingPosition);
    // The screen sees the field's key presses first, in eventFilter, so Down, Enter and Escape can
    // move between search and list before the field handles them.
    m_searchField->installEventFilter(this);
    auto *searchBox = new QWidget(this);
    auto *searchLayout = new QVBoxLayout(searchBox);
    searchLayout->setContentsMargins(16, 12, 16, 12);
    searchLayout->addWidget(m_searchField);

    m_projectStrip = plainText(new QLabel(this));
    m_projectStrip->setObjectName(QStringLiteral("projectStrip"));
    m_projectStrip->setTextFormat(Qt::PlainText); // a project name, never markup
    QFont stripFont = m_projectStrip->font();
    stripFont.setPixelSize(13);
    m_projectStrip->setFont(stripFont);
    m_projectStrip->setIndent(0);

    m_body = new QStackedWidget(this);
    auto *loading = new QWidget(m_body);
    m_loadingRing = new ProgressRing(loading);
    m_loadingRing->setDiameter(32);
    m_loadingRing->setStrokeWidth(3);
    auto *loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(m_loadingRing, 0, Qt::AlignCenter);
    m_list = new SelectionList(m_theme, m_body);
    m_list->setObjectName(QStringLiteral("selectionList"));
    // buildEmptyState parents its page to m_body, so m_body must be created before this call.
    m_emptyState = buildEmptyState();
    m_noResults = centredLabel(m_body, "noResults", 14);
    m_noResults->setProperty("variant", QStringLiteral("secondary"));
    // Added in this order so the loading page is index 0, which render selects by index while the
    // state is loading; body() also reports any unmatched page as Loading.
    m_body->addWidget(loading);
    m_body->addWidget(m_list);
    m_body->addWidget(m_emptyState);
    m_body->addWidget(m_noResults);

    m_signInNotice = new SignInNotice(notifier, m_theme, this);
    m_signInNotice->setObjectName(QStringLiteral("signInNotice"));
    m_signInNotice->setContentsMargins(16, 10, 16, 12);
    m_signInNotice->setAttribute(Qt::WA_StyledBackground);

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(divider);
    layout->addWidget(searchBox);
    layout->addWidget(m_projectStrip);
    // Only the body stretches; the header, divider, search box, project strip and notice keep
    // their natural heights.
    layout->addWidget(m_body, 1);
    layout->addWidget(m_signInNotice);

    // Top to bottom, as the screen reads.
    setTabOrder(m_backButton, m_settingsButton);
    setTabOrder(m_settingsButton, m_refreshButton);
    setTabOrder(m_refreshButton, m_searchField);
    setTabOrder(m_searchField, m_list);
    // The empty-state refresh button follows the list in the tab chain; hidden widgets take no
    // focus, so Tab skips whichever of them the body is not showing.
    setTabOrder(m_list, m_emptyRefreshButton);

    // Stores the query lower-cased once, so matches() lowers only the names; each keystroke
    // re-renders with the new filter.
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_searchQuery = text.toLower();
        render();
    });
    connect(m_list, &SelectionList::chosen, this, &SelectScreen::choose);
    // The platform Refresh and Find keys fire only while the focus is inside this screen, so other
    // widgets in the window keep those keys.
    auto *refreshKey = new QShortcut(QKeySequence::Refresh, this, [this] { start(refresh()); });
    refreshKey->setContext(Qt::WidgetWithChildrenShortcut);
    auto *findKey = new QShortcut(QKeySequence::Find, this,
                                  [this] { m_searchField->setFocus(Qt::ShortcutFocusReason); });
    findKey->setContext(Qt::WidgetWithChildrenShortcut);

    // Redraws on every state publication. renderColors also ends in render, so the empty-state
    // icon, tinted with a theme colour, is redrawn after a theme change.
    connect(&m_notifier, &AppNotifier::stateChanged, this, &SelectScreen::render);
    connect(&m_theme, &ThemeController::themeChanged, this, &SelectScreen::renderColors);
    renderColors();
    retranslate();
}

SelectScreen::~SelectScreen() = default;

// Creates the top bar and sets the back, settings and refresh button members as it goes, so the
// constructor can only set the tab order after this has run.
QWidget *SelectScreen::buildHeader()
{
    auto *header = new QWidget(this);
    header->setProperty("variant", QStringLiteral("topBar"));
    header->setAttribute(Qt::WA_StyledBackground);

    m_backButton = headerButton(header, "backButton", SvgIcon::Name::Back);
    // In project mode an empty space of the same width keeps the title in place.
    QSizePolicy keepSpace = m_backButton->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    m_backButton->setSizePolicy(keepSpace);
    m_title = plainText(new QLabel(header));
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setProperty("variant", QStringLiteral("titleLarge"));
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(18);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    m_settingsButton = headerButton(header, "settingsButton", SvgIcon::Name::Settings);
    m_refreshButton = headerButton(header, "refreshButton", SvgIcon::Name::Refresh);
    // The progress overlay sits on the refresh button and carries the same icon; render turns it
    // on and off from m_isRefreshing.
    m_refreshProgress = new ButtonProgress(m_refreshButton);
    m_refreshProgress->setIcon(SvgIcon::icon(SvgIcon::Name::Refresh));

    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(m_backButton);
    layout->addSpacing(4);
    // The title takes all spare width, which pushes the settings and refresh buttons to the right
    // edge.
    layout->addWidget(m_title, 1);
    layout->addWidget(m_settingsButton);
    layout->addWidget(m_refreshButton);

    // goBack does nothing in project mode, where the button is hidden anyway.
    connect(m_backButton, &QToolButton::clicked, this, &SelectScreen::goBack);
    connect(m_settingsButton, &QToolButton::clicked, this, &SelectScreen::openSettings);
    connect(m_refreshButton, &QToolButton::clicked, this, [this] { start(refresh()); });
    return header;
}

// One page serves both modes. renderProjectList and renderBoardList set its icon, its error text
// and whether its refresh button shows each time they switch to it.
QWidget *SelectScreen::buildEmptyState()
{
    auto *page = new QWidget(m_body);
    m_emptyIcon = plainText(new QLabel(page));
    m_emptyIcon->setFixedSize(emptyIconSize, emptyIconSize);
    m_emptyText = centredLabel(page, "noOptions", 15);
    m_emptyText->setProperty("variant", QStringLiteral("secondary"));
    m_emptyError = centredLabel(page, "loadError", 12);
    m_emptyError->setProperty("variant", QStringLiteral("error"));
    // Mouse selection lets the user copy an error message.
    m_emptyError->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_emptyRefreshButton = new QPushButton(page);
    m_emptyRefreshButton->setObjectName(QStringLiteral("emptyRefreshButton"));
    m_emptyRefreshButton->setIcon(SvgIcon::icon(SvgIcon::Name::Refresh));
    m_emptyRefreshButton->setCursor(Qt::PointingHandCursor);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    // Equal stretches above and below centre the block vertically.
    layout->addStretch(1);
    layout->addWidget(m_emptyIcon, 0, Qt::AlignHCenter);
    layout->addWidget(m_emptyText);
    layout->addWidget(m_emptyError);
    layout->addSpacing(4);
    layout->addWidget(m_emptyRefreshButton, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    connect(m_emptyRefreshButton, &QPushButton::clicked, this, [this] { start(refresh()); });
    return page;
}

// An absent project id and an empty one both mean project mode; goBack relies on this when it
// selects an empty id.
bool SelectScreen::isBoardMode() const
{
    return !m_notifier.state().selectedProjectId().value_or(QString()).isEmpty();
}

// Reads the page the stack shows, so it reflects the last render; the only page not named here is
// the loading page, which reports Loading.
SelectScreen::Body SelectScreen::body() const
{
    const QWidget *shown = m_body->currentWidget();
    if (shown == m_list)
        return Body::List;
    if (shown == m_emptyState)
        return Body::NoOptions;
    if (shown == m_noResults)
        return Body::NoResults;
    return Body::Loading;
}

void SelectScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// Focuses the search field on the first show only; later shows leave the focus where it is.
void SelectScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_searchField->setFocus(Qt::OtherFocusReason);
    }
}

// Escape from the search field arrives here only when the field is empty, because eventFilter
// consumes it otherwise. In project mode the key goes to QWidget, which ignores it so that a
// parent can handle it.
void SelectScreen::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Escape || event->matches(QKeySequence::Back)) && isBoardMode()) {
        goBack();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Returning true swallows the key. Down is swallowed only while the list is shown; on other pages
// the field keeps its own handling.
bool SelectScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_searchField || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool listShown = m_body->currentWidget() == m_list;
    switch (key->key()) {
    case Qt::Key_Down:
        if (listShown)
            m_list->setFocus(Qt::TabFocusReason);
        return listShown;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // One match left: Enter takes it; otherwise on into the list.
        if (listShown && m_list->rows().size() == 1)
            choose(m_list->rows().constFirst().id);
        else if (listShown)
            m_list->setFocus(Qt::TabFocusReason);
        // Enter is swallowed even when no list is shown, so it never reaches the field or its
        // parents.
        return true;
    // With text in the field, Escape only clears the search. With an empty field it is let through
    // and can reach keyPressEvent to go back to the projects.
    case Qt::Key_Escape:
        if (m_searchField->text().isEmpty())
            return false;
        clearSearch();
        return true;
    default:
        return false;
    }
}

// Sets every language-dependent text, then renders, because the title and the list's accessible
// name are chosen there for each mode.
void SelectScreen::retranslate()
{
    m_emptyRefreshButton->setText(AppLocalizations::commonRefresh());
    m_searchField->setPlaceholderText(AppLocalizations::commonSearch());
    m_searchField->setAccessibleName(AppLocalizations::commonSearch());
    nameFieldButtons(m_searchField, AppLocalizations::commonClearSearch());
    const QString back = AppLocalizations::commonBack();
    m_backButton->setAccessibleName(back);
    m_backButton->setToolTip(back);
    m_settingsButton->setAccessibleName(AppLocalizations::settingsTitle());
    m_settingsButton->setToolTip(AppLocalizations::settingsTitle());
    const QString refreshName = AppLocalizations::commonRefresh();
    m_refreshButton->setAccessibleName(refreshName);
    m_refreshButton->setToolTip(refreshName);
    m_emptyText->setText(AppLocalizations::commonNoOptions());
    m_noResults->setText(AppLocalizations::commonNoResults());
    render();
}

// Each call sets every shown widget from the current state and local fields, so callers can invoke
// it after any change without extra bookkeeping.
void SelectScreen::render()
{
    const AppState &state = m_notifier.state();
    const bool boardMode = isBoardMode();

    // The hidden back button still holds its space, which keeps the title from shifting between
    // modes.
    m_backButton->setVisible(boardMode);
    m_title->setText(boardMode ? AppLocalizations::selectBoard() : AppLocalizations::selectProject());
    m_list->setAccessibleName(boardMode ? AppLocalizations::selectBoardList() : AppLocalizations::selectProjectList());
    m_refreshProgress->setBusy(m_isRefreshing);

    // The strip shows only in board mode, and only when state.selectedProject() yields a value.
    const std::optional<Project> project = boardMode ? state.selectedProject() : std::nullopt;
    m_projectStrip->setVisible(project.has_value());
    if (project)
        m_projectStrip->setText(project->name);

    // Loading wins over both modes; index 0 is the loading ring.
    if (state.isLoading())
        m_body->setCurrentIndex(0);
    else if (boardMode)
        renderBoardList(state);
    else
        renderProjectList(state);
}

// Filters project names by the query and ends in one of three pages. With no projects at all, it
// shows the empty page with a folder icon, any load error and a refresh button. With projects but
// no match, it shows no-results; otherwise the list with the chosen project marked. Example:
// projects "Alpha" and "Beta" with query "z" give no rows but a non-empty project list, so
// no-results is shown.
void SelectScreen::renderProjectList(const AppState &state)
{
    QList<SelectionList::Row> rows;
    for (const Project &project : state.projects()) {
        if (matches(project.name, m_searchQuery))
            rows.append({project.id, project.name});
    }
    if (state.projects().isEmpty()) {
        const AppTheme &theme = m_theme.theme();
        // Drawn on every render with the theme's text colour and the screen's device pixel ratio,
        // so the icon follows the theme and stays sharp on high-density displays.
        m_emptyIcon->setPixmap(SvgIcon::pixmap(SvgIcon::Name::Folder, {emptyIconSize, emptyIconSize},
                                               theme.text.bodySmall, devicePixelRatioF()));
        // The error line is shown only when the state carries an error; otherwise it is emptied
        // and hidden.
        m_emptyError->setText(state.error() ? appErrorText(*state.error()) : QString());
        m_emptyError->setVisible(state.error().has_value());
        m_emptyRefreshButton->setVisible(true);
        m_body->setCurrentWidget(m_emptyState);
    } else if (rows.isEmpty()) {
        m_body->setCurrentWidget(m_noResults);
    } else {
        // The second argument marks the current row; with no chosen project it is an empty string.
        m_list->setRows(rows, state.selectedProjectId().value_or(QString()));
        m_body->setCurrentWidget(m_list);
    }
}

// Same three outcomes as the project list, but the empty page shows a board icon and neither an
// error nor a refresh button.
void SelectScreen::renderBoardList(const AppState &state)
{
    // Taken once into a local, because it is needed both for filtering and for the empty check.
    const QList<Board> boards = state.projectBoards();
    QList<SelectionList::Row> rows;
    for (const Board &board : boards) {
        if (matches(board.name, m_searchQuery))
            rows.append({board.id, board.name});
    }
    if (boards.isEmpty()) {
        const AppTheme &theme = m_theme.theme();
        m_emptyIcon->setPixmap(SvgIcon::pixmap(SvgIcon::Name::Board, {emptyIconSize, emptyIconSize},
                                               theme.text.bodySmall, devicePixelRatioF()));
        m_emptyError->setVisible(false);
        m_emptyRefreshButton->setVisible(false);
        m_body->setCurrentWidget(m_emptyState);
    } else if (rows.isEmpty()) {
        m_body->setCurrentWidget(m_noResults);
    } else {
        // Marks the chosen board, or none when no board id is set.
        m_list->setRows(rows, state.selectedBoardId().value_or(QString()));
        m_body->setCurrentWidget(m_list);
    }
}

// Theme colours go into per-widget style sheets; QColor::name() gives the "#rrggbb" form that is
// substituted for %1, %2 and %3. render then redraws the tinted empty-state icon.
void SelectScreen::renderColors()
{
    const AppTheme &theme = m_theme.theme();
    m_projectStrip->setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: %2; padding: 8px 16px;"
                                                 " border-bottom: 1px solid %3; }")
                                      .arg(theme.text.bodySmall.name(), theme.card.name(), theme.divider.name()));
    m_signInNotice->setStyleSheet(
        QStringLiteral("SignInNotice { border-top: 1px solid %1; }").arg(theme.divider.name()));
    render();
}

// The same id means a board in board mode and a project otherwise.
void SelectScreen::choose(const QString &id)
{
    if (isBoardMode())
        selectBoard(id);
    else
        selectProject(id);
}

// Clearing the search after choosing a project makes the board list that follows start unfiltered;
// selectBoard leaves the search as it is.
void SelectScreen::selectProject(const QString &projectId)
{
    start(ignoringFailure(m_notifier.selectProject(projectId)));
    clearSearch();
}

void SelectScreen::selectBoard(const QString &boardId)
{
    start(ignoringFailure(m_notifier.selectBoard(boardId)));
}

// Selecting an empty project id returns to project mode, as isBoardMode reads it, and the cleared
// search lets the project list start full.
void SelectScreen::goBack()
{
    if (!isBoardMode())
        return;
    start(ignoringFailure(m_notifier.selectProject(QString())));
    clearSearch();
}

void SelectScreen::clearSearch()
{
    m_searchField->clear();
    m_searchQuery.clear();
    render();
}

// A press while a refresh runs returns at once. The flag is set and rendered before the await so
// the refresh button shows progress, and it is reset and rendered again afterwards.
QCoro::Task<> SelectScreen::refresh()
{
    if (m_isRefreshing)
        co_return;
    m_isRefreshing = true;
    render();
    const QPointer<SelectScreen> self(this);
    try {
        co_await m_notifier.loadProjects();
    } catch (...) {
        // The notifier shows the failure in the state's error.
    }
    // The screen may have been destroyed during the await, and then none of its members may be
    // touched.
    if (!self)
        co_return;
    m_isRefreshing = false;
    render();
}

// The screen does not open settings itself; it only emits the request.
void SelectScreen::openSettings()
{
    emit settingsRequested();
}
