#pragma once

#include "ui/widgets/svg_icon.h"

#include <QList>
#include <QTabBar>

class ThemeController;

// The settings screen's tabs: each an 18-pixel icon above its label, sharing
// the bar's width. Otherwise a plain QTabBar: a click or the arrow keys
// choose a tab, and screen readers see ordinary page tabs.
class SettingsTabBar : public QTabBar
{
    Q_OBJECT

public:
    static constexpr int iconSize = 18;

    explicit SettingsTabBar(const ThemeController &theme, QWidget *parent = nullptr);

    int addTab(SvgIcon::Name icon, const QString &text);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    const ThemeController &m_theme;
    QList<SvgIcon::Name> m_icons;
};
