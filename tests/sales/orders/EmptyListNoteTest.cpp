// The note of the list screens: it says so when the back-end lists nothing or the search leaves nothing,
// and it is gone while there are rows or when the list is empty only because the request failed.

#include "engine/ui/InputField.h"
#include "fixtures/ListScreenFixture.h"
#include "shell/panels/PopupSubMenuManager.h"

namespace {

using namespace korvane::main;

// Checks when the list screens show their note, by opening a screen, answering its request and
// reading the note's text. The first test runs one table of screens through an empty answer, an
// answer with a row and a failure, with a fresh fixture for each. The others stay on one screen
// and follow the note as the search text or a reload changes the list.
constexpr const char* kViewport = "Canvas/Container/Viewport";

struct Screen {
    const char* what;
    SceneEnum scene;
    const char* operation;
    const char* oneRow;  // the data array of an answer with one entry
    const char* note;
};

// The depot search test takes its row by index 2, so the depots have to stay third.
const Screen kScreens[] = {
    {"orders", SceneEnum::MenuOrders, "order/getAllList",
     R"([{"id_order":"ORD-1","nama_outlet":"Toko A","product":[]}])", "Belum ada pesanan"},
    {"outlets", SceneEnum::MenuOutlet, "Outlet/getAllList",
     R"([{"id_outlet":"7","nama_outlet":"Toko A","created_at":"2024-03-05 10:00:00"}])", "Belum ada outlet"},
    {"depots", SceneEnum::MenuStocks, "List_depo/getListDepo",
     R"([{"id":"1","kode":"DP-JKT","nama":"Depo Jakarta"}])", "Belum ada depo"},
};

class EmptyListNoteTest : public lists_test::ListScreenFixture {
protected:
    // The note's text while it is shown, "" while it is hidden.
    std::string Note() {
        engine::GameObject* viewport = engine->FindByPath(kViewport);
        engine::GameObject* note = viewport ? viewport->Find("Note") : nullptr;
        // A missing note gets a text of its own, so a test that expects a hidden note fails when
        // there is none.
        if (!note) return "<no note>";
        return note->activeInHierarchy() ? TextOf(*note, "Text") : "";
    }
    // GoogleTest sets the fixture up once per test, so a loop over several screens has to renew it
    // by hand, or requests and rows of the last screen would carry over.
    void Restart() {
        TearDown();
        SetUp();
    }
    // The data is pasted in as raw JSON, so it must already be a valid array.
    static std::string Answer(const std::string& data) {
        return R"({"status":"success","message":"ok","data":)" + data + "}";
    }
};

TEST_F(EmptyListNoteTest, AnEmptyAnswerIsSaidRowsAndFailuresAreNot) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.what);
        Restart();
        Open(s.scene);
        EXPECT_EQ(Note(), "") << "not while loading";
        AnswerLatest(s.operation, Answer("[]"));
        EXPECT_EQ(Note(), s.note);

        Restart();
        Open(s.scene);
        AnswerLatest(s.operation, Answer(s.oneRow));
        EXPECT_EQ(Note(), "");

        Restart();
        Open(s.scene);
        AnswerLatest(s.operation, "<html>Bad Gateway</html>", 502);
        EXPECT_EQ(Note(), "") << "a failed request is not an empty list";
    }
}

TEST_F(EmptyListNoteTest, ADepotSearchThatFindsNothingSaysSoUntilItFindsAgain) {
    Open(SceneEnum::MenuStocks);
    AnswerLatest("List_depo/getListDepo", Answer(kScreens[2].oneRow));
    auto* search = engine->FindByPath("Canvas/Container/Search/InputField");
    ASSERT_NE(search, nullptr);
    auto* field = search->GetComponent<engine::ui::InputField>();
    ASSERT_NE(field, nullptr);

    // The only row is "Depo Jakarta": "bandung" misses it, while "JAKARTA" finds it whatever the
    // case. Clearing the field after "zz" brings the row back, so the note goes.
    field->SetText("bandung");
    EXPECT_EQ(Note(), "Tidak ada hasil");
    field->SetText("JAKARTA");
    EXPECT_EQ(Note(), "");
    field->SetText("zz");
    field->SetText("");
    EXPECT_EQ(Note(), "");
}

TEST_F(EmptyListNoteTest, ReloadingTheOrdersHidesTheNoteUntilTheAnswer) {
    Open(SceneEnum::MenuOrders);
    AnswerLatest("order/getAllList", Answer("[]"));
    ASSERT_EQ(Note(), "Belum ada pesanan");
    // Raises the event of a closing sheet, which makes the order screen load again. The earlier
    // note must go at once, since the old answer no longer counts, and return only with the new
    // empty one.
    PopupSubMenuManager::Instance()->onSubMenuHide.Invoke();
    Frames(2);
    EXPECT_EQ(Note(), "");
    AnswerLatest("order/getAllList", Answer("[]"));
    EXPECT_EQ(Note(), "Belum ada pesanan");
}

}  // namespace
