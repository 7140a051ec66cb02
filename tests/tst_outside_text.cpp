/*
 * These tests drive OutsideText's four functions through data tables: bounded cuts text to a
 * character limit and ends it with an ellipsis, withoutMarkup turns markup into plain text,
 * isolated changes only text that holds direction control characters, and isolatedPart puts any
 * name between isolate marks and balances the isolates inside it. Each _data function fills one
 * table, and its partner fetches the columns by name and checks the result of one call for each
 * row.
 */
#include "core/services/outside_text.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestOutsideText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bounded_data();
    void bounded();
    void withoutMarkup_data();
    void withoutMarkup();
    void isolated_data();
    void isolated();
    void isolatedPart_data();
    void isolatedPart();
};

void TestOutsideText::bounded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("expected");
    // A single ellipsis character is added after a cut, so "abcdef" with a limit of 5 gives
    // "abcde" followed by it.
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("short") << u"abc"_s << 5 << u"abc"_s;
    QTest::newRow("exactly the limit") << u"abcde"_s << 5 << u"abcde"_s;
    // The next row puts a two-unit character at positions 4 and 5 of "abcd" plus it plus "x"; a
    // cut at 5 would split it, so the whole character is dropped and "abcd" is followed by the
    // ellipsis.
    QTest::newRow("cut") << u"abcdef"_s << 5 << u"abcde"_s + ellipsis;
    // A null string stays null and gets no ellipsis.
    QTest::newRow("empty") << QString() << 5 << QString();
    // A character outside the basic plane is never split in half.
    QTest::newRow("surrogate pair at the cut") << u"abcd\U0001F600x"_s << 5 << u"abcd"_s + ellipsis;
}

void TestOutsideText::bounded()
{
    QFETCH(QString, text);
    QFETCH(int, maxChars);
    QFETCH(QString, expected);
    QCOMPARE(OutsideText::bounded(text, maxChars), expected);
}

void TestOutsideText::withoutMarkup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Angle brackets that form no tag are kept as they are.
    QTest::newRow("plain text stays") << u"a < b and c > d"_s << u"a < b and c > d"_s;
    // The tags are removed, and the gaps between texts, the newline and the space included, become
    // single spaces, so the title and the heading join into "502 Bad Gateway".
    QTest::newRow("html page") << u"<html><head><title>502</title></head><body><h1>Bad\n Gateway</h1></body></html>"_s
                               << u"502 Bad Gateway"_s;
    // The contents of style and script elements go too, not only their tags.
    QTest::newRow("script and style dropped")
        << u"<style>p{}</style><script>alert(1)</script><p>Down</p>"_s << u"Down"_s;
    // An image tag leaves a single space between the text around it.
    QTest::newRow("image") << u"x<img src=\"file:///etc/passwd\">y"_s << u"x y"_s;
    // An unclosed tag at the end is dropped together with the space before it.
    QTest::newRow("unclosed tag at the end") << u"oops <b"_s << u"oops"_s;
}

void TestOutsideText::withoutMarkup()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(OutsideText::withoutMarkup(text), expected);
}

void TestOutsideText::isolated_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wrapped");
    // Right-to-left letters without control characters leave the text unchanged; each of the
    // wrapped rows below holds one control character, and even a lone closing isolate counts.
    QTest::newRow("plain") << u"Board"_s << false;
    QTest::newRow("right-to-left letters alone") << u"\u05D0\u05D1"_s << false;
    QTest::newRow("override") << u"abc\u202Etxt.exe"_s << true;
    QTest::newRow("embedding") << u"\u202Babc"_s << true;
    QTest::newRow("isolate") << u"\u2067abc"_s << true;
    QTest::newRow("closing isolate alone") << u"abc\u2069"_s << true;
    QTest::newRow("mark") << u"abc\u200F"_s << true;
}

void TestOutsideText::isolated()
{
    QFETCH(QString, text);
    QFETCH(bool, wrapped);
    const QString result = OutsideText::isolated(text);
    // A wrapped result must be exactly what isolatedPart gives for the same text.
    if (wrapped)
        QCOMPARE(result, OutsideText::isolatedPart(text));
    else
        QCOMPARE(result, text);
}

// A name put into a larger text is always isolated: right-to-left letters
// alone would already pull a following " / " or number over to their side.
// Isolates inside are balanced, so that the name cannot end the isolate
// around it early nor take its closing mark.
void TestOutsideText::isolatedPart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("inside"); // what stands between the marks
    QTest::newRow("plain") << u"Board"_s << u"Board"_s;
    // Unlike isolated, isolatedPart puts marks even around plain text or right-to-left letters.
    QTest::newRow("right-to-left letters") << u"\u05D0\u05D1 2"_s << u"\u05D0\u05D1 2"_s;
    QTest::newRow("override left open") << u"gnp\u202Eexe.txt"_s << u"gnp\u202Eexe.txt"_s;
    QTest::newRow("markup stays text") << u"<h1>H1</h1>"_s << u"<h1>H1</h1>"_s;
    // A closing isolate with no opening before it is removed, while the override after it stays
    // inside.
    QTest::newRow("closing mark without opening") << u"a\u2069\u202Eb"_s << u"a\u202Eb"_s;
    // An isolate left open is closed before the outer closing mark, so the name cannot run into "
    // / 3".
    QTest::newRow("isolate left open") << u"\u2067abc"_s << u"\u2067abc\u2069"_s;
    QTest::newRow("balanced isolate kept") << u"\u2066a\u2069b"_s << u"\u2066a\u2069b"_s;
}

void TestOutsideText::isolatedPart()
{
    QFETCH(QString, name);
    QFETCH(QString, inside);
    // The name is built into a line with text on both sides, as it would be in real use, and must
    // sit between the opening and closing marks written in the expected line.
    const QString line = u"Board: "_s + OutsideText::isolatedPart(name) + u" / 3"_s;
    QCOMPARE(line, u"Board: \u2068"_s + inside + u"\u2069 / 3"_s);
    // Nothing in gives nothing out, with no marks around it.
    QCOMPARE(OutsideText::isolatedPart(QString()), QString());
}

QTEST_GUILESS_MAIN(TestOutsideText)
#include "tst_outside_text.moc"
