// The hotkey picker as the settings screen opens it: over a window, with a
// callback that records what it is handed. Keys go where Qt sends a user's
// keys, to the focused widget, through the shortcut machinery.

#include "core/l10n/app_localizations.h"
#include "platform/hotkey_combination.h"
#include "screen_support/screen_rig.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/hotkey_picker_dialog.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One key event as a keyboard delivers it. Native codes, where given, are
// those the platform attaches (X11 keycodes and keysyms, Windows virtual keys).
struct KeyStroke
{
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    quint32 scanCode = 0;
    quint32 virtualKey = 0;
    bool autoRepeat = false;
    bool release = false;
};
using KeyStrokes = QList<KeyStroke>;

constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers Win = Qt::MetaModifier;
constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;

// X11 (evdev) keycodes of the modifier keys, left and right.
constexpr quint32 xControlL = 37, xControlR = 105, xShiftL = 50, xShiftR = 62;
constexpr quint32 xAltL = 64, xAltR = 108, xSuperL = 133, xSuperR = 134;

void send(const KeyStroke &stroke)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        qFatal("no widget has the keyboard focus");
    const bool plain = stroke.scanCode == 0 && stroke.virtualKey == 0 && !stroke.autoRepeat;
    if (plain && stroke.release) {
        QTest::keyRelease(target, Qt::Key(stroke.key), stroke.modifiers);
    } else if (plain) {
        QTest::keyPress(target, Qt::Key(stroke.key), stroke.modifiers);
    } else {
        QKeyEvent event(stroke.release ? QEvent::KeyRelease : QEvent::KeyPress, stroke.key, stroke.modifiers,
                        stroke.scanCode, stroke.virtualKey, 0, QString(), stroke.autoRepeat);
        QApplication::sendEvent(target, &event);
    }
}

// The dialog opened over a window of the program's size, as the settings
// screen opens it.
class PickerRig
{
public:
    explicit PickerRig(const QString &initial = u"Ctrl+Shift+P"_s)
        : window(new QWidget)
    {
        theme.apply(u"light"_s);
        window->resize(450, 650);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qFatal("the window was not shown");
        dialog = new HotkeyPickerDialog(initial, [this](const QString &hotkey) { selected.append(hotkey); },
                                        theme, window);
        alive = dialog;
        dialog->open();
        if (!QTest::qWaitForWindowExposed(dialog))
            qFatal("the dialog was not shown");
    }
    ~PickerRig() { delete window; }

    QPushButton *button(const QString &name) const { return dialog->findChild<QPushButton *>(name); }
    QLabel *label(const QString &name) const { return dialog->findChild<QLabel *>(name); }
    QString fieldText() const { return label(u"hotkeyText"_s)->text(); }
    void clickField() const { QTest::mouseClick(dialog->hotkeyField(), Qt::LeftButton); }
    // Out of the listening it opens with, the text as it was: listening
    // started by a click ends with Escape.
    void goIdle() const
    {
        clickField();
        send({Qt::Key_Escape});
    }
    void press(const KeyStrokes &strokes) const
    {
        for (const KeyStroke &stroke : strokes)
            send(stroke);
    }

    ThemeController theme;
    QWidget *window;
    HotkeyPickerDialog *dialog;
    QPointer<HotkeyPickerDialog> alive; // null once the dialog has deleted itself
    QStringList selected;
};

// The colour of the field's top border, in the middle (clear of the
// rounded corners).
QColor topBorderColor(QWidget *field)
{
    const QImage image = field->grab().toImage();
    return image.pixelColor(image.width() / 2, 0);
}

// How many pixels of the focus ring's top edge are drawn, not left in the
// dialog's background.
int focusRingPixels(const PickerRig &rig)
{
    auto *ring = rig.dialog->findChild<QFrame *>(u"hotkeyFocusRing"_s);
    if (!ring)
        qFatal("the field has no focus ring");
    const QColor background = rig.theme.theme().background;
    const QImage image = ring->grab().toImage();
    int count = 0;
    for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x)
        count += image.pixelColor(x, 0) != background ? 1 : 0;
    return count;
}

} // namespace

Q_DECLARE_METATYPE(KeyStroke)

class TestHotkeyPickerDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void listensTheMomentItOpens();
    void escapeRightAfterOpeningCloses();
    void keysBeforeListeningChangeNothing();
    void clickStartsListening();
    void keyboardStartsListening_data();
    void keyboardStartsListening();
    void recording_data();
    void recording();
    void nativeKeys_data();
    void nativeKeys();
    void firstCombinationEndsListening();
    void enterAndSpaceWhileListeningPressNoButton();
    void shortcutsDoNotTakeKeysWhileListening();
    void escapeLeavesListeningThenCloses();
    void saveWithoutRecordingReturnsInitialText_data();
    void saveWithoutRecordingReturnsInitialText();
    void saveReturnsRecordedText();
    void saveWhileListeningReturnsTextShownBefore();
    void cancelAfterRecordingCallsNothing();
    void clickOutsideClosesLikeCancel_data();
    void clickOutsideClosesLikeCancel();
    void drawnInsideTheWindow();
    void everyRecordedTextParsesBack();
    void looksWhileListening();
    void relabelsOnLanguageChange_data();
    void relabelsOnLanguageChange();
};

void TestHotkeyPickerDialog::initTestCase()
{
    ScreenTest::setUpProgram(u"tst_hotkey_picker_dialog"_s);
}

void TestHotkeyPickerDialog::cleanup()
{
    ScreenTest::useLanguage(u"en"_s);
    ThemeController().apply(u"light"_s);
}

// Opened to press a combination: the first one pressed is recorded, without
// a click on the field first.
void TestHotkeyPickerDialog::listensTheMomentItOpens()
{
    PickerRig rig;
    QVERIFY(rig.dialog->isListening());
    QCOMPARE(QApplication::focusWidget(), rig.dialog->hotkeyField());
    QCOMPARE(rig.fieldText(), AppLocalizations::settingsHotkeyListening());
    QVERIFY(rig.label(u"hotkeyHint"_s)->isVisible());
    QCOMPARE(rig.dialog->currentHotkey(), u"Ctrl+Shift+P"_s);

    rig.press({{Qt::Key_Q}, {Qt::Key_Control, Ctrl}, {Qt::Key_K, Ctrl}});
    QVERIFY(!rig.dialog->isListening());
    QCOMPARE(rig.dialog->currentHotkey(), u"Ctrl+K"_s);
    QCOMPARE(rig.fieldText(), u"Ctrl+K"_s);
    QVERIFY(rig.selected.isEmpty());
}

// Nothing pressed yet, nothing to go back to: one Escape closes it, as any
// dialog that has just opened.
void TestHotkeyPickerDialog::escapeRightAfterOpeningCloses()
{
    PickerRig rig;
    QSignalSpy finished(rig.dialog, &OverlayDialog::finished);
    rig.press({{Qt::Key_Control, Ctrl}, {Qt::Key_Escape}});
    QTRY_VERIFY(rig.alive.isNull());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), int(OverlayDialog::Rejected));
    QVERIFY(rig.selected.isEmpty());
}

void TestHotkeyPickerDialog::keysBeforeListeningChangeNothing()
{
    PickerRig rig;
    rig.goIdle();
    QCOMPARE(QApplication::focusWidget(), rig.dialog->hotkeyField());
    rig.press({{Qt::Key_Control, Ctrl}, {Qt::Key_K, Ctrl}, {Qt::Key_Alt, Alt}, {Qt::Key_F5, Alt}, {Qt::Key_Q}});

    QVERIFY(!rig.dialog->isListening());
    QCOMPARE(rig.dialog->currentHotkey(), u"Ctrl+Shift+P"_s);
    QCOMPARE(rig.fieldText(), u"Ctrl+Shift+P"_s);
    QVERIFY(rig.dialog->isVisible());
    QVERIFY(rig.selected.isEmpty());
}

void TestHotkeyPickerDialog::clickStartsListening()
{
    PickerRig rig;
    rig.goIdle();
    QLabel *hint = rig.label(u"hotkeyHint"_s);
    QVERIFY(hint->isHidden());

    rig.clickField();
    QVERIFY(rig.dialog->isListening());
    QCOMPARE(rig.fieldText(), AppLocalizations::settingsHotkeyListening());
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), AppLocalizations::settingsHotkeyHint());
    QCOMPARE(QApplication::focusWidget(), rig.dialog->hotkeyField());
    // The text to be returned is still the old one.
    QCOMPARE(rig.dialog->currentHotkey(), u"Ctrl+Shift+P"_s);

    // A second click keeps listening.
    rig.clickField();
    QVERIFY(rig.dialog->isListening());
}

void TestHotkeyPickerDialog::keyboardStartsListening_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter);
}

void TestHotkeyPickerDialog::keyboardStartsListening()
{
    QFETCH(int, key);
    PickerRig rig;
    rig.goIdle();
    QVERIFY(!rig.dialog->isListening());
    rig.press({{key, key == Qt::Key_Enter ? Keypad : Qt::NoModifier}});
    QVERIFY(rig.dialog->isListening());
    QVERIFY(rig.dialog->isVisible());
    QVERIFY(rig.selected.isEmpty());

    rig.press({{Qt::Key_Control, Ctrl}, {Qt::Key_J, Ctrl}});
    QCOMPARE(rig.dialog->currentHotkey(), u"Ctrl+J"_s);
}

void TestHotkeyPickerDialog::recording_data()
{
    QTest::addColumn<KeyStrokes>("strokes");
    QTest::addColumn<QString>("expected"); // "" when the dialog keeps listening

    // Nothing recorded: still listening, the text unchanged.
    QTest::newRow("modifiers alone") << KeyStrokes{{Qt::Key_Control, Ctrl}, {Qt::Key_Shift, Ctrl | Shift},
                                                   {Qt::Key_Alt, Ctrl | Shift | Alt},
                                                   {Qt::Key_Meta, Ctrl | Shift | Alt | Win}}
                                     << QString();
    QTest::newRow("Super keys are modifiers") << KeyStrokes{{Qt::Key_Super_L, Win}, {Qt::Key_Super_R, Win}}
                                              << QString();
    QTest::newRow("AltGr is a modifier") << KeyStrokes{{Qt::Key_AltGr, Alt, xAltR}} << QString();
    QTest::newRow("letter alone") << KeyStrokes{{Qt::Key_K}} << QString();
    QTest::newRow("function key alone") << KeyStrokes{{Qt::Key_F5}} << QString();
    QTest::newRow("ctrl space") << KeyStrokes{{Qt::Key_Control, Ctrl}, {Qt::Key_Space, Ctrl}} << QString();
    QTest::newRow("ctrl return") << KeyStrokes{{Qt::Key_Return, Ctrl}} << QString();
    QTest::newRow("ctrl keypad enter") << KeyStrokes{{Qt::Key_Enter, Ctrl | Keypad}} << QString();
    QTest::newRow("ctrl keypad digit") << KeyStrokes{{Qt::Key_5, Ctrl | Keypad}} << QString();
    QTest::newRow("ctrl F13") << KeyStrokes{{Qt::Key_F13, Ctrl}} << QString();
    QTest::newRow("ctrl arrow") << KeyStrokes{{Qt::Key_Left, Ctrl}} << QString();
    QTest::newRow("ctrl comma") << KeyStrokes{{Qt::Key_Comma, Ctrl}} << QString();
    QTest::newRow("ctrl tab") << KeyStrokes{{Qt::Key_Tab, Ctrl}} << QString();
    QTest::newRow("shift tab") << KeyStrokes{{Qt::Key_Backtab, Shift}} << QString();
    QTest::newRow("tab") << KeyStrokes{{Qt::Key_Tab}} << QString();
    QTest::newRow("key release") << KeyStrokes{{Qt::Key_K, Ctrl, 0, 0, false, true}} << QString();
    QTest::newRow("auto-repeat") << KeyStrokes{{Qt::Key_K, Ctrl, 0, 0, true}} << QString();

    // Recorded: the modifiers always in the order Ctrl, Shift, Alt, Win.
    QTest::newRow("shift, ctrl, K") << KeyStrokes{{Qt::Key_Shift, Shift}, {Qt::Key_Control, Shift | Ctrl},
                                                  {Qt::Key_K, Shift | Ctrl}}
                                    << u"Ctrl+Shift+K"_s;
    QTest::newRow("win, alt, 5") << KeyStrokes{{Qt::Key_Meta, Win}, {Qt::Key_Alt, Win | Alt}, {Qt::Key_5, Win | Alt}}
                                 << u"Alt+Win+5"_s;
    QTest::newRow("super, E") << KeyStrokes{{Qt::Key_Super_L, Win}, {Qt::Key_E, Win}} << u"Win+E"_s;
    QTest::newRow("alt F12") << KeyStrokes{{Qt::Key_Alt, Alt}, {Qt::Key_F12, Alt}} << u"Alt+F12"_s;
    QTest::newRow("ctrl F1") << KeyStrokes{{Qt::Key_F1, Ctrl}} << u"Ctrl+F1"_s;
    QTest::newRow("ctrl 0") << KeyStrokes{{Qt::Key_0, Ctrl}} << u"Ctrl+0"_s;
    QTest::newRow("all four, 7") << KeyStrokes{{Qt::Key_7, Win | Alt | Shift | Ctrl}} << u"Ctrl+Shift+Alt+Win+7"_s;
    QTest::newRow("rejected keys, then a valid one")
        << KeyStrokes{{Qt::Key_Space, Ctrl}, {Qt::Key_5, Ctrl | Keypad}, {Qt::Key_K}, {Qt::Key_J, Ctrl}}
        << u"Ctrl+J"_s;
}

void TestHotkeyPickerDialog::recording()
{
    QFETCH(KeyStrokes, strokes);
    QFETCH(QString, expected);
    PickerRig rig;
    rig.clickField();
    rig.press(strokes);

    QVERIFY(rig.dialog->isVisible());
    QVERIFY(rig.selected.isEmpty());
    if (expected.isEmpty()) {
        QVERIFY(rig.dialog->isListening());
        QCOMPARE(rig.dialog->currentHotkey(), u"Ctrl+Shift+P"_s);
        QCOMPARE(QApplication::focusWidget(), rig.dialog->hotkeyField());
    } else {
        QVERIFY(!rig.dialog->isListening());
        QCOMPARE(rig.dialog->currentHotkey(), expected);
        QCOMPARE(rig.fieldText(), expected);
    }
}

// What keyboards really send: one Qt key for both sides of a modifier, told
// apart only by native codes, and the symbol a key types rather than the key.
void TestHotkeyPickerDialog::nativeKeys_data()
{
    QTest::addColumn<KeyStrokes>("strokes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("platform"); // "" on every platform

    QTest::newRow("left ctrl and shift")
        << KeyStrokes{{Qt::Key_Control, Ctrl, xControlL}, {Qt::Key_Shift, Ctrl | Shift, xShiftL},
                      {Qt::Key_K, Ctrl | Shift, 45, 'k'}}
        << u"Ctrl+Shift+K"_s << QString();
    QTest::newRow("right ctrl and shift")
        << KeyStrokes{{Qt::Key_Control, Ctrl, xControlR}, {Qt::Key_Shift, Ctrl | Shift, xShiftR},
                      {Qt::Key_K, Ctrl | Shift, 45, 'k'}}
        << u"Ctrl+Shift+K"_s << QString();
    QTest::newRow("left alt and win")
        << KeyStrokes{{Qt::Key_Alt, Alt, xAltL}, {Qt::Key_Super_L, Alt | Win, xSuperL}, {Qt::Key_1, Alt | Win, 10, '1'}}
        << u"Alt+Win+1"_s << QString();
    QTest::newRow("right alt and win")
        << KeyStrokes{{Qt::Key_Alt, Alt, xAltR}, {Qt::Key_Super_R, Alt | Win, xSuperR}, {Qt::Key_1, Alt | Win, 10, '1'}}
        << u"Alt+Win+1"_s << QString();
    // Windows: the virtual key of the digit row stays '5' with Shift.
    QTest::newRow("shifted digit, virtual key") << KeyStrokes{{Qt::Key_Percent, Ctrl | Shift, 0x06, '5'}}
                                                << u"Ctrl+Shift+5"_s << QString();
    // A Cyrillic layout: the letter typed is "К", the key is R's.
    QTest::newRow("other script, virtual key") << KeyStrokes{{0x041A, Alt, 0x13, 'R'}} << u"Alt+R"_s << QString();
    QTest::newRow("keypad digit, numpad virtual key") << KeyStrokes{{Qt::Key_5, Ctrl | Keypad, 0x4C, 0x65}}
                                                      << QString() << QString();
    QTest::newRow("keypad digit, X11 keysym") << KeyStrokes{{Qt::Key_5, Ctrl | Keypad, 84, 0xFFB5}}
                                              << QString() << QString();
    // X11: Shift+5 types "%" (keysym 0x25) on keycode 14, the 5 key.
    QTest::newRow("shifted digit, X11 keycode") << KeyStrokes{{Qt::Key_Percent, Ctrl | Shift, 14, 0x25}}
                                                << u"Ctrl+Shift+5"_s << u"xcb"_s;
    QTest::newRow("shifted 0, X11 keycode") << KeyStrokes{{Qt::Key_ParenRight, Shift | Alt, 19, 0x29}}
                                            << u"Shift+Alt+0"_s << u"xcb"_s;
    QTest::newRow("punctuation, X11 keycode") << KeyStrokes{{Qt::Key_Minus, Ctrl, 20, 0x2D}} << QString()
                                              << u"xcb"_s;
}

void TestHotkeyPickerDialog::nativeKeys()
{
    QFETCH(KeyStrokes, strokes);
    QFETCH(QString, expected);
    QFETCH(QString, platform);
    if (!platform.isEmpty() && QGuiApplication::platformName() != platform)
        QSKIP("native codes of another platform");
    PickerRig rig;
    rig.clickField();
    rig.press(strokes);

    QCOMPARE(rig.dialog->isListening(), expected.isEmpty());
    QCOMPARE(rig.dialog->currentHotkey(), expected.isEmpty() ? u"Ctrl+Shift+P"_s : expected);
}

void TestHotkeyPickerDialog::firstCombinationEndsListening()
{
    PickerRig rig;
    rig.clickField();
    rig.press({{Qt::Key_K, Ctrl}, {Qt::Key_L, Ctrl}, {Qt::Key_F2, Alt}});
    QCOMPARE(rig.dialog->currentHotkey(), u"Ctrl+K"_s);

    // Listening again records the next one.
    rig.clickField();
    QCOMPARE(rig.fieldText(), AppLocalizations::settingsHotkeyListening());
    rig.press({{Qt::Key_F2, Alt}});
    QCOMPARE(rig.dialog->currentHotkey(), u"Alt+F2"_s);
    QCOMPARE(rig.fieldText(), u"Alt+F2"_s);
}

void TestHotkeyPickerDialog::enterAndSpaceWhileListeningPressNoButton()
{
    PickerRig rig;
    QSignalSpy finished(rig.dialog, &OverlayDialog::finished);
    rig.clickField();
    rig.press({{Qt::Key_Return}, {Qt::Key_Enter, Keypad}, {Qt::Key_Space}, {Qt::Key_Return, Ctrl},
               {Qt::Key_Space, Alt}});

    QVERIFY(rig.dialog->isVisible());
    QVERIFY(rig.dialog->isListening());
    QCOMPARE(finished.count(), 0);
    QVERIFY(rig.selected.isEmpty());
}

// A shortcut of the window below must not swallow the combination the user
// means to record.
void TestHotkeyPickerDialog::shortcutsDoNotTakeKeysWhileListening()
{
    PickerRig rig;
    auto *shortcut = new QShortcut(QKeySequence(u"Ctrl+S"_s), rig.window, nullptr, nullptr, Qt::ApplicationShortcut);
    QSignalSpy activated(shortcut, &QShortcut::activated);
    rig.clickField();
    rig.press({{Qt::Key_S, Ctrl}});

    QCOMPARE(rig.dialog->currentHotkey(), u"Ctrl+S"_s);
    QCOMPARE(activated.count(), 0);
}

// Escape is the way out: first of listening (the text stays), then of the
// dialog, which closes like Cancel.
void TestHotkeyPickerDialog::escapeLeavesListeningThenCloses()
{
    PickerRig rig;
    rig.clickField();
    rig.press({{Qt::Key_Escape}});
    QVERIFY(!rig.dialog->isListening());
    QVERIFY(rig.dialog->isVisible());
    QCOMPARE(rig.fieldText(), u"Ctrl+Shift+P"_s);

    rig.press({{Qt::Key_Escape}});
    QTRY_VERIFY(rig.alive.isNull());
    QVERIFY(rig.selected.isEmpty());
}

void TestHotkeyPickerDialog::saveWithoutRecordingReturnsInitialText_data()
{
    QTest::addColumn<QString>("initial");
    QTest::newRow("default") << u"Ctrl+Shift+P"_s;
    // Stored texts are returned as they are, not rewritten.
    QTest::newRow("hand-written") << u"ctrl + alt + k"_s;
    QTest::newRow("no valid key") << u"Ctrl+Space"_s;
}

void TestHotkeyPickerDialog::saveWithoutRecordingReturnsInitialText()
{
    QFETCH(QString, initial);
    PickerRig rig(initial);
    // Listening, it still holds the text it was opened with.
    QCOMPARE(rig.dialog->currentHotkey(), initial);
    QCOMPARE(rig.button(u"saveButton"_s)->text(), AppLocalizations::commonSave());
    QTest::mouseClick(rig.button(u"saveButton"_s), Qt::LeftButton);

    QCOMPARE(rig.selected, QStringList{initial});
    QTRY_VERIFY(rig.alive.isNull());
}

void TestHotkeyPickerDialog::saveReturnsRecordedText()
{
    PickerRig rig;
    rig.clickField();
    rig.press({{Qt::Key_Alt, Alt}, {Qt::Key_F5, Alt}});
    // From the keyboard: Tab to Save, then Enter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), rig.button(u"saveButton"_s));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(rig.selected, QStringList{u"Alt+F5"_s});
    QTRY_VERIFY(rig.alive.isNull());
}

void TestHotkeyPickerDialog::saveWhileListeningReturnsTextShownBefore()
{
    PickerRig rig;
    rig.clickField();
    rig.press({{Qt::Key_K, Ctrl}});
    rig.clickField();
    QVERIFY(rig.dialog->isListening());
    QTest::mouseClick(rig.button(u"saveButton"_s), Qt::LeftButton);

    QCOMPARE(rig.selected, QStringList{u"Ctrl+K"_s});
    QTRY_VERIFY(rig.alive.isNull());
}

void TestHotkeyPickerDialog::cancelAfterRecordingCallsNothing()
{
    PickerRig rig;
    QSignalSpy finished(rig.dialog, &OverlayDialog::finished);
    rig.clickField();
    rig.press({{Qt::Key_K, Ctrl}});
    QCOMPARE(rig.button(u"cancelButton"_s)->text(), AppLocalizations::mainCancel());
    QTest::mouseClick(rig.button(u"cancelButton"_s), Qt::LeftButton);

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), int(OverlayDialog::Rejected));
    QVERIFY(rig.selected.isEmpty());
    QTRY_VERIFY(rig.alive.isNull());
}

// Clicks through the window system, as a real click arrives: on the dimmed
// backdrop around the panel they close the picker like Cancel; on the panel
// they do not.
void TestHotkeyPickerDialog::clickOutsideClosesLikeCancel_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("closes");
    QTest::newRow("window corner") << u"corner"_s << true;
    QTest::newRow("below the panel") << u"below"_s << true;
    QTest::newRow("the panel's title") << u"title"_s << false;
}

void TestHotkeyPickerDialog::clickOutsideClosesLikeCancel()
{
    QFETCH(QString, where);
    QFETCH(bool, closes);
    PickerRig rig;
    QSignalSpy finished(rig.dialog, &OverlayDialog::finished);
    rig.clickField();
    rig.press({{Qt::Key_K, Ctrl}});
    const QRect panel = rig.dialog->panel()->geometry();
    QPoint at(5, 5);
    if (where == u"below"_s)
        at = QPoint(panel.center().x(), panel.bottom() + 8);
    else if (where == u"title"_s)
        at = rig.dialog->titleLabel()->mapTo(rig.window, rig.dialog->titleLabel()->rect().center());
    QVERIFY(rig.window->rect().contains(at));
    QTest::mouseClick(rig.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);

    if (!closes) {
        QVERIFY(rig.dialog->isVisible());
        QCOMPARE(finished.count(), 0);
        QCOMPARE(rig.dialog->currentHotkey(), u"Ctrl+K"_s);
        return;
    }
    QTRY_VERIFY(rig.alive.isNull());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), int(OverlayDialog::Rejected));
    QVERIFY(rig.selected.isEmpty());
}

// Drawn inside the window that opened it, over all of it, not as a window
// of its own, and following the window's size.
void TestHotkeyPickerDialog::drawnInsideTheWindow()
{
    PickerRig rig;
    QVERIFY(!rig.dialog->isWindow());
    QCOMPARE(rig.dialog->window(), rig.window);
    QCOMPARE(rig.dialog->geometry(), rig.window->rect());
    QVERIFY(rig.window->rect().contains(rig.dialog->panel()->geometry()));
    QCOMPARE(QApplication::topLevelWidgets().count(rig.window), 1);

    rig.window->resize(600, 700);
    QTRY_COMPARE(rig.dialog->geometry(), rig.window->rect());
    QVERIFY(rig.window->rect().contains(rig.dialog->panel()->geometry()));
}

// All 48 keys with every non-empty set of modifiers: the text recorded is
// canonical, and the parser of the global hotkey reads back the same key and
// modifiers.
void TestHotkeyPickerDialog::everyRecordedTextParsesBack()
{
    struct Named
    {
        Qt::KeyboardModifier modifier;
        Hotkey::Modifier parsed;
    };
    const Named order[] = {{Qt::ControlModifier, Hotkey::Modifier::Control},
                           {Qt::ShiftModifier, Hotkey::Modifier::Shift},
                           {Qt::AltModifier, Hotkey::Modifier::Alt},
                           {Qt::MetaModifier, Hotkey::Modifier::Meta}};
    QList<int> keys;
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
        keys.append(key);
    for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
        keys.append(key);
    for (int key = Qt::Key_F1; key <= Qt::Key_F12; ++key)
        keys.append(key);
    QCOMPARE(keys.size(), 48);

    PickerRig rig;
    for (qsizetype index = 0; index < keys.size(); ++index) {
        for (int set = 1; set < 16; ++set) {
            Qt::KeyboardModifiers held;
            std::vector<Hotkey::Modifier> expected;
            for (int bit = 0; bit < 4; ++bit) {
                if (set & (1 << bit)) {
                    held |= order[bit].modifier;
                    expected.push_back(order[bit].parsed);
                }
            }
            rig.dialog->_startListening();
            send({keys[index], held});
            const QString text = rig.dialog->currentHotkey();
            QVERIFY2(!rig.dialog->isListening(), qPrintable(u"key %1, modifiers %2"_s.arg(keys[index]).arg(set)));

            const auto parsed = Hotkey::parseHotKey(text.toStdString());
            QVERIFY2(parsed, qPrintable(text));
            QCOMPARE(parsed->key, Hotkey::Key(index));
            QVERIFY2(parsed->modifiers == expected, qPrintable(text));
            QCOMPARE(QString::fromStdString(Hotkey::canonicalText(*parsed)), text);
        }
    }
}

void TestHotkeyPickerDialog::looksWhileListening()
{
    PickerRig rig;
    QFrame *field = rig.dialog->hotkeyField();
    QLabel *text = rig.label(u"hotkeyText"_s);
    const AppTheme &theme = rig.theme.theme();
    rig.goIdle();
    // Idle with the keyboard focus: the idle border, and a ring inside it
    // for the focus.
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(topBorderColor(field), theme.divider);
    QCOMPARE(text->palette().color(QPalette::WindowText), theme.text.body);
    QVERIFY(focusRingPixels(rig) > 0);
    rig.button(u"cancelButton"_s)->setFocus();
    QCOMPARE(topBorderColor(field), theme.divider);
    QCOMPARE(focusRingPixels(rig), 0);

    rig.clickField();
    QCOMPARE(QApplication::focusWidget(), field);
    // The ring stays while listening: it is what tells focus from no focus.
    QVERIFY(focusRingPixels(rig) > 0);
    rig.button(u"cancelButton"_s)->setFocus();
    QVERIFY(rig.dialog->isListening());
    QCOMPARE(focusRingPixels(rig), 0);
    rig.dialog->hotkeyField()->setFocus();
    // The readable shades of the accent: a border that stands out, a text that can be read.
    QCOMPARE(topBorderColor(field), theme.focusRing);
    QCOMPARE(text->palette().color(QPalette::WindowText), theme.accentText);
    const QImage listening = field->grab().toImage();
    QCOMPARE(listening.pixelColor(listening.width() / 2, 1), theme.focusRing); // two pixels wide

    // The look follows a change of theme while open.
    rig.theme.apply(u"dark"_s);
    rig.press({{Qt::Key_K, Ctrl}});
    rig.button(u"cancelButton"_s)->setFocus();
    QCOMPARE(topBorderColor(field), AppTheme::dark().divider);
    QCOMPARE(text->palette().color(QPalette::WindowText), AppTheme::dark().text.body);
}

void TestHotkeyPickerDialog::relabelsOnLanguageChange_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts"); // title, description, cancel, save, listening
    QTest::newRow("de") << u"de"_s
                        << QStringList{u"Globaler Hotkey"_s, u"Drücke eine Tastenkombination für einen neuen Hotkey"_s,
                                       u"Abbrechen"_s, u"Speichern"_s, u"Tasten drücken..."_s};
    // Save has its own message: "Guardar" here, where the card sheet says "Salvar".
    QTest::newRow("pt") << u"pt"_s
                        << QStringList{u"Atalho global"_s,
                                       u"Prima uma combinação de teclas para definir um novo atalho"_s,
                                       u"Cancelar"_s, u"Guardar"_s, u"Prima as teclas..."_s};
}

void TestHotkeyPickerDialog::relabelsOnLanguageChange()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    PickerRig rig;
    rig.clickField();
    ScreenTest::useLanguage(language);

    const auto shown = [&rig] {
        QStringList found;
        for (const QLabel *label : rig.dialog->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                found.append(label->text());
        }
        return found;
    };
    QTRY_COMPARE(rig.fieldText(), texts.at(4));
    QVERIFY(shown().contains(texts.at(0)));
    QVERIFY(shown().contains(texts.at(1)));
    QVERIFY(shown().contains(AppLocalizations::settingsHotkeyHint()));
    QCOMPARE(rig.button(u"cancelButton"_s)->text(), texts.at(2));
    QCOMPARE(rig.button(u"saveButton"_s)->text(), texts.at(3));

    // Recording still works, and its text is the same in every language.
    rig.press({{Qt::Key_F9, Ctrl | Alt}});
    QCOMPARE(rig.fieldText(), u"Ctrl+Alt+F9"_s);
}

QTEST_MAIN(TestHotkeyPickerDialog)
#include "tst_hotkey_picker_dialog.moc"
