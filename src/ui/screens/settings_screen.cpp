/*
 * Builds the settings page: a title bar, a three-tab bar and a stack of scrolling pages for
 * general, updates and account. Tabs and stack pages are filled in the same order, so their
 * indices match, and the tab bar's currentChanged drives the stack. Texts are kept as localisation
 * function pointers beside the widgets that show them, which lets retranslate reapply them all on
 * a language change. render only copies the four switch states from the notifier. The version read
 * and the update check run as coroutines on the update service and check that the screen still
 * exists after each await.
 */
#include "ui/screens/settings_screen.h"

#include "core/l10n/app_localizations.h"
#include "ui/widgets/appearance_card.h"
#include "ui/widgets/connection_card.h"
#include "ui/screens/hotkey_row.h"
#include "ui/widgets/page_title_bar.h"
#include "ui/widgets/section_header.h"
#include "ui/widgets/settings_card_rows.h"
#include "ui/screens/settings_tab_bar.h"
#include "ui/widgets/sign_out_button.h"
#include "ui/widgets/switch_row.h"
#include "ui/screens/update_check_section.h"
#include "ui/screens/update_dialog.h"
#include "core/services/ignoring_failure.h"
#include "ui/widgets/hotkey_picker_dialog.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/snack_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// One tab's page: a scrolling column with a margin of 16 pixels.
QWidget *scrollingPage(QVBoxLayout *column, const char *name)
{
    // Callers fill the column before this runs, so the trailing stretch added here packs their
    // sections to the top. The area sizes its content to the viewport width and never scrolls
    // sideways.
    auto *content = new QWidget;
    content->setLayout(column);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QLatin1String(name));
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area itself takes no focus, so Tab goes straight to the controls inside it.
    scroll->setFocusPolicy(Qt::NoFocus);
    return scroll;
}

// An empty card frame with a zero-margin vertical layout; callers add rows through
// frame->layout().
QFrame *card()
{
    auto *frame = new QFrame;
    frame->setProperty("variant", QStringLiteral("card"));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return frame;
}

// Spacing: header, 8 pixels, body, then 24 pixels before the next section.
void addSection(QVBoxLayout *column, QWidget *header, QWidget *body)
{
    column->addWidget(header);
    column->addSpacing(8);
    column->addWidget(body);
    column->addSpacing(24);
}

} // namespace

// The title bar, tab bar and page stack are created in the initializer list. The tab builders run
// after that, and retranslate runs before render; render needs the switch rows the builders
// create.
SettingsScreen::SettingsScreen(AppNotifier &notifier, UpdateService &updates, const ThemeController &theme,
                               QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_updates(updates)
    , m_theme(theme)
    , m_titleBar(new PageTitleBar(this))
    , m_tabBar(new SettingsTabBar(theme, this))
    , m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("settingsScreen"));

    m_tabBar->setObjectName(QStringLiteral("settingsTabs"));
    // Tab texts start empty and retranslate fills them. Their order must match the page order
    // below and the Tab values used by retranslate and page().
    m_tabBar->addTab(SvgIcon::Name::Settings, QString());
    m_tabBar->addTab(SvgIcon::Name::Refresh, QString());
    m_tabBar->addTab(SvgIcon::Name::Person, QString());
    auto *tabStrip = new QWidget(this);
    tabStrip->setProperty("variant", QStringLiteral("topBar"));
    tabStrip->setAttribute(Qt::WA_StyledBackground);
    auto *tabLayout = new QHBoxLayout(tabStrip);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->addWidget(m_tabBar);

    m_pages->addWidget(_buildSettingsTab());
    m_pages->addWidget(_buildUpdatesTab());
    m_pages->addWidget(_buildAccountTab());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addWidget(tabStrip);
    layout->addWidget(SettingsCardRows::divider(this));
    layout->addWidget(m_pages, 1);

    // Opened from the keyboard, the arrow keys choose a tab and Tab goes
    // into it.
    setFocusProxy(m_tabBar);
    // Keeps the shown page in step with the tab; this works only because both lists were filled in
    // the same order.
    connect(m_tabBar, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    // Back from the title bar is passed on unchanged as closeRequested.
    connect(m_titleBar, &PageTitleBar::backRequested, this, &SettingsScreen::closeRequested);
    _addShortcuts();
    connect(&m_notifier, &AppNotifier::stateChanged, this, &SettingsScreen::render);
    retranslate();
    render();
    // The version label shows "..." until this fills it in.
    _showVersion();
}

// The Tab value is used directly as the stack index.
QWidget *SettingsScreen::page(Tab tab) const
{
    return m_pages->widget(tab);
}

QWidget *SettingsScreen::_buildSettingsTab()
{
    // Created without a parent; they are reparented when scrollingPage sets the column's layout on
    // its content widget.
    m_appearance = new AppearanceCard(m_notifier);
    m_hotkeyRow = new HotkeyRow(m_notifier, m_theme);
    // Opens the picker with the hotkey the state holds at the time of the click.
    connect(m_hotkeyRow, &HotkeyRow::activated, this,
            [this] { _showHotkeyDialog(m_notifier.state().hotkey(), m_notifier); });

    QFrame *behavior = card();
    // Each row carries a localised title, a description and the notifier setter it drives.
    m_openAtLogin = _buildSwitchRow("openAtLogin", &AppLocalizations::settingsOpenAtLogin,
                                    &AppLocalizations::openAtLoginDescription, &AppNotifier::setOpenAtLogin);
    m_minimizeToTray = _buildSwitchRow("minimizeToTray", &AppLocalizations::settingsMinimizeToTray,
                                       &AppLocalizations::settingsMinimizeToTrayDesc, &AppNotifier::setMinimizeToTray);
    m_startMinimized = _buildSwitchRow("startMinimized", &AppLocalizations::settingsStartMinimized,
                                       &AppLocalizations::settingsStartMinimizedDesc, &AppNotifier::setStartMinimized);
    behavior->layout()->addWidget(m_openAtLogin);
    behavior->layout()->addWidget(SettingsCardRows::divider(behavior));
    behavior->layout()->addWidget(m_minimizeToTray);
    behavior->layout()->addWidget(SettingsCardRows::divider(behavior));
    behavior->layout()->addWidget(m_startMinimized);

    auto *column = new QVBoxLayout;
    addSection(column, _buildSectionHeader(&AppLocalizations::settingsAppearance), m_appearance);
    addSection(column, _buildSectionHeader(&AppLocalizations::settingsHotkey), m_hotkeyRow);
    addSection(column, _buildSectionHeader(&AppLocalizations::settingsBehavior), behavior);
    return scrollingPage(column, "generalPage");
}

QWidget *SettingsScreen::_buildUpdatesTab()
{
    QFrame *updates = card();
    m_autoUpdate = _buildSwitchRow("autoUpdate", &AppLocalizations::settingsAutoUpdate,
                                   &AppLocalizations::settingsAutoUpdateDesc, &AppNotifier::setAutoUpdate);
    updates->layout()->addWidget(m_autoUpdate);
    updates->layout()->addWidget(SettingsCardRows::divider(updates));
    updates->layout()->addWidget(_buildVersionRow());

    // The section calls back into _checkForUpdates; the result is reported from there, not by the
    // section.
    m_updateCheck = new UpdateCheckSection([this] { _checkForUpdates(); }, m_theme);

    auto *column = new QVBoxLayout;
    addSection(column, _buildSectionHeader(&AppLocalizations::settingsUpdates), updates);
    column->addWidget(m_updateCheck);
    return scrollingPage(column, "updatesPage");
}

QWidget *SettingsScreen::_buildVersionRow()
{
    auto *row = new QWidget;
    m_versionTitle = SettingsCardRows::title(row);
    m_version = plainText(new QLabel(QStringLiteral("..."), row));
    m_version->setObjectName(QStringLiteral("versionText"));
    m_version->setProperty("variant", QStringLiteral("secondary"));
    m_version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Links the title label to the value it describes.
    m_versionTitle->setBuddy(m_version);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(SettingsCardRows::margins());
    layout->addWidget(m_versionTitle, 1);
    layout->addWidget(m_version);
    return row;
}

QWidget *SettingsScreen::_buildAccountTab()
{
    auto *column = new QVBoxLayout;
    addSection(column, _buildSectionHeader(&AppLocalizations::settingsConnection),
               new ConnectionCard(m_notifier, m_theme));
    column->addSpacing(8);
    auto *signOut = new SignOutButton(m_notifier, m_theme);
    // Signing out asks for every page to close, not only this one.
    connect(signOut, &SignOutButton::signedOut, this, &SettingsScreen::closeAllRequested);
    column->addWidget(signOut);
    return scrollingPage(column, "accountPage");
}

// Records the header with its text function so retranslate can set and later reset its text; until
// then the header is empty.
SectionHeader *SettingsScreen::_buildSectionHeader(Text text)
{
    auto *header = new SectionHeader;
    m_headers.append({header, text});
    return header;
}

// Records the row with its two text functions for retranslate and binds the row's user toggle to a
// member function of AppNotifier. Example: for openAtLogin, switching on calls
// notifier.setOpenAtLogin(true).
SwitchRow *SettingsScreen::_buildSwitchRow(const char *name, Text title, Text description,
                                           QCoro::Task<> (AppNotifier::*operation)(bool))
{
    auto *row = new SwitchRow;
    row->setObjectName(QLatin1String(name));
    m_switchTexts.append({row, title, description});
    connect(row, &SwitchRow::toggledByUser, this,
            // Needs only the notifier, never the screen (which may be
            // on its way out when a row still reports).
            [&notifier = m_notifier, operation](bool on) { ignoringFailure((notifier.*operation)(on)); });
    return row;
}

void SettingsScreen::_addShortcuts()
{
    // The platform's next-child and previous-child keys step through the tabs while the focus is
    // anywhere inside this screen.
    const auto next = new QShortcut(QKeySequence::NextChild, this);
    next->setContext(Qt::WidgetWithChildrenShortcut);
    connect(next, &QShortcut::activated, this, [this] { _showTab(1); });
    const auto previous = new QShortcut(QKeySequence::PreviousChild, this);
    previous->setContext(Qt::WidgetWithChildrenShortcut);
    connect(previous, &QShortcut::activated, this, [this] { _showTab(-1); });
}

// Adding count before the modulo keeps the index non-negative. With 3 tabs, index 0 and offset -1
// give (0 - 1 + 3) % 3 = 2, the last tab; index 2 and offset +1 give 0. The focus then moves to
// the bar.
void SettingsScreen::_showTab(int offset)
{
    const int count = m_tabBar->count();
    m_tabBar->setCurrentIndex((m_tabBar->currentIndex() + offset + count) % count);
    m_tabBar->setFocus(Qt::TabFocusReason);
}

void SettingsScreen::_showHotkeyDialog(const QString &currentHotkey, AppNotifier &notifier)
{
    // The notifier outlives the screen; the confirmed text goes to it even
    // when unchanged, which registers the hotkey once more.
    auto *dialog = new HotkeyPickerDialog(
        currentHotkey, [target = &notifier](const QString &hotkey) { ignoringFailure(target->setHotkey(hotkey)); },
        m_theme, this);
    // open() shows the dialog window-modally and returns at once; the dialog is a child of this
    // screen.
    dialog->open();
}

// Any failure to read the package info yields "?" instead of an exception, so _showVersion always
// has a text to set.
QCoro::Task<QString> SettingsScreen::_getVersion()
{
    try {
        const PackageInfo info = co_await m_updates.getPackageInfo();
        co_return info.version;
    } catch (...) {
        co_return QStringLiteral("?");
    }
}

QCoro::Task<> SettingsScreen::_showVersion()
{
    // The QPointer tells whether the screen survived the await before the label is touched.
    const QPointer<SettingsScreen> self(this);
    const QString version = co_await _getVersion();
    if (self)
        m_version->setText(version);
}

// Shows a snack bar at once, awaits the check, then reads the outcome from the service's state
// rather than from the await itself.
QCoro::Task<> SettingsScreen::_checkForUpdates()
{
    const QPointer<SettingsScreen> self(this);
    // Held in a local so the await and the state read go through the service directly.
    UpdateService &updates = m_updates;
    SnackBar::showMessage(this, AppLocalizations::settingsCheckingForUpdates());
    try {
        co_await updates.checkForUpdates();
    } catch (...) {
        // Never happens: a failed check is the error status.
    }
    // Nothing more once the screen has been closed.
    if (!self || isHidden())
        co_return;

    const UpdateState &state = updates.state();
    switch (state.status()) {
    case UpdateStatus::available:
        // An available status without update info shows nothing.
        if (state.updateInfo()) {
            // The dialog's action opens the download page through the service pointer, not through
            // the screen.
            auto *dialog = new UpdateDialog(
                state.updateInfo()->version, [service = &updates] { ignoringFailure(service->openDownloadPage()); },
                m_theme, this);
            dialog->open();
        }
        break;
    case UpdateStatus::notAvailable:
        SnackBar::showMessage(this, AppLocalizations::settingsNoUpdates());
        break;
    case UpdateStatus::error:
        SnackBar::showError(this, AppLocalizations::settingsUpdateError());
        break;
    case UpdateStatus::idle:
    case UpdateStatus::checking:
        // Another check is still running; its outcome is not this press's.
        break;
    }
}

void SettingsScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// Tab texts are set by Tab value; section headers and switch rows get theirs by calling the stored
// localisation functions again.
void SettingsScreen::retranslate()
{
    m_titleBar->setTitle(AppLocalizations::settingsTitle());
    m_tabBar->setTabText(GeneralTab, AppLocalizations::settingsTabGeneral());
    m_tabBar->setTabText(UpdatesTab, AppLocalizations::settingsUpdates());
    m_tabBar->setTabText(AccountTab, AppLocalizations::settingsTabAccount());
    for (const auto &[header, text] : m_headers)
        header->setText(text());
    for (const auto &[row, title, description] : m_switchTexts)
        row->setTexts(title(), description());
    m_versionTitle->setText(AppLocalizations::settingsVersion());
}

// Only the switch states come from the app state; the other rows show state through their own
// widgets.
void SettingsScreen::render()
{
    const AppState &state = m_notifier.state();
    m_openAtLogin->setChecked(state.openAtLogin());
    m_minimizeToTray->setChecked(state.minimizeToTray());
    m_startMinimized->setChecked(state.startMinimized());
    m_autoUpdate->setChecked(state.autoUpdate());
}
