#pragma once
// Every picture we draw (sprites, labels, loaded textures) is uploaded the same way: alpha
// blended and smoothly scaled, since the renderer stretches and tints them all.
#include <SDL.h>

namespace plat {

// The surface as a texture (null if it is null or the upload fails); the surface is freed.
inline SDL_Texture* uploadSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace plat
