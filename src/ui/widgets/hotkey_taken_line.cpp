/*
 * Shows a one-line error with a text button while the notifier reports the hotkey as Refused, and
 * hides itself otherwise. render() rereads the status and the hotkey on both notifier signals and
 * on a language change, so the message names the current combination in the current language. The
 * button only re-emits its clicks as chooseRequested.
 */
#include "ui/widgets/hotkey_taken_line.h"

#include "core/l10n/app_localizations.h"
#include "core/providers/app_notifier.h"
#include "ui/widgets/plain_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

HotkeyTakenLine::HotkeyTakenLine(AppNotifier &notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_message(plainText(new QLabel(this)))
    , m_choose(new QPushButton(this))
{
    setObjectName(QStringLiteral("hotkeyTakenLine"));
    m_message->setObjectName(QStringLiteral("hotkeyTakenMessage"));
    m_message->setProperty("variant", QStringLiteral("error"));
    m_message->setWordWrap(true);
    QFont small = m_message->font();
    small.setPixelSize(12);
    m_message->setFont(small);

    m_choose->setObjectName(QStringLiteral("chooseHotkeyButton"));
    m_choose->setProperty("variant", QStringLiteral("text"));
    m_choose->setCursor(Qt::PointingHandCursor);
    connect(m_choose, &QPushButton::clicked, this, &HotkeyTakenLine::chooseRequested);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Stretch 1 gives the message the spare width to wrap in, while the button keeps its natural
    // width.
    row->addWidget(m_message, 1);
    row->addWidget(m_choose, 0, Qt::AlignVCenter);

    // The hotkey text comes with the state, the desktop's answer apart.
    connect(&m_notifier, &AppNotifier::stateChanged, this, &HotkeyTakenLine::render);
    connect(&m_notifier, &AppNotifier::hotkeyStatusChanged, this, &HotkeyTakenLine::render);
    render();
}

void HotkeyTakenLine::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        render();
}

void HotkeyTakenLine::render()
{
    const bool taken = m_notifier.hotkeyStatus() == HotkeyStatus::Refused;
    // Visibility is set before the early return, so a showing line hides as soon as the status is
    // no longer Refused.
    setVisible(taken);
    if (!taken)
        return;
    const QString text = AppLocalizations::mainHotkeyTaken(m_notifier.state().hotkey());
    m_message->setText(text);
    m_choose->setText(AppLocalizations::mainHotkeyChoose());
    // The button carries the message as its description, so a screen reader on the button also
    // hears why it is offered.
    m_choose->setAccessibleDescription(text);
}
