/*
 * Draws a DrawList into an offscreen surface, either in full or only where it differs from the
 * list drawn before. RenderChanges compares the new items with last_, turns the differences into
 * boxes, and runs the whole list once per box with the clip narrowed to it. Draw then sends each
 * shape to a plain fill, rounded corners, a cached image, free geometry or a blended text run. The
 * list has its origin at the bottom left and the surface at the top left, so y is flipped on the
 * way. visible_ is set by SetClip before each item and read by the drawing methods.
 */
#include "hosts/sdl/SoftwareRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "hosts/sdl/CornerMasks.h"
#include "hosts/sdl/ImageCache.h"
#include "hosts/sdl/TextRunCache.h"
#include "hosts/sdl/TextureCache.h"
#include "platform/camera/ImageCodec.h"

namespace hosts {

using engine::Color;
using engine::ui::DrawQuad;
using engine::ui::DrawText;

// The caches share the renderer's frame_ counter: lookups stamp entries with it and EndFrame drops
// those idle too long, so it must advance before a drawing pass.
struct SoftwareRenderer::Caches {
    Caches(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
        : textures(renderer), images(renderer), corners(renderer), texts(std::move(fonts)) {}
    void EndFrame(uint64_t frame) {
        textures.EndFrame(frame);
        images.EndFrame(frame);
        corners.EndFrame(frame);
        texts.EndFrame(frame);
    }
    TextureCache textures;
    ImageCache images;
    CornerMasks corners;
    TextRunCache texts;
};

namespace {

constexpr int kMaxSide = 16384;
// Long runs are cut to what fits on screen, so a huge string never becomes a huge rendered run.
constexpr size_t kLongRunBytes = 64;

// Clamps before rounding, so a channel outside 0 to 1 cannot wrap around; 0.5 gives 128.
Uint8 Byte(float channel) { return static_cast<Uint8>(std::lround(engine::Clamp01(channel) * 255.0f)); }
SDL_Color ToSdl(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
int Round(float v) { return static_cast<int>(std::lround(v)); }
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// Corners in the builder's order (bottom-left, top-left, top-right, bottom-right), not turned or mirrored.
bool Upright(const DrawQuad& quad) {
    const auto* c = quad.corners;
    // The tolerance of a thousandth of a pixel absorbs float error from layout transforms. The
    // strict comparisons at the end reject mirrored quads and those without width or height.
    return Near(c[0].x, c[1].x) && Near(c[2].x, c[3].x) && Near(c[1].y, c[2].y) && Near(c[0].y, c[3].y) &&
           c[3].x > c[0].x && c[1].y > c[0].y;
}

// Modulation and blend mode stay on the cached texture, which other quads share, so they must be
// set before every copy. Blending is switched off only when neither the pixels nor the tint are
// translucent.
void ApplyTint(SDL_Texture* texture, SDL_Color color, bool opaque) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_SetTextureBlendMode(texture, opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

using Box = SoftwareRenderer::Box;

Box Union(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
// The comparisons include equality, so boxes that merely share an edge count as touching.
bool Touch(Box a, Box b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }
int64_t Area(Box b) { return static_cast<int64_t>(b.x1 - b.x0) * (b.y1 - b.y0); }

// Overlapping or touching rectangles become their union, and so do two whose union wastes little, so that
// each pixel is drawn once and the list stays short; past a handful, their one bounding box.
std::vector<Box> MergeBoxes(std::vector<Box> boxes, Box screen) {
    // Empty boxes must go first: a union with one would stretch to its position and redraw pixels
    // that did not change.
    std::erase_if(boxes, [](Box b) { return b.empty(); });
    constexpr size_t kMaxBoxes = 8;
    // Pairing up hundreds (a scrolled list) costs more than drawing their bounding box.
    if (boxes.size() > 8 * kMaxBoxes)
        boxes = {std::accumulate(boxes.begin(), boxes.end(), boxes.front(), Union)};
    // The search starts again after each merge, because the grown box may now reach one that was
    // passed over. It ends because each merge shortens the list.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i)
            for (size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                Box both = Union(boxes[i], boxes[j]);
                if (Touch(boxes[i], boxes[j]) ||
                    Area(both) <= Area(boxes[i]) + Area(boxes[j]) + Area(screen) / 64) {
                    boxes[i] = both;
                    boxes.erase(boxes.begin() + static_cast<long>(j));
                    merged = true;
                }
            }
    }
    if (boxes.size() > kMaxBoxes) {
        Box all = boxes.front();
        for (Box b : boxes) all = Union(all, b);
        boxes = {all};
    }
    return boxes;
}

// Returns null on failure rather than stopping the renderer; the text paths check fonts_ and
// everything else still draws.
std::shared_ptr<FontLibrary> DefaultFonts() {
    auto fonts = FontLibrary::Default();
    if (fonts) return fonts.value();
    engine::Log::Error("text will not be drawn: " + fonts.error());
    return nullptr;
}

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height) : SoftwareRenderer(width, height, DefaultFonts()) {}

SoftwareRenderer::SoftwareRenderer(int width, int height, std::shared_ptr<FontLibrary> fonts)
    : width_(std::clamp(width, 1, kMaxSide)),
      height_(std::clamp(height, 1, kMaxSide)),
      fonts_(std::move(fonts)) {
    Create();
}

SoftwareRenderer::~SoftwareRenderer() { Destroy(); }

void SoftwareRenderer::Create() {
    Destroy();
    // A new surface holds none of the old pixels, so the remembered list is forgotten and the next
    // RenderChanges draws the whole screen.
    lastClear_.reset();
    last_.clear();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGB888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        engine::Log::Error("cannot make a " + std::to_string(width_) + "x" + std::to_string(height_) +
                           " software renderer: " + SDL_GetError());
        return;
    }
    caches_ = std::make_unique<Caches>(renderer_, fonts_);
}

void SoftwareRenderer::Destroy() {
    // The order matters: cached textures belong to the renderer and must be released while it
    // exists, and the renderer draws into the surface, which therefore goes last.
    caches_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

void SoftwareRenderer::Resize(int width, int height) {
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    // Checking renderer_ as well means that a call with the same size tries again after a failed
    // creation.
    if (width == width_ && height == height_ && renderer_) return;
    width_ = width;
    height_ = height;
    Create();
}

void SoftwareRenderer::Render(const engine::ui::DrawList& list) {
    if (!renderer_) return;
    ++frame_;
    Draw(list, {0, 0, width_, height_});
    caches_->EndFrame(frame_);
    // Needed after a full drawing too, so that a later RenderChanges compares with what is really
    // on the surface.
    Remember(list);
}

std::vector<SoftwareRenderer::Box> SoftwareRenderer::RenderChanges(const engine::ui::DrawList& list) {
    if (!renderer_) return {};
    const Box screen{0, 0, width_, height_};
    std::vector<Box> damage;
    if (!lastClear_ || !(*lastClear_ == list.clearColor)) {
        damage.push_back(screen);
    } else {
        // Items are compared in order; an item put in or taken out shifts the rest, which then all count.
        size_t count = std::max(list.items.size(), last_.size());
        for (size_t i = 0; i < count; ++i) {
            bool old = i < last_.size(), now = i < list.items.size();
            if (old && now && Same(last_[i], list.items[i])) continue;
            // Both places count: the old one to uncover what was behind the item, the new one to
            // show it. An item that moved from x 10 to x 300 damages both spots.
            if (old) damage.push_back(Bounds(last_[i].item));
            if (now) damage.push_back(Bounds(list.items[i]));
        }
        damage = MergeBoxes(std::move(damage), screen);
    }
    // Without damage frame_ stands still, so cached entries do not age while the screen rests.
    if (!damage.empty()) {
        ++frame_;
        // All areas are drawn under one frame number, so the caches see a single frame however
        // many boxes there are.
        for (const Box& area : damage) Draw(list, area);
        caches_->EndFrame(frame_);
    }
    Remember(list);
    return damage;
}

void SoftwareRenderer::Remember(const engine::ui::DrawList& list) {
    lastClear_ = list.clearColor;
    last_.clear();
    last_.reserve(list.items.size());
    for (const auto& item : list.items) {
        const auto* quad = std::get_if<DrawQuad>(&item.shape);
        // The version is stored apart because the remembered item only points to the texture. If
        // its pixels change in place, the item would report the new version and the change would
        // go unnoticed.
        last_.push_back({item, quad && quad->texture ? quad->texture->version : 0});
    }
}

bool SoftwareRenderer::Same(const Drawn& drawn, const engine::ui::DrawItem& item) {
    // Once the indexes match, both items hold the same kind of shape, so the std::get calls below
    // cannot throw.
    if (drawn.item.clip != item.clip || drawn.item.shape.index() != item.shape.index()) return false;
    if (const auto* now = std::get_if<DrawQuad>(&item.shape)) {
        const auto& old = std::get<DrawQuad>(drawn.item.shape);
        return std::equal(std::begin(old.corners), std::end(old.corners), std::begin(now->corners)) &&
               old.color == now->color && old.texture == now->texture && old.uv == now->uv &&
               old.cornerRadius == now->cornerRadius &&
               (!now->texture || now->texture->version == drawn.textureVersion);
    }
    const auto& old = std::get<DrawText>(drawn.item.shape);
    const auto& now = std::get<DrawText>(item.shape);
    return old.baseline == now.baseline && old.utf8 == now.utf8 && old.size == now.size &&
           old.style == now.style && old.color == now.color;
}

// Gives an area that must cover all the item's pixels, as whatever lies outside would keep its old
// content in RenderChanges. Text that cannot be measured keeps the whole screen as its box, cut
// down only by its clip.
SoftwareRenderer::Box SoftwareRenderer::Bounds(const engine::ui::DrawItem& item) const {
    Box box{0, 0, width_, height_};
    if (const auto* quad = std::get_if<DrawQuad>(&item.shape)) {
        float left = quad->corners[0].x, right = left, bottom = quad->corners[0].y, top = bottom;
        for (const auto& corner : quad->corners) {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
            bottom = std::min(bottom, corner.y);
            top = std::max(top, corner.y);
        }
        // A pixel beyond the rounded edges: rotated geometry covers pixels by their centres.
        box = {static_cast<int>(std::floor(left)) - 1, height_ - static_cast<int>(std::ceil(top)) - 1,
               static_cast<int>(std::ceil(right)) + 1, height_ - static_cast<int>(std::floor(bottom)) + 1};
    } else {
        const auto& text = std::get<DrawText>(item.shape);
        int pixelSize = FontLibrary::PixelSize(text.size);
        TTF_Font* font = fonts_ && pixelSize > 0 ? fonts_->Get(pixelSize, text.style) : nullptr;
        int width = 0;
        if (font && TTF_SizeUTF8(font, text.utf8.c_str(), &width, nullptr) == 0) {
            // The same slack as drawing allows a glyph beyond its line.
            int slack = pixelSize / 2 + 1, x = Round(text.baseline.x),
                baseline = height_ - Round(text.baseline.y);
            // SDL_ttf reports the descent as a negative number, so subtracting it moves down. With
            // baseline 1000, ascent 30, descent -8 and slack 17, the box runs from 953 to 1025.
            box = {x - slack, baseline - TTF_FontAscent(font) - slack, x + width + slack,
                   baseline - TTF_FontDescent(font) + slack};
        }
    }
    if (item.clip) {
        // Rounded by ToBox just as SetClip does, so the damage ends on the same pixel as the
        // drawing. A clip that misses the item leaves an empty box, which MergeBoxes removes.
        Box clip = ToBox(item.clip->x, item.clip->y, item.clip->xMax(), item.clip->yMax());
        box = {std::max(box.x0, clip.x0), std::max(box.y0, clip.y0), std::min(box.x1, clip.x1),
               std::min(box.y1, clip.y1)};
    }
    return {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, width_), std::min(box.y1, height_)};
}

void SoftwareRenderer::Draw(const engine::ui::DrawList& list, Box area) {
    SDL_Rect whole{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
    SDL_RenderSetClipRect(renderer_, &whole);
    SDL_Color clear = ToSdl(list.clearColor);
    // The background is written with full alpha and no blending, so it replaces the old pixels of
    // the area. Without this, translucent items would build up from one redraw to the next.
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &whole);
    // List order is paint order: later items cover earlier ones, so the whole list is walked for
    // each area.
    for (const auto& item : list.items) {
        if (!SetClip(item.clip, area)) continue;
        std::visit([this](const auto& shape) { Draw(shape); }, item.shape);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // SDL may still hold queued commands; flushing puts the pixels on the surface before anyone
    // reads it.
    SDL_RenderFlush(renderer_);
}

// Rounds edges, not sizes, so two rectangles that share an edge meet without a gap or an overlap.
// The top edge becomes y0: with a height of 2400, bottom 100 and top 150 give 2250 to 2300.
SoftwareRenderer::Box SoftwareRenderer::ToBox(float left, float bottom, float right, float top) const {
    return {Round(left), height_ - Round(top), Round(right), height_ - Round(bottom)};
}

bool SoftwareRenderer::SetClip(const std::optional<engine::Rect>& clip, Box area) {
    visible_ = area;
    if (clip) {
        Box box = ToBox(clip->x, clip->y, clip->xMax(), clip->yMax());
        visible_ = {std::max(box.x0, area.x0), std::max(box.y0, area.y0), std::min(box.x1, area.x1),
                    std::min(box.y1, area.y1)};
    }
    // False tells the caller to skip the item, and the SDL clip is then left as it was.
    if (visible_.empty()) return false;
    SDL_Rect rect{visible_.x0, visible_.y0, visible_.x1 - visible_.x0, visible_.y1 - visible_.y0};
    SDL_RenderSetClipRect(renderer_, &rect);
    return true;
}

void SoftwareRenderer::Draw(const DrawQuad& quad) {
    if (Byte(quad.color.a) == 0) return;
    float left = quad.corners[0].x, right = left, bottom = quad.corners[0].y, top = bottom;
    for (const auto& corner : quad.corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    // Tested before any cache lookup, so a quad out of view neither builds a texture nor keeps one
    // alive.
    Box bounds = ToBox(left, bottom, right, top);
    if (bounds.x1 <= visible_.x0 || bounds.x0 >= visible_.x1 || bounds.y1 <= visible_.y0 ||
        bounds.y0 >= visible_.y1)
        return;
    if (!Upright(quad)) return DrawGeometry(quad);
    // An upright quad can round away: from x 10.6 to 11.4 both edges land on 11 and nothing is
    // drawn.
    if (bounds.empty()) return;
    if (quad.texture) return DrawImage(quad, bounds);
    int radius = Round(quad.cornerRadius);
    if (radius > 0) return DrawRounded(bounds, radius, quad.color);
    FillBox(bounds, quad.color);
}

void SoftwareRenderer::FillBox(Box box, const Color& color) {
    // DrawRounded relies on this check, since its middle strips vanish when the radius is half a
    // side.
    if (box.empty()) return;
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Rect rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    SDL_RenderFillRect(renderer_, &rect);
}

void SoftwareRenderer::DrawRounded(Box box, int radius, const Color& color) {
    int w = box.x1 - box.x0, h = box.y1 - box.y0;
    // Limited to half the shorter side so that the corner squares never overlap: a 100x41 box with
    // radius 30 gets 20, which leaves a middle band one pixel high.
    radius = std::min(radius, std::min(w, h) / 2);
    SDL_Texture* disc = radius > 0 ? caches_->corners.Get(radius, frame_) : nullptr;
    if (!disc) return FillBox(box, color);
    // A cross of three fills that never overlap (so translucent colours stay even), and the quarter discs.
    FillBox({box.x0 + radius, box.y0, box.x1 - radius, box.y0 + radius}, color);
    FillBox({box.x0, box.y0 + radius, box.x1, box.y1 - radius}, color);
    FillBox({box.x0 + radius, box.y1 - radius, box.x1 - radius, box.y1}, color);
    // Passed as not opaque even for a solid colour, because the disc's edge coverage is in its
    // alpha and needs blending.
    ApplyTint(disc, ToSdl(color), false);
    const int r = radius;
    const SDL_Rect quarters[4][2] = {
        {{0, 0, r, r}, {box.x0, box.y0, r, r}},
        {{r, 0, r, r}, {box.x1 - r, box.y0, r, r}},
        {{0, r, r, r}, {box.x0, box.y1 - r, r, r}},
        {{r, r, r, r}, {box.x1 - r, box.y1 - r, r, r}},
    };
    for (const auto& [from, to] : quarters) SDL_RenderCopy(renderer_, disc, &from, &to);
}

void SoftwareRenderer::DrawImage(const DrawQuad& quad, Box box) {
    const auto& texture = *quad.texture;
    const engine::Rect& uv = quad.uv;
    int w = box.x1 - box.x0, h = box.y1 - box.y0;
    // Mirrored regions and copies far larger than the screen go to SDL's own mapping instead.
    if (uv.width <= 0 || uv.height <= 0 || static_cast<int64_t>(w) * h > 4LL * width_ * height_)
        return DrawGeometry(quad);
    // Turns uv, which runs upwards, into texture rows, which run downwards. For a 200x100 texture
    // and uv x 0.25, y 0.5, width 0.5, height 0.5, the region starts at 50, 0 and measures 100x50.
    // The size comes from rounded edges and is at least one pixel.
    PixelRect region{Round(uv.x * texture.width), Round((1 - uv.yMax()) * texture.height), 0, 0};
    region.width = std::max(1, Round(uv.xMax() * texture.width) - region.x);
    region.height = std::max(1, Round((1 - uv.y) * texture.height) - region.y);
    int radius = std::clamp(Round(quad.cornerRadius), 0, std::min(w, h) / 2);
    const CachedTexture* image = caches_->images.Get(quad.texture, region, w, h, radius, frame_);
    if (!image) return;
    ApplyTint(image->get(), ToSdl(quad.color), image->opaque);
    SDL_Rect to{box.x0, box.y0, w, h};
    SDL_RenderCopy(renderer_, image->get(), nullptr, &to);
}

// Draws the quad as two triangles at its exact, unrounded corners. It uses the texture at its own
// size from the texture cache, with the tint in the vertex colours instead of in the texture's
// modulation.
void SoftwareRenderer::DrawGeometry(const DrawQuad& quad) {
    SDL_Texture* texture = nullptr;
    SDL_Color color = ToSdl(quad.color);
    if (quad.texture) {
        const CachedTexture* cached = caches_->textures.Get(quad.texture, frame_);
        if (!cached) return;
        texture = cached->get();
        SDL_SetTextureBlendMode(texture,
                                cached->opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    } else {
        // SDL takes the blend mode of untextured geometry from the renderer, not from a texture.
        SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    const engine::Rect& uv = quad.uv;
    const engine::Vector2 coords[4] = {
        {uv.x, uv.y}, {uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = {quad.corners[i].x, height_ - quad.corners[i].y};
        vertices[i].color = color;
        // The vertical coordinate is flipped because the texture's first row is its top.
        vertices[i].tex_coord = {coords[i].x, 1 - coords[i].y};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

void SoftwareRenderer::Draw(const DrawText& text) {
    SDL_Color color = ToSdl(text.color);
    int pixelSize = FontLibrary::PixelSize(text.size);
    if (!fonts_ || text.utf8.empty() || pixelSize == 0 || color.a == 0) return;
    TTF_Font* font = fonts_->Get(pixelSize, text.style);
    if (!font) return;
    int x = Round(text.baseline.x);
    int baseline = height_ - Round(text.baseline.y);
    // A run can reach a little beyond the line when a glyph does.
    int slack = pixelSize / 2 + 1;
    // Only the left edge and the height are tested, since the right edge is unknown until the text
    // is measured.
    if (x >= visible_.x1 || baseline - TTF_FontAscent(font) - slack >= visible_.y1 ||
        baseline - TTF_FontDescent(font) + slack <= visible_.y0)
        return;

    std::string_view run = text.utf8;
    if (run.size() > kLongRunBytes) {
        int extent = 0, count = 0;
        // One extra pixelSize of room lets the cut fall beyond the visible edge: with x 100, edge
        // 1080 and size 32 the room is 1012.
        int room = visible_.x1 - x + pixelSize;
        if (TTF_MeasureUTF8(font, text.utf8.c_str(), room, &extent, &count) == 0)
            run = run.substr(0, engine::utf8::OffsetOf(run, static_cast<size_t>(count) + 1));
    }
    const TextRun* drawn = caches_->texts.Get(run, pixelSize, text.style, frame_);
    if (!drawn) return;
    // Runs are blended straight onto the surface, so what SDL has queued must land first.
    SDL_RenderFlush(renderer_);
    // The run goes past SDL and its clip rectangle, so the visible box is passed along to bound
    // the writes.
    BlendRun(surface_, *drawn, x - drawn->origin, baseline - drawn->baseline,
             {color.r, color.g, color.b, color.a}, visible_.x0, visible_.y0, visible_.x1, visible_.y1);
}

engine::Result<void> SoftwareRenderer::SavePng(const std::string& path) const {
    if (!surface_) return engine::Error{"cannot save a screenshot: the renderer could not be created"};
    // Converting gives bytes in the order red, green, blue, alpha on any machine, as the picture
    // needs; the screen surface itself has no alpha channel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return engine::Error{"cannot write PNG " + path + ": " + SDL_GetError()};
    platform::Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    // Copied row by row because a surface's pitch may be longer than its visible row.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&picture.rgba[y * rowBytes], static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    rowBytes);
    // Freed before encoding, so the error returns below have nothing to release.
    SDL_FreeSurface(rgba);
    auto png = platform::EncodePng(picture);
    if (!png) return engine::Error{"cannot write PNG " + path + ": " + png.error()};
    auto written = engine::WriteFileAtomically(path, png.value(), 0644);
    if (!written) return engine::Error{"cannot write PNG " + path + ": " + written.error()};
    return {};
}

}  // namespace hosts
