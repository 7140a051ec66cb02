#pragma once

#include <QString>

// Text that came from outside (a server, a file, the user) made fit to show.
namespace OutsideText {

// At most `maxChars` characters, cut with an ellipsis.
QString bounded(const QString &text, qsizetype maxChars);

// The text of a markup document (an HTML error page) without its tags,
// whitespace collapsed; other text as it is.
QString withoutMarkup(const QString &text);

// Whether the text holds explicit direction controls (embeddings,
// overrides, isolates, marks).
bool hasDirectionControls(const QString &text);

// Text with direction controls wrapped in a first-strong isolate, so that
// they cannot reorder what is shown around it (the closing mark also ends
// any embedding or override left open inside). Other text is returned as it
// is.
QString isolated(const QString &text);

} // namespace OutsideText
