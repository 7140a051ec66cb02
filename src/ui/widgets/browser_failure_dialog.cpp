/*
 * Opens an address through the launcher. When the launcher accepts the address but fails to open
 * it, this shows an overlay dialog with the address in a read-only field and Copy and Close
 * buttons. The buttons are created with empty captions. retranslate fills in every text at
 * construction and again on each language change. Copying puts the encoded address on the
 * clipboard and confirms with a snack bar over the parent widget.
 */
#include "ui/widgets/browser_failure_dialog.h"

#include "core/l10n/app_localizations.h"
#include "core/services/url_launcher.h"
#include "ui/widgets/snack_bar.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

BrowserFailureDialog::BrowserFailureDialog(const ThemeController &theme, QWidget *host, const QUrl &address)
    : OverlayDialog(theme, host)
    // The form a browser's address bar takes.
    , m_addressText(QString::fromUtf8(address.toEncoded()))
    , m_address(new QLineEdit(panel()))
    , m_close(addButton(QString(), Rejected))
    , m_copy(addButton(QString(), Accepted))
{
    setObjectName(QStringLiteral("browserFailureDialog"));
    // Read-only but selectable, and as wide as the dialog however long.
    m_address->setObjectName(QStringLiteral("addressField"));
    m_address->setReadOnly(true);
    m_address->setText(m_addressText);
    // With the cursor at 0, a long address shows its start (scheme and host) rather than its end.
    m_address->setCursorPosition(0);
    bodyLayout()->addWidget(m_address);

    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setProperty("variant", QStringLiteral("text"));
    m_copy->setObjectName(QStringLiteral("copyButton"));
    m_copy->setProperty("variant", QStringLiteral("primary"));
    connect(m_copy, &QPushButton::clicked, this, &BrowserFailureDialog::copyAddress);
    setDefaultButton(m_copy);
    retranslate();
}

bool BrowserFailureDialog::openOrExplain(UrlLauncher &launcher, const QUrl &address, const ThemeController &theme,
                                         QWidget *host)
{
    // An invalid address, or one the launcher cannot open, returns false without showing any
    // dialog.
    if (!address.isValid() || !launcher.canOpen(address))
        return false;
    if (launcher.open(address))
        return true;
    (new BrowserFailureDialog(theme, host, address))->open();
    // The result is false although a dialog is now showing, because the address itself did not
    // open.
    return false;
}

void BrowserFailureDialog::changeEvent(QEvent *event)
{
    // The base class handles the event first; the texts are refreshed afterwards.
    OverlayDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void BrowserFailureDialog::copyAddress()
{
    // The clipboard gets the same encoded string the field shows.
    QGuiApplication::clipboard()->setText(m_addressText);
    SnackBar::showSuccess(parentWidget(), AppLocalizations::successAddressCopied());
}

void BrowserFailureDialog::retranslate()
{
    setTitle(AppLocalizations::errorBrowserNotOpened());
    setText(AppLocalizations::errorBrowserNotOpenedMessage());
    m_address->setAccessibleName(AppLocalizations::mainCardAddress());
    m_copy->setText(AppLocalizations::mainCopyAddress());
    m_close->setText(AppLocalizations::commonClose());
}
