/*
 * Turns a list of draw commands into SDL calls and presents the result, keeping a copy of the list
 * so the same frame can be drawn again for a PNG. The SDL_Renderer comes from a factory that
 * submit or capturePng triggers through target(); names, measures and decoded picture files are
 * handled before that without it. Sprite and text work goes to two helper objects, while picture
 * files and the white pixel are held here. Textures made here belong to that SDL_Renderer, so this
 * object must be destroyed while it still exists.
 */
#include "platform/backends/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <sys/stat.h>

#include <cmath>

#include "platform/backends/sdl/png_encode.h"
#include "platform/backends/sdl/sdl_sprites.h"
#include "platform/backends/sdl/sdl_texts.h"
#include "platform/backends/sdl/sdl_upload.h"
#include "platform/engine/log.h"
#include "platform/store/atomic_file.h"

namespace plat {
namespace {

// The limit handed to readFile. At 67,108,864 bytes it also fits the int length that
// SDL_RWFromConstMem takes.
constexpr std::size_t kMaxTextureFileBytes = 64u << 20;

// What the renderer's clip was last set to, so that runs of commands with the same clip cost one
// SDL call.
struct ClipState {
    bool on = false;
    SDL_Rect rect{0, 0, 0, 0};
};

// Rounds outwards so that partly covered edge pixels stay visible: clipX 10.4 with clipW 5.2 gives
// x0 = 10 and x1 = 16, a width of 6.
SDL_Rect clipRectOf(const DrawCommand& c) {
    const int x0 = static_cast<int>(std::floor(c.clipX));
    const int y0 = static_cast<int>(std::floor(c.clipY));
    const int x1 = static_cast<int>(std::ceil(c.clipX + c.clipW));
    const int y1 = static_cast<int>(std::ceil(c.clipY + c.clipH));
    return {x0, y0, x1 - x0, y1 - y0};
}

// A width or height of zero or less means no clipping, not an empty clip. The state must match the
// renderer's real clip, because a call is skipped when nothing seems to change.
void applyClip(SDL_Renderer* r, const DrawCommand& c, ClipState& state) {
    const bool on = c.clipW > 0 && c.clipH > 0;
    if (!on) {
        if (state.on) SDL_RenderSetClipRect(r, nullptr);
        state.on = false;
        return;
    }
    const SDL_Rect rect = clipRectOf(c);
    if (state.on && rect.x == state.rect.x && rect.y == state.rect.y && rect.w == state.rect.w &&
        rect.h == state.rect.h)
        return;
    SDL_RenderSetClipRect(r, &rect);
    state = {true, rect};
}

// Negative sizes mirror; the angle is counter-clockwise on screen, SDL's is clockwise.
void copy(SDL_Renderer* r, SDL_Texture* t, const DrawCommand& c, float w, float h) {
    // SDL keeps the colour and alpha mod on the texture, and one texture may serve several
    // commands with different tints, so both are set before each copy.
    SDL_SetTextureColorMod(t, c.tint.r8(), c.tint.g8(), c.tint.b8());
    SDL_SetTextureAlphaMod(t, c.tint.a8());
    int flip = SDL_FLIP_NONE;
    if (w < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (h < 0) flip |= SDL_FLIP_VERTICAL;
    w = std::fabs(w);
    h = std::fabs(h);
    // The centre stays put when mirrored: cx 100 with w -40 gives a left edge of 80, a width of 40
    // and a horizontal flip.
    const SDL_FRect dst{c.cx - w * 0.5f, c.cy - h * 0.5f, w, h};
    // The plain copy serves the upright case. In the other call the null centre makes SDL turn the
    // picture about the middle of dst, which is (cx, cy).
    if (c.angle == 0 && flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(r, t, nullptr, &dst);
    else
        SDL_RenderCopyExF(r, t, nullptr, &dst, -static_cast<double>(c.angle), nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

std::string fontOr(const std::string& chosen, const std::string& assetDir, const char* file) {
    return chosen.empty() ? defaultFontPath(assetDir, file) : chosen;
}

}  // namespace

// With an empty asset folder the packaged path is relative, "fonts/" plus the file. The system
// path is returned without checking that it exists.
std::string defaultFontPath(const std::string& assetDir, const char* file) {
    std::string packaged = (assetDir.empty() ? std::string("fonts/") : assetDir + "/fonts/") + file;
    struct stat st {};
    if (::stat(packaged.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return packaged;
    return std::string(kSystemFontDir) + "/" + file;
}

SdlRenderer::SdlRenderer(const SdlRendererOptions& options, SizeF outputSize, TargetFactory factory)
    : sprites_(std::make_unique<SdlSprites>(options.assetDir)),
      texts_(std::make_unique<SdlTexts>(fontOr(options.boldFont, options.assetDir, kDefaultBoldFont),
                                        fontOr(options.regularFont, options.assetDir, kDefaultRegularFont))),
      initialSize_(outputSize),
      factory_(std::move(factory)) {
    last_.commands.reserve(256);
}

// The helpers go first, then the textures held here. A loaded picture that was never drawn still
// has its surface, so both kinds of pointer are checked.
SdlRenderer::~SdlRenderer() {
    sprites_.reset();
    texts_.reset();
    for (Texture& t : textures_) {
        if (t.pending != nullptr) SDL_FreeSurface(t.pending);
        if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
    }
    if (white_ != nullptr) SDL_DestroyTexture(white_);
}

// The flag is set before the factory runs, so a failed start is not tried again: target_ stays
// null and later submits return early.
SDL_Renderer* SdlRenderer::target() {
    if (!factoryTried_) {
        factoryTried_ = true;
        // Linear filtering for every texture made from here on; set before the first one exists.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        if (factory_) target_ = factory_();
    }
    return target_;
}

// Does not trigger the factory. Until a target exists, or if SDL cannot tell the size, the size
// given at construction is returned.
SizeF SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    if (target_ != nullptr && SDL_GetRendererOutputSize(target_, &w, &h) == 0)
        return {static_cast<float>(w), static_cast<float>(h)};
    return initialSize_;
}

SpriteId SdlRenderer::sprite(std::string_view name) {
    return sprites_->resolve(name);
}
bool SdlRenderer::spriteOpaque(SpriteId id) { return sprites_->opaque(id); }

SizeF SdlRenderer::spriteSize(SpriteId id) const {
    return sprites_->naturalSize(id);
}
TextId SdlRenderer::createText() {
    return texts_->create();
}
void SdlRenderer::destroyText(TextId id) {
    texts_->destroy(id);
}
SizeF SdlRenderer::setText(TextId id, std::string_view utf8, const TextStyle& style) {
    return texts_->set(id, utf8, style);
}
std::size_t SdlRenderer::spriteRasters() const {
    return sprites_->rasterCount();
}
std::size_t SdlRenderer::spriteRasterisations() const {
    return sprites_->rasterisations();
}
std::size_t SdlRenderer::textLayouts() const {
    return texts_->layouts();
}

// Decodes the file into a surface, which needs no renderer; textureOf uploads it when it is first
// drawn. Failure gives -1, an id that textureOf and releaseTexture ignore.
TextureId SdlRenderer::loadTexture(const std::string& path) {
    std::string bytes;
    if (!readFile(path, bytes, kMaxTextureFileBytes)) {
        Log::Warning("texture: cannot load " + path);
        return -1;
    }
    // The stream reads straight from bytes, which must outlive the decoding. The 1 makes
    // IMG_Load_RW close the stream, even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    if (s == nullptr) {
        Log::Warning("texture: cannot load " + path + " (" + IMG_GetError() + ")");
        return -1;
    }
    TextureId id = -1;
    // Ids are indexes, so slots are never erased; the first dead one is reused. An id kept after
    // its release may therefore come to name another picture.
    for (std::size_t i = 0; i < textures_.size(); ++i)
        if (!textures_[i].alive) {
            id = static_cast<TextureId>(i);
            break;
        }
    if (id < 0) {
        id = static_cast<TextureId>(textures_.size());
        textures_.emplace_back();
    }
    Texture& t = textures_[static_cast<std::size_t>(id)];
    t.alive = true;
    t.pending = s;
    return id;
}

void SdlRenderer::releaseTexture(TextureId id) {
    if (id < 0 || static_cast<std::size_t>(id) >= textures_.size()) return;
    Texture& t = textures_[static_cast<std::size_t>(id)];
    if (t.pending != nullptr) SDL_FreeSurface(t.pending);
    if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
    // Clears both pointers and marks the slot free, so a second release before reuse finds nothing
    // to destroy.
    t = Texture{};
}

// pending is cleared whether or not the upload worked, so a failed one is not repeated and later
// commands with this id draw nothing.
SDL_Texture* SdlRenderer::textureOf(SDL_Renderer* r, TextureId id) {
    if (id < 0 || static_cast<std::size_t>(id) >= textures_.size()) return nullptr;
    Texture& t = textures_[static_cast<std::size_t>(id)];
    if (t.pending != nullptr) {
        t.texture = uploadSurface(r, t.pending);
        t.pending = nullptr;
    }
    return t.texture;
}

// One opaque white pixel, stretched and tinted to make rotated rectangles, since
// SDL_RenderFillRectF cannot turn them. If creation fails, the next rotated rectangle tries again.
SDL_Texture* SdlRenderer::white(SDL_Renderer* r) {
    if (white_ == nullptr) {
        white_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (white_ != nullptr) {
            const Uint32 px = 0xffffffffu;
            // The 4 is the row length in bytes: one ARGB pixel.
            SDL_UpdateTexture(white_, nullptr, &px, 4);
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        }
    }
    return white_;
}

void SdlRenderer::draw(SDL_Renderer* r, const DrawList& list) {
    // clip below starts as off, and applyClip makes no call when it goes from off to off, so a
    // rectangle left on the renderer would cut the first unclipped commands.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, list.clear.r8(), list.clear.g8(), list.clear.b8(), list.clear.a8());
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    ClipState clip;
    for (const DrawCommand& c : list.commands) {
        // Skipped before any lookup, so an invisible sprite is neither rasterised nor uploaded.
        if (c.tint.a8() == 0) continue;
        applyClip(r, c, clip);
        switch (c.kind) {
            case DrawCommand::Kind::Sprite:
                if (SDL_Texture* t = sprites_->textureFor(r, c.id, c.w, c.h)) copy(r, t, c, c.w, c.h);
                break;
            case DrawCommand::Kind::Text: {
                SizeF size;
                if (SDL_Texture* t = texts_->texture(r, c.id, size)) {
                    // One zero is enough to drop both sizes: w 0 with h 30 draws at the laid-out
                    // width and height, not scaled to 30 high.
                    const bool natural = c.w == 0 || c.h == 0;
                    copy(r, t, c, natural ? size.w : c.w, natural ? size.h : c.h);
                }
                break;
            }
            case DrawCommand::Kind::Texture:
                if (SDL_Texture* t = textureOf(r, c.id)) copy(r, t, c, c.w, c.h);
                break;
            case DrawCommand::Kind::Rect:
                // An upright rectangle needs no texture. Mirroring a flat colour changes nothing,
                // so the sign of the size is dropped.
                if (c.angle == 0) {
                    SDL_SetRenderDrawColor(r, c.tint.r8(), c.tint.g8(), c.tint.b8(), c.tint.a8());
                    const SDL_FRect rect{c.cx - std::fabs(c.w) * 0.5f, c.cy - std::fabs(c.h) * 0.5f,
                                         std::fabs(c.w), std::fabs(c.h)};
                    SDL_RenderFillRectF(r, &rect);
                } else if (SDL_Texture* t = white(r)) {
                    copy(r, t, c, c.w, c.h);
                }
                break;
        }
    }
    if (clip.on) SDL_RenderSetClipRect(r, nullptr);
}

// Without a target nothing is kept or counted, so capturePng still reports that no frame was
// drawn. assign reuses the capacity of last_, which saves an allocation per frame once it has
// grown.
void SdlRenderer::submit(const DrawList& list) {
    SDL_Renderer* r = target();
    if (r == nullptr) return;
    last_.clear = list.clear;
    last_.commands.assign(list.commands.begin(), list.commands.end());
    haveLast_ = true;
    draw(r, list);
    SDL_RenderPresent(r);
    ++submits_;
}

// Redraws last_ without presenting it or adding to submits_, then reads, encodes and writes it. A
// false return covers each step, including the final write.
bool SdlRenderer::capturePng(const std::string& path) {
    SDL_Renderer* r = target();
    if (r == nullptr || !haveLast_) {
        Log::Warning("capture: no frame drawn yet for " + path);
        return false;
    }
    // A presented back buffer is undefined, so the last frame is drawn again and read before any
    // present; the next frame clears it anyway.
    draw(r, last_);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::Warning("capture: no output size for " + path);
        return false;
    }
    // Rows are packed with three bytes per pixel: 1080 × 1920 gives a pitch of 3,240 and 6,220,800
    // bytes in all. The encoder gets the same pitch.
    const int pitch = w * 3;
    pixels_.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h));
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, pixels_.data(), pitch) != 0) {
        Log::Warning("capture: cannot read pixels for " + path + " (" + SDL_GetError() + ")");
        return false;
    }
    if (!encodePngRgb(pixels_.data(), w, h, pitch, png_)) {
        Log::Warning("capture: cannot encode " + path);
        return false;
    }
    return writeFileAtomic(path, png_);
}

}  // namespace plat
