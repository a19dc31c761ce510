/*
 * Common tools for screens: loading templates, placing copies of them under a parent, capitalizing
 * text and making a layout recompute. Both CreateObject overloads here end in Copy; the path
 * version loads the template first and returns null when that fails. Only the layout fix spans
 * frames: FixVerticalLayout starts it as a routine on this component, while another routine can
 * await FixingVerticalLayout directly and continue once the flags are restored.
 */
#include "ui/ExtendedBehaviour.h"

#include <cctype>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace quil {
namespace {

// Case changes touch ASCII letters only; other UTF-8 bytes pass through unchanged.
char Upper(char c) { return static_cast<unsigned char>(c) < 0x80 ? static_cast<char>(std::toupper(c)) : c; }
char Lower(char c) { return static_cast<unsigned char>(c) < 0x80 ? static_cast<char>(std::tolower(c)) : c; }

// Works byte by byte, so a word that begins with a non-ASCII letter keeps that letter unchanged
// while the ASCII letters after it are still lower-cased. An empty word stays empty.
std::string CapitalizeWord(std::string_view word) {
    std::string result;
    result.reserve(word.size());
    for (size_t i = 0; i < word.size(); ++i) result += i == 0 ? Upper(word[i]) : Lower(word[i]);
    return result;
}

}  // namespace

engine::GameObject* ExtendedBehaviour::LoadResStatic(const std::string& path) {
    return engine::Engine::Get().templates().Load(path);
}

engine::GameObject& ExtendedBehaviour::Copy(const engine::GameObject& original, engine::GameObject* parent) {
    return engine::Engine::Get().Instantiate(original, parent);
}

engine::GameObject* ExtendedBehaviour::CreateObject(const std::string& path, engine::GameObject* parent) {
    engine::GameObject* original = LoadRes(path);
    return original ? CreateObject(*original, parent) : nullptr;
}

engine::GameObject* ExtendedBehaviour::CreateObject(const engine::GameObject& original,
                                                    engine::GameObject* parent) {
    // Checked before copying, so a refused call leaves no stray object behind.
    if (!parent) {
        engine::Log::Warning("CreateObject: no parent for " + original.name());
        return nullptr;
    }
    engine::GameObject& copy = Copy(original, parent);
    copy.transform().SetPosition(parent->transform().position());
    copy.transform().SetLocalRotationZ(0);
    return &copy;
}

void ExtendedBehaviour::ClearChildren(engine::GameObject* parent) const {
    if (!parent) return;
    auto& engine = engine::Engine::Get();
    // Destruction waits for the end of the frame, so old children are still listed beside any that
    // are added right after this call.
    for (auto& child : parent->children()) engine.Destroy(*child);
}

void ExtendedBehaviour::CopyToClipboard(const std::string& text) const {
    engine::Engine::Get().application().SetClipboard(text);
    engine::Log::Debug("Text copied!");
}

std::string ExtendedBehaviour::Capitalize(const std::string& sentence, bool allWord, char sparator) {
    // Without a separator in the text the result gets none at its end either: "hello" gives
    // "Hello", while "hello WORLD" split at spaces gives "Hello World " with a trailing space.
    if (!allWord || sentence.find(sparator) == std::string::npos) return CapitalizeWord(sentence);
    std::string result;
    size_t start = 0;
    while (true) {
        size_t end = sentence.find(sparator, start);
        std::string_view part(sentence.data() + start,
                              (end == std::string::npos ? sentence.size() : end) - start);
        result += CapitalizeWord(part);
        result += sparator;
        // Tested after the separator is appended, which is why the last part gets one too.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return result;
}

void ExtendedBehaviour::FixVerticalLayout(engine::GameObject* layoutObject, bool fixHeight, float duration) {
    StartRoutine(FixingVerticalLayout(engine::Ref<engine::GameObject>(layoutObject), fixHeight, duration));
}

engine::Routine ExtendedBehaviour::FixingVerticalLayout(engine::Ref<engine::GameObject> layoutObject,
                                                        bool fixHeight, float duration) {
    if (!layoutObject) co_return;
    auto* group = layoutObject->GetComponent<engine::ui::VerticalLayoutGroup>();
    if (!group) co_return;
    engine::Ref<engine::ui::VerticalLayoutGroup> layout(group);
    // The flags are read before they change, and only those that were on are switched off and back
    // on, so a layout that never expanded its children does not start to. A second run on the same
    // axis during the wait finds them off, changes nothing and leaves restoring to the first.
    bool expand = fixHeight ? group->childForceExpandHeight() : group->childForceExpandWidth();
    bool control = fixHeight ? group->childControlHeight() : group->childControlWidth();
    auto set = [&](bool on) {
        // The layout may be destroyed during the wait, so it is tested on each use.
        if (!layout) return;
        if (fixHeight) {
            if (expand) layout->SetChildForceExpandHeight(on);
            if (control) layout->SetChildControlHeight(on);
        } else {
            if (expand) layout->SetChildForceExpandWidth(on);
            if (control) layout->SetChildControlWidth(on);
        }
    };
    set(false);
    // Real time, so the flags come back even while scaled time stands still.
    co_await engine::WaitUnscaledSeconds(duration);
    set(true);
}

}  // namespace quil
