/*
 * Stacks the title bar over a scroll area that setContent() adds, followed by an optional footer.
 * The bar's back signal is forwarded as closeRequested.
 */
#include "ui/widgets/titled_page.h"

#include "ui/widgets/page_title_bar.h"

#include <QScrollArea>
#include <QVBoxLayout>

TitledPage::TitledPage(QWidget *parent) : QWidget(parent), m_titleBar(new PageTitleBar(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);

    connect(m_titleBar, &PageTitleBar::backRequested, this, &TitledPage::closeRequested);
}

void TitledPage::setContent(QWidget *content, QWidget *footer)
{
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(content);
    // A resizable widget follows the area's width; with the horizontal bar off, content is laid
    // out to that width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);

    // This is the column built in the constructor, so the body lands below the title bar.
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->addWidget(scroll, 1);
    if (footer)
        column->addWidget(footer);
}
