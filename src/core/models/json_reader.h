#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <optional>

// Reading the server's JSON without losing anything that matters to us.
namespace JsonReader {

// Parses a JSON text of any kind (object, array or a bare scalar), after
// strictJson. Returns nothing when the text is not JSON.
std::optional<QJsonValue> parse(const QByteArray &text);

// The text with integer literals outside the 64-bit range turned into
// strings of their digits (so an identifier never passes through a double),
// and escapes of unpaired surrogates ("\ud800") turned into U+FFFD (which
// strict readers refuse outright). The text itself when neither occurs.
QByteArray strictJson(const QByteArray &text);

// The text form of a present value: a string unchanged, a whole number in
// decimal digits ("42", "1357158568008091269"), other numbers in their
// shortest form ("1.5"), booleans as "true"/"false", arrays and objects as
// compact JSON. Null and undefined give "".
QString textForm(const QJsonValue &value);

// The name of a value's JSON type, for error messages ("a string").
QString typeName(const QJsonValue &value);

} // namespace JsonReader
