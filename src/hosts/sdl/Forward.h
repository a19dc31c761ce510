#pragma once
// The SDL window host and software renderer: SoftwareRenderer draws an engine::ui::DrawList into an offscreen
// surface (the headless host's screenshots use it as well), SdlFontMetrics measures text with the same fonts
// the renderer draws, and WindowHost runs an Engine in a window in real time.
// Only the sources of this folder include SDL; headers name SDL types through the declarations below.

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): the library's own name
