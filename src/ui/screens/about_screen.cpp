/*
 * Builds the about page as a vertically centred column: the program icon, name, build version and
 * a localized description, with the footer beneath. The name and version are set once, when the
 * page is built. The title and the description are set by retranslate(), which runs at the end of
 * construction and again on every LanguageChange event.
 */
#include "ui/screens/about_screen.h"

#include "build_config.h"
#include "core/l10n/app_localizations.h"
#include "core/services/url_launcher.h"
#include "ui/widgets/app_footer.h"
#include "ui/widgets/page_title_bar.h"
#include "ui/widgets/program_icon.h"
#include "ui/widgets/plain_text.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace {

// Gives a word-wrapped, centred label at a fixed pixel size. An empty `variant` leaves the
// "variant" property unset.
QLabel *centredLabel(const QString &variant, int pixelSize, QFont::Weight weight = QFont::Normal)
{
    auto *label = plainText(new QLabel);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    if (!variant.isEmpty())
        label->setProperty("variant", variant);
    return label;
}

} // namespace

// The description label is made here so that retranslate() can reach it. Its text is filled in
// later.
AboutScreen::AboutScreen(std::shared_ptr<UrlLauncher> launcher, const ThemeController &theme, QWidget *parent)
    : TitledPage(parent)
    , m_description(centredLabel(QString(), 14))
    , m_footer(new AppFooter(std::move(launcher), theme, this))
{
    setObjectName(QStringLiteral("aboutScreen"));

    auto *name = centredLabel(QStringLiteral("titleLarge"), 24, QFont::DemiBold);
    name->setObjectName(QStringLiteral("programName"));
    name->setText(QString::fromUtf8(BuildConfig::appName));
    // Always the version this build was made as, not what the system reports.
    auto *version = centredLabel(QStringLiteral("secondary"), 14);
    version->setObjectName(QStringLiteral("versionText"));
    version->setText(AppFooter::versionText());
    m_description->setObjectName(QStringLiteral("aboutDescription"));

    auto *column = new QWidget;
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(24, 24, 24, 24);
    columnLayout->setSpacing(0);
    // Equal stretches above and below the block keep it in the vertical middle at any page height.
    columnLayout->addStretch(1);
    columnLayout->addWidget(new ProgramIcon(80, theme, column), 0, Qt::AlignHCenter);
    columnLayout->addSpacing(24);
    columnLayout->addWidget(name);
    columnLayout->addSpacing(8);
    columnLayout->addWidget(version);
    columnLayout->addSpacing(24);
    columnLayout->addWidget(m_description);
    columnLayout->addStretch(1);
    setContent(column, m_footer);
    retranslate();
}

void AboutScreen::changeEvent(QEvent *event)
{
    // The base class handles the event first, so TitledPage's own response still takes place
    // before the texts are set again.
    TitledPage::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// Sets only the texts that depend on the language. The name and version stay as they were set in
// the constructor.
void AboutScreen::retranslate()
{
    titleBar()->setTitle(AppLocalizations::aboutTitle());
    m_description->setText(AppLocalizations::aboutDescription());
}
