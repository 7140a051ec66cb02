#pragma once

#include <QStringList>
#include <QWidget>

class AppNotifier;
class AvatarLoader;
class ChoiceButton;
class MultiSelectSheet;
class ThemeController;

// The labels and members buttons of a card form, side by side, with the
// ordered selections they stand for. A click opens the label or member
// picker over the window with the chosen board's labels or users; every
// change there shows at once in the buttons' count badges.
//
//     auto *choices = new CardChoices(notifier, theme, avatars, this);
//     choices->setSelection(card.labelIds, card.memberIds);
//     connect(choices, &CardChoices::selectionChanged, this, &Form::render);
class CardChoices : public QWidget
{
    Q_OBJECT

public:
    CardChoices(AppNotifier &notifier, const ThemeController &theme, AvatarLoader &avatars,
                QWidget *parent = nullptr);

    const QStringList &labelIds() const { return m_labelIds; }
    const QStringList &memberIds() const { return m_memberIds; }
    void setSelection(const QStringList &labelIds, const QStringList &memberIds);
    void clear() { setSelection({}, {}); }

    ChoiceButton *labelsButton() const { return m_labelsButton; }
    ChoiceButton *membersButton() const { return m_membersButton; }

signals:
    // After each change of either selection.
    void selectionChanged();
    // A picker was closed; the screen may want the keyboard elsewhere.
    void pickerClosed();

protected:
    void changeEvent(QEvent *event) override;

private:
    void showLabelPicker();
    void showMemberPicker();
    void openPicker(MultiSelectSheet *picker);
    void retranslate();
    void renderCounts();

    AppNotifier &m_notifier;
    const ThemeController &m_theme;
    AvatarLoader &m_avatars;
    ChoiceButton *m_labelsButton;
    ChoiceButton *m_membersButton;
    QStringList m_labelIds;
    QStringList m_memberIds;
};
