#include "net/ErrorHandler.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace quil {

std::string ErrorHandler::StripQuery(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

void ErrorHandler::Record(const std::string& url, const std::string& errorCode,
                          const std::string& errorMessage, const std::string& sceneName,
                          const std::string& callerObject) {
    auto& app = engine::Engine::Get().application();
    engine::Log::Debug(sceneName + "/" + callerObject + " | " + app.systemDescription() + "/AppVersion." +
                       app.version() + " | " + errorMessage + ":" + errorCode + " | url:\"" +
                       StripQuery(url) + "\"");
}

}  // namespace quil
