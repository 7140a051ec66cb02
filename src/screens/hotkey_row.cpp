/*
 * Builds the settings card that shows the stored global hotkey and acts as one large button. The
 * notifier's state and hotkey status drive render(), and the theme drives renderColors(). A
 * language change drives retranslate(), which ends by calling render() so the accessible
 * description picks up the new note text. The mouse and key handlers turn a left click released
 * inside the card, or a non-repeated Enter, Return or Space, into activated().
 */
#include "screens/hotkey_row.h"

#include "l10n/app_localizations.h"
#include "providers/app_notifier.h"
#include "screens/settings_card_rows.h"
#include "theme/theme_controller.h"
#include "widgets/plain_text.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// `base` with a share of `tint` mixed in, opaque so the card keeps its fill.
QColor mixed(const QColor &base, const QColor &tint, qreal share)
{
    // A linear blend per channel, with alpha left at opaque: with share 0.06, a base channel of
    // 1.0 and a tint channel of 0.0 give 0.94.
    return QColor::fromRgbF(float(base.redF() * (1 - share) + tint.redF() * share),
                            float(base.greenF() * (1 - share) + tint.greenF() * share),
                            float(base.blueF() * (1 - share) + tint.blueF() * share));
}

// A combination that is not in force because of this text or this desktop's
// refusal; a desktop without global hotkeys has nothing the user can fix here.
bool isNotActive(std::optional<HotkeyStatus> status)
{
    // An absent status, or any other value, counts as active, so the red note stays hidden.
    return status == HotkeyStatus::Refused || status == HotkeyStatus::Invalid;
}

} // namespace

HotkeyRow::HotkeyRow(AppNotifier &notifier, QWidget *parent)
    : QFrame(parent)
    , m_notifier(notifier)
    , m_title(SettingsCardRows::title(this))
    , m_hint(plainText(new QLabel(this)))
    , m_notActive(plainText(new QLabel(this)))
    , m_hotkey(plainText(new QLabel(this)))
{
    setObjectName(QStringLiteral("hotkeyRow"));
    setProperty("variant", QStringLiteral("card"));
    // Strong focus lets Tab and clicks reach the card, so keyPressEvent can activate it.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);

    m_hint->setProperty("variant", QStringLiteral("secondary"));
    m_hint->setWordWrap(true);
    QFont smallFont = m_hint->font();
    smallFont.setPixelSize(12);
    m_hint->setFont(smallFont);

    m_notActive->setObjectName(QStringLiteral("hotkeyNotActive"));
    m_notActive->setProperty("variant", QStringLiteral("error"));
    m_notActive->setWordWrap(true);
    // The note reuses the hint's 12-pixel font so the two lines read as one block; it starts
    // hidden until render decides.
    m_notActive->setFont(smallFont);
    m_notActive->hide();

    m_hotkey->setObjectName(QStringLiteral("storedHotkey"));
    QFont hotkeyFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    hotkeyFont.setPixelSize(13);
    hotkeyFont.setWeight(QFont::DemiBold);
    m_hotkey->setFont(hotkeyFont);
    // Plain text, so the hotkey appears exactly as stored and is never read as markup.
    m_hotkey->setTextFormat(Qt::PlainText);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_hint);
    texts->addWidget(m_notActive);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(SettingsCardRows::margins());
    layout->setSpacing(12);
    // Stretch 1 gives the texts all spare width; the hotkey keeps its natural size, centred
    // vertically at the end.
    layout->addLayout(texts, 1);
    layout->addWidget(m_hotkey, 0, Qt::AlignVCenter);

    connect(&m_notifier, &AppNotifier::stateChanged, this, &HotkeyRow::render);
    connect(&m_notifier, &AppNotifier::hotkeyStatusChanged, this, &HotkeyRow::render);
    connect(themeController(), &ThemeController::themeChanged, this, &HotkeyRow::renderColors);
    renderColors();
    // retranslate also calls render, so the first texts and the note's visibility are set here.
    retranslate();
}

void HotkeyRow::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void HotkeyRow::mousePressEvent(QMouseEvent *event)
{
    // Accepting the left press makes the card the receiver of the matching release; other buttons
    // go on to QFrame.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QFrame::mousePressEvent(event);
}

void HotkeyRow::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the card cancels the click, as with a push button.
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
        // A held key does not repeat the activation, but each of these presses is accepted so it
        // never reaches the parent.
        if (!event->isAutoRepeat())
            Q_EMIT activated();
        event->accept();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void HotkeyRow::retranslate()
{
    m_title->setText(AppLocalizations::settingsHotkey());
    m_hint->setText(AppLocalizations::settingsHotkeyHint());
    m_notActive->setText(AppLocalizations::settingsHotkeyNotActive());
    setAccessibleName(AppLocalizations::settingsHotkey());
    render();
}

void HotkeyRow::render()
{
    const QString &hotkey = m_notifier.state().hotkey();
    m_hotkey->setText(hotkey);
    m_hotkey->setAccessibleName(hotkey);
    const bool notActive = isNotActive(m_notifier.hotkeyStatus());
    m_notActive->setVisible(notActive);
    // While the note shows, the description joins the hotkey and the note on a new line, so a
    // screen reader also says why it is not active.
    setAccessibleDescription(notActive ? hotkey + u'\n' + m_notActive->text() : hotkey);
}

void HotkeyRow::renderColors()
{
    const AppTheme &theme = themeController()->theme();
    // Rebuilt on each theme change because the colours are written in as literals; hover uses the
    // card colour with 6 percent of the body text mixed in.
    setStyleSheet(QStringLiteral("#hotkeyRow:hover { background-color: %1; }"
                                 "#hotkeyRow:focus { border-color: %2; }"
                                 "#storedHotkey { background-color: %3; color: %4; border: 1px solid %5;"
                                 " border-radius: 8px; padding: 6px 10px; }")
                      .arg(mixed(theme.card, theme.text.body, 0.06).name(), theme.accent.name(),
                           theme.colorScheme.surface.name(),
                           theme.text.body.name(), theme.divider.name()));
}
