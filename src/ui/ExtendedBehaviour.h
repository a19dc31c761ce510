#pragma once
// The base of screens and most components: finding child objects, loading resource templates, creating and
// clearing child objects, and small text and layout fixes.

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace quil {

class ExtendedBehaviour : public engine::Component {
public:
    // The component of type T on the descendant at `path` under `parent` (this object when none).
    template <class T>
    T* FindObject(std::string_view path, engine::GameObject* parent = nullptr) const {
        engine::GameObject* from = parent ? parent : &gameObject();
        engine::GameObject* found = from->Find(path);
        return found ? found->GetComponent<T>() : nullptr;
    }

    engine::GameObject* LoadRes(const std::string& path) const { return LoadResStatic(path); }
    static engine::GameObject* LoadResStatic(const std::string& path);

    // A copy of the template (at a resource path, or given) as a child of `parent`, at the parent's position
    // with no rotation. nullptr (logged) when there is no such template or parent.
    engine::GameObject* CreateObject(const std::string& path, engine::GameObject* parent);
    engine::GameObject* CreateObject(const engine::GameObject& original, engine::GameObject* parent);
    // Without a parent: a plain copy at the template's own place.
    template <class T>
    T* CreateObject(const T& original, engine::GameObject* parent = nullptr) {
        engine::GameObject* copy =
            parent ? CreateObject(original.gameObject(), parent) : &Copy(original.gameObject());
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* CreateObject(const T& original, engine::Vector3 position, engine::GameObject* parent) {
        engine::GameObject& copy = Copy(original.gameObject(), parent);
        copy.transform().SetPosition(position);
        copy.transform().SetLocalRotationZ(0);
        return copy.GetComponent<T>();
    }

    // Destroys every child of `parent` at the end of the frame; nothing without a parent.
    void ClearChildren(engine::GameObject* parent) const;
    void CopyToClipboard(const std::string& text) const;

    // Upper-cases the first character and lower-cases the rest; with `allWord` and a separator present,
    // does so for every part and puts the separator after each (the result ends with one).
    static std::string Capitalize(const std::string& sentence, bool allWord, char sparator);
    // Switches off a vertical layout's height (or width) control and force-expand for `duration` seconds of
    // real time, so that it recomputes after its content changed.
    void FixVerticalLayout(engine::GameObject* layoutObject, bool fixHeight, float duration);
    engine::Routine FixingVerticalLayout(engine::Ref<engine::GameObject> layoutObject, bool fixHeight,
                                         float duration);

private:
    static engine::GameObject& Copy(const engine::GameObject& original, engine::GameObject* parent = nullptr);
};

}  // namespace quil
