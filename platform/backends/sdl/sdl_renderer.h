#pragma once
// The renderer over SDL_Renderer, for a window or an off-screen software target. Sprites and texts
// resolve and measure without any target; the target is asked for only when something is drawn,
// so a run that never draws never starts SDL video.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_backend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace plat {

class SdlSprites;
class SdlTexts;

inline constexpr const char* kDefaultBoldFont = "Quicksand-Bold.ttf";
inline constexpr const char* kDefaultRegularFont = "Quicksand-Medium.ttf";
// Where the desktop finds the default fonts: Debian's font package.
inline constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/quicksand";

// A package that carries its own fonts (the browser's, which has no system fonts) keeps them in
// "fonts/" of its asset folder; those win over the system's.
std::string defaultFontPath(const std::string& assetDir, const char* file);

struct SdlRendererOptions {
    std::string assetDir;
    std::string boldFont;     // empty: the default bold font
    std::string regularFont;  // empty: the default regular font
};

class SdlRenderer final : public RenderBackend {
  public:
    // Called once, on first need; null means drawing is impossible (it says why in the log).
    // The caller owns the SDL_Renderer and must destroy this object before it.
    using TargetFactory = std::function<SDL_Renderer*()>;

    SdlRenderer(const SdlRendererOptions& options, SizeF outputSize, TargetFactory factory);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SizeF outputSize() const override;
    SpriteId sprite(std::string_view name) override;
    SizeF spriteSize(SpriteId id) const override;
    bool spriteOpaque(SpriteId id) override;
    TextId createText() override;
    void destroyText(TextId id) override;
    SizeF setText(TextId id, std::string_view utf8, const TextStyle& style) override;
    TextureId loadTexture(const std::string& path) override;
    void releaseTexture(TextureId id) override;
    // A Text command drawn with w or h of 0 takes the block's laid-out size.
    void submit(const DrawList& list) override;
    bool capturePng(const std::string& path) override;

    bool hasTarget() const { return target_ != nullptr; }
    std::uint64_t submitCount() const { return submits_; }
    // Sprite textures alive and sprite rasterisations so far (statistics and tests).
    std::size_t spriteRasters() const;
    std::size_t spriteRasterisations() const;
    std::size_t textLayouts() const;  // glyph renders so far

  private:
    struct Texture {
        bool alive = false;
        SDL_Surface* pending = nullptr;  // loaded before a target existed
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* target();
    void draw(SDL_Renderer* r, const DrawList& list);
    SDL_Texture* textureOf(SDL_Renderer* r, TextureId id);
    SDL_Texture* white(SDL_Renderer* r);

    std::unique_ptr<SdlSprites> sprites_;
    std::unique_ptr<SdlTexts> texts_;
    SizeF initialSize_;
    TargetFactory factory_;
    bool factoryTried_ = false;
    SDL_Renderer* target_ = nullptr;
    SDL_Texture* white_ = nullptr;
    std::vector<Texture> textures_;
    DrawList last_;  // the last frame, drawn again for a capture
    bool haveLast_ = false;
    std::vector<std::uint8_t> pixels_;
    std::string png_;
    std::uint64_t submits_ = 0;
};

}  // namespace plat
