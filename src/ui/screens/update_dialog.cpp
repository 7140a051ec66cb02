/*
 * Builds the update-available dialog on top of OverlayDialog. The constructor names and styles the
 * two buttons, makes Download the default, and ties the dialog's finished signal to the download
 * callback. The title, body and button texts come only from retranslate, which runs once at
 * construction and again on every language change.
 */
#include "ui/screens/update_dialog.h"

#include "core/l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

UpdateDialog::UpdateDialog(QString version, std::function<void()> onDownload, const ThemeController &theme,
                           QWidget *parent)
    : OverlayDialog(theme, parent)
    , m_version(std::move(version))
    , m_onDownload(std::move(onDownload))
    , m_later(addButton(QString(), Rejected))
    , m_download(addButton(QString(), Accepted))
{
    setObjectName(QStringLiteral("updateDialog"));
    titleLabel()->setObjectName(QStringLiteral("updateDialogTitle"));
    textLabel()->setObjectName(QStringLiteral("updateDialogText"));
    m_later->setObjectName(QStringLiteral("laterButton"));
    m_later->setProperty("variant", QStringLiteral("text"));
    m_download->setObjectName(QStringLiteral("downloadButton"));
    m_download->setProperty("variant", QStringLiteral("primary"));
    setDefaultButton(m_download);
    // The dialog has closed itself before the callback runs; the callback
    // may outlive it.
    connect(this, &OverlayDialog::finished, this, [this](int result) {
        // A Rejected result, such as Later, skips the callback, and an empty std::function is
        // never called.
        if (result == Accepted && m_onDownload)
            m_onDownload();
    });
    retranslate();
}

void UpdateDialog::changeEvent(QEvent *event)
{
    // The base class handles the event first, then the texts are refreshed only for language
    // changes.
    OverlayDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void UpdateDialog::retranslate()
{
    setTitle(AppLocalizations::settingsUpdateAvailable());
    setText(AppLocalizations::settingsUpdateAvailableDesc(m_version));
    m_later->setText(AppLocalizations::settingsLater());
    m_download->setText(AppLocalizations::settingsDownload());
}
