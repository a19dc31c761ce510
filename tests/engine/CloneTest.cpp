/*
 * Builds small object trees, copies them with Instantiate and compares the copy with its source.
 * Holder carries the cases that matter: references into and out of the copied tree, a list of
 * references, a plain value and a count of its own Awake calls. The template test goes through
 * Register, Load and Instantiate in that order, because the registered builder is what Load turns
 * into a prototype. The last test checks that event subscriptions stay behind with the source.
 */
#include <gtest/gtest.h>

#include "fixtures/EngineFixture.h"

using namespace engine;

namespace {

class Holder : public Component {
    ENGINE_COMPONENT(Holder)
public:
    Ref<GameObject> label;    // inside the template: follows the copy
    Ref<GameObject> outside;  // outside the template: stays
    std::vector<Ref<Holder>> peers;
    int value = 0;
    // Copied like any other field, so a copy starts from its source's count and not from zero.
    int awakes = 0;

protected:
    void Awake() override { ++awakes; }
};

class CloneTest : public testing_support::EngineFixture {};

TEST_F(CloneTest, CopiesTreeStateAndRemapsInnerReferences) {
    auto& shared = GameObject::Create("Shared");
    auto& row = GameObject::Create("Row");
    auto& text = GameObject::Create("Text", &row);
    auto& hidden = GameObject::Create("Hidden", &row);
    // Switched off before its Holder is added, so that Holder has not woken and the count copied
    // from it is still 0.
    hidden.SetActive(false);
    auto& holder = row.AddComponent<Holder>();
    holder.label = &text;
    holder.outside = &shared;
    holder.value = 7;
    auto& inner = hidden.AddComponent<Holder>();
    // One entry points at a component deeper in the tree and one at the list's own owner, so
    // remapping has to reach into containers and handle a self-reference.
    holder.peers = {Ref<Holder>(&inner), Ref<Holder>(&holder)};
    row.transform().SetAnchoredPosition({10, 20});

    auto& list = GameObject::Create("List");
    auto& copy = engine.Instantiate(row, &list);
    auto* copied = copy.GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, &holder);
    EXPECT_EQ(copy.parent(), &list);
    EXPECT_EQ(copied->label.Get(), copy.Find("Text"));
    EXPECT_EQ(copied->outside.Get(), &shared);
    EXPECT_EQ(copied->value, 7);
    ASSERT_EQ(copied->peers.size(), 2u);
    EXPECT_EQ(copied->peers[0].Get(), copy.Find("Hidden")->GetComponent<Holder>());
    EXPECT_EQ(copied->peers[1].Get(), copied);
    EXPECT_FALSE(copy.Find("Hidden")->activeSelf());
    EXPECT_EQ(copy.transform().anchoredPosition(), (Vector2{10, 20}));
    // The source woke once, so the copy takes over 1 and its own Awake makes it 2.
    EXPECT_EQ(copied->awakes, holder.awakes + 1) << "a copy carries the state and wakes once on its own";
    EXPECT_EQ(copy.Find("Hidden")->GetComponent<Holder>()->awakes, 0);
}

TEST_F(CloneTest, TemplatesAreNeverLiveAndCopiesAre) {
    Templates::Register("Prefabs/Test/Row", [](GameObject& root) {
        auto& text = GameObject::Create("Text", &root);
        root.AddComponent<Holder>().label = &text;
    });
    GameObject* prototype = engine.templates().Load("Prefabs/Test/Row");
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->name(), "Row");
    EXPECT_EQ(engine.templates().Load("Prefabs/Test/Row"), prototype) << "built once";
    EXPECT_FALSE(prototype->IsLive());
    EXPECT_EQ(prototype->GetComponent<Holder>()->awakes, 0);
    // The true argument includes inactive objects, so a null here shows the prototype is left out
    // altogether, not just skipped as inactive.
    EXPECT_EQ(engine.FindObjectOfType<Holder>(true), nullptr) << "templates are not among the loaded objects";

    auto& a = engine.Instantiate(*prototype);
    auto& b = engine.Instantiate(*prototype);
    EXPECT_TRUE(a.IsLive());
    EXPECT_EQ(a.GetComponent<Holder>()->label.Get(), a.Find("Text"));
    EXPECT_EQ(b.GetComponent<Holder>()->label.Get(), b.Find("Text"));
    EXPECT_EQ(engine.templates().Load("Prefabs/Missing"), nullptr);
}

TEST_F(CloneTest, ListenersAreNotCopied) {
    struct Clicky : Component {
        ENGINE_COMPONENT(Clicky)
    public:
        Event<> clicked;
    };
    auto& go = GameObject::Create("B");
    int hits = 0;
    // The listener captures a local by reference; had it been copied, invoking the copy's event
    // would raise hits to 1.
    go.AddComponent<Clicky>().clicked.AddListener([&] { ++hits; });
    auto& copy = engine.Instantiate(go);
    copy.GetComponent<Clicky>()->clicked.Invoke();
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(copy.GetComponent<Clicky>()->clicked.ListenerCount(), 0u);
}

}  // namespace
