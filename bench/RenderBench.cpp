// Software rendering of a full 1080x2400 screen: a header and 30 cards, each with a photo and two or three
// strings (72 strings in all), against one fill of a surface of the same size in the same iterations.
// FIELDSALES_BENCH_SNAPSHOT=<file.png> saves the benchmarked frame once, to look at.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/sdl/SoftwareRenderer.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::ui::DrawList;
using engine::ui::DrawQuad;
using engine::ui::DrawText;
using engine::ui::FontStyle;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080;
constexpr int kHeight = 2400;

std::shared_ptr<engine::ui::Texture> Photo(int seed) {
    auto texture = std::make_shared<engine::ui::Texture>();
    texture->width = texture->height = 256;
    texture->rgba.resize(256 * 256 * 4);
    unsigned noise = 12345u + seed * 977u;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            noise = noise * 1103515245u + 12345u;
            uint8_t* p = &texture->rgba[(y * 256 + x) * 4];
            p[0] = static_cast<uint8_t>((x + seed * 40) & 255);
            p[1] = static_cast<uint8_t>((y * 3 / 4 + (noise >> 28)) & 255);
            p[2] = static_cast<uint8_t>(((x ^ y) + seed * 9) & 255);
            p[3] = 255;
        }
    return texture;
}

DrawQuad Box(Rect rect, Color color, float radius = 0,
             std::shared_ptr<engine::ui::Texture> texture = nullptr) {
    DrawQuad quad;
    quad.corners[0] = {rect.x, rect.y};
    quad.corners[1] = {rect.x, rect.yMax()};
    quad.corners[2] = {rect.xMax(), rect.yMax()};
    quad.corners[3] = {rect.xMax(), rect.y};
    quad.color = color;
    quad.cornerRadius = radius;
    quad.texture = std::move(texture);
    return quad;
}

// The card list of an outlet screen; `stamp` is appended to every string (so each frame's text is new).
DrawList Screen(const std::vector<std::shared_ptr<engine::ui::Texture>>& photos, const std::string& stamp) {
    DrawList list;
    list.clearColor = Color::FromBytes(242, 243, 247);
    std::optional<Rect> clip;
    auto add = [&](auto shape) { list.items.push_back({shape, clip}); };
    const Color ink = Color::FromBytes(33, 37, 41), muted = Color::FromBytes(108, 117, 125);
    add(Box({0, 2250, 1080, 150}, Color::FromBytes(25, 84, 160)));
    add(DrawText{{40, 2300}, "Outlets" + stamp, 56, FontStyle::Bold, {1, 1, 1, 1}});
    add(DrawText{{760, 2302}, "30 shown" + stamp, 32, FontStyle::Normal, {1, 1, 1, 0.8f}});
    clip = Rect{0, 0, 1080, 2250};  // the cards scroll under the header
    for (int i = 0; i < 30; ++i) {
        float x = 24 + (i % 2) * 528.0f, top = 2226 - (i / 2) * 148.0f;
        Rect card{x, top - 136, 504, 136};
        add(Box(card, {1, 1, 1, 1}, 24));
        add(Box({x + 12, top - 124, 112, 112}, {1, 1, 1, 1}, 16, photos[i]));
        add(DrawText{{x + 140, top - 48},
                     "Toko Sumber Rejeki " + std::to_string(i + 1) + stamp,
                     28,
                     FontStyle::Bold,
                     ink});
        add(DrawText{{x + 140, top - 88},
                     "Jl. Merdeka No. " + std::to_string(40 + i) + stamp,
                     24,
                     FontStyle::Normal,
                     muted});
        if (i % 3 == 0)
            add(DrawText{{x + 140, top - 122},
                         "Rp " + std::to_string(125 + i) + ".000" + stamp,
                         24,
                         FontStyle::Bold,
                         Color::FromBytes(25, 135, 84)});
    }
    return list;
}

std::vector<std::shared_ptr<engine::ui::Texture>> Photos() {
    std::vector<std::shared_ptr<engine::ui::Texture>> photos;
    for (int i = 0; i < 30; ++i) photos.push_back(Photo(i));
    return photos;
}

// Times `frame` and, in the same iterations, the reference: one fill of a surface of the same size.
template <class Frame>
void Measure(benchmark::State& state, Frame&& frame) {
    SDL_Surface* reference = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    double frameSeconds = 0, fillSeconds = 0;
    Uint8 shade = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        frame();
        auto t1 = Clock::now();
        SDL_FillRect(reference, nullptr, SDL_MapRGB(reference->format, 242, 243, ++shade));
        benchmark::DoNotOptimize(reference->pixels);
        auto t2 = Clock::now();
        frameSeconds += std::chrono::duration<double>(t1 - t0).count();
        fillSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    SDL_FreeSurface(reference);
    double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameSeconds / n * 1e3;
    state.counters["fill_ms"] = fillSeconds / n * 1e3;
    state.counters["frame_vs_fill"] = frameSeconds / fillSeconds;
}

// Every frame after the first: photos and runs come from the caches.
void BM_RenderScreen(benchmark::State& state) {
    auto photos = Photos();
    DrawList list = Screen(photos, "");
    hosts::SoftwareRenderer renderer(kWidth, kHeight);
    renderer.Render(list);
    if (const char* path = std::getenv("FIELDSALES_BENCH_SNAPSHOT")) (void)renderer.SavePng(path);
    Measure(state, [&] { renderer.Render(list); });
}
BENCHMARK(BM_RenderScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every string new each frame: no run is found in the cache.
void BM_RenderScreenNewText(benchmark::State& state) {
    auto photos = Photos();
    hosts::SoftwareRenderer renderer(kWidth, kHeight);
    int stamp = 0;
    // Building the list is inside the time; it is a few microseconds.
    Measure(state, [&] { renderer.Render(Screen(photos, " " + std::to_string(++stamp))); });
}
BENCHMARK(BM_RenderScreenNewText)->UseManualTime()->Unit(benchmark::kMillisecond);

// A fresh renderer each frame: every photo resampled and every run rendered, as for a headless screenshot.
void BM_RenderFirstFrame(benchmark::State& state) {
    auto photos = Photos();
    DrawList list = Screen(photos, "");
    Measure(state, [&] {
        hosts::SoftwareRenderer renderer(kWidth, kHeight);
        renderer.Render(list);
    });
}
BENCHMARK(BM_RenderFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
