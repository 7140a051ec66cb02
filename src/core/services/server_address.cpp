#include "core/services/server_address.h"

#include <QRegularExpression>

namespace ServerAddress {

QString fromTyped(const QString &text)
{
    static const QRegularExpression doubledScheme(QStringLiteral("^https?://\\s*(?=https?://)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    QString address = text.trimmed();
    while (true) {
        const QRegularExpressionMatch match = doubledScheme.match(address);
        if (!match.hasMatch())
            return address;
        address.remove(0, match.capturedLength());
    }
}

QString withoutTrailingSlashes(QString address)
{
    static const QRegularExpression trailingSlashes(QStringLiteral("/+$"));
    return address.remove(trailingSlashes);
}

bool isUsable(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

bool isDotSegment(const QString &id)
{
    return id == QLatin1String(".") || id == QLatin1String("..");
}

QUrl cardWebAddress(const QString &serverUrl, const QString &cardId)
{
    if (serverUrl.isEmpty() || cardId.isEmpty() || isDotSegment(cardId))
        return {};
    QUrl url(serverUrl);
    if (!url.isValid())
        return {};
    // "/" "?" "#" and every other reserved character in the id stay encoded,
    // so the id cannot leave its segment.
    const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(cardId));
    url.setPath(withoutTrailingSlashes(url.path(QUrl::FullyEncoded)) + QStringLiteral("/cards/") + segment,
                QUrl::TolerantMode);
    return url;
}

} // namespace ServerAddress
