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

// A name set into a larger text ("board / list", a description of several
// names): always wrapped in a first-strong isolate, as neither its direction
// controls nor its own right-to-left letters may reorder the text around it.
// Isolates inside it are balanced first. An empty name stays empty.
QString isolatedPart(const QString &text);

} // namespace OutsideText
