#pragma once

#include <QString>
#include <QWidget>

class ThemeController;

// The program's mark, drawn from its SVG so it stays crisp at any scale:
// the outlined mark while the light theme is in effect, the filled tile
// while the dark one is. Follows a change of theme.
class ProgramIcon : public QWidget
{
    Q_OBJECT

public:
    ProgramIcon(int side, const ThemeController &theme, QWidget *parent = nullptr);

    // The drawing shown for the theme in effect.
    QString source() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ThemeController &m_theme;
    int m_side;
};
