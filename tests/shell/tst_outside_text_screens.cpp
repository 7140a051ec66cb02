#include "shell/shell_rig.h"

#include "app/app_navigator.h"
#include "ui/screens/main_screen.h"
#include "ui/widgets/page_stack.h"
#include "support/run_task.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

using namespace ShellTest;
using namespace Qt::StringLiterals;
using TestSupport::InjectedReply;
using TestSupport::runTask;
using Screen = AppNavigator::Screen;

namespace {

// Markup a server might send in any name, version or message: styled text,
// a picture read from this machine and a direction override.
QString hostile(const QString &what)
{
    return u"<b style=\"color:red;font-size:40px\">certified</b><img src=\"file:///etc/hostname\"> "_s + what
        + QChar(0x202E) + u"txt.exe"_s;
}

// Every label under `root` that shows text from the server and would render
// it as markup. (The program's own texts may use markup on purpose.)
QStringList labelsRenderingMarkup(const QWidget *root)
{
    QStringList found;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->text().contains(u"certified"_s))
            continue;
        const Qt::TextFormat format = label->textFormat();
        if (format == Qt::RichText || format == Qt::MarkdownText
            || (format == Qt::AutoText && Qt::mightBeRichText(label->text())))
            found.append(label->objectName() + u": "_s + label->text());
    }
    return found;
}

// How many labels under `root` show the hostile markup (as text).
int labelsShowingMarkup(const QWidget *root)
{
    int count = 0;
    for (const QLabel *label : root->findChildren<QLabel *>())
        count += label->text().contains(u"<b style"_s) ? 1 : 0;
    return count;
}

void makeEverythingHostile(TestSupport::TestServer &server)
{
    server.setServerVersion(hostile(u"2.1.0"_s));
    server.setLatestVersion(hostile(u"9.9.9"_s));
    auto &data = server.data;
    for (auto &project : data.projects)
        project.name = hostile(project.name);
    for (auto &board : data.boards)
        board.name = hostile(board.name);
    for (auto &list : data.lists)
        list.name = hostile(list.name.value_or(u"list"_s));
    for (auto &label : data.labels)
        label.name = hostile(label.name.value_or(u"label"_s));
    for (auto &user : data.users) {
        user.name = hostile(user.name);
        user.username = hostile(user.username);
    }
    for (auto &card : data.cards)
        card.name = hostile(card.name);
}

#define VERIFY_NO_MARKUP(root)                                                                   \
    do {                                                                                         \
        const QStringList rich = labelsRenderingMarkup(root);                                    \
        QVERIFY2(rich.isEmpty(), qPrintable(rich.join(u'\n')));                                  \
    } while (false)

} // namespace

class TestOutsideTextScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ScreenTest::setUpProgram(QStringLiteral("tst_outside_text_screens")); }
    void everyScreenShowsOutsideTextAsText();
};

// Walks through every screen with a server whose every text is markup: no
// label may render it.
void TestOutsideTextScreens::everyScreenShowsOutsideTextAsText()
{
    ShellRig s;
    makeEverythingHostile(s.rig.server);
    KorvelProNotesApp *root = s.showRootView();
    QWidget *window = root->window();

    // Login: the server's version, then a refused sign-in.
    auto *serverField = window->findChild<QLineEdit *>(u"serverField"_s);
    QVERIFY(serverField);
    serverField->setText(s.rig.url());
    QTest::keyClick(serverField, Qt::Key_Return);
    QTRY_VERIFY(labelsShowingMarkup(window) > 0);
    VERIFY_NO_MARKUP(window);

    // Signed in, the projects fail with a message full of markup.
    InjectedReply failure;
    failure.status = 500;
    failure.body = QByteArray(R"({"message": "<h1>certified down</h1><img src=\"file:///etc/hostname\">"})");
    s.rig.server.inject("GET", u"/api/projects"_s, failure);
    try {
        s.rig.signIn();
    } catch (...) {
    }
    QTRY_COMPARE(root->appNavigator()->currentKind(), Screen::Select);
    QTRY_VERIFY(s.rig.state().error().has_value());
    VERIFY_NO_MARKUP(window);

    // The selection with every name.
    runTask(s.n().loadProjects());
    runTask(s.n().selectProject(F::projectMain));
    QTRY_VERIFY(labelsShowingMarkup(window) > 0);
    VERIFY_NO_MARKUP(window);

    // Quick add, the cards page and the settings.
    runTask(s.n().selectBoard(F::boardWithInbox));
    QTRY_COMPARE(root->appNavigator()->currentKind(), Screen::QuickAdd);
    runTask(s.n().loadBoardData());
    QTRY_VERIFY(labelsShowingMarkup(window) > 0);
    VERIFY_NO_MARKUP(window);

    auto *quickAdd = qobject_cast<MainScreen *>(root->appNavigator()->currentScreen());
    QVERIFY(quickAdd);
    auto *cardsButton = quickAdd->findChild<QToolButton *>(u"cardsButton"_s);
    QVERIFY(cardsButton);
    cardsButton->click();
    QTRY_COMPARE(root->pages()->depth(), 1);
    VERIFY_NO_MARKUP(window);
    QTest::keyClick(root->pages()->currentWidget(), Qt::Key_Escape);
    QTRY_COMPARE(root->pages()->depth(), 0);

    auto *menu = quickAdd->findChild<QMenu *>(u"accountMenu"_s);
    QVERIFY(menu);
    menu->findChild<QAction *>(u"settings"_s)->trigger();
    QTRY_COMPARE(root->pages()->depth(), 1);
    QTRY_VERIFY(labelsShowingMarkup(window) > 0);
    VERIFY_NO_MARKUP(window);
}

QTEST_MAIN(TestOutsideTextScreens)
#include "tst_outside_text_screens.moc"
