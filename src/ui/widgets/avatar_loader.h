#pragma once

// Fetches the users' avatar pictures for the whole program: without blocking,
// each address once per run (concurrent requests share one download, a
// failure is remembered), kept in memory for the run, scaled down to what an
// avatar needs.
//
// The KORVEL server hands its avatar files only to a signed-in browser, which
// sends the access token as the cookie "accessToken". Requests to exactly the
// server's origin (scheme, host and port) carry that cookie; requests to any
// other host (gravatar) carry neither cookie nor authorisation, and a
// redirect to another origin does not take the cookie along.

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

class AvatarLoader : public QObject
{
    Q_OBJECT

public:
    enum class Status { Unknown, Loading, Loaded, Failed };

    static constexpr int defaultTimeoutMs = 15000;
    static constexpr int maximumRedirects = 5;
    // Pictures are kept at most this many pixels wide and high.
    static constexpr int maximumPictureSide = 256;

    explicit AvatarLoader(QObject *parent = nullptr);
    ~AvatarLoader() override;

    // The server address and the signed-in user's access token ("" when no
    // one is signed in). Forgets remembered failures: they may have been
    // refusals under the old sign-in.
    void setServerAuth(const QUrl &serverUrl, const QString &token);
    QUrl serverUrl() const { return m_serverUrl; }

    // An avatar address as the server sends it, made absolute against the
    // server address. Empty unless the result is an http or https address.
    QUrl resolve(const QString &address) const;

    Status status(const QUrl &url) const;
    // The picture when it is loaded. Otherwise a null pixmap, and the download
    // starts unless it runs already or failed before; loaded() or failed()
    // follows.
    QPixmap request(const QUrl &url);
    // The picture when it is loaded, without starting anything.
    QPixmap cached(const QUrl &url) const { return m_pictures.value(url); }

    // How long a download may stall before it counts as failed.
    void setTransferTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

signals:
    void loaded(const QUrl &url);
    void failed(const QUrl &url);
    // Another server or sign-in: pictures refused before may load now, and
    // relative addresses mean other pictures.
    void serverAuthChanged();

private:
    void fetch(const QUrl &original, const QUrl &url, int redirectsLeft);
    void finish(QNetworkReply *reply, const QUrl &original, int redirectsLeft);
    void fail(const QUrl &original);
    QNetworkRequest buildRequest(const QUrl &url) const;
    bool isServerOrigin(const QUrl &url) const;

    QNetworkAccessManager *m_network;
    QUrl m_serverUrl;
    QString m_token;
    QHash<QUrl, QPixmap> m_pictures;
    QSet<QUrl> m_loading;
    QSet<QUrl> m_failed;
    int m_timeoutMs = defaultTimeoutMs;
};
