#pragma once
// Draws a DrawList into an offscreen RGB888 surface with SDL's software renderer: no display needed, the
// same pixels in the window and in headless screenshots. Input coordinates are screen pixels with the
// origin at the bottom-left; the surface's rows run top to bottom.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "engine/ui/DrawList.h"
#include "hosts/sdl/FontLibrary.h"
#include "hosts/sdl/Forward.h"

namespace hosts {

class SoftwareRenderer {
public:
    struct Box {
        int x0, y0, x1, y1;  // surface pixels, [x0, x1) x [y0, y1), top-left origin
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        friend bool operator==(Box, Box) = default;
    };

    // Text uses FontLibrary::Default(); when the fonts are missing, text is left out (logged once).
    SoftwareRenderer(int width, int height);
    SoftwareRenderer(int width, int height, std::shared_ptr<FontLibrary> fonts);
    ~SoftwareRenderer();
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    // Clears to the list's colour and draws its items back to front.
    void Render(const engine::ui::DrawList& list);
    // The same pixels as Render, drawn only where `list` differs from the list this drew last (everything
    // the first time): the old and new bounds of each item that changed. Returns those rectangles.
    std::vector<Box> RenderChanges(const engine::ui::DrawList& list);
    engine::Result<void> SavePng(const std::string& path) const;
    // Drops every cached texture: they belong to the old surface's renderer.
    void Resize(int width, int height);

    SDL_Surface* surface() { return surface_; }
    const SDL_Surface* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Caches;
    // An item as last drawn, with what a shared texture held then.
    struct Drawn {
        engine::ui::DrawItem item;
        uint64_t textureVersion = 0;
    };

    void Create();
    void Destroy();
    void Draw(const engine::ui::DrawList& list, Box area);
    bool SetClip(const std::optional<engine::Rect>& clip, Box area);
    // Every pixel the item can touch, within its clip.
    Box Bounds(const engine::ui::DrawItem& item) const;
    static bool Same(const Drawn& drawn, const engine::ui::DrawItem& item);
    void Remember(const engine::ui::DrawList& list);
    void Draw(const engine::ui::DrawQuad& quad);
    void Draw(const engine::ui::DrawText& text);
    void FillBox(Box box, const engine::Color& color);
    void DrawRounded(Box box, int radius, const engine::Color& color);
    void DrawImage(const engine::ui::DrawQuad& quad, Box box);
    void DrawGeometry(const engine::ui::DrawQuad& quad);
    Box ToBox(float left, float bottom, float right, float top) const;

    int width_;
    int height_;
    std::shared_ptr<FontLibrary> fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Caches> caches_;  // textures of renderer_: destroyed before it
    Box visible_{};                   // screen and current clip
    uint64_t frame_ = 0;
    std::optional<engine::Color> lastClear_;  // none: nothing drawn yet, or the surface was remade
    std::vector<Drawn> last_;
};

}  // namespace hosts
