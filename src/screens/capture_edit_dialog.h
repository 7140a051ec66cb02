#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Title and description of an unsent card, changed before it is sent again.
class CaptureEditDialog : public QDialog
{
    Q_OBJECT

public:
    CaptureEditDialog(const QString &title, const std::optional<QString> &description, QWidget *parent = nullptr);

    QString title() const;
    // Trimmed; absent when empty.
    std::optional<QString> description() const;

private:
    QLineEdit *m_title;
    QPlainTextEdit *m_description;
    QPushButton *m_save;
};
