/*
 * Shows at most one message, chosen by priority from the outbox and notifier state, and hides
 * itself when there is none. topic() picks the message, text() words it, and render() redraws the
 * icon, the text and both buttons. render runs on every disk-state, offline, theme or language
 * change. The copy button appears only for captures that are not on disk. The dismiss button
 * appears only for set-aside files. Dismissing the outbox notice clears it in the outbox, but the
 * settings notice is only hidden for the life of this widget.
 */
#include "ui/screens/storage_notice.h"

#include "core/l10n/app_localizations.h"
#include "core/providers/app_notifier.h"
#include "core/services/outside_text.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/svg_icon.h"

#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

StorageNotice::StorageNotice(AppNotifier &notifier, const ThemeController &theme, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_theme(theme)
    , m_icon(plainText(new QLabel(this)))
    , m_text(plainText(new QLabel(this)))
    , m_action(new QPushButton(this))
    , m_dismiss(new QPushButton(this))
{
    setObjectName(QStringLiteral("storageNotice"));
    m_text->setObjectName(QStringLiteral("storageNoticeText"));
    m_text->setWordWrap(true);
    // Selectable, so a path in the message can be copied by hand.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_icon->setFixedSize(16, 16);
    m_action->setObjectName(QStringLiteral("storageNoticeAction"));
    m_dismiss->setObjectName(QStringLiteral("storageNoticeDismiss"));
    m_action->setCursor(Qt::PointingHandCursor);
    m_dismiss->setCursor(Qt::PointingHandCursor);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 6, 16, 6);
    layout->setSpacing(8);
    // Top-aligned, so the icon stays beside the first line when the text wraps.
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_action, 0, Qt::AlignVCenter);
    layout->addWidget(m_dismiss, 0, Qt::AlignVCenter);

    connect(m_action, &QPushButton::clicked, this, &StorageNotice::act);
    connect(m_dismiss, &QPushButton::clicked, this, &StorageNotice::dismiss);
    // Any of these can change which topic wins, so each of them re-renders the whole notice.
    connect(&m_notifier.outbox(), &CaptureOutbox::diskStateChanged, this, &StorageNotice::render);
    connect(&m_notifier, &AppNotifier::offlineChanged, this, &StorageNotice::render);
    connect(&m_theme, &ThemeController::themeChanged, this, &StorageNotice::render);
    render();
}

// The order of the checks is the priority: disk problem, then the set-aside outbox, then an
// undismissed set-aside settings file, then offline. Example: offline with a full disk shows the
// disk-full message.
StorageNotice::Topic StorageNotice::topic() const
{
    const CaptureOutbox &outbox = m_notifier.outbox();
    if (outbox.diskProblem() != CaptureOutbox::DiskProblem::None)
        return Topic::NotOnDisk;
    if (!outbox.setAsidePath().isEmpty())
        return Topic::OutboxSetAside;
    // Only this topic depends on the local flag; the outbox topic ends when the outbox forgets its
    // set-aside path.
    if (!m_settingsNoticeSeen && !m_notifier.settingsSetAsidePath().isEmpty())
        return Topic::SettingsSetAside;
    if (m_notifier.isOffline())
        return Topic::Offline;
    return Topic::None;
}

QString StorageNotice::text(Topic topic) const
{
    const CaptureOutbox &outbox = m_notifier.outbox();
    switch (topic) {
    case Topic::NotOnDisk:
        switch (outbox.diskProblem()) {
        case CaptureOutbox::DiskProblem::DiskFull: return AppLocalizations::storageNotSavedDiskFull();
        case CaptureOutbox::DiskProblem::NoPermission:
            // Made absolute, so a relative outbox path still tells the user where the file is.
            return AppLocalizations::storageNotSavedNoPermission(QFileInfo(outbox.filePath()).absoluteFilePath());
        case CaptureOutbox::DiskProblem::Other:
        case CaptureOutbox::DiskProblem::None: break;
        }
        // Other problems fall through to the generic message, with the error text capped at 200
        // characters.
        return AppLocalizations::storageNotSavedOther(OutsideText::bounded(outbox.diskProblemText(), 200));
    case Topic::OutboxSetAside: return AppLocalizations::outboxSetAside(outbox.setAsidePath());
    case Topic::SettingsSetAside: return AppLocalizations::settingsSetAside(m_notifier.settingsSetAsidePath());
    case Topic::Offline: return AppLocalizations::mainOffline();
    case Topic::None: break;
    }
    // Reached only for None, and render never asks for the text of None.
    return {};
}

void StorageNotice::render()
{
    const Topic shown = topic();
    // When there is no topic the widget is simply hidden; the old text stays but cannot be seen.
    setVisible(shown != Topic::None);
    if (shown == Topic::None)
        return;
    // The error colour marks captures at risk; the settings and offline notices use the muted body
    // colour.
    const bool warning = shown == Topic::NotOnDisk || shown == Topic::OutboxSetAside;
    const AppTheme &theme = m_theme.theme();
    const QColor colour = warning ? theme.errorText : theme.text.bodySmall;
    m_icon->setPixmap(SvgIcon::pixmap(SvgIcon::Name::Info, {16, 16}, colour, devicePixelRatioF()));
    m_text->setText(text(shown));
    // The accessible name is kept equal to the shown message.
    m_text->setAccessibleName(m_text->text());
    m_action->setText(AppLocalizations::storageCopyText());
    m_action->setVisible(shown == Topic::NotOnDisk);
    m_dismiss->setText(AppLocalizations::commonDismiss());
    m_dismiss->setVisible(shown == Topic::OutboxSetAside || shown == Topic::SettingsSetAside);
}

QString StorageNotice::unsavedText() const
{
    QStringList parts;
    // Each capture gives its title, plus a newline and its description when that is present and
    // not empty, and captures are separated by a blank line. Example: "A" with description "x",
    // then "B", gives "A\nx\n\nB".
    for (const Capture &capture : m_notifier.outbox().notOnDisk()) {
        QString part = capture.title;
        if (capture.description && !capture.description->isEmpty())
            part += QLatin1Char('\n') + *capture.description;
        parts.append(part);
    }
    return parts.join(QStringLiteral("\n\n"));
}

void StorageNotice::act()
{
    // Skipped if there is no clipboard, but the success snack bar is shown either way.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(unsavedText());
    SnackBar::showSuccess(this, AppLocalizations::storageCopied());
}

void StorageNotice::dismiss()
{
    // Only the two set-aside topics show the dismiss button, so anything but the outbox topic here
    // means the settings notice.
    if (topic() == Topic::OutboxSetAside)
        m_notifier.outbox().forgetSetAside();
    else
        m_settingsNoticeSeen = true;
    // Shows the next topic in priority, or hides the notice.
    render();
}

void StorageNotice::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        render();
    QWidget::changeEvent(event);
}
