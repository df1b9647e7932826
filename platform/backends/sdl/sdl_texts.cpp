/*
 * Keeps text blocks by id and turns each into a white texture. set() stores content and style and
 * finds the size, using font(), which opens and caches fonts by weight and pixel size; wrapped
 * text is rendered right there and its pixels wait in b.pending. texture() renders what set()
 * merely measured, uploads it and clears the dirty flag, so an unchanged block costs no new
 * layout. Textures belong to the renderer that made them, so releaseTextures() has to run before
 * that renderer is destroyed.
 */
#include "platform/backends/sdl/sdl_texts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "platform/backends/sdl/sdl_upload.h"
#include "platform/engine/log.h"
#include "platform/engine/file_read.h"

namespace plat {
namespace {

constexpr std::size_t kMaxFonts = 24;
constexpr int kMaxPixelSize = 1024;
// 33,554,432 bytes, the limit handed to readFile; a size up to this fits the int that
// SDL_RWFromConstMem takes.
constexpr std::size_t kMaxFontBytes = 32u << 20;

// Decides whether set() may keep the old layout, so a style field that changes the picture has to
// be compared here too.
bool sameStyle(const TextStyle& a, const TextStyle& b) {
    return a.pixelSize == b.pixelSize && a.bold == b.bold && a.wrapWidth == b.wrapWidth && a.align == b.align;
}

// Rounds, then clamps to 1..1024 before the cast, which is undefined for floats outside int's
// range. 15.5 gives 16, 0.4 gives 1, and NaN fails the comparison and also gives 1.
int pixelSizeOf(const TextStyle& style) {
    const float px = std::round(style.pixelSize);
    if (!(px >= 1)) return 1;
    return px > kMaxPixelSize ? kMaxPixelSize : static_cast<int>(px);
}

// A line break needs the wrapped renderer even without a wrap width, because the plain one lays
// out a single line.
bool isWrapped(const std::string& content, const TextStyle& style) {
    return style.wrapWidth > 0 || content.find('\n') != std::string::npos;
}

int wrapAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

// Stored in the reverse of the parameter order: index 0 is regular and 1 is bold, as font()
// indexes them.
SdlTexts::SdlTexts(std::string boldFontPath, std::string regularFontPath)
    : paths_{std::move(regularFontPath), std::move(boldFontPath)} {}

// Fonts are closed before TTF_Quit, which runs only if TTF_Init succeeded. The font bytes are
// members and so outlive this body, as the open fonts still read from them.
SdlTexts::~SdlTexts() {
    for (Block& b : blocks_) dropGraphics(b);
    for (Font& f : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(f.font));
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

TextId SdlTexts::create() {
    TextId id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<TextId>(blocks_.size());
        blocks_.emplace_back();
    }
    Block& b = blocks_[static_cast<std::size_t>(id)];
    b.alive = true;
    return id;
}

void SdlTexts::destroy(TextId id) {
    if (id < 0 || static_cast<std::size_t>(id) >= blocks_.size()) return;
    Block& b = blocks_[static_cast<std::size_t>(id)];
    if (!b.alive) return;
    dropGraphics(b);
    // Comes after dropGraphics, since the reset wipes the pointers. With alive now false, a second
    // destroy returns early and cannot put the id on the free list twice, which would give two
    // callers the same block.
    b = Block{};
    free_.push_back(id);
}

void SdlTexts::dropGraphics(Block& b) {
    if (b.pending != nullptr) SDL_FreeSurface(b.pending);
    if (b.texture != nullptr) SDL_DestroyTexture(b.texture);
    b.pending = nullptr;
    b.texture = nullptr;
}

void SdlTexts::releaseTextures() {
    for (Block& b : blocks_)
        if (b.texture != nullptr) {
            SDL_DestroyTexture(b.texture);
            b.texture = nullptr;
            // Content and size stay, so the next texture() call renders the block again without a
            // new set().
            b.dirty = true;
        }
}

// Looks for an open font first and opens one on a miss. A later call may close the returned font
// to make room, so callers use it at once and do not store it.
void* SdlTexts::font(bool bold, int px) {
    const int which = bold ? 1 : 0;
    // Failures are remembered, so they are logged once and not retried for every text.
    if (missing_[which] || ttfFailed_) return nullptr;
    if (!ttfReady_) {
        if (TTF_Init() != 0) {
            ttfFailed_ = true;
            Log::Warning(std::string("text: font engine unavailable (") + TTF_GetError() +
                         "), texts are blank");
            return nullptr;
        }
        ttfReady_ = true;
    }
    for (Font& f : fonts_)
        if (f.bold == bold && f.px == px) {
            f.lastUse = ++useClock_;
            return f.font;
        }
    std::string& bytes = fontBytes_[which];
    if (bytes.empty() && !readFile(paths_[which], bytes, kMaxFontBytes)) {
        missing_[which] = true;
        Log::Warning("text: cannot read font " + paths_[which] + ", texts are blank");
        return nullptr;
    }
    // The memory is not copied, so bytes must stay unchanged while a font is open. The 1 below
    // hands rw to SDL_ttf, which closes it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* opened = rw != nullptr ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (opened == nullptr) {
        missing_[which] = true;
        Log::Warning("text: cannot open font " + paths_[which] + " (" + TTF_GetError() +
                     "), texts are blank");
        return nullptr;
    }
    // Room is made after the open succeeded, so a failed open costs no cached font. With 24 open,
    // the one with the lowest lastUse is closed and the count returns to 24.
    if (fonts_.size() >= kMaxFonts) {
        std::size_t oldest = 0;
        for (std::size_t i = 1; i < fonts_.size(); ++i)
            if (fonts_[i].lastUse < fonts_[oldest].lastUse) oldest = i;
        TTF_CloseFont(static_cast<TTF_Font*>(fonts_[oldest].font));
        fonts_.erase(fonts_.begin() + static_cast<std::ptrdiff_t>(oldest));
    }
    fonts_.push_back({opened, bold, px, ++useClock_});
    return opened;
}

SDL_Surface* SdlTexts::render(Block& b) {
    auto* f = static_cast<TTF_Font*>(font(b.style.bold, pixelSizeOf(b.style)));
    if (f == nullptr || b.content.empty()) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s;
    if (isWrapped(b.content, b.style)) {
        // The alignment is a setting of the shared font, and another block may have left a
        // different one.
        TTF_SetFontWrappedAlign(f, wrapAlign(b.style.align));
        const float wrap = std::round(b.style.wrapWidth);
        // Zero breaks at newlines alone; negative widths become zero before the unsigned cast.
        const auto wrapPx = static_cast<Uint32>(wrap > 0 ? wrap : 0);
        s = TTF_RenderUTF8_Blended_Wrapped(f, b.content.c_str(), white, wrapPx);
    } else {
        s = TTF_RenderUTF8_Blended(f, b.content.c_str(), white);
    }
    ++layouts_;
    if (s == nullptr) Log::Warning(std::string("text: cannot lay out a text (") + TTF_GetError() + ")");
    return s;
}

SizeF SdlTexts::set(TextId id, std::string_view utf8, const TextStyle& style) {
    if (id < 0 || static_cast<std::size_t>(id) >= blocks_.size()) return {};
    Block& b = blocks_[static_cast<std::size_t>(id)];
    if (!b.alive) return {};
    if (b.laidOut && b.content == utf8 && sameStyle(b.style, style)) return b.size;

    b.content.assign(utf8.data(), utf8.size());
    b.style = style;
    b.laidOut = true;
    b.dirty = true;
    b.size = {};
    // Dropped before the font lookup, so a block whose font is missing shows nothing instead of
    // its old text.
    dropGraphics(b);
    auto* f = static_cast<TTF_Font*>(font(style.bold, pixelSizeOf(style)));
    if (f == nullptr) return b.size;
    if (b.content.empty()) {
        // An empty text has no width but keeps the height of a line.
        b.size = {0, static_cast<float>(TTF_FontHeight(f))};
    } else if (isWrapped(b.content, style)) {
        // Only laying the glyphs out tells a wrapped block's size; keep the pixels for the draw.
        b.pending = render(b);
        if (b.pending != nullptr)
            b.size = {static_cast<float>(b.pending->w), static_cast<float>(b.pending->h)};
    } else {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, b.content.c_str(), &w, &h) == 0)
            b.size = {static_cast<float>(w), static_cast<float>(h)};
    }
    return b.size;
}

SDL_Texture* SdlTexts::texture(SDL_Renderer* renderer, TextId id, SizeF& size) {
    size = {};
    if (id < 0 || static_cast<std::size_t>(id) >= blocks_.size()) return nullptr;
    Block& b = blocks_[static_cast<std::size_t>(id)];
    if (!b.alive) return nullptr;
    size = b.size;
    if (b.dirty && renderer != nullptr) {
        // Cleared before rendering, so a failed render is not repeated on each draw; the next
        // changed set() raises it again.
        b.dirty = false;
        if (b.pending == nullptr) b.pending = render(b);
        if (b.pending != nullptr) {
            b.texture = uploadSurface(renderer, b.pending);
            // uploadSurface has freed the surface, so keeping the pointer would make dropGraphics
            // free it twice.
            b.pending = nullptr;
        }
    }
    return b.texture;
}

}  // namespace plat
