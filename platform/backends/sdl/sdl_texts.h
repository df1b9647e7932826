#pragma once
// Text blocks through SDL_ttf: one texture per block, laid out again only when its content or
// style changes. Fonts are opened per pixel size on first use. Measuring needs no renderer, so
// labels can be laid out before (or without) anything is drawn.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_backend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace plat {

class SdlTexts {
  public:
    SdlTexts(std::string boldFontPath, std::string regularFontPath);
    ~SdlTexts();
    SdlTexts(const SdlTexts&) = delete;
    SdlTexts& operator=(const SdlTexts&) = delete;

    TextId create();
    void destroy(TextId id);
    // Laid-out size in pixels; (0, 0) when the font is missing.
    SizeF set(TextId id, std::string_view utf8, const TextStyle& style);
    // The block's texture (white glyphs, to be tinted), made now if the block changed; null when
    // there is nothing to draw. size gets the laid-out size.
    SDL_Texture* texture(SDL_Renderer* renderer, TextId id, SizeF& size);
    void releaseTextures();

    std::size_t layouts() const { return layouts_; }  // renders of glyphs so far, for tests

  private:
    struct Block {
        bool alive = false;
        bool laidOut = false;  // content/style hold the last set()
        bool dirty = false;    // the texture does not show content/style yet
        std::string content;
        TextStyle style;
        SizeF size;
        SDL_Surface* pending = nullptr;  // rendered while measuring, uploaded at the next draw
        SDL_Texture* texture = nullptr;
    };
    struct Font {
        void* font = nullptr;  // TTF_Font*
        bool bold = false;
        int px = 0;
        std::uint64_t lastUse = 0;
    };
    void* font(bool bold, int px);
    SDL_Surface* render(Block& b);
    static void dropGraphics(Block& b);

    std::string paths_[2];  // regular, bold
    std::string fontBytes_[2];  // read once; every opened size reads from these
    bool missing_[2] = {false, false};
    bool ttfReady_ = false;
    bool ttfFailed_ = false;
    std::vector<Block> blocks_;
    std::vector<TextId> free_;
    std::vector<Font> fonts_;
    std::uint64_t useClock_ = 0;
    std::size_t layouts_ = 0;
};

}  // namespace plat
