#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {
namespace {

// One value of LayoutSizes resolved across the elements of an object.
struct Resolved {
    float value = 0;
    int priority = INT_MIN;

    void Offer(float candidate, int candidatePriority) {
        if (candidate < 0 || candidatePriority < priority) return;
        if (candidatePriority > priority) {
            value = candidate;
            priority = candidatePriority;
        } else if (candidate > value) {
            value = candidate;
        }
    }
};

// What one component type is to layout. The interface sits at the same offset in every object of one
// most-derived type, so one successful cast gives the offset for all of them.
struct Kinds {
    std::ptrdiff_t elementOffset = -1;  // none: not an ILayoutElement
    bool group = false;
    bool fitter = false;
    bool layoutElement = false;
};

const Kinds& Classify(const std::type_info* type, const Component& component) {
    // Keyed by the type_info object: the same type may have several (one per shared library), which only
    // costs a second entry. Main thread only, as all layout.
    static std::unordered_map<const std::type_info*, Kinds> known;
    auto [it, inserted] = known.try_emplace(type);
    if (inserted) {
        Kinds& kinds = it->second;
        if (auto* element = dynamic_cast<const ILayoutElement*>(&component))
            kinds.elementOffset =
                reinterpret_cast<const char*>(element) - reinterpret_cast<const char*>(&component);
        kinds.group = dynamic_cast<const LayoutGroup*>(&component) != nullptr;
        kinds.fitter = dynamic_cast<const ContentSizeFitter*>(&component) != nullptr;
        kinds.layoutElement = dynamic_cast<const LayoutElement*>(&component) != nullptr;
    }
    return it->second;  // elements of an unordered_map stay put when it grows
}

const Kinds& KindsOf(const Component& component) {
    // A direct-mapped cache in front of the map: a handful of types make up almost every lookup.
    struct Slot {
        const std::type_info* type = nullptr;
        const Kinds* kinds = nullptr;
    };
    static Slot slots[64];
    const std::type_info* type = &typeid(component);
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
    if (slot.type != type) slot = {type, &Classify(type, component)};
    return *slot.kinds;
}

}  // namespace

const ILayoutElement* LayoutUtility::AsElement(const Component& component) {
    std::ptrdiff_t offset = KindsOf(component).elementOffset;
    if (offset < 0) return nullptr;
    return reinterpret_cast<const ILayoutElement*>(reinterpret_cast<const char*>(&component) + offset);
}

LayoutGroup* LayoutUtility::AsGroup(Component& component) {
    return KindsOf(component).group ? static_cast<LayoutGroup*>(&component) : nullptr;
}

ContentSizeFitter* LayoutUtility::AsFitter(Component& component) {
    return KindsOf(component).fitter ? static_cast<ContentSizeFitter*>(&component) : nullptr;
}

const LayoutElement* LayoutUtility::AsLayoutElement(const Component& component) {
    return KindsOf(component).layoutElement ? static_cast<const LayoutElement*>(&component) : nullptr;
}

bool LayoutUtility::IsController(const Component& component) {
    const Kinds& kinds = KindsOf(component);
    return kinds.group || kinds.fitter;
}

LayoutGroup* LayoutUtility::AsController(Component& component, bool& controller) {
    const Kinds& kinds = KindsOf(component);
    controller = kinds.group || kinds.fitter;
    return kinds.group ? static_cast<LayoutGroup*>(&component) : nullptr;
}

bool LayoutUtility::Participates(const Component& component) {
    return component.enabled() && component.gameObject().activeInHierarchy();
}

LayoutSizes LayoutUtility::GetLayoutSizes(const GameObject& object, Axis axis) {
    // Nothing on an inactive object takes part; on an active one, what is enabled does.
    if (!object.activeInHierarchy()) return {0, 0, 0};
    Resolved min, preferred, flexible;
    for (auto& component : object.components()) {
        const ILayoutElement* element = AsElement(*component);
        if (!element || !component->enabled()) continue;
        LayoutSizes sizes = element->GetLayoutSizes(axis);
        int priority = element->layoutPriority();
        min.Offer(sizes.min, priority);
        preferred.Offer(sizes.preferred, priority);
        flexible.Offer(sizes.flexible, priority);
    }
    // Each value is resolved on its own first: an element that sets only a minimum must not hide the
    // preferred size a group or a text below it reports.
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

bool LayoutUtility::IsLeftOut(const GameObject& child) {
    if (!child.activeInHierarchy()) return true;
    // Left out only when every enabled LayoutElement on it says so.
    bool anyIgnores = false;
    for (auto& component : child.components()) {
        const LayoutElement* element = AsLayoutElement(*component);
        if (!element || !Participates(*component)) continue;
        if (!element->ignoreLayout()) return false;
        anyIgnores = true;
    }
    return anyIgnores;
}

}  // namespace engine::ui
