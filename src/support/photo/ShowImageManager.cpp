/*
 * Fills in the texts, waits for the image to load or fail, and only then slides the sheet in. Show
 * raises showCount_ and starts Showing, which keeps its own copy of the number; once a newer Show
 * has raised it, the older one neither touches the image nor slides in. Hide runs the caller's
 * callback at once and empties the sheet after the slide-out.
 */
#include "support/photo/ShowImageManager.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "support/download/FileLoader.h"

namespace korvane::main {
namespace {

engine::Ref<ShowImageManager> remembered;

engine::Ref<engine::GameObject> At(engine::GameObject& root, const char* path) { return root.Find(path); }

}  // namespace

ShowImageManager* ShowImageManager::Instance() {
    if (remembered) return remembered.Get();
    engine::Engine& e = engine::Engine::Get();
    if (auto* found = e.FindObjectOfType<ShowImageManager>(true)) {
        remembered = found;
    } else if (engine::GameObject* prototype = e.templates().Load(kTemplate)) {
        engine::GameObject& made = e.Instantiate(*prototype);
        e.DontDestroyOnLoad(made);
        remembered = made.GetComponent<ShowImageManager>();
    }
    if (!remembered) engine::Log::Error(std::string("ShowImageManager: no viewer in ") + kTemplate);
    return remembered.Get();
}

void ShowImageManager::Awake() {
    PhotoSheet::Awake();
    if (!parentTitle) parentTitle = At(gameObject(), "PanelPopup/PanelTitle");
    if (!parentImage) parentImage = At(gameObject(), "PanelPopup/PanelImage");
    if (!parentMessage) parentMessage = At(gameObject(), "PanelPopup/PanelMessage");
    if (!parentButton) parentButton = At(gameObject(), "PanelPopup/PanelButton");
}

engine::ui::Text* ShowImageManager::LabelIn(engine::GameObject* parent) {
    return parent ? parent->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

void ShowImageManager::Show(const std::string& title, const std::string& message, const std::string& filePath,
                            const std::function<void()>& closeCallback) {
    auto fill = [](engine::GameObject* parent, const std::string& text) {
        if (!parent) return;
        // An empty text hides its whole block, and the label is still set so that the previous
        // text does not linger.
        parent->SetActive(!text.empty());
        if (auto* label = LabelIn(parent)) label->SetText(text);
    };
    fill(parentTitle.Get(), title);
    fill(parentMessage.Get(), message);

    engine::Ref<ShowImageManager> self(this);
    auto close = [self, closeCallback] {
        if (self) self->Hide(closeCallback);
    };
    if (parentButton)
        if (auto* button = parentButton->GetComponentInChildren<engine::ui::Button>(true)) {
            // The viewer is reused, so the close handler of the previous Show has to go or its
            // callback would run again.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(close);
        }
    if (outsidePopupBtn) {
        outsidePopupBtn->onClick.RemoveAllListeners();
        outsidePopupBtn->onClick.AddListener(close);
        // Switched on here already, since SlideIn runs only after the image has answered.
        outsidePopupBtn->gameObject().SetActive(true);
    }
    // Raised before the routine starts, because Showing copies the value as its own number. If one
    // Show gets 1 and the next 2, the answer for the first finds 1 against 2 and is dropped.
    ++showCount_;
    StartRoutine(Showing(filePath));
}

// The path is taken by value so that the coroutine owns it across its suspensions.
engine::Routine ShowImageManager::Showing(std::string filePath) {
    int show = showCount_;
    // Shared with the load callback, which can outlive this routine. With an empty path it starts
    // out true, so the wait below ends at once.
    auto reported = std::make_shared<bool>(filePath.empty());
    if (filePath.empty()) {
        if (parentImage) parentImage->SetActive(false);
    } else {
        engine::GameObject* imageObject = parentImage ? parentImage->Find("Image") : nullptr;
        engine::Ref<engine::ui::Image> image =
            imageObject ? imageObject->GetComponent<engine::ui::Image>() : nullptr;
        engine::Ref<ShowImageManager> self(this);
        // The flag is set before the checks, so the wait of an outdated Show ends too.
        auto loaded = [self, show, reported, image](bool success) {
            *reported = true;
            if (!self || self->showCount_ != show) return;
            if (self->parentImage) self->parentImage->SetActive(true);
            // On failure only the picture inside the panel is hidden; the sheet still comes up
            // with its title and message.
            if (image) image->gameObject().SetActive(success);
        };
        FileLoader::Instance().Load(filePath, image, loaded);
    }
    while (!*reported) co_await engine::NextFrame();
    // Reached after success and failure alike; an outdated Show leaves the slide to the newer one.
    if (show == showCount_) SlideIn();
}

void ShowImageManager::Hide(const std::function<void()>& callback) {
    if (callback) callback();
    engine::Ref<ShowImageManager> self(this);
    // Emptying waits for the end of the slide so that the content stays visible on the way out. A
    // SlideIn that interrupts the slide cancels the emptying as well.
    SlideOut([self] {
        if (!self) return;
        if (auto* label = LabelIn(self->parentTitle.Get())) label->SetText("");
        if (auto* label = LabelIn(self->parentMessage.Get())) label->SetText("");
        if (self->parentImage) self->parentImage->SetActive(false);
    });
}

}  // namespace korvane::main
