#pragma once

#include <QLabel>

// Labels show their text as it is: names, versions and messages come from
// servers and users, and a label left to guess would render their markup
// (styles, images from disk, links) instead of the text.
template<typename Label>
Label *plainText(Label *label)
{
    label->setTextFormat(Qt::PlainText);
    return label;
}
