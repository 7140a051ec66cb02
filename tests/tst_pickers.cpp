// The label and member pickers on the offscreen platform, over an owner
// window that holds the selection: the rows they offer, how taps change the
// owner's ordered selection, and that every way of closing keeps it. Also
// where the keyboard starts in these and in the list picker.

#include "ui/l10n/language_manager.h"
#include "ui/widgets/label_picker_sheet.h"
#include "ui/screens/list_picker_sheet.h"
#include "ui/widgets/member_picker_sheet.h"
#include "ui/widgets/picker_row.h"
#include "support/test_env.h"
#include "ui/theme/label_colors.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/avatar_loader.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// std::nullopt builds a label without a name, which the picker shows as "(no name)".
Label label(const QString &id, std::optional<QString> name, const QString &color)
{
    Label result;
    result.id = id;
    result.name = std::move(name);
    result.color = color;
    return result;
}

User user(const QString &id, const QString &name)
{
    User result;
    result.id = id;
    result.name = name;
    return result;
}

// The colour of l3 differs from that of l1 only in letter case, and the swatch table expects grey
// for it, so colour names are matched with case.
const QList<Label> boardLabels = {
    label(QStringLiteral("l1"), QStringLiteral("Bug"), QStringLiteral("berry-red")),
    label(QStringLiteral("l2"), std::nullopt, QStringLiteral("sunny-grass")),
    label(QStringLiteral("l3"), QStringLiteral("Odd colour"), QStringLiteral("Berry-Red")),
    label(QStringLiteral("l4"), QStringLiteral("Default"), QStringLiteral("grey-stone")),
};

// Texts in row order, which is the order the board gave.
QStringList texts(const QList<PickerRow *> &rows)
{
    QStringList result;
    for (const PickerRow *row : rows)
        result.append(row->text());
    return result;
}

// Ids in row order rather than in the order they were chosen, which is why tapsToggleInChosenOrder
// sorts before comparing.
QStringList checkedIds(const QList<PickerRow *> &rows)
{
    QStringList result;
    for (const PickerRow *row : rows) {
        if (row->isChecked())
            result.append(row->id());
    }
    return result;
}

// Gives null when no row has the id; the callers that need a row check for that.
PickerRow *rowFor(const QList<PickerRow *> &rows, const QString &id)
{
    for (PickerRow *row : rows) {
        if (row->id() == id)
            return row;
    }
    return nullptr;
}

// The owner: a window of the program's size with a field that had the focus.
struct Owner
{
    // window must be declared before field, because field's initialiser uses window.get() as the
    // parent.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit *field = new QLineEdit(window.get());
    // The sheets get a pointer to this list and change it in place.
    QStringList selection;

    Owner()
    {
        auto *layout = new QVBoxLayout(window.get());
        layout->addWidget(field);
        layout->addStretch();
        window->resize(450, 650);
        window->show();
        window->activateWindow();
        // The field holds the focus before a sheet opens, so the tests can check that closing
        // gives it back.
        field->setFocus();
    }
};

} // namespace

class TestPickers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void labelRowsShowNameOrNoName();
    void labelSwatchHasLabelColour_data();
    void labelSwatchHasLabelColour();
    void memberRowsShowAvatarAndName();
    void emptyBoardSaysSo_data();
    void emptyBoardSaysSo();
    void tapsToggleInChosenOrder_data();
    void tapsToggleInChosenOrder();
    void rowsStartFromOwnersSelection();
    void keyboardChoosesToo();
    void keyboardStartsOnChosenRow_data();
    void keyboardStartsOnChosenRow();
    void closingKeepsChoices_data();
    void closingKeepsChoices();
    void ownerGoingClosesSheet();

private:
    void waitOpen(BottomSheet *sheet);

    LanguageManager m_language;
    // What every sheet here is built with.
    ThemeController m_theme;
    AvatarLoader m_avatars;
};

void TestPickers::initTestCase()
{
    TestSupport::isolateUserFolders();
    QVERIFY(m_language.setLanguage(QStringLiteral("en")));
    m_theme.apply(QStringLiteral("light"));
}

// open() slides the panel in, so this waits until the panel's bottom edge is on the sheet's last
// pixel row; QRect::bottom is top + height - 1, hence the - 1.
void TestPickers::waitOpen(BottomSheet *sheet)
{
    sheet->open();
    QTRY_COMPARE(sheet->findChild<QWidget *>(QStringLiteral("bottomSheetPanel"))->geometry().bottom(),
                 sheet->height() - 1);
}

void TestPickers::labelRowsShowNameOrNoName()
{
    Owner owner;
    auto *sheet = new LabelPickerSheet(owner.window.get(), boardLabels, &owner.selection, m_theme);
    waitOpen(sheet);
    QCOMPARE(sheet->title(), QStringLiteral("Labels"));
    // One row for each label in board order, and the label without a name shows "(no name)".
    QCOMPARE(texts(sheet->rows()), QStringList({QStringLiteral("Bug"), QStringLiteral("(no name)"),
                                                QStringLiteral("Odd colour"), QStringLiteral("Default")}));
    QVERIFY(!sheet->findChild<QLabel *>(QStringLiteral("emptyText"))->isVisible());
    // An empty selection on the owner leaves every row unchecked.
    QCOMPARE(checkedIds(sheet->rows()), QStringList());
}

void TestPickers::labelSwatchHasLabelColour_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("berry-red") << 0 << QColor(0xE8, 0x38, 0x55);
    QTest::newRow("unnamed sunny-grass") << 1 << QColor(0xBE, 0xCA, 0x02);
    // This label's colour name differs from row 0's only in case, and it gets grey.
    QTest::newRow("unknown name is grey") << 2 << QColor(0x80, 0x80, 0x80);
    QTest::newRow("default grey-stone") << 3 << QColor(0xAA, 0xB2, 0xBD);
}

void TestPickers::labelSwatchHasLabelColour()
{
    QFETCH(int, index);
    QFETCH(QColor, colour);
    Owner owner;
    auto *sheet = new LabelPickerSheet(owner.window.get(), boardLabels, &owner.selection, m_theme);
    waitOpen(sheet);
    PickerRow *row = sheet->rows().at(index);
    const QImage picture = row->grab().toImage();
    // The swatch: 16 x 16 at the row's front, vertically centred.
    const QPoint centre(16 + 8, row->height() / 2);
    QCOMPARE(QColor(picture.pixel(centre)), colour);
    // The pixel, the table and getLabelColor must all agree, which ties the swatch to that
    // mapping.
    QCOMPARE(colour, getLabelColor(boardLabels.at(index).color));
}

void TestPickers::memberRowsShowAvatarAndName()
{
    Owner owner;
    const QList<User> users = {user(QStringLiteral("u1"), QStringLiteral("Carol Jones")),
                               user(QStringLiteral("u2"), QString())};
    auto *sheet = new MemberPickerSheet(owner.window.get(), users, &owner.selection, m_theme, m_avatars);
    waitOpen(sheet);
    QCOMPARE(sheet->title(), QStringLiteral("Members"));
    // A member with an empty name gets an empty row text, not a placeholder.
    QCOMPARE(texts(sheet->rows()), QStringList({QStringLiteral("Carol Jones"), QString()}));
    // Without a picture: the initials on an accent circle of diameter 32.
    PickerRow *row = sheet->rows().first();
    const QImage picture = row->grab().toImage();
    // x = 19 lies just inside the circle, which spans x = 16 to 47 for a diameter of 32.
    QCOMPARE(QColor(picture.pixel(16 + 3, row->height() / 2)), QColor(0xC8, 0xE6, 0x00));
    int dark = 0;
    // Scans the circle's width across 12 rows around the middle; more than 5 pixels with lightness
    // under 80 shows the initials are drawn in dark text.
    for (int x = 16; x < 48; ++x) {
        for (int y = row->height() / 2 - 6; y < row->height() / 2 + 6; ++y) {
            if (QColor(picture.pixel(x, y)).lightness() < 80)
                ++dark;
        }
    }
    QVERIFY2(dark > 5, "the initials are drawn in dark text");
}

void TestPickers::emptyBoardSaysSo_data()
{
    QTest::addColumn<bool>("labels");
    QTest::addColumn<QString>("text");
    QTest::newRow("labels") << true << QStringLiteral("No labels available");
    QTest::newRow("members") << false << QStringLiteral("No members available");
}

void TestPickers::emptyBoardSaysSo()
{
    QFETCH(bool, labels);
    QFETCH(QString, text);
    Owner owner;
    // The cast gives both branches of the conditional the same pointer type.
    MultiSelectSheet *sheet = labels
        ? static_cast<MultiSelectSheet *>(new LabelPickerSheet(owner.window.get(), {}, &owner.selection, m_theme))
        : new MemberPickerSheet(owner.window.get(), {}, &owner.selection, m_theme, m_avatars);
    waitOpen(sheet);
    QVERIFY(sheet->rows().isEmpty());
    auto *empty = sheet->findChild<QLabel *>(QStringLiteral("emptyText"));
    QVERIFY(empty->isVisible());
    QCOMPARE(empty->text(), text);
    // Only the close button can take the focus.
    QCOMPARE(QApplication::focusWidget(), sheet->closeButton());
}

void TestPickers::tapsToggleInChosenOrder_data()
{
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<QStringList>("selection");

    // A tap on an unchosen row adds it at the end and a tap on a chosen row removes it; for
    // example, l1, l2, l1, l1 gives [l1], then [l1, l2], then [l2], then [l2, l1].
    QTest::newRow("one") << QStringList{"l3"} << QStringList{"l3"};
    QTest::newRow("in tap order, not board order") << QStringList{"l3", "l1", "l2"} << QStringList{"l3", "l1", "l2"};
    QTest::newRow("twice is none") << QStringList{"l2", "l2"} << QStringList{};
    QTest::newRow("chosen again goes last") << QStringList{"l1", "l2", "l1", "l1"} << QStringList{"l2", "l1"};
    // l1, l2, l3 give [l1, l2, l3], and removing l2 leaves [l1, l3].
    QTest::newRow("others keep their order") << QStringList{"l1", "l2", "l3", "l2"} << QStringList{"l1", "l3"};
}

void TestPickers::tapsToggleInChosenOrder()
{
    QFETCH(QStringList, taps);
    QFETCH(QStringList, selection);
    Owner owner;
    auto *sheet = new LabelPickerSheet(owner.window.get(), boardLabels, &owner.selection, m_theme);
    // The spy is connected before the sheet opens, so every tap's signal is counted.
    QSignalSpy changed(sheet, &MultiSelectSheet::selectionChanged);
    waitOpen(sheet);

    for (const QString &id : std::as_const(taps))
        QTest::mouseClick(rowFor(sheet->rows(), id), Qt::LeftButton);

    QCOMPARE(owner.selection, selection);
    // Each tap emits one signal, whether it adds an id or removes one.
    QCOMPARE(changed.count(), taps.size());
    // The check marks follow, and the sheet stays open for more.
    QStringList sortedSelection = selection;
    QStringList marked = checkedIds(sheet->rows());
    sortedSelection.sort();
    marked.sort();
    QCOMPARE(marked, sortedSelection);
    QVERIFY(sheet->isOpen());
}

void TestPickers::rowsStartFromOwnersSelection()
{
    Owner owner;
    // The owner already holds a selection, including an id that no row has.
    owner.selection = {QStringLiteral("u3"), QStringLiteral("u1"), QStringLiteral("gone")};
    const QList<User> users = {user(QStringLiteral("u1"), QStringLiteral("Ann")),
                               user(QStringLiteral("u2"), QStringLiteral("Ben")),
                               user(QStringLiteral("u3"), QStringLiteral("Cid"))};
    auto *sheet = new MemberPickerSheet(owner.window.get(), users, &owner.selection, m_theme, m_avatars);
    waitOpen(sheet);
    // Checked in row order, u1 and then u3, whatever their order in the selection.
    QCOMPARE(checkedIds(sheet->rows()), QStringList({QStringLiteral("u1"), QStringLiteral("u3")}));

    // u1 is removed and u2 is added at the end, turning [u3, u1, gone] into [u3, gone, u2].
    QTest::mouseClick(rowFor(sheet->rows(), QStringLiteral("u1")), Qt::LeftButton);
    QTest::mouseClick(rowFor(sheet->rows(), QStringLiteral("u2")), Qt::LeftButton);
    // An id the board no longer offers is left alone.
    QCOMPARE(owner.selection, QStringList({QStringLiteral("u3"), QStringLiteral("gone"), QStringLiteral("u2")}));
}

void TestPickers::keyboardChoosesToo()
{
    Owner owner;
    auto *sheet = new LabelPickerSheet(owner.window.get(), boardLabels, &owner.selection, m_theme);
    waitOpen(sheet);
    const QList<PickerRow *> rows = sheet->rows();
    // With nothing chosen, the focus starts on the top row.
    QCOMPARE(QApplication::focusWidget(), rows.at(0));

    // Two Downs reach row 2 (l3), Space chooses it, Up moves to row 1 (l2), and Return chooses
    // that, which gives [l3, l2].
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), rows.at(2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(owner.selection, QStringList({QStringLiteral("l3"), QStringLiteral("l2")}));
    // Up on the first row stays there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), rows.at(0));
}

void TestPickers::keyboardStartsOnChosenRow_data()
{
    QTest::addColumn<QString>("picker");
    // For the list picker: the selected list id, if any.
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QString>("startId");

    QTest::newRow("labels, none chosen") << QStringLiteral("labels") << QStringList() << QStringLiteral("l1");
    QTest::newRow("labels, one chosen") << QStringLiteral("labels") << QStringList({QStringLiteral("l3")})
                                        << QStringLiteral("l3");
    // The topmost chosen row, not the one chosen first.
    QTest::newRow("labels, several chosen")
        << QStringLiteral("labels") << QStringList({QStringLiteral("l4"), QStringLiteral("l2")}) << QStringLiteral("l2");
    // An id with no row is the same as nothing chosen, so the focus starts on the top row.
    QTest::newRow("labels, only a gone id") << QStringLiteral("labels") << QStringList({QStringLiteral("gone")})
                                            << QStringLiteral("l1");
    QTest::newRow("members, last chosen") << QStringLiteral("members") << QStringList({QStringLiteral("u2")})
                                          << QStringLiteral("u2");
    QTest::newRow("lists, a list chosen") << QStringLiteral("lists") << QStringList({QStringLiteral("todo")})
                                          << QStringLiteral("todo");
    // The test expects the inbox row's id to be "inbox", not the list's own id "in".
    QTest::newRow("lists, inbox chosen") << QStringLiteral("lists") << QStringList({QStringLiteral("inbox")})
                                         << QStringLiteral("inbox");
    QTest::newRow("lists, none chosen") << QStringLiteral("lists") << QStringList() << QStringLiteral("inbox");
}

void TestPickers::keyboardStartsOnChosenRow()
{
    QFETCH(QString, picker);
    QFETCH(QStringList, selection);
    QFETCH(QString, startId);
    Owner owner;
    owner.selection = selection;

    QList<PickerRow *> rows;
    if (picker == QLatin1String("labels")) {
        auto *sheet = new LabelPickerSheet(owner.window.get(), boardLabels, &owner.selection, m_theme);
        waitOpen(sheet);
        rows = sheet->rows();
    } else if (picker == QLatin1String("members")) {
        const QList<User> users = {user(QStringLiteral("u1"), QStringLiteral("Ann")),
                                   user(QStringLiteral("u2"), QStringLiteral("Ben"))};
        auto *sheet = new MemberPickerSheet(owner.window.get(), users, &owner.selection, m_theme, m_avatars);
        waitOpen(sheet);
        rows = sheet->rows();
    } else {
        // The list picker gets an inbox, a list of the default type and a closed list.
        BoardList inbox;
        inbox.id = QStringLiteral("in");
        inbox.type = ListType::inbox;
        BoardList todo;
        todo.id = QStringLiteral("todo");
        todo.name = QStringLiteral("To do");
        BoardList done;
        done.id = QStringLiteral("done");
        done.name = QStringLiteral("Done");
        done.type = ListType::closed;
        AppStateChanges changes{.boardLists = QList<BoardList>({inbox, todo, done}), .inboxList = inbox};
        // selectedListId is set only when the row gives a selection, which leaves it unset for the
        // last row.
        if (!selection.isEmpty())
            changes.selectedListId = selection.first();
        auto *sheet = new ListPickerSheet(owner.window.get(), AppState(changes), m_theme);
        waitOpen(sheet);
        rows = sheet->rows();
    }

    PickerRow *start = rowFor(rows, startId);
    QVERIFY(start);
    QCOMPARE(QApplication::focusWidget(), start);
    // The highlight sits on the topmost check mark, or on the top row when there is none.
    const QStringList checked = checkedIds(rows);
    // Row order makes the first checked id the topmost checked row.
    QVERIFY2(checked.isEmpty() || checked.first() == startId, qPrintable(checked.join(u',')));
}

void TestPickers::closingKeepsChoices_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << QStringLiteral("button");
    QTest::newRow("escape") << QStringLiteral("escape");
    QTest::newRow("tap outside") << QStringLiteral("outside");
    QTest::newRow("drag down") << QStringLiteral("drag");
}

void TestPickers::closingKeepsChoices()
{
    QFETCH(QString, how);
    Owner owner;
    auto *sheet = new LabelPickerSheet(owner.window.get(), boardLabels, &owner.selection, m_theme);
    QPointer<LabelPickerSheet> guard = sheet;
    waitOpen(sheet);
    // Tapping row 3 and then row 0 gives [l4, l1], the order that must survive every way of
    // closing.
    QTest::mouseClick(sheet->rows().at(3), Qt::LeftButton);
    QTest::mouseClick(sheet->rows().at(0), Qt::LeftButton);

    if (how == QLatin1String("button")) {
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    } else if (how == QLatin1String("escape")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else if (how == QLatin1String("outside")) {
        // A click 10 px below the sheet's top edge, which the test takes to be outside the panel
        // resting at the sheet's bottom.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(sheet->width() / 2, 10));
    } else {
        // The header is taken to be the close button's parent; without a title it stays null and
        // the check below fails.
        QWidget *header = sheet->title().isEmpty() ? nullptr : sheet->closeButton()->parentWidget();
        QVERIFY(header);
        const QPoint start = header->rect().center();
        QTest::mousePress(header, Qt::LeftButton, {}, start);
        // Ten moves of 30 px each drag the header 300 px down, and the button is released at that
        // same point.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(header, start + QPoint(0, step * 30));
        QTest::mouseRelease(header, Qt::LeftButton, {}, start + QPoint(0, 300));
    }

    // Closing has to destroy the sheet, not just hide it.
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(owner.selection, QStringList({QStringLiteral("l4"), QStringLiteral("l1")}));
    // The focus goes back to the field that held it before the sheet opened.
    QCOMPARE(QApplication::focusWidget(), owner.field);
}

void TestPickers::ownerGoingClosesSheet()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Here the owner is a child widget rather than the window, so it can be deleted while the
    // window stays open.
    auto *ownerWidget = new QWidget;
    layout->addWidget(ownerWidget);
    window.resize(450, 650);
    window.show();
    // Kept in a unique_ptr so the list can be freed in the middle of the test.
    auto selection = std::make_unique<QStringList>();
    auto *sheet = new LabelPickerSheet(ownerWidget, boardLabels, selection.get(), m_theme);
    QPointer<LabelPickerSheet> guard = sheet;
    waitOpen(sheet);
    // The row pointer is taken before the owner goes and is used only while the guard shows the
    // sheet still exists.
    PickerRow *row = sheet->rows().first();

    delete ownerWidget;
    selection.reset();
    if (guard)
        QTest::mouseClick(row, Qt::LeftButton); // must not touch the gone selection
    // Once its owner is gone, the sheet must be destroyed as well.
    QTRY_VERIFY(guard.isNull());
}

QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
