/*
 * Builds the terms dialog. The server text is capped by bounded, then parsed as GitHub Markdown
 * without HTML into a ClosedDocument inside a ClosedBrowser, so neither the document nor the
 * browser loads anything. The browser follows no links itself; anchorClicked goes to followLink,
 * which passes only http and https on to the launcher. retranslate fills the texts at construction
 * and again on each language change.
 */
#include "screens/terms_dialog.h"

#include "l10n/app_localizations.h"
#include "services/url_launcher.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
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

    // The browser's own loader is shut as well, for every resource type.
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

QString bounded(const QString &text)
{
    if (text.size() <= TermsDialog::maxContentLength)
        return text;
    // Cut at exactly maxContentLength characters and marked with an ellipsis: a text of 200000
    // characters is shown whole, one of 200001 is cut.
    return text.left(TermsDialog::maxContentLength) + QStringLiteral("\n\n…");
}

} // namespace

TermsDialog::TermsDialog(const SignInTerms &terms, std::shared_ptr<UrlLauncher> launcher, QWidget *parent)
    : QDialog(parent)
    , m_launcher(std::move(launcher))
{
    setObjectName(QStringLiteral("termsDialog"));
    setWindowModality(Qt::WindowModal);

    m_intro = new QLabel(this);
    m_intro->setTextFormat(Qt::PlainText);
    m_intro->setWordWrap(true);

    m_browser = new ClosedBrowser(this);
    m_browser->setObjectName(QStringLiteral("termsText"));
    // The document is parented to the browser, so it is deleted with it.
    m_browser->setDocument(new ClosedDocument(m_browser));
    // Both are switched off, so a click only emits anchorClicked and never navigates the browser
    // or opens an address by itself.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    m_browser->document()->setMarkdown(
        bounded(terms.content),
        QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub | QTextDocument::MarkdownNoHTML));
    connect(m_browser, &QTextBrowser::anchorClicked, this, &TermsDialog::followLink);

    auto *buttons = new QDialogButtonBox(this);
    m_decline = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    m_decline->setObjectName(QStringLiteral("declineButton"));
    // Decline does not become the default when it has focus, so Enter keeps going to Accept.
    m_decline->setAutoDefault(false);
    m_accept = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    m_accept->setObjectName(QStringLiteral("acceptButton"));
    m_accept->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_intro);
    layout->addWidget(m_browser, 1);
    layout->addWidget(buttons);

    // Sized to the parent window less a margin, but no smaller than 360 by 400: an 800 by 600
    // window gives 760 by 520.
    if (parent) {
        const QSize room = parent->window()->size();
        resize(qMax(360, room.width() - 40), qMax(400, room.height() - 80));
    }
    retranslate();
}

TermsDialog::~TermsDialog() = default;

void TermsDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void TermsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to Accept on each show, not to the text, so Enter accepts right away.
    m_accept->setFocus(Qt::OtherFocusReason);
}

void TermsDialog::retranslate()
{
    setWindowTitle(AppLocalizations::loginTermsTitle());
    m_intro->setText(AppLocalizations::loginTermsIntro());
    m_browser->setAccessibleName(AppLocalizations::loginTermsTitle());
    m_decline->setText(AppLocalizations::loginTermsDecline());
    m_accept->setText(AppLocalizations::loginTermsAccept());
}

void TermsDialog::followLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The scheme is checked first, so file, mailto or any other scheme is dropped before the
    // launcher sees it.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return;
    if (m_launcher && m_launcher->canOpen(url))
        m_launcher->open(url);
}
