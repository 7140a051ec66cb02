/*
 * Checks how the JSON model records (Project, Board, BoardList, Label, User, BoardMembership,
 * Card, CardLabel, CardMembership and BootstrapInfo) are decoded from server JSON, through
 * fromJson on each record and through ReplyDecoder::listCards, which the tests hold to the same
 * results. Most checks are data-driven Qt tests: a _data slot fills a table of rows, and the
 * matching slot reads one row at a time with QFETCH. Test input is parsed by JsonReader through
 * the object() helper. Optional fields are compared through orAbsent, so "absent" and "present but
 * empty" are told apart. Further tests cover parse rejection, malformed values, type errors, enum
 * wire strings and User::initials.
 */
#include "core/models/json_reader.h"
#include "core/models/models.h"
#include "core/services/reply_decoder.h"

#include <QJsonArray>
#include <QTest>

namespace {

// Parses literal test JSON with JsonReader, not QJsonDocument, so big integers reach fromJson in
// the same form the reader produces for real input. qFatal stops the whole test run, not one row,
// so every literal passed here must be a valid JSON object.
QJsonObject object(const QByteArray &json)
{
    // An empty result means the text is not JSON at all; parseRejectsNonJson relies on has_value
    // for the same signal.
    const auto value = JsonReader::parse(json);
    if (!value || !value->isObject())
        qFatal("not a JSON object: %s", json.constData());
    return value->toObject();
}

// Optional texts in data tables: an invalid QVariant stands for "absent".
QVariant orAbsent(const std::optional<QString> &text)
{
    // The whole optional becomes one QVariant, so a single QCOMPARE checks both presence and
    // value. An invalid QVariant does not equal QVariant(""), so an empty but present text stays
    // distinct from an absent one.
    return text ? QVariant(*text) : QVariant();
}

// Same mapping for optional flags: a present false becomes QVariant(false), which differs from an
// absent flag.
QVariant orAbsent(const std::optional<bool> &flag)
{
    return flag ? QVariant(*flag) : QVariant();
}

// Default-constructed, hence invalid: the value data rows use for an optional field that must come
// out unset.
const QVariant absent;

} // namespace

// Qt calls each slot ending in _data first to build a table of rows, then runs the slot with the
// same base name once per row.
class TestModels : public QObject
{
    Q_OBJECT

private slots:
    void textForm_data();
    void textForm();
    void replyReaderAgrees_data();
    void replyReaderAgrees();
    void replyReaderFallbacks_data();
    void replyReaderFallbacks();
    void parseKeepsStringsAndStructure_data();
    void parseKeepsStringsAndStructure();
    void parseRejectsNonJson_data();
    void parseRejectsNonJson();
    void oneBadValueSpoilsOnlyItsRecord_data();
    void oneBadValueSpoilsOnlyItsRecord();

    // Per-record decoding tests, one pair for each model type.
    void project_data();
    void project();
    void board_data();
    void board();
    void boardList_data();
    void boardList();
    void label_data();
    void label();
    void user_data();
    void user();
    void boardMembership_data();
    void boardMembership();
    void card_data();
    void card();
    // These two slots have no data table, so each runs once with its checks written inline.
    void cardLinksAndBootstrap();
    void wireStrings();

    // Rows listing the only malformed inputs expected to throw JsonTypeError instead of being
    // converted.
    void typeErrors_data();
    void typeErrors();

    // Initials are derived from User::name alone.
    void initials_data();
    void initials();
};

// Identifiers and other fields arrive as any JSON type; all are held as text.
void TestModels::textForm_data()
{
    // idJson is raw JSON text spliced in as the value of "id", so it can be a string, any number,
    // a boolean, an array or null.
    QTest::addColumn<QByteArray>("idJson");
    QTest::addColumn<QString>("expected");

    QTest::newRow("string") << QByteArray(R"("abc")") << "abc";
    QTest::newRow("string of digits") << QByteArray(R"("1357158568008091269")") << "1357158568008091269";
    QTest::newRow("small number") << QByteArray("7") << "7";
    QTest::newRow("negative") << QByteArray("-42") << "-42";
    // Nineteen digits is more than a double holds exactly, so the expected text only matches if
    // the number never passes through a double.
    QTest::newRow("19-digit number") << QByteArray("1357158568008091269") << "1357158568008091269";
    QTest::newRow("largest 64-bit") << QByteArray("9223372036854775807") << "9223372036854775807";
    // One more than the largest signed 64-bit value still has to come out digit for digit.
    QTest::newRow("beyond 64-bit") << QByteArray("9223372036854775808") << "9223372036854775808";
    QTest::newRow("largest unsigned 64-bit") << QByteArray("18446744073709551615")
                                             << "18446744073709551615";
    QTest::newRow("30 digits") << QByteArray("123456789012345678901234567890")
                               << "123456789012345678901234567890";
    QTest::newRow("negative beyond 64-bit") << QByteArray("-9223372036854775809")
                                            << "-9223372036854775809";
    QTest::newRow("fraction") << QByteArray("1.5") << "1.5";
    // Fraction form that is a whole number comes back as "42", not "42.0", so numbers are
    // reformatted, not copied as written.
    QTest::newRow("whole number written as fraction") << QByteArray("42.0") << "42";
    QTest::newRow("true") << QByteArray("true") << "true";
    QTest::newRow("false") << QByteArray("false") << "false";
    // An array comes back as compact JSON text with the spaces dropped.
    QTest::newRow("array") << QByteArray("[1, \"a\"]") << R"([1,"a"])";
    // A null id yields the empty text, the same as a missing key.
    QTest::newRow("null takes the default") << QByteArray("null") << "";
    QTest::newRow("empty string") << QByteArray(R"("")") << "";
}

void TestModels::textForm()
{
    QFETCH(QByteArray, idJson);
    QFETCH(QString, expected);

    // Project is used because its id is a plain text field, so the stored text is seen directly.
    const Project project = Project::fromJson(object(R"({"id": )" + idJson + "}"));
    QCOMPARE(project.id, expected);
}

// Server replies go through a faster reader than QJsonDocument; both must
// give every field the same text.
void TestModels::replyReaderAgrees_data()
{
    // Reuses the textForm table so both readers are held to the same expected texts.
    textForm_data();
}

void TestModels::replyReaderAgrees()
{
    QFETCH(QByteArray, idJson);
    QFETCH(QString, expected);

    // The same value goes into id and name. The id is compared to the table, and the name to
    // whatever Card::fromJson gives for the same object, so the name check is about agreement with
    // the slower path, not a fixed text.
    const QByteArray card = R"({"id": )" + idJson + R"(, "name": )" + idJson + "}";
    const ListCardsResult result = ReplyDecoder::listCards(R"({"items": [)" + card + "]}");
    // Exactly one card must come out for every row, including the null-id row, whose card has an
    // empty id and is still kept.
    QCOMPARE(result.cards.size(), 1);
    QCOMPARE(result.cards[0].id, expected);
    QCOMPARE(result.cards[0].name, Card::fromJson(object(card)).name);
}

// Replies the fast reader refuses are read the lenient way.
void TestModels::replyReaderFallbacks_data()
{
    QTest::addColumn<QByteArray>("card");
    QTest::addColumn<QString>("id");
    // Only a prefix is checked because a broken escape can leave extra text after it; an empty
    // prefix, as in the "both" row, always matches, so that row only checks the ids.
    QTest::addColumn<QString>("name"); // prefix of the decoded name

    // A thirty-digit id is one the fast reader refuses; the card must still be read with the full
    // digits.
    QTest::newRow("id beyond 64 bits")
        << QByteArray(R"({"id": 123456789012345678901234567890, "name": "ok"})")
        << "123456789012345678901234567890" << "ok";
    // A high surrogate escape without its partner; the name is expected to keep at least the text
    // before the escape.
    QTest::newRow("lone surrogate escape") << QByteArray(R"({"id": 7, "name": "bad \ud800 name"})") << "7"
                                           << "bad ";
    QTest::newRow("both") << QByteArray(R"({"id": -99999999999999999999, "name": "\udc00"})")
                          << "-99999999999999999999" << "";
    // Control row: a correct surrogate pair joins into one character and the nineteen-digit id
    // stays exact.
    QTest::newRow("escaped unicode, no fallback")
        << QByteArray(R"({"id": 1357158568008091269, "name": "caf\u00e9 \ud83d\ude00"})")
        << "1357158568008091269" << QStringLiteral("café \U0001F600");
}

void TestModels::replyReaderFallbacks()
{
    QFETCH(QByteArray, card);
    QFETCH(QString, id);
    QFETCH(QString, name);

    // A second card and an included cardLabels section follow the tested card, so any fallback
    // must still decode the rest of the reply: card "2" and a nineteen-digit cardId, kept as text.
    const QByteArray reply = R"({"items": [)" + card
                           + R"(, {"id": 2}], "included": {"cardLabels": [{"cardId": 1357158568008091269}]}})";
    const ListCardsResult result = ReplyDecoder::listCards(reply);
    QCOMPARE(result.cards.size(), 2);
    QCOMPARE(result.cards[0].id, id);
    QVERIFY2(result.cards[0].name.startsWith(name), qPrintable(result.cards[0].name));
    // The second card's numeric id 2 must come out as the text "2".
    QCOMPARE(result.cards[1].id, "2");
    QCOMPARE(result.cardLabels.size(), 1);
    QCOMPARE(result.cardLabels[0].cardId, "1357158568008091269");
}

void TestModels::parseKeepsStringsAndStructure_data()
{
    QTest::addColumn<QByteArray>("json");
    // CardLabel is used because both of its fields are plain text, so raw strings and numbers can
    // be compared at once.
    QTest::addColumn<QString>("cardId");
    QTest::addColumn<QString>("labelId");

    // Digits inside JSON strings, even thirty of them, are kept exactly as written, text and all.
    QTest::newRow("big numbers in strings untouched")
        << QByteArray(R"({"cardId": "123456789012345678901234567890", "labelId": "x 99999999999999999999"})")
        << "123456789012345678901234567890" << "x 99999999999999999999";
    // The escaped quote must not end the string, so the big number after it stays part of cardId;
    // the bare big number in labelId keeps all its digits.
    QTest::newRow("escaped quote before a number")
        << QByteArray(R"({"cardId": "a\" 99999999999999999999", "labelId": 99999999999999999999})")
        << "a\" 99999999999999999999" << "99999999999999999999";
    // Big numbers right after a colon with no space, positive and negative, are still read as full
    // digits.
    QTest::newRow("no spaces")
        << QByteArray(R"({"cardId":99999999999999999999,"labelId":-99999999999999999999})")
        << "99999999999999999999" << "-99999999999999999999";
    // Each unpaired surrogate escape becomes one U+FFFD; the two in labelId give two.
    QTest::newRow("unpaired surrogate escapes")
        << QByteArray(R"({"cardId": "a\ud800b", "labelId": "\udc00\ud800"})") << QStringLiteral("a\uFFFDb")
        << QStringLiteral("\uFFFD\uFFFD");
    QTest::newRow("escaped backslash, then a pair")
        << QByteArray(R"({"cardId": "a\\ud800", "labelId": "\ud83d\ude00"})") << QStringLiteral("a\\ud800")
        << QStringLiteral("\U0001F600");
    // A number with an exponent is formatted as a number, so 1e3 becomes "1000".
    QTest::newRow("exponent stays a number")
        << QByteArray(R"({"cardId": 1e3, "labelId": 1357158568008091269})") << "1000"
        << "1357158568008091269";
}

void TestModels::parseKeepsStringsAndStructure()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, cardId);
    QFETCH(QString, labelId);

    const CardLabel link = CardLabel::fromJson(object(json));
    QCOMPARE(link.cardId, cardId);
    QCOMPARE(link.labelId, labelId);
}

void TestModels::parseRejectsNonJson_data()
{
    QTest::addColumn<QByteArray>("text");
    // valid means JsonReader::parse returns a value at all.
    QTest::addColumn<bool>("valid");

    QTest::newRow("html") << QByteArray("<html>Bad gateway</html>") << false;
    QTest::newRow("truncated object") << QByteArray(R"({"item": )") << false;
    // Text after a complete value makes the whole input invalid.
    QTest::newRow("garbage after object") << QByteArray(R"({"a": 1} x)") << false;
    QTest::newRow("two scalars") << QByteArray("1, 2") << false;
    // Any top-level JSON value is accepted, not only objects, and surrounding whitespace is
    // allowed.
    QTest::newRow("bare number") << QByteArray("42") << true;
    QTest::newRow("bare string") << QByteArray(R"("ok")") << true;
    QTest::newRow("null") << QByteArray("null") << true;
    QTest::newRow("array") << QByteArray(" [1, 2] ") << true;
    // Broken bytes inside a string do not reject the parse; the oneBadValueSpoilsOnlyItsRecord
    // rows show how they are mended. The same bytes outside a string do reject it.
    QTest::newRow("broken bytes in a string") << QByteArray("[\"a\xff\"]") << true;
    QTest::newRow("broken bytes outside a string") << QByteArray("[1]\xff") << false;
    // A number beyond double range still parses; how a field then treats it is covered by the
    // oneBadValueSpoilsOnlyItsRecord rows.
    QTest::newRow("bare number beyond a double") << QByteArray("1e400") << true;
    // The letters of true and false must not be taken for numbers.
    QTest::newRow("letters of true are no number") << QByteArray("[true, false]") << true;
    QTest::newRow("malformed number") << QByteArray("[1e]") << false;
}

// A reply with one broken value among good ones: the text is mended or the
// value taken as missing, and only a record without a usable identifier is
// left out. Both readers agree.
void TestModels::oneBadValueSpoilsOnlyItsRecord_data()
{
    QTest::addColumn<QByteArray>("card");
    // kept says whether the tested card survives; id, name and description are what it must decode
    // to when it does.
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("description");

    // One replacement character; each row states how many a broken byte sequence becomes.
    const QString bad(QChar::ReplacementCharacter);
    // One stray byte becomes one replacement, and the text on both sides survives.
    QTest::newRow("stray byte in the name") << QByteArray("{\"id\": 5, \"name\": \"B\xff" "ad\"}") << true << "5"
                                            << "B" + bad + "ad" << absent;
    // A sequence cut short by the closing quote becomes a single replacement.
    QTest::newRow("sequence cut short") << QByteArray("{\"id\": 5, \"name\": \"B\xe2\x82\"}") << true << "5"
                                        << "B" + bad << absent;
    // Each row's expected count of replacements is spelled out in the table: overlong and
    // surrogate forms give one per byte.
    QTest::newRow("overlong slash") << QByteArray("{\"id\": 5, \"name\": \"\xc0\xaf\"}") << true << "5"
                                    << bad + bad << absent;
    QTest::newRow("encoded surrogate") << QByteArray("{\"id\": 5, \"name\": \"\xed\xa0\x80!\"}") << true << "5"
                                       << bad + bad + bad + "!" << absent;
    QTest::newRow("beyond U+10FFFF") << QByteArray("{\"id\": 5, \"name\": \"\xf4\x90\x80\x80\"}") << true
                                     << "5" << bad + bad + bad + bad << absent;
    // Only the broken field is mended: the valid accented name decodes exactly, and the
    // description becomes a single replacement, present, not absent.
    QTest::newRow("broken description, good name")
        << QByteArray("{\"id\": 5, \"name\": \"Gr\xc3\xbc\xc3\x9f" "e\", \"description\": \"\xff\"}") << true
        << "5" << QStringLiteral("Grüße") << QVariant(bad);
    // A name number beyond double range becomes the empty text, and the card is still kept.
    QTest::newRow("name beyond a double") << QByteArray(R"({"id": 5, "name": 1e400})") << true << "5" << ""
                                          << absent;
    QTest::newRow("description below minus a double")
        << QByteArray(R"({"id": 5, "name": "B", "description": -1e400})") << true << "5" << "B" << absent;
    // A value too small for a double becomes zero and is written "0".
    QTest::newRow("name too close to zero is zero") << QByteArray(R"({"id": 5, "name": 1e-400})") << true << "5"
                                                    << "0" << absent;
    // An id beyond double range is not usable, so this card is left out of the reply and
    // Card::fromJson throws.
    QTest::newRow("id beyond a double") << QByteArray(R"({"id": 1e400, "name": "B"})") << false << "" << ""
                                        << absent;
    // -1.8e308 is below the most negative finite double, so it counts as out of range too.
    QTest::newRow("id below minus a double") << QByteArray(R"({"id": -1.8e308, "name": "B"})") << false << ""
                                             << "" << absent;
    // The largest finite double still counts as a number and is written in exponent form; there is
    // no name, so it is empty.
    QTest::newRow("largest double is a number") << QByteArray(R"({"id": 1.7976931348623157e308})") << true
                                                << "1.7976931348623157e+308" << "" << absent;
}

void TestModels::oneBadValueSpoilsOnlyItsRecord()
{
    QFETCH(QByteArray, card);
    QFETCH(bool, kept);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QVariant, description);

    // Good cards "1" and "3" sit on either side of the tested card, so a dropped record must leave
    // its neighbours intact. The included section has one link whose cardId is beyond double range
    // and one good link.
    const QByteArray reply = R"({"items": [{"id": "1", "name": "A"}, )" + card
                           + R"(, {"id": "3", "name": "C"}], "included": {"cardLabels": [)"
                           + R"({"cardId": 1e400, "labelId": "L"}, {"cardId": "1", "labelId": "L"}]}})";
    const ListCardsResult result = ReplyDecoder::listCards(reply);
    QStringList names;
    for (const Card &decoded : result.cards)
        names.append(decoded.name);
    // Names are compared in order: with the middle card kept there are three, otherwise only A and
    // C remain.
    QCOMPARE(names, kept ? QStringList({"A", name, "C"}) : QStringList({"A", "C"}));
    // For every row, the link with the out-of-range cardId is dropped and the good one is kept.
    QCOMPARE(result.cardLabels.size(), 1);
    QCOMPARE(result.cardLabels[0].cardId, "1");

    // The same card is then decoded alone through Card::fromJson, so the slower path is checked
    // against the same expectations.
    const QJsonObject json = object(card);
    if (!kept) {
        // Unusable rows must raise UnusableRecord, not return a card.
        QVERIFY_THROWS_EXCEPTION(UnusableRecord, Card::fromJson(json));
        return;
    }
    // The fast path's name was already checked through the names list; id and description are
    // checked here.
    QCOMPARE(result.cards[1].id, id);
    QCOMPARE(orAbsent(result.cards[1].description), description);
    const Card slow = Card::fromJson(json);
    QCOMPARE(slow.id, id);
    QCOMPARE(slow.name, name);
    QCOMPARE(orAbsent(slow.description), description);
}

void TestModels::parseRejectsNonJson()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QCOMPARE(JsonReader::parse(text).has_value(), valid);
}

void TestModels::project_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");

    // An empty object decodes without error into empty texts.
    QTest::newRow("empty object") << QByteArray("{}") << "" << "";
    QTest::newRow("number id, no name") << QByteArray(R"({"id": 7})") << "7" << "";
    // Unknown keys such as "extra" are ignored.
    QTest::newRow("full") << QByteArray(R"({"id": "1", "name": "Product", "extra": [1]})") << "1"
                          << "Product";
    QTest::newRow("null name") << QByteArray(R"({"id": "1", "name": null})") << "1" << "";
    // A numeric name is held as its text, like any other field.
    QTest::newRow("number name") << QByteArray(R"({"name": 2024})") << "" << "2024";
}

void TestModels::project()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, id);
    QFETCH(QString, name);

    const Project project = Project::fromJson(object(json));
    QCOMPARE(project.id, id);
    QCOMPARE(project.name, name);
}

void TestModels::board_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("projectId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<BoardType>("type");
    // Compared as the wire string of the decoded enum, or absent when the board has none.
    QTest::addColumn<QVariant>("defaultCardType"); // wire string, or absent

    // Missing type defaults to project, and a missing defaultCardType stays absent.
    QTest::newRow("empty object") << QByteArray("{}") << "" << "" << "" << BoardType::project << absent;
    QTest::newRow("full") << QByteArray(R"({"id": 11, "projectId": 1357158568008091269, "name": "Roadmap",
                                            "type": "library", "defaultCardType": "story"})")
                          << "11" << "1357158568008091269" << "Roadmap" << BoardType::library
                          << QVariant("story");
    QTest::newRow("collection, link") << QByteArray(R"({"type": "collection", "defaultCardType": "link"})")
                                      << "" << "" << "" << BoardType::collection << QVariant("link");
    // Type names are matched case-sensitively: "Library" is not recognised and falls back to
    // project.
    QTest::newRow("unknown type") << QByteArray(R"({"type": "Library"})") << "" << "" << ""
                                  << BoardType::project << absent;
    // A null card type stays absent, but an unknown or empty one becomes project, as the next rows
    // show.
    QTest::newRow("null card type") << QByteArray(R"({"defaultCardType": null})") << "" << "" << ""
                                    << BoardType::project << absent;
    QTest::newRow("project card type") << QByteArray(R"({"defaultCardType": "project"})") << "" << ""
                                       << "" << BoardType::project << QVariant("project");
    QTest::newRow("unknown card type") << QByteArray(R"({"defaultCardType": "epic"})") << "" << "" << ""
                                       << BoardType::project << QVariant("project");
    QTest::newRow("empty card type") << QByteArray(R"({"defaultCardType": ""})") << "" << "" << ""
                                     << BoardType::project << QVariant("project");
}

void TestModels::board()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, id);
    QFETCH(QString, projectId);
    QFETCH(QString, name);
    QFETCH(BoardType, type);
    QFETCH(QVariant, defaultCardType);

    const Board board = Board::fromJson(object(json));
    QCOMPARE(board.id, id);
    QCOMPARE(board.projectId, projectId);
    QCOMPARE(board.name, name);
    QCOMPARE(board.type, type);
    // Turning the enum back into its wire string lets the table state the expected card type as
    // text.
    QCOMPARE(board.defaultCardType ? QVariant(toWireString(*board.defaultCardType)) : QVariant(),
             defaultCardType);
}

void TestModels::boardList_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<ListType>("type");

    // A missing or null type gives active, and a missing or null name stays absent.
    QTest::newRow("empty object") << QByteArray("{}") << "" << absent << ListType::active;
    QTest::newRow("null name and type") << QByteArray(R"({"id": 5, "name": null, "type": null})") << "5"
                                        << absent << ListType::active;
    // An empty name counts as present, which orAbsent keeps apart from absent.
    QTest::newRow("empty name is a name") << QByteArray(R"({"name": ""})") << "" << QVariant("")
                                          << ListType::active;
    // Case-sensitive again: "Inbox" is not the inbox type and falls back to active.
    QTest::newRow("capital Inbox") << QByteArray(R"({"type": "Inbox"})") << "" << absent << ListType::active;
    QTest::newRow("unknown") << QByteArray(R"({"type": "done"})") << "" << absent << ListType::active;
    // A numeric type is not an error; it falls back to active.
    QTest::newRow("number type") << QByteArray(R"({"type": 1})") << "" << absent << ListType::active;

    // One row per listed type, with the JSON built from toWireString, so each wire string must
    // parse back to its own enum value.
    const QList<ListType> all{ListType::inbox,     ListType::inactive, ListType::active,
                              ListType::waiting,   ListType::closed,   ListType::recurring,
                              ListType::library,   ListType::archive,  ListType::trash};
    for (const ListType type : all) {
        const QByteArray wire = toWireString(type).toUtf8();
        QTest::newRow("type " + wire) << QByteArray(R"({"name": "L", "type": ")" + wire + "\"}") << ""
                                      << QVariant("L") << type;
    }
}

void TestModels::boardList()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, id);
    QFETCH(QVariant, name);
    QFETCH(ListType, type);

    const BoardList list = BoardList::fromJson(object(json));
    QCOMPARE(list.id, id);
    QCOMPARE(orAbsent(list.name), name);
    QCOMPARE(list.type, type);
}

void TestModels::label_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QString>("color");

    // A missing or null color becomes "grey-stone".
    QTest::newRow("empty object") << QByteArray("{}") << "" << absent << "grey-stone";
    QTest::newRow("null color") << QByteArray(R"({"color": null})") << "" << absent << "grey-stone";
    QTest::newRow("full") << QByteArray(R"({"id": "3", "name": "Bug", "color": "berry-red"})") << "3"
                          << QVariant("Bug") << "berry-red";
    // Unlike the enum fields, an unrecognised color is kept as given, not replaced by the default.
    QTest::newRow("unknown color kept") << QByteArray(R"({"color": "plaid"})") << "" << absent << "plaid";
}

void TestModels::label()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, id);
    QFETCH(QVariant, name);
    QFETCH(QString, color);

    const Label label = Label::fromJson(object(json));
    QCOMPARE(label.id, id);
    QCOMPARE(orAbsent(label.name), name);
    QCOMPARE(label.color, color);
}

void TestModels::user_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hasAvatar");
    QTest::addColumn<QString>("avatarUrl");
    QTest::addColumn<QVariant>("cover180");
    QTest::addColumn<QVariant>("gravatarUrl");

    // Without an avatar key the avatar stays unset; a null avatar does the same, as the next row
    // shows.
    QTest::newRow("empty object") << QByteArray("{}") << "" << "" << false << "" << absent << absent;
    QTest::newRow("null avatar") << QByteArray(R"({"id": 1, "name": "Bob", "avatar": null})") << "1"
                                 << "Bob" << false << "" << absent << absent;
    QTest::newRow("avatar with url only") << QByteArray(R"({"avatar": {"url": "https://a/x.png"}})") << ""
                                          << "" << true << "https://a/x.png" << absent << absent;
    // An empty avatar object still counts as an avatar, with an empty url.
    QTest::newRow("empty avatar object") << QByteArray(R"({"avatar": {}})") << "" << "" << true << ""
                                         << absent << absent;
    // Null thumbnails, or thumbnails without a cover180 entry, leave cover180 absent while the
    // avatar itself is kept.
    QTest::newRow("null thumbnails") << QByteArray(R"({"avatar": {"url": "u", "thumbnailUrls": null}})")
                                     << "" << "" << true << "u" << absent << absent;
    QTest::newRow("thumbnails without cover")
        << QByteArray(R"({"avatar": {"url": "u", "thumbnailUrls": {"cover90": "s"}}})") << "" << "" << true
        << "u" << absent << absent;
    QTest::newRow("full")
        << QByteArray(R"({"id": "9", "name": "Alice", "gravatarUrl": "https://g/1",
                          "avatar": {"url": "u", "thumbnailUrls": {"cover180": "c180"}}})")
        << "9" << "Alice" << true << "u" << QVariant("c180") << QVariant("https://g/1");
}

void TestModels::user()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(bool, hasAvatar);
    QFETCH(QString, avatarUrl);
    QFETCH(QVariant, cover180);
    QFETCH(QVariant, gravatarUrl);

    const User user = User::fromJson(object(json));
    QCOMPARE(user.id, id);
    QCOMPARE(user.name, name);
    QCOMPARE(user.avatar.has_value(), hasAvatar);
    // Url and cover are compared only when an avatar exists, so the rows without one give them
    // placeholder values.
    if (user.avatar) {
        QCOMPARE(user.avatar->url, avatarUrl);
        QCOMPARE(orAbsent(user.avatar->cover180), cover180);
    }
    QCOMPARE(orAbsent(user.gravatarUrl), gravatarUrl);
}

void TestModels::boardMembership_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("boardId");
    QTest::addColumn<BoardRole>("role");
    QTest::addColumn<QVariant>("canAccessInbox");
    QTest::addColumn<QVariant>("canUseInbox");
    QTest::addColumn<QVariant>("canCreateCards");

    // A missing or null role defaults to guest.
    QTest::newRow("empty object") << QByteArray("{}") << "" << BoardRole::guest << absent << absent << absent;
    QTest::newRow("null role") << QByteArray(R"({"role": null})") << "" << BoardRole::guest << absent
                               << absent << absent;
    QTest::newRow("editor") << QByteArray(R"({"boardId": 1357158568008091269, "role": "editor"})")
                            << "1357158568008091269" << BoardRole::editor << absent << absent << absent;
    QTest::newRow("worker") << QByteArray(R"({"role": "worker"})") << "" << BoardRole::worker << absent
                            << absent << absent;
    QTest::newRow("guest") << QByteArray(R"({"role": "guest"})") << "" << BoardRole::guest << absent
                           << absent << absent;
    QTest::newRow("viewer") << QByteArray(R"({"role": "viewer"})") << "" << BoardRole::viewer << absent
                            << absent << absent;
    // An unknown role, a capitalised one or an empty one all become viewer, unlike a missing or
    // null role, which gives guest.
    QTest::newRow("unknown role") << QByteArray(R"({"role": "admin"})") << "" << BoardRole::viewer << absent
                                  << absent << absent;
    QTest::newRow("capital Editor") << QByteArray(R"({"role": "Editor"})") << "" << BoardRole::viewer
                                    << absent << absent << absent;
    QTest::newRow("empty role") << QByteArray(R"({"role": ""})") << "" << BoardRole::viewer << absent
                                << absent << absent;
    // Explicit false flags are present and false, not absent.
    QTest::newRow("flags false") << QByteArray(R"({"canAccessInbox": false, "canUseInbox": false,
                                                   "canCreateCards": false})")
                                 << "" << BoardRole::guest << QVariant(false) << QVariant(false)
                                 << QVariant(false);
    // Flags are independent: one can be true while a null one and a missing one stay absent.
    QTest::newRow("flags mixed") << QByteArray(R"({"canAccessInbox": true, "canUseInbox": null})") << ""
                                 << BoardRole::guest << QVariant(true) << absent << absent;
}

void TestModels::boardMembership()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, boardId);
    QFETCH(BoardRole, role);
    QFETCH(QVariant, canAccessInbox);
    QFETCH(QVariant, canUseInbox);
    QFETCH(QVariant, canCreateCards);

    const BoardMembership membership = BoardMembership::fromJson(object(json));
    QCOMPARE(membership.boardId, boardId);
    QCOMPARE(membership.role, role);
    QCOMPARE(orAbsent(membership.canAccessInbox), canAccessInbox);
    QCOMPARE(orAbsent(membership.canUseInbox), canUseInbox);
    QCOMPARE(orAbsent(membership.canCreateCards), canCreateCards);
}

void TestModels::card_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("description");
    QTest::addColumn<QVariant>("dueDate");
    QTest::addColumn<QVariant>("createdAt");

    // Each optional field stays absent whether the key is missing or null.
    QTest::newRow("empty object") << QByteArray("{}") << "" << "" << absent << absent << absent;
    QTest::newRow("nulls") << QByteArray(R"({"description": null, "dueDate": null, "createdAt": null})")
                           << "" << "" << absent << absent << absent;
    // An empty description is present; the dates are kept as the exact strings sent. listId and
    // position are in the input but not checked here.
    QTest::newRow("full") << QByteArray(R"({"id": 1357158568008091269, "name": "Pay invoice",
                                            "description": "", "dueDate": "2024-05-01T10:00:00.000Z",
                                            "createdAt": "2024-04-01T08:30:00.000Z",
                                            "listId": "5", "position": 65536})")
                          << "1357158568008091269" << "Pay invoice" << QVariant("")
                          << QVariant("2024-05-01T10:00:00.000Z") << QVariant("2024-04-01T08:30:00.000Z");
}

void TestModels::card()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QVariant, description);
    QFETCH(QVariant, dueDate);
    QFETCH(QVariant, createdAt);

    const Card card = Card::fromJson(object(json));
    QCOMPARE(card.id, id);
    QCOMPARE(card.name, name);
    QCOMPARE(orAbsent(card.description), description);
    QCOMPARE(orAbsent(card.dueDate), dueDate);
    QCOMPARE(orAbsent(card.createdAt), createdAt);
}

void TestModels::cardLinksAndBootstrap()
{
    // Decoding a default-constructed object must not throw and must give empty ids.
    const CardLabel emptyLabel = CardLabel::fromJson({});
    QCOMPARE(emptyLabel.cardId, QString());
    QCOMPARE(emptyLabel.labelId, QString());
    const CardLabel label = CardLabel::fromJson(object(R"({"cardId": 1357158568008091269, "labelId": "4"})"));
    QCOMPARE(label.cardId, "1357158568008091269");
    QCOMPARE(label.labelId, "4");

    const CardMembership emptyMember = CardMembership::fromJson({});
    QCOMPARE(emptyMember.cardId, QString());
    QCOMPARE(emptyMember.userId, QString());
    // The numeric userId becomes "9", as every id field is held as text.
    const CardMembership member = CardMembership::fromJson(object(R"({"cardId": "8", "userId": 9})"));
    QCOMPARE(member.cardId, "8");
    QCOMPARE(member.userId, "9");

    QCOMPARE(BootstrapInfo::fromJson({}).version, QString());
    QCOMPARE(BootstrapInfo::fromJson(object(R"({"version": "2.1.0"})")).version, "2.1.0");
    // A numeric version is held as its text too.
    QCOMPARE(BootstrapInfo::fromJson(object(R"({"version": 2})")).version, "2");
}

void TestModels::wireStrings()
{
    // Each enum value must map to its fixed lowercase wire name.
    QCOMPARE(toWireString(BoardType::project), "project");
    QCOMPARE(toWireString(BoardType::library), "library");
    QCOMPARE(toWireString(BoardType::collection), "collection");
    QCOMPARE(toWireString(CardType::project), "project");
    QCOMPARE(toWireString(CardType::story), "story");
    QCOMPARE(toWireString(CardType::link), "link");
    QCOMPARE(toWireString(BoardRole::editor), "editor");
    QCOMPARE(toWireString(BoardRole::worker), "worker");
    QCOMPARE(toWireString(BoardRole::guest), "guest");
    QCOMPARE(toWireString(BoardRole::viewer), "viewer");
    const QStringList listTypes{"inbox",     "inactive", "active",  "waiting", "closed",
                                "recurring", "library",  "archive", "trash"};
    // Round trip: each wire string is parsed with BoardList::_parseListType and turned back, and
    // must come out unchanged.
    for (const QString &wire : listTypes)
        QCOMPARE(toWireString(BoardList::_parseListType(wire)), wire);
}

// The only malformed values that make a record, and with it the whole reply,
// fail.
void TestModels::typeErrors_data()
{
    // record chooses which fromJson is called, and key is the field name the error text must
    // quote.
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("key");

    // An avatar that is not an object or null throws, even false, unlike scalar fields, which are
    // converted to text.
    QTest::newRow("avatar is a string") << "user" << QByteArray(R"({"avatar": "https://a/x.png"})")
                                        << "avatar";
    QTest::newRow("avatar is an array") << "user" << QByteArray(R"({"avatar": []})") << "avatar";
    QTest::newRow("avatar is false") << "user" << QByteArray(R"({"avatar": false})") << "avatar";
    QTest::newRow("thumbnails are a string")
        << "user" << QByteArray(R"({"avatar": {"url": "u", "thumbnailUrls": "t"}})") << "thumbnailUrls";
    // UserAvatar::fromJson on its own enforces the same rule for thumbnailUrls.
    QTest::newRow("thumbnails of a bare avatar") << "avatar" << QByteArray(R"({"thumbnailUrls": 5})")
                                                 << "thumbnailUrls";
    // Inbox and card flags must be booleans or null: a string "true", the number 1, an object and
    // an out-of-range number all throw.
    QTest::newRow("canUseInbox is a string") << "membership" << QByteArray(R"({"canUseInbox": "true"})")
                                             << "canUseInbox";
    QTest::newRow("canAccessInbox is a number") << "membership" << QByteArray(R"({"canAccessInbox": 1})")
                                                << "canAccessInbox";
    QTest::newRow("canCreateCards is an object")
        << "membership" << QByteArray(R"({"canCreateCards": {}})") << "canCreateCards";
    QTest::newRow("canCreateCards is a number beyond a double")
        << "membership" << QByteArray(R"({"canCreateCards": 1e400})") << "canCreateCards";
}

void TestModels::typeErrors()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    QFETCH(QString, key);

    const QJsonObject input = object(json);
    // The decoded result is discarded; the test only checks whether decoding throws. QFAIL is
    // reached only when it does not.
    try {
        if (record == "user")
            User::fromJson(input);
        else if (record == "avatar")
            UserAvatar::fromJson(input);
        else
            BoardMembership::fromJson(input);
        QFAIL("no type error");
    } catch (const JsonTypeError &error) {
        const QString text = QString::fromUtf8(error.what());
        // The message must begin with "Type error: " and name the key in double quotes, so callers
        // can tell which field failed.
        QVERIFY2(text.startsWith("Type error: "), qPrintable(text));
        QVERIFY2(text.contains('"' + key + '"'), qPrintable(text));
    }
}

void TestModels::initials_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");

    // An empty name gives "?", but a name of only spaces gives the empty text, as the spaces-only
    // rows show.
    QTest::newRow("empty") << "" << "?";
    QTest::newRow("one word") << "bob" << "B";
    QTest::newRow("lower case") << "anna" << "A";
    QTest::newRow("trailing space") << "Anna " << "A";
    QTest::newRow("two words") << "Anna Berg" << "AB";
    // Only the first two words count, so three words still give two letters.
    QTest::newRow("three words") << "Anna Maria Berg" << "AM";
    QTest::newRow("Bob Tom Ann") << "Bob Tom Ann" << "BT";
    // Leading spaces and repeated spaces do not create empty words.
    QTest::newRow("leading space") << " anna berg" << "AB";
    QTest::newRow("double space") << "Anna  Berg" << "AB";
    // Only the space splits words, so a tab leaves one word and one letter.
    QTest::newRow("tab is not a separator") << "Anna\tBerg" << "A";
    QTest::newRow("spaces only") << "   " << "";
    QTest::newRow("one space") << " " << "";
    QTest::newRow("space, then one letter") << " b" << "B";
    // Letters are uppercased across scripts, accented Latin included.
    QTest::newRow("accented") << QStringLiteral("élodie ñúñez") << QStringLiteral("ÉÑ");
    QTest::newRow("umlaut one word") << QStringLiteral("ölçü") << QStringLiteral("Ö");
    QTest::newRow("cyrillic") << QStringLiteral("анна петрова") << QStringLiteral("АП");
    QTest::newRow("greek") << QStringLiteral("σοφία") << QStringLiteral("Σ");
    // A letter and the combining mark after it count as one character and are kept together.
    QTest::newRow("combining accent stays whole")
        << QStringLiteral("e\u0301mile zola") << QStringLiteral("E\u0301Z");
    // A character outside the basic plane is taken whole, not half of its surrogate pair; the next
    // word's "l" becomes "L".
    QTest::newRow("outside the basic plane")
        << QStringLiteral("\U0001D49C lice bob") << QStringLiteral("\U0001D49CL");
    QTest::newRow("emoji") << QStringLiteral("\U0001F600") << QStringLiteral("\U0001F600");
    // Letters with no case, such as CJK, are kept as they are.
    QTest::newRow("cjk") << QStringLiteral("山田 太郎") << QStringLiteral("山太");
}

void TestModels::initials()
{
    QFETCH(QString, name);
    QFETCH(QString, initials);

    // A default User with only its name set, since initials read nothing else.
    User user;
    user.name = name;
    QCOMPARE(user.initials(), initials);
}

// Builds main for the test without GUI support; the moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TestModels)
#include "tst_models.moc"
