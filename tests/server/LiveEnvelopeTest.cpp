// The decisions of the live channel on one frame, and the ids it accepts, without a network.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LiveEnvelope.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// The string in "data" also holds altitude, date and username, which must not show up in the
// relayed message: only longitude, latitude and nama are added.
TEST(LiveEnvelopeTest, RelaysAPositionWithItsFieldsCopiedBesideTheEnvelope) {
    std::string data = R"({"longitude":106.8,"latitude":-6.2,"altitude":0,"date":"2024-03-05 14:20:00",)"
                       R"("nama":"Budi","username":"sales1"})";
    Json envelope{
        {"token", ""}, {"category", "maps.sales"}, {"target", ""}, {"id_sender", "sales1"}, {"data", data}};
    LiveDecision decision = LiveEnvelope::Inspect(envelope.dump(), "sales1");
    ASSERT_EQ(decision.action, LiveAction::Relay) << decision.reason;
    Json relayed = Json::parse(decision.relayed);
    // ordered_json compares objects in key order too, so the three fields have to be appended here
    // in the order the relay adds them.
    Json expected = envelope;
    expected["longitude"] = 106.8;
    expected["latitude"] = -6.2;
    expected["nama"] = "Budi";
    EXPECT_EQ(relayed, expected);
    EXPECT_EQ(relayed.begin().key(), "token");  // the envelope's own order first

    // Without a name the marker still gets a label field.
    envelope["data"] = Json{{"longitude", 0}, {"latitude", 0}};
    // This time "data" is an object instead of JSON text, and nama is missing from it, so the
    // relay has to supply an empty one.
    decision = LiveEnvelope::Inspect(envelope.dump(), "sales1");
    ASSERT_EQ(decision.action, LiveAction::Relay) << decision.reason;
    EXPECT_EQ(Json::parse(decision.relayed)["nama"], "");
}

// Both limits are inclusive: longitude 180 is relayed and 180.000001 is dropped, and likewise for
// latitude at 90. The 1e308 rows are finite numbers far outside the range.
TEST(LiveEnvelopeTest, RelaysOnlyPositionsOnTheGlobeEdgesIncluded) {
    struct Case {
        double longitude, latitude;
        bool relayed;
    } cases[] = {
        {180, 0, true},        {-180, 0, true},        {0, 90, true},          {0, -90, true},
        {180, 90, true},       {-180, -90, true},      {180.000001, 0, false}, {-180.000001, 0, false},
        {0, 90.000001, false}, {0, -90.000001, false}, {1e308, 0, false},      {0, -1e308, false},
    };
    for (const Case& c : cases) {
        Json data{{"longitude", c.longitude}, {"latitude", c.latitude}};
        // The position comes as JSON text inside the string, or as an object.
        for (const Json& carried : {Json(data.dump()), data}) {
            Json envelope{{"category", "maps.sales"}, {"id_sender", "u"}, {"data", carried}};
            LiveDecision decision = LiveEnvelope::Inspect(envelope.dump(), "u");
            EXPECT_EQ(decision.action, c.relayed ? LiveAction::Relay : LiveAction::Drop)
                << c.longitude << "," << c.latitude << " in " << carried.type_name();
            if (!c.relayed) continue;
            Json relayed = Json::parse(decision.relayed);
            // Exact comparison works because the JSON library writes a double with enough digits
            // to read the same value back.
            EXPECT_EQ(relayed["longitude"], c.longitude);
            EXPECT_EQ(relayed["latitude"], c.latitude);
        }
    }
}

// "chat.sales" shows that the ".sales" ending does not make a message a position. The empty "data"
// does not matter for these categories.
TEST(LiveEnvelopeTest, KeepsOtherCategoriesWithoutRelayingThem) {
    for (std::string category : {"test", "chat.sales"}) {
        Json envelope{
            {"token", ""}, {"category", category}, {"target", ""}, {"id_sender", "u"}, {"data", ""}};
        LiveDecision decision = LiveEnvelope::Inspect(envelope.dump(), "u");
        EXPECT_EQ(decision.action, LiveAction::Keep) << category;
        EXPECT_EQ(decision.category, category);
        EXPECT_EQ(decision.relayed, "");
    }
    // The category "test" was kept above, but a token that is a number instead of text gets the
    // frame dropped.
    LiveDecision badToken = LiveEnvelope::Inspect(R"({"category":"test","id_sender":"u","token":5})", "u");
    EXPECT_EQ(badToken.action, LiveAction::Drop);
}

TEST(LiveEnvelopeTest, TakesTheIdFromTheUpgradeTarget) {
    struct Case {
        std::string target;
        std::string id;  // empty: refused
    };
    // An id is percent-decoded before it is judged: %40 becomes "@" and passes, while %09 (a tab)
    // and %ff (not valid UTF-8 by itself) are refused. The length limit lies between 64 and 65
    // characters, and a second id parameter or another path is refused as well.
    const Case cases[] = {
        {"/?id=sales1", "sales1"},
        {"?id=sales1", "sales1"},
        {"/?id=budi.santoso%40depo", "budi.santoso@depo"},
        {"/?id=" + std::string(64, 'x'), std::string(64, 'x')},
        {"/?id=" + std::string(65, 'x'), ""},
        {"/?id=", ""},
        {"/", ""},
        {"/?id=a%09b", ""},
        {"/?id=a+b", ""},
        {"/?id=%ff", ""},
        {"/live?id=sales1", ""},
        {"/?id=a&id=b", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        std::string id = LiveEnvelope::IdFromTarget(c.target, error);
        EXPECT_EQ(id, c.id) << c.target;
        // The error text and the id exclude each other: a refused target must explain itself, and
        // an accepted one must leave the error empty.
        EXPECT_EQ(error.empty(), !c.id.empty()) << c.target << ": " << error;
    }
}

}  // namespace
}  // namespace backend
