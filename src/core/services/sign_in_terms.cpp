/*
 * Picks the first offered language tag whose primary subtag matches the program's, ignoring case.
 * For example, "pt_BR" becomes "pt" and picks a first-listed "PT-br".
 */
#include "core/services/sign_in_terms.h"

#include <QRegularExpression>

std::optional<QString> chooseTermsLanguage(const QStringList &offered, const QString &languageCode)
{
    static const QRegularExpression languageTag(QStringLiteral("^([A-Za-z]{2,3})([-_][A-Za-z0-9]{1,8})*$"));
    const QString wanted = languageCode.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
    // An empty code chooses nothing.
    if (wanted.isEmpty())
        return std::nullopt;
    for (const QString &tag : offered) {
        const QRegularExpressionMatch match = languageTag.match(tag);
        if (match.hasMatch() && match.captured(1).compare(wanted, Qt::CaseInsensitive) == 0)
            return tag;
    }
    return std::nullopt;
}
