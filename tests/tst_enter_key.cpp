/*
 * Each row builds a fresh window around one button made by the row's factory, gives that button
 * the keyboard focus, sends one key click and counts the button's clicked signals. The Enter
 * handling is installed once for the whole run, before any window exists, and every row relies on
 * it staying in place. The dialog test sets two buttons side by side, so a press that reaches the
 * wrong button, or one that is counted twice, shows up.
 */
#include "ui/theme/theme_controller.h"
#include "ui/widgets/enter_key.h"
#include "ui/widgets/picker_row.h"
#include "ui/widgets/toggle_switch.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

// Enter on a focused button anywhere in the program presses it, once, as
// Space does; other keys and Enter with a modifier are left alone.
class TestEnterKey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pressButtonsOnEnter(); }
    void pressesFocusedButton_data();
    void pressesFocusedButton();
    void dialogButtonPressedOnce();

private:
    // What the picker rows here are drawn with.
    ThemeController m_theme;
};

using MakeButton = std::function<QAbstractButton *(QWidget *)>;
// Lets a std::function be stored in a data column and read back with QFETCH.
Q_DECLARE_METATYPE(MakeButton)

void TestEnterKey::pressesFocusedButton_data()
{
    QTest::addColumn<MakeButton>("make");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("clicks");

    const MakeButton push = [](QWidget *parent) { return new QPushButton(QStringLiteral("Save"), parent); };
    const MakeButton tool = [](QWidget *parent) { return new QToolButton(parent); };
    const MakeButton toggle = [](QWidget *parent) { return new ToggleSwitch(parent); };
    // Captures this to reach m_theme; the lambda is only called inside pressesFocusedButton, while
    // the test object and its theme are still alive.
    const MakeButton row = [this](QWidget *parent) { return new PickerRow(QStringLiteral("Inbox"), m_theme, parent); };
    const Qt::KeyboardModifiers none = Qt::NoModifier;

    QTest::newRow("push button, Return") << push << int(Qt::Key_Return) << none << true << 1;
    // Keypad Enter carries KeypadModifier, yet it must still count as Enter, unlike Ctrl in the
    // row below.
    QTest::newRow("push button, keypad Enter") << push << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                               << true << 1;
    QTest::newRow("tool button, Return") << tool << int(Qt::Key_Return) << none << true << 1;
    QTest::newRow("switch, Return") << toggle << int(Qt::Key_Return) << none << true << 1;
    QTest::newRow("picker row, Return") << row << int(Qt::Key_Return) << none << true << 1;
    QTest::newRow("Ctrl+Return is not Enter") << push << int(Qt::Key_Return)
                                             << Qt::KeyboardModifiers(Qt::ControlModifier) << true << 0;
    QTest::newRow("another key") << push << int(Qt::Key_A) << none << true << 0;
    QTest::newRow("disabled button") << push << int(Qt::Key_Return) << none << false << 0;
}

void TestEnterKey::pressesFocusedButton()
{
    QFETCH(MakeButton, make);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, enabled);
    QFETCH(int, clicks);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QAbstractButton *button = make(&window);
    // One focus policy for every kind of button, so each row's button takes focus the same way.
    button->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(button);
    window.show();
    // Focus is only given inside an exposed window, and it arrives through events, so the test
    // polls until the button has it.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    // Disabled only after focus has landed, because a disabled widget would not take focus at all.
    button->setEnabled(enabled);
    QSignalSpy clicked(button, &QAbstractButton::clicked);

    // keyClick sends both a press and a release, so an expected count of 1 also checks that Enter
    // does not fire on both of them.
    QTest::keyClick(button, Qt::Key(key), modifiers);
    QCOMPARE(clicked.count(), clicks);
}

// Dialogs press their focused button on Enter themselves: still one press.
void TestEnterKey::dialogButtonPressedOnce()
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *first = new QPushButton(QStringLiteral("Cancel"), &dialog);
    auto *second = new QPushButton(QStringLiteral("Delete"), &dialog);
    layout->addWidget(first);
    layout->addWidget(second);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    second->setFocus();
    QTRY_VERIFY(second->hasFocus());
    QSignalSpy firstClicked(first, &QAbstractButton::clicked);
    QSignalSpy secondClicked(second, &QAbstractButton::clicked);

    QTest::keyClick(second, Qt::Key_Return);
    QCOMPARE(secondClicked.count(), 1);
    // Zero on the other button checks that the dialog's own Enter handling pressed the focused
    // button, not another default.
    QCOMPARE(firstClicked.count(), 0);
}

QTEST_MAIN(TestEnterKey)
#include "tst_enter_key.moc"
