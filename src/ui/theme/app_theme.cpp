/*
 * Builds the light and dark AppTheme values, derives their contrast-checked colours, and turns a
 * theme into a QPalette and the style sheet text. light() and dark() each fill in their base
 * colours and then call deriveReadableColors, which overwrites several of them, so the values set
 * for those fields before that call are only starting points. styleSheet() replaces the @name
 * placeholders in one template with entries from a table of the theme's values. contrastPairs()
 * lists the foreground and background combinations that must stay legible, and setStyleVariant
 * switches a widget's style sheet rule at run time.
 */
#include "ui/theme/app_theme.h"

#include "ui/theme/color_contrast.h"

#include <QHash>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>

namespace {

// The style sheet, with @name placeholders for the theme's values. Colours
// that need transparency are given as rgba() so that hover and selection
// tints work on every background.
constexpr char styleSheetTemplate[] = R"(
QDialog, QMainWindow {
    background-color: @background;
}
*[variant="topBar"] {
    background-color: @topBarBackground;
}
*[variant="topBar"] QLabel {
    color: @topBarForeground;
}
QFrame[variant="card"] {
    background-color: @card;
    border: 1px solid @divider;
    border-radius: 12px;
}
QFrame[frameShape="4"] {
    border: none;
    background-color: @divider;
    max-height: 1px;
}
QFrame[frameShape="5"] {
    border: none;
    background-color: @divider;
    max-width: 1px;
}
QScrollArea {
    background: transparent;
    border: none;
}
QScrollArea > QWidget > QWidget {
    background: transparent;
}

QLabel[variant="titleLarge"] {
    color: @titleLarge;
    font-weight: @titleLargeWeight;
}
QLabel[variant="titleMedium"] {
    color: @titleMedium;
    font-weight: @titleMediumWeight;
}
QLabel[variant="secondary"] {
    color: @bodySmall;
}
QLabel[variant="error"] {
    color: @errorText;
}

QLineEdit, QPlainTextEdit, QTextEdit, QComboBox {
    background-color: @fieldFill;
    color: @body;
    border: @fieldBorderWidth solid @fieldBorder;
    border-radius: @radius;
    padding: 9px 11px;
    selection-background-color: @accent;
    selection-color: @onAccent;
}
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus, QComboBox:on {
    border: @fieldFocusedBorderWidth solid @fieldFocusedBorder;
    padding: 8px 10px;
}
QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled, QComboBox:disabled {
    color: @hint;
}
QComboBox {
    padding-right: 30px;
    combobox-popup: 0; /* a plain list with every entry, not a scrolling menu */
}
QComboBox:focus, QComboBox:on {
    padding-right: 29px;
}
QComboBox::drop-down {
    subcontrol-origin: border;
    subcontrol-position: center right;
    width: 30px;
    border: none;
}
QComboBox::down-arrow {
    image: url(:/theme/chevron-down.svg);
    width: 12px;
    height: 12px;
}
QComboBox QAbstractItemView {
    background-color: @card;
    color: @body;
    border: 1px solid @divider;
    outline: 0;
    padding: 4px;
}

QPushButton {
    background-color: transparent;
    color: @labelLarge;
    border: 1px solid @divider;
    border-radius: @radius;
    padding: 8px 16px;
}
QPushButton:hover {
    background-color: @hover;
}
QPushButton:pressed {
    background-color: @pressed;
}
QPushButton:focus {
    border-color: @focusRing;
}
QPushButton:disabled {
    color: @hint;
    border-color: @divider;
}
QPushButton[variant="primary"] {
    background-color: @buttonBackground;
    color: @buttonText;
    border: 2px solid @buttonBackground;
    min-height: @buttonContentHeight;
    padding: 0 20px;
    font-size: @buttonFontSize;
    font-weight: @buttonFontWeight;
}
QPushButton[variant="primary"]:hover {
    background-color: @buttonHover;
    border-color: @buttonHover;
}
QPushButton[variant="primary"]:pressed {
    background-color: @buttonPressed;
    border-color: @buttonPressed;
}
QPushButton[variant="primary"]:focus {
    border-color: @body;
}
QPushButton[variant="primary"]:disabled {
    background-color: @buttonDisabled;
    border-color: transparent;
    color: @buttonTextDisabled;
}
QPushButton[variant="text"] {
    background-color: transparent;
    color: @textButton;
    border: 1px solid transparent;
    padding: 6px 10px;
}
QPushButton[variant="text"]:hover {
    background-color: @accentTint;
}
QPushButton[variant="text"]:focus {
    border-color: @focusRing;
}
QPushButton[variant="text"]:disabled {
    color: @hint;
}
QPushButton[variant="danger"] {
    color: @errorText;
    border-color: @error;
}
QPushButton[variant="danger"]:focus {
    border-color: @focusRing;
}
QPushButton[variant="danger"]:hover {
    background-color: @errorTint;
}
QPushButton[variant="danger"]:disabled {
    color: @hint;
    border-color: @divider;
}

QToolButton {
    background-color: transparent;
    color: @topBarForeground;
    border: 1px solid transparent;
    border-radius: 8px;
    padding: 5px;
}
QToolButton:hover {
    background-color: @hover;
}
QToolButton:pressed {
    background-color: @pressed;
}
QToolButton:checked {
    background-color: @accentTint;
}
QToolButton:focus {
    border-color: @focusRing;
}

QCheckBox, QRadioButton {
    color: @body;
    spacing: 8px;
}
QCheckBox:disabled, QRadioButton:disabled {
    color: @hint;
}
QCheckBox::indicator, QRadioButton::indicator {
    width: 14px;
    height: 14px;
    border: 2px solid @hint;
    background-color: transparent;
}
QCheckBox::indicator {
    border-radius: 4px;
}
QRadioButton::indicator {
    border-radius: 9px;
}
QCheckBox::indicator:hover, QRadioButton::indicator:hover {
    border-color: @bodySmall;
}
QCheckBox:focus::indicator, QRadioButton:focus::indicator {
    border-color: @focusRing;
}
QCheckBox::indicator:checked {
    background-color: @accent;
    border-color: @accent;
    image: url(:/theme/check.svg);
}
QRadioButton::indicator:checked {
    border-color: @focusRing;
    background-color: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5,
                                      stop: 0 @accent, stop: 0.45 @accent, stop: 0.5 transparent);
}
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled {
    border-color: @divider;
}
QCheckBox::indicator:checked:disabled {
    background-color: @divider;
}

QListView {
    background-color: transparent;
    color: @body;
    border: none;
    outline: 0;
}
QListView::item {
    padding: 10px 12px;
}
QListView[variant="divided"]::item {
    border-bottom: 1px solid @divider;
}
QListView::item:hover {
    background-color: @hover;
}
QListView::item:selected {
    background-color: @accentTint;
    color: @accentText;
}

QTabWidget::pane {
    border: none;
    border-top: 1px solid @divider;
}
QTabBar::tab {
    background-color: transparent;
    color: @bodySmall;
    border: none;
    border-bottom: 2px solid transparent;
    padding: 10px 16px;
    font-weight: 500;
}
QTabBar::tab:hover {
    color: @body;
}
QTabBar::tab:selected {
    color: @body;
    border-bottom-color: @focusRing;
}
QTabBar::tab:disabled {
    color: @hint;
}

QMenu {
    background-color: @card;
    color: @body;
    border: 1px solid @divider;
    padding: 6px 0;
}
QMenu::item {
    background-color: transparent;
    padding: 8px 28px 8px 12px;
}
QMenu::item:selected {
    background-color: @pressed;
}
QMenu::item:disabled {
    color: @hint;
}
QMenu::icon {
    padding-left: 12px;
}
QMenu::separator {
    height: 1px;
    background-color: @divider;
    margin: 6px 0;
}

QScrollBar:vertical {
    background: transparent;
    width: 10px;
    margin: 0;
}
QScrollBar:horizontal {
    background: transparent;
    height: 10px;
    margin: 0;
}
QScrollBar::handle {
    background-color: @divider;
    border-radius: 3px;
    margin: 2px;
}
QScrollBar::handle:vertical {
    min-height: 32px;
}
QScrollBar::handle:horizontal {
    min-width: 32px;
}
QScrollBar::handle:hover, QScrollBar::handle:pressed {
    background-color: @hint;
}
QScrollBar::add-line, QScrollBar::sub-line {
    width: 0;
    height: 0;
    border: none;
    background: none;
}
QScrollBar::add-page, QScrollBar::sub-page {
    background: none;
}

QToolTip {
    background-color: @snackBarBackground;
    color: @snackBarText;
    border: 1px solid @snackBarBackground;
    padding: 4px 6px;
}
)";

// Formats a colour with an alpha scaled from 0–1 to the 0–255 integer the style sheet takes,
// dropping the colour's own alpha. For example, (200, 100, 0) at 0.1 gives 0.1 × 255 = 25.5,
// rounded to 26, so "rgba(200, 100, 0, 26)".
QString rgba(const QColor &color, double alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(qRound(alpha * 255));
}

// Adds the unit the style sheet needs, so 10 becomes "10px".
QString px(int value)
{
    return QString::number(value) + QStringLiteral("px");
}

// An opaque colour: `tint` at `alpha` over `base`.
QColor over(const QColor &base, const QColor &tint, double alpha)
{
    // Each channel moves from base toward tint by alpha and is then rounded. A base channel of 255
    // and a tint channel of 0 at 0.1 give 255 − 25.5 = 229.5, rounded to 230, and the result is
    // fully opaque.
    const auto mix = [alpha](int a, int b) { return qRound(a + (b - a) * alpha); };
    return QColor(mix(base.red(), tint.red()), mix(base.green(), tint.green()), mix(base.blue(), tint.blue()));
}

// The colours derived for legibility: shades of the accent, the error red and
// the hint grey that reach WCAG AA on every surface text is drawn on.
void deriveReadableColors(AppTheme &theme)
{
    // The fourth surface is the accent's 10% tint over the page, the colour selected rows show,
    // computed as an opaque colour so that contrast can be measured against it.
    const QList<QColor> surfaces{theme.background, theme.card, theme.inputFields.fill,
                                 over(theme.background, theme.accent, 0.1)};
    // accentText is computed before textButton copies it, and focusRing before the focused field
    // border copies it, so these lines must keep their order. The textButton and focusedBorder
    // values set in light() and dark() are replaced here.
    theme.accentText = readableShade(theme.accent, surfaces, minimumTextContrast);
    theme.textButton = theme.accentText;
    theme.focusRing = readableShade(theme.accent, surfaces, minimumMarkContrast);
    theme.inputFields.focusedBorder = theme.focusRing;
    theme.errorText = readableShade(theme.error, surfaces, minimumTextContrast);
    // The hint starts from the grey the theme gave it, so a grey that already reaches 4.5:1 on all
    // four surfaces is kept unchanged.
    theme.inputFields.hint = readableShade(theme.inputFields.hint, surfaces, minimumTextContrast);
    // onAccent serves as the dark candidate for text on the success and error fills. bestOn keeps
    // whichever of it and white has the higher contrast, and a tie goes to the dark one.
    const QColor dark = theme.onAccent;
    const QColor light(Qt::white);
    const auto bestOn = [&](const QColor &fill) {
        return contrastRatio(dark, fill) >= contrastRatio(light, fill) ? dark : light;
    };
    // These set theme.onSuccess and theme.onError. colorScheme.onError, set in light() and dark(),
    // is a separate field and is left as it is.
    theme.onSuccess = bestOn(theme.success);
    theme.onError = bestOn(theme.error);
}

} // namespace

// Only the brightness-specific colours are set here. accent, onAccent, error, success and all the
// sizes keep the defaults declared in the struct.
AppTheme AppTheme::light()
{
    AppTheme theme;
    theme.brightness = Brightness::Light;
    theme.background = QColor::fromRgb(0xFFFFFF);
    // accent already holds its declared default, so primary and the colour scheme take copies of
    // it; later changes to accent do not reach them.
    theme.primary = theme.accent;
    theme.colorScheme = {
        .primary = theme.accent,
        .onPrimary = QColor::fromRgb(0xFFFFFF),
        .secondary = theme.accent,
        .onSecondary = QColor::fromRgb(0x000000),
        .error = theme.error,
        .onError = QColor::fromRgb(0xFFFFFF),
        .surface = QColor::fromRgb(0xF4F4F5),
        .onSurface = QColor::fromRgb(0x000000),
        .background = QColor::fromRgb(0xFFFFFF),
        .onBackground = QColor::fromRgb(0x000000),
    };
    theme.card = QColor::fromRgb(0xF4F4F5);
    theme.divider = QColor::fromRgb(0xD4D4D8);
    theme.topBar = {.background = QColor::fromRgb(0xFFFFFF), .foreground = QColor::fromRgb(0x18181B)};
    theme.inputFields = {
        .fill = QColor::fromRgb(0xF4F4F5),
        .hint = QColor::fromRgb(0x71717A),
        .border = QColor::fromRgb(0xD4D4D8),
        .focusedBorder = theme.accent,
    };
    // The button text is given outright rather than derived, and contrastPairs checks it against
    // the accent fill.
    theme.primaryButton = {.background = theme.accent, .text = QColor::fromRgb(0x0F0F0F)};
    theme.textButton = theme.accent;
    theme.snackBar = {.background = QColor::fromRgb(0x18181B), .text = QColor::fromRgb(0xFAFAFA)};
    theme.text = {
        .titleLarge = QColor::fromRgb(0x18181B),
        .titleMedium = QColor::fromRgb(0x18181B),
        .body = QColor::fromRgb(0x18181B),
        .bodySmall = QColor::fromRgb(0x52525B),
        .labelLarge = QColor::fromRgb(0x18181B),
    };
    // Must come last. It reads background, card, the field fill, accent, error, success, the hint
    // and onAccent, and it overwrites accentText, textButton, focusRing, the focused border,
    // errorText, the hint, onSuccess and onError.
    deriveReadableColors(theme);
    return theme;
}

AppTheme AppTheme::dark()
{
    AppTheme theme;
    theme.brightness = Brightness::Dark;
    // The structure matches light(). When the average surface luminance is at most 0.18,
    // readableShade lightens shades instead of darkening them.
    theme.background = QColor::fromRgb(0x0F0F0F);
    theme.primary = theme.accent;
    theme.colorScheme = {
        .primary = theme.accent,
        .onPrimary = QColor::fromRgb(0x000000),
        .secondary = theme.accent,
        .onSecondary = QColor::fromRgb(0x000000),
        .error = theme.error,
        .onError = QColor::fromRgb(0x000000),
        .surface = QColor::fromRgb(0x171717),
        .onSurface = QColor::fromRgb(0xFFFFFF),
        .background = QColor::fromRgb(0x121212),
        .onBackground = QColor::fromRgb(0xFFFFFF),
    };
    theme.card = QColor::fromRgb(0x171717);
    theme.divider = QColor::fromRgb(0x27272A);
    theme.topBar = {.background = QColor::fromRgb(0x0F0F0F), .foreground = QColor::fromRgb(0xFAFAFA)};
    theme.inputFields = {
        .fill = QColor::fromRgb(0x171717),
        .hint = QColor::fromRgb(0x71717A),
        .border = QColor::fromRgb(0x27272A),
        .focusedBorder = theme.accent,
    };
    theme.primaryButton = {.background = theme.accent, .text = QColor::fromRgb(0x0F0F0F)};
    theme.textButton = theme.accent;
    theme.snackBar = {.background = QColor::fromRgb(0x171717), .text = QColor::fromRgb(0xFAFAFA)};
    theme.text = {
        .titleLarge = QColor::fromRgb(0xFAFAFA),
        .titleMedium = QColor::fromRgb(0xFAFAFA),
        .body = QColor::fromRgb(0xFAFAFA),
        .bodySmall = QColor::fromRgb(0xA1A1AA),
        .labelLarge = QColor::fromRgb(0xFAFAFA),
    };
    deriveReadableColors(theme);
    return theme;
}

QPalette AppTheme::palette() const
{
    QPalette palette;
    // All three colour groups start out identical. The Disabled group is then partly overridden
    // after the loop, so those calls must stay after it.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, background);
        palette.setColor(group, QPalette::WindowText, text.body);
        palette.setColor(group, QPalette::Base, inputFields.fill);
        palette.setColor(group, QPalette::AlternateBase, card);
        palette.setColor(group, QPalette::Text, text.body);
        palette.setColor(group, QPalette::PlaceholderText, inputFields.hint);
        palette.setColor(group, QPalette::Button, card);
        palette.setColor(group, QPalette::ButtonText, text.labelLarge);
        palette.setColor(group, QPalette::BrightText, error);
        palette.setColor(group, QPalette::Highlight, accent);
        palette.setColor(group, QPalette::HighlightedText, primaryButton.text);
        palette.setColor(group, QPalette::Link, accentText);
        palette.setColor(group, QPalette::LinkVisited, accentText);
        palette.setColor(group, QPalette::ToolTipBase, snackBar.background);
        palette.setColor(group, QPalette::ToolTipText, snackBar.text);
        // Fusion draws frames and bevels from these.
        palette.setColor(group, QPalette::Light, isDark() ? divider.lighter(140) : background);
        palette.setColor(group, QPalette::Midlight, card);
        palette.setColor(group, QPalette::Mid, divider);
        palette.setColor(group, QPalette::Dark, isDark() ? divider : divider.darker(130));
        palette.setColor(group, QPalette::Shadow, QColor::fromRgb(0x000000));
    }
    // Disabled text of every kind uses the hint grey. A disabled field's base falls back to the
    // page background, and a disabled highlight becomes the divider.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::HighlightedText})
        palette.setColor(QPalette::Disabled, role, inputFields.hint);
    palette.setColor(QPalette::Disabled, QPalette::Base, background);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, divider);
    return palette;
}

QString AppTheme::styleSheet() const
{
    // The table is rebuilt on each call from the theme's current fields. Colours become "#rrggbb"
    // through QColor::name(), which drops alpha, so translucent ones go through rgba(). hover and
    // pressed are the body colour at 6% and 12% alpha, so they shade light surfaces darker and
    // dark ones lighter. With the default minimum height of 48, the button content height is 48 −
    // 4 = "44px".
    const QHash<QString, QString> values{
        {QStringLiteral("background"), background.name()},
        {QStringLiteral("card"), card.name()},
        {QStringLiteral("divider"), divider.name()},
        {QStringLiteral("topBarBackground"), topBar.background.name()},
        {QStringLiteral("topBarForeground"), topBar.foreground.name()},
        {QStringLiteral("titleLarge"), text.titleLarge.name()},
        {QStringLiteral("titleLargeWeight"), QString::number(text.titleLargeWeight)},
        {QStringLiteral("titleMedium"), text.titleMedium.name()},
        {QStringLiteral("titleMediumWeight"), QString::number(text.titleMediumWeight)},
        {QStringLiteral("body"), text.body.name()},
        {QStringLiteral("bodySmall"), text.bodySmall.name()},
        {QStringLiteral("labelLarge"), text.labelLarge.name()},
        {QStringLiteral("hint"), inputFields.hint.name()},
        {QStringLiteral("fieldFill"), inputFields.fill.name()},
        {QStringLiteral("fieldBorder"), inputFields.border.name()},
        {QStringLiteral("fieldBorderWidth"), px(inputFields.borderWidth)},
        {QStringLiteral("fieldFocusedBorder"), inputFields.focusedBorder.name()},
        {QStringLiteral("fieldFocusedBorderWidth"), px(inputFields.focusedBorderWidth)},
        {QStringLiteral("radius"), px(cornerRadius)},
        {QStringLiteral("buttonBackground"), primaryButton.background.name()},
        {QStringLiteral("buttonHover"), primaryButton.background.lighter(108).name()},
        {QStringLiteral("buttonPressed"), primaryButton.background.darker(110).name()},
        {QStringLiteral("buttonDisabled"), rgba(primaryButton.background, 0.4)},
        {QStringLiteral("buttonText"), primaryButton.text.name()},
        {QStringLiteral("buttonTextDisabled"), rgba(primaryButton.text, 0.5)},
        // The primary button's 2 px border carries the focus ring; the
        // content keeps the rest of the minimum height.
        {QStringLiteral("buttonContentHeight"), px(primaryButton.minimumHeight - 4)},
        {QStringLiteral("buttonFontSize"), px(primaryButton.fontPixelSize)},
        {QStringLiteral("buttonFontWeight"), QString::number(primaryButton.fontWeight)},
        {QStringLiteral("textButton"), textButton.name()},
        {QStringLiteral("snackBarBackground"), snackBar.background.name()},
        {QStringLiteral("snackBarText"), snackBar.text.name()},
        {QStringLiteral("accent"), accent.name()},
        {QStringLiteral("accentText"), accentText.name()},
        {QStringLiteral("focusRing"), focusRing.name()},
        {QStringLiteral("accentTint"), rgba(accent, 0.1)},
        {QStringLiteral("onAccent"), onAccent.name()},
        {QStringLiteral("error"), error.name()},
        {QStringLiteral("errorText"), errorText.name()},
        {QStringLiteral("errorTint"), rgba(error, 0.1)},
        {QStringLiteral("hover"), rgba(text.body, 0.06)},
        {QStringLiteral("pressed"), rgba(text.body, 0.12)},
    };
    // The pattern is static, so it is compiled once. It matches @ followed by letters only,
    // greedily, so "@topBarBackground;" captures the whole name and stops at the semicolon.
    // Placeholder names therefore cannot contain digits, dashes or underscores.
    static const QRegularExpression placeholder(QStringLiteral("@([A-Za-z]+)"));
    const QString sheet = QString::fromLatin1(styleSheetTemplate);
    QString result;
    // Only a capacity hint, since the values can be longer or shorter than the names they replace.
    result.reserve(sheet.size());
    qsizetype copied = 0;
    // Copies the text between matches unchanged and appends each placeholder's value, with copied
    // marking how far the template has been consumed. For "color: @body;", the text before @ is
    // copied, @body is replaced, and copied moves past "body".
    for (const auto &match : placeholder.globalMatch(sheet)) {
        result += QStringView(sheet).mid(copied, match.capturedStart() - copied);
        // An unknown name stays as it is, so that the sheet fails to parse.
        result += values.value(match.captured(1), match.captured(0));
        copied = match.capturedEnd();
    }
    // Appends whatever follows the last placeholder, or the whole template if nothing matched.
    result += QStringView(sheet).mid(copied);
    return result;
}

// Returns 11 fixed pairs plus, for each of the 3 surfaces, the 10 text colours and the focus ring,
// so 11 + 3 × 11 = 44 pairs in all.
QList<AppTheme::ContrastPair> AppTheme::contrastPairs() const
{
    const double forText = minimumTextContrast;
    const double forMark = minimumMarkContrast;
    // The same opaque tint deriveReadableColors adds to its surfaces, so the selected-row checks
    // use the colour the derived shades were fitted against.
    const QColor selectedRow = over(background, accent, 0.1);
    QList<ContrastPair> pairs{
        {QStringLiteral("top bar text"), topBar.foreground, topBar.background, forText},
        {QStringLiteral("primary button text"), primaryButton.text, primaryButton.background, forText},
        {QStringLiteral("text on accent"), onAccent, accent, forText},
        {QStringLiteral("snack bar text"), snackBar.text, snackBar.background, forText},
        {QStringLiteral("success snack bar text"), onSuccess, success, forText},
        {QStringLiteral("error snack bar text"), onError, error, forText},
        {QStringLiteral("selected row text"), accentText, selectedRow, forText},
        {QStringLiteral("selected row body text"), this->text.body, selectedRow, forText},
        {QStringLiteral("field text"), this->text.body, inputFields.fill, forText},
        {QStringLiteral("field hint"), inputFields.hint, inputFields.fill, forText},
        {QStringLiteral("focused field border"), inputFields.focusedBorder, inputFields.fill, forMark},
    };
    const QList<std::pair<QString, QColor>> surfaces{
        {QStringLiteral("page"), background}, {QStringLiteral("card"), card}, {QStringLiteral("field"), inputFields.fill}};
    // The link colour is read back from palette(), which builds the whole palette, so this checks
    // what widgets actually receive.
    const QList<std::pair<QString, QColor>> texts{
        {QStringLiteral("large title"), this->text.titleLarge},
        {QStringLiteral("medium title"), this->text.titleMedium},
        {QStringLiteral("body text"), this->text.body},
        {QStringLiteral("secondary text"), this->text.bodySmall},
        {QStringLiteral("button caption"), this->text.labelLarge},
        {QStringLiteral("hint"), inputFields.hint},
        {QStringLiteral("accent text"), accentText},
        {QStringLiteral("text button"), textButton},
        {QStringLiteral("link"), palette().color(QPalette::Active, QPalette::Link)},
        {QStringLiteral("error text"), errorText},
    };
    // Each surface gets every text colour at 4.5:1 and the focus ring at 3:1. The pair name joins
    // the two, for example "hint on card".
    for (const auto &[surfaceName, surface] : surfaces) {
        for (const auto &[textName, colour] : texts)
            pairs.append({textName + QStringLiteral(" on ") + surfaceName, colour, surface, forText});
        pairs.append({QStringLiteral("focus ring on ") + surfaceName, focusRing, surface, forMark});
    }
    return pairs;
}

// widget is dereferenced without a check, so it must not be null.
void setStyleVariant(QWidget *widget, const QString &variant)
{
    // When the property already holds this variant, the repolish is skipped.
    if (widget->property("variant").toString() == variant)
        return;
    widget->setProperty("variant", variant);
    // Property selectors are only matched when a widget is polished.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    // Schedules a repaint so the newly matched rule is drawn without waiting for another event.
    widget->update();
}
