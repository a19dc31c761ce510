/*
 * Pins down when components receive Awake, OnEnable, Start, Update, OnDisable and OnDestroy, and
 * how activation, reparenting, destruction and exceptions change that sequence. Probe appends each
 * call to one list at namespace scope, which the tests compare with the exact sequence they
 * expect. Some calls arrive at once, inside AddComponent, SetActive or SetParent, while Start,
 * Update and a deferred destroy need a frame to run. The tests therefore check the list both
 * before and after Frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "fixtures/EngineFixture.h"

using namespace engine;

namespace {

// Shared by all probes, so the relative order of calls on different objects is kept; SetUp empties
// it because it would otherwise carry over between tests.
std::vector<std::string> calls;

class Probe : public Component {
    ENGINE_COMPONENT(Probe)
public:
    // Read at the moment of each call. On an active object Awake and OnEnable run inside
    // AddComponent, before a caller can set the tag, so those two entries still say "p".
    std::string tag = "p";
    bool destroyInUpdate = false;

protected:
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override {
        calls.push_back(tag + ".Update");
        // Asks for the owner's destruction from inside the running frame, the case in which
        // references must stay valid until the frame ends.
        if (destroyInUpdate) Engine::Get().Destroy(gameObject());
    }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

// Inherits its Update: the frame must still call it.
class DerivedProbe final : public Probe {
    ENGINE_COMPONENT(DerivedProbe)
};

// Fails in Start, to show that one component's exception does not stop the others from running.
class Thrower : public Component {
    ENGINE_COMPONENT(Thrower)
protected:
    void Start() override { throw std::runtime_error("boom"); }
};

using Calls = std::vector<std::string>;

class LifecycleTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { calls.clear(); }
};

TEST_F(LifecycleTest, OrderFromCreationToDestroy) {
    auto& go = GameObject::Create("A");
    go.AddComponent<Probe>();
    EXPECT_EQ(calls, (Calls{"p.Awake", "p.OnEnable"}));
    // Start runs once, in the first frame and ahead of the first Update; the second frame adds
    // only another Update.
    Frames(2);
    EXPECT_EQ(calls, (Calls{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update"}));
    calls.clear();
    engine.Destroy(go);
    EXPECT_TRUE(calls.empty()) << "destroy waits for the end of the frame";
    // The object is still updated in the frame that destroys it, which is why Update comes before
    // OnDisable and OnDestroy.
    Frames();
    EXPECT_EQ(calls, (Calls{"p.Update", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, AnInheritedUpdateRunsAndTypesMatchExactlyOrByBase) {
    auto& go = GameObject::Create("A");
    go.AddComponent<DerivedProbe>().tag = "d";
    Frames();
    // Only the last entry is checked, because the earlier Awake was logged before the tag became
    // "d".
    EXPECT_EQ(calls.back(), "d.Update");
    EXPECT_NE(go.GetComponent<DerivedProbe>(), nullptr);
    EXPECT_NE(go.GetComponent<Probe>(), nullptr) << "a base type finds its subclasses";
    EXPECT_EQ(go.GetComponent<Thrower>(), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnlyWhenActivated) {
    auto& parent = GameObject::Create("Parent");
    parent.SetActive(false);
    auto& child = GameObject::Create("Child", &parent);
    // The parent is inactive, so Awake has not run yet and the tag is in place for each later
    // entry.
    child.AddComponent<Probe>().tag = "c";
    Frames();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(calls, (Calls{"c.Awake", "c.OnEnable"}));
    // Off and on again before any frame: OnDisable and OnEnable repeat, Awake does not, and Start
    // still waits for the next frame.
    parent.SetActive(false);
    parent.SetActive(true);
    Frames();
    EXPECT_EQ(calls, (Calls{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start", "c.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotRun) {
    auto& go = GameObject::Create("A");
    // Keeps AddComponent from waking the probe, so it can be disabled before its first OnEnable.
    // Activating the object then gives Awake alone.
    go.SetActive(false);
    auto& probe = go.AddComponent<Probe>();
    probe.SetEnabled(false);
    go.SetActive(true);
    Frames();
    EXPECT_EQ(calls, (Calls{"p.Awake"}));
    probe.SetEnabled(true);
    Frames();
    EXPECT_EQ(calls, (Calls{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(LifecycleTest, RefsReadNullOnlyAfterTheDeferredDestroy) {
    auto& go = GameObject::Create("A");
    auto& probe = go.AddComponent<Probe>();
    Ref<GameObject> object(&go);
    Ref<Probe> component(&probe);
    // The request comes from Update, so both references are still set when the frame starts and
    // must read null once it is over.
    probe.destroyInUpdate = true;
    Frames();
    EXPECT_FALSE(object) << "destroyed at the end of the frame it was asked in";
    EXPECT_FALSE(component);
    EXPECT_EQ(object, nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    auto& go = GameObject::Create("A");
    auto& probe = go.AddComponent<Probe>();
    engine.Destroy(probe);
    // The component can still be found until the frame ends; the same lookup after Frames gives
    // null while the object lives on.
    EXPECT_EQ(go.GetComponent<Probe>(), &probe);
    Frames();
    EXPECT_EQ(go.GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(&go));
    EXPECT_EQ(calls.back(), "p.OnDestroy");
}

TEST_F(LifecycleTest, ExceptionInALifecycleStepIsLoggedAndContained) {
    auto& go = GameObject::Create("A");
    go.AddComponent<Thrower>();
    go.AddComponent<Probe>();
    Frames(2);
    EXPECT_TRUE(Log::Contains("Thrower.Start failed: boom"));
    // Two frames give two updates, so the failed Start on the same object cost the probe nothing,
    // in that frame or the next.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.Update"), 2);
}

TEST_F(LifecycleTest, FindByPathAndType) {
    auto& canvas = GameObject::Create("Canvas");
    auto& header = GameObject::Create("Header", &canvas);
    auto& text = GameObject::Create("Text", &header);
    auto& probe = text.AddComponent<Probe>();
    EXPECT_EQ(canvas.Find("Header/Text"), &text);
    EXPECT_EQ(canvas.Find("Header/Missing"), nullptr);
    EXPECT_EQ(engine.FindByPath("Canvas/Header/Text"), &text);
    EXPECT_EQ(text.Path(), "Canvas/Header/Text");
    EXPECT_EQ(engine.FindObjectOfType<Probe>(), &probe);
    // Switching off an ancestor hides the text and its probe from both searches by default;
    // passing true brings the probe back.
    header.SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Probe>(true), &probe);
    EXPECT_EQ(engine.FindByPath("Canvas/Header/Text"), nullptr);
}

// Under an object switched off by itself nothing is active, wherever the tree goes: copied, moved into the
// world from a template, or with its ancestors switched off and on. Only switching the object itself on
// wakes what is under it.
TEST_F(LifecycleTest, WhatIsUnderAnObjectSwitchedOffStaysOffWhereverTheTreeGoes) {
    // Off is the only object switched off by itself. Inner and Leaf are active on their own and
    // inactive only through it, and the tag set here is copied along, so each copy logs as "leaf".
    Templates::Register("Prefabs/Test/Folded", [](GameObject& root) {
        auto& off = GameObject::Create("Off", &root);
        off.SetActive(false);
        GameObject::Create("Leaf", &GameObject::Create("Inner", &off)).AddComponent<Probe>().tag = "leaf";
    });
    GameObject* prototype = engine.templates().Load("Prefabs/Test/Folded");
    ASSERT_NE(prototype, nullptr);
    auto& world = GameObject::Create("World");
    struct Case {
        std::string name;
        std::function<GameObject&()> make;
    };
    const std::vector<Case> cases = {
        {"a copy in the world", [&]() -> GameObject& { return engine.Instantiate(*prototype, &world); }},
        {"a copy made outside the world, then moved in",
         [&]() -> GameObject& {
             // Using the prototype as parent keeps the copy outside the world. Moving it out
             // afterwards also leaves the prototype without an extra child, which the next case
             // would otherwise copy too.
             auto& copy = engine.Instantiate(*prototype, prototype);
             EXPECT_FALSE(copy.Find("Off/Inner/Leaf")->IsInWorld());
             EXPECT_FALSE(copy.Find("Off/Inner/Leaf")->activeInHierarchy());
             copy.SetParent(&world);
             return copy;
         }},
        {"a copy whose parent is switched off and on",
         [&]() -> GameObject& {
             auto& copy = engine.Instantiate(*prototype, &world);
             // Switching an ancestor back on walks down the tree again; that walk must stop at Off
             // and not wake the leaf.
             world.SetActive(false);
             world.SetActive(true);
             return copy;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous case logged, so each case is compared from an empty list.
        calls.clear();
        GameObject& copy = c.make();
        GameObject& leaf = *copy.Find("Off/Inner/Leaf");
        EXPECT_TRUE(leaf.IsInWorld());
        EXPECT_FALSE(leaf.activeInHierarchy());
        EXPECT_FALSE(copy.Find("Off/Inner")->activeInHierarchy());
        // Runs a frame to show that no Start or Update reaches the leaf either, not just that
        // Awake was held back.
        Frames();
        EXPECT_TRUE(calls.empty());

        copy.Find("Off")->SetActive(true);
        EXPECT_TRUE(leaf.IsLive());
        EXPECT_EQ(calls, (Calls{"leaf.Awake", "leaf.OnEnable"}));
        copy.Find("Off")->SetActive(false);
        EXPECT_FALSE(leaf.activeInHierarchy());
        EXPECT_EQ(calls.back(), "leaf.OnDisable");
        // Removes the copy at once and not at the end of a frame, so the next case starts without
        // it under World.
        engine.DestroyImmediate(copy);
    }
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    auto& hidden = GameObject::Create("Hidden");
    hidden.SetActive(false);
    auto& go = GameObject::Create("A");
    go.AddComponent<Probe>();
    // Takes effect inside the call: no frame runs in this test, yet OnDisable is logged here and
    // OnEnable on the way back to the root.
    go.SetParent(&hidden);
    EXPECT_EQ(calls.back(), "p.OnDisable");
    EXPECT_EQ(hidden.GetChild(0), &go);
    go.SetParent(nullptr);
    EXPECT_EQ(calls.back(), "p.OnEnable");
}

}  // namespace
