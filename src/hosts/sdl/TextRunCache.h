#pragma once
// Rendered text runs keyed by text, pixel size and style; least recently used go first once over budget,
// and runs not drawn for a while are dropped.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/FontMetrics.h"
#include "hosts/sdl/FontLibrary.h"
#include "hosts/sdl/LruCache.h"
#include "hosts/sdl/TextRun.h"

namespace hosts {

struct TextRunKey {
    std::string utf8;
    int pixelSize = 0;
    engine::ui::FontStyle style = engine::ui::FontStyle::Normal;
    friend bool operator==(const TextRunKey&, const TextRunKey&) = default;
};

struct TextRunKeyHash {
    size_t operator()(const TextRunKey& key) const;
};

class TextRunCache {
public:
    explicit TextRunCache(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}

    // nullptr for a run that cannot be drawn (logged once while it stays cached).
    const TextRun* Get(std::string_view utf8, int pixelSize, engine::ui::FontStyle style, uint64_t frame);
    void EndFrame(uint64_t frame) { lru_.DropIdle(frame); }
    void Clear() { lru_.Clear(); }
    size_t size() const { return lru_.size(); }
    size_t bytes() const { return lru_.bytes(); }

private:
    static constexpr size_t kByteBudget = 16u << 20;
    static constexpr uint64_t kIdleFrames = 300;

    std::shared_ptr<FontLibrary> fonts_;
    LruCache<TextRunKey, TextRun, TextRunKeyHash> lru_{kByteBudget, kIdleFrames};
};

}  // namespace hosts
