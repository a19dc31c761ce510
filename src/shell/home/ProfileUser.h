#pragma once
// The signed-in user's data as a list of key and value rows, made when the list starts.

#include <string>

#include "engine/GameObject.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class ProfileUser : public quil::CustomBehaviour {
    ENGINE_COMPONENT(ProfileUser)
public:
    static constexpr const char* kItemTemplate = "Prefabs/ListItem/ProfileItem";

    engine::Ref<engine::GameObject> profileItemPrefab;  // a row with child texts "Key" and "Value"
    engine::Ref<engine::GameObject> parentList;         // this object when not preset

    // One row named after `key` under parentList; nullptr (logged) without a row template.
    engine::GameObject* CreateItem(const std::string& key, const std::string& value);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace korvane::main
