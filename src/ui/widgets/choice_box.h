#pragma once

#include <QComboBox>

// A drop-down list that a scrolling wheel changes only once the user has
// chosen it (clicked or tabbed into it): scrolling a page past it leaves the
// choice alone and scrolls the page.
class ChoiceBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ChoiceBox(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};
