// Every screen, sheet and dialog, reached as a user reaches it, looked over
// in both themes and all eight languages at the window's minimum size, the
// way a careful designer and a screen-reader user would:
//   - no text is cut: every label, button, tab, field hint and drop-down
//     entry fits into the room it has, and drop-down lists show all entries;
//   - every control has an accessible name a screen reader can announce;
//   - every focusable control shows that it has the keyboard focus;
//   - every text reaches 4.5:1 against what is drawn behind it;
//   - every text the program shows comes from its catalogue or is data.

#include "build_config.h"
#include "core/l10n/app_localizations.h"
#include "screen_support/screen_tour.h"
#include "ui/widgets/elided_label.h"
#include "support/test_env.h"
#include "ui/theme/color_contrast.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/language_names.h"
#include "ui/widgets/overlay_dialog.h"
#include "ui/widgets/svg_icon.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Builds the widget's part of every fault message: its object name, or its class name when
// unnamed, followed by " in " and the parent's name or class. An unnamed QLabel inside a widget
// named "header" gives "QLabel in header". The self-tests find their control by looking for
// "underReview" in these strings.
QString describe(const QWidget *widget)
{
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    if (const QWidget *parent = widget->parentWidget())
        name += QStringLiteral(" in ") + (parent->objectName().isEmpty() ? QString::fromLatin1(parent->metaObject()->className()) : parent->objectName());
    return name;
}

// Widgets that a sheet or an in-window dialog lies over are not looked at:
// the user sees them dimmed and cannot reach them.
QList<QWidget *> openOverlays(QWidget *window)
{
    // Only direct children of the window count as overlays, kept in child order, so the last one
    // found is the one treated as topmost.
    QList<QWidget *> overlays;
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if ((qobject_cast<BottomSheet *>(child) || qobject_cast<OverlayDialog *>(child)) && child->isVisible())
            overlays.append(child);
    }
    return overlays;
}

bool isCovered(const QWidget *widget, const QList<QWidget *> &overlays)
{
    if (overlays.isEmpty())
        return false;
    // Only the topmost overlay is open to the user.
    const QWidget *top = overlays.constLast();
    // Any widget that is neither the topmost overlay nor inside it counts as covered. This
    // includes widgets inside a lower overlay that another overlay lies on.
    return widget != top && !top->isAncestorOf(widget);
}

// The widgets the user sees and can reach.
QList<QWidget *> shownWidgets(QWidget *root)
{
    // Overlays are looked up on the root's window, so this works whether the root is a whole
    // window or a dialog.
    const QList<QWidget *> overlays = openOverlays(root->window());
    QList<QWidget *> shown;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        // A dialog of its own is another window, looked at on its own.
        if (widget->window() != root->window())
            continue;
        // An empty visible region drops widgets that are wholly clipped away, for example those
        // scrolled out of a scroll area's viewport.
        if (widget->isVisible() && widget->width() > 0 && widget->height() > 0 && !isCovered(widget, overlays)
            && !widget->visibleRegion().isEmpty())
            shown.append(widget);
    }
    return shown;
}

// Multi-line text is as wide as its widest line. For "Save\nCancel all", the width of "Cancel all"
// is returned.
int textWidth(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Rich text is reduced to what is drawn, so that tags do not count toward its width or its words.
// "<b>Hi</b>" becomes "Hi".
QString plainText(const QLabel *label)
{
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich)
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// --- clipped text -------------------------------------------------------------

void checkLabel(const QLabel *label, QStringList &faults)
{
    // An ElidedLabel shortens its own text to fit. Any difference between the shown text and the
    // full text therefore means it was cut, and no width is measured.
    if (const auto *elided = qobject_cast<const ElidedLabel *>(label)) {
        if (elided->text() != elided->fullText())
            faults << QStringLiteral("cut to \"%1\": %2").arg(elided->text(), describe(label));
        return;
    }
    const QString text = plainText(label);
    if (text.trimmed().isEmpty())
        return;
    // The room is the contents rectangle shrunk by the label's margin on every side.
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    if (label->wordWrap()) {
        const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (const QString &word : words) {
            // One pixel of slack allows for rounding. A 101 px word in 100 px of room passes,
            // while a 102 px word is reported.
            if (label->fontMetrics().horizontalAdvance(word) > room.width() + 1)
                faults << QStringLiteral("word \"%1\" wider than %2: %3").arg(word).arg(room.width()).arg(describe(label));
        }
        // With wrapping, width is not the limit. Instead, the height the text needs at the label's
        // current width must fit the height it was given.
        if (label->heightForWidth(label->width()) > label->height() + 1)
            faults << QStringLiteral("\"%1\" needs %2 px, has %3: %4")
                          .arg(text)
                          .arg(label->heightForWidth(label->width()))
                          .arg(label->height())
                          .arg(describe(label));
        return;
    }
    const int wanted = textWidth(label->fontMetrics(), text);
    if (wanted > room.width() + 1)
        faults << QStringLiteral("\"%1\" needs %2 px, has %3: %4").arg(text).arg(wanted).arg(room.width()).arg(describe(label));
}

void checkButton(QAbstractButton *button, QStringList &faults)
{
    const QString text = button->text();
    if (text.trimmed().isEmpty())
        return;
    // Icon-only tool buttons draw no text, so their text can never be cut.
    if (auto *tool = qobject_cast<QToolButton *>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return;
    int room = button->width();
    if (auto *push = qobject_cast<QPushButton *>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = text;
        // SE_PushButtonContents is the area inside the frame and padding. An icon takes its width
        // plus 4 px of spacing, so a 120 px contents area with a 16 px icon leaves 100 px for
        // text.
        room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
        if (!push->icon().isNull())
            room -= push->iconSize().width() + 4;
    } else if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const auto element = qobject_cast<QCheckBox *>(button) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        // For check boxes and radio buttons, the contents rectangle leaves out the indicator, so
        // only the room beside it is counted.
        room = button->style()->subElementRect(element, &option, button).width();
    }
    QString shown = text;
    // Ampersands mark mnemonics and are not drawn, so they are taken out before measuring.
    shown.remove(QLatin1Char('&'));
    const int wanted = textWidth(button->fontMetrics(), shown);
    if (wanted > room + 1)
        faults << QStringLiteral("\"%1\" needs %2 px, has %3: %4").arg(shown).arg(wanted).arg(room).arg(describe(button));
}

void checkCombo(QComboBox *combo, QStringList &faults)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    // Only the current text is measured here, against the edit-field part of the combo rather than
    // the whole control, which also holds the arrow.
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    const int wanted = combo->fontMetrics().horizontalAdvance(combo->currentText());
    if (wanted > field.width() + 1)
        faults << QStringLiteral("\"%1\" needs %2 px, has %3: %4")
                      .arg(combo->currentText())
                      .arg(wanted)
                      .arg(field.width())
                      .arg(describe(combo));

    // The open list shows every entry, in full, without scrolling.
    combo->showPopup();
    // Opening the popup is a real user action; the review waits up to two seconds for the list to
    // appear before measuring it.
    QAbstractItemView *view = combo->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, 2000)) {
        faults << QStringLiteral("the list did not open: %1").arg(describe(combo));
        return;
    }
    // Lets the popup finish its layout before the scroll bar and item rectangles are read.
    QCoreApplication::processEvents();
    // A scroll bar range above zero means the popup is shorter than its list.
    if (view->verticalScrollBar()->maximum() > 0)
        faults << QStringLiteral("the list scrolls, %1 entries: %2").arg(combo->count()).arg(describe(combo));
    for (int row = 0; row < combo->count(); ++row) {
        // Item rectangles and the viewport rectangle are both in viewport coordinates, so
        // containment shows whether the entry is wholly visible.
        const QRect item = view->visualRect(view->model()->index(row, combo->modelColumn()));
        if (!view->viewport()->rect().contains(item))
            faults << QStringLiteral("entry \"%1\" not fully shown: %2").arg(combo->itemText(row), describe(combo));
        const int entryWidth = combo->fontMetrics().horizontalAdvance(combo->itemText(row));
        // Eight pixels are held back for the item's padding.
        if (entryWidth > item.width() - 8)
            faults << QStringLiteral("entry \"%1\" needs %2 px, has %3: %4")
                          .arg(combo->itemText(row))
                          .arg(entryWidth)
                          .arg(item.width() - 8)
                          .arg(describe(combo));
    }
    // The popup is closed again so it does not lie over the widgets checked after this one.
    combo->hidePopup();
    if (!QTest::qWaitFor([view] { return !view->isVisible(); }, 2000))
        faults << QStringLiteral("the list did not close: %1").arg(describe(combo));
}

void checkTabs(const QTabBar *tabs, QStringList &faults)
{
    for (int i = 0; i < tabs->count(); ++i) {
        const int wanted = tabs->fontMetrics().horizontalAdvance(tabs->tabText(i));
        // As with combo entries, eight pixels of each tab are held back for its padding.
        if (wanted > tabs->tabRect(i).width() - 8)
            faults << QStringLiteral("tab \"%1\" needs %2 px, has %3: %4")
                          .arg(tabs->tabText(i))
                          .arg(wanted)
                          .arg(tabs->tabRect(i).width() - 8)
                          .arg(describe(tabs));
    }
}

void checkField(const QLineEdit *field, QStringList &faults)
{
    // Only an empty field shows its hint, so a filled field, or one without a hint, has nothing to
    // measure.
    if (!field->text().isEmpty() || field->placeholderText().isEmpty())
        return;
    const QMargins margins = field->textMargins();
    // The room is the contents width less the text margins and 4 px more. With a 200 px contents
    // width and 8 px margins on each side, 180 px are left.
    const int room = field->contentsRect().width() - margins.left() - margins.right() - 4;
    const int wanted = field->fontMetrics().horizontalAdvance(field->placeholderText());
    if (wanted > room)
        faults << QStringLiteral("hint \"%1\" needs %2 px, has %3: %4").arg(field->placeholderText()).arg(wanted).arg(room).arg(describe(field));
}

QStringList clippedTexts(QWidget *root)
{
    QStringList faults;
    // Each shown widget gets at most one check, chosen by its first matching type.
    for (QWidget *widget : shownWidgets(root)) {
        if (auto *label = qobject_cast<QLabel *>(widget))
            checkLabel(label, faults);
        else if (auto *combo = qobject_cast<QComboBox *>(widget))
            checkCombo(combo, faults);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            checkButton(button, faults);
        else if (auto *tabs = qobject_cast<QTabBar *>(widget))
            checkTabs(tabs, faults);
        else if (auto *field = qobject_cast<QLineEdit *>(widget))
            checkField(field, faults);
    }
    return faults;
}

// --- accessible names ---------------------------------------------------------

bool needsName(const QAccessibleInterface *node)
{
    // Roles a user acts on or is told about must carry a name. Purely structural roles are exempt,
    // and any other role needs one only when it can take focus.
    switch (node->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::ListItem:
    case QAccessible::Cell:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::AlertMessage:
    case QAccessible::Dialog:
        return true;
    case QAccessible::Graphic:
        // Avatars are named; a label's icon is decoration.
        return !qobject_cast<QLabel *>(node->object());
    case QAccessible::ScrollBar:
    case QAccessible::Client:
    case QAccessible::Window:
        return false;
    default:
        return node->state().focusable;
    }
}

void walkAccessibleTree(QAccessibleInterface *node, const QList<QWidget *> &overlays, QStringList &faults, int depth)
{
    // The depth limit stops the walk on very deep or looping accessibility trees.
    if (!node || !node->isValid() || depth > 40)
        return;
    if (node->state().invisible)
        return;
    auto *widget = qobject_cast<QWidget *>(node->object());
    // Hidden widgets, covered widgets and separate windows below the root are skipped, together
    // with their whole subtree.
    if (widget && (!widget->isVisible() || isCovered(widget, overlays) || (depth > 0 && widget->isWindow())))
        return;
    // The root itself is not required to have a name; only what lies inside it is.
    if (depth > 0 && needsName(node) && node->text(QAccessible::Name).trimmed().isEmpty()) {
        // Children without a widget of their own, such as list entries, are named after their
        // parent's class plus " entry", and "?" is used when there is none.
        const QString what = widget ? describe(widget) : (node->parent() && node->parent()->object() ? QString::fromLatin1(node->parent()->object()->metaObject()->className()) + QStringLiteral(" entry") : QStringLiteral("?"));
        // The role is printed as a hexadecimal number.
        faults << QStringLiteral("no name for a %1: %2").arg(QString::number(node->role(), 16), what);
    }
    for (int i = 0; i < node->childCount(); ++i)
        walkAccessibleTree(node->child(i), overlays, faults, depth + 1);
}

QStringList unnamedControls(QWidget *root)
{
    QStringList faults;
    // Starts the walk at the root's own accessibility interface, at depth zero.
    walkAccessibleTree(QAccessible::queryAccessibleInterface(root), openOverlays(root->window()), faults, 0);
    return faults;
}

// --- hidden actions -------------------------------------------------------------

// A screen's main action (a primary button) lies wholly in view: not cut off
// by the window, nor scrolled away under a footer.
QStringList hiddenActions(QWidget *root)
{
    QStringList faults;
    const QList<QWidget *> overlays = openOverlays(root->window());
    // This uses all child buttons, not only shown ones, so a main action scrolled wholly out of
    // view is still checked.
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->window() != root->window() || !button->isVisible() || isCovered(button, overlays))
            continue;
        // Main actions are recognised by the "variant" property being "primary".
        if (button->property("variant").toString() != QLatin1String("primary"))
            continue;
        // The visible region's bounding box equals the full rectangle only when nothing is
        // clipped. A button scrolled fully away has an empty region, whose bounding box is a null
        // rectangle, so it is reported too.
        if (button->visibleRegion().boundingRect() != button->rect())
            faults << QStringLiteral("not wholly in view: %1").arg(describe(button));
    }
    return faults;
}

// --- focus rings ----------------------------------------------------------------

QStringList focusWithoutRing(QWidget *root)
{
    QStringList faults;
    QWidget *window = root->window();
    for (QWidget *widget : shownWidgets(root)) {
        // Widgets that Tab cannot reach, disabled widgets and widgets whose focus goes to a proxy
        // are skipped; the proxy is checked in its own turn.
        if ((widget->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !widget->isEnabled() || widget->focusProxy())
            continue;
        // Item views take focus on the view itself, and the viewport inside it is skipped.
        if (qobject_cast<QAbstractItemView *>(widget->parentWidget()))
            continue; // an item view's viewport
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
        QCoreApplication::processEvents();
        // The grab extends 4 px around the widget so that a ring drawn just outside it still
        // changes the picture.
        const QImage before = window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()).adjusted(-4, -4, 4, 4)).toImage();
        widget->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QImage after = window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()).adjusted(-4, -4, 4, 4)).toImage();
        // If focus was taken and not a single pixel changed, the focus is invisible. Widgets that
        // refuse focus are not reported.
        if (widget->hasFocus() && before == after)
            faults << QStringLiteral("no visible focus: %1").arg(describe(widget));
    }
    // Focus is cleared at the end so later checks, such as contrast, see every widget unfocused.
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    return faults;
}

// --- contrast -------------------------------------------------------------------

QColor mostFrequentColour(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x] | 0xFF000000u];
    }
    QRgb best = 0;
    int most = -1;
    // On a tie, the first colour in hash order wins, and an empty image gives black.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

QStringList lowContrastTexts(QWidget *root)
{
    QStringList faults;
    // One picture of the whole root serves every widget. RGB32 makes each scan line readable as
    // QRgb values.
    const QImage picture = root->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = picture.devicePixelRatio();
    for (QWidget *widget : shownWidgets(root)) {
        QString text;
        if (const auto *label = qobject_cast<QLabel *>(widget))
            text = plainText(label);
        else if (const auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        if (text.trimmed().isEmpty() || !widget->isEnabled())
            continue;
        // Widget geometry is in logical pixels and the picture is in device pixels. At a ratio of
        // 2, a 100×20 widget at (10,5) becomes the area at (20,10), 200×40.
        const QRect area(widget->mapTo(root, QPoint(0, 0)) * ratio, widget->size() * ratio);
        // The background is taken as the colour covering most of the widget's area, on the basis
        // that glyphs cover fewer pixels than what lies behind them.
        const QColor background = mostFrequentColour(picture.copy(area));
        // The text colour comes from the palette's active foreground role, not from the pixels.
        const QColor foreground = widget->palette().color(QPalette::Active, widget->foregroundRole());
        const double contrast = contrastRatio(foreground, background);
        // A little below 4.5 where the background is an antialiased blend.
        if (contrast < minimumTextContrast - 0.05)
            faults << QStringLiteral("\"%1\" %2 on %3 is %4:1: %5")
                          .arg(text.left(40), foreground.name(), background.name())
                          .arg(contrast, 0, 'f', 2)
                          .arg(describe(widget));
    }
    return faults;
}

// --- texts outside the catalogue -------------------------------------------------

// The English catalogue with every text marked, so that a text shown without
// its marks did not come from the catalogue. Qt's own texts come from Qt's.
class MarkingTranslator : public QTranslator
{
public:
    // The open and close marks wrapped around every catalogue text.
    static constexpr QChar open = QChar(0x27E6);
    static constexpr QChar close = QChar(0x27E7);

    MarkingTranslator()
    {
        // The English catalogue is read from resources, and the run stops at once if it cannot be
        // loaded.
        if (!m_english.load(QStringLiteral(":/i18n/korvel_notes_en.qm")))
            qFatal("no English catalogue");
    }

    // This object's own catalogue is never loaded; every answer comes from m_english, so it
    // reports itself as not empty.
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        // Only texts looked up under an empty context are marked. A lookup with a context gets an
        // empty answer here, which leaves it to the other translators.
        if (context && *context)
            return {};
        const QString text = m_english.translate(context, sourceText, disambiguation, n);
        // A text that is missing from the catalogue stays empty and unmarked; a found text such as
        // "Save" comes back between the open and close marks.
        return text.isEmpty() ? text : open + text + close;
    }

private:
    QTranslator m_english;
};

// What is left of a shown text once the catalogue's texts (also one inside
// another) and the given data are taken out.
QString outsideCatalogue(QString text, const QStringList &data)
{
    // A key combination names keys, in Qt's words.
    if (text.contains(u'+') && QKeySequence::fromString(text, QKeySequence::NativeText).toString(QKeySequence::NativeText) == text)
        return {};
    // The pattern matches only innermost spans, which contain no marks themselves.
    static const QRegularExpression marked(QStringLiteral("\\x{27E6}[^\\x{27E6}\\x{27E7}]*\\x{27E7}"));
    QString before;
    // Repeats until nothing changes, peeling nested texts from the inside out. For "open A open B
    // close close", the first pass removes the inner span and the second pass removes the outer
    // one.
    do {
        before = text;
        text.replace(marked, QStringLiteral(" "));
    } while (text != before);
    // Data is removed by plain substring replacement, so a shorter value found inside a longer one
    // would leave pieces behind unless the longer value comes first.
    for (const QString &value : data)
        text.replace(value, QStringLiteral(" "));
    // A lone letter is a key name or an initial, not a message.
    static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
    // Only two or more letters in a row count as leftover text. "3 / 5" yields nothing, while
    // "Save changes" is returned whole.
    return text.contains(word) ? text.simplified() : QString();
}

// Every text of the shown widgets that the catalogue did not give.
QStringList uncataloguedTexts(QWidget *root, const QStringList &data)
{
    QStringList faults;
    // The message quotes the whole text, cut to 80 characters, not the leftover part. An empty
    // text has no letters and is never reported.
    const auto check = [&](const QWidget *widget, const char *what, const QString &text) {
        if (const QString left = outsideCatalogue(text, data); !left.isEmpty())
            faults << QStringLiteral("%1 of %2: \"%3\"").arg(QLatin1String(what), describe(widget), text.left(80));
    };
    for (QWidget *widget : shownWidgets(root)) {
        if (const auto *label = qobject_cast<QLabel *>(widget))
            check(widget, "text", plainText(label));
        else if (const auto *button = qobject_cast<QAbstractButton *>(widget))
            check(widget, "text", button->text());
        else if (const auto *field = qobject_cast<QLineEdit *>(widget))
            check(widget, "hint", field->placeholderText());
        else if (const auto *editor = qobject_cast<QPlainTextEdit *>(widget))
            check(widget, "hint", editor->placeholderText());
        else if (const auto *combo = qobject_cast<QComboBox *>(widget)) {
            // Every entry is checked, not only the current one.
            for (int i = 0; i < combo->count(); ++i)
                check(widget, "entry", combo->itemText(i));
        } else if (const auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                check(widget, "tab", tabs->tabText(i));
        }
        // Tooltips and accessible names and descriptions are checked on every shown widget,
        // whatever its kind.
        check(widget, "tooltip", widget->toolTip());
        check(widget, "accessible name", widget->accessibleName());
        check(widget, "accessible description", widget->accessibleDescription());
    }
    return faults;
}

} // namespace

class TestScreenReview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reviewSeesFaults_data();
    void reviewSeesFaults();
    void reviewSeesHiddenActions();
    void everyScreen_data();
    void everyScreen();
    void reviewSeesUncataloguedTexts();
    void everyTextFromTheCatalogue();

private:
    // One tour serves every test function in the class.
    std::unique_ptr<ScreenTour::Tour> m_tour;
};

void TestScreenReview::initTestCase()
{
    // The user folders are isolated before the tour is created.
    TestSupport::isolateUserFolders();
    m_tour = std::make_unique<ScreenTour::Tour>();
}

// The review itself: a control it should complain about, next to one it
// should pass, on a plain themed window.
void TestScreenReview::reviewSeesFaults_data()
{
    // "kind" picks a tool button or a list, "named" gives it an accessible name, "showsFocus"
    // leaves its focus styling alone, and "faulty" says whether the review must report it.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("showsFocus");
    QTest::addColumn<bool>("faulty");
    QTest::newRow("named button, focus shown") << u"button"_s << true << true << false;
    QTest::newRow("icon-only button without a name") << u"button"_s << false << true << true;
    QTest::newRow("button that hides its focus") << u"button"_s << true << false << true;
    QTest::newRow("list without a name") << u"list"_s << false << true << true;
    QTest::newRow("named list") << u"list"_s << true << true << false;
}

void TestScreenReview::reviewSeesFaults()
{
    QFETCH(QString, kind);
    QFETCH(bool, named);
    QFETCH(bool, showsFocus);
    QFETCH(bool, faulty);
    // The program's light look on a plain window.
    ThemeController().apply(u"light"_s);
    QWidget window;
    // The window is set to the minimum size, as the screen tour uses.
    window.resize(ScreenTour::minimumWindowSize);
    auto *layout = new QVBoxLayout(&window);
    QWidget *control = nullptr;
    QStringList faults;
    if (kind == u"list"_s) {
        auto *list = new QListWidget(&window);
        list->addItem(u"Inbox"_s);
        control = list;
    } else {
        auto *button = new QToolButton(&window);
        // The button has an icon and no text, so without an accessible name it has nothing to
        // announce.
        button->setIcon(SvgIcon::icon(SvgIcon::Name::Close));
        control = button;
    }
    control->setObjectName(u"underReview"_s);
    if (named)
        control->setAccessibleName(u"Close"_s);
    if (!showsFocus)
        control->setStyleSheet(u"QToolButton, QToolButton:focus { border: 1px solid gray; }"_s);
    layout->addWidget(control);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Every named list still has a named entry, "Inbox", so only the control's own name decides
    // the outcome.
    faults = unnamedControls(&window);
    // The focus check runs only for the button, because the rows change focus styling only for
    // buttons.
    if (kind == u"button"_s)
        faults += focusWithoutRing(&window);
    // A fault counts as found only when it names the control under review.
    const bool found = std::any_of(faults.cbegin(), faults.cend(),
                                   [](const QString &fault) { return fault.contains(u"underReview"_s); });
    QVERIFY2(found == faulty, qPrintable(faults.join(u'\n')));
}

// A main action scrolled out of view is found; one in view is not.
void TestScreenReview::reviewSeesHiddenActions()
{
    ThemeController().apply(u"light"_s);
    QWidget window;
    window.resize(ScreenTour::minimumWindowSize);
    auto *layout = new QVBoxLayout(&window);
    auto *scroll = new QScrollArea(&window);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *inView = new QPushButton(u"In view"_s);
    auto *below = new QPushButton(u"Below"_s);
    for (QPushButton *button : {inView, below})
        button->setProperty("variant", u"primary"_s);
    below->setObjectName(u"underReview"_s);
    column->addWidget(inView);
    // The 2000 px spacing pushes "Below" past the scroll area's viewport, while "In view" stays
    // wholly visible.
    column->addSpacing(2000);
    column->addWidget(below);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QStringList faults = hiddenActions(&window);
    // Exactly one fault is expected, and it must name the scrolled-away button.
    QCOMPARE(faults.size(), 1);
    QVERIFY2(faults.constFirst().contains(u"underReview"_s), qPrintable(faults.join(u'\n')));
}

void TestScreenReview::everyScreen_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("language");
    // Adds one row for each theme and each supported language.
    for (const QString &theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
        for (const QString &language : AppLocalizations::supportedLanguages())
            QTest::addRow("%s, %s", qPrintable(theme), qPrintable(language)) << theme << language;
    }
}

void TestScreenReview::everyScreen()
{
    QFETCH(QString, theme);
    QFETCH(QString, language);
    ScreenTour::Options options;
    options.theme = theme;
    options.language = language;
    QStringList faults;
    // Every fault is prefixed with the stop's name and the kind of check that found it.
    const auto review = [&faults](QWidget *root, const QString &stop) {
        // The list elements are evaluated in order. Combo popups are opened and closed before the
        // focus check, and focus is cleared again before contrast is measured.
        const QList<std::pair<const char *, QStringList>> findings{
            {"clipped", clippedTexts(root)},
            {"unnamed", unnamedControls(root)},
            {"hidden", hiddenActions(root)},
            {"focus", focusWithoutRing(root)},
            {"contrast", lowContrastTexts(root)},
        };
        for (const auto &[kind, found] : findings) {
            for (const QString &fault : found)
                faults << QStringLiteral("%1: %2: %3").arg(stop, QLatin1String(kind), fault);
        }
    };
    // While a dialog window is open, the window behind it lies dimmed and
    // out of reach: only the dialog is looked at.
    const int stops = m_tour->run(options, [&](QWidget *window, const QString &stop, QWidget *dialog) {
        // When a dialog is open, it becomes the root instead of the window behind it.
        review(dialog ? dialog : window, stop);
    });
    // A tour that stops early would otherwise pass with nothing looked at.
    QVERIFY(stops >= 20);
    // Identical lines, such as one stop reported twice, appear only once.
    faults.removeDuplicates();
    if (!faults.isEmpty())
        QFAIL(qPrintable(QStringLiteral("%1 faults:\n").arg(faults.size()) + faults.join(QLatin1Char('\n'))));
}

// A literal is found; a catalogue text (also with data filled in), data and a
// key combination are not.
void TestScreenReview::reviewSeesUncataloguedTexts()
{
    MarkingTranslator marking;
    // The translator is installed before any label text is fetched, so catalogue texts fetched
    // afterwards can carry the marks.
    QCoreApplication::installTranslator(&marking);
    // The guard removes the translator on every exit, including an early return from a failed
    // check.
    const auto uninstall = qScopeGuard([&marking] { QCoreApplication::removeTranslator(&marking); });
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    const auto add = [&](const QString &name, const QString &text) {
        auto *label = new QLabel(text, &window);
        label->setObjectName(name);
        layout->addWidget(label);
    };
    add(u"catalogue"_s, AppLocalizations::commonSave());
    add(u"filledIn"_s, AppLocalizations::loginTriedAddress(u"https://board.example.com"_s));
    add(u"data"_s, u"Product roadmap"_s);
    add(u"keys"_s, u"Ctrl+Shift+P"_s);
    add(u"literal"_s, u"Save changes"_s);
    auto *button = new QToolButton(&window);
    button->setObjectName(u"literalTooltip"_s);
    button->setAccessibleName(AppLocalizations::commonClose());
    // The accessible name comes from the catalogue, while the tooltip is a literal. Only the
    // tooltip must be reported.
    button->setToolTip(u"Close"_s);
    layout->addWidget(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The URL is passed as data, so the filled-in catalogue text leaves nothing behind once the
    // marks and the data are removed.
    const QStringList faults = uncataloguedTexts(&window, {u"Product roadmap"_s, u"https://board.example.com"_s});
    // Exactly two faults are expected: the literal label and the literal tooltip.
    QCOMPARE(faults.size(), 2);
    // "literal in" matches the label's description, which is its object name followed by " in "
    // and its parent.
    QVERIFY2(faults.at(0).contains(u"literal in"_s) || faults.at(1).contains(u"literal in"_s), qPrintable(faults.join(u'\n')));
    QVERIFY2(faults.join(u'\n').contains(u"tooltip of literalTooltip"_s), qPrintable(faults.join(u'\n')));
}

// Every text a screen shows comes from the catalogue, so it is in the user's
// language; what is left is data from the server or typed by the user.
void TestScreenReview::everyTextFromTheCatalogue()
{
    MarkingTranslator marking;
    ScreenTour::Options options;
    // The tour is handed the marking translator for its run.
    options.overCatalogue = &marking;
    // Data besides the server's: the program's name, its author's address,
    // and the languages, each named in its own.
    QStringList data = m_tour->serverTexts();
    data << QString::fromUtf8(BuildConfig::appName) << QString::fromUtf8(BuildConfig::authorUrl);
    for (const LanguageNames::Entry &language : LanguageNames::entries())
        data << language.name;
    // The longest first, so that a name inside another leaves nothing behind.
    std::sort(data.begin(), data.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QStringList faults;
    const int stops = m_tour->run(options, [&](QWidget *window, const QString &stop, QWidget *dialog) {
        // As in everyScreen, an open dialog is checked instead of the window behind it.
        for (const QString &fault : uncataloguedTexts(dialog ? dialog : window, data))
            faults << stop + QStringLiteral(": ") + fault;
    });
    // At least 20 stops are required, so a tour that ends early fails.
    QVERIFY(stops >= 20);
    faults.removeDuplicates();
    // All leftover texts are listed in a single failure message.
    if (!faults.isEmpty())
        QFAIL(qPrintable(QStringLiteral("%1 texts outside the catalogue:\n").arg(faults.size())
                         + faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestScreenReview)
#include "tst_screen_review.moc"
