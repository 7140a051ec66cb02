#pragma once

#include <QLabel>
#include <QString>

// Labels show their text as it is: names, versions and messages come from
// servers and users, and a label left to guess would render their markup
// (styles, images from disk, links) instead of the text.
template<typename Label>
Label *plainText(Label *label)
{
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A tooltip that shows `text` as it is. Qt reads a tooltip as markup when it
// looks like some, so such text is handed over escaped.
QString plainToolTip(const QString &text);
