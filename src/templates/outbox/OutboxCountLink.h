#pragma once
// A line that counts the signed-in user's writes still waiting on this device ("3 data menunggu dikirim")
// and opens the outbox screen when tapped. Its object is hidden while nothing waits, and it follows every
// change of the outbox.

#include <cstddef>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace korvane::main {

class Outbox;

class OutboxCountLink : public engine::Component {
    ENGINE_COMPONENT(OutboxCountLink)
public:
    static constexpr const char* kTextPath = "Text";

    // The label; its own child "Text" when not preset.
    engine::Ref<engine::ui::Text> countTxt;

    static std::string CountText(size_t count);

    // Shows the count now, or hides the line at none.
    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<Outbox> outbox_;
    engine::Event<>::ListenerId changedListener_ = 0;
};

}  // namespace korvane::main
