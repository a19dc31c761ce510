/*
 * Keeps a label in step with the number of writes in the outbox. Waking finds the label, wires the
 * tap and subscribes to the outbox; both the subscription and the first showing end in Refresh,
 * which sets the text and toggles the whole object. The subscription's id is held until
 * destruction gives it back.
 */
#include "templates/outbox/OutboxCountLink.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "outbox/Outbox.h"
#include "outbox/screen/MenuOutbox.h"

namespace korvane::main {

std::string OutboxCountLink::CountText(size_t count) {
    return std::to_string(count) + " data menunggu dikirim";
}

// Wired at creation rather than at the first frame: a line hidden from the start never gets one.
void OutboxCountLink::Awake() {
    if (!countTxt) {
        engine::GameObject* label = gameObject().Find(kTextPath);
        countTxt = label ? label->GetComponent<engine::ui::Text>() : nullptr;
    }
    if (auto* button = GetComponent<engine::ui::Button>())
        button->onClick.AddListener([] { MenuOutbox::Open(); });
    if (Outbox* outbox = Outbox::Instance()) {
        outbox_ = outbox;
        engine::Ref<OutboxCountLink> self(this);
        changedListener_ = outbox->onChanged.AddListener([self] {
            if (self) self->Refresh();
        });
    }
    Refresh();
}

void OutboxCountLink::OnDestroy() {
    if (outbox_) outbox_->onChanged.RemoveListener(changedListener_);
}

void OutboxCountLink::Refresh() {
    // No outbox counts as 0, which hides the line just as an empty one does.
    const size_t count = outbox_ ? outbox_->Count() : 0;
    if (countTxt) countTxt->SetText(CountText(count));
    gameObject().SetActive(count > 0);
}

}  // namespace korvane::main
