#pragma once
// The option picker on its real template in an interface fixture, with rows built from the option template
// as callers build them, and helpers that read back what the list shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "fixtures/UiFixture.h"
#include "templates/ui/SelectionTemplates.h"
#include "ui/SelectionManager.h"
#include "ui/SelectionOptions.h"

namespace picker_test {

namespace eui = engine::ui;
using quil::ui::SelectionManager;
using quil::ui::SelectionOptions;
using Names = std::vector<std::string>;

// Counted from a Show or Hide between frames (or from the frame of the tap that asked for it). The first
// frame ends the one-frame wait (the layout fix, or the rows' removal) and takes the first step of the scale;
// the scale's 15 (0.25 s) or 9 (0.15 s) steps are followed by a frame in which its clock reaches the end
// and one in which the end callback runs.
constexpr int kFramesToOpen = 17;
constexpr int kFramesToClose = 11;

class SelectionManagerTest : public ui_test::UiFixture {
protected:
    SelectionManagerTest() {
        templates::RegisterSelectionTemplates();
        picker = SelectionManager::Instance();
        Frames();
    }

    // Rows as a caller builds them: from the option template under its own screen, each with its handler.
    SelectionOptions Options(const Names& names) {
        SelectionOptions options;
        auto* prototype = engine.templates().Load(templates::kSelectionOptionPath);
        for (const std::string& name : names) {
            engine::GameObject& row = engine.Instantiate(*prototype, canvas);
            row.Find("PanelText/Label1")->GetComponent<eui::Text>()->SetText(name);
            engine::GameObject* self = &row;
            row.GetComponent<eui::Button>()->onClick.AddListener([this, name, self] {
                chosen.push_back(name);
                shownWhenChosen = picker->IsShowUp();
                removedWhenChosen = self->IsDestroyPending();
            });
            EXPECT_TRUE(options.Add(name, &row));
        }
        return options;
    }
    void Open(const std::string& title, const Names& names, bool disableOutside = true) {
        picker->Show(title, Options(names), disableOutside, true);
        Frames(kFramesToOpen);
        ASSERT_TRUE(picker->IsShowUp());
    }
    std::string Label(const engine::GameObject& row) const {
        auto* label = row.Find("PanelText/Label1");
        return label ? label->GetComponent<eui::Text>()->text() : row.name();
    }
    // The labels of the rows the list shows, top to bottom.
    Names Listed() const {
        Names names;
        for (auto& row : picker->parentList->children())
            if (row->activeSelf() && !row->IsDestroyPending()) names.push_back(Label(*row));
        return names;
    }
    engine::GameObject* Row(const std::string& label) const {
        for (auto& row : picker->parentList->children())
            if (Label(*row) == label) return row.get();
        return nullptr;
    }
    engine::Vector2 Centre(const engine::GameObject& object) const {
        return object.transform().WorldRect().center();
    }
    engine::GameObject& Panel() const { return *picker->gameObject().Find("Popup/PanelPopup"); }
    float Height() const { return Panel().transform().localScale().y; }
    bool Open() const { return picker->popup->activeSelf(); }

    SelectionManager* picker = nullptr;
    Names chosen;
    bool shownWhenChosen = false;
    bool removedWhenChosen = false;
};

}  // namespace picker_test
