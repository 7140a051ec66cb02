/*
 * Checks the label colour helpers: named fills, the text colour for each name, relative luminance,
 * and the dark-or-white text choice for an arbitrary fill. Each test slot is data-driven. Its
 * _data slot adds named columns and rows, and QtTest runs the matching slot once per row, fetching
 * the values by column name. Colours are compared as "#aarrggbb" strings through argb, so alpha
 * must match as well. Every text-colour expectation is one of the two constants below.
 */
#include "ui/theme/label_colors.h"

#include <QTest>

// QtTest pairs each slot with the one whose name ends in _data and runs the slots in the order
// they are declared.
class TestLabelColors : public QObject
{
    Q_OBJECT

private slots:
    void everyNamedColor_data();
    void everyNamedColor();
    void unknownNamesFallBackToGrey_data();
    void unknownNamesFallBackToGrey();
    void relativeLuminance_data();
    void relativeLuminance();
    void textColorAroundTheThreshold_data();
    void textColorAroundTheThreshold();
};

namespace {
// These two are the only text colours the tests accept. Both are written in the lowercase HexArgb
// form that argb produces.
const QString darkText = QStringLiteral("#ff1a1a1a");
const QString whiteText = QStringLiteral("#ffffffff");

// QColor::name returns lowercase hex, so every expected string has to be lowercase too.
QString argb(const QColor &color)
{
    return color.name(QColor::HexArgb);
}
} // namespace

void TestLabelColors::everyNamedColor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<bool>("darkText");

    const struct
    {
        const char *name;
        const char *fill;
        bool darkText;
    } table[] = {
        {"muddy-grey", "#69655A", false},     {"grey-stone", "#AAB2BD", true},
        {"autumn-leafs", "#C9B037", true},    {"tank-green", "#8AA177", false},
        {"morning-sky", "#52B9D5", true},     {"coral-green", "#2B6A6C", false},
        {"antique-blue", "#6C99BB", false},   {"sugar-plum", "#7E86C7", false},
        {"egg-yellow", "#F9C423", true},      {"pink-tulip", "#E34F7C", false},
        {"desert-sand", "#FAD371", true},     {"shady-rust", "#87564A", false},
        {"dark-granite", "#8B8680", false},   {"wet-rock", "#83949B", false},
        {"fresh-salad", "#CED85E", true},     {"wet-moss", "#4A8753", false},
        {"lagoon-blue", "#109DC0", false},    {"turquoise-sea", "#00858A", false},
        {"midnight-blue", "#0A63A0", false},  {"lavender-fields", "#B287BD", false},
        {"light-orange", "#FDAE5F", true},    {"piggy-red", "#F97394", false},
        {"pumpkin-orange", "#ED9223", false}, {"light-mud", "#C7A57A", true},
        {"light-concrete", "#AFB0A4", true},  {"gun-metal", "#4F6573", false},
        {"sunny-grass", "#BECA02", true},     {"modern-green", "#77CE87", true},
        {"navy-blue", "#1D7299", false},      {"french-coast", "#00B4B1", false},
        {"lilac-eyes", "#406CBD", false},     {"sweet-lilac", "#975298", false},
        {"apricot-red", "#FC736C", false},    {"red-burgundy", "#AD5F7D", false},
        {"orange-peel", "#DE692F", false},    {"pirate-gold", "#B47E11", false},
        {"silver-glint", "#B0B0B0", true},    {"bright-moss", "#96B352", false},
        {"deep-ocean", "#004C70", false},     {"summer-sky", "#5D9CEC", false},
        {"berry-red", "#E83855", false},      {"light-cocoa", "#A85540", false},
    };
    // Adding or removing a row breaks the build until this count is updated.
    static_assert(std::size(table) == 42);
    for (const auto &row : table) {
        // Adding 1 to the pointer skips the '#', so "#69655A" becomes "#ff69655a", which is the
        // argb form of an opaque colour.
        QTest::newRow(row.name) << QString::fromLatin1(row.name)
                                << QStringLiteral("#ff") + QString::fromLatin1(row.fill + 1).toLower()
                                << row.darkText;
    }
}

void TestLabelColors::everyNamedColor()
{
    QFETCH(QString, name);
    QFETCH(QString, fill);
    QFETCH(bool, darkText);

    QCOMPARE(argb(getLabelColor(name)), fill);
    // The fetched bool darkText hides the namespace constant of the same name, so the constant is
    // reached through ::.
    QCOMPARE(argb(getLabelTextColor(name)), darkText ? ::darkText : whiteText);
}

void TestLabelColors::unknownNamesFallBackToGrey_data()
{
    QTest::addColumn<QString>("name");
    // The expectations make lookup an exact match. Case changes, surrounding spaces, underscores
    // and even a hex colour string all get the grey fallback.
    QTest::newRow("empty") << QString();
    QTest::newRow("unknown") << QStringLiteral("sky-blue");
    QTest::newRow("capitalised") << QStringLiteral("Egg-Yellow");
    QTest::newRow("upper case") << QStringLiteral("GREY-STONE");
    QTest::newRow("leading space") << QStringLiteral(" muddy-grey");
    QTest::newRow("trailing space") << QStringLiteral("muddy-grey ");
    QTest::newRow("underscores") << QStringLiteral("light_mud");
    // This is the same hex as the "accent" row below. As a name it gets white text, but
    // readableTextColor on the colour itself gives dark text.
    QTest::newRow("hex value") << QStringLiteral("#C8E600");
}

void TestLabelColors::unknownNamesFallBackToGrey()
{
    QFETCH(QString, name);
    // The fallback fill is 0x80 grey, and its luminance of about 0.216 sits below the threshold,
    // which is why its text is white.
    QCOMPARE(argb(getLabelColor(name)), QStringLiteral("#ff808080"));
    QCOMPARE(argb(getLabelTextColor(name)), whiteText);
}

void TestLabelColors::relativeLuminance_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<double>("luminance");
    // Pure primaries isolate one channel weight each: 0.2126 for red, 0.7152 for green and 0.0722
    // for blue.
    QTest::newRow("black") << QColor(Qt::black) << 0.0;
    QTest::newRow("white") << QColor(Qt::white) << 1.0;
    QTest::newRow("pure red") << QColor(Qt::red) << 0.2126;
    QTest::newRow("pure green") << QColor(Qt::green) << 0.7152;
    QTest::newRow("pure blue") << QColor(Qt::blue) << 0.0722;
    // 10/255 lies below the 0.03928 knee and is scaled linearly, 11/255 above it.
    QTest::newRow("grey 10, linear part") << QColor(10, 10, 10) << (10 / 255.0) / 12.92;
    // 11/255 = 0.04314, and ((0.04314 + 0.055) / 1.055)^2.4 ≈ 0.0033465.
    QTest::newRow("grey 11, curved part") << QColor(11, 11, 11) << 0.0033465;
    // 128/255 = 0.50196, and ((0.50196 + 0.055) / 1.055)^2.4 ≈ 0.21586.
    QTest::newRow("fallback grey") << QColor(0x80, 0x80, 0x80) << 0.2158605;
    QTest::newRow("light-mud") << getLabelColor(QStringLiteral("light-mud")) << 0.4046;
    QTest::newRow("bright-moss") << getLabelColor(QStringLiteral("bright-moss")) << 0.3933;
    QTest::newRow("pumpkin-orange") << getLabelColor(QStringLiteral("pumpkin-orange")) << 0.3868;
}

void TestLabelColors::relativeLuminance()
{
    QFETCH(QColor, color);
    QFETCH(double, luminance);
    const double actual = ::relativeLuminance(color);
    // The 5e-5 tolerance lets the four-decimal expectations above pass against the full-precision
    // result.
    QVERIFY2(qAbs(actual - luminance) < 5e-5,
             qPrintable(QStringLiteral("%1 instead of %2").arg(actual).arg(luminance)));
}

void TestLabelColors::textColorAroundTheThreshold_data()
{
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<bool>("darkText");
    // Greys 169 and 170 sit just below and just above a luminance of 0.4.
    QTest::newRow("grey 170, luminance 0.402") << QColor(170, 170, 170) << true;
    QTest::newRow("grey 169, luminance 0.397") << QColor(169, 169, 169) << false;
    // These fills repeat table entries, and their expected text matches the darkText column there.
    // Both text helpers therefore have to agree on these colours.
    QTest::newRow("light-mud, 0.405") << QColor(0xC7, 0xA5, 0x7A) << true;
    QTest::newRow("bright-moss, 0.393") << QColor(0x96, 0xB3, 0x52) << false;
    QTest::newRow("pumpkin-orange, 0.387") << QColor(0xED, 0x92, 0x23) << false;
    // Red gives about 0.123 and green about 0.566, so the luminance is about 0.689, well above the
    // threshold.
    QTest::newRow("accent") << QColor(0xC8, 0xE6, 0x00) << true;
    QTest::newRow("white") << QColor(Qt::white) << true;
    QTest::newRow("black") << QColor(Qt::black) << false;
}

void TestLabelColors::textColorAroundTheThreshold()
{
    QFETCH(QColor, fill);
    QFETCH(bool, darkText);
    QCOMPARE(argb(readableTextColor(fill)), darkText ? ::darkText : whiteText);
}

// The class is declared in this .cpp file, so its moc output has to be included here. The main
// function is built without a GUI application.
QTEST_GUILESS_MAIN(TestLabelColors)
#include "tst_label_colors.moc"
