/*
 * Connects the widgets of one scene to a scrolling list of cards. Start hooks up the listeners and
 * then fills the list through AddCard, the same path OnAdd takes for a typed title. Widget
 * references are tested before use, so a scene that leaves some of them unset still starts.
 */
#include "templates/ShowcaseScreen.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "templates/ShowcaseCard.h"

namespace templates {

namespace ui = engine::ui;

namespace {

void SetChildText(engine::GameObject& parent, std::string_view path, const std::string& text) {
    engine::GameObject* child = parent.Find(path);
    if (auto* label = child ? child->GetComponent<ui::Text>() : nullptr) label->SetText(text);
}

}  // namespace

void ShowcaseScreen::Start() {
    MenuBehaviour::Start();
    // The listeners capture this Ref and test it on each call, so one that fires after the Ref has
    // become empty does nothing.
    engine::Ref<ShowcaseScreen> self(this);
    if (add)
        add->onClick.AddListener([self] {
            if (self) self->OnAdd();
        });
    if (quit)
        quit->onClick.AddListener([self] {
            if (self) self->PopupWindow("Keluar dari Aplikasi", "Tutup aplikasi?", std::nullopt, true, false);
        });
    if (thumbnails)
        thumbnails->onValueChanged.AddListener([self](bool on) {
            if (self) self->ShowThumbnails(on);
        });
    if (status)
        status->onValueChanged.AddListener([self](int) {
            if (self && self->statusText) self->statusText->SetText(self->StatusName());
        });
    if (statusText) statusText->SetText(StatusName());
    for (int i = 1; i <= initialCards; ++i) {
        // For i = 7 this gives "Outlet 07" at "Jl. Merdeka No. 49, Jakarta".
        std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        AddCard("Outlet " + number, "Jl. Merdeka No. " + std::to_string(i * 7) + ", Jakarta");
    }
}

engine::GameObject* ShowcaseScreen::AddCard(const std::string& title, const std::string& subtitle) {
    engine::Engine& engine = engine::Engine::Get();
    engine::GameObject* prototype = engine.templates().Load(ShowcaseCard::kPath);
    if (!prototype || !content) {
        engine::Log::Warning("ShowcaseScreen: no card template or no list to put cards in");
        return nullptr;
    }
    engine::GameObject& card = engine.Instantiate(*prototype, content.Get());
    // Numbered, so that every card has a path of its own.
    size_t number = content->childCount();
    // The count is taken after Instantiate, so it includes the new card: the first is "Card 01"
    // and the tenth "Card 10".
    card.SetName((number < 10 ? "Card 0" : "Card ") + std::to_string(number));
    SetChildText(card, "Title", title);
    SetChildText(card, "Subtitle", subtitle);
    // A card added while the toggle is off must start without its thumbnail, because
    // ShowThumbnails only reaches cards that exist when the toggle changes.
    if (engine::GameObject* thumb = card.Find("Thumb"); thumb && thumbnails)
        thumb->SetActive(thumbnails->isOn());
    return &card;
}

void ShowcaseScreen::OnAdd() {
    ++added_;
    std::string title = input ? input->text() : std::string();
    // Every press counts, also one with a typed title: a typed title first and an empty field next
    // gives "Kartu baru 2".
    if (title.empty()) title = "Kartu baru " + std::to_string(added_);
    AddCard(title, "Status: " + StatusName());
    if (input) input->SetText("");
    StartRoutine(ScrollToEnd());
}

void ShowcaseScreen::ShowThumbnails(bool on) {
    if (!content) return;
    for (auto& card : content->children())
        if (engine::GameObject* thumb = card->Find("Thumb")) thumb->SetActive(on);
}

std::string ShowcaseScreen::StatusName() const {
    // With no options there is nothing to index, so the status reads as empty text.
    if (!status || status->options.empty()) return "";
    return status->options[static_cast<size_t>(status->value())].text;
}

engine::Routine ShowcaseScreen::ScrollToEnd() {
    co_await engine::NextFrame{};
    // Tested after the wait, as the reference may have become empty in the meantime; 0 is the end
    // of the list.
    if (scroll) scroll->SetVerticalNormalizedPosition(0);
}

}  // namespace templates
