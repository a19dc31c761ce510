/*
 * Checks that scenes are built from registered functions, that a load replaces the old scene's
 * objects at the end of a frame, and that unknown names are refused. Marker records what its Awake
 * could see and counts destructions in a counter shared by the tests.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "fixtures/EngineFixture.h"

using namespace engine;

namespace {

int destroyed = 0;

class Marker : public Component {
    ENGINE_COMPONENT(Marker)
public:
    bool sawSibling = false;

protected:
    // The First scene creates "Other" after the object with this component, so the lookup succeeds
    // only if Awake is held back until the builder has finished.
    void Awake() override { sawSibling = Engine::Get().FindByPath("Other") != nullptr; }
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public testing_support::EngineFixture {
protected:
    // Registers once for the whole suite, so each test can load either scene by name.
    static void SetUpTestSuite() {
        SceneManager::Register("First", [] {
            GameObject::Create("Screen").AddComponent<Marker>();
            GameObject::Create("Other");
        });
        SceneManager::Register("Second", [] { GameObject::Create("Screen2"); });
    }
    // The counter sits at namespace scope and would otherwise carry destructions from one test
    // into the next.
    void SetUp() override { destroyed = 0; }
};

TEST_F(SceneTest, LoadIsAppliedAtTheEndOfTheFrameAndWakesAfterBuilding) {
    std::vector<std::string> loaded;
    engine.scenes().sceneLoaded.AddListener(
        [&](const std::string& name, LoadSceneMode) { loaded.push_back(name); });
    ASSERT_TRUE(engine.scenes().LoadScene("First"));
    // LoadScene has only accepted the request so far; the objects appear after the frame.
    EXPECT_EQ(engine.FindByPath("Screen"), nullptr);
    Frames();
    ASSERT_NE(engine.FindByPath("Screen"), nullptr);
    EXPECT_TRUE(engine.FindByPath("Screen")->GetComponent<Marker>()->sawSibling)
        << "Awake runs once the whole scene exists";
    EXPECT_EQ(engine.scenes().activeSceneName(), "First");
    EXPECT_EQ(loaded, (std::vector<std::string>{"First"}));
}

TEST_F(SceneTest, PersistentObjectsSurviveAndSceneObjectsDie) {
    LoadScene("First");
    auto& keeper = GameObject::Create("Keeper");
    keeper.AddComponent<Marker>();
    engine.DontDestroyOnLoad(keeper);
    Ref<GameObject> screen(engine.FindByPath("Screen"));
    LoadScene("Second");
    EXPECT_FALSE(screen);
    // Two Markers exist by then, on Screen and on Keeper; a count of 1 means only the scene's own
    // was destroyed.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(engine.FindByPath("Keeper"), &keeper);
    EXPECT_NE(engine.FindByPath("Screen2"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsRefused) {
    EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
    EXPECT_TRUE(Log::Contains("Scene 'Nowhere' is not registered"));
}

}  // namespace
