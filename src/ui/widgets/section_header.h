#pragma once

#include <QLabel>

// The heading above a card of a settings page: small semi-bold text in the
// colour of secondary text.
class SectionHeader : public QLabel
{
    Q_OBJECT

public:
    explicit SectionHeader(QWidget *parent = nullptr);
};
