/*
 * Frees the SDL texture once the owning pointer lets go; null is skipped.
 */
#include "hosts/sdl/CachedTexture.h"

#include <SDL2/SDL.h>

namespace hosts {

void TextureDeleter::operator()(SDL_Texture* texture) const {
    if (texture) SDL_DestroyTexture(texture);
}

}  // namespace hosts
