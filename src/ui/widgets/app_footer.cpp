/*
 * Builds the footer's widgets once in the constructor; renderColors() fills their texts and
 * colours, and runs again on every theme change and language change. The texts come from
 * build-time configuration, and fall back to localized wording when the build keeps its default
 * values. The author name is a flat push button whose click reaches openAuthorWebsite(), which
 * hands the configured address to the shared launcher. The theme controller is held by reference,
 * so it must outlive the footer.
 */
#include "ui/widgets/app_footer.h"

#include "build_config.h"
#include "core/l10n/app_localizations.h"
#include "core/services/url_launcher.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/plain_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int footerPixelSize = 11;
// The heart of the credit line keeps its own red in both themes.
const QColor heartColor = QColor::fromRgb(0xE53935);

// The font comes in by value and a copy goes back, so the caller's family and other settings stay
// and only the size and weight change.
QFont footerFont(QFont font, QFont::Weight weight = QFont::Normal)
{
    font.setPixelSize(footerPixelSize);
    font.setWeight(weight);
    return font;
}

QLabel *footerLine(QWidget *parent)
{
    // A centred, wrapping label at the footer size, used for the notice and the version.
    auto *label = plainText(new QLabel(parent));
    label->setFont(footerFont(label->font()));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

AppFooter::AppFooter(std::shared_ptr<UrlLauncher> launcher, const ThemeController &theme, QWidget *parent)
    : QWidget(parent)
    , m_launcher(std::move(launcher))
    , m_theme(theme)
    , m_notice(footerLine(this))
    , m_madeWith(new QLabel(this))
    , m_author(new QPushButton(authorName(), this))
    , m_version(footerLine(this))
{
    // A dynamic property that style sheet selectors can match on.
    m_notice->setProperty("variant", QStringLiteral("secondary"));

    m_madeWith->setProperty("variant", QStringLiteral("secondary"));
    m_madeWith->setFont(footerFont(m_madeWith->font()));
    // Rich text so that the heart span built in renderColors() renders as coloured markup.
    m_madeWith->setTextFormat(Qt::RichText);
    m_author->setObjectName(QStringLiteral("authorLink"));
    m_author->setFont(footerFont(m_author->font(), QFont::Medium));
    m_author->setCursor(Qt::PointingHandCursor);
    // The tooltip shows the full address that a click would open.
    m_author->setToolTip(authorUrl().toString());
    connect(m_author, &QPushButton::clicked, this, &AppFooter::openAuthorWebsite);
    // Stretches on both sides centre the pair, and zero spacing keeps the name right against the
    // "made with" text.
    auto *credit = new QHBoxLayout;
    credit->setSpacing(0);
    credit->addStretch(1);
    credit->addWidget(m_madeWith);
    credit->addWidget(m_author);
    credit->addStretch(1);

    m_version->setText(versionText());
    // Stays hidden until setVersionShown(true).
    m_version->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->setSpacing(4);
    layout->addWidget(m_notice);
    layout->addLayout(credit);
    layout->addWidget(m_version);

    // Connected first, then called once, so the first colours and texts are in place before the
    // first paint.
    connect(&m_theme, &ThemeController::themeChanged, this, &AppFooter::renderColors);
    renderColors();
}

void AppFooter::changeEvent(QEvent *event)
{
    // renderColors() also sets every localized text, so it runs again after a language switch.
    if (event->type() == QEvent::LanguageChange)
        renderColors();
    QWidget::changeEvent(event);
}

void AppFooter::setVersionShown(bool shown)
{
    m_version->setVisible(shown);
}

QString AppFooter::ownershipNotice()
{
    // A build with its own notice shows that UTF-8 text unchanged in every language.
    if (BuildConfig::ownershipNoticeIsDefault)
        return AppLocalizations::footerOwnershipNotice();
    return QString::fromUtf8(BuildConfig::ownershipNotice);
}

// The build names its author in a credit such as "Made by the KORVEL team";
// the name is what follows its last " by ", or the whole text without one.
QString AppFooter::authorName()
{
    if (BuildConfig::authorCreditIsDefault)
        return AppLocalizations::footerAuthorTeam();
    const QString credit = QString::fromUtf8(BuildConfig::authorCredit).trimmed();
    const QString by = QStringLiteral(" by ");
    // For "Made by the core team", the last " by " starts at 4, so the name is mid(8), "the core
    // team"; " BY " matches as well, and a credit without it is returned whole.
    const qsizetype at = credit.lastIndexOf(by, -1, Qt::CaseInsensitive);
    return at < 0 ? credit : credit.mid(at + by.size()).trimmed();
}

QUrl AppFooter::authorUrl()
{
    return QUrl(QString::fromUtf8(BuildConfig::authorUrl));
}

QString AppFooter::versionText()
{
    // An appVersion of "1.5.2" gives "v1.5.2".
    return QStringLiteral("v") + QString::fromLatin1(BuildConfig::appVersion);
}

void AppFooter::openAuthorWebsite()
{
    const QUrl url = authorUrl();
    // With no launcher, or one that refuses the address, the click does nothing.
    if (m_launcher && m_launcher->canOpen(url))
        m_launcher->open(url);
}

void AppFooter::renderColors()
{
    const AppTheme &theme = m_theme.theme();
    m_notice->setText(ownershipNotice());
    const QString heart = QStringLiteral("<span style=\"color:%1\">&#10084;</span>").arg(heartColor.name());
    // The localized sentence gets a \x01 marker where the heart belongs; the sentence is
    // HTML-escaped first, so translated characters stay literal, and only then does the marker
    // become the span, so the span's markup survives. The trailing non-breaking space separates
    // the text from the name button.
    m_madeWith->setText(AppLocalizations::footerMadeWith(QStringLiteral("\x01")).toHtmlEscaped().replace(QChar(1), heart)
                        + QStringLiteral("&nbsp;"));
    // Screen readers get wording without the heart symbol.
    m_madeWith->setAccessibleName(AppLocalizations::footerMadeWithLove());
    // A link, not a button: no frame, the accent colour, underlined while
    // it has the keyboard's focus.
    m_author->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 0; margin: 0;"
                                           " background: transparent; min-height: 0; }"
                                           " QPushButton:focus { text-decoration: underline; }")
                                .arg(theme.accentText.name()));
    // Fainter than the notice above it.
    m_version->setStyleSheet(QStringLiteral("color: %1").arg(theme.inputFields.hint.name()));
}
