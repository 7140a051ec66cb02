/*
 * Builds the settings card that shows the global hotkey and tells the user whether it is in force.
 * The constructor lays out the title, hint, two notes, the hotkey label and a hidden fallback
 * block, then render() decides from the notifier's hotkey status, its trigger and the stored
 * hotkey text what the hotkey label reads and which of the assigned note, the red not-active line
 * and the fallback block show. render() runs again on every stateChanged or hotkeyStatusChanged
 * and at the end of each retranslate(), and renderColors() restyles the card on themeChanged. A
 * left click released inside the card, or Enter, Return or Space, emits activated(), and the copy
 * button puts the quick-add command on the clipboard.
 */
#include "ui/screens/hotkey_row.h"

#include "core/l10n/app_localizations.h"
#include "core/providers/app_notifier.h"
#include "ui/widgets/settings_card_rows.h"
#include "ui/theme/color_contrast.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/plain_text.h"

#include <QClipboard>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A combination that is not in force because of this text or this desktop's
// refusal; a desktop without global hotkeys has nothing the user can fix here.
bool isNotActive(std::optional<HotkeyStatus> status)
{
    // An absent status compares unequal to both values, so nothing is reported as not active
    // before the notifier has a status at all.
    return status == HotkeyStatus::Refused || status == HotkeyStatus::Invalid;
}

// No global hotkey to be had now: another combination, or the desktop's own
// key binding, must do.
bool needsFallback(std::optional<HotkeyStatus> status)
{
    // Unlike isNotActive, Unsupported counts here and Invalid does not: invalid text gets the red
    // line without the command block, and an unsupported desktop gets the block without the red
    // line.
    return status == HotkeyStatus::Refused || status == HotkeyStatus::Unsupported;
}

// How long, in milliseconds, the copy button reads as copied before its usual label returns.
constexpr int copiedFeedbackMs = 2000;

} // namespace

// Members are built in their declaration order, and m_fallback comes before m_unavailable,
// m_command and m_copy, which take it as parent; reordering those fields in the class would hand
// them a null parent.
HotkeyRow::HotkeyRow(AppNotifier &notifier, const ThemeController &theme, QWidget *parent)
    : QFrame(parent)
    , m_notifier(notifier)
    , m_theme(theme)
    , m_title(SettingsCardRows::title(this))
    , m_hint(plainText(new QLabel(this)))
    , m_notActive(plainText(new QLabel(this)))
    , m_assigned(plainText(new QLabel(this)))
    , m_fallback(new QWidget(this))
    , m_unavailable(plainText(new QLabel(m_fallback)))
    , m_command(plainText(new QLabel(m_fallback)))
    , m_copy(new QPushButton(m_fallback))
    , m_hotkey(plainText(new QLabel(this)))
{
    // renderColors() selects this card by its object name, so renaming it drops the hover and
    // focus styling.
    setObjectName(QStringLiteral("hotkeyRow"));
    setProperty("variant", QStringLiteral("card"));
    // Strong focus lets Tab reach the card, which keyPressEvent needs to take Enter and Space.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);

    m_hint->setProperty("variant", QStringLiteral("secondary"));
    m_hint->setWordWrap(true);
    // One 12 px font copied from the hint serves the hint, both notes and the fallback's
    // explanation line.
    QFont smallFont = m_hint->font();
    smallFont.setPixelSize(12);
    m_hint->setFont(smallFont);

    m_notActive->setObjectName(QStringLiteral("hotkeyNotActive"));
    m_notActive->setProperty("variant", QStringLiteral("error"));
    m_notActive->setWordWrap(true);
    m_notActive->setFont(smallFont);
    // Both notes start hidden; render() shows them according to the status.
    m_notActive->hide();

    m_assigned->setObjectName(QStringLiteral("hotkeyAssigned"));
    m_assigned->setProperty("variant", QStringLiteral("secondary"));
    m_assigned->setWordWrap(true);
    m_assigned->setFont(smallFont);
    m_assigned->hide();

    m_hotkey->setObjectName(QStringLiteral("storedHotkey"));
    // The fixed-width system font at 13 px demi-bold is shared with the fallback's command line.
    QFont hotkeyFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    hotkeyFont.setPixelSize(13);
    hotkeyFont.setWeight(QFont::DemiBold);
    m_hotkey->setFont(hotkeyFont);
    m_hotkey->setTextFormat(Qt::PlainText);

    buildFallback(smallFont, hotkeyFont);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_hint);
    texts->addWidget(m_notActive);
    texts->addWidget(m_assigned);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(12);
    // The text column takes the spare width, so the hotkey label keeps its own size at the right
    // edge.
    top->addLayout(texts, 1);
    top->addWidget(m_hotkey, 0, Qt::AlignVCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(SettingsCardRows::margins());
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addWidget(m_fallback);

    // The stored hotkey and the status or trigger change through different signals, so both lead
    // to a full render().
    connect(&m_notifier, &AppNotifier::stateChanged, this, &HotkeyRow::render);
    connect(&m_notifier, &AppNotifier::hotkeyStatusChanged, this, &HotkeyRow::render);
    connect(&m_theme, &ThemeController::themeChanged, this, &HotkeyRow::renderColors);
    // retranslate() sets every text and ends in the first render(), which sets the initial
    // visibility of the notes and the fallback.
    renderColors();
    retranslate();
}

// The explanation, command and copy button are children of m_fallback, so render() shows or hides
// them together through that one widget.
void HotkeyRow::buildFallback(const QFont &smallFont, const QFont &commandFont)
{
    m_fallback->setObjectName(QStringLiteral("hotkeyFallback"));
    m_unavailable->setObjectName(QStringLiteral("hotkeyUnavailable"));
    m_unavailable->setWordWrap(true);
    m_unavailable->setFont(smallFont);

    m_command->setObjectName(QStringLiteral("quickAddCommand"));
    m_command->setTextFormat(Qt::PlainText);
    m_command->setText(quickAddCommand());
    m_command->setFont(commandFont);
    // Selectable by mouse and keyboard, for a desktop dialog that wants it typed.
    m_command->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_command->setAccessibleName(quickAddCommand());

    m_copy->setObjectName(QStringLiteral("copyQuickAddCommand"));
    m_copy->setCursor(Qt::PointingHandCursor);
    connect(m_copy, &QPushButton::clicked, this, &HotkeyRow::copyCommand);

    auto *commandLine = new QHBoxLayout;
    commandLine->setContentsMargins(0, 0, 0, 0);
    commandLine->setSpacing(8);
    commandLine->addWidget(m_command, 1);
    commandLine->addWidget(m_copy);

    auto *layout = new QVBoxLayout(m_fallback);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_unavailable);
    layout->addLayout(commandLine);
    m_fallback->hide();
}

QString HotkeyRow::quickAddCommand()
{
    return QStringLiteral("korvel-notes --quick-add");
}

// The reset timer is bound to m_copy, so it is dropped if the button is gone before 2000 ms pass;
// the label it restores is read when it fires, so it is in the language of that moment.
void HotkeyRow::copyCommand()
{
    QGuiApplication::clipboard()->setText(quickAddCommand());
    m_copy->setText(AppLocalizations::settingsHotkeyCommandCopied());
    QTimer::singleShot(copiedFeedbackMs, m_copy, [this] { m_copy->setText(AppLocalizations::settingsHotkeyCopyCommand()); });
}

void HotkeyRow::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// Accepting the left press makes this card the receiver of the matching release; other buttons go
// on to QFrame.
void HotkeyRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QFrame::mousePressEvent(event);
}

void HotkeyRow::mouseReleaseEvent(QMouseEvent *event)
{
    // A release after dragging off the card does not activate it, so a press can be taken back by
    // moving away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        Q_EMIT activated();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void HotkeyRow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A held key emits only once; all three keys are accepted even when repeating, so they do
        // not reach a parent widget.
        if (!event->isAutoRepeat())
            Q_EMIT activated();
        event->accept();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

// Runs from the constructor and on each LanguageChange, and ends in render() because the fallback
// line and the accessible description are built from translated texts.
void HotkeyRow::retranslate()
{
    m_title->setText(AppLocalizations::settingsHotkey());
    m_hint->setText(AppLocalizations::settingsHotkeyHint());
    m_notActive->setText(AppLocalizations::settingsHotkeyNotActive());
    m_assigned->setText(AppLocalizations::settingsHotkeyDesktopAssigned());
    m_copy->setText(AppLocalizations::settingsHotkeyCopyCommand());
    m_copy->setAccessibleName(AppLocalizations::settingsHotkeyCopyCommand() + u' ' + quickAddCommand());
    setAccessibleName(AppLocalizations::settingsHotkey());
    render();
}

// For example, Active with trigger "Ctrl+Alt+N" shows that trigger and the assigned note only;
// Refused shows the stored text, the red line and the command block with the or-command wording;
// Unsupported shows the stored text and the block with the unavailable wording but no red line;
// Invalid shows the stored text and the red line.
void HotkeyRow::render()
{
    const std::optional<HotkeyStatus> status = m_notifier.hotkeyStatus();
    const QString &trigger = m_notifier.hotkeyTrigger();
    // What the desktop assigned is what works; the stored text is only what
    // the program asked for.
    const bool assigned = status == HotkeyStatus::Active && !trigger.isEmpty();
    const QString hotkey = assigned ? trigger : m_notifier.state().hotkey();
    m_hotkey->setText(hotkey);
    m_hotkey->setAccessibleName(hotkey);
    m_assigned->setVisible(assigned);
    const bool notActive = isNotActive(status);
    m_notActive->setVisible(notActive);
    const bool fallback = needsFallback(status);
    m_fallback->setVisible(fallback);
    // Refused, the combination is what failed, not the desktop: the red line
    // has said so, and this one goes on from it.
    m_unavailable->setText(status == HotkeyStatus::Refused ? AppLocalizations::settingsHotkeyOrCommand()
                                                           : AppLocalizations::settingsHotkeyUnavailable());

    // The accessible description lists the hotkey and then each visible note, one per line, in the
    // order they appear on the card.
    QStringList description{hotkey};
    if (assigned)
        description.append(m_assigned->text());
    if (notActive)
        description.append(m_notActive->text());
    if (fallback)
        description.append(m_unavailable->text() + u' ' + quickAddCommand());
    setAccessibleDescription(description.join(u'\n'));
}

void HotkeyRow::renderColors()
{
    const AppTheme &theme = m_theme.theme();
    // The selectors go by object name, so the rules reach only this card and its hotkey label;
    // hover tints the card a little toward the body text colour and focus turns its border to the
    // accent.
    setStyleSheet(QStringLiteral("#hotkeyRow:hover { background-color: %1; }"
                                 "#hotkeyRow:focus { border-color: %2; }"
                                 "#storedHotkey { background-color: %3; color: %4; border: 1px solid %5;"
                                 " border-radius: 8px; padding: 6px 10px; }")
                      .arg(mixed(theme.card, theme.text.body, 0.06).name(), theme.accent.name(),
                           theme.colorScheme.surface.name(),
                           theme.text.body.name(), theme.divider.name()));
}
