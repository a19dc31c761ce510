/*
 * Keeps two in-memory maps, one for texts and one for callbacks, behind a single instance found or
 * created on demand. The plain methods are shorthand for the V2 ones, with the key doubling as
 * label or action type. Reading leaves an entry in place; it stays until it is overwritten,
 * removed or cleared.
 */
#include "shell/DataMenu.h"

#include "engine/Engine.h"

namespace korvane::main {

engine::Ref<DataMenu>& DataMenu::Remembered() {
    static engine::Ref<DataMenu> remembered;
    return remembered;
}

DataMenu& DataMenu::Instance() {
    auto& remembered = Remembered();
    // The Ref comes back null once the object is destroyed, and then the search and, if needed,
    // the creation run again.
    if (DataMenu* alive = remembered.Get()) return *alive;
    auto& engine = engine::Engine::Get();
    DataMenu* found = engine.FindObjectOfType<DataMenu>();
    if (!found) {
        auto& object = engine::GameObject::Create("DataMenu");
        engine.DontDestroyOnLoad(object);
        found = &object.AddComponent<DataMenu>();
    }
    remembered = found;
    return *found;
}

void DataMenu::ClearCacheMenu() {
    dataCacheMenuV2.clear();
    actionCacheMenuV2.clear();
}

void DataMenu::AddDataCacheMenu(const std::string& key, const std::string& value) {
    AddDataCacheMenuV2(key, key, value);
}

std::string DataMenu::GetDataCacheMenu(const std::string& key) const {
    return GetDataCacheMenuV2(key).second;
}

void DataMenu::AddDataCacheMenuV2(const std::string& key, const std::string& label,
                                  const std::string& value) {
    dataCacheMenuV2[key] = {label, value};
}

std::pair<std::string, std::string> DataMenu::GetDataCacheMenuV2(const std::string& key) const {
    auto it = dataCacheMenuV2.find(key);
    // A missing key gives two empty strings, the same as a stored empty text, so callers such as
    // MenuBehaviour::Start take an empty value as nothing stored.
    return it == dataCacheMenuV2.end() ? std::pair<std::string, std::string>{} : it->second;
}

void DataMenu::RemoveDataCacheMenuV2(const std::string& key) { dataCacheMenuV2.erase(key); }

void DataMenu::AddActionCacheMenu(const std::string& key, Callback callback) {
    AddActionCacheMenuV2(key, key, std::move(callback));
}

DataMenu::Callback DataMenu::GetActionCacheMenu(const std::string& key) const {
    return GetActionCacheMenuV2(key).second;
}

void DataMenu::AddActionCacheMenuV2(const std::string& key, const std::string& actionType,
                                    Callback callback) {
    actionCacheMenuV2[key] = {actionType, std::move(callback)};
}

std::pair<std::string, DataMenu::Callback> DataMenu::GetActionCacheMenuV2(const std::string& key) const {
    auto it = actionCacheMenuV2.find(key);
    // A missing key gives an empty std::function; calling that throws std::bad_function_call, so
    // test it first.
    return it == actionCacheMenuV2.end() ? std::pair<std::string, Callback>{} : it->second;
}

void DataMenu::RemoveActionCacheMenuV2(const std::string& key) { actionCacheMenuV2.erase(key); }

}  // namespace korvane::main
