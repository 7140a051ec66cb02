/*
 * Parse results are checked against a shared case table, looked up by row index, and single key
 * names are checked on their own. Canonical texts must parse back to the same key and modifiers
 * and print unchanged, across all 48 keys and all 16 modifier sets. Loose spellings must come out
 * in one canonical order. Each parse must also get an identity no other parse has, including
 * parses run at the same time on several threads.
 */
#include "hotkey_parser_cases.h"
#include "platform/hotkey_combination.h"

#include <QSet>
#include <QTest>

#include <mutex>
#include <thread>

using namespace HotkeyParserCases;

class TestHotkeyParser : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void keyNamesOnly_data();
    void keyNamesOnly();
    void canonicalRoundTrip();
    void canonicalText_data();
    void canonicalText();
    void identityIsNewForEveryParse();
    void identitiesStayUniqueAcrossThreads();
};

void TestHotkeyParser::parse_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t row = 0; row < cases.size(); ++row)
        QTest::newRow(cases[row].name) << int(row);
}

void TestHotkeyParser::parse()
{
    QFETCH(int, row);
    const Case &testCase = cases.at(std::size_t(row));
    QCOMPARE(describe(Hotkey::parseHotKey(testCase.text)), expected(testCase));
}

void TestHotkeyParser::keyNamesOnly_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("key"); // canonical name, empty for none
    QTest::newRow("upper letter") << QByteArray("Q") << QByteArray("Q");
    QTest::newRow("lower letter") << QByteArray("q") << QByteArray("Q");
    QTest::newRow("digit") << QByteArray("5") << QByteArray("5");
    QTest::newRow("function key") << QByteArray("f11") << QByteArray("F11");
    QTest::newRow("modifier word is no key") << QByteArray("ctrl") << QByteArray();
    // The key-name lookup does no trimming: " P" finds nothing here, while parseHotKey accepts the
    // spaced " shift + ctrl + p" row further down.
    QTest::newRow("not trimmed here") << QByteArray(" P") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
    // Only F1 to F12 are keys: 26 letters, 10 digits and 12 function keys give the 48 counted
    // below.
    QTest::newRow("F13") << QByteArray("F13") << QByteArray();
    QTest::newRow("letter and digit") << QByteArray("A1") << QByteArray();
}

void TestHotkeyParser::keyNamesOnly()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, key);
    const std::optional<Hotkey::Key> found =
        Hotkey::logicalKeyFromString(std::string_view(name.constData(), std::size_t(name.size())));
    // An empty array stands for "no key found", so a single comparison covers both the rows that
    // find a key and those that do not.
    QCOMPARE(found ? QByteArray::fromStdString(Hotkey::keyName(*found)) : QByteArray(), key);
}

// The picker writes canonical texts; each must come back as the same key and
// modifiers, for all 48 keys and every set of modifiers.
void TestHotkeyParser::canonicalRoundTrip()
{
    const std::vector<Hotkey::Combination> all = everyCanonicalCombination();
    // 48 keys times 16 modifier sets, every subset of the four including none, gives 768
    // combinations; a bare key such as "f12" is valid text.
    QCOMPARE(all.size(), std::size_t(48 * 16));
    QSet<QString> texts;
    for (const Hotkey::Combination &combination : all) {
        const std::string text = Hotkey::canonicalText(combination);
        texts.insert(QString::fromStdString(text));
        const std::optional<Hotkey::Combination> parsed = Hotkey::parseHotKey(text);
        QVERIFY2(parsed, text.c_str());
        QCOMPARE(describe(parsed), describe(combination));
        // Printing the parsed result again must give back the same text, so canonical text stays
        // the same when it is parsed and printed again.
        QCOMPARE(Hotkey::canonicalText(*parsed), text);
    }
    // All 768 texts must be distinct, so no two combinations share a canonical text.
    QCOMPARE(texts.size(), qsizetype(all.size()));
}

void TestHotkeyParser::canonicalText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("canonical");
    QTest::newRow("default") << QByteArray("Ctrl+Shift+P") << QByteArray("Ctrl+Shift+P");
    QTest::newRow("reordered and spaced") << QByteArray(" shift + ctrl + p") << QByteArray("Ctrl+Shift+P");
    QTest::newRow("repeats collapse") << QByteArray("Ctrl+Ctrl+P") << QByteArray("Ctrl+P");
    // Modifiers come out in the fixed order Ctrl, Shift, Alt, Win, whatever order they were typed
    // in, and "cmd" is read as Win.
    QTest::newRow("meta words become Win") << QByteArray("cmd+alt+f5") << QByteArray("Alt+Win+F5");
    QTest::newRow("digit") << QByteArray("control+win+7") << QByteArray("Ctrl+Win+7");
    QTest::newRow("bare key") << QByteArray("f12") << QByteArray("F12");
}

void TestHotkeyParser::canonicalText()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, canonical);
    const std::optional<Hotkey::Combination> parsed = Hotkey::parseHotKey(text.toStdString());
    QVERIFY(parsed);
    QCOMPARE(QByteArray::fromStdString(Hotkey::canonicalText(*parsed)), canonical);
}

void TestHotkeyParser::identityIsNewForEveryParse()
{
    const auto first = Hotkey::parseHotKey("Ctrl+Shift+P");
    const auto second = Hotkey::parseHotKey("Ctrl+Shift+P");
    const auto other = Hotkey::parseHotKey("Alt+F5");
    QVERIFY(first && second && other);
    // Identical text still gets a new identity, so identity tells apart parses, not combinations.
    QVERIFY(first->identity != second->identity);
    QVERIFY(other->identity != first->identity);
    QVERIFY(other->identity != second->identity);
}

void TestHotkeyParser::identitiesStayUniqueAcrossThreads()
{
    constexpr int threadCount = 4;
    constexpr int parsesPerThread = 2000;
    std::mutex mutex;
    QSet<quint64> identities;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // Each thread collects into its own vector and locks only once to merge, so the parses
        // themselves run in parallel.
        threads.emplace_back([&] {
            std::vector<std::uint64_t> mine;
            for (int i = 0; i < parsesPerThread; ++i)
                mine.push_back(Hotkey::parseHotKey("Ctrl+Shift+P")->identity);
            const std::lock_guard lock(mutex);
            for (std::uint64_t identity : mine)
                identities.insert(identity);
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    // 4 × 2000 = 8000 distinct values are expected; any repeat, within one thread or across
    // threads, makes the set smaller.
    QCOMPARE(identities.size(), qsizetype(threadCount * parsesPerThread));
}

QTEST_GUILESS_MAIN(TestHotkeyParser)
#include "tst_hotkey_parser.moc"
