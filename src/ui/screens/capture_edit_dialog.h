#pragma once

#include "ui/widgets/overlay_dialog.h"

#include <optional>

class QLineEdit;
class QPlainTextEdit;

// Title and description of an unsent card, changed before it is sent again;
// drawn inside the program's window. The title has the focus; Enter saves,
// Escape or a click outside cancels. Save needs a title.
class CaptureEditDialog : public OverlayDialog
{
    Q_OBJECT

public:
    CaptureEditDialog(const QString &title, const std::optional<QString> &description, const ThemeController &theme,
                      QWidget *host);

    void open();
    QString title() const;
    // Trimmed; absent when empty.
    std::optional<QString> description() const;

private:
    QLineEdit *m_title;
    QPlainTextEdit *m_description;
    QPushButton *m_save;
};
