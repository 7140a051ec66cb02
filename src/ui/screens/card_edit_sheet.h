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
class CardTitleEdit;
class DescriptionEdit;
class ProgressRing;
class QLabel;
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
// On open it reloads the board, so that the card's labels and members (and
// the board's own) are current; a choice made meanwhile stays made. Enter in
// the title and Ctrl+Enter anywhere save. Closing it (Escape, the backdrop,
// the close button, dragging it down) with unsaved changes asks first: Save,
// Discard or Keep editing. A save or delete that ends after the sheet was
// closed shows nothing and runs no callback.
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
    // While the reload that follows the opening runs.
    bool isRefreshing() const { return m_isRefreshing; }
    // Whether anything differs from what the card has.
    bool hasChanges() const;

protected:
    void requestClose() override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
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

    QCoro::Task<> _refresh();
    // Takes the card's labels and members from the state as what it has,
    // keeping the user's changes on top.
    void _takeCurrentChoices();
    QCoro::Task<> _save();
    QCoro::Task<> _delete();
    void _openInKorvel();
    void _askBeforeClosing();
    void _takePastedLines(const QString &lines);

    const QString m_cardId;
    const QString m_initialName;
    const std::optional<QString> m_initialDescription;
    // What the card has on the server, as last loaded.
    QStringList m_initialLabelIds;
    QStringList m_initialMemberIds;
    const DeletedCallback m_onDeleted;
    AppNotifier &m_notifier;
    const std::shared_ptr<UrlLauncher> m_launcher;
    const ThemeController &m_theme;
    AvatarLoader &m_avatars;
    // Where the messages show; it outlives the sheet.
    const QPointer<QWidget> m_window;

    bool m_isSaving = false;
    bool m_isDeleting = false;
    bool m_isRefreshing = false;
    bool m_refreshStarted = false;
    bool m_askingToClose = false;

    QLabel *m_titleCaption = nullptr;
    CardTitleEdit *m_titleInput = nullptr;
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
