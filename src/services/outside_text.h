#pragma once

#include <QString>

// Text that came from outside (a server, a file, the user) made fit to show.
namespace OutsideText {

// At most `maxChars` characters, cut with an ellipsis.
QString bounded(const QString &text, qsizetype maxChars);

// The text of a markup document (an HTML error page) without its tags,
// whitespace collapsed; other text as it is.
QString withoutMarkup(const QString &text);

// Wrapped in a first-strong isolate: direction overrides inside it cannot
// reorder the text around it.
QString isolated(const QString &text);

} // namespace OutsideText
