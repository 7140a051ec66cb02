/*
 * Shows two buttons of equal width with counts of the labels and members chosen for a card; each
 * button opens a multi-select picker sheet. The id lists live in this widget and are handed to the
 * pickers by pointer. The pickers edit the lists in place and signal each change, after which both
 * badges are refreshed and selectionChanged is re-emitted. setSelection replaces both lists from
 * outside and refreshes the badges the same way.
 */
#include "ui/widgets/card_choices.h"

#include "core/l10n/app_localizations.h"
#include "core/providers/app_notifier.h"
#include "ui/widgets/choice_button.h"
#include "ui/widgets/label_picker_sheet.h"
#include "ui/widgets/member_picker_sheet.h"
#include "ui/widgets/count_badge.h"

#include <QEvent>
#include <QHBoxLayout>

CardChoices::CardChoices(AppNotifier &notifier, const ThemeController &theme, AvatarLoader &avatars,
                         QWidget *parent)
    : QWidget(parent),
      m_notifier(notifier),
      m_theme(theme),
      m_avatars(avatars),
      m_labelsButton(new ChoiceButton(SvgIcon::Name::Label, theme, this)),
      m_membersButton(new ChoiceButton(SvgIcon::Name::Person, theme, this))
{
    m_labelsButton->setObjectName(QStringLiteral("labelsButton"));
    m_labelsButton->badge()->setObjectName(QStringLiteral("labelsBadge"));
    m_membersButton->setObjectName(QStringLiteral("membersButton"));
    m_membersButton->badge()->setObjectName(QStringLiteral("membersBadge"));
    connect(m_labelsButton, &QPushButton::clicked, this, &CardChoices::showLabelPicker);
    connect(m_membersButton, &QPushButton::clicked, this, &CardChoices::showMemberPicker);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // A stretch of 1 each splits the row evenly between the two buttons.
    row->addWidget(m_labelsButton, 1);
    row->addWidget(m_membersButton, 1);
    // Tab moves from labels to members.
    setTabOrder(m_labelsButton, m_membersButton);

    retranslate();
}

void CardChoices::setSelection(const QStringList &labelIds, const QStringList &memberIds)
{
    m_labelIds = labelIds;
    m_memberIds = memberIds;
    // Badges and listeners are updated even when the new lists equal the old ones.
    renderCounts();
    emit selectionChanged();
}

void CardChoices::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// The pickers change the selections in place; they belong to this widget,
// so a picker still open when the form goes closes with it.
void CardChoices::showLabelPicker()
{
    // The picker gets the board's labels from the app state, plus a pointer to m_labelIds, which
    // it edits directly.
    openPicker(new LabelPickerSheet(this, m_notifier.state().boardLabels(), &m_labelIds, m_theme));
}

void CardChoices::showMemberPicker()
{
    // Only members: the server refuses anyone else on a card.
    openPicker(new MemberPickerSheet(this, m_notifier.state().assignableUsers(), &m_memberIds, m_theme,
                                     m_avatars));
}

void CardChoices::openPicker(MultiSelectSheet *picker)
{
    // Every edit in the picker refreshes the badge counts and forwards selectionChanged.
    connect(picker, &MultiSelectSheet::selectionChanged, this, [this] {
        renderCounts();
        emit selectionChanged();
    });
    connect(picker, &BottomSheet::closed, this, &CardChoices::pickerClosed);
    picker->open();
}

void CardChoices::retranslate()
{
    m_labelsButton->setCaption(AppLocalizations::mainLabels());
    m_membersButton->setCaption(AppLocalizations::mainMembers());
}

void CardChoices::renderCounts()
{
    // The counts are the lists' sizes, so every entry counts, including repeated ids.
    m_labelsButton->setCount(m_labelIds.size());
    m_membersButton->setCount(m_memberIds.size());
}
