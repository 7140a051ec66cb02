/*
 * Builds the update popup, which deletes itself once closed. It has two labels, a Later button
 * that rejects, and a default Download button that accepts and then runs the stored callback.
 * showEvent centres it over its parent's window and puts focus on Download. retranslate fills the
 * texts, with the version inserted into the description, at construction and on each language
 * change.
 */
#include "screens/update_dialog.h"

#include "l10n/app_localizations.h"
#include "theme/theme_controller.h"
#include "widgets/plain_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

UpdateDialog::UpdateDialog(QString version, std::function<void()> onDownload, QWidget *parent)
    // A popup closes at a click anywhere outside it, as the user expects of
    // a question that can wait; the window underneath takes no input meanwhile.
    : QDialog(parent, Qt::Popup)
    , m_version(std::move(version))
    , m_onDownload(std::move(onDownload))
    , m_title(plainText(new QLabel(this)))
    , m_text(plainText(new QLabel(this)))
    , m_later(new QPushButton(this))
    , m_download(new QPushButton(this))
{
    setObjectName(QStringLiteral("updateDialog"));
    // With the popup flag, this covers every way it closes: Later, Download, Escape or a click
    // outside.
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("#updateDialog { border: 1px solid %1; }")
                      .arg(themeController()->theme().divider.name()));

    m_title->setObjectName(QStringLiteral("updateDialogTitle"));
    m_title->setProperty("variant", QStringLiteral("titleLarge"));
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(18);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    m_text->setObjectName(QStringLiteral("updateDialogText"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);

    m_later->setObjectName(QStringLiteral("laterButton"));
    m_later->setProperty("variant", QStringLiteral("text"));
    // Later does not take over as default when it has focus, so Enter stays on Download.
    m_later->setAutoDefault(false);
    m_download->setObjectName(QStringLiteral("downloadButton"));
    m_download->setProperty("variant", QStringLiteral("primary"));
    m_download->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(m_later);
    buttons->addWidget(m_download);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(16);
    layout->addWidget(m_title);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    // A fixed width lets the wrapped text decide the height alone.
    setFixedWidth(360);

    connect(m_later, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_download, &QPushButton::clicked, this, &UpdateDialog::_download);
    retranslate();
}

void UpdateDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void UpdateDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred over the program's window, which a popup does not do by itself.
    if (const QWidget *host = parentWidget() ? parentWidget()->window() : nullptr) {
        // adjustSize comes first so rect() holds the laid-out size; moving by the host's centre
        // minus the popup's own centre puts the two centres on one point.
        adjustSize();
        move(host->geometry().center() - rect().center());
    }
    // Focus is set after the move, so Enter and Space act on Download as soon as the popup
    // appears.
    m_download->setFocus(Qt::PopupFocusReason);
}

void UpdateDialog::_download()
{
    // The dialog goes first; the callback may outlive it.
    const std::function<void()> onDownload = m_onDownload;
    accept();
    // An empty function is allowed and simply skipped.
    if (onDownload)
        onDownload();
}

void UpdateDialog::retranslate()
{
    setWindowTitle(AppLocalizations::settingsUpdateAvailable());
    m_title->setText(AppLocalizations::settingsUpdateAvailable());
    m_text->setText(AppLocalizations::settingsUpdateAvailableDesc(m_version));
    m_later->setText(AppLocalizations::settingsLater());
    m_download->setText(AppLocalizations::settingsDownload());
}
