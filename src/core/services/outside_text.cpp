/*
 * Prepares outside text for display: cutting it to a length, stripping markup tags, and wrapping
 * it in a first-strong isolate (U+2068 … U+2069). isolated wraps only text that holds direction
 * controls, and hands it to isolatedPart. isolatedPart rebalances the isolates inside the text
 * before adding the outer pair.
 */
#include "core/services/outside_text.h"

#include <QRegularExpression>

#include <algorithm>

namespace OutsideText {
namespace {

bool isIsolateStart(QChar c)
{
    // U+2066 to U+2068 open an isolate; U+2069 closes one.
    return c.unicode() >= 0x2066 && c.unicode() <= 0x2068;
}

} // namespace

QString bounded(const QString &text, qsizetype maxChars)
{
    if (text.size() <= maxChars)
        return text;
    // For example, maxChars 5 on "abcdefg" gives "abcde…", six characters, since the ellipsis
    // comes on top of maxChars.
    qsizetype cut = maxChars;
    // Never split a surrogate pair.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

QString withoutMarkup(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("<[!/?a-zA-Z][^<>]*>?"));
    if (!text.contains(tag))
        return text;
    // Script and style blocks go with their content; an unclosed one runs to the end of the text.
    static const QRegularExpression hidden(QStringLiteral("<(script|style)\\b.*?(</\\1\\s*>|$)"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    QString plain = text;
    plain.remove(hidden);
    // Each tag becomes a space so that words on both sides stay apart; simplified then collapses
    // the runs.
    plain.replace(tag, QStringLiteral(" "));
    return plain.simplified();
}

bool hasDirectionControls(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F
            || u == 0x061C;
    });
}

QString isolated(const QString &text)
{
    if (!hasDirectionControls(text))
        return text;
    return isolatedPart(text);
}

QString isolatedPart(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Isolates inside are balanced: a closing mark without an opening one
    // would end ours early, and one left open would take our closing mark.
    QString result(QChar(0x2068));
    result.reserve(text.size() + 2);
    int open = 0;
    for (const QChar c : text) {
        if (isIsolateStart(c)) {
            ++open;
        } else if (c.unicode() == 0x2069) {
            // A closer with nothing open is dropped, so it cannot end the outer isolate early.
            if (open == 0)
                continue;
            --open;
        }
        result.append(c);
    }
    // One closer for each isolate still open, plus one for the outer U+2068: "a", U+2067, "b"
    // gives U+2068 a U+2067 b U+2069 U+2069.
    result.append(QString(open + 1, QChar(0x2069)));
    return result;
}

} // namespace OutsideText
