/*
 * Downloads avatar pictures through one QNetworkAccessManager and files each address in one of
 * three places: m_loading while its download runs, m_pictures once decoded, m_failed after any
 * failure. request() is the entry point. fetch() sends a request made by buildRequest(), and
 * finish() handles the reply; finish() follows a redirect by calling fetch() again with one hop
 * fewer allowed, and files the result under the address first asked for. Decoded pictures are
 * bounded by maximumPictureSide. setServerAuth() changes which requests carry the token cookie and
 * clears the failures so those addresses are tried again.
 */
#include "ui/widgets/avatar_loader.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Rejects relative and hostless addresses and every scheme other than http and https.
bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

int effectivePort(const QUrl &url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

// A cookie value may hold only these characters; anything else could break
// out of the header, so such a token is not sent at all.
bool isCookieValue(const QString &value)
{
    return std::all_of(value.begin(), value.end(), [](QChar c) {
        const char16_t u = c.unicode();
        // Only printable ASCII 0x21 to 0x7E, minus quote, comma, semicolon and backslash; because
        // of that, toLatin1() in buildRequest loses nothing.
        return u >= 0x21 && u <= 0x7E && u != u'"' && u != u',' && u != u';' && u != u'\\';
    });
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QPixmap decode(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the file.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const int side = AvatarLoader::maximumPictureSide;
    // A 1024×512 file is read as 256×128; a 200×300 file is read as it is.
    if (size.isValid() && (size.width() > side || size.height() > side))
        reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.width() > side || image.height() > side) // formats that cannot scale while reading
        image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(std::move(image));
}

} // namespace

AvatarLoader::AvatarLoader(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    // Redirects are followed by hand, so that each hop gets the cookie rule
    // of its own origin.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

AvatarLoader::~AvatarLoader() = default;

void AvatarLoader::setServerAuth(const QUrl &serverUrl, const QString &token)
{
    m_serverUrl = serverUrl;
    m_token = token;
    m_failed.clear();
    Q_EMIT serverAuthChanged();
}

QUrl AvatarLoader::resolve(const QString &address) const
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    QUrl url(trimmed);
    // Absolute addresses stay as they are; a relative one with no valid server stays relative and
    // is rejected below.
    if (url.isRelative() && m_serverUrl.isValid()) {
        // The server may live under a path ("https://host/korvel"): resolve
        // "a/b.png" below it, not beside it.
        QUrl base = m_serverUrl;
        if (!base.path().endsWith(u'/'))
            base.setPath(base.path() + u'/');
        url = base.resolved(url);
    }
    return isWebAddress(url) ? url : QUrl();
}

AvatarLoader::Status AvatarLoader::status(const QUrl &url) const
{
    if (m_pictures.contains(url))
        return Status::Loaded;
    if (m_loading.contains(url))
        return Status::Loading;
    if (m_failed.contains(url))
        return Status::Failed;
    return Status::Unknown;
}

QPixmap AvatarLoader::request(const QUrl &url)
{
    if (const auto found = m_pictures.constFind(url); found != m_pictures.constEnd())
        return *found;
    // One download per address; a failure is not retried until setServerAuth() clears m_failed.
    if (m_loading.contains(url) || m_failed.contains(url))
        return {};
    if (!isWebAddress(url)) {
        // Marked failed at once, without emitting failed().
        m_failed.insert(url);
        return {};
    }
    m_loading.insert(url);
    // On the first hop, the original address and the fetched address are the same.
    fetch(url, url, maximumRedirects);
    return {};
}

void AvatarLoader::fetch(const QUrl &original, const QUrl &url, int redirectsLeft)
{
    QNetworkReply *reply = m_network->get(buildRequest(url));
    connect(reply, &QNetworkReply::finished, this, [this, reply, original, redirectsLeft] {
        // deleteLater() keeps the reply valid while finish() reads it.
        reply->deleteLater();
        finish(reply, original, redirectsLeft);
    });
}

void AvatarLoader::finish(QNetworkReply *reply, const QUrl &original, int redirectsLeft)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (isRedirect(status)) {
        // A relative Location is resolved against the address that answered.
        const QUrl target = reply->url().resolved(reply->header(QNetworkRequest::LocationHeader).toUrl());
        // A redirect from https to anything else is refused.
        const bool downgrade = reply->url().scheme() == QLatin1String("https")
                               && target.scheme() != QLatin1String("https");
        // With redirectsLeft starting at 5, up to five redirects are followed, six requests in
        // all; a sixth redirect fails.
        if (redirectsLeft > 0 && isWebAddress(target) && !downgrade)
            fetch(original, target, redirectsLeft - 1);
        else
            fail(original);
        return;
    }
    // Covers network errors, transfer timeouts and non-redirect error replies.
    if (reply->error() != QNetworkReply::NoError) {
        fail(original);
        return;
    }
    const QPixmap picture = decode(reply->readAll());
    if (picture.isNull()) {
        fail(original);
        return;
    }
    // Success is filed under the original address, whatever redirects led to the picture.
    m_loading.remove(original);
    m_pictures.insert(original, picture);
    emit loaded(original);
}

void AvatarLoader::fail(const QUrl &original)
{
    m_loading.remove(original);
    m_failed.insert(original);
    emit failed(original);
}

QNetworkRequest AvatarLoader::buildRequest(const QUrl &url) const
{
    QNetworkRequest request(url);
    // Counts a stall in the transfer, not the total time.
    request.setTransferTimeout(m_timeoutMs);
    // Nothing from a cookie jar or an earlier authentication goes out, and
    // nothing a server sets is kept: the only credential is the one below.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    // A token that is empty or has a forbidden character sends no Cookie header at all.
    if (isServerOrigin(url) && !m_token.isEmpty() && isCookieValue(m_token))
        request.setRawHeader("Cookie", "accessToken=" + m_token.toLatin1());
    return request;
}

bool AvatarLoader::isServerOrigin(const QUrl &url) const
{
    // Host names are compared without case; scheme and effective port must match exactly.
    return isWebAddress(m_serverUrl) && url.scheme() == m_serverUrl.scheme()
           && url.host().compare(m_serverUrl.host(), Qt::CaseInsensitive) == 0
           && effectivePort(url) == effectivePort(m_serverUrl);
}
