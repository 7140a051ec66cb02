#include "core/models/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include <algorithm>

namespace JsonReader {
namespace {

bool isNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// An integer literal that a 64-bit integer cannot hold: Qt would read it as a
// double and round away its last digits.
bool isOversizedInteger(QByteArrayView token)
{
    const qsizetype digits = token.startsWith('-') ? token.size() - 1 : token.size();
    if (digits < 19)
        return false;
    for (qsizetype i = token.size() - digits; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9')
            return false;
    }
    bool fits = false;
    (void)token.toLongLong(&fits);
    return !fits;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code unit of a "\uXXXX" escape at `at`, or -1.
int escapedCodeUnit(const QByteArray &text, qsizetype at)
{
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u')
        return -1;
    int unit = 0;
    for (qsizetype i = at + 2; i < at + 6; ++i) {
        const int digit = hexValue(text[i]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// The parts of a well-formed JSON number literal.
struct NumberLiteral
{
    QByteArrayView integer;  // the digits before the point
    QByteArrayView fraction; // the digits after it
    qint64 exponent = 0;     // held at a bound far beyond any double's range
};

QByteArrayView digitsAt(QByteArrayView token, qsizetype at)
{
    qsizetype end = at;
    while (end < token.size() && token[end] >= '0' && token[end] <= '9')
        ++end;
    return token.sliced(at, end - at);
}

// Nothing when the token is not a JSON number (an "e" of "true", "1-2").
std::optional<NumberLiteral> numberLiteral(QByteArrayView token)
{
    NumberLiteral number;
    qsizetype at = token.startsWith('-') ? 1 : 0;
    number.integer = digitsAt(token, at);
    at += number.integer.size();
    if (number.integer.isEmpty() || (number.integer.size() > 1 && number.integer[0] == '0'))
        return std::nullopt;
    if (at < token.size() && token[at] == '.') {
        number.fraction = digitsAt(token, at + 1);
        if (number.fraction.isEmpty())
            return std::nullopt;
        at += 1 + number.fraction.size();
    }
    if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
        ++at;
        const bool negative = at < token.size() && token[at] == '-';
        if (at < token.size() && (token[at] == '-' || token[at] == '+'))
            ++at;
        const QByteArrayView digits = digitsAt(token, at);
        if (digits.isEmpty())
            return std::nullopt;
        for (const char digit : digits)
            number.exponent = qMin<qint64>(number.exponent * 10 + (digit - '0'), 1'000'000'000);
        number.exponent = negative ? -number.exponent : number.exponent;
        at += digits.size();
    }
    return at == token.size() ? std::optional(number) : std::nullopt;
}

// Whether a number that no double holds is too large for one, rather than
// too close to zero: the place of its leading digit decides.
bool isTooLarge(const NumberLiteral &number)
{
    const auto nonZero = [](char c) { return c != '0'; };
    const auto integerLead = std::find_if(number.integer.begin(), number.integer.end(), nonZero);
    if (integerLead != number.integer.end())
        return number.integer.end() - integerLead - 1 + number.exponent > 0;
    const auto fractionLead = std::find_if(number.fraction.begin(), number.fraction.end(), nonZero);
    return -1 - (fractionLead - number.fraction.begin()) + number.exponent > 0;
}

// The length of the UTF-8 sequence at `at` when it is well formed, or else,
// negated, the length of its broken start (which one U+FFFD stands for, as
// QString::fromUtf8 and browsers count).
qsizetype utf8SequenceLength(const QByteArray &text, qsizetype at)
{
    const auto lead = uchar(text[at]);
    if (lead < 0x80)
        return 1;
    // The second byte's range keeps out overlong forms, surrogates and
    // anything beyond U+10FFFF.
    int length = 0;
    uchar low = 0x80;
    uchar high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return -1;
    }
    for (int i = 1; i < length; ++i) {
        if (at + i >= text.size())
            return -i;
        const auto byte = uchar(text[at + i]);
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF))
            return -i;
    }
    return length;
}

bool isHighSurrogate(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Rewrites, in one pass, what strict JSON readers refuse or misread (see
// strictJson). Returns the text itself (no copy) when there is nothing to
// rewrite, the usual case.
class StrictJsonWriter
{
public:
    explicit StrictJsonWriter(const QByteArray &text) : m_text(text) {}

    QByteArray result()
    {
        bool inString = false;
        const qsizetype size = m_text.size();
        for (qsizetype i = 0; i < size; ++i) {
            const char c = m_text[i];
            if (inString) {
                if (c == '"')
                    inString = false;
                else if (c == '\\')
                    i = escapeEnd(i) - 1;
                else if (uchar(c) >= 0x80)
                    i = utf8End(i) - 1;
            } else if (c == '"') {
                inString = true;
            } else if (isNumberChar(c)) {
                i = numberEnd(i) - 1;
            }
        }
        if (m_copiedUpTo == 0)
            return m_text;
        m_out.append(m_text.constData() + m_copiedUpTo, size - m_copiedUpTo);
        return m_out;
    }

private:
    void replace(qsizetype from, qsizetype to, QByteArrayView with)
    {
        m_out.append(m_text.constData() + m_copiedUpTo, from - m_copiedUpTo);
        m_out.append(with);
        m_copiedUpTo = to;
    }

    // The end of the escape sequence that starts at `at`.
    qsizetype escapeEnd(qsizetype at)
    {
        const int unit = escapedCodeUnit(m_text, at);
        if (unit < 0)
            return at + 2;
        if (isHighSurrogate(unit) && isLowSurrogate(escapedCodeUnit(m_text, at + 6)))
            return at + 12;
        if (isHighSurrogate(unit) || isLowSurrogate(unit))
            replace(at, at + 6, "\\ufffd");
        return at + 6;
    }

    // The end of the UTF-8 sequence that starts at `at`.
    qsizetype utf8End(qsizetype at)
    {
        const qsizetype length = utf8SequenceLength(m_text, at);
        if (length > 0)
            return at + length;
        replace(at, at - length, "\xEF\xBF\xBD");
        return at - length;
    }

    // The end of the number token that starts at `at`.
    qsizetype numberEnd(qsizetype at)
    {
        qsizetype end = at;
        while (end < m_text.size() && isNumberChar(m_text[end]))
            ++end;
        const QByteArrayView token(m_text.constData() + at, end - at);
        if (isOversizedInteger(token)) {
            replace(at, end, "\"");
            m_out.append(token).append('"');
        } else if (const auto beyond = beyondDouble(token)) {
            replace(at, end, *beyond);
        }
        return end;
    }

    // What stands for a number literal that a double cannot hold; nothing
    // for every other token.
    static std::optional<QByteArray> beyondDouble(QByteArrayView token)
    {
        // Plain integers always fit: those beyond 64 bits never get here.
        if (!token.contains('.') && !token.contains('e') && !token.contains('E'))
            return std::nullopt;
        bool fits = false;
        (void)token.toDouble(&fits);
        const std::optional<NumberLiteral> number = fits ? std::nullopt : numberLiteral(token);
        if (!number)
            return std::nullopt;
        if (isTooLarge(*number)) {
            const QByteArray text(unusableNumber.data() + 1, qsizetype(unusableNumber.size()) - 1);
            return "\"\\u0000" + text + '"';
        }
        // What a double rounds it to, as the fast reader does.
        return QByteArray(token.startsWith('-') ? "-0.0" : "0.0");
    }

    const QByteArray &m_text;
    QByteArray m_out;
    qsizetype m_copiedUpTo = 0;
};

bool startsAsContainer(const QByteArray &text)
{
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        return c == '{' || c == '[';
    }
    return false;
}

} // namespace

QByteArray strictJson(const QByteArray &text)
{
    return StrictJsonWriter(text).result();
}

std::optional<QJsonValue> parse(const QByteArray &text)
{
    const QByteArray safe = strictJson(text);
    // QJsonDocument reads only objects and arrays; a bare scalar is read as
    // the one element of an array.
    const bool wrapped = !startsAsContainer(safe);
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(wrapped ? '[' + safe + ']' : safe, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    if (wrapped) {
        const QJsonArray array = document.array();
        if (array.size() != 1)
            return std::nullopt;
        return array.first();
    }
    if (document.isObject())
        return QJsonValue(document.object());
    return QJsonValue(document.array());
}

bool isUnusable(const QJsonValue &value)
{
    return value.isString()
           && value.toString() == QLatin1StringView(unusableNumber.data(), qsizetype(unusableNumber.size()));
}

QString textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return isUnusable(value) ? QString() : value.toString();
    case QJsonValue::Double:
        // Whole numbers that fit 64 bits are held as integers and keep all
        // their digits here; toString() on a number would give "".
        return value.toVariant().toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

QString typeName(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return isUnusable(value) ? QStringLiteral("a number") : QStringLiteral("a string");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("missing");
}

} // namespace JsonReader
