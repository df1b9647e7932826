/*
 * Loads SVG sprites by name and turns them into textures at roughly the size they are drawn.
 * resolve reads a file once and keeps its text in memory, so textureFor can make new rasters later
 * without the disk. Sizes are grouped into buckets, powers of kBucketBase, and each sprite holds a
 * fixed set of raster slots whose least recently used one is replaced when all are full. The
 * opacity probe works on surfaces alone and needs no renderer. Textures must be released while
 * their SDL_Renderer is alive, which the destructor relies on.
 */
#include "platform/backends/sdl/sdl_sprites.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/backends/sdl/svg_size.h"
#include "platform/backends/sdl/sdl_upload.h"
#include "platform/engine/log.h"
#include "platform/engine/file_read.h"

namespace plat {
namespace {

constexpr std::size_t kMaxSvgBytes = 8u << 20;  // no sprite of ours is near this; refuse a stray file

// Pixel size of a raster of an svgW x svgH picture whose longer side is about `side` pixels, never
// more than maxSide on either side and at least 1: a sliver of 0.001 x 1000 must not turn into
// millions of pixels.
void rasterSize(float svgW, float svgH, float side, int maxSide, int& pw, int& ph) {
    const float longer = std::fmax(svgW, svgH);
    // A 200 x 100 picture with side 64 gets the scale 0.32 and becomes 64 x 32, if maxSide allows
    // it.
    const float scale = std::fmin(side, static_cast<float>(maxSide)) / longer;
    const auto pixels = [maxSide](float v) {
        // Written as a negation so that NaN also ends up as 1 and never reaches the cast. The
        // small subtraction below keeps a rounding error such as 64.0001 from becoming 65.
        if (!(v > 1)) return 1;
        return v >= static_cast<float>(maxSide) ? maxSide : static_cast<int>(std::ceil(v - 1e-3f));
    };
    pw = pixels(svgW * scale);
    ph = pixels(svgH * scale);
}

}  // namespace

SdlSprites::SdlSprites(std::string assetDir) : assetDir_(std::move(assetDir)) {}

SdlSprites::~SdlSprites() {
    releaseTextures();
}

// Failures are stored too, as -1, so a missing or sizeless file is read and logged once per name.
// Good ids are indexes into sprites_.
SpriteId SdlSprites::resolve(std::string_view name) {
    const auto found = byName_.find(name);
    if (found != byName_.end()) return found->second;

    std::string path = assetDir_;
    path += "/sprites/";
    path += name;
    path += ".svg";
    SpriteId id = -1;
    std::string bytes;
    if (name.empty() || !readFile(path, bytes, kMaxSvgBytes)) {
        Log::Warning("sprite: cannot read " + path);
    } else if (const std::optional<SvgSize> size = parseSvgSize(bytes)) {
        Sprite s;
        s.path = std::move(path);
        s.svg = std::move(bytes);
        s.svgW = size->w;
        s.svgH = size->h;
        id = static_cast<SpriteId>(sprites_.size());
        sprites_.push_back(std::move(s));
    } else {
        Log::Warning("sprite: no svg size in " + path);
    }
    byName_.emplace(std::string(name), id);
    return id;
}

SizeF SdlSprites::naturalSize(SpriteId id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= sprites_.size()) return {};
    const Sprite& s = sprites_[static_cast<std::size_t>(id)];
    // A hundred SVG units make one unit of natural size: 250 x 80 gives 2.5 x 0.8.
    return {s.svgW / 100.0f, s.svgH / 100.0f};
}

SDL_Texture* SdlSprites::textureFor(SDL_Renderer* renderer, SpriteId id, float w, float h) {
    if (renderer == nullptr || id < 0 || static_cast<std::size_t>(id) >= sprites_.size()) return nullptr;
    Sprite& s = sprites_[static_cast<std::size_t>(id)];
    if (s.broken) return nullptr;
    // The larger ratio wins, so neither side falls short: a 100 x 100 picture drawn at 150 x -50
    // needs 1.5. Zero, NaN and infinite results are turned away next.
    const float scale = std::fmax(std::fabs(w) / s.svgW, std::fabs(h) / s.svgH);
    if (!(scale > 0) || !std::isfinite(scale)) return nullptr;

    static const float logBase = std::log(kBucketBase);
    const float side = std::fmax(s.svgW, s.svgH);
    // In double: for a side of 1e-39 the quotient overflows a float, and casting infinity is undefined.
    const int maxBucket = static_cast<int>(std::floor(std::log(kMaxRasterSide / static_cast<double>(side)) / logBase));
    // Rounds up so the raster is at least as large as the drawing, give or take the tolerance,
    // which keeps an exact power of the base in its own bucket despite log rounding. Beyond
    // maxBucket the largest raster is stretched.
    int bucket = static_cast<int>(std::ceil(std::log(scale) / logBase - 1e-3f));
    if (bucket > maxBucket) bucket = maxBucket;

    // Takes the smallest raster that is big enough and at most kReuseSpan buckets too big. A
    // shrinking sprite can thus keep its texture for a while, whereas a smaller raster is never
    // enlarged in place of a sharper one.
    Raster* best = nullptr;
    for (Raster& r : s.rasters)
        if (r.texture != nullptr && r.bucket >= bucket && r.bucket <= bucket + kReuseSpan &&
            (best == nullptr || r.bucket < best->bucket))
            best = &r;
    if (best != nullptr) {
        best->lastUse = ++useClock_;
        return best->texture;
    }
    return rasterise(renderer, s, bucket);
}

SDL_Texture* SdlSprites::rasterise(SDL_Renderer* renderer, Sprite& s, int bucket) {
    // The first empty slot wins; otherwise the one with the lowest lastUse gives up its texture.
    Raster* slot = &s.rasters[0];
    for (Raster& r : s.rasters) {
        if (r.texture == nullptr) {
            slot = &r;
            break;
        }
        if (r.lastUse < slot->lastUse) slot = &r;
    }
    if (slot->texture != nullptr) {
        SDL_DestroyTexture(slot->texture);
        slot->texture = nullptr;
    }

    // The size comes from the bucket, not from the request, so all requests that fall into this
    // bucket can share the result.
    const float scale = std::pow(kBucketBase, static_cast<float>(bucket));
    int pw = 1, ph = 1;
    rasterSize(s.svgW, s.svgH, std::fmax(s.svgW, s.svgH) * scale, kMaxRasterSide, pw, ph);
    SDL_RWops* rw = SDL_RWFromConstMem(s.svg.data(), static_cast<int>(s.svg.size()));
    SDL_Surface* surface = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, pw, ph) : nullptr;
    // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here.
    if (rw != nullptr) SDL_RWclose(rw);
    SDL_Texture* texture = uploadSurface(renderer, surface);
    if (texture == nullptr) {
        // Lasting: textureFor returns null for this sprite from now on, so the failure is not
        // repeated and logged each frame.
        s.broken = true;
        Log::Warning("sprite: cannot rasterise " + s.path + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    ++rasterisations_;
    slot->texture = texture;
    slot->bucket = bucket;
    slot->lastUse = ++useClock_;
    return texture;
}

// The answer is cached: a negative value means not probed yet, 0 no and 1 yes.
bool SdlSprites::opaque(SpriteId id) {
    if (id < 0 || static_cast<std::size_t>(id) >= sprites_.size()) return false;
    Sprite& s = sprites_[static_cast<std::size_t>(id)];
    if (s.opaque >= 0) return s.opaque == 1;
    // Set before the work, so that each early return below leaves a lasting "not opaque".
    s.opaque = 0;
    if (s.broken || s.svgW <= 0 || s.svgH <= 0) return false;
    // 24 pixels wide as a rule; a picture many times taller than wide is probed at most 256 tall.
    int pw = 1, ph = 1;
    // A 100 x 200 picture is probed at 24 x 48. One of 10 x 1000 asks for a side of 2400, is held
    // to 256 and comes out 3 x 256.
    rasterSize(s.svgW, s.svgH, 24 * std::fmax(s.svgW, s.svgH) / s.svgW, 256, pw, ph);
    SDL_RWops* rw = SDL_RWFromConstMem(s.svg.data(), static_cast<int>(s.svg.size()));
    SDL_Surface* raw = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, pw, ph) : nullptr;
    if (rw != nullptr) SDL_RWclose(rw);
    SDL_Surface* argb = raw != nullptr ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw != nullptr) SDL_FreeSurface(raw);
    if (argb == nullptr) return false;
    bool all = true;
    SDL_LockSurface(argb);
    // The rasteriser rounds the size up and leaves the extra column and row partly covered;
    // only the pixels of the asked-for size count.
    for (int y = 0; y < std::min(ph, argb->h) && all; ++y) {
        // Steps by pitch in bytes, since a surface row may be longer than its pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        // Alpha is the top byte in ARGB8888. One pixel below 0xff settles it, and all then ends
        // the outer loop too.
        for (int x = 0; x < std::min(pw, argb->w); ++x)
            if ((row[x] >> 24) != 0xff) {
                all = false;
                break;
            }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    s.opaque = all ? 1 : 0;
    return all;
}

// Cleared pointers mark the slots as empty, so a later textureFor simply rasterises again from the
// kept SVG text.
void SdlSprites::releaseTextures() {
    for (Sprite& s : sprites_)
        for (Raster& r : s.rasters)
            if (r.texture != nullptr) {
                SDL_DestroyTexture(r.texture);
                r.texture = nullptr;
            }
}

std::size_t SdlSprites::rasterCount() const {
    std::size_t n = 0;
    for (const Sprite& s : sprites_)
        for (const Raster& r : s.rasters) n += r.texture != nullptr ? 1 : 0;
    return n;
}

}  // namespace plat
