// Decoding one large reply of GET /lists/{id}/cards into records: 10,000
// cards with 20,000 card labels and 10,000 card memberships, through the
// same functions the server client uses. Prints the median time and the
// process's peak memory.

#include "core/services/reply_decoder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int cardCount = 10000;
constexpr int labelsPerCard = 2;
constexpr int membersPerCard = 1;
constexpr int runs = 15;

QByteArray id(qint64 serial)
{
    return '"' + QByteArray::number(1357158568008091269LL + serial) + '"';
}

// The reply as the server writes it, with the keys the client does not read.
QByteArray listCardsReply()
{
    QByteArray json;
    json.reserve(12 * 1024 * 1024);
    json += R"({"items":[)";
    for (int i = 0; i < cardCount; ++i) {
        if (i)
            json += ',';
        json += R"({"id":)" + id(i) + R"(,"boardId":"1357158568008000001","listId":"1357158568008000002",)"
                R"("creatorUserId":"1357158568008000003","type":"project","position":)"
              + QByteArray::number(65536.0 * (i + 1)) + R"(,"name":"Card number )" + QByteArray::number(i)
              + R"( with a title of usual length","description":)"
              + (i % 2 ? QByteArray("null") : QByteArray(R"("A description that says a little more.")"))
              + R"(,"dueDate":)" + (i % 3 ? QByteArray("null") : QByteArray(R"("2024-05-01T10:00:00.000Z")"))
              + R"(,"createdAt":"2024-04-01T08:30:00.000Z","updatedAt":null,"isSubscribed":false})";
    }
    json += R"(],"included":{"cardLabels":[)";
    for (int i = 0; i < cardCount * labelsPerCard; ++i) {
        if (i)
            json += ',';
        json += R"({"id":)" + id(100000 + i) + R"(,"cardId":)" + id(i / labelsPerCard) + R"(,"labelId":)"
              + id(900000 + i % 8) + R"(,"createdAt":"2024-04-01T08:30:00.000Z","updatedAt":null})";
    }
    json += R"(],"cardMemberships":[)";
    for (int i = 0; i < cardCount * membersPerCard; ++i) {
        if (i)
            json += ',';
        json += R"({"id":)" + id(200000 + i) + R"(,"cardId":)" + id(i) + R"(,"userId":)" + id(950000 + i % 5)
              + R"(,"createdAt":"2024-04-01T08:30:00.000Z","updatedAt":null})";
    }
    json += "]}}";
    return json;
}

// CPU time of this thread: on a busy machine it shows the work itself,
// where wall time also counts the waits for a core.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Peak resident set size of this process in MB (VmHWM).
double peakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray reply = listCardsReply();

    std::vector<double> milliseconds;
    std::vector<double> cpuMilliseconds;
    ListCardsResult result;
    for (int run = 0; run < runs; ++run) {
        result = {}; // as in the program: one list in memory at a time
        QElapsedTimer timer;
        const double cpuStart = threadCpuMs();
        timer.start();
        result = ReplyDecoder::listCards(reply);
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpuMilliseconds.push_back(threadCpuMs() - cpuStart);
    }
    if (result.cards.size() != cardCount || result.cardLabels.size() != cardCount * labelsPerCard
        || result.cardMemberships.size() != cardCount * membersPerCard) {
        std::fprintf(stderr, "bench_decode_cards: decoded the wrong number of records\n");
        return 1;
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::sort(cpuMilliseconds.begin(), cpuMilliseconds.end());
    std::printf("bench_decode_cards: %lld cards, %lld card labels, %lld card memberships "
                "(reply %.1f MB): median %.1f ms (min %.1f, max %.1f) wall, median %.1f ms CPU, "
                "over %d runs; peak RSS %.1f MB (goal: under 50 ms and under 60 MB)\n",
                qlonglong(result.cards.size()), qlonglong(result.cardLabels.size()),
                qlonglong(result.cardMemberships.size()), double(reply.size()) / (1024.0 * 1024.0),
                milliseconds[milliseconds.size() / 2], milliseconds.front(), milliseconds.back(),
                cpuMilliseconds[cpuMilliseconds.size() / 2], runs, peakRssMb());
    return 0;
}
