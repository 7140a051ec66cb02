#pragma once

#include "ui/widgets/overlay_dialog.h"

#include <QUrl>

class QLineEdit;
class QPushButton;
class UrlLauncher;

// Says, inside the program's window, that no browser opened a card's page,
// and shows its address with "Copy address" (the default) and "Close": the
// user can still get there by hand. Copying closes the dialog and confirms with a
// snack bar. It deletes itself once closed.
//
//     BrowserFailureDialog::openOrExplain(*launcher, address, theme, this);
class BrowserFailureDialog : public OverlayDialog
{
    Q_OBJECT

public:
    BrowserFailureDialog(const ThemeController &theme, QWidget *host, const QUrl &address);

    // Hands `address` to `launcher`; when the launcher takes it but no
    // browser opens it, this dialog opens over `host`. An address the
    // launcher will not open at all is left alone. True when it opened.
    static bool openOrExplain(UrlLauncher &launcher, const QUrl &address, const ThemeController &theme,
                              QWidget *host);

    QLineEdit *addressField() const { return m_address; }
    QPushButton *copyButton() const { return m_copy; }
    QPushButton *closeButton() const { return m_close; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void copyAddress();
    void retranslate();

    const QString m_addressText;
    QLineEdit *m_address;
    QPushButton *m_close;
    QPushButton *m_copy;
};
