/*
 * Lets the user edit a capture's title and optional description in a dialog with Save and Cancel.
 * Save is enabled only while the title holds text other than spaces, and title and description
 * give back trimmed text, with a blank description returned as no value.
 */
#include "screens/capture_edit_dialog.h"

#include "l10n/app_localizations.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CaptureEditDialog::CaptureEditDialog(const QString &title, const std::optional<QString> &description, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("captureEditDialog"));
    setWindowTitle(AppLocalizations::outboxEdit());
    auto *column = new QVBoxLayout(this);
    auto *titleCaption = new QLabel(AppLocalizations::mainCardTitle(), this);
    m_title = new QLineEdit(title, this);
    m_title->setObjectName(QStringLiteral("captureTitle"));
    m_title->setAccessibleName(AppLocalizations::mainCardTitle());
    // Pairs caption and field so the caption's shortcut, when its text has one, moves focus to the
    // field and the field is named by it.
    titleCaption->setBuddy(m_title);
    auto *descriptionCaption = new QLabel(AppLocalizations::mainDescription(), this);
    m_description = new QPlainTextEdit(description.value_or(QString()), this);
    m_description->setObjectName(QStringLiteral("captureDescription"));
    m_description->setAccessibleName(AppLocalizations::mainDescription());
    // Tab leaves the description for the buttons instead of typing a tab character.
    m_description->setTabChangesFocus(true);
    descriptionCaption->setBuddy(m_description);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    m_save = buttons->button(QDialogButtonBox::Save);
    m_save->setText(AppLocalizations::commonSave());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A card needs a title.
    connect(m_title, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_save->setEnabled(!text.trimmed().isEmpty()); });
    column->addWidget(titleCaption);
    column->addWidget(m_title);
    column->addWidget(descriptionCaption);
    column->addWidget(m_description);
    column->addWidget(buttons);
    // Focus starts on the title, the one field a card needs.
    m_title->setFocus();
}

QString CaptureEditDialog::title() const
{
    // Trimmed so leading or trailing spaces never reach the card's title.
    return m_title->text().trimmed();
}

std::optional<QString> CaptureEditDialog::description() const
{
    const QString text = m_description->toPlainText().trimmed();
    // A description of only spaces or line breaks counts as none: "  \n" gives nullopt.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}
