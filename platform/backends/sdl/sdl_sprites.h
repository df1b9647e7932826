#pragma once
// Sprites by name: each is one SVG file, sized from its root element when first named and
// rasterised only when drawn, at the drawn pixel size rounded up to a scale bucket. A sprite keeps
// a few sizes (least recently used goes first) so animations and resizes stay cheap.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_backend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace plat {

class SdlSprites {
  public:
    explicit SdlSprites(std::string assetDir);
    ~SdlSprites();
    SdlSprites(const SdlSprites&) = delete;
    SdlSprites& operator=(const SdlSprites&) = delete;

    // "Classic/board_1" -> <assetDir>/sprites/Classic/board_1.svg. The file is read once; a missing
    // or sizeless one logs one line naming it and gives -1 (also on later calls, without a new line).
    SpriteId resolve(std::string_view name);
    SizeF naturalSize(SpriteId id) const;  // world units: SVG pixels / 100

    // The texture to draw the sprite at w x h window pixels; null when it cannot be drawn.
    SDL_Texture* textureFor(SDL_Renderer* renderer, SpriteId id, float w, float h);
    // Whether the picture covers its whole box with no transparency (judged once, from a small
    // raster), so whatever lies beneath it need not be drawn.
    bool opaque(SpriteId id);
    // Frees every texture (before the renderer goes); sprites stay resolved.
    void releaseTextures();

    std::size_t rasterCount() const;  // textures alive, for tests and statistics
    std::size_t rasterisations() const { return rasterisations_; }

    // Scale buckets are powers of this; a cached raster up to kReuseSpan buckets larger is reused.
    static constexpr float kBucketBase = 1.25f;
    static constexpr int kReuseSpan = 2;
    static constexpr int kSizesPerSprite = 3;
    static constexpr int kMaxRasterSide = 4096;

  private:
    struct Raster {
        SDL_Texture* texture = nullptr;
        int bucket = 0;
        std::uint64_t lastUse = 0;
    };
    struct Sprite {
        std::string path;
        std::string svg;  // the file's bytes, kept for rasterising at new sizes
        float svgW = 0, svgH = 0;
        bool broken = false;  // rasterising failed once: logged, never retried
        std::int8_t opaque = -1;  // unknown until asked
        std::array<Raster, kSizesPerSprite> rasters;
    };
    SDL_Texture* rasterise(SDL_Renderer* renderer, Sprite& s, int bucket);

    std::string assetDir_;
    std::vector<Sprite> sprites_;
    std::map<std::string, SpriteId, std::less<>> byName_;
    std::uint64_t useClock_ = 0;
    std::size_t rasterisations_ = 0;
};

}  // namespace plat
