#include "core/models/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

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

bool isHighSurrogate(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Rewrites, in one pass, what strict JSON readers refuse or misread:
// integer literals beyond 64 bits become strings of their digits, and
// "\uXXXX" escapes of unpaired surrogates become U+FFFD. Returns the text
// itself (no copy) when there is nothing to rewrite, the usual case.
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
        }
        return end;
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

QString textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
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
        return QStringLiteral("a string");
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
