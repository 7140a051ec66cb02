#pragma once

#include "core/models/models.h"
#include "core/providers/app_notifier.h"
#include "ui/widgets/bottom_sheet.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class AvatarLoader;
class ButtonProgress;
class CardChoices;
class DescriptionEdit;
class ProgressRing;
class QLabel;
class QLineEdit;
class QPushButton;
class ThemeController;
class UrlLauncher;

// Changes or deletes one existing card: title, description, labels and
// members. Opened by the cards screen over its window, it may take the full
// height; it saves through the notifier and applies label and member
// differences one request at a time.
//
//     auto *sheet = new CardEditSheet(this, card.id, card.name, card.description,
//                                     labelIds, memberIds, onDeleted, notifier, launcher);
//     sheet->open();
//
// A save or delete that ends after the sheet was closed shows nothing and
// runs no callback. Closing the sheet drops what was changed in it.
class CardEditSheet : public BottomSheet
{
    Q_OBJECT

public:
    using DeletedCallback = std::function<void()>;

    // Saves through `notifier`; opens the card's page with `launcher`.
    CardEditSheet(QWidget *host, QString cardId, QString initialName, std::optional<QString> initialDescription,
                  QStringList initialLabelIds, QStringList initialMemberIds, DeletedCallback onDeleted,
                  AppNotifier &notifier, std::shared_ptr<UrlLauncher> launcher, const ThemeController &theme,
                  AvatarLoader &avatars);
    ~CardEditSheet() override;

    QString cardId() const { return m_cardId; }
    // The labels and members the card shall have, in the order chosen.
    const QStringList &selectedLabelIds() const;
    const QStringList &selectedMemberIds() const;
    bool isSaving() const { return m_isSaving; }
    bool isDeleting() const { return m_isDeleting; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void _build();
    QWidget *_buildButtonRow(QWidget *parent);
    void _retranslate();
    void _render();

    // What the description field asks of the server: its trimmed text, to
    // clear a description the card had when the field was emptied, or
    // nothing when there is no text and there was none.
    DescriptionChange _descriptionChange() const;

    QCoro::Task<> _save();
    QCoro::Task<> _delete();
    void _openInKorvel();

    const QString m_cardId;
    const std::optional<QString> m_initialDescription;
    const QStringList m_initialLabelIds;
    const QStringList m_initialMemberIds;
    const DeletedCallback m_onDeleted;
    AppNotifier &m_notifier;
    const std::shared_ptr<UrlLauncher> m_launcher;
    const ThemeController &m_theme;
    AvatarLoader &m_avatars;
    // Where the messages show; it outlives the sheet.
    const QPointer<QWidget> m_window;

    bool m_isSaving = false;
    bool m_isDeleting = false;

    QLabel *m_titleCaption = nullptr;
    QLineEdit *m_titleInput = nullptr;
    QLabel *m_descriptionCaption = nullptr;
    DescriptionEdit *m_descriptionInput = nullptr;
    CardChoices *m_choices = nullptr;
    QPushButton *m_saveButton = nullptr;
    ButtonProgress *m_saveProgress = nullptr;
    QPushButton *m_openButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QLabel *m_deleteIcon = nullptr;
    QLabel *m_deleteCaption = nullptr;
    ProgressRing *m_deleteRing = nullptr;
};
