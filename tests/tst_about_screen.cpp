// The about screen pushed over a base screen in a page stack, as the
// quick-add screen's menu pushes it, with a launcher that records instead of
// opening a browser.

#include "build_config.h"
#include "core/l10n/app_localizations.h"
#include "screen_support/screen_rig.h"
#include "ui/screens/about_screen.h"
#include "ui/widgets/app_footer.h"
#include "ui/widgets/page_stack.h"
#include "ui/widgets/page_title_bar.h"
#include "ui/widgets/program_icon.h"
#include "ui/theme/theme_controller.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace ScreenTest;
using namespace Qt::StringLiterals;

namespace {

class AboutHarness
{
public:
    AboutHarness()
    {
        theme.apply(u"light"_s);
        stack = new PageStack;
        stack->setBaseScreen(new QWidget);
        window = showInWindow(stack);
        screen = new AboutScreen(launcher, theme);
        alive = screen;
        stack->push(screen);
    }
    ~AboutHarness()
    {
        delete window.data();
    }

    QString labelText(const QString &name) const { return screen->findChild<QLabel *>(name)->text(); }
    // Every text the screen shows, title bar and footer included.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const QLabel *label : screen->findChildren<QLabel *>()) {
            if (label->isVisibleTo(screen) && !label->text().isEmpty())
                texts.append(label->text());
        }
        texts.append(screen->footer()->authorLink()->text());
        return texts;
    }

    ThemeController theme;
    std::shared_ptr<RecordingUrlLauncher> launcher = std::make_shared<RecordingUrlLauncher>();
    PageStack *stack = nullptr;
    QPointer<QWidget> window;
    AboutScreen *screen = nullptr;
    QPointer<AboutScreen> alive; // null once the stack has deleted the page
};

} // namespace

class TestAboutScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void showsWhatTheProgramIs();
    void languageChangesOnlyTheCatalogueTexts_data();
    void languageChangesOnlyTheCatalogueTexts();
    void iconFollowsTheTheme();
    void authorLink_data();
    void authorLink();
    void backArrowAndEscapeClose_data();
    void backArrowAndEscapeClose();
};

void TestAboutScreen::initTestCase()
{
    setUpProgram(u"tst_about_screen"_s);
}

void TestAboutScreen::cleanup()
{
    useLanguage(u"en"_s);
    ThemeController().apply(u"light"_s);
}

void TestAboutScreen::showsWhatTheProgramIs()
{
    AboutHarness h;
    QCOMPARE(h.screen->findChild<PageTitleBar *>()->title(), u"About"_s);
    QCOMPARE(h.labelText(u"programName"_s), u"KORVEL Notes"_s);
    QCOMPARE(h.labelText(u"versionText"_s), u"v1.5.2"_s);
    QCOMPARE(h.labelText(u"aboutDescription"_s), u"Quickly and easily add cards to your KORVEL boards."_s);

    const QStringList texts = h.shownTexts();
    QVERIFY(texts.contains(AppFooter::ownershipNotice()));
    QVERIFY(texts.contains(AppFooter::authorName()));
    QVERIFY(!AppFooter::authorName().isEmpty());
    // The version appears once: the footer does not repeat it.
    QCOMPARE(texts.count(u"v1.5.2"_s), 1);

    auto *icon = h.screen->findChild<ProgramIcon *>();
    QVERIFY(icon);
    QCOMPARE(icon->size(), QSize(80, 80));
}

void TestAboutScreen::languageChangesOnlyTheCatalogueTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::newRow("de") << u"de"_s << u"Info"_s
                        << u"Schnell und einfach Karten zu deinen KORVEL Boards hinzufügen."_s;
    QTest::newRow("pt") << u"pt"_s << u"Sobre"_s
                        << u"Adicione cartões rápida e facilmente aos seus quadros KORVEL."_s;
}

void TestAboutScreen::languageChangesOnlyTheCatalogueTexts()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, description);
    AboutHarness h;
    const QStringList english = h.shownTexts();

    useLanguage(language);
    QTRY_COMPARE(h.screen->findChild<PageTitleBar *>()->title(), title);
    QTRY_COMPARE(h.labelText(u"aboutDescription"_s), description);
    QCOMPARE(h.labelText(u"programName"_s), u"KORVEL Notes"_s);
    QCOMPARE(h.labelText(u"versionText"_s), u"v1.5.2"_s);

    // Apart from the title, the description and the footer's credit line and
    // the program's own notice (all from the catalogue), every text stays as
    // it was.
    const auto isCredit = [](const QString &text) { return text.contains(u"&#10084;"_s); };
    QStringList others = h.shownTexts();
    others.removeAll(title);
    others.removeAll(description);
    others.removeIf(isCredit);
    QStringList englishOthers = english;
    englishOthers.removeAll(u"About"_s);
    englishOthers.removeAll(u"Quickly and easily add cards to your KORVEL boards."_s);
    englishOthers.removeIf(isCredit);
    if (BuildConfig::ownershipNoticeIsDefault) {
        QVERIFY(others.removeOne(AppFooter::ownershipNotice()));
        QVERIFY(englishOthers.removeOne(u"Independent app. KORVEL is a trademark of its owners."_s));
    }
    QCOMPARE(others, englishOthers);
}

// The outlined mark on the light theme, the filled tile on the dark one;
// the picture on screen changes with it.
void TestAboutScreen::iconFollowsTheTheme()
{
    AboutHarness h;
    auto *icon = h.screen->findChild<ProgramIcon *>();
    QCOMPARE(icon->source(), u":/screens/assets/icon-dark.svg"_s);
    QVERIFY(QFile::exists(icon->source()));
    const QImage light = icon->grab().toImage();

    h.theme.apply(u"dark"_s);
    QCOMPARE(icon->source(), u":/screens/assets/icon.svg"_s);
    QVERIFY(QFile::exists(icon->source()));
    const QImage dark = icon->grab().toImage();
    QVERIFY(light != dark);

    h.theme.apply(u"light"_s);
    QCOMPARE(icon->grab().toImage(), light);
}

void TestAboutScreen::authorLink_data()
{
    QTest::addColumn<bool>("launcherRefuses");
    QTest::newRow("opened") << false;
    QTest::newRow("launcher refuses") << true;
}

// Only the author's name is a link; it opens the build's address through the
// launcher, and only when the launcher is willing.
void TestAboutScreen::authorLink()
{
    QFETCH(bool, launcherRefuses);
    AboutHarness h;
    h.launcher->refuse = launcherRefuses;
    const QList<QUrl> expected = launcherRefuses ? QList<QUrl>{} : QList<QUrl>{AppFooter::authorUrl()};

    // No other text opens anything.
    for (QLabel *label : h.screen->findChildren<QLabel *>()) {
        if (label->isVisible())
            QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    }
    QCOMPARE(h.launcher->opened.size(), 0);

    QPushButton *link = h.screen->footer()->authorLink();
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(h.launcher->opened, expected);

    // From the keyboard: the link takes the focus, Enter follows it.
    h.launcher->opened.clear();
    link->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), link);
    QTest::keyClick(link, Qt::Key_Return);
    QCOMPARE(h.launcher->opened, expected);
    QVERIFY(h.alive);
}

void TestAboutScreen::backArrowAndEscapeClose_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("back arrow") << false;
    QTest::newRow("escape") << true;
}

void TestAboutScreen::backArrowAndEscapeClose()
{
    QFETCH(bool, escape);
    AboutHarness h;
    QCOMPARE(h.stack->depth(), 1);
    QCOMPARE(h.stack->currentWidget(), h.screen);

    if (escape)
        QTest::keyClick(h.screen, Qt::Key_Escape);
    else
        QTest::mouseClick(h.screen->findChild<PageTitleBar *>()->backButton(), Qt::LeftButton);

    QCOMPARE(h.stack->depth(), 0);
    QTRY_VERIFY(h.alive.isNull());
    QVERIFY(h.launcher->opened.isEmpty());
}

QTEST_MAIN(TestAboutScreen)
#include "tst_about_screen.moc"
