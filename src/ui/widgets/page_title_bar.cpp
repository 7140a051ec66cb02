/*
 * Builds a pushed page's top bar: an auto-raised back button and a title label that stretches over
 * the rest of the width. The button's click is forwarded as backRequested for the page to act on.
 * retranslate sets the button's accessible name and tooltip from the localization catalog, once in
 * the constructor and again on each LanguageChange.
 */
#include "ui/widgets/page_title_bar.h"

#include "core/l10n/app_localizations.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/svg_icon.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

PageTitleBar::PageTitleBar(QWidget *parent)
    : QWidget(parent)
    , m_back(new QToolButton(this))
    , m_title(plainText(new QLabel(this)))
{
    // The variant property lets stylesheet rules match the bar; WA_StyledBackground makes a plain
    // QWidget paint the stylesheet background at all.
    setProperty("variant", QStringLiteral("topBar"));
    setAttribute(Qt::WA_StyledBackground);

    m_back->setIcon(SvgIcon::icon(SvgIcon::Name::Back));
    m_back->setIconSize({20, 20});
    m_back->setAutoRaise(true);
    m_back->setCursor(Qt::PointingHandCursor);
    connect(m_back, &QToolButton::clicked, this, &PageTitleBar::backRequested);

    QFont titleFont = m_title->font();
    titleFont.setPixelSize(18);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    m_title->setProperty("variant", QStringLiteral("titleLarge"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 16, 8);
    layout->setSpacing(8);
    layout->addWidget(m_back);
    // Stretch 1 gives the title all the width the back button leaves over.
    layout->addWidget(m_title, 1);
    retranslate();
}

void PageTitleBar::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString PageTitleBar::title() const
{
    return m_title->text();
}

void PageTitleBar::changeEvent(QEvent *event)
{
    // The base class sees the event before the texts are redone.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void PageTitleBar::retranslate()
{
    const QString back = AppLocalizations::commonBack();
    m_back->setAccessibleName(back);
    m_back->setToolTip(back);
}
