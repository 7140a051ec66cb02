// The card edit sheet on the offscreen platform, with a real notifier and
// server client signed in to the test server: what a save sends and in
// which order, what it tells the user, the delete with its confirmation,
// opening the card's page, the busy states, the keyboard, the question
// before unsaved changes are dropped, the reload on opening, and that a
// sheet closed while its work runs shows nothing afterwards.

#include "core/services/server_address.h"
#include "core/l10n/app_localizations.h"
#include "screen_support/required_child.h"
#include "screen_support/screen_rig.h"
#include "screen_support/test_text.h"
#include "ui/screens/card_edit_sheet.h"
#include "platform/desktop_url_launcher.h"
#include "ui/widgets/browser_failure_dialog.h"
#include "ui/widgets/card_title_edit.h"
#include "ui/widgets/choice_button.h"
#include "ui/widgets/delete_card_dialog.h"
#include "ui/widgets/label_picker_sheet.h"
#include "ui/widgets/member_picker_sheet.h"
#include "ui/widgets/picker_row.h"
#include "support/run_task.h"
#include "ui/widgets/count_badge.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/unsaved_changes_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace ScreenTest;
using TestSupport::runTask;

namespace {

// The card's label and member ids on the server, in the order they were attached.
QStringList serverLabelIds(const TestSupport::TestServerData &data, const QString &cardId)
{
    QStringList ids;
    // data.cardLabels keeps the order in which joins were made, which lets tests compare ordered
    // lists rather than sets.
    for (const auto &cardLabel : data.cardLabels) {
        if (cardLabel.cardId == cardId)
            ids.append(cardLabel.labelId);
    }
    return ids;
}

QStringList serverMemberIds(const TestSupport::TestServerData &data, const QString &cardId)
{
    QStringList ids;
    for (const auto &membership : data.cardMemberships) {
        if (membership.cardId == cardId)
            ids.append(membership.userId);
    }
    return ids;
}

} // namespace

// Each test gets a fresh rig signed in to the test server, with the list To do selected. An empty
// shown window hosts the sheet and its pickers and dialogs.
class TestCardEditSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // what it shows
    void opensWithTheCardsValues();
    void pickersStartFromTheCardsChoices();
    void opensWithTheServersChoices();
    void choiceMadeDuringTheReloadStays();
    void titleLimitAndCounter();
    void relabelsOnLanguageChange();

    // saving
    void saveSendsChangesInOrder_data();
    void saveSendsChangesInOrder();
    void blankTitleSendsNothing_data();
    void blankTitleSendsNothing();
    void descriptionChange_data();
    void descriptionChange();
    void failingLabelChangeStillEndsUpdated();
    void failedSaveKeepsEverything();
    void busyWhileSaving();
    void closingWithoutSaveSendsNothing();

    // deleting
    void deleteAfterConfirmation();
    void deleteDeclined_data();
    void deleteDeclined();
    void failedDeleteKeepsTheSheet();
    void busyWhileDeleting();

    // a sheet closed while its work runs
    void closedDuringWorkShowsNothing_data();
    void closedDuringWorkShowsNothing();

    // the card's page
    void cardUrl_data();
    void cardUrl();
    void openInBrowser_data();
    void openInBrowser();
    void openInBrowserFails_data();
    void openInBrowserFails();

    // keyboard
    void tabOrderAndEscape();

    // saving by key, and the question before changes are dropped
    void keysSaveOrAsk_data();
    void keysSaveOrAsk();

private:
    // Opens the sheet for one of the fixture's cards of the list "To do", as
    // the cards screen would: with the card's values from the state. Unless
    // told otherwise, waits for the reload that opening starts and forgets
    // its requests.
    CardEditSheet *openSheet(const QString &cardId, bool settle = true);
    // Finds a child of the open sheet by object name through requiredChild. Each accessor below
    // goes through sheet(), so it stops the run if the sheet is gone.
    template<typename T>
    T *child(const char *name) const
    {
        return requiredChild<T>(sheet(), QLatin1String(name));
    }
    // The open sheet; a test that needs it and finds it gone stops there.
    CardEditSheet *sheet() const
    {
        // m_sheet turns null once the closed sheet is deleted, so a dead pointer is never used;
        // qFatal ends the whole run instead.
        CardEditSheet *open = m_sheet.data();
        if (!open)
            qFatal("the sheet is gone");
        return open;
    }
    QLineEdit *title() const { return child<QLineEdit>("titleInput"); }
    QPlainTextEdit *description() const { return child<QPlainTextEdit>("descriptionInput"); }
    QPushButton *saveButton() const { return child<QPushButton>("saveButton"); }
    QPushButton *deleteButton() const { return child<QPushButton>("deleteButton"); }
    QPushButton *openButton() const { return child<QPushButton>("openButton"); }
    // Toggles one label ("label:<id>") or member ("member:<id>") in its picker.
    void toggle(const QString &choice);
    DeleteCardDialog *waitForDialog() const;
    UnsavedChangesDialog *waitForQuestion() const;
    // The requests that change something on the server, in order.
    QStringList writes() const;
    // SnackBar::current for the test window, null when no message is shown there. A test that
    // deleted the window uses visibleSnackBars instead.
    SnackBar *snackBar() const { return SnackBar::current(m_window); }
    // In any window, the test's window gone or not.
    static int visibleSnackBars();
    // The request lines of one reload of the board, as the notifier sends them.
    QStringList reloadLines();
    // Until the notifier has finished what the sheet started.
    void waitForIdle() const;
    void waitUntilClosed() const;

    // Held by pointer so cleanup can destroy it, server included, only after the notifier's work
    // has ended.
    std::unique_ptr<ScreenRig> m_rig;
    // Guarded because a test may delete the window itself. cleanup deletes whatever remains, and
    // deleting null does nothing.
    QPointer<QWidget> m_window;
    // Guarded because the sheet is deleted when it closes; waitUntilClosed waits for this pointer
    // to turn null.
    QPointer<CardEditSheet> m_sheet;
    // The launcher the next sheet gets; the recording one unless a test says.
    std::shared_ptr<UrlLauncher> m_launcher;
    // How often the sheet's deleted callback ran, and whether the sheet was still open when it
    // last ran. init resets both, the flag to true, so only a run of the callback can make it
    // false.
    int m_deletedCalls = 0;
    bool m_openWhenDeletedRan = true;
};

void TestCardEditSheet::initTestCase()
{
    // Runs once, setting up the program under this test's name before any widget exists.
    setUpProgram(QStringLiteral("tst_card_edit_sheet"));
    // Long enough that a message is still there when the test looks.
    SnackBar::setDuration(60000);
}

void TestCardEditSheet::init()
{
    // Project, board and list are chosen in that order, each waiting for its task. The state's
    // listCards then holds the To do cards that openSheet looks up.
    m_rig = std::make_unique<ScreenRig>();
    m_rig->signIn();
    runTask(m_rig->n().selectProject(F::projectMain));
    runTask(m_rig->n().selectBoard(F::boardWithInbox));
    runTask(m_rig->n().selectList(F::listTodo));
    QCOMPARE(m_rig->state().selectedListId(), F::listTodo);
    // Requests made while signing in and loading are cleared, so each test sees only its own.
    m_rig->server.clearRequests();
    m_window = showInWindow(new QWidget);
    m_deletedCalls = 0;
    m_openWhenDeletedRan = true;
    // Every sheet gets the rig's recording launcher unless a test assigns another before opening
    // it.
    m_launcher = m_rig->launcher;
}

void TestCardEditSheet::cleanup()
{
    // A dialog a test left open is closed before its window goes.
    if (QWidget *dialog = QApplication::activeModalWidget())
        dialog->close();
    // Deleting the window also deletes the sheet, which is created with the window as its parent.
    // m_window is null when the test already did so.
    delete m_window.data();
    // Work a test left running ends before the server goes.
    QTRY_VERIFY(!m_rig->state().isLoading());
    m_rig.reset();
}

CardEditSheet *TestCardEditSheet::openSheet(const QString &cardId, bool settle)
{
    // Values come from the state, as on the cards screen. A test that changed the server first
    // therefore sees stale values until the sheet's reload arrives.
    const AppState &state = m_rig->state();
    const auto cards = state.listCards();
    const auto card = std::find_if(cards.begin(), cards.end(), [&](const Card &c) { return c.id == cardId; });
    if (card == cards.end())
        qFatal("card %s is not in the list", qPrintable(cardId));
    m_sheet = new CardEditSheet(m_window, card->id, card->name, card->description,
                                idsOf(state.getCardLabels(cardId)), idsOf(state.getCardUsers(cardId)),
                                [this] {
                                    ++m_deletedCalls;
                                    // m_sheet is checked first because sheet() would stop the run
                                    // if the sheet is already gone.
                                    m_openWhenDeletedRan = m_sheet && sheet()->isOpen();
                                },
                                m_rig->n(), m_launcher, m_rig->theme, m_rig->avatars);
    // open() also starts a reload of the board, which isRefreshing reports.
    sheet()->open();
    if (settle) {
        // The QTRY macros return on failure, which only compiles in a void function, hence the
        // lambda. 20 s allows for a slow server.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!sheet()->isRefreshing(), 20000); }();
        // The reload's requests are forgotten, so a test's request checks start from the sheet as
        // opened.
        m_rig->server.clearRequests();
    }
    return m_sheet;
}

void TestCardEditSheet::toggle(const QString &choice)
{
    // choice is "label:<id>" or "member:<id>"; section(':', 1) takes the id, the part after the
    // first colon.
    const bool isLabel = choice.startsWith(QLatin1String("label:"));
    const QString id = choice.section(u':', 1);
    QTest::mouseClick(child<QPushButton>(isLabel ? "labelsButton" : "membersButton"), Qt::LeftButton);
    // The pickers are looked up under the window, not the sheet, and handled through their shared
    // base MultiSelectSheet.
    MultiSelectSheet *found = isLabel
        ? static_cast<MultiSelectSheet *>(m_window->findChild<LabelPickerSheet *>())
        : static_cast<MultiSelectSheet *>(m_window->findChild<MemberPickerSheet *>());
    if (!found)
        qFatal("no picker for %s", qPrintable(choice));
    QTRY_VERIFY(found->isOpen());
    const QPointer<MultiSelectSheet> picker(found);
    const auto rows = found->rows();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](PickerRow *r) { return r->id() == id; });
    QVERIFY2(row != rows.end(), qPrintable(choice));
    (*row)->click();
    // After the click flips the row's choice, the picker is dismissed. The test waits until it is
    // deleted, so the next toggle finds a new picker rather than this closing one.
    found->dismiss();
    QTRY_VERIFY(!picker);
}

DeleteCardDialog *TestCardEditSheet::waitForDialog() const
{
    DeleteCardDialog *dialog = nullptr;
    // The assignment inside the condition keeps the found dialog; it must also be visible, not
    // merely created.
    [&] { QTRY_VERIFY((dialog = m_window->findChild<DeleteCardDialog *>()) && dialog->isVisible()); }();
    return dialog;
}

UnsavedChangesDialog *TestCardEditSheet::waitForQuestion() const
{
    UnsavedChangesDialog *question = nullptr;
    [&] { QTRY_VERIFY((question = m_window->findChild<UnsavedChangesDialog *>()) && question->isVisible()); }();
    return question;
}

QStringList TestCardEditSheet::writes() const
{
    // Drops every GET, so board reloads vanish and only changes remain. requestLines gives method
    // and path only; describeAll, used in saveSendsChangesInOrder, adds the JSON body.
    QStringList lines = m_rig->requestLines();
    lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("GET ")); });
    return lines;
}

QStringList TestCardEditSheet::reloadLines()
{
    // Runs one reload between two clears, so the returned lines are exactly one reload's and the
    // server's record is empty afterwards. Tests compare against these lines instead of spelling
    // out the reload's requests.
    m_rig->server.clearRequests();
    runTask(m_rig->n().loadBoardData());
    const QStringList lines = m_rig->requestLines();
    m_rig->server.clearRequests();
    return lines;
}

int TestCardEditSheet::visibleSnackBars()
{
    // Scans every widget of the application, so a bar shown in another window, or left after the
    // test's window was deleted, is counted too.
    const QList<QWidget *> widgets = QApplication::allWidgets();
    return int(std::count_if(widgets.begin(), widgets.end(), [](QWidget *widget) {
        return qobject_cast<SnackBar *>(widget) && widget->isVisible();
    }));
}

void TestCardEditSheet::waitForIdle() const
{
    QTRY_VERIFY(!m_rig->state().isLoading());
}

void TestCardEditSheet::waitUntilClosed() const
{
    QTRY_VERIFY(!m_sheet);
}

// --- what it shows ----------------------------------------------------------

void TestCardEditSheet::opensWithTheCardsValues()
{
    // The expected description is read from the server fixture rather than repeated here.
    const QString expectedDescription = *m_rig->server.data.card(F::cardWithLabels)->description;
    // The reload is recorded before opening. The sheet opens without settling, so its first values
    // and focus are checked while its own reload may still run.
    const QStringList reload = reloadLines();
    openSheet(F::cardWithLabels, false);
    QTRY_VERIFY(sheet()->isOpen());

    QCOMPARE(sheet()->title(), QStringLiteral("Update Card"));
    QCOMPARE(title()->text(), QStringLiteral("Write release notes"));
    QCOMPARE(description()->toPlainText(), expectedDescription);
    QCOMPARE(title()->placeholderText(), QStringLiteral("What needs to be done?"));
    QCOMPARE(description()->placeholderText(), QStringLiteral("Additional details..."));
    // The fixture card has two labels and two members.
    QCOMPARE(child<CountBadge>("labelsBadge")->text(), QStringLiteral("2"));
    QVERIFY(child<CountBadge>("labelsBadge")->isVisible());
    QCOMPARE(child<CountBadge>("membersBadge")->text(), QStringLiteral("2"));
    QCOMPARE(saveButton()->text(), QStringLiteral("Save"));
    QCOMPARE(openButton()->text(), QStringLiteral("Open in KORVEL"));
    QCOMPARE(deleteButton()->accessibleName(), QStringLiteral("Delete"));
    QVERIFY(saveButton()->isEnabled());
    QVERIFY(deleteButton()->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), title());
    // Opening reads the board again and changes nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!sheet()->isRefreshing(), 20000);
    QCOMPARE(m_rig->requestLines(), reload);
    // Values that came with the sheet are its baseline, so nothing counts as a change.
    QVERIFY(!sheet()->hasChanges());
}

void TestCardEditSheet::pickersStartFromTheCardsChoices()
{
    openSheet(F::cardDue);
    QTRY_VERIFY(sheet()->isOpen());
    // This card has no label, so the labels badge is hidden rather than showing 0; it has one
    // member.
    QCOMPARE(child<CountBadge>("labelsBadge")->isVisible(), false);
    QCOMPARE(child<CountBadge>("membersBadge")->text(), QStringLiteral("1"));

    // The members picker starts with exactly the card's own member checked.
    QTest::mouseClick(child<QPushButton>("membersButton"), Qt::LeftButton);
    auto *picker = m_window->findChild<MemberPickerSheet *>();
    QVERIFY(picker);
    QStringList checked;
    for (const PickerRow *row : picker->rows()) {
        if (row->isChecked())
            checked.append(row->id());
    }
    QCOMPARE(checked, QStringList{F::userPlain});

    // A choice shows on the sheet's button at once.
    const auto rows = picker->rows();
    const auto me = std::find_if(rows.begin(), rows.end(), [](PickerRow *r) { return r->id() == F::userMe; });
    QVERIFY(me != rows.end());
    (*me)->click();
    // Clicking the row has already updated the badge and selectedMemberIds with the picker still
    // open. The new member is appended after the card's, and nothing is sent until a save.
    QCOMPARE(child<CountBadge>("membersBadge")->text(), QStringLiteral("2"));
    QCOMPARE(sheet()->selectedMemberIds(), (QStringList{F::userPlain, F::userMe}));
    QCOMPARE(m_rig->requestLines(), QStringList());
}

// Someone changed the card and the board on the server after the list was
// loaded: the sheet shows what the server has once its reload is in.
void TestCardEditSheet::opensWithTheServersChoices()
{
    // On the server only, the card gains a label and a member, and the board a new label. The
    // state still holds the list as loaded in init.
    m_rig->server.data.attachLabel(F::cardPlain, F::labelUrgent);
    m_rig->server.data.assignUser(F::cardPlain, F::userGravatar);
    const QString freshLabel = m_rig->server.data.addLabel(F::boardWithInbox, QStringLiteral("Fresh"),
                                                           QStringLiteral("berry-red"));
    openSheet(F::cardPlain, false);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet()->isRefreshing(), 20000);

    // After the reload the sheet's choices are the server's, replacing the none it opened with.
    QCOMPARE(sheet()->selectedLabelIds(), QStringList{F::labelUrgent});
    QCOMPARE(sheet()->selectedMemberIds(), QStringList{F::userGravatar});
    QCOMPARE(child<CountBadge>("labelsBadge")->text(), QStringLiteral("1"));
    QCOMPARE(child<CountBadge>("membersBadge")->text(), QStringLiteral("1"));
    // What the card has is no change of the user's: closing asks nothing.
    QVERIFY(!sheet()->hasChanges());
    QCOMPARE(writes(), QStringList());

    // The picker offers the board's new label, the card's own checked.
    QTest::mouseClick(child<QPushButton>("labelsButton"), Qt::LeftButton);
    auto *picker = m_window->findChild<LabelPickerSheet *>();
    QVERIFY(picker);
    QStringList offered;
    QStringList checked;
    for (const PickerRow *row : picker->rows()) {
        offered.append(row->id());
        if (row->isChecked())
            checked.append(row->id());
    }
    QVERIFY2(offered.contains(freshLabel), qPrintable(offered.join(u' ')));
    QCOMPARE(checked, QStringList{F::labelUrgent});
}

// A choice made while the reload runs is made on top of what the server
// has: the save sends only what then differs.
void TestCardEditSheet::choiceMadeDuringTheReloadStays()
{
    // The server gains a label the state does not know, so the reload must merge it with the
    // user's choices.
    m_rig->server.data.attachLabel(F::cardWithLabels, F::labelUrgent);
    // Long enough for two choices in the pickers, even on a slow machine.
    m_rig->server.delayNext("GET", QStringLiteral("/api/boards/*"), 6000);
    openSheet(F::cardWithLabels, false);
    QTRY_VERIFY(sheet()->isOpen());
    // Removes feature from the card's two labels and adds userPlain as a member, both before the
    // delayed reload answers.
    toggle(QStringLiteral("label:") + F::labelFeature);
    toggle(QStringLiteral("member:") + F::userPlain);
    QVERIFY2(sheet()->isRefreshing(), "the choices were made after the reload");
    // So far only the user's own choice shows: bug left, feature removed.
    QCOMPARE(sheet()->selectedLabelIds(), QStringList{F::labelBug});

    QTRY_VERIFY_WITH_TIMEOUT(!sheet()->isRefreshing(), 30000);
    // The reload adds the server's urgent label while keeping the user's removal of feature and
    // addition of userPlain. The baseline becomes bug, feature, urgent, with the user's choices
    // applied on top.
    QCOMPARE(sheet()->selectedLabelIds(), (QStringList{F::labelBug, F::labelUrgent}));
    QCOMPARE(sheet()->selectedMemberIds(), (QStringList{F::userMe, F::userGravatar, F::userPlain}));
    QCOMPARE(child<CountBadge>("labelsBadge")->text(), QStringLiteral("2"));

    m_rig->server.clearRequests();
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    waitUntilClosed();
    waitForIdle();
    const QString card = QStringLiteral("/api/cards/") + F::cardWithLabels;
    QStringList choiceWrites = writes();
    choiceWrites.removeFirst(); // the PATCH of title and description
    // Against the new baseline, only feature was removed and userPlain added. urgent is already on
    // the server, so it is not sent again.
    QCOMPARE(choiceWrites, (QStringList{QStringLiteral("DELETE %1/card-labels/labelId:%2").arg(card, F::labelFeature),
                                        QStringLiteral("POST %1/card-memberships").arg(card)}));
    QCOMPARE(serverLabelIds(m_rig->server.data, F::cardWithLabels), (QStringList{F::labelBug, F::labelUrgent}));
    QCOMPARE(serverMemberIds(m_rig->server.data, F::cardWithLabels),
             (QStringList{F::userMe, F::userGravatar, F::userPlain}));
}

void TestCardEditSheet::titleLimitAndCounter()
{
    openSheet(F::cardPlain);
    QTRY_VERIFY(sheet()->isOpen());
    auto *counter = child<QLabel>("titleCounter");
    // Hidden for the card's short title.
    QVERIFY(!counter->isVisible());
    QCOMPARE(title()->maxLength(), 1024);

    // The line edit cuts 1100 characters to its maxLength of 1024. The counter then reads 1024 /
    // 1024, with the accessible name 1024 of 1024 characters.
    title()->setText(QString(1100, u'a'));
    QCOMPARE(title()->text().size(), 1024);
    QVERIFY(counter->isVisible());
    QCOMPARE(counter->text(), QStringLiteral("1024 / 1024"));
    QCOMPARE(counter->accessibleName(), QStringLiteral("1024 of 1024 characters"));
    // The counter sits under the title field.
    QVERIFY(counter->mapTo(sheet(), QPoint(0, 0)).y() >= title()->mapTo(sheet(), QPoint(0, title()->height())).y());

    // Enter saves the cut title, so the server gets exactly 1024 characters.
    QTest::keyClick(title(), Qt::Key_Return);
    waitUntilClosed();
    QCOMPARE(m_rig->server.data.card(F::cardPlain)->name, QString(1024, u'a'));
}

void TestCardEditSheet::relabelsOnLanguageChange()
{
    openSheet(F::cardPlain);
    // German strings are read from AppLocalizations after switching. English is then restored so
    // the sheet's English title can be checked first.
    useLanguage(QStringLiteral("de"));
    const QString german = AppLocalizations::mainUpdateCard();
    const QString germanSave = AppLocalizations::mainSave();
    useLanguage(QStringLiteral("en"));
    QTRY_COMPARE(sheet()->title(), QStringLiteral("Update Card"));
    // The German title must differ, or the later check could pass without any retranslation.
    QVERIFY(german != QLatin1String("Update Card"));

    // Switching while the sheet is open relabels its title and its Save button.
    useLanguage(QStringLiteral("de"));
    QTRY_COMPARE(sheet()->title(), german);
    QCOMPARE(saveButton()->text(), germanSave);
    useLanguage(QStringLiteral("en"));
    QTRY_COMPARE(saveButton()->text(), QStringLiteral("Save"));
}

// --- saving -------------------------------------------------------------------

void TestCardEditSheet::saveSendsChangesInOrder_data()
{
    QTest::addColumn<QStringList>("toggles");
    // "RELOAD" stands for the requests of one reload of the board.
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("labelsAfter");
    QTest::addColumn<QStringList>("membersAfter");

    // QString::arg fills the lowest-numbered placeholder. arg(card) fills %1 and leaves %2 for
    // each row's label or user id; patch keeps both, filled in the test with the card path and the
    // server's description.
    const QString card = QStringLiteral("/api/cards/") + F::cardWithLabels;
    const QString patch = QStringLiteral("PATCH %1 {\"name\":\"Write release notes\",\"description\":\"%2\"}");
    const QString addLabel = QStringLiteral("POST %1/card-labels {\"labelId\":\"%2\"}").arg(card);
    const QString removeLabel = QStringLiteral("DELETE %1/card-labels/labelId:%2").arg(card);
    const QString addUser = QStringLiteral("POST %1/card-memberships {\"userId\":\"%2\"}").arg(card);
    const QString removeUser = QStringLiteral("DELETE %1/card-memberships/userId:%2").arg(card);
    const QString reload = QStringLiteral("RELOAD");

    // A save always sends the PATCH with title and description, even unchanged, then reloads,
    // applies label and member changes, and reloads again. With no changes, the two reloads follow
    // each other.
    QTest::newRow("nothing changed: title, description, two reloads")
        << QStringList() << QStringList{patch, reload, reload} << QStringList{F::labelBug, F::labelFeature}
        << QStringList{F::userMe, F::userGravatar};
    QTest::newRow("add label A, remove label B, add member C")
        << QStringList{QStringLiteral("label:") + F::labelUrgent, QStringLiteral("label:") + F::labelFeature,
                       QStringLiteral("member:") + F::userPlain}
        << QStringList{patch, reload, addLabel.arg(F::labelUrgent), removeLabel.arg(F::labelFeature),
                       addUser.arg(F::userPlain), reload}
        << QStringList{F::labelBug, F::labelUrgent} << QStringList{F::userMe, F::userGravatar, F::userPlain};
    // Worked through: toggling feature (removed), unnamed (added), bug (removed) and urgent
    // (added) sends unnamed and urgent as chosen, then bug and feature in the card's order.
    // Members follow the same way after all labels, additions before removals.
    QTest::newRow("additions in the order chosen, removals in the card's order")
        << QStringList{QStringLiteral("label:") + F::labelFeature, QStringLiteral("label:") + F::labelUnnamed,
                       QStringLiteral("label:") + F::labelBug, QStringLiteral("label:") + F::labelUrgent,
                       QStringLiteral("member:") + F::userGravatar, QStringLiteral("member:") + F::userPlain,
                       QStringLiteral("member:") + F::userMe, QStringLiteral("member:") + F::userAvatarUrlOnly}
        << QStringList{patch,
                       reload,
                       addLabel.arg(F::labelUnnamed),
                       addLabel.arg(F::labelUrgent),
                       removeLabel.arg(F::labelBug),
                       removeLabel.arg(F::labelFeature),
                       addUser.arg(F::userPlain),
                       addUser.arg(F::userAvatarUrlOnly),
                       removeUser.arg(F::userMe),
                       removeUser.arg(F::userGravatar),
                       reload}
        << QStringList{F::labelUnnamed, F::labelUrgent} << QStringList{F::userPlain, F::userAvatarUrlOnly};
    QTest::newRow("every label removed: no addition")
        << QStringList{QStringLiteral("label:") + F::labelBug, QStringLiteral("label:") + F::labelFeature}
        << QStringList{patch, reload, removeLabel.arg(F::labelBug), removeLabel.arg(F::labelFeature), reload}
        << QStringList() << QStringList{F::userMe, F::userGravatar};
    // Toggling twice restores the card's own choice, so nothing beyond the PATCH and reloads is
    // sent.
    QTest::newRow("removed and chosen again: no change")
        << QStringList{QStringLiteral("label:") + F::labelBug, QStringLiteral("label:") + F::labelBug,
                       QStringLiteral("member:") + F::userMe, QStringLiteral("member:") + F::userMe}
        << QStringList{patch, reload, reload} << QStringList{F::labelBug, F::labelFeature}
        << QStringList{F::userMe, F::userGravatar};
}

void TestCardEditSheet::saveSendsChangesInOrder()
{
    QFETCH(QStringList, toggles);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, labelsAfter);
    QFETCH(QStringList, membersAfter);

    // One reload's lines stand in for each RELOAD entry; they must not be empty, or a missing
    // reload would go unnoticed.
    const QStringList reload = reloadLines();
    QVERIFY(!reload.isEmpty());
    const QString descriptionText = *m_rig->server.data.card(F::cardWithLabels)->description;
    QStringList wanted;
    // Only the PATCH line still holds %2 here. It gets the card path and the server fixture's
    // description.
    for (const QString &line : std::as_const(expected)) {
        if (line == QLatin1String("RELOAD"))
            wanted += reload;
        else
            wanted += line.contains(QLatin1String("%2")) ? line.arg(QStringLiteral("/api/cards/") + F::cardWithLabels,
                                                                   descriptionText)
                                                         : line;
    }

    openSheet(F::cardWithLabels);
    QTRY_VERIFY(sheet()->isOpen());
    for (const QString &choice : std::as_const(toggles))
        toggle(choice);
    // Toggling sends nothing by itself.
    QCOMPARE(m_rig->requestLines(), QStringList());

    QTest::mouseClick(saveButton(), Qt::LeftButton);
    waitUntilClosed();
    // describeAll includes request bodies; joining with newlines shows the whole sequence on a
    // mismatch.
    QCOMPARE(describeAll(m_rig->server.requests()).join(u'\n'), wanted.join(u'\n'));
    QVERIFY(snackBar());
    QCOMPARE(snackBar()->text(), QStringLiteral("Card updated!"));
    // Success kind, as opposed to the Error kind a partial save gets.
    QCOMPARE(snackBar()->kind(), SnackBar::Kind::Success);
    QCOMPARE(serverLabelIds(m_rig->server.data, F::cardWithLabels), labelsAfter);
    QCOMPARE(serverMemberIds(m_rig->server.data, F::cardWithLabels), membersAfter);
}

void TestCardEditSheet::blankTitleSendsNothing_data()
{
    // Each is blank once trimmed.
    QTest::addColumn<QString>("titleText");
    QTest::newRow("empty") << QString();
    QTest::newRow("spaces") << QStringLiteral("   ");
    QTest::newRow("tab and space") << QStringLiteral("\t ");
}

void TestCardEditSheet::blankTitleSendsNothing()
{
    QFETCH(QString, titleText);
    const QStringList reload = reloadLines();
    openSheet(F::cardWithLabels);
    QTRY_VERIFY(sheet()->isOpen());
    title()->setText(titleText);
    // A label change too, so there is something a save would have sent.
    toggle(QStringLiteral("label:") + F::labelUrgent);

    // Save stays enabled for a blank title; pressing it must simply start nothing.
    QVERIFY(saveButton()->isEnabled());
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    QVERIFY(!sheet()->isSaving());
    // Let anything that might have been started reach the server.
    runTask(m_rig->n().loadBoardData());
    // Exactly one reload's lines, those of the task above: no write and no reload came from the
    // sheet.
    QCOMPARE(m_rig->requestLines(), reload);
    QVERIFY(m_sheet && sheet()->isOpen());
    QVERIFY(!snackBar());
    QCOMPARE(title()->text(), titleText);
}

void TestCardEditSheet::descriptionChange_data()
{
    QTest::addColumn<QString>("cardId");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("typed");
    // The "description" member of the PATCH body: "absent", "null" or the text.
    QTest::addColumn<QString>("sent");
    QTest::addColumn<std::optional<QString>>("onServer");

    // "@original" in sent or onServer stands for the card's description on the server, filled in
    // by the test.
    const QString original = QStringLiteral("@original");
    // A description that is emptied, or left with only white space, is sent as JSON null and
    // removed on the server.
    QTest::newRow("emptied: removed on the server")
        << F::cardWithLabels << true << QString() << QStringLiteral("null") << std::optional<QString>();
    QTest::newRow("only white space left: removed too")
        << F::cardWithLabels << true << QStringLiteral("  \n\t ") << QStringLiteral("null")
        << std::optional<QString>();
    QTest::newRow("unchanged: the same text, kept")
        << F::cardWithLabels << false << QString() << original << std::optional<QString>(original);
    // A card without a description that ends blank leaves the field out of the PATCH body
    // entirely.
    QTest::newRow("none and left blank: nothing sent")
        << F::cardPlain << false << QString() << QStringLiteral("absent") << std::optional<QString>();
    QTest::newRow("none and white space typed: nothing sent")
        << F::cardPlain << true << QStringLiteral("   ") << QStringLiteral("absent") << std::optional<QString>();
    // Text is trimmed at both ends only; the inner newline of the last row is kept.
    QTest::newRow("new text: trimmed")
        << F::cardPlain << true << QStringLiteral("  Ask for colour  \n") << QStringLiteral("Ask for colour")
        << std::optional<QString>(QStringLiteral("Ask for colour"));
    QTest::newRow("changed text: replaced")
        << F::cardWithLabels << true << QStringLiteral("Line one\nLine two")
        << QStringLiteral("Line one\nLine two") << std::optional<QString>(QStringLiteral("Line one\nLine two"));
}

void TestCardEditSheet::descriptionChange()
{
    QFETCH(QString, cardId);
    QFETCH(bool, edit);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(std::optional<QString>, onServer);
    // The server's description before the save; the "@original" markers become it.
    const std::optional<QString> before = m_rig->server.data.card(cardId)->description;
    if (sent == QLatin1String("@original"))
        sent = *before;
    // Comparing the optional with a string is true only when it holds that text.
    if (onServer == QStringLiteral("@original"))
        onServer = before;

    openSheet(cardId);
    QTRY_VERIFY(sheet()->isOpen());
    if (edit)
        description()->setPlainText(typed);
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    waitUntilClosed();

    const auto patches = m_rig->server.requests("PATCH", QStringLiteral("/api/cards/") + cardId);
    // A save sends exactly one PATCH of the card, whose body holds the description in one of three
    // forms.
    QCOMPARE(patches.size(), 1);
    const QJsonObject body = patches.first().json().toObject();
    if (sent == QLatin1String("absent"))
        QVERIFY2(!body.contains(QLatin1String("description")), patches.first().body.constData());
    else if (sent == QLatin1String("null"))
        QVERIFY2(body.value(QLatin1String("description")).isNull(), patches.first().body.constData());
    else
        QCOMPARE(body.value(QLatin1String("description")).toString(), sent);
    QCOMPARE(m_rig->server.data.card(cardId)->description, onServer);
    QCOMPARE(snackBar()->text(), QStringLiteral("Card updated!"));
    // The reloaded state knows it too.
    const auto cards = m_rig->state().listCards();
    const auto card = std::find_if(cards.begin(), cards.end(), [&](const Card &c) { return c.id == cardId; });
    QVERIFY(card != cards.end());
    // The state's card has the description from the reload, an absent one counting as empty.
    QCOMPARE(card->description.value_or(QString()), onServer.value_or(QString()));
}

void TestCardEditSheet::failingLabelChangeStillEndsUpdated()
{
    // The first card-labels POST fails with 500 and the first membership DELETE with 404; later
    // requests go through.
    m_rig->server.failNext("POST", QStringLiteral("/api/cards/*/card-labels"), 500,
                           R"({"code":"E_UNKNOWN","message":"boom"})");
    m_rig->server.failNext("DELETE", QStringLiteral("/api/cards/*/card-memberships/*"), 404,
                           R"({"code":"E_NOT_FOUND","message":"gone"})");
    openSheet(F::cardWithLabels);
    QTRY_VERIFY(sheet()->isOpen());
    // Adds urgent and unnamed, then removes me and gravatar in the card's order. urgent's POST and
    // me's DELETE are the failing ones, so the end state is labels bug, feature, unnamed and
    // member me.
    toggle(QStringLiteral("label:") + F::labelUrgent);
    toggle(QStringLiteral("label:") + F::labelUnnamed);
    toggle(QStringLiteral("member:") + F::userMe);
    toggle(QStringLiteral("member:") + F::userGravatar);

    QTest::mouseClick(saveButton(), Qt::LeftButton);
    waitUntilClosed();
    // Each change was tried, one after the other, the failed ones too, and
    // the board was reloaded last.
    QCOMPARE(m_rig->server.requests("POST", QStringLiteral("/api/cards/*/card-labels")).size(), 2);
    QCOMPARE(m_rig->server.requests("DELETE", QStringLiteral("/api/cards/*/card-memberships/*")).size(), 2);
    // Read before reloadLines, which clears the server's record.
    const QString lastSent = m_rig->requestLines().last();
    QCOMPARE(lastSent, reloadLines().last());
    // Saved, but not as asked: said so rather than plain success.
    QCOMPARE(snackBar()->text(), QStringLiteral("Card updated, but a label or member could not be changed"));
    QCOMPARE(snackBar()->kind(), SnackBar::Kind::Error);
    // The reloaded state shows what the server really has.
    QCOMPARE(serverLabelIds(m_rig->server.data, F::cardWithLabels),
             (QStringList{F::labelBug, F::labelFeature, F::labelUnnamed}));
    QCOMPARE(idsOf(m_rig->state().getCardLabels(F::cardWithLabels)),
             (QStringList{F::labelBug, F::labelFeature, F::labelUnnamed}));
    QCOMPARE(idsOf(m_rig->state().getCardUsers(F::cardWithLabels)), QStringList{F::userMe});
}

void TestCardEditSheet::failedSaveKeepsEverything()
{
    // Only the card's PATCH fails, so no label or member change follows and the retry below
    // succeeds.
    m_rig->server.failNext("PATCH", QStringLiteral("/api/cards/*"), 500, R"({"code":"E_UNKNOWN","message":"boom"})");
    openSheet(F::cardWithLabels);
    QTRY_VERIFY(sheet()->isOpen());
    title()->setText(QStringLiteral("New title"));
    description()->setPlainText(QStringLiteral("New text"));
    toggle(QStringLiteral("label:") + F::labelUrgent);
    toggle(QStringLiteral("member:") + F::userPlain);

    QTest::mouseClick(saveButton(), Qt::LeftButton);
    QTRY_VERIFY(snackBar());
    QCOMPARE(snackBar()->text(), QStringLiteral("Failed to update card"));
    QCOMPARE(snackBar()->kind(), SnackBar::Kind::Error);
    waitForIdle();
    // No label or member change after a failed update.
    QCOMPARE(m_rig->requestLines(), QStringList{QStringLiteral("PATCH /api/cards/") + F::cardWithLabels});
    // The sheet stays open and idle, with every input and choice as the user left them, ready to
    // be saved again.
    QVERIFY(m_sheet && sheet()->isOpen());
    QVERIFY(!sheet()->isSaving());
    QVERIFY(saveButton()->isEnabled());
    QVERIFY(deleteButton()->isEnabled());
    QCOMPARE(saveButton()->text(), QStringLiteral("Save"));
    QCOMPARE(title()->text(), QStringLiteral("New title"));
    QCOMPARE(description()->toPlainText(), QStringLiteral("New text"));
    QCOMPARE(sheet()->selectedLabelIds(), (QStringList{F::labelBug, F::labelFeature, F::labelUrgent}));
    QCOMPARE(sheet()->selectedMemberIds(), (QStringList{F::userMe, F::userGravatar, F::userPlain}));

    // Another try sends it all.
    m_rig->server.clearRequests();
    // The second press sends the PATCH and then the label and member changes the failure held
    // back.
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    waitUntilClosed();
    QCOMPARE(m_rig->server.data.card(F::cardWithLabels)->name, QStringLiteral("New title"));
    QCOMPARE(serverLabelIds(m_rig->server.data, F::cardWithLabels),
             (QStringList{F::labelBug, F::labelFeature, F::labelUrgent}));
    QCOMPARE(snackBar()->text(), QStringLiteral("Card updated!"));
}

void TestCardEditSheet::busyWhileSaving()
{
    // The PATCH answers after 1 s, long enough to check the busy state.
    m_rig->server.delayNext("PATCH", QStringLiteral("/api/cards/*"), 1000);
    openSheet(F::cardPlain);
    QTRY_VERIFY(sheet()->isOpen());
    QTest::mouseClick(saveButton(), Qt::LeftButton);

    // Checked right after the click, without waiting: saving starts at once. The save button's
    // text gives way to its progress ring, and delete is disabled without its own ring.
    QVERIFY(sheet()->isSaving());
    QVERIFY(!saveButton()->isEnabled());
    QVERIFY(saveButton()->text().isEmpty());
    QVERIFY(child<ProgressRing>("saveProgress")->isVisible());
    QVERIFY(!deleteButton()->isEnabled());
    QVERIFY(!child<ProgressRing>("deleteProgress")->isVisible());
    // Opening the page and closing stay available while saving.
    QVERIFY(openButton()->isEnabled());
    QVERIFY(sheet()->closeButton()->isEnabled());
    // A second press starts nothing more.
    saveButton()->click();
    QTest::keyClick(title(), Qt::Key_Return);
    QVERIFY(sheet()->isOpen());
    waitUntilClosed();
    // One PATCH only, and the sheet closed after it with the success message.
    QCOMPARE(m_rig->server.requests("PATCH", QStringLiteral("/api/cards/*")).size(), 1);
    QCOMPARE(snackBar()->text(), QStringLiteral("Card updated!"));
}

void TestCardEditSheet::closingWithoutSaveSendsNothing()
{
    const QStringList reload = reloadLines();
    openSheet(F::cardWithLabels);
    QTRY_VERIFY(sheet()->isOpen());
    title()->setText(QStringLiteral("Changed"));
    toggle(QStringLiteral("label:") + F::labelBug);
    // Title and a label were changed, so closing asks first; Discard closes without saving.
    QTest::mouseClick(sheet()->closeButton(), Qt::LeftButton);
    waitForQuestion()->discardButton()->click();
    waitUntilClosed();
    runTask(m_rig->n().loadBoardData());
    // Only the reload from the task above reached the server.
    QCOMPARE(m_rig->requestLines(), reload);
    QCOMPARE(m_rig->server.data.card(F::cardWithLabels)->name, QStringLiteral("Write release notes"));
    QVERIFY(!snackBar());
}

// --- deleting -----------------------------------------------------------------

void TestCardEditSheet::deleteAfterConfirmation()
{
    openSheet(F::cardDue);
    QTRY_VERIFY(sheet()->isOpen());
    QTest::mouseClick(deleteButton(), Qt::LeftButton);
    DeleteCardDialog *dialog = waitForDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Delete Card"));
    QCOMPARE(dialog->text(), QStringLiteral("Are you sure you want to delete this card? This action cannot be undone."));
    // Drawn inside the program's window over all of it, naming the card.
    const QWidget *window = m_window.data();
    QVERIFY(window);
    QVERIFY(!dialog->isWindow());
    QCOMPARE(dialog->window(), window);
    QCOMPARE(dialog->geometry(), window->rect());
    QCOMPARE(dialog->cardNameLabel()->text(), title()->text());
    QVERIFY(dialog->cardNameLabel()->isVisible());
    // Focus starts on Cancel, so a stray Enter keeps the card.
    QCOMPARE(QApplication::focusWidget(), dialog->cancelButton());
    QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog->deleteButton()->text(), QStringLiteral("Delete"));
    // Nothing is sent until the deletion is confirmed.
    QCOMPARE(m_rig->requestLines(), QStringList());

    dialog->deleteButton()->click();
    waitUntilClosed();
    waitForIdle();
    QCOMPARE(m_rig->server.requests("DELETE", QStringLiteral("/api/cards/") + F::cardDue).size(), 1);
    QVERIFY(!m_rig->server.data.card(F::cardDue));
    QCOMPARE(m_deletedCalls, 1);
    // The sheet had closed itself before the callback ran.
    QVERIFY(!m_openWhenDeletedRan);
    QVERIFY(snackBar());
    QCOMPARE(snackBar()->text(), QStringLiteral("Card deleted!"));
    QCOMPARE(snackBar()->kind(), SnackBar::Kind::Success);
    // The reload after the delete has removed the card from the state's list.
    QVERIFY(!idsOf(m_rig->state().listCards()).contains(F::cardDue));
}

void TestCardEditSheet::deleteDeclined_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << QStringLiteral("cancel");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("Enter: Cancel is the default") << QStringLiteral("enter");
    QTest::newRow("window closed") << QStringLiteral("close");
    // The click is sent to the window at (4, 4), inside the area the dialog covers.
    QTest::newRow("click beside it") << QStringLiteral("beside");
}

void TestCardEditSheet::deleteDeclined()
{
    QFETCH(QString, how);
    openSheet(F::cardDue);
    QTRY_VERIFY(sheet()->isOpen());
    QTest::mouseClick(deleteButton(), Qt::LeftButton);
    DeleteCardDialog *dialog = waitForDialog();
    // Each way of declining is driven as a user would, through the dialog's own buttons, keys or
    // window.
    if (how == QLatin1String("cancel"))
        dialog->cancelButton()->click();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(dialog, Qt::Key_Escape);
    else if (how == QLatin1String("enter"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    else if (how == QLatin1String("beside"))
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, QPoint(4, 4));
    else
        dialog->close();
    // However it was declined, the dialog is deleted.
    QTRY_VERIFY(!m_window->findChild<DeleteCardDialog *>());
    // The keyboard is back where it was before the question.
    QTRY_COMPARE(QApplication::focusWidget(), deleteButton());

    // Declining leaves the sheet open and idle, sends nothing and runs no callback.
    QVERIFY(m_sheet && sheet()->isOpen());
    QVERIFY(!sheet()->isDeleting());
    QVERIFY(deleteButton()->isEnabled());
    QVERIFY(saveButton()->isEnabled());
    QCOMPARE(m_deletedCalls, 0);
    QVERIFY(m_rig->server.data.card(F::cardDue));
    QCOMPARE(m_rig->requestLines(), QStringList());
    QVERIFY(!snackBar());
}

void TestCardEditSheet::failedDeleteKeepsTheSheet()
{
    // The card's DELETE fails with 500.
    m_rig->server.failNext("DELETE", QStringLiteral("/api/cards/*"), 500, R"({"code":"E_UNKNOWN","message":"boom"})");
    openSheet(F::cardDue);
    QTRY_VERIFY(sheet()->isOpen());
    // An unsaved title change that a failed delete must not lose.
    title()->setText(QStringLiteral("Kept"));
    QTest::mouseClick(deleteButton(), Qt::LeftButton);
    waitForDialog()->deleteButton()->click();

    QTRY_VERIFY(snackBar());
    QCOMPARE(snackBar()->text(), QStringLiteral("Failed to delete card"));
    QCOMPARE(snackBar()->kind(), SnackBar::Kind::Error);
    waitForIdle();
    // The sheet stays open and usable, its progress ring hidden again and the deleted callback not
    // run.
    QVERIFY(m_sheet && sheet()->isOpen());
    QVERIFY(!sheet()->isDeleting());
    QVERIFY(deleteButton()->isEnabled());
    QVERIFY(saveButton()->isEnabled());
    QVERIFY(!child<ProgressRing>("deleteProgress")->isVisible());
    QCOMPARE(title()->text(), QStringLiteral("Kept"));
    QCOMPARE(m_deletedCalls, 0);
    QVERIFY(m_rig->server.data.card(F::cardDue));
}

void TestCardEditSheet::busyWhileDeleting()
{
    // The DELETE answers after 1 s, long enough to check the busy state.
    m_rig->server.delayNext("DELETE", QStringLiteral("/api/cards/*"), 1000);
    openSheet(F::cardDue);
    QTRY_VERIFY(sheet()->isOpen());
    QTest::mouseClick(deleteButton(), Qt::LeftButton);
    waitForDialog()->deleteButton()->click();

    // Polled rather than checked at once, leaving time for the confirmed dialog to start the
    // delete.
    QTRY_VERIFY(sheet()->isDeleting());
    QVERIFY(!deleteButton()->isEnabled());
    QVERIFY(child<ProgressRing>("deleteProgress")->isVisible());
    // While deleting, the save button keeps its text and hides its ring, the opposite of the
    // saving case.
    QCOMPARE(child<ProgressRing>("deleteProgress")->diameter(), 16);
    QVERIFY(!saveButton()->isEnabled());
    QVERIFY(!child<ProgressRing>("saveProgress")->isVisible());
    QCOMPARE(saveButton()->text(), QStringLiteral("Save"));
    QVERIFY(openButton()->isEnabled());
    // Save cannot start meanwhile.
    saveButton()->click();
    // Neither a save nor a second delete starts while the first runs: one DELETE, no PATCH, one
    // callback.
    deleteButton()->click();
    waitUntilClosed();
    QCOMPARE(m_rig->server.requests("DELETE", QStringLiteral("/api/cards/*")).size(), 1);
    QCOMPARE(m_rig->server.requests("PATCH", QStringLiteral("/api/cards/*")).size(), 0);
    QCOMPARE(m_deletedCalls, 1);
}

// --- a sheet closed while its work runs -------------------------------------

void TestCardEditSheet::closedDuringWorkShowsNothing_data()
{
    QTest::addColumn<QString>("operation");
    // windowGoes deletes the whole window rather than closing the sheet with its close button.
    QTest::addColumn<bool>("windowGoes");
    QTest::newRow("save, sheet closed") << QStringLiteral("save") << false;
    QTest::newRow("save, window gone") << QStringLiteral("save") << true;
    QTest::newRow("delete, sheet closed") << QStringLiteral("delete") << false;
    QTest::newRow("delete, window gone") << QStringLiteral("delete") << true;
}

void TestCardEditSheet::closedDuringWorkShowsNothing()
{
    QFETCH(QString, operation);
    QFETCH(bool, windowGoes);
    const bool save = operation == QLatin1String("save");
    const QByteArray method = save ? "PATCH" : "DELETE";
    // The request under test answers after 1 s; the label toggle gives a save more work after its
    // PATCH.
    m_rig->server.delayNext(method, QStringLiteral("/api/cards/*"), 1000);
    openSheet(F::cardWithLabels);
    QTRY_VERIFY(sheet()->isOpen());
    toggle(QStringLiteral("label:") + F::labelUrgent);
    if (save) {
        QTest::mouseClick(saveButton(), Qt::LeftButton);
    } else {
        QTest::mouseClick(deleteButton(), Qt::LeftButton);
        waitForDialog()->deleteButton()->click();
    }
    QTRY_VERIFY(sheet()->isSaving() || sheet()->isDeleting());
    // Waits until the request has reached the server, so the sheet is closed while its work is in
    // flight.
    QTRY_COMPARE(m_rig->server.requests(method, QStringLiteral("/api/cards/*")).size(), 1);

    // Deleting the window deletes the sheet with it, and the close button deletes it too; either
    // way m_sheet turns null.
    if (windowGoes)
        delete m_window.data();
    else
        sheet()->closeButton()->click();
    waitUntilClosed();

    // The work goes on to its end. The sheet's last step ends with the
    // reload that first shows its outcome, in the same turn of the event loop.
    if (save)
        QTRY_VERIFY(idsOf(m_rig->state().getCardLabels(F::cardWithLabels)).contains(F::labelUrgent));
    else
        QTRY_VERIFY(!idsOf(m_rig->state().listCards()).contains(F::cardWithLabels));
    waitForIdle();
    // visibleSnackBars is used because snackBar() looks only in the test window, which may be
    // gone. No message may show, and the deleted callback must not run.
    QCOMPARE(visibleSnackBars(), 0);
    QCOMPARE(m_deletedCalls, 0);
}

// --- the card's page ----------------------------------------------------------

void TestCardEditSheet::cardUrl_data()
{
    // Server base address, card id, and the expected encoded address, empty when no valid address
    // may result.
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("cardId");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QStringLiteral("https://korvel.example.com") << QStringLiteral("1357158568008091501")
                           << QStringLiteral("https://korvel.example.com/cards/1357158568008091501");
    // A base address with a path keeps it, and the card path goes after it.
    QTest::newRow("server under a path") << QStringLiteral("http://host:8080/korvel") << QStringLiteral("42")
                                         << QStringLiteral("http://host:8080/korvel/cards/42");
    // The id is percent-encoded as a single path segment ("/" to %2F, "?" to %3F, "=" to %3D, "#"
    // to %23), so it cannot leave the cards segment.
    QTest::newRow("slash and query in the id stay in the segment")
        << QStringLiteral("https://k.example") << QStringLiteral("../admin?x=1#y")
        << QStringLiteral("https://k.example/cards/..%2Fadmin%3Fx%3D1%23y");
    // A space becomes %20, and é its UTF-8 bytes %C3%A9.
    QTest::newRow("space and non-ASCII") << QStringLiteral("https://k.example") << QStringLiteral("a b\u00e9")
                                         << QStringLiteral("https://k.example/cards/a%20b%C3%A9");
    // ".." and "." would name another path, and an empty id names none, so these give an invalid
    // QUrl.
    QTest::newRow("dot dot: none") << QStringLiteral("https://k.example") << QStringLiteral("..") << QString();
    QTest::newRow("dot: none") << QStringLiteral("https://k.example") << QStringLiteral(".") << QString();
    QTest::newRow("empty id: none") << QStringLiteral("https://k.example") << QString() << QString();
}

void TestCardEditSheet::cardUrl()
{
    QFETCH(QString, server);
    QFETCH(QString, cardId);
    QFETCH(QString, expected);
    const QUrl url = ServerAddress::cardWebAddress(server, cardId);
    // toEncoded gives the percent-encoded form, which is ASCII, so Latin-1 decoding keeps it
    // unchanged.
    if (expected.isEmpty())
        QVERIFY(!url.isValid());
    else
        QCOMPARE(QString::fromLatin1(url.toEncoded()), expected);
}

void TestCardEditSheet::openInBrowser_data()
{
    QTest::addColumn<bool>("refuse");
    QTest::newRow("opened") << false;
    QTest::newRow("launcher cannot open it: nothing") << true;
}

void TestCardEditSheet::openInBrowser()
{
    QFETCH(bool, refuse);
    // refuse makes the recording launcher decline, and then it records no address.
    m_rig->launcher->refuse = refuse;
    openSheet(F::cardWithLabels);
    QTRY_VERIFY(sheet()->isOpen());
    openButton()->setFocus();
    // Enter on the focused button activates it.
    QTest::keyClick(openButton(), Qt::Key_Return);
    // The address is the server's base followed by /cards/ and the card id.
    if (refuse)
        QCOMPARE(m_rig->launcher->opened, QList<QUrl>());
    else
        QCOMPARE(m_rig->launcher->opened,
                 QList<QUrl>{QUrl(m_rig->url() + QStringLiteral("/cards/") + F::cardWithLabels)});
    // The sheet stays open either way, with no message and no request.
    QVERIFY(sheet()->isOpen());
    QVERIFY(!snackBar());
    QCOMPARE(m_rig->requestLines(), QStringList());
}

void TestCardEditSheet::openInBrowserFails_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("copied");
    // copied tells whether the clipboard must hold the card's address afterwards.
    QTest::newRow("Enter: Copy address is the default") << QStringLiteral("enter") << true;
    QTest::newRow("Copy address clicked") << QStringLiteral("copy") << true;
    QTest::newRow("Close") << QStringLiteral("close") << false;
    QTest::newRow("Escape") << QStringLiteral("escape") << false;
}

// The program's own launcher, which asks QDesktopServices: on the offscreen
// platform no browser takes the address, as on a desktop without one.
void TestCardEditSheet::openInBrowserFails()
{
    QFETCH(QString, answer);
    QFETCH(bool, copied);
    // Set before openSheet because the launcher is given to the sheet when it is built.
    m_launcher = std::make_shared<DesktopUrlLauncher>();
    const QString address = m_rig->url() + QStringLiteral("/cards/") + F::cardWithLabels;
    // A known clipboard text shows whether the dialog copied anything.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    openSheet(F::cardWithLabels);
    QTRY_VERIFY(sheet()->isOpen());

    // The warning matching openUrl, logged when no browser takes the address, is marked as
    // expected.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("openUrl")));
    openButton()->setFocus();
    QTest::keyClick(openButton(), Qt::Key_Return);
    BrowserFailureDialog *dialog = m_window->findChild<BrowserFailureDialog *>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->title(), QStringLiteral("Could not open the browser"));
    QCOMPARE(dialog->text(), QStringLiteral("No browser opened this address. Copy it and open it in a browser yourself."));
    QCOMPARE(dialog->addressField()->text(), address);
    QVERIFY(dialog->addressField()->isReadOnly());
    QCOMPARE(dialog->copyButton()->text(), QStringLiteral("Copy address"));
    // Copy address starts with the focus, so Enter copies.
    QCOMPARE(QApplication::focusWidget(), dialog->copyButton());

    const QPointer<BrowserFailureDialog> watched(dialog);
    if (answer == QLatin1String("enter"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    else if (answer == QLatin1String("copy"))
        QTest::mouseClick(dialog->copyButton(), Qt::LeftButton);
    else if (answer == QLatin1String("close"))
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Whatever the answer, the dialog is deleted.
    QTRY_VERIFY(!watched);

    // Only Enter and Copy address replace the clipboard text; Close and Escape leave "before".
    QCOMPARE(QGuiApplication::clipboard()->text(), copied ? address : QStringLiteral("before"));
    if (copied) {
        QVERIFY(snackBar());
        QCOMPARE(snackBar()->text(), QStringLiteral("Address copied"));
    } else {
        QVERIFY(!snackBar());
    }
    // Back in the sheet, where the keyboard was.
    QVERIFY(sheet()->isOpen());
    QTRY_COMPARE(QApplication::focusWidget(), openButton());
    QCOMPARE(writes(), QStringList());
}

// --- keyboard -----------------------------------------------------------------

void TestCardEditSheet::tabOrderAndEscape()
{
    openSheet(F::cardWithLabels);
    QTRY_VERIFY(sheet()->isOpen());
    QTRY_COMPARE(QApplication::focusWidget(), title());
    // Tab must walk this order from the title; in the description, Tab moves on instead of typing
    // a tab.
    const QList<QWidget *> order{description(), child<QPushButton>("labelsButton"),
                                 child<QPushButton>("membersButton"), saveButton(), openButton(), deleteButton()};
    for (QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // The labels button opens its picker from the keyboard.
    child<QPushButton>("labelsButton")->setFocus();
    QTest::keyClick(child<QPushButton>("labelsButton"), Qt::Key_Return);
    QPointer<LabelPickerSheet> picker = m_window->findChild<LabelPickerSheet *>();
    QVERIFY(picker);
    // Escape in the picker closes the picker alone; the sheet stays open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!picker);
    QVERIFY(sheet()->isOpen());

    description()->setFocus();
    // Escape with nothing changed closes the sheet at once, without asking; isOpen is false right
    // after the key.
    QTest::keyClick(description(), Qt::Key_Escape);
    QVERIFY(!sheet()->isOpen());
    waitUntilClosed();
    QCOMPARE(m_rig->requestLines(), QStringList());
}

// --- saving by key, and the question before changes are dropped -------------

void TestCardEditSheet::keysSaveOrAsk_data()
{
    // What the user changes: "title", "description", "label" or "" (nothing).
    QTest::addColumn<QString>("change");
    // How the sheet is left.
    QTest::addColumn<QString>("keys");
    // The answer to the question; "" when none may be asked.
    QTest::addColumn<QString>("answer");
    // "saved", "dropped" (closed unsaved) or "open".
    QTest::addColumn<QString>("outcome");

    // Turns the C string literals into the four QString columns.
    auto row = [](const char *name, const char *change, const char *keys, const char *answer, const char *outcome) {
        QTest::newRow(name) << QString::fromLatin1(change) << QString::fromLatin1(keys) << QString::fromLatin1(answer)
                            << QString::fromLatin1(outcome);
    };
    row("Enter in the title saves", "title", "enter in title", "", "saved");
    row("keypad Enter in the title saves", "title", "keypad enter in title", "", "saved");
    row("Ctrl+Enter in the description saves", "description", "ctrl+enter in description", "", "saved");
    // Ctrl+Enter saves from the members button as well as from the description.
    row("Ctrl+Enter on the members button saves", "label", "ctrl+enter on members", "", "saved");
    row("Enter in the description is a new line", "description", "enter in description", "", "open");
    row("Escape, nothing changed: closed at once", "", "escape", "", "dropped");
    row("backdrop, nothing changed: closed at once", "", "backdrop", "", "dropped");
    // With changes, the question comes first. Enter presses Keep editing, which has the focus, and
    // Escape also keeps editing.
    row("Escape with changes, Enter: keeps editing", "title", "escape", "enter", "open");
    row("Escape with changes, Escape: keeps editing", "description", "escape", "escape", "open");
    row("Escape with changes, Tab to Save, Enter: saved", "title", "escape", "tab enter", "saved");
    row("backdrop with changes: Keep editing", "title", "backdrop", "keep", "open");
    row("backdrop with changes: Discard", "title", "backdrop", "discard", "dropped");
    row("backdrop with changes: Save", "description", "backdrop", "save", "saved");
    row("backdrop, a label chosen: Discard", "label", "backdrop", "discard", "dropped");
    row("close button, a label chosen: Save", "label", "close button", "save", "saved");
}

void TestCardEditSheet::keysSaveOrAsk()
{
    QFETCH(QString, change);
    QFETCH(QString, keys);
    QFETCH(QString, answer);
    QFETCH(QString, outcome);
    const QString name = QStringLiteral("Call the printer");
    const QString newName = name + QStringLiteral(" again");
    const QString newDescription = QStringLiteral("Bring paper");
    // The card starts with no description and without the urgent label, so every outcome check
    // below can tell a change.
    QVERIFY(!m_rig->server.data.card(F::cardPlain)->description);
    QVERIFY(!serverLabelIds(m_rig->server.data, F::cardPlain).contains(F::labelUrgent));

    openSheet(F::cardPlain);
    QTRY_VERIFY(sheet()->isOpen());
    QTRY_COMPARE(QApplication::focusWidget(), title());
    // The title text is typed at the end of the focused title, giving "Call the printer again".
    if (change == QLatin1String("title")) {
        QTest::keyClicks(title(), QStringLiteral(" again"));
    } else if (change == QLatin1String("description")) {
        description()->setFocus();
        QTest::keyClicks(description(), newDescription);
    } else if (change == QLatin1String("label")) {
        toggle(QStringLiteral("label:") + F::labelUrgent);
    }
    // The sheet reports changes exactly when the row made one.
    QCOMPARE(sheet()->hasChanges(), !change.isEmpty());

    if (keys == QLatin1String("enter in title")) {
        QTest::keyClick(title(), Qt::Key_Return);
    } else if (keys == QLatin1String("keypad enter in title")) {
        // The keypad's Enter key, sent with KeypadModifier as a real keypad would send it.
        QTest::keyClick(title(), Qt::Key_Enter, Qt::KeypadModifier);
    } else if (keys == QLatin1String("ctrl+enter in description")) {
        QTest::keyClick(description(), Qt::Key_Return, Qt::ControlModifier);
    } else if (keys == QLatin1String("ctrl+enter on members")) {
        child<QPushButton>("membersButton")->setFocus();
        QTest::keyClick(child<QPushButton>("membersButton"), Qt::Key_Return, Qt::ControlModifier);
    } else if (keys == QLatin1String("enter in description")) {
        QTest::keyClick(description(), Qt::Key_Return);
    } else if (keys == QLatin1String("escape")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else if (keys == QLatin1String("backdrop")) {
        const auto *panel = child<QWidget>("bottomSheetPanel");
        // Waits until the panel sits at the sheet's bottom edge, then checks that (4, 4) lies
        // outside the panel, so the click lands on the backdrop.
        QTRY_COMPARE(panel->geometry().bottom(), sheet()->rect().bottom());
        QVERIFY2(!panel->geometry().contains(QPoint(4, 4)), "the sheet covers the whole window");
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, QPoint(4, 4));
    } else {
        QTest::mouseClick(sheet()->closeButton(), Qt::LeftButton);
    }

    if (answer.isEmpty()) {
        QVERIFY(!m_window->findChild<UnsavedChangesDialog *>());
    } else {
        UnsavedChangesDialog *question = waitForQuestion();
        const QPointer<UnsavedChangesDialog> watched(question);
        QCOMPARE(question->title(), QStringLiteral("Unsaved changes"));
        QCOMPARE(question->text(), QStringLiteral("Save your changes to this card before closing?"));
        QCOMPARE(question->discardButton()->text(), QStringLiteral("Discard"));
        QCOMPARE(question->keepEditingButton()->text(), QStringLiteral("Keep editing"));
        QCOMPARE(question->saveButton()->text(), QStringLiteral("Save"));
        // Keep editing has the focus, so Enter keeps editing and Tab moves on to Save.
        QCOMPARE(QApplication::focusWidget(), question->keepEditingButton());
        if (answer == QLatin1String("enter")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (answer == QLatin1String("escape")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (answer == QLatin1String("tab enter")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), question->saveButton());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            QPushButton *button = answer == QLatin1String("keep")      ? question->keepEditingButton()
                                  : answer == QLatin1String("discard") ? question->discardButton()
                                                                        : question->saveButton();
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // Each answer deletes the question.
        QTRY_VERIFY(!watched);
    }

    const TestSupport::ServerCard *card = m_rig->server.data.card(F::cardPlain);
    // Saved: the server has exactly the changed field, the others as they were, and the success
    // message shows.
    if (outcome == QLatin1String("saved")) {
        waitUntilClosed();
        waitForIdle();
        QCOMPARE(card->name, change == QLatin1String("title") ? newName : name);
        QCOMPARE(card->description.value_or(QString()),
                 change == QLatin1String("description") ? newDescription : QString());
        QCOMPARE(serverLabelIds(m_rig->server.data, F::cardPlain).contains(F::labelUrgent),
                 change == QLatin1String("label"));
        QCOMPARE(snackBar()->text(), QStringLiteral("Card updated!"));
        return;
    }
    if (outcome == QLatin1String("dropped"))
        waitUntilClosed();
    else
        QVERIFY(m_sheet && sheet()->isOpen());
    // Nothing reached the server.
    runTask(m_rig->n().loadBoardData());
    // writes() is read after a board reload, which lets any request the sheet might have started
    // reach the server first.
    QCOMPARE(writes(), QStringList());
    QCOMPARE(card->name, name);
    QVERIFY(!card->description);
    QVERIFY(!serverLabelIds(m_rig->server.data, F::cardPlain).contains(F::labelUrgent));
    QVERIFY(!snackBar());
    if (outcome == QLatin1String("open")) {
        // Every input as it was, the keyboard back in the sheet.
        QCOMPARE(title()->text(), change == QLatin1String("title") ? newName : name);
        // startsWith, because in the "enter in description" row Enter added a new line after the
        // text.
        if (change == QLatin1String("description"))
            QVERIFY(description()->toPlainText().startsWith(newDescription));
        QVERIFY(sheet()->hasChanges());
        // The keyboard focus is back on a widget inside the sheet.
        QTRY_VERIFY(sheet()->isAncestorOf(QApplication::focusWidget()));
    }
}

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestCardEditSheet)
#include "tst_card_edit_sheet.moc"
