/*
 * Tests the application's theme: the fixed colours and sizes of the light and dark AppTheme, their
 * palettes and style sheets as drawn into a small window, the WCAG contrast of every colour pair,
 * the ThemeController's cross-fade overlays and its modes, and the native system colour scheme as
 * read from a fake xdg-desktop-portal. main starts a private dbus-daemon and points
 * DBUS_SESSION_BUS_ADDRESS at it before any test runs, and privateBus keeps its address for the
 * rest of the file. Each FakePortal connects to that bus under a name of its own, claims the
 * portal service and answers Settings calls from its own thread. Tests that need a portal create
 * it before calling nativeSystemColorScheme, and set the platform palette first wherever the
 * fallback decides. flushBus lets a test wait for signals that are expected to change nothing.
 */
#include "platform/native_color_scheme.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/color_contrast.h"
#include "ui/theme/theme_controller.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

namespace {

// The bus name, object path, interface, settings namespace and key that the fake Settings object
// answers for and that its SettingChanged signal carries; overlayName is the object name the tests
// look for among a window's children while a fade runs.
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString overlayName = QStringLiteral("themeTransitionOverlay");

// Values of the portal's color-scheme setting as the fake serves them; the test tables pair 1 with
// a dark result, 2 with a light one, and 0 or an unlisted value such as 7 with whatever the
// platform palette says.
constexpr uint noPreference = 0;
constexpr uint preferDark = 1;
constexpr uint preferLight = 2;

// A session bus of the test's own, started before anything asks for the
// session bus: the real portal of a desktop session must not answer here, and
// a headless test run has none. No service directories, so nothing is
// activated behind the test's back.
class PrivateSessionBus
{
public:
    // Writes a bus configuration into the temporary directory, starts dbus-daemon with it and
    // reads back the address it listens on; every failure returns early with m_address left empty,
    // which main treats as fatal.
    PrivateSessionBus()
    {
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!m_dir.isValid() || !file.open(QIODevice::WriteOnly))
            return;
        // The policy lets any connection own any name and send anywhere, so each FakePortal can
        // claim the portal service and the impostor test can send its own signal; listening in the
        // temporary directory keeps the socket out of any other session.
        file.write(QStringLiteral(
                       "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                       "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                       "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                       .arg(m_dir.path())
                       .toUtf8());
        file.close();
        // --nofork keeps the daemon a direct child, so terminate in the destructor reaches it;
        // --print-address=1 makes it write its address to standard output, which is read below.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        // Waits up to 10 s for the process to start and 10 s more for its first output, the
        // address line.
        if (!m_daemon.waitForStarted(10000) || !m_daemon.waitForReadyRead(10000))
            return;
        // The first line of output is the bus address; trimmed drops the newline.
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        // Any QDBusConnection::sessionBus() opened after this point in the process connects to the
        // private daemon.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    }

    // Stops the daemon and waits up to 5 s for it to exit.
    ~PrivateSessionBus()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

    // Empty when the daemon could not be started.
    QString address() const { return m_address; }

private:
    // Holds the configuration file and the bus socket; declared before m_daemon, so it is removed
    // only after the process object is gone.
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};

// Set by main to the bus on its stack; FakePortal and the impostor connection connect through its
// address.
PrivateSessionBus *privateBus = nullptr;

// Waits until everything a connection has sent so far has reached the
// program's own session bus connection and its queued signals are delivered:
// the bus handles each peer's messages in order, and answers calls in order.
void flushBus(const QDBusConnection &sender)
{
    // GetId is answered by the bus daemon itself, so its reply proves the bus has handled
    // everything the caller sent earlier.
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
    // Blocking call: its reply arrives only after the bus has routed every earlier message from
    // sender, including any signals.
    sender.call(ping);
    // Same round trip on the program's own connection: signals routed to it are queued ahead of
    // this reply.
    QDBusConnection::sessionBus().call(ping);
    // Delivers the queued signals to their receivers before the test checks the result.
    QCoreApplication::processEvents();
}

// The Settings interface of xdg-desktop-portal, which no test machine runs.
// It serves the program's real D-Bus code on the private bus; it runs in a
// thread of its own so that it can answer the program's blocking call.
class PortalSettingsObject : public QDBusVirtualObject
{
public:
    // With hasReadOne false the object emulates a portal that offers only Read, so a ReadOne call
    // gets an UnknownMethod error.
    PortalSettingsObject(uint scheme, bool hasReadOne)
        : m_scheme(scheme)
        , m_hasReadOne(hasReadOne)
    {
    }

    // m_scheme is atomic because the test thread writes it while the portal thread reads it in
    // handleMessage.
    void setScheme(uint scheme) { m_scheme = scheme; }

    QString introspect(const QString &) const override { return {}; }

    // Returns false for other interfaces so Qt handles them. ReadOne answers with the value
    // wrapped once and Read with it wrapped twice; with scheme 1, ReadOne(appearance,
    // color-scheme) replies v(u 1) and Read replies v(v(u 1)). Any other method gets
    // UnknownMethod.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() != settingsInterface)
            return false;
        const QList<QVariant> arguments = message.arguments();
        // Only exactly two arguments naming the appearance namespace and the color-scheme key
        // count as the known setting.
        const bool known = arguments.size() == 2 && arguments.at(0).toString() == appearance
            && arguments.at(1).toString() == colorSchemeKey;
        const QVariant scheme = QVariant::fromValue(QDBusVariant(uint(m_scheme)));
        QDBusMessage reply;
        if (message.member() == QLatin1String("ReadOne") && m_hasReadOne)
            reply = message.createReply(scheme);
        else if (message.member() == QLatin1String("Read")) // wraps the value once more
            reply = message.createReply(QVariant::fromValue(QDBusVariant(scheme)));
        else
            reply = message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method"));
        // NotFound replaces only successful replies, so an unknown method still reports
        // UnknownMethod whatever its arguments.
        if (!known && reply.type() == QDBusMessage::ReplyMessage)
            reply = message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                             QStringLiteral("Requested setting not found"));
        // Returning true tells Qt the message is handled, so it sends no reply of its own.
        connection.send(reply);
        return true;
    }

private:
    std::atomic<uint> m_scheme;
    const bool m_hasReadOne;
};

// One fake portal per instance, each on a connection named fake-portal-N so that portals of
// successive tests never share a connection name.
class FakePortal
{
public:
    enum class Version { Current, ReadOnly }; // ReadOnly: before ReadOne existed

    // The object is moved to the started thread before it is registered, so calls to it are served
    // there while the test thread is blocked inside the program's call. m_running stays false if
    // the path or the service name cannot be registered, for instance when the name is still
    // owned.
    explicit FakePortal(uint scheme, Version version = Version::Current)
        : m_name(QStringLiteral("fake-portal-%1").arg(++s_count))
        , m_object(new PortalSettingsObject(scheme, version == Version::Current))
    {
        m_thread.start();
        m_object->moveToThread(&m_thread);
        // A connection separate from sessionBus(), so the portal is a different peer on the bus
        // from the program under test.
        m_connection = QDBusConnection::connectToBus(privateBus->address(), m_name);
        m_running = m_connection.registerVirtualObject(portalPath, m_object.get())
            && m_connection.registerService(portalService);
    }

    // Gives up the service name and the object first, so that a later test sees no portal, and
    // stops the thread only after the connection is closed.
    ~FakePortal()
    {
        m_connection.unregisterService(portalService);
        m_connection.unregisterObject(portalPath);
        QDBusConnection::disconnectFromBus(m_name);
        m_thread.quit();
        m_thread.wait();
    }

    bool isRunning() const { return m_running; }
    QDBusConnection connection() const { return m_connection; }

    // Updates the value Read and ReadOne return before sending the signal, so a receiver that
    // reads the setting again gets the new value.
    void setColorScheme(uint scheme)
    {
        m_object->setScheme(scheme);
        emitSetting(appearance, colorSchemeKey, scheme);
    }

    void emitSetting(const QString &nameSpace, const QString &key, const QVariant &value)
    {
        emitSettingChanged(m_connection, nameSpace, key, value);
    }

    // Static so that the impostor test can send the very same signal from another connection; the
    // value is wrapped in a QDBusVariant, giving the signal the arguments string, string, variant.
    static void emitSettingChanged(const QDBusConnection &connection, const QString &nameSpace,
                                   const QString &key, const QVariant &value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(portalPath, settingsInterface,
                                                         QStringLiteral("SettingChanged"));
        signal << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
        connection.send(signal);
    }

private:
    // Counts the instances made so far; the first portal is fake-portal-1.
    static inline int s_count = 0;
    QString m_name;
    QThread m_thread;
    std::unique_ptr<PortalSettingsObject> m_object;
    QDBusConnection m_connection{QString()};
    bool m_running = false;
};

// A small window with the widgets whose look the tests check.
struct TestWindow
{
    // The widgets made by the member initialisers are reparented to the window by the layout, so
    // the window owns and deletes them. Fixed sizes keep the pixel positions the tests probe
    // predictable: each field is 200 by 40.
    TestWindow()
    {
        window.resize(320, 260);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(12, 12, 12, 12);
        for (QLineEdit *edit : {field, focusedField}) {
            edit->setFixedSize(200, 40);
            layout->addWidget(edit);
        }
        setStyleVariant(primary, QStringLiteral("primary"));
        layout->addWidget(primary);
        setStyleVariant(card, QStringLiteral("card"));
        card->setFixedHeight(40);
        layout->addWidget(card);
        window.show();
    }

    // Grabs the whole window and maps the widget-local point into it, so the colour read includes
    // anything drawn on top, such as a fading overlay. With the 12-pixel margin, the first field's
    // point (0, 20) is read at (12, 32) in the window.
    QColor pixel(QWidget *widget, QPoint position)
    {
        return window.grab().toImage().pixelColor(widget->mapTo(&window, position));
    }

    // Searches recursively by object name; a running cross-fade is expected to show as exactly one
    // such child of each visible window.
    QList<QWidget *> overlays() const { return window.findChildren<QWidget *>(overlayName); }

    QWidget window;
    QLineEdit *field = new QLineEdit;
    QLineEdit *focusedField = new QLineEdit;
    QPushButton *primary = new QPushButton;
    QFrame *card = new QFrame;
};

// "#AARRGGBB" strings, so alpha is compared too and a failing comparison prints readable colours.
QString argb(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

// Imitates a light or dark platform palette by installing the theme's own palette; the native
// scheme is expected to fall back to it when the portal gives no preference.
void setPlatformPalette(bool dark)
{
    QApplication::setPalette(dark ? AppTheme::dark().palette() : AppTheme::light().palette());
}

} // namespace

// Registers the enum so it can be a column of test data.
Q_DECLARE_METATYPE(FakePortal::Version)

class TestAppTheme : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test.
    void init();

    void themeColors_data();
    void themeColors();
    void themeSettings_data();
    void themeSettings();
    void palette_data();
    void palette();
    void styleSheetDrawsTheTheme_data();
    void styleSheetDrawsTheTheme();
    void styleSheetImagesLoad();
    void contrastOfEveryPair_data();
    void contrastOfEveryPair();
    void contrastFormula_data();
    void contrastFormula();
    void readableShadesKeepTheHue_data();
    void readableShadesKeepTheHue();
    void styleSheetDrawsNoTextInTheBrandAccent();

    void firstApplicationDoesNotFade();
    void themeChangeCrossFadesOpenWindows();
    void quickSuccessiveChangesLeaveOneFade();
    void hiddenWindowsAreNotFaded();
    void sameThemeAgainChangesNothing();

    void portalPreference_data();
    void portalPreference();
    void withoutPortalThePaletteDecides_data();
    void withoutPortalThePaletteDecides();
    void portalChangesArriveLive();
    void settingSignalsFromOthersAreIgnored();
    void modes_data();
    void modes();
    void autoFollowsTheSystemLive();
};

void TestAppTheme::init()
{
    // A style sheet that Qt cannot parse only shows as a warning.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("style ?sheet"),
                                            QRegularExpression::CaseInsensitiveOption));
}

// Builds one row per theme colour. The expected strings are written without alpha and are turned
// into the argb form, so "C8E600" becomes "#ffc8e600".
void TestAppTheme::themeColors_data()
{
    QTest::addColumn<QColor>("actual");
    QTest::addColumn<QString>("expected");

    // The names in actual and the strings in expected are matched by position; the size comparison
    // catches a list that has grown or shrunk on one side only.
    const auto rows = [](const char *theme, const AppTheme &t, const QStringList &expected) {
        const QList<std::pair<const char *, QColor>> actual{
            {"page background", t.background},
            {"primary", t.primary},
            {"scheme primary", t.colorScheme.primary},
            {"scheme on primary", t.colorScheme.onPrimary},
            {"scheme secondary", t.colorScheme.secondary},
            {"scheme on secondary", t.colorScheme.onSecondary},
            {"scheme error", t.colorScheme.error},
            {"scheme on error", t.colorScheme.onError},
            {"scheme surface", t.colorScheme.surface},
            {"scheme on surface", t.colorScheme.onSurface},
            {"scheme background", t.colorScheme.background},
            {"scheme on background", t.colorScheme.onBackground},
            {"card", t.card},
            {"divider", t.divider},
            {"top bar background", t.topBar.background},
            {"top bar text and icons", t.topBar.foreground},
            {"input fill", t.inputFields.fill},
            {"input hint", t.inputFields.hint},
            {"input border", t.inputFields.border},
            {"input focused border", t.inputFields.focusedBorder},
            {"primary button background", t.primaryButton.background},
            {"primary button text", t.primaryButton.text},
            {"text button", t.textButton},
            {"snack bar background", t.snackBar.background},
            {"snack bar text", t.snackBar.text},
            {"large titles", t.text.titleLarge},
            {"medium titles", t.text.titleMedium},
            {"body text", t.text.body},
            {"small body text", t.text.bodySmall},
            {"large labels", t.text.labelLarge},
            {"accent", t.accent},
            {"error", t.error},
            {"success", t.success},
            {"text on accent", t.onAccent},
        };
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype i = 0; i < actual.size(); ++i) {
            // Row names read like "light: primary" or "dark: input hint".
            QTest::addRow("%s: %s", theme, actual[i].first)
                << actual[i].second << QStringLiteral("#ff") + expected[i].toLower();
        }
    };
    // The hint, the focused border and the text button are the readable
    // shades of #71717A and of the accent (see contrastOfEveryPair).
    rows("light", AppTheme::light(),
         {"FFFFFF", "C8E600", "C8E600", "FFFFFF", "C8E600", "000000", "EF4444", "FFFFFF",
          "F4F4F5", "000000", "FFFFFF", "000000", "F4F4F5", "D4D4D8", "FFFFFF", "18181B",
          "F4F4F5", "6F6F79", "D4D4D8", "859600", "C8E600", "0F0F0F", "687600", "18181B",
          "FAFAFA", "18181B", "18181B", "18181B", "52525B", "18181B", "C8E600", "EF4444",
          "22C55E", "1A1A1A"});
    rows("dark", AppTheme::dark(),
         {"0F0F0F", "C8E600", "C8E600", "000000", "C8E600", "000000", "EF4444", "000000",
          "171717", "FFFFFF", "121212", "FFFFFF", "171717", "27272A", "0F0F0F", "FAFAFA",
          "171717", "898991", "27272A", "C8E600", "C8E600", "0F0F0F", "C8E600", "171717",
          "FAFAFA", "FAFAFA", "FAFAFA", "FAFAFA", "A1A1AA", "FAFAFA", "C8E600", "EF4444",
          "22C55E", "1A1A1A"});
}

void TestAppTheme::themeColors()
{
    QFETCH(QColor, actual);
    QFETCH(QString, expected);
    QCOMPARE(argb(actual), expected);
}

// Integer settings of both themes; isDark is cast to int so both brightness rows fit the same int
// column.
void TestAppTheme::themeSettings_data()
{
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("expected");
    for (const auto &[name, theme] : {std::pair("light", AppTheme::light()), std::pair("dark", AppTheme::dark())}) {
        QTest::addRow("%s: corner radius", name) << theme.cornerRadius << 10;
        QTest::addRow("%s: top bar elevation", name) << theme.topBar.elevation << 0;
        QTest::addRow("%s: input border", name) << theme.inputFields.borderWidth << 1;
        QTest::addRow("%s: focused input border", name) << theme.inputFields.focusedBorderWidth << 2;
        QTest::addRow("%s: button height", name) << theme.primaryButton.minimumHeight << 48;
        QTest::addRow("%s: button text size", name) << theme.primaryButton.fontPixelSize << 14;
        QTest::addRow("%s: button text weight", name) << theme.primaryButton.fontWeight << 700;
        QTest::addRow("%s: large title weight", name) << theme.text.titleLargeWeight << 600;
        QTest::addRow("%s: medium title weight", name) << theme.text.titleMediumWeight << 500;
    }
    QTest::newRow("light brightness") << int(AppTheme::light().isDark()) << 0;
    QTest::newRow("dark brightness") << int(AppTheme::dark().isDark()) << 1;
}

void TestAppTheme::themeSettings()
{
    QFETCH(int, actual);
    QFETCH(int, expected);
    QCOMPARE(actual, expected);
}

// The role is kept as an int in the data table and cast back to QPalette::ColorRole in the test.
void TestAppTheme::palette_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("expected");
    const QPalette light = AppTheme::light().palette();
    const QPalette dark = AppTheme::dark().palette();
    QTest::newRow("light window") << light << int(QPalette::Window) << "#ffffffff";
    QTest::newRow("light text") << light << int(QPalette::WindowText) << "#ff18181b";
    QTest::newRow("light field") << light << int(QPalette::Base) << "#fff4f4f5";
    QTest::newRow("light hint") << light << int(QPalette::PlaceholderText) << "#ff6f6f79";
    QTest::newRow("light selection") << light << int(QPalette::Highlight) << "#ffc8e600";
    QTest::newRow("light on selection") << light << int(QPalette::HighlightedText) << "#ff0f0f0f";
    QTest::newRow("light tooltip") << light << int(QPalette::ToolTipBase) << "#ff18181b";
    QTest::newRow("dark window") << dark << int(QPalette::Window) << "#ff0f0f0f";
    QTest::newRow("dark text") << dark << int(QPalette::WindowText) << "#fffafafa";
    QTest::newRow("dark field") << dark << int(QPalette::Base) << "#ff171717";
    QTest::newRow("dark hint") << dark << int(QPalette::PlaceholderText) << "#ff898991";
    QTest::newRow("dark selection") << dark << int(QPalette::Highlight) << "#ffc8e600";
    QTest::newRow("dark on selection") << dark << int(QPalette::HighlightedText) << "#ff0f0f0f";
    QTest::newRow("dark tooltip") << dark << int(QPalette::ToolTipBase) << "#ff171717";
}

// Checks the Active and the Inactive groups alike, so a window that loses focus keeps the same
// colours.
void TestAppTheme::palette()
{
    QFETCH(QPalette, palette);
    QFETCH(int, role);
    QFETCH(QString, expected);
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        QCOMPARE(argb(palette.color(group, QPalette::ColorRole(role))), expected);
}

void TestAppTheme::styleSheetDrawsTheTheme_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << QStringLiteral("light") << false;
    QTest::newRow("dark") << QStringLiteral("dark") << true;
}

// Applies a fixed mode, then probes pixels of the themed window against the colours of the
// matching AppTheme.
void TestAppTheme::styleSheetDrawsTheTheme()
{
    QFETCH(QString, mode);
    QFETCH(bool, dark);
    const AppTheme theme = dark ? AppTheme::dark() : AppTheme::light();

    ThemeController controller(nativeSystemColorScheme());
    controller.apply(mode);
    // The style sheet installed on the application must contain no '@'.
    QVERIFY(!qApp->styleSheet().contains(QLatin1Char('@')));
    TestWindow w;
    // The window must be active before focus can be given to a field inside it.
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.focusedField->setFocus();
    QTRY_VERIFY(w.focusedField->hasFocus());

    // Middle row of a field: 20 for the fixed height of 40.
    const int middle = w.field->height() / 2;
    // (2, 2) lies inside the 12-pixel layout margin, so only the page background shows there.
    QCOMPARE(argb(w.pixel(&w.window, {2, 2})), argb(theme.background));
    // x = 0 is the 1-pixel border; x = 3 is past it, inside the fill.
    QCOMPARE(argb(w.pixel(w.field, {0, middle})), argb(theme.inputFields.border));
    QCOMPARE(argb(w.pixel(w.field, {3, middle})), argb(theme.inputFields.fill));
    // The focus border: the accent, in the shade that shows on a light page.
    QCOMPARE(argb(w.pixel(w.focusedField, {0, middle})), argb(theme.inputFields.focusedBorder));
    // The focused border is 2 pixels wide, so both x = 0 and x = 1 show it, and x = 3 again shows
    // the fill.
    QCOMPARE(argb(w.pixel(w.focusedField, {1, middle})), argb(theme.inputFields.focusedBorder));
    QCOMPARE(argb(w.pixel(w.focusedField, {3, middle})), argb(theme.inputFields.fill));

    // The sheet is expected to make the button's size hint exactly the minimum height, 48 in both
    // themes.
    QCOMPARE(w.primary->sizeHint().height(), theme.primaryButton.minimumHeight);
    const QRect button = w.primary->rect();
    QCOMPARE(argb(w.pixel(w.primary, button.center())), argb(theme.accent));
    // Rounded corners leave the page showing.
    QCOMPARE(argb(w.pixel(w.primary, {1, 1})), argb(theme.background));
    // The centre of the card frame shows the card colour.
    QCOMPARE(argb(w.pixel(w.card, w.card->rect().center())), argb(theme.card));
}

// Every foreground the themes draw, on every background it is drawn on,
// reaches WCAG AA: 4.5:1 for text, 3:1 for focus rings and marks.
void TestAppTheme::contrastOfEveryPair_data()
{
    // Rows come from the theme's own list of pairs; more than 30 per theme guards against a list
    // that has been emptied or cut short.
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("minimum");
    for (const auto &[name, theme] : {std::pair("light", AppTheme::light()), std::pair("dark", AppTheme::dark())}) {
        const QList<AppTheme::ContrastPair> pairs = theme.contrastPairs();
        QVERIFY(pairs.size() > 30);
        for (const AppTheme::ContrastPair &pair : pairs)
            QTest::addRow("%s: %s", name, qPrintable(pair.name)) << pair.foreground << pair.background << pair.minimum;
    }
}

void TestAppTheme::contrastOfEveryPair()
{
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);
    QFETCH(double, minimum);
    // contrastRatio gives the ratio as a number such as 4.5 for 4.5:1; the failure message names
    // both colours and the ratio found to two decimals.
    const double ratio = contrastRatio(foreground, background);
    if (ratio < minimum)
        QFAIL(qPrintable(QStringLiteral("%1 on %2: %3:1, needs %4:1")
                             .arg(foreground.name(), background.name())
                             .arg(ratio, 0, 'f', 2)
                             .arg(minimum)));
}

// Reference values computed by hand from the WCAG formula.
void TestAppTheme::contrastFormula_data()
{
    // Black on white works out as (1 + 0.05) / (0 + 0.05) = 21; a colour against itself gives 1.
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("expected");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same colour") << QColor(0x71717A) << QColor(0x71717A) << 1.0;
    QTest::newRow("order does not matter") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("brand accent on white") << QColor(0xC8E600) << QColor(Qt::white) << 1.42;
    QTest::newRow("hint grey on white") << QColor(0x71717A) << QColor(Qt::white) << 4.83;
    QTest::newRow("white on the success green") << QColor(Qt::white) << QColor(0x22C55E) << 2.28;
}

void TestAppTheme::contrastFormula()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, expected);
    // The expected values are rounded to two decimals, hence the tolerance of 0.01; a failure
    // prints the ratio actually computed.
    QVERIFY2(std::abs(contrastRatio(a, b) - expected) < 0.01, qPrintable(QString::number(contrastRatio(a, b))));
}

// The readable shades are the brand's hue made darker (light theme) or left
// alone where the brand colour already reads (dark theme).
void TestAppTheme::readableShadesKeepTheHue_data()
{
    // Each row pairs a brand colour with the shade the theme derives from it and the direction its
    // lightness must move.
    QTest::addColumn<QColor>("brand");
    QTest::addColumn<QColor>("shade");
    QTest::addColumn<int>("direction"); // -1 darker, 0 the brand itself, 1 lighter
    const AppTheme light = AppTheme::light();
    const AppTheme dark = AppTheme::dark();
    QTest::newRow("light: accent text") << light.accent << light.accentText << -1;
    QTest::newRow("light: focus ring") << light.accent << light.focusRing << -1;
    QTest::newRow("light: text button") << light.accent << light.textButton << -1;
    QTest::newRow("light: error text") << light.error << light.errorText << -1;
    QTest::newRow("dark: accent text") << dark.accent << dark.accentText << 0;
    QTest::newRow("dark: focus ring") << dark.accent << dark.focusRing << 0;
    QTest::newRow("dark: error text") << dark.error << dark.errorText << 1;
}

void TestAppTheme::readableShadesKeepTheHue()
{
    QFETCH(QColor, brand);
    QFETCH(QColor, shade);
    QFETCH(int, direction);
    // Hue distance taken around the circle: hues 359 and 1 give |358| and then min(358, 2) = 2,
    // which passes.
    const int hueDistance = std::abs(shade.toHsl().hslHue() - brand.toHsl().hslHue()) % 360;
    QVERIFY2(std::min(hueDistance, 360 - hueDistance) <= 2, qPrintable(shade.name()));
    const int lighter = shade.toHsl().lightness() - brand.toHsl().lightness();
    // (l > 0) - (l < 0) reduces the lightness difference to -1, 0 or 1 for comparison with the
    // expected direction.
    QCOMPARE((lighter > 0) - (lighter < 0), direction);
}

// Text colours in the sheet come from the readable shades; the brand accent
// only fills areas and draws rings in the dark theme.
void TestAppTheme::styleSheetDrawsNoTextInTheBrandAccent()
{
    const AppTheme light = AppTheme::light();
    const QString sheet = light.styleSheet();
    // The character before "color:" must not be '-', so background-color and border-color are
    // skipped: "color: #18181b" matches, "background-color: #C8E600" does not.
    static const QRegularExpression textColour(QStringLiteral("(^|[^-])color:\\s*(#[0-9a-fA-F]{6})"));
    int checked = 0;
    for (const auto &match : textColour.globalMatch(sheet)) {
        QVERIFY2(QColor(match.captured(2)) != light.accent, qPrintable(match.captured(0)));
        ++checked;
    }
    // More than ten matches shows the pattern actually found the text colours; the sheet must also
    // use the readable accent shade somewhere.
    QVERIFY(checked > 10);
    QVERIFY(sheet.contains(light.accentText.name()));
}

void TestAppTheme::styleSheetImagesLoad()
{
    // A missing picture leaves check boxes and drop-downs blank without a word.
    static const QRegularExpression url(QStringLiteral(R"(url\((.*?)\))"));
    // Paths from both sheets; the lazy match stops at the first ')', so "url(:/check.svg)" yields
    // ":/check.svg".
    QStringList images;
    for (const auto &match : url.globalMatch(AppTheme::light().styleSheet() + AppTheme::dark().styleSheet()))
        images.append(match.captured(1));
    QVERIFY(!images.isEmpty());
    for (const QString &image : std::as_const(images))
        QVERIFY2(!QImage(image).isNull(), qPrintable(image));
}

// The window is already shown before the controller exists; applying the first theme has no
// earlier look to fade from, so the dark background must show at once.
void TestAppTheme::firstApplicationDoesNotFade()
{
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    ThemeController controller(nativeSystemColorScheme());
    controller.apply(QStringLiteral("dark"));
    QVERIFY(!controller.isTransitionRunning());
    QVERIFY(w.overlays().isEmpty());
    QCOMPARE(argb(w.pixel(&w.window, {2, 2})), QStringLiteral("#ff0f0f0f"));
}

// Switches from light to dark while a window is open and checks the fade from its start to its
// end.
void TestAppTheme::themeChangeCrossFadesOpenWindows()
{
    ThemeController controller(nativeSystemColorScheme());
    controller.apply(QStringLiteral("light"));
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QSignalSpy changed(&controller, &ThemeController::themeChanged);

    controller.apply(QStringLiteral("dark"));
    // themeChanged fires once, during apply, and the application palette is already dark when
    // apply returns.
    QCOMPARE(changed.count(), 1);
    QVERIFY(controller.theme().isDark());
    QCOMPARE(argb(QApplication::palette().color(QPalette::Window)), QStringLiteral("#ff0f0f0f"));
    // The old look lies over the window and fades out.
    QVERIFY(controller.isTransitionRunning());
    QCOMPARE(w.overlays().size(), 1);
    // The overlay covers the whole window and lets mouse events pass through, so the window stays
    // usable while it fades.
    QCOMPARE(w.overlays().constFirst()->geometry(), w.window.rect());
    QVERIFY(w.overlays().constFirst()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // While the overlay lies on top, the old white background is what the grab shows.
    QCOMPARE(argb(w.pixel(&w.window, {2, 2})), QStringLiteral("#ffffffff"));

    // QTRY_VERIFY polls until the overlay is gone, up to its default timeout.
    QTRY_VERIFY(w.overlays().isEmpty());
    QVERIFY(!controller.isTransitionRunning());
    QCOMPARE(argb(w.pixel(&w.window, {2, 2})), QStringLiteral("#ff0f0f0f"));
    // The accent stays.
    QCOMPARE(argb(w.pixel(w.primary, w.primary->rect().center())), QStringLiteral("#ffc8e600"));
    // The end of the fade emits no second themeChanged.
    QCOMPARE(changed.count(), 1);
}

void TestAppTheme::quickSuccessiveChangesLeaveOneFade()
{
    ThemeController controller(nativeSystemColorScheme());
    controller.apply(QStringLiteral("light"));
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));

    // Three changes before any event is processed must still leave a single overlay, and the last
    // choice, dark, wins.
    controller.apply(QStringLiteral("dark"));
    controller.apply(QStringLiteral("light"));
    controller.apply(QStringLiteral("dark"));
    QCOMPARE(w.overlays().size(), 1);
    QTRY_VERIFY(w.overlays().isEmpty());
    QCOMPARE(argb(w.pixel(&w.window, {2, 2})), QStringLiteral("#ff0f0f0f"));
}

void TestAppTheme::hiddenWindowsAreNotFaded()
{
    ThemeController controller(nativeSystemColorScheme());
    controller.apply(QStringLiteral("light"));
    TestWindow shown;
    TestWindow hidden;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    // A hidden window gets no overlay; only the visible one fades.
    hidden.window.hide();

    controller.apply(QStringLiteral("dark"));
    QCOMPARE(shown.overlays().size(), 1);
    QVERIFY(hidden.overlays().isEmpty());
    QTRY_VERIFY(shown.overlays().isEmpty());
}

void TestAppTheme::sameThemeAgainChangesNothing()
{
    // With the portal preferring light, auto resolves to the light theme already in use.
    FakePortal portal(preferLight);
    QVERIFY(portal.isRunning());
    ThemeController controller(nativeSystemColorScheme());
    controller.apply(QStringLiteral("light"));
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QSignalSpy changed(&controller, &ThemeController::themeChanged);

    // Neither the same fixed mode nor auto leading to the same theme emits themeChanged or starts
    // a fade, though the mode itself still changes to auto.
    controller.apply(QStringLiteral("light"));
    controller.apply(QStringLiteral("auto"));
    QCOMPARE(controller.mode(), QStringLiteral("auto"));
    QCOMPARE(changed.count(), 0);
    QVERIFY(w.overlays().isEmpty());
}

void TestAppTheme::portalPreference_data()
{
    // Rows give the portal version, its setting, the platform palette and the expected dark or
    // light result.
    QTest::addColumn<FakePortal::Version>("version");
    QTest::addColumn<uint>("scheme");
    QTest::addColumn<bool>("paletteDark");
    QTest::addColumn<bool>("dark");
    const auto current = FakePortal::Version::Current;
    const auto readOnly = FakePortal::Version::ReadOnly;
    QTest::newRow("prefers dark") << current << preferDark << false << true;
    QTest::newRow("prefers light over a dark palette") << current << preferLight << true << false;
    QTest::newRow("no preference, light palette") << current << noPreference << false << false;
    QTest::newRow("no preference, dark palette") << current << noPreference << true << true;
    QTest::newRow("unknown value, dark palette") << current << 7u << true << true;
    QTest::newRow("older portal, prefers dark") << readOnly << preferDark << false << true;
    QTest::newRow("older portal, prefers light") << readOnly << preferLight << true << false;
}

void TestAppTheme::portalPreference()
{
    QFETCH(FakePortal::Version, version);
    QFETCH(uint, scheme);
    QFETCH(bool, paletteDark);
    QFETCH(bool, dark);

    // The palette is set and the portal started before nativeSystemColorScheme, and prefersDark is
    // checked without waiting: the first answer must already be right.
    setPlatformPalette(paletteDark);
    FakePortal portal(scheme, version);
    QVERIFY(portal.isRunning());
    // A running portal is read at once: the first theme is already right.
    const auto system = nativeSystemColorScheme();
    QCOMPARE(system->prefersDark(), dark);
}

void TestAppTheme::withoutPortalThePaletteDecides_data()
{
    QTest::addColumn<bool>("paletteDark");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
}

// No FakePortal exists here, so nothing on the private bus owns the portal name and the platform
// palette must decide.
void TestAppTheme::withoutPortalThePaletteDecides()
{
    QFETCH(bool, paletteDark);
    setPlatformPalette(paletteDark);
    const auto system = nativeSystemColorScheme();
    QCOMPARE(system->prefersDark(), paletteDark);
    // The failed call to the absent portal changes nothing.
    flushBus(QDBusConnection::sessionBus());
    QCOMPARE(system->prefersDark(), paletteDark);
}

void TestAppTheme::portalChangesArriveLive()
{
    setPlatformPalette(false);
    FakePortal portal(preferLight);
    QVERIFY(portal.isRunning());
    const auto system = nativeSystemColorScheme();
    // changed is counted from here on; the initial light state does not count.
    QSignalSpy changed(system.get(), &SystemColorScheme::changed);
    QVERIFY(!system->prefersDark());

    portal.setColorScheme(preferDark);
    QTRY_COMPARE(changed.count(), 1);
    QVERIFY(system->prefersDark());

    // Other settings and the same value again are no change.
    portal.emitSetting(appearance, QStringLiteral("accent-color"), 3u);
    portal.emitSetting(QStringLiteral("org.gnome.desktop.interface"), colorSchemeKey, preferLight);
    portal.setColorScheme(preferDark);
    // flushBus on the portal's connection makes sure all three signals have been delivered before
    // the count is checked.
    flushBus(portal.connection());
    QCOMPARE(changed.count(), 1);
    QVERIFY(system->prefersDark());

    // Back to no preference: the light palette decides.
    portal.setColorScheme(noPreference);
    QTRY_COMPARE(changed.count(), 2);
    QVERIFY(!system->prefersDark());
}

// A signal with the portal's path, interface and arguments but sent from a connection that does
// not own the portal name must be ignored.
void TestAppTheme::settingSignalsFromOthersAreIgnored()
{
    setPlatformPalette(false);
    FakePortal portal(preferLight);
    QVERIFY(portal.isRunning());
    const auto system = nativeSystemColorScheme();
    QSignalSpy changed(system.get(), &SystemColorScheme::changed);

    // Any program on the bus can send a signal that looks like the portal's.
    const QString impostorName = QStringLiteral("impostor");
    {
        // The impostor is a separate connection on the private bus, so its messages come from a
        // unique name other than the portal's.
        const QDBusConnection impostor = QDBusConnection::connectToBus(privateBus->address(), impostorName);
        FakePortal::emitSettingChanged(impostor, appearance, colorSchemeKey, preferDark);
        flushBus(impostor);
    }
    // Disconnected only after the block, once the local copy of the connection is gone.
    QDBusConnection::disconnectFromBus(impostorName);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!system->prefersDark());

    // The real portal is still heard after the impostor's signal.
    portal.setColorScheme(preferDark);
    QTRY_COMPARE(changed.count(), 1);
    QVERIFY(system->prefersDark());
}

void TestAppTheme::modes_data()
{
    // An empty or unknown mode is expected to follow the system like auto; names are compared
    // case-sensitively, so "Dark" follows the light system as well.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<uint>("system");
    QTest::addColumn<bool>("dark");
    QTest::newRow("light on a dark system") << QStringLiteral("light") << preferDark << false;
    QTest::newRow("dark on a light system") << QStringLiteral("dark") << preferLight << true;
    QTest::newRow("auto on a dark system") << QStringLiteral("auto") << preferDark << true;
    QTest::newRow("auto on a light system") << QStringLiteral("auto") << preferLight << false;
    QTest::newRow("auto without preference") << QStringLiteral("auto") << noPreference << false;
    QTest::newRow("empty follows the system") << QString() << preferDark << true;
    QTest::newRow("unknown follows the system") << QStringLiteral("sepia") << preferDark << true;
    QTest::newRow("names are case-sensitive") << QStringLiteral("Dark") << preferLight << false;
}

void TestAppTheme::modes()
{
    QFETCH(QString, mode);
    QFETCH(uint, system);
    QFETCH(bool, dark);

    // A light platform palette, so the no-preference row ends up light.
    setPlatformPalette(false);
    FakePortal portal(system);
    QVERIFY(portal.isRunning());
    ThemeController controller(nativeSystemColorScheme());
    controller.apply(mode);
    QCOMPARE(controller.theme().isDark(), dark);
    QCOMPARE(argb(QApplication::palette().color(QPalette::Window)),
             dark ? QStringLiteral("#ff0f0f0f") : QStringLiteral("#ffffffff"));
}

// In auto the theme follows the portal live; a fixed mode then ignores the system, and going back
// to auto takes up the system's current value.
void TestAppTheme::autoFollowsTheSystemLive()
{
    setPlatformPalette(false);
    FakePortal portal(preferLight);
    QVERIFY(portal.isRunning());
    ThemeController controller(nativeSystemColorScheme());
    controller.apply(QStringLiteral("auto"));
    QVERIFY(!controller.theme().isDark());
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QSignalSpy changed(&controller, &ThemeController::themeChanged);

    portal.setColorScheme(preferDark);
    QTRY_COMPARE(changed.count(), 1);
    QVERIFY(controller.theme().isDark());
    QTRY_VERIFY(w.overlays().isEmpty());
    QCOMPARE(argb(w.pixel(&w.window, {2, 2})), QStringLiteral("#ff0f0f0f"));

    // A fixed choice stays put when the system changes.
    controller.apply(QStringLiteral("dark"));
    portal.setColorScheme(preferLight);
    // The light preference has been delivered by now, yet the fixed dark choice keeps the theme
    // and emits nothing.
    flushBus(portal.connection());
    QVERIFY(controller.theme().isDark());
    QCOMPARE(changed.count(), 1);

    // Back in auto, the system's current choice counts.
    controller.apply(QStringLiteral("auto"));
    QVERIFY(!controller.theme().isDark());
    // Returning to auto while the system says light is a real change, counted as the second one.
    QCOMPARE(changed.count(), 2);
    QTRY_VERIFY(w.overlays().isEmpty());
}

// The QApplication exists before the bus and the tests; the 96 DPI attribute asks Qt to treat the
// screen as 96 DPI. The private bus lives on main's stack for the whole run and is stopped when
// main returns; without it the run aborts.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    PrivateSessionBus bus;
    if (bus.address().isEmpty())
        qFatal("Cannot start a private D-Bus session bus (dbus-daemon)");
    privateBus = &bus;
    TestAppTheme test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app_theme.moc"
