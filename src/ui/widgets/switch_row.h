#pragma once

#include <QWidget>

class QLabel;
class ToggleSwitch;

// A row of a settings card: a title, a line that explains it, and a switch
// at its end. A click anywhere on the row flips the switch, as does Space
// on the switch. toggledByUser() reports only the user's changes, so that
// showing the stored value never echoes back.
class SwitchRow : public QWidget
{
    Q_OBJECT

public:
    explicit SwitchRow(QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &description);
    // Shows `on` without reporting it.
    void setChecked(bool on);
    bool isChecked() const;
    ToggleSwitch *toggle() const { return m_switch; }

Q_SIGNALS:
    void toggledByUser(bool on);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_description;
    ToggleSwitch *m_switch;
};
