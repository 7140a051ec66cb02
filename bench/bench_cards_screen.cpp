// The cards screen over 10,000 cards against the same screen over 100, on
// the offscreen platform.
//
// Each measurement is a process of its own: it signs in to an in-process
// test server whose list holds the cards (each with two labels and one
// member, every second one with a description, every third with a due
// date), loads them through the real notifier, then starts the clock and
// the peak-memory count (VmHWM, reset through /proc/self/clear_refs) and
// opens the screen in a 450 x 650 window. It reports the time until the
// list's first frame has been painted, the resident memory before the
// screen (the records, the server and the program), and the peak while the
// screen opened and finished measuring every row.
//
// Goal: the 10,000-card screen shows within 100 ms, and its peak memory,
// less what its records take beyond those of the 100-card run, stays within
// 1.2 times the peak of the 100-card run.
//
//   build/bench/bench_cards_screen            # three runs of each size
//   build/bench/bench_cards_screen --runs 5

#include "build_config.h"
#include "core/providers/app_notifier.h"
#include "ui/screens/cards_screen.h"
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
#include <QListView>
#include <QProcess>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

using F = TestSupport::TestServer::Fixture;

constexpr int smallCount = 100;
constexpr int largeCount = 10000;
constexpr double goalFirstFrameMs = 100.0;
constexpr double goalMemoryRatio = 1.2;

struct Sample
{
    double firstFrameMs = 0;
    long rssBeforeKb = 0;
    long peakKb = 0;
};

long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// From here on VmHWM counts from the memory in use now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// A new list of the fixture's board, filled with `count` cards.
QString fillList(TestSupport::TestServerData &data, int count)
{
    const QString listId = data.addList(F::boardWithInbox, QStringLiteral("Bench"));
    data.addCards(listId, count, QStringLiteral("Card with a title of usual length"));
    const QStringList labels = {F::labelBug, F::labelFeature, F::labelUnnamed, F::labelUrgent};
    const QStringList users = {F::userMe, F::userGravatar, F::userPlain, F::userAvatarUrlOnly};
    int i = 0;
    for (TestSupport::ServerCard &card : data.cards) {
        if (card.listId != listId)
            continue;
        if (i % 2 == 0)
            card.description = QStringLiteral("A description that says a little more about what is to be done, "
                                              "long enough to wrap onto a second line of the card.");
        if (i % 3 == 0)
            card.dueDate = QStringLiteral("2024-05-01T10:00:00.000Z");
        data.attachLabel(card.id, labels.at(i % 4));
        data.attachLabel(card.id, labels.at((i + 1) % 4));
        data.assignUser(card.id, users.at(i % 4));
        ++i;
    }
    return listId;
}

// Flags the first paint of the list's viewport.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

int runChild(int count)
{
    TestSupport::isolateUserFolders();
    TestSupport::TestServer server;
    const QString listId = fillList(server.data, count);
    if (!server.start())
        return 2;
    StorageService storage(QString::fromLatin1(BuildConfig::appId) + QStringLiteral(".bench"));
    KorvelApi api;
    UpdateService::Options options;
    options.updateServerUrl = server.url().toString();
    UpdateService updates(options);
    AppNotifier notifier(api, storage, updates);
    using TestSupport::runTask;
    runTask(notifier.login(server.url().toString(), F::email, F::password));
    runTask(notifier.selectProject(F::projectMain));
    runTask(notifier.selectBoard(F::boardWithInbox));
    runTask(notifier.selectList(listId));
    if (notifier.state().listCards().size() != count)
        return 3;

    malloc_trim(0);
    resetPeak();
    Sample sample;
    sample.rssBeforeKb = statusKb("VmRSS");

    QElapsedTimer clock;
    clock.start();
    ThemeController theme;
    AvatarLoader avatars;
    QWidget window;
    window.resize(450, 650);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *screen = new CardsScreen(notifier, std::shared_ptr<UrlLauncher>(), theme, avatars);
    layout->addWidget(screen);
    PaintWatch watch;
    screen->listView()->viewport()->installEventFilter(&watch);
    window.show();
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    sample.firstFrameMs = double(clock.nsecsElapsed()) / 1e6;

    // The rest of the rows are measured between frames; let that finish.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    sample.peakKb = statusKb("VmHWM");

    std::printf("%.2f %ld %ld\n", sample.firstFrameMs, sample.rssBeforeKb, sample.peakKb);
    return 0;
}

Sample measure(const QString &program, int count)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {QStringLiteral("--child"), QString::number(count)});
    if (!child.waitForFinished(300000) || child.exitCode() != 0) {
        std::fprintf(stderr, "the run with %d cards failed (exit code %d)\n", count, child.exitCode());
        std::exit(1);
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3) {
        std::fprintf(stderr, "the run with %d cards reported nothing\n", count);
        std::exit(1);
    }
    return {fields.at(0).toDouble(), fields.at(1).toLong(), fields.at(2).toLong()};
}

Sample median(std::vector<Sample> samples)
{
    auto middle = [&](auto member) {
        std::vector<std::remove_cvref_t<decltype(Sample{}.*member)>> values;
        for (const Sample &s : samples)
            values.push_back(s.*member);
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    };
    return {middle(&Sample::firstFrameMs), middle(&Sample::rssBeforeKb), middle(&Sample::peakKb)};
}

double mb(long kb)
{
    return double(kb) / 1024.0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0) {
        QApplication app(argc, argv);
        return runChild(QByteArray(argv[2]).toInt());
    }
    QCoreApplication app(argc, argv);
    int runs = 3;
    if (argc == 3 && qstrcmp(argv[1], "--runs") == 0)
        runs = std::max(1, QByteArray(argv[2]).toInt());

    const QString program = QCoreApplication::applicationFilePath();
    std::vector<Sample> small;
    std::vector<Sample> large;
    measure(program, smallCount); // warm-up: disk caches, fonts
    for (int i = 0; i < runs; ++i) {
        small.push_back(measure(program, smallCount));
        large.push_back(measure(program, largeCount));
    }
    const Sample s = median(small);
    const Sample l = median(large);

    std::printf("Cards screen, offscreen, median of %d runs each\n\n", runs);
    std::printf("%8s  %16s  %18s  %16s  %14s\n", "cards", "first frame (ms)", "before screen (MB)",
                "peak (MB)", "screen (MB)");
    for (const auto &[count, sample] : {std::pair{smallCount, s}, std::pair{largeCount, l}})
        std::printf("%8d  %16.1f  %18.1f  %16.1f  %14.1f\n", count, sample.firstFrameMs, mb(sample.rssBeforeKb),
                    mb(sample.peakKb), mb(sample.peakKb - sample.rssBeforeKb));

    const long recordsKb = l.rssBeforeKb - s.rssBeforeKb;
    const double ratio = double(l.peakKb - recordsKb) / double(s.peakKb);
    const bool timeMet = l.firstFrameMs <= goalFirstFrameMs;
    const bool memoryMet = ratio <= goalMemoryRatio;
    std::printf("\nGoal: 10,000 cards show within %.0f ms: %.1f ms, %s\n", goalFirstFrameMs, l.firstFrameMs,
                timeMet ? "met" : "NOT met");
    std::printf("Goal: peak beyond the extra records (%.1f MB) within %.1f x the 100-card peak: %.2f x, %s\n",
                mb(recordsKb), goalMemoryRatio, ratio, memoryMet ? "met" : "NOT met");
    return timeMet && memoryMet ? 0 : 1;
}
