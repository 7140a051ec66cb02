#pragma once

#include <QMargins>

class QFrame;
class QLabel;
class QWidget;

// The parts the rows of the settings cards are made of, so that every card
// looks alike.
namespace SettingsCardRows {

// Padding of a row inside its card.
QMargins margins();
// The title at the start of a row.
QLabel *title(QWidget *parent);
// The line between two rows.
QFrame *divider(QWidget *parent);

} // namespace SettingsCardRows
