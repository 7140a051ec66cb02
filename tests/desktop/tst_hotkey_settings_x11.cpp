// The global hotkey preference as a user meets it: the settings screen in the
// program's own window, the picker recording key presses that travel through
// the X server (pressed with xdotool), and the combination grabbed on that
// server by the real desktop service. Another X client stands in for the
// other program that holds a combination first.

#include "desktop/x11_test_client.h"
#include "core/l10n/app_localizations.h"
#include "screen_support/screen_rig.h"
#include "ui/screens/hotkey_row.h"
#include "ui/screens/settings_screen.h"
#include "platform/windows_desktop_service.h"
#include "ui/theme/theme_controller.h"
#include "support/run_task.h"
#include "ui/widgets/hotkey_picker_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <X11/keysym.h>

#include <memory>

using namespace Qt::StringLiterals;
using TestSupport::runTask;

namespace {

const QString defaultHotkey = u"Ctrl+Shift+P"_s;
// Alt is Mod1 on the X server's default keyboard map.
constexpr std::uint16_t ctrlShift = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT;
constexpr std::uint16_t ctrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

// A helper's failure ends the test function that called it.
#define STEP(call)                                                                                 \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

bool press(const QString &keys)
{
    return xdotool({u"key"_s, keys});
}

QPoint centreIn(const QWidget *widget, const QWidget *window)
{
    return widget->mapTo(window, widget->rect().center());
}

QColor textColour(QLabel *label)
{
    label->ensurePolished();
    return label->palette().color(label->foregroundRole());
}

// Remembers the key presses that reached the program's widgets as ordinary
// keys (a combination that the program grabs never gets there: the X server
// reports it on the root window), and counts the times the window was hidden,
// however briefly.
class ProgramWatcher : public QObject
{
public:
    explicit ProgramWatcher(QWidget *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }

    bool reached(QKeyCombination combination) const { return m_pressed.contains(combination); }
    int hides() const { return m_hides; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType())
            m_pressed.append(static_cast<QKeyEvent *>(event)->keyCombination());
        else if (event->type() == QEvent::Hide && watched == m_window)
            ++m_hides;
        return false;
    }

private:
    QWidget *m_window;
    QList<QKeyCombination> m_pressed;
    int m_hides = 0;
};

} // namespace

class TestHotkeySettingsX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void recordedHotkeyReplacesTheOldOne();
    void recordingTheCurrentHotkeyRegistersItAgain();
    void refusedHotkeyIsShownAsNotActive();
    void dismissingAfterRecordingKeepsTheHotkey_data();
    void dismissingAfterRecordingKeepsTheHotkey();

private:
    QWidget *window() const { return m_desktop->window(); }
    xcb_window_t windowId() const { return xcb_window_t(window()->winId()); }
    HotkeyRow *row() const { return m_screen->hotkeyRow(); }
    bool programHolds(xcb_keysym_t keysym, std::uint16_t modifiers);

    void waitUntilUpAndFocused();
    void openPickerByClick();
    void openPickerByKeyboard();
    void waitForPicker();
    // What the open picker shows; nothing once it is gone.
    QString pickerHotkey() const;
    bool pickerListening() const;
    QWidget *pickerPart(const QString &name) const;
    void clickInPicker(const QString &part);
    void record(const QString &keys, const QString &expected);
    void save();
    void togglesTheWindow(const QString &keys);

    std::unique_ptr<ScreenTest::ScreenRig> m_rig;
    std::unique_ptr<WindowsDesktopService> m_desktop;
    std::unique_ptr<X11TestClient> m_x;
    std::unique_ptr<ProgramWatcher> m_watch;
    SettingsScreen *m_screen = nullptr; // the window owns it
    QPointer<HotkeyPickerDialog> m_picker;
    int m_quickAdds = 0;
};

void TestHotkeySettingsX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
    ScreenTest::setUpProgram(u"tst_hotkey_settings_x11"_s);
}

// The program's start as far as this preference goes: the stored settings
// in the state, the desktop service up with the stored hotkey, and what it
// answered passed on to the notifier.
void TestHotkeySettingsX11::init()
{
    m_rig = std::make_unique<ScreenTest::ScreenRig>();
    const AppSettings stored(AppSettingsChanges{.preferences = {.autoUpdate = false, .hotkey = defaultHotkey}});
    runTask(m_rig->storage->saveSettings(stored));
    runTask(m_rig->n().loadSettings());

    m_desktop = std::make_unique<WindowsDesktopService>(DesktopPlatform::native());
    m_rig->n().setDesktopIntegration(m_desktop.get());
    m_screen = new SettingsScreen(m_rig->n(), *m_rig->updates, m_rig->theme);
    auto *layout = new QVBoxLayout(window());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);

    m_quickAdds = 0;
    connect(m_desktop.get(), &WindowsDesktopService::quickAddRequested, this, [this] { ++m_quickAdds; });
    runTask(m_desktop->initialize(m_rig->state().hotkey(), true, false));
    m_rig->n().noteHotkeyStatus(m_desktop->hotkeyStatus());
    QCOMPARE(m_desktop->hotkeyStatus(), HotkeyStatus::Active);

    m_x = std::make_unique<X11TestClient>();
    m_watch = std::make_unique<ProgramWatcher>(window());
    waitUntilUpAndFocused();
}

void TestHotkeySettingsX11::cleanup()
{
    m_watch.reset();
    m_x.reset();
    if (m_rig)
        m_rig->n().setDesktopIntegration(nullptr);
    // Takes the window with the screen and its picker along, and lets go of
    // the grabs.
    m_desktop.reset();
    m_rig.reset();
}

// Whether the program holds this combination on the X server: another
// client cannot grab it then.
bool TestHotkeySettingsX11::programHolds(xcb_keysym_t keysym, std::uint16_t modifiers)
{
    if (!m_x->grabKey(keysym, modifiers))
        return true;
    m_x->ungrabKey(keysym, modifiers);
    return false;
}

// Keys go where the X server sends them: wait until it is this window.
void TestHotkeySettingsX11::waitUntilUpAndFocused()
{
    QTRY_VERIFY(window()->isVisible() && !window()->isMinimized() && QApplication::activeWindow() == window());
    QTRY_VERIFY(m_x->isViewable(windowId()));
    QTRY_COMPARE(m_x->focusedWindow(), windowId());
}

void TestHotkeySettingsX11::openPickerByClick()
{
    QVERIFY(!window()->findChild<HotkeyPickerDialog *>());
    QVERIFY(m_x->click(windowId(), centreIn(row()->hotkeyLabel(), window()), 1));
    waitForPicker();
}

void TestHotkeySettingsX11::openPickerByKeyboard()
{
    QVERIFY(!window()->findChild<HotkeyPickerDialog *>());
    row()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(row()->hasFocus());
    QVERIFY(press(u"Return"_s));
    waitForPicker();
}

// The picker is drawn inside the program's window, over a dimmed backdrop,
// with the keyboard focus on its field, listening.
void TestHotkeySettingsX11::waitForPicker()
{
    HotkeyPickerDialog *picker = nullptr;
    QTRY_VERIFY((picker = window()->findChild<HotkeyPickerDialog *>()));
    m_picker = picker;
    QVERIFY(!picker->isWindow());
    QTRY_VERIFY(picker->isVisible());
    QCOMPARE(picker->geometry(), window()->rect());
    QTRY_COMPARE(QApplication::focusWidget(), pickerPart(u"hotkeyField"_s));
    QCOMPARE(pickerHotkey(), m_rig->state().hotkey());
    QVERIFY(pickerListening());
}

QString TestHotkeySettingsX11::pickerHotkey() const
{
    if (const HotkeyPickerDialog *picker = m_picker)
        return picker->currentHotkey();
    return {};
}

bool TestHotkeySettingsX11::pickerListening() const
{
    const HotkeyPickerDialog *picker = m_picker;
    return picker && picker->isListening();
}

QWidget *TestHotkeySettingsX11::pickerPart(const QString &name) const
{
    if (const HotkeyPickerDialog *picker = m_picker)
        return picker->findChild<QWidget *>(name);
    return nullptr;
}

void TestHotkeySettingsX11::clickInPicker(const QString &part)
{
    HotkeyPickerDialog *const picker = m_picker;
    QVERIFY(picker);
    const QWidget *target = pickerPart(part);
    QVERIFY(target);
    QVERIFY(m_x->click(windowId(), centreIn(target, window()), 1));
}

void TestHotkeySettingsX11::record(const QString &keys, const QString &expected)
{
    // Pressed the moment the picker is up: it listens from the start.
    QTRY_COMPARE(QApplication::focusWidget(), pickerPart(u"hotkeyField"_s));
    QVERIFY(pickerListening());
    QVERIFY(press(keys));
    QTRY_VERIFY(!pickerListening());
    QCOMPARE(pickerHotkey(), expected);
    const auto *shown = qobject_cast<QLabel *>(pickerPart(u"hotkeyText"_s));
    QVERIFY(shown);
    QCOMPARE(shown->text(), expected);
}

void TestHotkeySettingsX11::save()
{
    STEP(clickInPicker(u"saveButton"_s));
    QTRY_VERIFY(!m_picker);
}

// One press puts the window away (minimised: there is no tray host here to
// hide it into), the next brings it up for quick entry.
void TestHotkeySettingsX11::togglesTheWindow(const QString &keys)
{
    STEP(waitUntilUpAndFocused());
    const int quickAdds = m_quickAdds;
    QVERIFY(press(keys));
    QTRY_VERIFY(window()->isMinimized());
    QVERIFY(window()->isVisible());
    QCOMPARE(m_quickAdds, quickAdds);

    QVERIFY(press(keys));
    STEP(waitUntilUpAndFocused());
    QCOMPARE(m_quickAdds, quickAdds + 1);
}

void TestHotkeySettingsX11::recordedHotkeyReplacesTheOldOne()
{
    STEP(openPickerByClick());
    STEP(record(u"ctrl+alt+k"_s, u"Ctrl+Alt+K"_s));
    STEP(save());

    QCOMPARE(m_rig->state().hotkey(), u"Ctrl+Alt+K"_s);
    QTRY_COMPARE(m_rig->stored().hotkey(), u"Ctrl+Alt+K"_s);
    QTRY_VERIFY(m_rig->n().hotkeyStatus() == HotkeyStatus::Active);
    QCOMPARE(row()->hotkeyLabel()->text(), u"Ctrl+Alt+K"_s);
    QVERIFY(!row()->notActiveNote()->isVisible());
    QVERIFY(programHolds(XK_k, ctrlAlt));

    STEP(togglesTheWindow(u"ctrl+alt+k"_s));

    // The old combination is released: it reaches the focused window as an
    // ordinary key, and the window stays.
    QVERIFY(!programHolds(XK_p, ctrlShift));
    const int quickAdds = m_quickAdds;
    QVERIFY(press(u"ctrl+shift+p"_s));
    QTRY_VERIFY(m_watch->reached(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_P)));
    QVERIFY(window()->isVisible());
    QCOMPARE(m_quickAdds, quickAdds);
}

// The picker takes every key while it records, the program's own hotkey
// too: the window stays, and Save registers the same combination anew.
void TestHotkeySettingsX11::recordingTheCurrentHotkeyRegistersItAgain()
{
    STEP(openPickerByClick());
    STEP(record(u"ctrl+shift+p"_s, defaultHotkey));
    STEP(save());

    QTRY_VERIFY(m_rig->n().hotkeyStatus() == HotkeyStatus::Active);
    QCOMPARE(m_watch->hides(), 0);
    QCOMPARE(m_quickAdds, 0);
    QVERIFY(window()->isVisible());
    QCOMPARE(m_rig->state().hotkey(), defaultHotkey);
    QVERIFY(programHolds(XK_p, ctrlShift));
    STEP(togglesTheWindow(u"ctrl+shift+p"_s));
}

void TestHotkeySettingsX11::refusedHotkeyIsShownAsNotActive()
{
    // Another program took Ctrl+Alt+J first.
    QVERIFY(m_x->grabKey(XK_j, ctrlAlt));
    QLabel *note = row()->notActiveNote();

    // The keyboard alone: Enter on the row, Tab to Save, Enter.
    STEP(openPickerByKeyboard());
    STEP(record(u"ctrl+alt+j"_s, u"Ctrl+Alt+J"_s));
    QVERIFY(press(u"Tab"_s));
    QVERIFY(press(u"Tab"_s));
    QTRY_COMPARE(QApplication::focusWidget(), pickerPart(u"saveButton"_s));
    QVERIFY(press(u"Return"_s));
    QTRY_VERIFY(!m_picker);

    QTRY_VERIFY(m_rig->n().hotkeyStatus() == HotkeyStatus::Refused);
    QCOMPARE(m_desktop->hotkeyStatus(), HotkeyStatus::Refused);
    // Kept as the user chose it, and shown as stored, with the reason beside.
    QCOMPARE(m_rig->state().hotkey(), u"Ctrl+Alt+J"_s);
    QTRY_COMPARE(m_rig->stored().hotkey(), u"Ctrl+Alt+J"_s);
    QCOMPARE(row()->hotkeyLabel()->text(), u"Ctrl+Alt+J"_s);
    QTRY_VERIFY(note->isVisible());
    QCOMPARE(note->text(), AppLocalizations::settingsHotkeyNotActive());
    // One account of it: nothing claims this desktop has no global hotkeys;
    // the line under it goes on to the ways out.
    const auto *next = row()->findChild<QLabel *>(u"hotkeyUnavailable"_s);
    QVERIFY(next);
    QTRY_VERIFY(next->isVisible());
    QCOMPARE(next->text(), AppLocalizations::settingsHotkeyOrCommand());
    QCOMPARE(textColour(note), m_rig->theme.theme().errorText);
    // What the program did grab of it (the variants with the lock keys) it
    // let go again.
    QVERIFY(!programHolds(XK_j, ctrlAlt | XCB_MOD_MASK_LOCK));

    // A free combination: the line goes, and the combination works.
    STEP(openPickerByClick());
    STEP(record(u"ctrl+alt+m"_s, u"Ctrl+Alt+M"_s));
    STEP(save());
    QTRY_VERIFY(m_rig->n().hotkeyStatus() == HotkeyStatus::Active);
    QVERIFY(!note->isVisible());
    QCOMPARE(row()->hotkeyLabel()->text(), u"Ctrl+Alt+M"_s);
    QTRY_COMPARE(m_rig->stored().hotkey(), u"Ctrl+Alt+M"_s);
    STEP(togglesTheWindow(u"ctrl+alt+m"_s));

    m_x->ungrabKey(XK_j, ctrlAlt);
}

void TestHotkeySettingsX11::dismissingAfterRecordingKeepsTheHotkey_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << u"cancel"_s;
    QTest::newRow("Escape") << u"escape"_s;
    QTest::newRow("click outside") << u"outside"_s;
}

void TestHotkeySettingsX11::dismissingAfterRecordingKeepsTheHotkey()
{
    QFETCH(QString, how);
    STEP(openPickerByClick());
    STEP(record(u"ctrl+alt+k"_s, u"Ctrl+Alt+K"_s));

    if (how == u"cancel"_s) {
        STEP(clickInPicker(u"cancelButton"_s));
    } else if (how == u"escape"_s) {
        QVERIFY(press(u"Escape"_s));
    } else {
        // The dimmed backdrop at the window's corner, beside the picker's panel.
        HotkeyPickerDialog *const picker = m_picker;
        QVERIFY(picker);
        QVERIFY(!picker->panel()->geometry().contains(QPoint(5, 5)));
        QVERIFY(m_x->click(windowId(), QPoint(5, 5), 1));
    }
    QTRY_VERIFY(!m_picker);

    QCOMPARE(m_rig->state().hotkey(), defaultHotkey);
    QCOMPARE(m_rig->stored().hotkey(), defaultHotkey);
    QCOMPARE(row()->hotkeyLabel()->text(), defaultHotkey);
    QVERIFY(m_rig->n().hotkeyStatus() == HotkeyStatus::Active);
    QVERIFY(!row()->notActiveNote()->isVisible());
    QVERIFY(!programHolds(XK_k, ctrlAlt));
    QVERIFY(programHolds(XK_p, ctrlShift));

    STEP(togglesTheWindow(u"ctrl+shift+p"_s));
}

QTEST_MAIN(TestHotkeySettingsX11)
#include "tst_hotkey_settings_x11.moc"
