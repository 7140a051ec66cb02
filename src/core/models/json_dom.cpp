#include "core/models/json_dom.h"

#include "core/models/json_reader.h"

#include <QLocale>

namespace JsonDom {

Value Value::operator[](std::string_view key) const
{
    if (!isObject())
        return {};
    simdjson::dom::element member;
    if (m_element.get_object().value_unsafe().at_key(key).get(member) != simdjson::SUCCESS)
        return {};
    return Value(member);
}

qsizetype Value::count() const
{
    simdjson::dom::array elements;
    if (!m_present || m_element.get_array().get(elements) != simdjson::SUCCESS)
        return 0;
    return qsizetype(elements.size());
}

bool Value::isUnusable() const
{
    std::string_view text;
    return m_present && m_element.get_string().get(text) == simdjson::SUCCESS
           && text == JsonReader::unusableNumber;
}

QString Value::textForm() const
{
    if (!m_present || isUnusable())
        return {};
    switch (m_element.type()) {
    case simdjson::dom::element_type::STRING: {
        const std::string_view text = m_element.get_string().value_unsafe();
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    case simdjson::dom::element_type::INT64:
        return QString::number(m_element.get_int64().value_unsafe());
    case simdjson::dom::element_type::UINT64:
        return QString::number(m_element.get_uint64().value_unsafe());
    case simdjson::dom::element_type::DOUBLE:
        // As QJsonValue::toVariant().toString() writes a double.
        return QString::number(m_element.get_double().value_unsafe(), 'g',
                               QLocale::FloatingPointShortest);
    case simdjson::dom::element_type::BOOL:
        return m_element.get_bool().value_unsafe() ? QStringLiteral("true") : QStringLiteral("false");
    case simdjson::dom::element_type::ARRAY:
    case simdjson::dom::element_type::OBJECT:
        return QString::fromStdString(simdjson::minify(m_element));
    case simdjson::dom::element_type::NULL_VALUE:
        break;
    }
    return {};
}

QString Value::typeName() const
{
    if (!m_present)
        return QStringLiteral("missing");
    switch (m_element.type()) {
    case simdjson::dom::element_type::STRING:
        return isUnusable() ? QStringLiteral("a number") : QStringLiteral("a string");
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE:
        return QStringLiteral("a number");
    case simdjson::dom::element_type::BOOL:
        return QStringLiteral("a boolean");
    case simdjson::dom::element_type::ARRAY:
        return QStringLiteral("an array");
    case simdjson::dom::element_type::OBJECT:
        return QStringLiteral("an object");
    case simdjson::dom::element_type::NULL_VALUE:
        break;
    }
    return QStringLiteral("null");
}

Document::Document()
    : m_parser(std::make_unique<simdjson::dom::parser>())
{
}

Document::Document(Document &&) noexcept = default;
Document &Document::operator=(Document &&) noexcept = default;
Document::~Document() = default;

bool Document::parseInPlace(const QByteArray &text)
{
    // simdjson reads up to SIMDJSON_PADDING bytes past the end; give it a
    // padded copy unless the array's own spare capacity already covers that.
    // The tree keeps copies of its strings, so the text is not needed later.
    QByteArray padded = text;
    if (padded.capacity() - padded.size() < qsizetype(simdjson::SIMDJSON_PADDING))
        padded.reserve(padded.size() + qsizetype(simdjson::SIMDJSON_PADDING));
    simdjson::dom::element root;
    const simdjson::error_code result =
        m_parser->parse(padded.constData(), size_t(padded.size()), false).get(root);
    if (result != simdjson::SUCCESS)
        return false;
    m_root = Value(root);
    return true;
}

std::optional<Document> Document::parse(const QByteArray &text)
{
    Document document;
    if (document.parseInPlace(text))
        return document;
    // The rare reply that simdjson refuses whole for one value in it: an
    // integer beyond 64 bits, a number beyond a double, an escape of an
    // unpaired surrogate, a string that is not UTF-8.
    const QByteArray strict = JsonReader::strictJson(text);
    if (strict.isSharedWith(text) || !document.parseInPlace(strict))
        return std::nullopt;
    return document;
}

} // namespace JsonDom
