/*
 * Builds an overlay dialog for editing an unsent card: a captioned one-line title field and a
 * multi-line description field, with Cancel and Save buttons. Save follows the title field and is
 * enabled only while it holds non-blank text. title() and description() read the fields trimmed,
 * and description() reports a blank field as absent.
 */
#include "ui/screens/capture_edit_dialog.h"

#include "core/l10n/app_localizations.h"
#include "ui/widgets/plain_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

CaptureEditDialog::CaptureEditDialog(const QString &title, const std::optional<QString> &description,
                                     const ThemeController &theme, QWidget *host)
    : OverlayDialog(theme, host)
{
    setObjectName(QStringLiteral("captureEditDialog"));
    setTitle(AppLocalizations::outboxEdit());
    auto *titleCaption = plainText(new QLabel(AppLocalizations::mainCardTitle(), panel()));
    m_title = new QLineEdit(title, panel());
    m_title->setObjectName(QStringLiteral("captureTitle"));
    m_title->setAccessibleName(AppLocalizations::mainCardTitle());
    // Buddying ties the caption to its field, so a shortcut in the caption's text moves the focus
    // there.
    titleCaption->setBuddy(m_title);
    auto *descriptionCaption = plainText(new QLabel(AppLocalizations::mainDescription(), panel()));
    m_description = new QPlainTextEdit(description.value_or(QString()), panel());
    m_description->setObjectName(QStringLiteral("captureDescription"));
    m_description->setAccessibleName(AppLocalizations::mainDescription());
    // Tab leaves the description field instead of inserting a tab character, so the keyboard can
    // reach the buttons.
    m_description->setTabChangesFocus(true);
    descriptionCaption->setBuddy(m_description);
    bodyLayout()->addWidget(titleCaption);
    bodyLayout()->addWidget(m_title);
    bodyLayout()->addWidget(descriptionCaption);
    bodyLayout()->addWidget(m_description);

    addButton(AppLocalizations::mainCancel(), Rejected);
    // Save is the default button, so Enter in the title field saves.
    m_save = addButton(AppLocalizations::commonSave(), Accepted);
    setDefaultButton(m_save);
    // A card needs a title.
    connect(m_title, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_save->setEnabled(!text.trimmed().isEmpty()); });
}

void CaptureEditDialog::open()
{
    OverlayDialog::open();
    // The title field takes the focus after the base class has opened the dialog, so typing starts
    // in the title.
    m_title->setFocus(Qt::PopupFocusReason);
}

QString CaptureEditDialog::title() const
{
    return m_title->text().trimmed();
}

std::optional<QString> CaptureEditDialog::description() const
{
    // A description of only spaces and newlines is reported as no description at all, not as an
    // empty string.
    const QString text = m_description->toPlainText().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}
