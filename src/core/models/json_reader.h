#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <string_view>

// Reading the server's JSON without losing anything that matters to us.
namespace JsonReader {

// Parses a JSON text of any kind (object, array or a bare scalar), after
// strictJson. Returns nothing when the text is not JSON.
std::optional<QJsonValue> parse(const QByteArray &text);

// The text with what strict readers refuse in a whole reply confined to the
// one value it spoils:
// - integer literals outside the 64-bit range become strings of their digits
//   (so an identifier never passes through a double);
// - other numbers beyond a double's range become the unusable-number string
//   below (1e400), or zero when they are merely too close to zero (1e-400);
// - escapes of unpaired surrogates ("\ud800") and bytes of strings that are
//   not UTF-8 become U+FFFD.
// The text itself when none of this occurs.
QByteArray strictJson(const QByteArray &text);

// The string strictJson writes in place of a number no double can hold. No
// text a person writes starts with a NUL.
inline constexpr char unusableNumberChars[] = "\0number out of range";
inline constexpr std::string_view unusableNumber{unusableNumberChars, sizeof unusableNumberChars - 1};

// Whether the value stands for such a number: present, but of no use.
bool isUnusable(const QJsonValue &value);

// The text form of a present value: a string unchanged, a whole number in
// decimal digits ("42", "1357158568008091269"), other numbers in their
// shortest form ("1.5"), booleans as "true"/"false", arrays and objects as
// compact JSON. Null, undefined and unusable numbers give "".
QString textForm(const QJsonValue &value);

// The name of a value's JSON type, for error messages ("a string").
QString typeName(const QJsonValue &value);

} // namespace JsonReader
