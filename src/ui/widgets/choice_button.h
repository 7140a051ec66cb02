#pragma once

#include "ui/widgets/svg_icon.h"

#include <QPushButton>

class CountBadge;
class ElidedLabel;
class QLabel;
class ThemeController;

// The labels or members button of a card form: an outlined button with an
// icon, a caption and a count badge, all in the accent colour while the
// count is above 0. A caption too long for the button is shortened with
// "…". Follows the theme by itself.
//
//     auto *labels = new ChoiceButton(SvgIcon::Name::Label, theme, this);
//     labels->setCaption(AppLocalizations::mainLabels());
//     labels->setCount(m_selectedLabelIds.size());
class ChoiceButton : public QPushButton
{
    Q_OBJECT

public:
    ChoiceButton(SvgIcon::Name icon, const ThemeController &theme, QWidget *parent = nullptr);

    QString caption() const { return m_captionText; }
    void setCaption(const QString &caption);
    qsizetype count() const { return m_count; }
    void setCount(qsizetype count);
    CountBadge *badge() const { return m_badge; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void render();

    const ThemeController &m_theme;
    SvgIcon::Name m_iconName;
    QLabel *m_icon;
    ElidedLabel *m_caption;
    CountBadge *m_badge;
    QString m_captionText;
    qsizetype m_count = 0;
};
