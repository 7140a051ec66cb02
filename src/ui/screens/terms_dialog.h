#pragma once

#include "core/services/sign_in_terms.h"

#include "ui/widgets/overlay_dialog.h"

#include <memory>

class QTextBrowser;
class UrlLauncher;

// Shows a server's terms of use at sign-in with Decline and Accept, inside
// the program's window. Accept is the default button and has the focus, so
// Enter accepts; Escape and a click outside decline.
//
// The terms come from the server and are treated as untrusted: the Markdown
// is rendered without raw HTML and without loading any picture or other
// resource, local or remote, and only up to maxContentLength characters. A
// link opens in the browser only when the user follows it, and only for
// http and https addresses.
class TermsDialog : public OverlayDialog
{
    Q_OBJECT

public:
    static constexpr qsizetype maxContentLength = 200000;

    TermsDialog(const SignInTerms &terms, std::shared_ptr<UrlLauncher> launcher, const ThemeController &theme,
                QWidget *parent);
    ~TermsDialog() override;

    QTextBrowser *browser() const { return m_browser; }
    QPushButton *acceptButton() const { return m_accept; }
    QPushButton *declineButton() const { return m_decline; }

protected:
    void changeEvent(QEvent *event) override;
    // Opens at the start of the terms, whatever the layout did to the scrolling.
    void showEvent(QShowEvent *event) override;

private:
    void retranslate();
    void followLink(const QUrl &url);

    std::shared_ptr<UrlLauncher> m_launcher;
    QTextBrowser *m_browser;
    QPushButton *m_decline;
    QPushButton *m_accept;
};
