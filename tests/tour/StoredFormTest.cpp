/*
 * Pins the text form of the visit record in both directions. One test goes through a cabin and
 * compares the store with the expected text byte for byte; the others call Encode and Decode
 * directly. Writing is strict, with fixed member order and indentation, whereas reading accepts
 * different order, spacing and missing members but rejects values of the wrong kind. A failed
 * Decode gives no record and an error that names the place.
 */
#include "TourWorld.h"
#include "tour/PlayerPointJson.h"

namespace {

// All five maps are written even when empty, and an empty map stays on one line as {}. The text is
// used as the result of two visits and again for a round trip through Decode and Encode.
const std::string kLightSeenTwice = R"({
  "BusinessPoint": {
    "Up": {},
    "Down": {}
  },
  "EconomyPoint": {
    "Up": {},
    "Down": {}
  },
  "BothPoint": {
    "Light": 2
  }
})";

class StoredFormTest : public TourTest {};

TEST_F(StoredFormTest, VisitsStoreTheRecordExactlyInItsIndentedForm) {
    // Light is a shared key and lands in BothPoint whichever registry holds its hot spot; Seat
    // lands in the Up map of the cabin being visited.
    const struct {
        const char* key;
        int visits;
        std::string text;
    } cases[] = {
        {"Light", 2, kLightSeenTwice},
        {"Seat", 1, "{\n  \"BusinessPoint\": {\n    \"Up\": {\n      \"Seat\": 1\n    },\n    \"Down\": {}\n  },\n"
                    "  \"EconomyPoint\": {\n    \"Up\": {},\n    \"Down\": {}\n  },\n  \"BothPoint\": {}\n}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The store is renewed for each case, or the text of the first would be found where
        // "<missing>" is expected. The static shared set is not reset here; the load has to empty
        // it, as the empty BothPoint of the second case shows.
        Settings::SetCurrent(nullptr);
        TestWorld world;
        Cabin cabin(world, PlayerReadPoint::Scene::Business, {c.key});
        world.step();
        EXPECT_EQ(stored(), "<missing>") << "nothing is written before the first visit";
        for (int i = 0; i < c.visits; ++i) Cabin::spot(*cabin.up, c.key).Saw();
        EXPECT_EQ(stored(), c.text);
    }
}

TEST(PlayerPointJsonTest, KeysAreEscapedOnlyWhereJsonMustAndInvalidUtf8BecomesTheReplacementCharacter) {
    PlayerPointCount record;
    // In the last key, FF is not valid anywhere in UTF-8 and C3 begins a sequence that is not
    // continued. Each of the two bytes becomes its own replacement character.
    record.EconomyPoint.Down = std::make_shared<PointDictionary>(PointDictionary{
        {"quote\"back\\slash", 1}, {"line\nbreak\ttab\x01", 2}, {"经济舱 Øre/€", 3}, {"bad\xFF\xC3", 4}});
    const std::string text = PlayerPointJson::Encode(record);
    EXPECT_NE(text.find("    \"Down\": {\n"
                        "      \"quote\\\"back\\\\slash\": 1,\n"
                        "      \"line\\nbreak\\ttab\\u0001\": 2,\n"
                        "      \"经济舱 Øre/€\": 3,\n"
                        "      \"bad\xEF\xBF\xBD\xEF\xBF\xBD\": 4\n"
                        "    }\n"),
              std::string::npos)
        << text;

    const PlayerPointJson::Decoded decoded = PlayerPointJson::Decode(text);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    // Escaped keys come back unchanged, but the replaced bytes are lost for good: the last key
    // keeps its replacement characters.
    EXPECT_EQ(entries(decoded.record->EconomyPoint.Down),
              (Entries{{"quote\"back\\slash", 1}, {"line\nbreak\ttab\x01", 2}, {"经济舱 Øre/€", 3},
                       {"bad\xEF\xBF\xBD\xEF\xBF\xBD", 4}}));
}

TEST(PlayerPointJsonTest, ReadsAnyDocumentOfTheShapeWhateverTheOrderWhitespaceOrMissingAndExtraMembers) {
    const struct {
        const char* what;
        const char* text;
        Entries businessUp, businessDown, economyUp, economyDown, both;
    } cases[] = {
        {"members in another order, compact",
         R"({"BothPoint":{"Window":1,"Light":3},"EconomyPoint":{"Down":{"Tray":1},"Up":{"Seat":2}},"BusinessPoint":{"Down":{},"Up":{"Bed":1}}})",
         {{"Bed", 1}}, {}, {{"Seat", 2}}, {{"Tray", 1}}, {{"Window", 1}, {"Light", 3}}},
        {"spread over lines with tabs", "\r\n{ \"BothPoint\" :\t{ \"noise\" : 1 } ,\n\t\"BusinessPoint\": { \"Up\" : { } } }\n",
         {}, {}, {}, {}, {{"noise", 1}}},
        {"only one map", R"({"EconomyPoint": {"Up": {"Bar": 7}}})", {}, {}, {{"Bar", 7}}, {}, {}},
        {"an empty document", "{}", {}, {}, {}, {}, {}},
        {"null maps read as empty", R"({"BusinessPoint": null, "EconomyPoint": {"Up": null}, "BothPoint": null})",
         {}, {}, {}, {}, {}},
        {"other members ignored",
         R"({"Version": 3, "BusinessPoint": {"Up": {"A": 1}, "Side": [1, 2]}, "Extra": {"Up": {"B": 1}}})",
         {{"A", 1}}, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PlayerPointJson::Decoded decoded = PlayerPointJson::Decode(c.text);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        const PlayerPointCount& record = *decoded.record;
        EXPECT_EQ(entries(record.BusinessPoint.Up), c.businessUp);
        EXPECT_EQ(entries(record.BusinessPoint.Down), c.businessDown);
        EXPECT_EQ(entries(record.EconomyPoint.Up), c.economyUp);
        EXPECT_EQ(entries(record.EconomyPoint.Down), c.economyDown);
        EXPECT_EQ(entries(record.BothPoint), c.both);
        // The comparisons above cannot tell a null map from an empty one, because entries()
        // returns an empty list for both. This check makes sure that callers can use the maps
        // without testing them.
        for (const auto& map : {record.BusinessPoint.Up, record.BusinessPoint.Down, record.EconomyPoint.Up,
                                record.EconomyPoint.Down, record.BothPoint})
            EXPECT_NE(map, nullptr) << "missing maps are new empty dictionaries";
    }
    const PlayerPointJson::Decoded example = PlayerPointJson::Decode(kLightSeenTwice);
    ASSERT_TRUE(example.ok());
    EXPECT_EQ(PlayerPointJson::Encode(*example.record), kLightSeenTwice);
}

TEST(PlayerPointJsonTest, TextsOfAnotherShapeAreUnreadableAndSayWhere) {
    // Text that does not parse is reported as "JSON", and a parsed value of the wrong kind by its
    // dotted path. The number 4294967296 is 2 to the power 32, which would turn into 0 if cut to
    // 32 bits, and -2147483649 is one below the smallest 32-bit value. Invalid UTF-8 is refused
    // here, although Encode replaces it.
    const struct {
        const char* text;
        const char* place;
    } cases[] = {
        {"", "JSON"},
        {"{\"BothPoint\": {\"Light\": 1}", "JSON"},
        {"none at all", "JSON"},
        {"[]", "document"},
        {"{\"BusinessPoint\": []}", "BusinessPoint"},
        {"{\"EconomyPoint\": {\"Down\": \"Tray\"}}", "EconomyPoint.Down"},
        {"{\"BothPoint\": {\"Light\": \"2\"}}", "BothPoint.Light"},
        {"{\"BothPoint\": {\"Light\": 2.5}}", "BothPoint.Light"},
        {"{\"BothPoint\": {\"Light\": 4294967296}}", "BothPoint.Light"},
        {"{\"BothPoint\": {\"Light\": -2147483649}}", "BothPoint.Light"},
        {"{\"BothPoint\": {\"Li\xFFht\": 1}}", "JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PlayerPointJson::Decoded decoded = PlayerPointJson::Decode(c.text);
        EXPECT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.record, nullptr);
        EXPECT_NE(decoded.error.find(c.place), std::string::npos) << decoded.error;
    }
    // Both ends of the signed 32-bit range are still accepted, so the rejected numbers above lie
    // outside an inclusive limit.
    EXPECT_TRUE(PlayerPointJson::Decode(R"({"BothPoint": {"Light": -2147483648, "Tray": 2147483647}})").ok());
}

}  // namespace
