/*
 * Drives the headless host's automation by sending it JSON request lines and checking the JSON
 * answers together with their effect on a small registered scene. Each test loads the scene
 * through Start, then talks to it through Ok or Error, which both go through Send and its checks
 * on the answer's form. The scene reports back through static counters, which are reset before
 * each test. Frames run on a virtual clock, while a fake wall clock shows how much real time a
 * command would have taken.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystems.h"
#include "fixtures/AutomationScene.h"
#include "fixtures/EngineFixture.h"
#include "fixtures/FakeWallClock.h"
#include "hosts/headless/Automation.h"
#include "platform/camera/LoadTexture.h"

namespace {

using hosts::Json;
using testing_support::AutomationScene;

class AutomationTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The counters are static and outlive a test, so they are cleared before the scene can
        // count again. This also zeroes `loadAfter`, which is why Start sets it afterwards.
        AutomationScene::Reset();
        AutomationScene::Register();
        engine::ui::InstallUi(engine);
    }
    // Loads the test scene and lets the canvases fit the runner's screen.
    void Start(double loadAfter = 0) {
        // Has to be set before the load, because the scene's timer works from it once it starts.
        AutomationScene::loadAfter = loadAfter;
        ASSERT_TRUE(engine.scenes().LoadScene("AutomationTest"));
        runner.Frame();
        runner.Frame();
    }
    // Sends one request and returns the parsed answer. Requests and answers are one line each, so
    // a line break inside an answer would split it for a driver that reads by line. `id` and `ok`
    // must be present even when the request had no usable id; the id is then null.
    Json Send(const std::string& line) {
        std::string answer = automation.Handle(line);
        EXPECT_EQ(answer.find('\n'), std::string::npos);
        Json parsed = Json::parse(answer);
        EXPECT_TRUE(parsed.contains("id") && parsed.contains("ok")) << answer;
        return parsed;
    }
    // Expects success and returns the result, or JSON null when the answer carries none, so
    // commands without a result can use it too.
    Json Ok(const std::string& line) {
        Json answer = Send(line);
        EXPECT_EQ(answer["ok"], true) << line << " -> " << answer.dump();
        return answer.value("result", Json());
    }
    // Expects failure and returns the message. A failed answer must not carry a result as well, so
    // a driver can branch on `ok` alone.
    std::string Error(const std::string& line) {
        Json answer = Send(line);
        EXPECT_EQ(answer["ok"], false) << line << " -> " << answer.dump();
        EXPECT_FALSE(answer.contains("result"));
        return answer.value("error", "");
    }

    // Declaration order matters: the runner is built on the clock and the automation on the
    // runner, and members are constructed from top to bottom. The screen is half the size of the
    // 1080-wide canvas layout, so one pixel is two canvas units.
    testing_support::FakeWallClock clock;
    hosts::FrameRunner runner{engine, hosts::ClockMode::Virtual, {540, 1200}, clock};
    hosts::Automation automation{runner};
};

TEST_F(AutomationTest, MalformedRequestsGetAnErrorWithTheirId) {
    Start();
    struct Case {
        std::string line;
        // The id expected back. It is null where the line as a whole does not parse, as with
        // 1e400, which overflows a double and loses the id 2 with it, or where the id is itself of
        // a wrong type.
        Json id;
        // Matched as a part of the message, so the wording around it may change.
        std::string fragment;
    };
    const Case cases[] = {
        {"not json", nullptr, "not JSON"},
        {"{\"id\":1,\"cmd\":\"scene\"", nullptr, "not JSON"},
        {"{\"id\":2,\"cmd\":\"advance\",\"seconds\":1e400}", nullptr, "number overflow"},
        {"[1,2]", nullptr, "must be a JSON object"},
        {"{\"id\":{\"a\":1},\"cmd\":\"scene\"}", nullptr, "id must be a number or a text"},
        {"{\"id\":3}", 3, "no cmd"},
        {"{\"id\":4,\"cmd\":7}", 4, "cmd must be a text"},
        {"{\"id\":5,\"cmd\":\"fly\"}", 5, "unknown cmd 'fly'"},
        {"{\"id\":\"six\",\"cmd\":\"advance\",\"seconds\":\"1\"}", "six",
         "advance: seconds must be a number"},
        {"{\"id\":7,\"cmd\":\"advance\"}", 7, "give one of seconds or frames"},
        {"{\"id\":8,\"cmd\":\"advance\",\"seconds\":1,\"frames\":2}", 8, "give only one of"},
        {"{\"id\":9,\"cmd\":\"advance\",\"frames\":1.5}", 9, "frames must be a whole number"},
        {"{\"id\":10,\"cmd\":\"advance\",\"frames\":-1}", 10, "between 0 and"},
        {"{\"id\":11,\"cmd\":\"scene\",\"extra\":1}", 11, "unknown argument extra"},
        {"{\"id\":12,\"cmd\":\"wait\",\"until\":\"Home\"}", 12, "until must be an object"},
        {"{\"id\":13,\"cmd\":\"wait\",\"until\":{\"scene\":1}}", 13, "scene must be a text"},
        {"{\"id\":14,\"cmd\":\"wait\",\"until\":{\"colour\":\"red\"}}", 14, "unknown argument colour"},
        {"{\"id\":15,\"cmd\":\"find\"}", 15, "give one of path, name, label or text"},
        {"{\"id\":16,\"cmd\":\"tap\",\"path\":5}", 16, "path must be a text"},
        {"{\"id\":17,\"cmd\":\"type\",\"name\":\"Field\"}", 17, "missing argument text"},
        {"{\"id\":18,\"cmd\":\"log\",\"count\":true}", 18, "count must be a whole number"},
        {"{\"id\":19,\"cmd\":\"camera\",\"cancel\":false}", 19, "cancel must be true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Json answer = Send(c.line);
        EXPECT_EQ(answer["id"], c.id);
        EXPECT_EQ(answer["ok"], false);
        EXPECT_NE(answer.value("error", "").find(c.fragment), std::string::npos) << answer.dump();
    }
    // Nothing above ran a frame or changed the scene.
    EXPECT_EQ(runner.frames(), 2u);
    EXPECT_EQ(Ok(R"({"id":20,"cmd":"scene"})"), "AutomationTest");
}

TEST_F(AutomationTest, AdvanceRunsVirtualFramesAtOnce) {
    Start(0.5);
    Json result = Ok(R"({"id":1,"cmd":"advance","frames":3})");
    EXPECT_EQ(result["frames"], 3);
    // Two frames from Start and three from here make 5 frames of 1/60 s.
    EXPECT_NEAR(result["time"].get<double>(), 5 / 60.0, 1e-6);
    // Half a second is 30 frames: the timer's scene load happens in the last one.
    result = Ok(R"({"id":2,"cmd":"advance","seconds":0.4})");
    // 0.4 s x 60 = 24 frames, which brings the total to 29, one short of the timer's 30. The 0.1 s
    // below adds 6 more and passes it.
    EXPECT_EQ(result["frames"], 24);
    EXPECT_EQ(Ok(R"({"id":3,"cmd":"scene"})"), "AutomationTest");
    Ok(R"({"id":4,"cmd":"advance","seconds":0.1})");
    EXPECT_EQ(Ok(R"({"id":5,"cmd":"scene"})"), "AutomationOther");
    EXPECT_EQ(clock.Seconds(), 0) << "the virtual clock never sleeps";
}

TEST_F(AutomationTest, WaitRunsFramesPacedInRealTime) {
    Start(0.5);
    Json result = Ok(R"({"id":1,"cmd":"wait","until":{"scene":"AutomationOther"},"timeout":5})");
    int frames = result["frames"];
    // The timer needs about 30 frames and has already had some during Start; the range allows for
    // which frame it starts in and which one completes the load.
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 32);
    // One frame of engine time per 1/60 s of real time.
    EXPECT_NEAR(clock.Seconds(), (frames - 1) / 60.0, 1.5 / 60);
    // The clock still stood at 0 before this wait, since the frames of Start are virtual, so its
    // reading is the whole wait.
    EXPECT_NEAR(result["waited"].get<double>(), clock.Seconds(), 1e-9);

    // A condition that already holds runs no frame.
    result = Ok(R"({"id":2,"cmd":"wait","until":{"popup":false}})");
    EXPECT_EQ(result["frames"], 0);

    // The clock keeps the time of the first wait, so the timeout is measured as a difference.
    double before = clock.Seconds();
    std::string error = Error(R"({"id":3,"cmd":"wait","until":{"scene":"Nowhere"},"timeout":0.25})");
    EXPECT_EQ(error, "timed out after 0.25 s waiting for scene 'Nowhere' (the scene is 'AutomationOther')");
    EXPECT_NEAR(clock.Seconds() - before, 0.25, 1.5 / 60);
}

TEST_F(AutomationTest, ReadingTheScreenRightAfterALoadSeesItStarted) {
    // A delay of a single frame makes the load fall in the frame advanced below, which leaves the
    // new scene loaded but with its objects not yet started.
    Start(1 / 60.0);
    Ok(R"({"cmd":"advance","frames":1})");
    ASSERT_EQ(Ok(R"({"cmd":"scene"})"), "AutomationOther");
    // Taken after the scene query and before the first read, so that the one extra frame can be
    // pinned on `find`. Without that frame the child "Started", made when the scene starts, would
    // not be there to find.
    uint64_t frames = runner.frames();
    EXPECT_EQ(Ok(R"({"cmd":"find","name":"Started"})")["text"], "Ready");
    EXPECT_EQ(runner.frames(), frames + 1);
    // Once shown, reading runs no more frames.
    EXPECT_EQ(Ok(R"({"cmd":"text","path":"Other/Started"})"), "Ready");
    EXPECT_EQ(runner.frames(), frames + 1);
}

TEST_F(AutomationTest, WaitConditionsOnTextAndActiveObjects) {
    Start();
    // A timeout of 0 leaves no time for anything to change, so these conditions must hold on the
    // screen as it stands.
    Ok(R"({"id":1,"cmd":"wait","until":{"text":"Hello"},"timeout":0})");
    Ok(R"({"id":2,"cmd":"wait","until":{"active":"Go"},"timeout":0})");
    // Being present in the scene is not enough: Hidden exists but is inactive, so the wait runs
    // out. The same goes for the text of its label below.
    EXPECT_NE(Error(R"({"id":3,"cmd":"wait","until":{"active":"Hidden"},"timeout":0.05})").find("timed out"),
              std::string::npos);
    EXPECT_NE(
        Error(R"({"id":4,"cmd":"wait","until":{"text":"Secret"},"timeout":0.05})").find("the text 'Secret'"),
        std::string::npos);
}

TEST_F(AutomationTest, FindBySelectorFromTheTopOfTheDrawingOrder) {
    Start();
    struct Case {
        std::string request;
        std::string path;
        bool active;
        // Null for an object that shows no text, such as the timer, as distinct from an empty
        // text.
        Json text;
    };
    const Case cases[] = {
        {R"({"cmd":"find","path":"Screen/Title"})", "Screen/Title", true, "Hello"},
        {R"({"cmd":"find","path":"Screen/Hidden/Label"})", "Screen/Hidden/Label", false, "Secret"},
        // The overlay canvas draws over the screen, so its Title is the one a person sees first.
        {R"({"cmd":"find","name":"Title"})", "Overlay/Title", true, "Top"},
        {R"({"cmd":"find","label":"Go"})", "Screen/Go", true, "Go"},
        {R"({"cmd":"find","text":"Hello"})", "Screen/Title", true, "Hello"},
        {R"({"cmd":"find","name":"Timer"})", "Screen/Timer", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        Json result = Ok(c.request);
        EXPECT_EQ(result["path"], c.path);
        EXPECT_EQ(result["active"], c.active);
        EXPECT_EQ(result["text"], c.text);
    }
    // A path names one exact object and finds it even when inactive, as with Screen/Hidden/Label
    // above; the searches by name, label and text below pass over inactive ones.
    EXPECT_EQ(Error(R"({"cmd":"find","path":"Screen/Nope"})"), "no object at path 'Screen/Nope'");
    // Inactive and non-interactable objects are not what a person can see or press.
    EXPECT_EQ(Error(R"({"cmd":"find","name":"Hidden"})"), "no active object named 'Hidden'");
    EXPECT_EQ(Error(R"({"cmd":"find","label":"Off"})"), "no active, interactable button labelled 'Off'");
    EXPECT_EQ(Error(R"({"cmd":"find","text":"Secret"})"), "no active object shows the text 'Secret'");

    // The button has no text of its own and answers with that of its label child.
    EXPECT_EQ(Ok(R"({"cmd":"text","name":"Go"})"), "Go");
    // An empty input field still counts as showing text and answers "", while the timer below has
    // none to show and gives an error.
    EXPECT_EQ(Ok(R"({"cmd":"text","path":"Screen/Field"})"), "");
    EXPECT_EQ(Error(R"({"cmd":"text","name":"Timer"})"), "'Screen/Timer' shows no text");
}

TEST_F(AutomationTest, TapGoesThroughTheEventSystem) {
    Start();
    Json result = Ok(R"({"id":1,"cmd":"tap","label":"Go"})");
    EXPECT_EQ(AutomationScene::clicks, 1);
    EXPECT_EQ(result["path"], "Screen/Go");
    EXPECT_EQ(result["handler"], "Screen/Go");
    // The centre of the button, in screen pixels: the canvas is scaled by 540 / 1080.
    EXPECT_NEAR(result["x"].get<double>(), 270, 1);
    EXPECT_NEAR(result["y"].get<double>(), 600 + 250, 1);
    // Two frames from Start plus two from the tap.
    EXPECT_EQ(runner.frames(), 4u) << "press in one frame, release in the next";

    // Tapping the label inside reaches the button, as a finger would.
    Ok(R"({"id":2,"cmd":"tap","path":"Screen/Go/Label"})");
    EXPECT_EQ(AutomationScene::clicks, 2);

    // Cover is full-screen and takes taps, so the automation has to notice that the pointer would
    // not reach the button and refuse, rather than press and report success. The click count stays
    // at 2 to prove that nothing was pressed.
    engine.FindByPath("Screen")->Find("Cover")->SetActive(true);
    EXPECT_EQ(Error(R"({"id":3,"cmd":"tap","label":"Go"})"), "not tappable: covered by Screen/Cover");
    EXPECT_EQ(AutomationScene::clicks, 2);
    EXPECT_EQ(Error(R"({"id":4,"cmd":"tap","path":"Screen/Hidden"})"), "'Screen/Hidden' is not active");
}

TEST_F(AutomationTest, DragScrollsAListSoItsLowerRowsCanBeTapped) {
    Start();
    EXPECT_EQ(Error(R"({"cmd":"tap","label":"Far"})"),
              "not tappable: 'Screen/List/Rows/Far' is off screen or clipped out of view");

    // The rows are 1200 units high in a view of 300, so they can scroll by 900, or 450 pixels.
    // Dragging 400 pixels covers 800 of those units, enough to bring Far into view.
    Json dragged = Ok(R"({"cmd":"drag","name":"List","dy":400})");
    EXPECT_EQ(dragged["path"], "Screen/List");
    EXPECT_NEAR(dragged["toY"].get<double>() - dragged["y"].get<double>(), 400, 0.01);
    // 400 screen pixels are 800 canvas units at this scale: the list's far end is in view.
    Ok(R"({"cmd":"tap","label":"Far"})");
    EXPECT_EQ(AutomationScene::farClicks, 1);

    // Starting a drag on a button scrolls; it does not click it.
    Ok(R"({"cmd":"drag","label":"Far","dy":-400})");
    EXPECT_EQ(AutomationScene::farClicks, 1);
    EXPECT_EQ(Error(R"({"cmd":"drag","path":"Screen/Hidden","dy":10})"), "'Screen/Hidden' is not active");
}

TEST_F(AutomationTest, TypeFocusesTheFieldAndEndsTheEditWithEnter) {
    Start();
    // With `enter` false the edit stays open: the field keeps the focus and no end-of-edit is
    // counted.
    Json result = Ok(R"({"id":1,"cmd":"type","name":"Field","text":"abc","enter":false})");
    EXPECT_EQ(result["text"], "abc");
    EXPECT_EQ(result["focused"], true);
    EXPECT_EQ(AutomationScene::edits, 0);

    // Leaving out `enter` ends the edit. The text is added to what the field holds, "abc" + "de",
    // and does not replace it.
    result = Ok(R"({"id":2,"cmd":"type","path":"Screen/Field","text":"de"})");
    EXPECT_EQ(result["text"], "abcde");
    EXPECT_EQ(result["focused"], false);
    EXPECT_EQ(AutomationScene::edits, 1);
    EXPECT_EQ(Ok(R"({"cmd":"text","name":"Field"})"), "abcde");
    EXPECT_EQ(Ok(R"({"cmd":"find","name":"Field"})")["text"], "abcde");

    EXPECT_EQ(Error(R"({"cmd":"type","name":"Go","text":"x"})"), "'Screen/Go' is not an input field");
}

TEST_F(AutomationTest, BackTreeAndLog) {
    Start();
    EXPECT_EQ(Ok(R"({"cmd":"back"})")["scene"], "AutomationTest");
    EXPECT_EQ(AutomationScene::backPresses, 1);

    Json tree = Ok(R"({"cmd":"tree"})");
    // The tree lists Screen before Overlay, whereas a search by name looks at Overlay first
    // because it is drawn on top.
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0]["name"], "Screen");
    EXPECT_EQ(tree[0]["components"], Json::array({"Canvas", "BackCounter"}));
    EXPECT_EQ(tree[1]["name"], "Overlay");
    // Children are picked by index in the order the scene lays them out: Title is 0 and Hidden is
    // 4, so inserting an object before them shifts these numbers.
    const Json& title = tree[0]["children"][0];
    EXPECT_EQ(title["name"], "Title");
    EXPECT_EQ(title["text"], "Hello");
    // A leaf has an empty array here, not a missing key.
    EXPECT_EQ(title["children"], Json::array());
    const Json& hidden = tree[0]["children"][4];
    EXPECT_EQ(hidden["name"], "Hidden");
    EXPECT_EQ(hidden["active"], false);
    // Unlike `find`, which lends a button its label's text, the tree reports a text on the object
    // that holds it, so "Secret" appears on the child.
    EXPECT_FALSE(hidden.contains("text"));
    EXPECT_EQ(hidden["children"][0]["text"], "Secret");

    engine::Log::Debug("automation marker one");
    engine::Log::Warning("automation marker two");
    // `count` takes the newest lines but returns them oldest first. Nothing else may log between
    // the two calls above and this request.
    Json lines = Ok(R"({"cmd":"log","count":2})");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["level"], "debug");
    EXPECT_EQ(lines[0]["text"], "automation marker one");
    EXPECT_EQ(lines[1]["level"], "warning");
    EXPECT_EQ(lines[1]["text"], "automation marker two");
}

TEST_F(AutomationTest, DeviceCommandsUseTheHooks) {
    Start();
    // Without a hook, a popup query still succeeds and describes an empty popup, while location
    // and camera fail with a message.
    EXPECT_EQ(Ok(R"({"cmd":"popup"})"),
              Json::parse(R"({"shown":false,"title":"","message":"","notice":"","buttons":[]})"));
    EXPECT_EQ(Error(R"({"cmd":"location","lon":106.8,"lat":-6.2})"), "no location service in this build");
    EXPECT_EQ(Error(R"({"cmd":"camera","cancel":true})"), "no camera in this build");
    // The range is checked before the hook is looked for, so a bad longitude is reported as such
    // even with no location service.
    EXPECT_NE(Error(R"({"cmd":"location","lon":200,"lat":0})").find("lon must be between"),
              std::string::npos);

    double lon = 0, lat = 0;
    bool cancelled = false;
    // The hook receives longitude first, then latitude; distinct values make a swap show up below.
    automation.hooks().location = [&](double x, double y) -> engine::Result<void> {
        lon = x, lat = y;
        return {};
    };
    // Records the call and then fails, so the test can tell an error passed on from the hook from
    // one raised without calling it.
    automation.hooks().cameraCancel = [&]() -> engine::Result<void> {
        cancelled = true;
        return engine::Error{"nothing is waiting for a picture"};
    };
    automation.hooks().popup = [] {
        return hosts::PopupState{true, "Koneksi Error", "Periksa koneksi", "", {"Coba Lagi", "Tutup"}};
    };
    Ok(R"({"cmd":"location","lon":106.8,"lat":-6.2})");
    EXPECT_DOUBLE_EQ(lon, 106.8);
    EXPECT_DOUBLE_EQ(lat, -6.2);
    EXPECT_EQ(Error(R"({"cmd":"camera","cancel":true})"), "nothing is waiting for a picture");
    EXPECT_TRUE(cancelled);
    Json popup = Ok(R"({"cmd":"popup"})");
    EXPECT_EQ(popup["shown"], true);
    EXPECT_EQ(popup["title"], "Koneksi Error");
    EXPECT_EQ(popup["buttons"], Json::array({"Coba Lagi", "Tutup"}));
    // The wait condition reads the same hook as the popup command, and it already holds.
    Ok(R"({"cmd":"wait","until":{"popup":true},"timeout":0})");
}

TEST_F(AutomationTest, ScreenshotSavesTheFrameAsPng) {
    Start();
    std::string dir = (std::filesystem::temp_directory_path() / "automation-shot-XXXXXX").string();
    // mkdtemp replaces the six X in place, which needs a writable buffer; from here on `dir` is
    // the name of the directory really created.
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    std::string file = dir + "/shot.png";
    // The path is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
    Json result = Ok(R"({"cmd":"screenshot","file":")" + file + R"("})");
    EXPECT_EQ(result["file"], file);
    EXPECT_EQ(result["width"], 540);
    EXPECT_EQ(result["height"], 1200);

    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // Decoding the saved file checks its contents, not just that something was written, and the
    // size must match the runner's screen.
    auto texture = platform::LoadTexture(bytes);
    ASSERT_TRUE(texture.ok()) << texture.error();
    ASSERT_EQ(texture.value()->width, 540);
    ASSERT_EQ(texture.value()->height, 1200);
    // The white button stands on the white clear colour, so look for the dark label text anywhere.
    const auto& rgba = texture.value()->rgba;
    bool dark = false;
    // Steps one pixel of four bytes at a time and stops at the first one with red and green both
    // below 100. Blue is not looked at, and `i + 3` keeps the reads inside the buffer.
    for (size_t i = 0; i + 3 < rgba.size() && !dark; i += 4) dark = rgba[i] < 100 && rgba[i + 1] < 100;
    EXPECT_TRUE(dark) << "the screenshot shows no text";
    std::filesystem::remove_all(dir);
    // A driver that times screenshots reads the split of drawing and saving from the log.
    std::string logged = Ok(R"({"cmd":"log","count":1})")[0]["text"];
    // Starting at -1 means a value that was not filled in fails the checks below. sscanf returns 2
    // when both numbers were read.
    double drawMs = -1, saveMs = -1;
    ASSERT_EQ(std::sscanf(logged.c_str(), "screenshot: drawn in %lf ms, saved in %lf ms", &drawMs, &saveMs),
              2)
        << logged;
    EXPECT_GT(drawMs, 0);
    EXPECT_GT(saveMs, 0);

    // A file that cannot be written has to come back as an error answer, not as a success without
    // a file.
    EXPECT_NE(
        Error(R"({"cmd":"screenshot","file":"/nonexistent/dir/x.png"})").find("cannot save the screenshot"),
        std::string::npos);
}

TEST_F(AutomationTest, QuitAnswersAndAsksTheHostToExit) {
    Start();
    EXPECT_FALSE(automation.quitRequested());
    // Quitting sets a flag and does not end the process, so the answer can still be delivered; the
    // host is expected to look at the flag and leave by itself.
    Json answer = Send(R"({"id":99,"cmd":"quit"})");
    EXPECT_EQ(answer["id"], 99);
    EXPECT_EQ(answer["ok"], true);
    EXPECT_TRUE(automation.quitRequested());
}

}  // namespace
