/*
 * Checks that child lists and the per-frame update order stay right while objects are moved,
 * reordered, switched off and destroyed. The first test compares names and sibling indices after
 * bulk changes at the front of a long list. The second gives each object a Recorder that appends
 * its name to one shared list, so that list is the order in which the frame visited the tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/EngineFixture.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

class Recorder final : public Component {
    ENGINE_COMPONENT(Recorder)
public:
    // Update dereferences this without a check, so it must be set before the first frame runs.
    Names* log = nullptr;

protected:
    void Update() override { log->push_back(gameObject().name()); }
};

class HierarchyTest : public testing_support::EngineFixture {
protected:
    static Names NamesOf(const GameObject& parent) {
        Names names;
        for (auto& child : parent.children()) names.push_back(child->name());
        return names;
    }
    static Names Range(int from, int to) {
        Names names;
        for (int i = from; i < to; ++i) names.push_back(std::to_string(i));
        return names;
    }
};

TEST_F(HierarchyTest, ChildrenKeepTheirOrderWhileManyMoveOrDieFromTheFront) {
    auto& source = GameObject::Create("Source");
    auto& target = GameObject::Create("Target");
    for (int i = 0; i < 100; ++i) GameObject::Create(std::to_string(i), &source);

    // Each move takes child 0 afresh, because the previous move has shifted the rest down: the
    // first takes "0", the next "1", up to "59".
    for (int i = 0; i < 60; ++i) source.GetChild(0)->SetParent(&target);
    EXPECT_EQ(NamesOf(source), Range(60, 100));
    EXPECT_EQ(NamesOf(target), Range(0, 60));
    EXPECT_EQ(source.childCount(), 40u);
    EXPECT_EQ(source.GetChild(0)->name(), "60");
    EXPECT_EQ(source.children().back()->name(), "99");
    // Names no longer equal indices: 60 children left the front, so "70" now sits at 70 - 60 = 10.
    EXPECT_EQ(source.Find("70")->GetSiblingIndex(), 10u);
    EXPECT_EQ(source.Find("70")->parent(), &source);

    // In the middle, at the back and around the gap the moves left.
    source.Find("75")->SetParent(&target);
    source.Find("99")->SetAsFirstSibling();
    GameObject::Create("new", &source);
    Names expected{"99"};
    // Expected order is "99", then 60 to 98 without 75, then "new": 1 + 38 + 1 = 40 children.
    for (int i = 60; i < 99; ++i)
        if (i != 75) expected.push_back(std::to_string(i));
    expected.push_back("new");
    EXPECT_EQ(NamesOf(source), expected);
    EXPECT_EQ(target.children().back()->name(), "75");

    // Deferred destroys in order empty the front; what stays keeps its order and its indices.
    for (int i = 60; i < 90; ++i)
        if (i != 75) engine.Destroy(*source.Find(std::to_string(i)));
    Frames();
    EXPECT_EQ(NamesOf(source), (Names{"99", "90", "91", "92", "93", "94", "95", "96", "97", "98", "new"}));
    EXPECT_EQ(source.Find("new")->GetSiblingIndex(), 10u);
    EXPECT_EQ(source.GetChild(11), nullptr);
}

TEST_F(HierarchyTest, TheFrameUpdatesInTreeOrderAfterEveryKindOfChange) {
    Names updates;
    auto& root = GameObject::Create("Root");
    auto add = [&](const char* name, GameObject* parent) -> GameObject& {
        auto& object = GameObject::Create(name, parent);
        object.AddComponent<Recorder>().log = &updates;
        return object;
    };
    GameObject& a = add("a", &root);
    GameObject& b = add("b", &root);
    GameObject& c = add("c", &b);
    // Clears the log, runs one frame and returns a copy of the list, so each check sees that frame
    // alone.
    auto frame = [&] {
        updates.clear();
        Frames();
        return updates;
    };
    EXPECT_EQ(frame(), (Names{"a", "b", "c"}));
    EXPECT_EQ(frame(), (Names{"a", "b", "c"})) << "a quiet frame";

    b.SetAsFirstSibling();
    EXPECT_EQ(frame(), (Names{"b", "c", "a"}));
    c.SetParent(&a);
    EXPECT_EQ(frame(), (Names{"b", "a", "c"}));
    // Also silences c, which was moved under a just before.
    a.SetActive(false);
    EXPECT_EQ(frame(), Names{"b"});
    a.SetActive(true);
    b.GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_EQ(frame(), (Names{"a", "c"}));
    // Switching off a component does not switch off its object, so children of b still update, and
    // they do so at b's place ahead of a.
    add("d", &b);  // under b, whose own recorder is off
    EXPECT_EQ(frame(), (Names{"d", "a", "c"}));
    engine.Destroy(*a.GetComponent<Recorder>());
    // The destroy takes effect at the end of this frame, in which the recorder may still run; only
    // the next frame is compared.
    Frames();
    EXPECT_EQ(frame(), (Names{"d", "c"}));
}

}  // namespace
