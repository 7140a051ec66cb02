#pragma once

#include <QByteArray>
#include <QString>

#include <simdjson.h>

#include <memory>
#include <optional>
#include <string_view>

// A fast, read-only JSON tree for server replies, on simdjson. Replies of
// thousands of cards are read many times faster than through QJsonDocument,
// and with a fraction of its memory.
namespace JsonDom {

// One value inside a Document (or a missing one). Cheap to copy; valid while
// its Document lives.
class Value
{
public:
    Value() = default; // missing
    explicit Value(simdjson::dom::element element) : m_element(element), m_present(true) {}

    bool isMissing() const { return !m_present; }
    bool isNull() const { return m_present && m_element.is_null(); }
    bool isMissingOrNull() const { return !m_present || m_element.is_null(); }
    bool isObject() const { return m_present && m_element.is_object(); }
    bool isArray() const { return m_present && m_element.is_array(); }
    bool isBool() const { return m_present && m_element.is_bool(); }
    bool toBool() const { return isBool() && m_element.get_bool().value_unsafe(); }
    // A number no double can hold (see JsonReader::unusableNumber).
    bool isUnusable() const;

    // The member `key` of an object; missing when there is none or this is
    // not an object.
    Value operator[](std::string_view key) const;

    // The number of elements of an array (0 for anything else).
    qsizetype count() const;

    // Calls `visit` with every element of an array, in order.
    template<typename Visitor>
    void forEachElement(Visitor &&visit) const
    {
        simdjson::dom::array elements;
        if (!m_present || m_element.get_array().get(elements) != simdjson::SUCCESS)
            return;
        for (const simdjson::dom::element element : elements)
            visit(Value(element));
    }

    // The same text form as JsonReader::textForm ("" for missing, null and
    // unusable numbers).
    QString textForm() const;
    // "a string", "an object", ..., "null", "missing".
    QString typeName() const;

private:
    simdjson::dom::element m_element;
    bool m_present = false;
};

// A parsed reply. Integers of any size keep all their digits (those beyond
// 64 bits are read as strings); a number beyond a double's range is
// unusable; an escape of an unpaired surrogate and bytes of a string that
// are not UTF-8 read as U+FFFD (see JsonReader::strictJson).
class Document
{
public:
    // Nothing when the text is not JSON.
    static std::optional<Document> parse(const QByteArray &text);

    Document(Document &&) noexcept;
    Document &operator=(Document &&) noexcept;
    ~Document();

    Value root() const { return m_root; }

private:
    Document();
    bool parseInPlace(const QByteArray &text);

    std::unique_ptr<simdjson::dom::parser> m_parser;
    Value m_root;
};

} // namespace JsonDom
