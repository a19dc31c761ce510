#pragma once
// The registration panel open on a sheet over a screen, against a scripted back-end and regional service,
// with the real templates; helpers to answer the requests and pick options the way a user taps them.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "fixtures/RunnerFixture.h"
#include "sales/registration/PopupSubMenuContentOutletCreate.h"
#include "shell/DataMenu.h"
#include "shell/panels/PopupSubMenuManager.h"
#include "templates/Registry.h"

namespace registration_test {

using korvane::main::PopupSubMenuContentOutletCreate;

class OutletCreateFixture : public net_test::RunnerFixture {
protected:
    static constexpr const char* kRegional = "https://regions.example.com/v1";

    static void SetUpTestSuite() {
        templates::RegisterAll();
        RunnerFixture::SetUpTestSuite();
    }
    void SetUp() override {
        RunnerFixture::SetUp();
        korvane::main::Server::Configure({kBase, kCredential, kRegional, "K3y"});
        korvane::main::Account::SetUsername("sales1");
        Open();
    }

    // Opens a fresh copy of the registration panel; the previous one (if any) is closed first.
    void Open() {
        auto* sheet = korvane::main::PopupSubMenuManager::Instance();
        ASSERT_NE(sheet, nullptr);
        while (sheet->Depth() > 0) {
            sheet->Hide();
            Frames(30);
        }
        engine::GameObject* prototype = engine->templates().Load(PopupSubMenuContentOutletCreate::kTemplate);
        ASSERT_NE(prototype, nullptr);
        sheet->Show(prototype->GetComponent<PopupSubMenuContentOutletCreate>());
        Frames(30);
        form = engine->FindObjectOfType<PopupSubMenuContentOutletCreate>();
        ASSERT_NE(form, nullptr);
    }

    // Stores a position as the map picker does and brings the form back to the front.
    void StorePosition(const std::string& coordinate) {
        korvane::main::DataMenu::Instance().AddDataCacheMenu("MenuOrders.create.coordinate", coordinate);
        form->gameObject().SetActive(false);
        form->gameObject().SetActive(true);
        Frames();
    }

    std::string RegionAnswer(const std::vector<std::pair<std::string, std::string>>& entries) const {
        std::string data;
        for (auto& [id, name] : entries)
            data +=
                std::string(data.empty() ? "" : ",") + R"({"id":")" + id + R"(","name":")" + name + R"("})";
        return R"({"status":"success","message":"ok","data":[)" + data + "]}";
    }
    // Answers the last request and lets the picker open.
    void AnswerLast(const std::string& body) {
        http->Answer(http->sent.size() - 1, 200, body);
        Frames(30);
    }
    // Taps the option row named `key` (the lower-cased text) in the open picker.
    void Pick(const std::string& key) {
        engine::GameObject* row = nullptr;
        engine->ForEachRoot([&](engine::GameObject& root) {
            if (!row) row = FindNamed(root, key);
        });
        ASSERT_NE(row, nullptr) << "no option " << key;
        row->GetComponent<engine::ui::Button>()->Click();
        Frames(30);
    }
    void Type(engine::ui::InputField* field, const std::string& text) { field->SetText(text); }

    std::string Shown(const char* rowPath) const {
        engine::GameObject* value = form->gameObject().Find(rowPath);
        return value && value->activeSelf() ? value->GetComponent<engine::ui::Text>()->text()
                                            : "<placeholder>";
    }

    PopupSubMenuContentOutletCreate* form = nullptr;

private:
    static engine::GameObject* FindNamed(engine::GameObject& object, const std::string& name) {
        if (object.activeInHierarchy() && object.name() == name && object.GetComponent<engine::ui::Button>())
            return &object;
        for (size_t i = 0; i < object.childCount(); ++i)
            if (auto* found = FindNamed(*object.GetChild(i), name)) return found;
        return nullptr;
    }
};

}  // namespace registration_test
