// Avatar pictures over real HTTP on 127.0.0.1: one test server stands for the
// KORVEL server, a second one (another origin) for gravatar.

#include "core/models/models.h"
#include "support/test_server.h"
#include "ui/theme/app_theme.h"
#include "ui/widgets/avatar_loader.h"
#include "ui/widgets/avatar_painter.h"
#include "ui/widgets/avatar_widget.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using TestSupport::InjectedReply;
using TestSupport::TestServer;

namespace {

const QString token = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl");
const QColor accent(0xC8E600);

QByteArray png(const QColor &color, QSize size = QSize(8, 8))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

InjectedReply picture(const QColor &color, int delayMs = 0, QSize size = QSize(8, 8))
{
    InjectedReply reply;
    reply.status = 200;
    reply.body = png(color, size);
    reply.headers = {{"Content-Type", "image/png"}};
    reply.delayMs = delayMs;
    return reply;
}

QString address(const TestServer &server, const QString &path)
{
    return server.url().toString() + path;
}

QColor centreOf(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    return QColor(image.pixel(image.width() / 2, image.height() / 2));
}

// A point inside the circle but away from the initials.
QColor edgeOf(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    return QColor(image.pixel(image.width() / 2, 3));
}

User user(const QString &name, std::optional<QString> cover, std::optional<QString> url,
          std::optional<QString> gravatar)
{
    User u;
    u.id = QStringLiteral("1357158568008091269");
    u.name = name;
    if (cover || url)
        u.avatar = UserAvatar{url.value_or(QString()), cover};
    u.gravatarUrl = gravatar;
    return u;
}

} // namespace

class TestAvatars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void cookieOnlyForServerOrigin_data();
    void cookieOnlyForServerOrigin();
    void redirectDoesNotCarryCookieAway_data();
    void redirectDoesNotCarryCookieAway();
    void concurrentRequestsShareOneDownload();
    void failureIsRememberedUntilSignInChanges();
    void notAPictureFails();
    void stalledDownloadTimesOut();
    void onlyWebAddressesAreFetched_data();
    void onlyWebAddressesAreFetched();
    void largePictureIsScaledDown();
    void resolvesAgainstServerAddress_data();
    void resolvesAgainstServerAddress();

    void pictureRule_data();
    void pictureRule();
    void widgetShowsChosenPicture_data();
    void widgetShowsChosenPicture();
    void widgetShowsInitialsWhileLoadingAndOnFailure();
    void widgetWithoutUserShowsQuestionMark();
    void widgetLoadsAgainAfterSignIn();
    void painterDrawsForDelegates();

private:
    std::unique_ptr<TestServer> m_korvel;
    std::unique_ptr<TestServer> m_gravatar;
};

void TestAvatars::initTestCase()
{
    QApplication::setPalette(AppTheme::light().palette());
    m_korvel = std::make_unique<TestServer>();
    m_gravatar = std::make_unique<TestServer>();
    QVERIFY(m_korvel->start());
    QVERIFY(m_gravatar->start());
}

void TestAvatars::init()
{
    for (TestServer *server : {m_korvel.get(), m_gravatar.get()}) {
        server->clearInjections();
        server->clearRequests();
        server->inject("GET", QStringLiteral("/avatars/*"), picture(Qt::blue), -1);
    }
}

void TestAvatars::cookieOnlyForServerOrigin_data()
{
    QTest::addColumn<QUrl>("server");
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("toKorvel"); // else to the gravatar server
    QTest::addColumn<QByteArray>("cookie");
    const QUrl korvel = m_korvel->url();
    const QByteArray expected = "accessToken=" + token.toLatin1();
    QTest::newRow("server origin") << korvel << token << true << expected;
    QTest::newRow("server under a path") << QUrl(korvel.toString() + QStringLiteral("/korvel/")) << token << true
                                         << expected;
    QTest::newRow("other origin: another port") << korvel << token << false << QByteArray();
    QUrl byName = korvel;
    byName.setHost(QStringLiteral("localhost"));
    QTest::newRow("same port, other host name") << byName << token << true << QByteArray();
    QUrl secure = korvel;
    secure.setScheme(QStringLiteral("https"));
    QTest::newRow("same host and port, other scheme") << secure << token << true << QByteArray();
    QTest::newRow("no one signed in") << korvel << QString() << true << QByteArray();
    QTest::newRow("token that would break the header")
        << korvel << QStringLiteral("abc\r\nX-Injected: 1") << true << QByteArray();
}

void TestAvatars::cookieOnlyForServerOrigin()
{
    QFETCH(QUrl, server);
    QFETCH(QString, token);
    QFETCH(bool, toKorvel);
    QFETCH(QByteArray, cookie);
    AvatarLoader loader;
    loader.setServerAuth(server, token);
    TestServer &target = toKorvel ? *m_korvel : *m_gravatar;
    const QUrl url(address(target, QStringLiteral("/avatars/me.png")));
    QSignalSpy loaded(&loader, &AvatarLoader::loaded);
    QVERIFY(loader.request(url).isNull());
    QCOMPARE(loader.status(url), AvatarLoader::Status::Loading);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loaded.first().first().toUrl(), url);
    QCOMPARE(loader.status(url), AvatarLoader::Status::Loaded);
    QVERIFY(!loader.request(url).isNull());

    const auto requests = target.requests("GET", QStringLiteral("/avatars/me.png"));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().header("cookie"), cookie);
    QCOMPARE(requests.first().header("authorization"), QByteArray());
    QCOMPARE(requests.first().header("x-injected"), QByteArray());
}

void TestAvatars::redirectDoesNotCarryCookieAway_data()
{
    QTest::addColumn<bool>("toOtherOrigin");
    QTest::newRow("to another origin") << true;
    QTest::newRow("within the server") << false;
}

void TestAvatars::redirectDoesNotCarryCookieAway()
{
    QFETCH(bool, toOtherOrigin);
    TestServer &final = toOtherOrigin ? *m_gravatar : *m_korvel;
    m_korvel->redirect("GET", QStringLiteral("/moved/me.png"), QUrl(address(final, QStringLiteral("/avatars/b.png"))));
    AvatarLoader loader;
    loader.setServerAuth(m_korvel->url(), token);
    const QUrl url(address(*m_korvel, QStringLiteral("/moved/me.png")));
    QSignalSpy loaded(&loader, &AvatarLoader::loaded);
    loader.request(url);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loaded.first().first().toUrl(), url); // known by the address asked for

    const auto first = m_korvel->requests("GET", QStringLiteral("/moved/me.png"));
    QCOMPARE(first.size(), 1);
    QCOMPARE(first.first().header("cookie"), "accessToken=" + token.toLatin1());
    const auto second = final.requests("GET", QStringLiteral("/avatars/b.png"));
    QCOMPARE(second.size(), 1);
    QCOMPARE(second.first().header("cookie"), toOtherOrigin ? QByteArray() : "accessToken=" + token.toLatin1());
    QCOMPARE(second.first().header("authorization"), QByteArray());
}

void TestAvatars::concurrentRequestsShareOneDownload()
{
    m_gravatar->clearInjections();
    m_gravatar->inject("GET", QStringLiteral("/avatars/slow.png"), picture(Qt::red, 300), -1);
    AvatarLoader loader;
    const QUrl url(address(*m_gravatar, QStringLiteral("/avatars/slow.png")));
    QSignalSpy loaded(&loader, &AvatarLoader::loaded);
    QVERIFY(loader.request(url).isNull());
    QVERIFY(loader.request(url).isNull());
    QVERIFY(loaded.wait(10000));
    QVERIFY(!loader.request(url).isNull()); // from memory now
    QCOMPARE(loaded.count(), 1);
    // Both asks went out before the slow answer came: a second download
    // would have reached the server by now.
    QCOMPARE(m_gravatar->requests("GET", QStringLiteral("/avatars/slow.png")).size(), 1);
}

void TestAvatars::failureIsRememberedUntilSignInChanges()
{
    m_korvel->clearInjections();
    m_korvel->failNext("GET", QStringLiteral("/avatars/*"), 401, R"({"code":"E_UNAUTHORIZED"})", -1);
    AvatarLoader loader;
    loader.setServerAuth(m_korvel->url(), token);
    const QUrl url(address(*m_korvel, QStringLiteral("/avatars/me.png")));
    QSignalSpy failed(&loader, &AvatarLoader::failed);
    loader.request(url);
    QVERIFY(failed.wait(10000));
    QCOMPARE(loader.status(url), AvatarLoader::Status::Failed);
    for (int i = 0; i < 5; ++i) {
        QVERIFY(loader.request(url).isNull());
        QCOMPARE(loader.status(url), AvatarLoader::Status::Failed); // no new download
    }
    QCOMPARE(m_korvel->requests("GET", QStringLiteral("/avatars/me.png")).size(), 1);
    QCOMPARE(failed.count(), 1);

    // A new sign-in may be allowed what the old one was not.
    m_korvel->clearInjections();
    m_korvel->inject("GET", QStringLiteral("/avatars/*"), picture(Qt::blue), -1);
    loader.setServerAuth(m_korvel->url(), QStringLiteral("another-token"));
    QSignalSpy loaded(&loader, &AvatarLoader::loaded);
    loader.request(url);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(m_korvel->requests("GET", QStringLiteral("/avatars/me.png")).size(), 2);
}

void TestAvatars::notAPictureFails()
{
    m_gravatar->clearInjections();
    InjectedReply page;
    page.status = 200;
    page.body = "<html><body>Sign in</body></html>";
    page.headers = {{"Content-Type", "text/html"}};
    m_gravatar->inject("GET", QStringLiteral("/avatars/*"), page, -1);
    AvatarLoader loader;
    const QUrl url(address(*m_gravatar, QStringLiteral("/avatars/x.png")));
    QSignalSpy failed(&loader, &AvatarLoader::failed);
    loader.request(url);
    QVERIFY(failed.wait(10000));
    QCOMPARE(loader.status(url), AvatarLoader::Status::Failed);
}

void TestAvatars::stalledDownloadTimesOut()
{
    m_gravatar->clearInjections();
    m_gravatar->stallNext("GET", QStringLiteral("/avatars/*"), -1);
    AvatarLoader loader;
    loader.setTransferTimeout(300);
    const QUrl url(address(*m_gravatar, QStringLiteral("/avatars/x.png")));
    QSignalSpy failed(&loader, &AvatarLoader::failed);
    loader.request(url);
    QVERIFY(failed.wait(10000));
    QCOMPARE(loader.status(url), AvatarLoader::Status::Failed);
}

void TestAvatars::onlyWebAddressesAreFetched_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::newRow("local file") << QUrl(QStringLiteral("file:///etc/passwd"));
    QTest::newRow("resource") << QUrl(QStringLiteral("qrc:/icons/add.svg"));
    QTest::newRow("data") << QUrl(QStringLiteral("data:image/png;base64,iVBORw0KGgo="));
    QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://127.0.0.1/a.png"));
    QTest::newRow("empty") << QUrl();
}

void TestAvatars::onlyWebAddressesAreFetched()
{
    QFETCH(QUrl, url);
    AvatarLoader loader;
    QVERIFY(loader.request(url).isNull());
    QCOMPARE(loader.status(url), AvatarLoader::Status::Failed);
    QVERIFY(loader.resolve(url.toString()).isEmpty());
}

void TestAvatars::largePictureIsScaledDown()
{
    m_gravatar->clearInjections();
    m_gravatar->inject("GET", QStringLiteral("/avatars/*"), picture(Qt::green, 0, QSize(2000, 1000)), -1);
    AvatarLoader loader;
    const QUrl url(address(*m_gravatar, QStringLiteral("/avatars/big.png")));
    QSignalSpy loaded(&loader, &AvatarLoader::loaded);
    loader.request(url);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loader.cached(url).size(), QSize(256, 128));
}

void TestAvatars::resolvesAgainstServerAddress_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    const QString server = QStringLiteral("https://korvel.example.com");
    const QString prefixed = QStringLiteral("https://example.com/korvel");
    QTest::newRow("absolute") << server << QStringLiteral("https://cdn.example.net/a.png")
                              << QStringLiteral("https://cdn.example.net/a.png");
    QTest::newRow("root-relative") << server << QStringLiteral("/user-avatars/1/cover-180.jpg")
                                   << QStringLiteral("https://korvel.example.com/user-avatars/1/cover-180.jpg");
    QTest::newRow("relative under a path") << prefixed << QStringLiteral("user-avatars/1.jpg")
                                           << QStringLiteral("https://example.com/korvel/user-avatars/1.jpg");
    QTest::newRow("root-relative under a path") << prefixed << QStringLiteral("/user-avatars/1.jpg")
                                                << QStringLiteral("https://example.com/user-avatars/1.jpg");
    QTest::newRow("scheme-relative") << server << QStringLiteral("//www.gravatar.com/avatar/abc")
                                     << QStringLiteral("https://www.gravatar.com/avatar/abc");
    QTest::newRow("blank") << server << QStringLiteral("  ") << QString();
    QTest::newRow("script") << server << QStringLiteral("javascript:alert(1)") << QString();
    QTest::newRow("relative without server") << QString() << QStringLiteral("/a.png") << QString();
}

void TestAvatars::resolvesAgainstServerAddress()
{
    QFETCH(QString, server);
    QFETCH(QString, address);
    QFETCH(QString, expected);
    AvatarLoader loader;
    loader.setServerAuth(QUrl(server), token);
    QCOMPARE(loader.resolve(address), expected.isEmpty() ? QUrl() : QUrl(expected));
}

void TestAvatars::pictureRule_data()
{
    QTest::addColumn<User>("user");
    QTest::addColumn<QString>("expected");
    const QString cover = QStringLiteral("/avatars/cover.png");
    const QString url = QStringLiteral("/avatars/url.png");
    const QString gravatar = QStringLiteral("https://gravatar.example/avatar/abc");
    QTest::newRow("cover180 first") << user(QStringLiteral("Ann"), cover, url, gravatar) << cover;
    QTest::newRow("then the avatar's url") << user(QStringLiteral("Ann"), std::nullopt, url, gravatar) << url;
    QTest::newRow("then gravatar") << user(QStringLiteral("Ann"), std::nullopt, std::nullopt, gravatar) << gravatar;
    QTest::newRow("none") << user(QStringLiteral("Ann"), std::nullopt, std::nullopt, std::nullopt) << QString();
    QTest::newRow("empty cover180 counts as absent") << user(QStringLiteral("Ann"), QString(), url, gravatar) << url;
    QTest::newRow("empty avatar falls to gravatar")
        << user(QStringLiteral("Ann"), QString(), QString(), gravatar) << gravatar;
    QTest::newRow("empty gravatar is none") << user(QStringLiteral("Ann"), std::nullopt, std::nullopt, QString())
                                           << QString();
}

void TestAvatars::pictureRule()
{
    QFETCH(User, user);
    QFETCH(QString, expected);
    QCOMPARE(AvatarPainter::pictureAddress(user), expected);
}

void TestAvatars::widgetShowsChosenPicture_data()
{
    QTest::addColumn<bool>("hasCover");
    QTest::addColumn<bool>("hasUrl");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("cover180 over url and gravatar") << true << true << QColor(Qt::red);
    QTest::newRow("url over gravatar") << false << true << QColor(Qt::green);
    QTest::newRow("gravatar last") << false << false << QColor(Qt::blue);
}

void TestAvatars::widgetShowsChosenPicture()
{
    QFETCH(bool, hasCover);
    QFETCH(bool, hasUrl);
    QFETCH(QColor, expected);
    // Slow enough that the widget is on screen before any picture arrives.
    m_korvel->clearInjections();
    m_korvel->inject("GET", QStringLiteral("/avatars/cover.png"), picture(Qt::red, 200), -1);
    m_korvel->inject("GET", QStringLiteral("/avatars/url.png"), picture(Qt::green, 200), -1);
    m_gravatar->clearInjections();
    m_gravatar->inject("GET", QStringLiteral("/avatars/g.png"), picture(Qt::blue, 200), -1);
    AvatarLoader loader;
    loader.setServerAuth(m_korvel->url(), token);
    const User who = user(QStringLiteral("Anna Maria"), hasCover ? std::optional(QStringLiteral("/avatars/cover.png")) : std::nullopt,
                          hasUrl ? std::optional(QStringLiteral("/avatars/url.png")) : std::nullopt,
                          address(*m_gravatar, QStringLiteral("/avatars/g.png")));
    struct CountingAvatar : AvatarWidget {
        using AvatarWidget::AvatarWidget;
        int paints = 0;
        void paintEvent(QPaintEvent *event) override
        {
            ++paints;
            AvatarWidget::paintEvent(event);
        }
    } avatar(loader);
    avatar.setDiameter(36);
    avatar.resize(avatar.sizeHint());
    avatar.setUser(who);
    avatar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&avatar));
    QVERIFY(!avatar.isShowingPicture());
    const int paintsWhileLoading = avatar.paints;
    QTRY_VERIFY(avatar.isShowingPicture());
    QTRY_VERIFY(avatar.paints > paintsWhileLoading); // repainted by itself when it arrived
    QCOMPARE(centreOf(&avatar), expected);
    // Only the chosen picture was fetched.
    const int fetched = m_korvel->requests().size() + m_gravatar->requests().size();
    QCOMPARE(fetched, 1);
}

void TestAvatars::widgetShowsInitialsWhileLoadingAndOnFailure()
{
    m_korvel->clearInjections();
    InjectedReply slowFailure;
    slowFailure.status = 404;
    slowFailure.body = R"({"code":"E_NOT_FOUND"})";
    slowFailure.delayMs = 300;
    m_korvel->inject("GET", QStringLiteral("/avatars/*"), slowFailure, -1);
    AvatarLoader loader;
    loader.setServerAuth(m_korvel->url(), token);
    AvatarWidget avatar(loader);
    avatar.resize(avatar.sizeHint());
    avatar.setUser(user(QStringLiteral("Anna Maria Berg"), QStringLiteral("/avatars/gone.png"), std::nullopt,
                        std::nullopt));
    avatar.show();
    QCOMPARE(avatar.initials(), QStringLiteral("AM"));
    QCOMPARE(loader.status(avatar.pictureUrl()), AvatarLoader::Status::Loading);
    QVERIFY(!avatar.isShowingPicture());
    QCOMPARE(edgeOf(&avatar), accent);

    QSignalSpy failed(&loader, &AvatarLoader::failed);
    QVERIFY(failed.wait(10000));
    QVERIFY(!avatar.isShowingPicture());
    QCOMPARE(edgeOf(&avatar), accent);
    // The initials are drawn in dark text on the accent.
    const QImage image = avatar.grab().toImage();
    bool dark = false;
    for (int x = 0; x < image.width() && !dark; ++x)
        dark = QColor(image.pixel(x, image.height() / 2)).lightness() < 80;
    QVERIFY(dark);
}

// The account's picture was asked for before the sign-in reached the loader
// and refused; once it does, the picture shows without a restart.
void TestAvatars::widgetLoadsAgainAfterSignIn()
{
    m_korvel->clearInjections();
    m_korvel->failNext("GET", QStringLiteral("/avatars/*"), 401, R"({"code":"E_UNAUTHORIZED"})", 1);
    AvatarLoader loader;
    loader.setServerAuth(m_korvel->url(), QString());
    AvatarWidget avatar(loader);
    avatar.resize(avatar.sizeHint());
    QSignalSpy failed(&loader, &AvatarLoader::failed);
    avatar.setUser(user(QStringLiteral("Anna Maria Berg"), QStringLiteral("/avatars/me.png"), std::nullopt,
                        std::nullopt));
    QVERIFY(failed.wait(10000));
    QVERIFY(!avatar.isShowingPicture());

    m_korvel->inject("GET", QStringLiteral("/avatars/*"), picture(Qt::blue), -1);
    loader.setServerAuth(m_korvel->url(), token);
    QTRY_VERIFY_WITH_TIMEOUT(avatar.isShowingPicture(), 10000);
    QCOMPARE(m_korvel->requests("GET", QStringLiteral("/avatars/me.png")).size(), 2);
}

void TestAvatars::widgetWithoutUserShowsQuestionMark()
{
    AvatarLoader loader;
    AvatarWidget avatar(loader);
    QCOMPARE(avatar.sizeHint(), QSize(36, 36));
    QCOMPARE(avatar.initials(), QStringLiteral("?"));
    QVERIFY(avatar.pictureUrl().isEmpty());
    avatar.setUser(user(QStringLiteral("bob"), std::nullopt, std::nullopt, std::nullopt));
    QCOMPARE(avatar.initials(), QStringLiteral("B"));
    QVERIFY(avatar.pictureUrl().isEmpty()); // neither avatar nor gravatar: nothing to fetch
    avatar.clearUser();
    QCOMPARE(avatar.initials(), QStringLiteral("?"));
}

// The cards list draws its members' avatars from a delegate: the painter
// starts the download and the list repaints when the picture is there.
void TestAvatars::painterDrawsForDelegates()
{
    AvatarLoader loader;
    loader.setServerAuth(m_korvel->url(), token);
    const User member = user(QStringLiteral("Cleo"), std::nullopt, QStringLiteral("/avatars/cleo.png"), std::nullopt);

    struct Canvas : QWidget {
        int paints = 0;
        void paintEvent(QPaintEvent *) override { ++paints; }
    } canvas;
    canvas.resize(50, 50);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    AvatarPainter::repaintOnLoad(&canvas, &loader);

    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        AvatarPainter::paint(&painter, QRectF(0, 0, 24, 24), member, 10, &loader);
    }
    QCOMPARE(QColor(image.pixel(12, 2)), accent); // initials while loading
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);         // a circle: the corners stay clear

    const int paintsBefore = canvas.paints;
    QSignalSpy loaded(&loader, &AvatarLoader::loaded);
    QVERIFY(loaded.wait(10000));
    QTRY_VERIFY(canvas.paints > paintsBefore);
    {
        QPainter painter(&image);
        AvatarPainter::paint(&painter, QRectF(0, 0, 24, 24), member, 10, &loader);
    }
    QCOMPARE(QColor(image.pixel(12, 12)), QColor(Qt::blue));
    QCOMPARE(m_korvel->requests("GET", QStringLiteral("/avatars/cleo.png")).size(), 1);
}

QTEST_MAIN(TestAvatars)
#include "tst_avatars.moc"
