// The orders screen against a scripted back-end: rows from the answer, totals from the lines, failures,
// the hand-over to the tracking screen and the reload when the sheet closes.

#include "engine/Log.h"
#include "fixtures/CaseName.h"
#include "fixtures/ListScreenFixture.h"
#include "net/json/CustomExtension.h"
#include "sales/orders/MenuOrders.h"
#include "sales/records/OrderRecords.h"
#include "shell/DataMenu.h"
#include "shell/panels/PopupSubMenuManager.h"

namespace {

using namespace korvane::main;

// Opens the orders screen, picks the request it sent out of FakeHttp and answers or fails it by
// hand, which lets a test choose both the content and the order of arrival. Rows are then read
// back from the list object, and a tap is followed through the DataMenu cache. The last two tests
// raise the sheet's hide notice themselves to see when the screen loads again and when it must
// not.
constexpr const char* kList = "Canvas/Container/Viewport/Content";
constexpr const char* kOperation = "order/getAllList";

// Line totals differ from quantity times price on purpose: the list must show the sum of total_harga.
constexpr const char* kThreeOrders = R"({"status":"success","message":"ok","data":[
  {"created_at":"2026-12-03 14:30:00","id_order":"ORD-9","nama_outlet":"Toko B","product":[
     {"kode_product":"P1","qty":2,"harga_per_pcs":72000,"total_harga":100000},
     {"kode_product":"P2","qty":1,"harga_per_pcs":5,"total_harga":2500}]},
  {"created_at":"2026-12-01 09:15:00","id_order":"ORD-1","nama_outlet":"Toko A","product":[]},
  {"created_at":"2025-01-31 23:59:59","id_order":"ORD-5","nama_outlet":"Toko C","product":[
     {"kode_product":"P3","qty":1,"harga_per_pcs":1234567,"total_harga":1234567}]}]})";

class OrdersListTest : public lists_test::ListScreenFixture {};

TEST_F(OrdersListTest, RowsFollowTheAnswerWithTotalsFromTheLines) {
    Open(SceneEnum::MenuOrders);
    // Opening sends exactly one request. This must hold before index 0 is used below.
    ASSERT_EQ(SentTo(kOperation).size(), 1u);
    EXPECT_EQ(http->sent[SentTo(kOperation)[0]].Field("sales"), "sales1");
    AnswerLatest(kOperation, kThreeOrders);

    struct Row {
        const char* name;
        const char* outlet;
        const char* time;
        const char* total;
    };
    // ORD-9 sums to 100000 + 2500 = 102500, where quantity times price would give 2 * 72000 + 5 =
    // 144005. An order without lines still gets a row, with a total of zero. The ids run 9, 1, 5,
    // so sorting by id would be noticed.
    const Row expected[] = {{"ORD-9", "Toko B", "2026-12-03 14:30:00", "Rp 102.500"},
                            {"ORD-1", "Toko A", "2026-12-01 09:15:00", "Rp 0"},
                            {"ORD-5", "Toko C", "2025-01-31 23:59:59", "Rp 1.234.567"}};
    auto rows = Rows(kList);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(rows[i]->name(), expected[i].name);
        EXPECT_EQ(TextOf(*rows[i], "PanelTitle/Name"), expected[i].outlet);
        EXPECT_EQ(TextOf(*rows[i], "PanelTitle/Time"), expected[i].time);
        EXPECT_EQ(TextOf(*rows[i], "Status"), expected[i].total);
    }
}

// One answer that must yield no rows. The status and body are used only when transportFails is
// false, and `what` becomes the test's name.
struct EmptyAnswer {
    const char* what;
    long status;
    const char* body;
    bool transportFails;
};

// Takes the screen helpers from OrdersListTest and adds only the parameter, because
// WithParamInterface does not bring in a second Test base.
class OrdersEmptyAnswerTest : public OrdersListTest, public ::testing::WithParamInterface<EmptyAnswer> {};

TEST_P(OrdersEmptyAnswerTest, LeavesTheListEmptyAndShowsNothing) {
    const EmptyAnswer& c = GetParam();
    Open(SceneEnum::MenuOrders);
    if (c.transportFails) {
        // A transport failure has no status or body, so it goes through Fail instead of
        // AnswerLatest, with the same three frames to arrive.
        http->Fail(SentTo(kOperation).back(), "Couldn't connect to server");
        Frames(3);
    } else {
        AnswerLatest(kOperation, c.body, c.status);
    }
    EXPECT_TRUE(Rows(kList).empty());
    // The user stays on the orders screen whichever way the load went wrong.
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuOrders");
}

// The "failed" case carries an order in its data, so the status alone has to keep that row out.
// The last case is a valid answer that simply has nothing to list.
INSTANTIATE_TEST_SUITE_P(
    Answers, OrdersEmptyAnswerTest,
    ::testing::Values(
        EmptyAnswer{"transport failure", 0, "", true}, EmptyAnswer{"HTTP error", 500, "oops", false},
        EmptyAnswer{"failed status", 200,
                    R"({"status":"failed","message":"Sales tidak dikenal","data":[{"id_order":"X"}]})",
                    false},
        EmptyAnswer{"not JSON", 200, "<html>", false},
        EmptyAnswer{"no orders", 200, R"({"status":"Success","message":"ok","data":[]})", false}),
    [](const auto& info) { return testing_support::CaseName(info.param.what); });

TEST_F(OrdersListTest, TappingARowHandsTheOrderToTracking) {
    Open(SceneEnum::MenuOrders);
    AnswerLatest(kOperation, kThreeOrders);
    auto rows = Rows(kList);
    ASSERT_EQ(rows.size(), 3u);
    // The first row is the order with two lines, so the checks below can tell whether the lines
    // travel with it.
    Tap(*rows[0]);
    Frames(3);

    auto& cache = DataMenu::Instance();
    EXPECT_EQ(cache.GetDataCacheMenu("MenuOrdersTrack.title"), "Toko B");
    auto order =
        CustomExtension::FromJson<DataPelkOrderDetail>(cache.GetDataCacheMenu("MenuOrdersTrack.data"));
    EXPECT_EQ(order.id_order, "ORD-9");
    EXPECT_EQ(order.created_at, "2026-12-03 14:30:00");
    // Both lines must have survived the trip through JSON before their sum, 100000 + 2500, means
    // anything.
    ASSERT_EQ(order.product.size(), 2u);
    EXPECT_EQ(order.Total(), 102500);
    EXPECT_EQ(quil::scene::SceneStack::GetLatest(), "MenuOrders") << "the list is kept for the back key";
}

TEST_F(OrdersListTest, ClosingTheSheetReloadsAndOnlyTheLatestAnswerFills) {
    Open(SceneEnum::MenuOrders);
    PopupSubMenuManager* sheet = PopupSubMenuManager::Instance();
    ASSERT_NE(sheet, nullptr);
    // Raises the notice directly, without opening the sheet first. The screen's listener is what
    // sends the second request.
    sheet->onSubMenuHide.Invoke();
    Frames(2);
    auto sent = SentTo(kOperation);
    // Oldest first: sent[0] is the load from opening the screen and sent[1] the reload. Neither
    // has been answered yet.
    ASSERT_EQ(sent.size(), 2u);

    // The older request answers last: it must not add its rows to the newer list.
    http->Answer(sent[1], 200, R"({"status":"success","data":[{"id_order":"NEW","nama_outlet":"Baru"}]})");
    Frames(3);
    http->Answer(sent[0], 200, kThreeOrders);
    Frames(3);
    auto rows = Rows(kList);
    // If the late answer were appended there would be four rows, and if it replaced the list there
    // would be three.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->name(), "NEW");
}

// Only the screen goes, so the sheet is still there to raise its notice: a screen that still listened would
// send a request.
TEST_F(OrdersListTest, AScreenThatIsGoneIsNotReloaded) {
    Open(SceneEnum::MenuOrders);
    // Held as a Ref and not a plain pointer, so that the check after the destroy can tell whether
    // the sheet still exists.
    engine::Ref<PopupSubMenuManager> sheet(PopupSubMenuManager::Instance());
    auto* screen = engine->FindObjectOfType<MenuOrders>();
    ASSERT_TRUE(sheet && screen);
    engine->Destroy(*screen);
    Frames(2);
    ASSERT_EQ(engine->FindObjectOfType<MenuOrders>(), nullptr);
    ASSERT_TRUE(sheet) << "the sheet must outlive the screen, or its notice cannot be raised";
    // Counted after the screen has gone, so the request from opening it is already included and
    // only a new one would raise the number.
    size_t before = SentTo(kOperation).size();
    sheet->onSubMenuHide.Invoke();
    Frames(2);
    EXPECT_EQ(SentTo(kOperation).size(), before);
}

}  // namespace
