#include "ui/widgets/plain_text.h"

#include <QTextDocument>

QString plainToolTip(const QString &text)
{
    // The same guess QToolTip makes: what it would take for plain text
    // stays as it is, and the rest becomes markup of the literal text.
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}
