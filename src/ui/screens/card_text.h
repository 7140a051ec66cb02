#pragma once

// The texts and the web address that the cards list derives from one card.
// Pure functions, free of widgets.

#include <QString>

namespace CardText {

// Longest description shown whole, in UTF-16 code units.
constexpr int descriptionPreviewLength = 100;

// The description as the list shows it: the whole text up to 100 code units,
// else its first 100 followed by "...". A character outside the basic plane
// (two code units) is never cut in half: when the cut would fall between its
// two halves, the whole character goes behind the cut, so the preview then
// keeps 99 code units.
QString descriptionPreview(const QString &description);

// A date or date-time in ISO 8601, as the server sends it, shown as
// day.month.year without leading zeros ("2024-03-05T10:00:00.000Z" gives
// "5.3.2024"). A value with "Z" or an offset gives its date in UTC, one
// without either its date as written; nothing is converted to local time.
// Text that is not such a date comes back unchanged.
QString formatDateString(const QString &text);

} // namespace CardText
