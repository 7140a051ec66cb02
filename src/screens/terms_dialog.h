#pragma once

#include "services/sign_in_terms.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QTextBrowser;
class UrlLauncher;

// Shows a server's terms of use at sign-in with Decline and Accept. Accept
// is the default button and has the focus, so Enter accepts; Escape and
// closing the window decline. Window-modal over its parent.
//
// The terms come from the server and are treated as untrusted: the Markdown
// is rendered without raw HTML and without loading any picture or other
// resource, local or remote, and only up to maxContentLength characters. A
// link opens in the browser only when the user follows it, and only for
// http and https addresses.
class TermsDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr qsizetype maxContentLength = 200000;

    TermsDialog(const SignInTerms &terms, std::shared_ptr<UrlLauncher> launcher, QWidget *parent);
    ~TermsDialog() override;

    QTextBrowser *browser() const { return m_browser; }
    QPushButton *acceptButton() const { return m_accept; }
    QPushButton *declineButton() const { return m_decline; }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void retranslate();
    void followLink(const QUrl &url);

    std::shared_ptr<UrlLauncher> m_launcher;
    QLabel *m_intro;
    QTextBrowser *m_browser;
    QPushButton *m_decline;
    QPushButton *m_accept;
};
