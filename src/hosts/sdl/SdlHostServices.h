#pragma once
// The engine's host services in a window: the system clipboard and the desktop's URL opener. Opened URLs
// are logged and recorded as well, since the desktop cannot tell whether anything opened them.

#include <string>

#include "engine/Application.h"

namespace hosts {

class SdlHostServices final : public engine::HostServices {
public:
    void OpenURL(const std::string& url) override;
    void SetClipboard(const std::string& text) override;
    std::string GetClipboard() override;
};

}  // namespace hosts
