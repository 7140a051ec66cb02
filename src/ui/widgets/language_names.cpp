/*
 * Holds the offered language codes with their native names in one static list, built on first use.
 * nameOf() scans that list in order and returns an empty string for any code not in it.
 */
#include "ui/widgets/language_names.h"

namespace LanguageNames {

const QList<Entry> &entries()
{
    // Built once and returned by reference, so every caller shares the same list.
    static const QList<Entry> languages{
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("es"), QStringLiteral("Español")},
        {QStringLiteral("fr"), QStringLiteral("Français")},
        {QStringLiteral("it"), QStringLiteral("Italiano")},
        {QStringLiteral("pl"), QStringLiteral("Polski")},
        {QStringLiteral("pt"), QStringLiteral("Português")},
        {QStringLiteral("ru"), QStringLiteral("Русский")},
    };
    return languages;
}

QString nameOf(const QString &code)
{
    for (const Entry &entry : entries()) {
        if (entry.code == code)
            return entry.name;
    }
    return {};
}

} // namespace LanguageNames
