// How fast quick capture gives the keyboard back.
//
// 1. Enter to an empty title with the cursor in it, while the server takes
//    2 s to answer each create: the time Enter takes to be handled, until
//    the title field is empty and focused (the answer comes much later).
// 2. The same with 100 captures already waiting on disk (server down).
// 3. A hidden window summoned for quick capture (warm: shown and hidden once
//    before): from the hotkey's callback to the window exposed with the title
//    field holding its focus (the X key event itself is not included). Run under an X server (xvfb-run -a) for a
//    real window manager round; offscreen it measures Qt's share only.
//
// Goal for each: under one 60 Hz frame (16.7 ms).
//
//   build/bench/bench_quick_capture            # 30 samples each
//   xvfb-run -a build/bench/bench_quick_capture --runs 50

#include "build_config.h"
#include "core/providers/app_notifier.h"
#include "ui/screens/main_screen.h"
#include "ui/widgets/page_stack.h"
#include "core/services/capture_outbox.h"
#include "core/services/korvel_api.h"
#include "core/services/storage_service.h"
#include "core/services/update_service.h"
#include "support/run_task.h"
#include "support/test_env.h"
#include "support/test_server.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/avatar_loader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using F = TestSupport::TestServer::Fixture;
using TestSupport::runTask;

constexpr double frameMs = 1000.0 / 60.0;

struct Figures
{
    double median = 0;
    double worst = 0;
};

Figures figuresOf(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples.back()};
}

void report(const char *what, const Figures &figures)
{
    std::printf("%-58s median %7.3f ms   worst %7.3f ms   goal < %.1f ms: %s\n", what, figures.median, figures.worst,
                frameMs, figures.median < frameMs ? "met" : "MISSED");
}

// A signed-in quick-add screen in a window of its own, over the test server.
struct Rig
{
    TestSupport::TestServer server;
    StorageService storage{QString::fromLatin1(BuildConfig::appId) + QStringLiteral(".bench")};
    KorvelApi api;
    UpdateService updates;
    std::unique_ptr<AppNotifier> notifier;
    ThemeController theme;
    AvatarLoader avatars;
    QWidget window;
    PageStack *pages = nullptr;
    MainScreen *screen = nullptr;
    QLineEdit *title = nullptr;

    Rig()
    {
        server.start();
        notifier = std::make_unique<AppNotifier>(api, storage, updates);
        runTask(notifier->login(server.url().toString(), F::email, F::password));
        runTask(notifier->selectProject(F::projectMain));
        runTask(notifier->selectBoard(F::boardWithInbox));
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        pages = new PageStack(&window);
        layout->addWidget(pages);
        screen = new MainScreen(*notifier, theme, avatars);
        pages->setBaseScreen(screen);
        title = screen->findChild<QLineEdit *>(QStringLiteral("titleInput"));
        window.resize(450, 650);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            std::printf("(the window did not become active)\n");
        title->setFocus();
    }
};

std::vector<double> enterSamples(Rig &rig, int runs)
{
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        QTest::keyClicks(rig.title, QStringLiteral("Thought number %1").arg(i));
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(rig.title, Qt::Key_Return);
        const bool ready = rig.title->text().isEmpty() && rig.window.focusWidget() == rig.title;
        samples.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!ready)
            std::printf("  (sample %d: the title was not ready)\n", i);
        QTest::qWait(5);
    }
    return samples;
}

std::vector<double> summonSamples(Rig &rig, int runs)
{
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        rig.window.hide();
        QTest::qWait(20);
        QElapsedTimer clock;
        clock.start();
        // What the hotkey does: show, activate, then the quick-add callback.
        rig.window.show();
        rig.window.activateWindow();
        rig.screen->showForQuickAdd();
        // Exposed, with the title as the window's focus (a bare X server
        // without a window manager may never make the window active).
        while (!(rig.window.focusWidget() == rig.title && rig.window.windowHandle()->isExposed())
               && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        samples.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return samples;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The texts are not what is measured; without a catalogue their ids are used.
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    TestSupport::isolateUserFolders();
    int runs = 30;
    const QStringList arguments = app.arguments();
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--runs")); at > 0 && at + 1 < arguments.size())
        runs = std::max(1, arguments.at(at + 1).toInt());
    QFile::remove(CaptureOutbox::defaultFilePath());
    std::printf("platform %s, %d samples each\n", qPrintable(QGuiApplication::platformName()), runs);

    {
        Rig rig;
        rig.server.delayNext("POST", QStringLiteral("/api/lists/*/cards"), 2000, -1);
        report("Enter to empty, focused title (server answers in 2 s)", figuresOf(enterSamples(rig, runs)));
    }
    QFile::remove(CaptureOutbox::defaultFilePath());
    {
        Rig rig;
        rig.server.goDown();
        enterSamples(rig, 100); // 100 captures waiting on disk
        // Back up, but every create hangs unanswered: the captures stay waiting.
        rig.server.comeUp();
        rig.server.stallNext("POST", QStringLiteral("/api/lists/*/cards"), -1);
        // Started anew over them.
        auto restarted = std::make_unique<AppNotifier>(rig.api, rig.storage, rig.updates);
        std::printf("captures waiting on disk: %d\n", restarted->outbox().count());
        runTask(restarted->loadSettings());
        rig.screen = new MainScreen(*restarted, rig.theme, rig.avatars);
        rig.pages->setBaseScreen(rig.screen);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::swap(rig.notifier, restarted);
        rig.title = rig.screen->findChild<QLineEdit *>(QStringLiteral("titleInput"));
        rig.title->setFocus();
        report("Enter to empty, focused title (100 captures waiting)", figuresOf(enterSamples(rig, runs)));
    }
    QFile::remove(CaptureOutbox::defaultFilePath());
    {
        Rig rig;
        summonSamples(rig, 2); // warm
        report("Hotkey callback to focused title in a hidden window", figuresOf(summonSamples(rig, runs)));
    }
    QFile::remove(CaptureOutbox::defaultFilePath());
    return 0;
}
