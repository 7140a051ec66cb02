#pragma once

class QLabel;
class QVBoxLayout;
class QWidget;

// Adds `field` to a form's `column` under a caption in the small, medium
// weight font of field captions; the caption's mnemonic focuses the field.
// Returns the caption, whose text the form sets and re-sets on a language
// change.
QLabel *addCaptionedField(QVBoxLayout *column, QWidget *field);
