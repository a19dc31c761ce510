/*
 * Checks how CustomExtension turns server answers into records and back, and how its helpers treat
 * empty texts, child lookups, edge insets and the clipboard. Tests that look at logging clear the
 * shared log before the call, then inspect what was added, so lines left by earlier tests cannot
 * change the result. Tests that need game objects or the clipboard run on EngineFixture; the JSON
 * and text tests need no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "fixtures/EngineFixture.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "sales/records/OrderRecords.h"
#include "sales/records/OutletRecords.h"

namespace {

using namespace korvane::main;

// Returns a count rather than a yes or no, so a warning logged twice fails a test that expects 1.
// The same text at another log level is not counted.
size_t WarningsContaining(const std::string& fragment) {
    size_t count = 0;
    for (const engine::LogLine& line : engine::Log::Recent())
        if (line.level == engine::LogLevel::Warning && line.text.find(fragment) != std::string::npos) ++count;
    return count;
}

TEST(CustomExtension, UnreadableAnswerGivesFailedEnvelopeAndOneWarning) {
    engine::Log::ClearRecent();
    auto answer = CustomExtension::FromJson<ResponseDataArray<DataPelkOutlet>>(
        "<!DOCTYPE html><html><body>Service Unavailable</body></html>");
    // A web page in place of JSON is reported through the envelope: it comes back unsuccessful
    // with empty data, so the caller checks IsSuccess as for a refusal by the server.
    EXPECT_FALSE(answer.IsSuccess());
    EXPECT_TRUE(answer.data.empty());
    EXPECT_EQ(
        WarningsContaining("FromJson<ResponseDataArray<DataPelkOutlet>>: the answer is not JSON (it begins "
                           "with \"<!DOCTYPE html><html><body>Service Unava\")"),
        1u);
    // Counts lines of all levels, so the warning must be the only thing logged.
    EXPECT_EQ(engine::Log::Recent().size(), 1u);

    engine::Log::ClearRecent();
    auto truncated = CustomExtension::FromJson<ResponseData<DataPelkOrderDetail>>(
        R"({"status":"success","data":{"id_order":"1","product":[{"qty":)");
    EXPECT_FALSE(truncated.IsSuccess());
    // The text breaks off inside the first product, after id_order was complete. The whole record
    // is still the default one: no half-filled order reaches the caller.
    EXPECT_EQ(truncated.data, DataPelkOrderDetail{});
    EXPECT_EQ(WarningsContaining("FromJson<ResponseData<DataPelkOrderDetail>>: the answer is broken JSON"),
              1u);
}

TEST(CustomExtension, ReadableAnswerLogsNothing) {
    engine::Log::ClearRecent();
    auto answer = CustomExtension::FromJson<Response>(R"({"status":"success","message":"Order dibuat"})");
    EXPECT_TRUE(answer.IsSuccess());
    EXPECT_EQ(answer.message, "Order dibuat");
    EXPECT_TRUE(engine::Log::Recent().empty());
}

TEST(CustomExtension, ToJsonOfArrays) {
    std::vector<DataPelkOrderCreate> lines{{"A", "1", 1}, {"B", "1", 2}};
    EXPECT_EQ(
        CustomExtension::ToJson(lines),
        R"([{"kode_product":"A","id_kode_outlet":"1","qty":1},{"kode_product":"B","id_kode_outlet":"1","qty":2}])");
    // An empty list is written as an empty array, not as null or an empty text.
    EXPECT_EQ(CustomExtension::ToJson(std::vector<DataPelkOrderCreate>{}), "[]");
}

TEST(CustomExtension, CachedRecordComesBackWithEmptyTexts) {
    DataPelkOutlet outlet;
    outlet.id_outlet = "5";
    std::string cached = CustomExtension::ToJson(outlet);
    // Empty fields are written out as "" instead of being left out, and long_ keeps its member
    // name with the underscore. The reader takes that spelling back, which the round trip below
    // relies on.
    EXPECT_NE(cached.find(R"("nama_jalan":"")"), std::string::npos);
    EXPECT_NE(cached.find(R"("long_":"")"), std::string::npos);
    EXPECT_EQ(CustomExtension::FromJson<DataPelkOutlet>(cached), outlet);
}

TEST(CustomExtension, IsEmpty) {
    EXPECT_TRUE(CustomExtension::IsEmpty(""));
    EXPECT_TRUE(CustomExtension::IsEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(CustomExtension::IsEmpty(std::string()));
    // Blanks are not trimmed, so a single space counts as content.
    EXPECT_FALSE(CustomExtension::IsEmpty(" "));
    EXPECT_FALSE(CustomExtension::IsEmpty(std::string("0")));
}

class CustomExtensionObjects : public testing_support::EngineFixture {};

TEST_F(CustomExtensionObjects, FindAndSetActive) {
    auto& root = engine::GameObject::Create("Root");
    auto& header = engine::GameObject::Create("Header", &root);
    auto& text = engine::GameObject::Create("Text", &header);

    EXPECT_EQ(CustomExtension::Find<engine::RectTransform>(root.transform(), "Header/Text"),
              &text.transform());
    EXPECT_EQ(CustomExtension::Find<engine::GameObject>(root.transform(), "Header"), &header);
    EXPECT_EQ(CustomExtension::Find<engine::RectTransform>(root.transform(), "Header/Missing"), nullptr);
    // Text is a grandchild of the root. A bare name is looked up among direct children only;
    // deeper objects need the full path, as in "Header/Text".
    EXPECT_EQ(CustomExtension::Find<engine::RectTransform>(root.transform(), "Text"), nullptr);

    CustomExtension::SetActive(header.transform(), false);
    EXPECT_FALSE(header.activeSelf());
    // Only the header's own flag was switched. The text is inactive through its parent, and comes
    // back without being touched itself.
    EXPECT_FALSE(text.activeInHierarchy());
    CustomExtension::SetActive(header.transform(), true);
    EXPECT_TRUE(text.activeInHierarchy());
}

TEST_F(CustomExtensionObjects, EdgeInsetsKeepTheOtherCoordinate) {
    auto& root = engine::GameObject::Create("Root");
    auto& panel = engine::GameObject::Create("Panel", &root);
    engine::RectTransform& rt = panel.transform();
    rt.SetAnchors({0, 0}, {1, 1});
    // Four different start values, so a setter that overwrites the wrong coordinate shows up.
    rt.SetOffsetMin({1, 2});
    rt.SetOffsetMax({-3, -4});

    CustomExtension::SetLeft(rt, 10);
    EXPECT_EQ(rt.offsetMin(), (engine::Vector2{10, 2}));
    EXPECT_EQ(rt.offsetMax(), (engine::Vector2{-3, -4}));
    // Right and top insets are given as positive distances inward but stored negated in offsetMax:
    // 20 becomes x = -20, while y stays -4.
    CustomExtension::SetRight(rt, 20);
    EXPECT_EQ(rt.offsetMax(), (engine::Vector2{-20, -4}));
    CustomExtension::SetTop(rt, 30);
    EXPECT_EQ(rt.offsetMax(), (engine::Vector2{-20, -30}));
    CustomExtension::SetBottom(rt, 40);
    EXPECT_EQ(rt.offsetMin(), (engine::Vector2{10, 40}));
    EXPECT_EQ(rt.offsetMax(), (engine::Vector2{-20, -30}));
}

TEST_F(CustomExtensionObjects, CopyToClipboard) {
    engine::Log::ClearRecent();
    CustomExtension::CopyToClipboard("INV-0042");
    EXPECT_EQ(engine.application().GetClipboard(), "INV-0042");
    EXPECT_TRUE(engine::Log::Contains("Text copied!"));
}

}  // namespace
