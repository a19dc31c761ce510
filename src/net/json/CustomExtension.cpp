#include "net/json/CustomExtension.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace korvane::main {

void CustomExtension::SetLeft(engine::RectTransform& rt, float left) {
    rt.SetOffsetMin({left, rt.offsetMin().y});
}

void CustomExtension::SetRight(engine::RectTransform& rt, float right) {
    rt.SetOffsetMax({-right, rt.offsetMax().y});
}

void CustomExtension::SetTop(engine::RectTransform& rt, float top) {
    rt.SetOffsetMax({rt.offsetMax().x, -top});
}

void CustomExtension::SetBottom(engine::RectTransform& rt, float bottom) {
    rt.SetOffsetMin({rt.offsetMin().x, bottom});
}

void CustomExtension::CopyToClipboard(const std::string& text) {
    if (!engine::Engine::Exists()) {
        engine::Log::Warning("CopyToClipboard: no engine is running");
        return;
    }
    engine::Engine::Get().application().SetClipboard(text);
    engine::Log::Debug("Text copied!");
}

void CustomExtension::ReportReadFailure(std::string_view type, std::string_view reason) {
    std::string line = "FromJson<";
    line += type;
    line += ">: ";
    line += reason;
    engine::Log::Warning(line);
}

}  // namespace korvane::main
