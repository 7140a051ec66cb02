/*
 * Builds the three buttons of the unsaved-changes prompt with empty labels. retranslate() fills
 * every text from AppLocalizations, once at construction and again on each language change, so the
 * strings always follow the current language.
 */
#include "ui/widgets/unsaved_changes_dialog.h"

#include "core/l10n/app_localizations.h"

#include <QEvent>
#include <QPushButton>

UnsavedChangesDialog::UnsavedChangesDialog(const ThemeController &theme, QWidget *host)
    : OverlayDialog(theme, host)
    , m_discard(addButton(QString(), Discard))
    , m_keepEditing(addButton(QString(), KeepEditing))
    , m_save(addButton(QString(), Save))
{
    setObjectName(QStringLiteral("unsavedChangesDialog"));
    m_discard->setObjectName(QStringLiteral("discardButton"));
    m_discard->setProperty("variant", QStringLiteral("text"));
    m_keepEditing->setObjectName(QStringLiteral("keepEditingButton"));
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setProperty("variant", QStringLiteral("primary"));
    // The default is the choice that neither saves nor discards.
    setDefaultButton(m_keepEditing);
    retranslate();
}

void UnsavedChangesDialog::changeEvent(QEvent *event)
{
    // The base class handles the event first; the texts are then refilled only for a language
    // change.
    OverlayDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void UnsavedChangesDialog::retranslate()
{
    setTitle(AppLocalizations::mainUnsavedChanges());
    setText(AppLocalizations::mainUnsavedChangesMessage());
    m_discard->setText(AppLocalizations::mainDiscardChanges());
    m_keepEditing->setText(AppLocalizations::mainKeepEditing());
    m_save->setText(AppLocalizations::mainSave());
}
