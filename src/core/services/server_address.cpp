/*
 * Cleans up server addresses as they are typed and builds card page URLs from them. fromTyped and
 * withDefaultScheme tidy and complete the text, while isUsable and isLocalNetwork judge an
 * address. cardWebAddress appends the encoded card id to the server's path, with help from
 * withoutTrailingSlashes and isDotSegment.
 */
#include "core/services/server_address.h"

#include <QHostAddress>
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

bool hasScheme(const QString &text)
{
    // Leading whitespace is allowed, so untrimmed text still counts as having a scheme.
    static const QRegularExpression scheme(QStringLiteral("^\\s*[a-z][a-z0-9+.-]*://"),
                                           QRegularExpression::CaseInsensitiveOption);
    return scheme.match(text).hasMatch();
}

QString withDefaultScheme(const QString &text)
{
    const QString address = fromTyped(text);
    if (address.isEmpty() || hasScheme(address))
        return address;
    return QStringLiteral("https://") + address;
}

QString asPlainHttp(const QString &address)
{
    QUrl url(address);
    // Only the scheme changes; the port, path and query are kept.
    url.setScheme(QStringLiteral("http"));
    return url.toString();
}

bool isLocalNetwork(const QString &address)
{
    const QString host = QUrl(address).host().toLower();
    if (host.isEmpty())
        return false;
    // A host that parses as an IP address is judged by its address ranges, and any other host by
    // its name.
    const QHostAddress ip(host);
    if (!ip.isNull()) {
        static const QList<QPair<QHostAddress, int>> privateRanges{
            QHostAddress::parseSubnet(QStringLiteral("10.0.0.0/8")),
            QHostAddress::parseSubnet(QStringLiteral("172.16.0.0/12")),
            QHostAddress::parseSubnet(QStringLiteral("192.168.0.0/16")),
        };
        // Loopback, link-local and the IPv6 local ranges are checked first; the IPv4 private
        // ranges are checked below.
        if (ip.isLoopback() || ip.isLinkLocal() || ip.isUniqueLocalUnicast() || ip.isSiteLocal())
            return true;
        for (const auto &[network, prefix] : privateRanges) {
            if (ip.isInSubnet(network, prefix))
                return true;
        }
        return false;
    }
    static const QStringList localSuffixes{QStringLiteral(".localhost"), QStringLiteral(".local"),
                                           QStringLiteral(".lan"), QStringLiteral(".home.arpa"),
                                           QStringLiteral(".internal")};
    if (!host.contains(QLatin1Char('.')))
        return true; // "localhost", "nas", a name the local resolver knows
    for (const QString &suffix : localSuffixes) {
        // The leading dot means only whole trailing labels match: "nas.lan" counts, "x.catalan"
        // does not.
        if (host.endsWith(suffix))
            return true;
    }
    return false;
}

QString withoutTrailingSlashes(QString address)
{
    static const QRegularExpression trailingSlashes(QStringLiteral("/+$"));
    return address.remove(trailingSlashes);
}

bool isUsable(const QString &address)
{
    // StrictMode makes an address with invalid characters fail isValid instead of being repaired.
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
