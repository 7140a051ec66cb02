/*
 * Shows terms sent by the server as Markdown in a text browser, inside an overlay dialog with
 * Decline and Accept buttons. The document and browser subclasses refuse every resource load. The
 * Markdown is parsed without HTML and cut to maxContentLength, and clicked links go only through
 * followLink. Button captions are set in retranslate, at construction and on each language change.
 * showEvent scrolls the text back to its top each time the dialog appears.
 */
#include "ui/screens/terms_dialog.h"

#include "core/l10n/app_localizations.h"
#include "core/services/url_launcher.h"

#include <QEvent>
#include <QImage>
#include <QPushButton>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// A document that loads nothing: QTextDocument would otherwise read local
// files named by a picture in the text, and QTextBrowser more besides.
class ClosedDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    // Images get an empty QImage rather than nothing, and every other resource type gets an empty
    // variant.
    QVariant loadResource(int type, const QUrl &) override
    {
        // An empty picture is kept, so it is not asked for again.
        return type == QTextDocument::ImageResource ? QVariant(QImage()) : QVariant();
    }
};

class ClosedBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

    // Also closed, for any load the browser makes itself rather than through its document.
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

QString bounded(const QString &text)
{
    // Example: a 250000-character text keeps its first 200000 characters, then a blank line and an
    // ellipsis; text at or under the limit is unchanged.
    if (text.size() <= TermsDialog::maxContentLength)
        return text;
    return text.left(TermsDialog::maxContentLength) + QStringLiteral("\n\n…");
}

} // namespace

TermsDialog::TermsDialog(const SignInTerms &terms, std::shared_ptr<UrlLauncher> launcher, const ThemeController &theme,
                         QWidget *parent)
    : OverlayDialog(theme, parent)
    , m_launcher(std::move(launcher))
{
    setObjectName(QStringLiteral("termsDialog"));

    m_browser = new ClosedBrowser(panel());
    m_browser->setObjectName(QStringLiteral("termsText"));
    // Parented to the browser, so it is deleted with it, and set before the Markdown so the text
    // goes into the closed document.
    m_browser->setDocument(new ClosedDocument(m_browser));
    // With both off the browser neither follows a link itself nor opens it outside; anchorClicked
    // still fires and reaches followLink.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    m_browser->document()->setMarkdown(
        bounded(terms.content),
        QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub | QTextDocument::MarkdownNoHTML));
    // Terms are long: the panel takes the height the window can give.
    m_browser->setMinimumHeight(160);
    m_browser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &TermsDialog::followLink);
    bodyLayout()->addWidget(m_browser, 1);

    // Created with empty captions; retranslate below fills them in.
    m_decline = addButton(QString(), Rejected);
    m_decline->setObjectName(QStringLiteral("declineButton"));
    m_accept = addButton(QString(), Accepted);
    m_accept->setObjectName(QStringLiteral("acceptButton"));
    setDefaultButton(m_accept);
    retranslate();
}

TermsDialog::~TermsDialog() = default;

void TermsDialog::showEvent(QShowEvent *event)
{
    OverlayDialog::showEvent(event);
    // The guarded pointer makes the deferred call do nothing if the browser is destroyed before it
    // runs.
    const auto toStart = [browser = QPointer<QTextBrowser>(m_browser)] {
        if (!browser)
            return;
        browser->moveCursor(QTextCursor::Start);
        browser->verticalScrollBar()->setValue(0);
    };
    // The first call runs at once, so the text starts at its top even before the layout has
    // settled.
    toStart();
    // Once more after the layout has given the text its final width.
    QTimer::singleShot(0, m_browser, toStart);
}

void TermsDialog::changeEvent(QEvent *event)
{
    OverlayDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void TermsDialog::retranslate()
{
    setTitle(AppLocalizations::loginTermsTitle());
    setText(AppLocalizations::loginTermsIntro());
    m_browser->setAccessibleName(AppLocalizations::loginTermsTitle());
    m_decline->setText(AppLocalizations::loginTermsDecline());
    m_accept->setText(AppLocalizations::loginTermsAccept());
}

void TermsDialog::followLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The scheme is compared in lower case, so "HTTPS" passes; any other scheme is dropped without
    // a word.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return;
    // With no launcher, or one that refuses the address, the click does nothing.
    if (m_launcher && m_launcher->canOpen(url))
        m_launcher->open(url);
}
