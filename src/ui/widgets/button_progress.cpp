#include "ui/widgets/button_progress.h"

#include "ui/widgets/progress_ring.h"

#include <QAbstractButton>
#include <QHBoxLayout>

ButtonProgress::ButtonProgress(QAbstractButton *button)
    : QObject(button)
    , m_button(button)
    , m_ring(new ProgressRing(button))
{
    // A layout of its own centres the ring on the button whatever its size;
    // buttons size themselves from their caption, not from this layout.
    auto *layout = new QHBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_ring, 0, Qt::AlignCenter);
    m_ring->hide();
}

void ButtonProgress::setText(const QString &text)
{
    m_text = text;
    apply();
}

void ButtonProgress::setIcon(const QIcon &icon)
{
    m_icon = icon;
    apply();
}

void ButtonProgress::setBusy(bool busy)
{
    m_busy = busy;
    apply();
}

void ButtonProgress::apply()
{
    m_button->setEnabled(!m_busy);
    m_button->setText(m_busy ? QString() : m_text);
    m_button->setIcon(m_busy ? QIcon() : m_icon);
    if (!m_text.isEmpty())
        m_button->setAccessibleName(m_text);
    m_ring->setVisible(m_busy);
}
