/*
 * Lays out a title and a smaller wrapped description beside a ToggleSwitch, and makes the whole
 * row a click target. A left release inside the row calls the switch's click(), the same path a
 * click on the switch takes, and toggledByUser is forwarded from the switch's clicked signal.
 * setChecked() goes straight to the switch without a click, so nothing is reported.
 */
#include "ui/widgets/switch_row.h"

#include "ui/widgets/settings_card_rows.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

SwitchRow::SwitchRow(QWidget *parent)
    : QWidget(parent)
    , m_title(SettingsCardRows::title(this))
    , m_description(plainText(new QLabel(this)))
    , m_switch(new ToggleSwitch(this))
{
    setCursor(Qt::PointingHandCursor);
    m_description->setProperty("variant", QStringLiteral("secondary"));
    m_description->setWordWrap(true);
    QFont descriptionFont = m_description->font();
    descriptionFont.setPixelSize(12);
    m_description->setFont(descriptionFont);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_description);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(SettingsCardRows::margins());
    layout->setSpacing(12);
    // Stretch 1 gives the texts all spare width, while the switch keeps its fixed size.
    layout->addLayout(texts, 1);
    layout->addWidget(m_switch, 0, Qt::AlignVCenter);

    // clicked fires for clicks and Space, not for setChecked(), which keeps stored values from
    // echoing back.
    connect(m_switch, &ToggleSwitch::clicked, this, &SwitchRow::toggledByUser);
}

void SwitchRow::setTexts(const QString &title, const QString &description)
{
    m_title->setText(title);
    m_description->setText(description);
    // The switch is announced with the row's own texts.
    m_switch->setAccessibleName(title);
    m_switch->setAccessibleDescription(description);
}

void SwitchRow::setChecked(bool on)
{
    m_switch->setChecked(on);
}

bool SwitchRow::isChecked() const
{
    return m_switch->isChecked();
}

void SwitchRow::mousePressEvent(QMouseEvent *event)
{
    // Taken so that the release, which flips the switch, comes here too.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void SwitchRow::mouseReleaseEvent(QMouseEvent *event)
{
    // A release after dragging off the row does not flip the switch.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        m_switch->click();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
