#pragma once
// The process-wide text cache through which one screen hands short texts (a title, a message, a record as
// JSON) to the next, and the screen's notice type. One instance, kept across scene loads.

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "shell/SceneEnum.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class DataMenu : public quil::CustomBehaviour {
    ENGINE_COMPONENT(DataMenu)
public:
    using Callback = std::function<void(const std::map<std::string, std::string>&)>;

    // The remembered instance, else one among the loaded objects, else a new persistent "DataMenu" object.
    static DataMenu& Instance();

    SceneEnum MenuType = SceneEnum::None;

    void ClearCacheMenu();
    void AddDataCacheMenu(const std::string& key, const std::string& value);
    std::string GetDataCacheMenu(const std::string& key) const;
    void AddDataCacheMenuV2(const std::string& key, const std::string& label, const std::string& value);
    std::pair<std::string, std::string> GetDataCacheMenuV2(const std::string& key) const;
    void RemoveDataCacheMenuV2(const std::string& key);

    void AddActionCacheMenu(const std::string& key, Callback callback);
    Callback GetActionCacheMenu(const std::string& key) const;
    void AddActionCacheMenuV2(const std::string& key, const std::string& actionType, Callback callback);
    std::pair<std::string, Callback> GetActionCacheMenuV2(const std::string& key) const;
    void RemoveActionCacheMenuV2(const std::string& key);

private:
    std::map<std::string, std::pair<std::string, std::string>> dataCacheMenuV2;
    std::map<std::string, std::pair<std::string, Callback>> actionCacheMenuV2;

    static engine::Ref<DataMenu>& Remembered();
};

}  // namespace korvane::main
