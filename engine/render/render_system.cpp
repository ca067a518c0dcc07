#include "engine/core/data_paths.h"
#include "engine/render/render_system.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/scene_loader.h"
#include "engine/core/object.h"
#include "engine/render/frame_overlay.h"
#include "engine/render/glyph_lines.h"
#include "engine/render/svg_raster.h"
#include "engine/render/texture_prep.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"

namespace eng {

ENG_REGISTER(Camera);

namespace {

const bool spriteKindRegistered = [] {
    registerAssetKind("sprite", [](const std::string& name) {
        std::error_code ec;
        return !name.empty() && std::filesystem::is_regular_file(RenderSystem::spritePath(name), ec);
    });
    return true;
}();

constexpr float kW = Camera::kLogicalWidth;
constexpr float kH = Camera::kLogicalHeight;

// The layout of SDL's fast software blitters and fills (blending into RGBA32 takes its slow
// generic paths); a GPU renderer takes it as it is.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// Textures not drawn for this many drawn frames are dropped (checked every kEvictEvery frames).
constexpr std::uint64_t kEvictAfter = 300;
constexpr std::uint64_t kEvictEvery = 60;
// A sprite drawn at one size for this many frames gets a texture of exactly that size.
constexpr std::uint64_t kSettledAfter = 8;
// While a sprite's size keeps changing it is drawn, shrunk, from the smallest texture held for
// it that is at least its size and at most kMaxShrink times it (or at most kTinySide pixels);
// else a step is made, and each sprite keeps at most kStepsPerSprite of those. A step made past
// every texture held is kGrowRoom times the size, on the ladder (RenderSystem::rasterSize): a
// sprite that grows meets a new one every 20 to 40 %.
constexpr float kMaxShrink = 1.5f;
constexpr int kTinySide = 8;
constexpr int kStepsPerSprite = 12;
constexpr float kGrowRoom = 1.19f;
// Renderers added since the last drawn frame that make the next one gather its pictures first.
constexpr std::size_t kGatherAfterAdded = 8;
// Drawn frames after such a frame that one makes ready what later frames will draw.
constexpr std::uint64_t kAheadAfter = 12;
// Past this, the rasteriser's bitmaps (already copied into textures) are let go.
constexpr std::size_t kSvgMemoryLimit = 192u << 20;
// A sprite's raster is at most this many screens a side.
constexpr float kScreenAllowance = 2.f;
// Turned sprites kept, in bytes per logical screen pixel squared of the pixel scale: 96 MB at
// 1280 x 720. Past it the least recently drawn go.
constexpr std::size_t kTurnedBytesAtScaleOne = 96u << 20;
// A translucent fill at least this many output pixels large is drawn as a blit of a plain
// texture with its alpha (the software renderer blends blits far faster than fills).
constexpr int kFillBlitArea = 128 * 128;

// The software renderer cuts a rectangle given in logical pixels to whole output pixels by
// truncating position and size times the scale (a size at least 1). These give the pixels it
// will fill, and a logical coordinate that it cuts to a given pixel.
int cutPos(float logical, float scale) { return int(logical * scale); }
int cutSize(float logical, float scale) { return std::max(int(logical * scale), 1); }
float uncut(int px, float scale) { return (float(px) + (px >= 0 ? 0.25f : -0.25f)) / scale; }

// The whole pixels a box of `v` output pixels covers, as SDL cuts a box to whole pixels: the
// software renderer copies a texture of that size 1:1 instead of resampling it. Clamped while
// still a float: a huge size does not fit an int.
int wholePixels(float v) {
    if (!(v < float(kMaxRasterSide))) return kMaxRasterSide;
    return std::clamp(int(v + 1e-3f), 1, kMaxRasterSide);
}

Uint8 channel(float v) { return Uint8(std::lround(clamp01(v) * 255.f)); }
SDL_Color sdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// The user data of a sprite texture without a single translucent pixel: drawn untinted and
// unturned it needs no blending, which the software renderer copies row by row.
char opaqueMark;

void modulate(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(t, channel(c.a));
}

struct TexKey {
    std::string sprite;
    int w, h;
    bool operator==(const TexKey&) const = default;
};
struct TexHash {
    std::size_t operator()(const TexKey& k) const {
        return std::hash<std::string>{}(k.sprite) ^ (std::size_t(k.w) * 0x9E3779B1u) ^ (std::size_t(k.h) << 20);
    }
};
// A sprite turned to one step of angle and mirrored, from its texture of srcW x srcH pixels
// stretched over a boxW x boxH box.
struct TurnKey {
    std::string sprite;
    int srcW = 0, srcH = 0, boxW = 0, boxH = 0, step = 0, flip = 0;
    bool operator==(const TurnKey&) const = default;
};
struct TurnHash {
    std::size_t operator()(const TurnKey& k) const {
        std::size_t h = std::hash<std::string>{}(k.sprite);
        for (int v : {k.srcW, k.srcH, k.boxW, k.boxH, k.step, k.flip}) h = (h ^ std::size_t(v)) * 0x100000001B3ull;
        return h;
    }
};
struct TextKey {
    TTF_Font* font;
    int outline;
    std::string line;
    bool operator==(const TextKey&) const = default;
};
struct TextHash {
    std::size_t operator()(const TextKey& k) const {
        return std::hash<std::string>{}(k.line) ^ std::hash<const void*>{}(k.font) ^ (std::size_t(k.outline) << 24);
    }
};

}  // namespace

namespace {

// Calls f(line) for each line of `text` ("\n" separated), as views into it.
template <class F> void forEachLine(std::string_view text, F f) {
    for (;;) {
        const std::size_t nl = text.find('\n');
        f(text.substr(0, nl));
        if (nl == std::string_view::npos) return;
        text.remove_prefix(nl + 1);
    }
}

}  // namespace

std::vector<std::string> splitTextLines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
}

// ---- Rect2

Rect2 Rect2::merged(const Rect2& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)}, {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
}

Rect2 Rect2::merged(Vec2 p) const {
    if (empty()) return {p, p};
    return {{std::min(min.x, p.x), std::min(min.y, p.y)}, {std::max(max.x, p.x), std::max(max.y, p.y)}};
}

// ---- the system's state

struct RenderSystem::Impl {
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
        // Sprites: their rows by kind, and whether every pixel is opaque.
        std::vector<RowRun> runs;
        bool opaque = false;
        // The same pixels without an alpha channel, made for an opaque sprite the first time it
        // is drawn translucent: the software renderer blends such a blit by its alpha quickly.
        SDL_Texture* solid = nullptr;
        void destroy() {
            SDL_DestroyTexture(texture);
            if (solid) SDL_DestroyTexture(solid);
            texture = solid = nullptr;
        }
    };

    SvgCache svg;
    // Kept from frame to frame, so that a drawn frame does not touch the heap: the keys looked
    // up (their strings keep their capacity), the draw lists, the sprites' aspect ratios.
    TexKey probe;
    TextKey textProbe;
    struct Item {
        Renderer* r;
        int order;
        float z;
        std::size_t seq;
    };
    std::vector<Item> inWorld, onScreen;
    std::vector<Camera*> cams;
    std::unordered_map<std::string, float> aspects;
    std::vector<std::uint8_t> converted;  // a bitmap in the texture format, on its way to a texture
    SDL_Renderer* sdl = nullptr;
    SDL_Surface* surface = nullptr;  // the offscreen target, when there is one
    bool ownsRenderer = false;
    bool software = false;           // the renderer fills pixels itself: the paths below pay off
    bool fastPaths = true;           // they may be turned off, to compare
    float scaleX = 1.f, scaleY = 1.f;  // SDL's logical-to-output scale, read as each frame begins
    Cached* lastEntry = nullptr;     // the sprite texture texture() gave last
    // Turned sprites, their bytes, the key looked up and the pixels of the latest made.
    std::unordered_map<TurnKey, Cached, TurnHash> turned;
    std::size_t turnedBytes = 0;
    TurnKey turnProbe;
    TurnedPixels turnPixels;
    // Plain textures of the output's size, one per fill colour, for translucent fills.
    std::unordered_map<std::uint32_t, Cached> fills;
    // Each renderer of a camera pass with the rows that what is drawn after it covers.
    struct Step {
        Renderer* r;
        RowCover after;
    };
    std::vector<Step> steps;
    float pixelScale = 1.f;
    bool drawnOnce = false;
    // A frame that meets many new renderers (a scene just loaded) or no textures at all is walked
    // once without drawing first, noting the pictures it lacks, which are then rasterised several
    // at once (SvgCache::prefetch) before it is drawn.
    bool gathering = false;
    bool gatherFrame = false;  // this frame makes ready what later ones draw: both its walks
    std::uint64_t aheadAt = 0;  // the drawn frame that will (0: none)
    bool gatherNext = true;
    std::size_t addedSinceDrawn = 0;
    std::size_t prefetched = 0;  // pictures rasterised ahead of their frame so far
    std::vector<SvgCache::Wanted> wanted;
    std::vector<TexturePixels> made;                            // made ready beside each wanted
    std::unordered_map<const Bitmap*, std::size_t> prepared;    // the bitmaps they belong to
    TexturePixels pixels;  // a bitmap on its way to a texture, when it was not gathered
    std::uint64_t frame = 0;  // frames drawn

    std::unordered_map<TexKey, Cached, TexHash> textures;
    // Lines of text: each is the top-left w x h of its texture. A line not drawn in this frame
    // gives its place (key, texture) to a new one that fits, so text whose content changes
    // neither allocates nor makes a texture per change.
    std::unordered_map<TextKey, Cached, TextHash> texts;
    GlyphLines glyphs;
    std::vector<std::uint32_t> lineScratch;  // a line rendered whole, on its way to a texture

    // The entry that `key`'s line of w x h pixels goes to: the least recently drawn line not
    // drawn in this frame whose texture holds it (re-keyed in place), else a new texture a little
    // larger than the line. texts.end() when no texture can be made.
    std::unordered_map<TextKey, Cached, TextHash>::iterator lineSlot(const TextKey& key, int w, int h) {
        auto best = texts.end();
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            if (it->second.lastUsed >= frame) continue;
            int tw = 0, th = 0;
            SDL_QueryTexture(it->second.texture, nullptr, nullptr, &tw, &th);
            if (tw < w || th < h) continue;
            if (best == texts.end() || it->second.lastUsed < best->second.lastUsed) best = it;
        }
        if (best != texts.end()) {
            auto node = texts.extract(best);
            node.key().font = key.font;
            node.key().outline = key.outline;
            node.key().line.assign(key.line);
            return texts.insert(std::move(node)).position;
        }
        // Room for a line a little longer or taller than this one, and the clear column and row.
        const int tw = (w + 1 + 31) / 32 * 32, th = (h + 1 + 7) / 8 * 8;
        SDL_Texture* t = SDL_CreateTexture(sdl, kTextureFormat, SDL_TEXTUREACCESS_STATIC, tw, th);
        if (!t) return texts.end();
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        Cached c;
        c.texture = t;
        c.lastUsed = frame;
        TextKey k = key;
        k.line.reserve(32);
        return texts.emplace(std::move(k), std::move(c)).first;
    }
    // The exact sizes a sprite was drawn at lately, each since the first of the frames in a row
    // that drew it so: one object at rest, or several each at its own size (a fade's cover and a
    // bar of the same picture), keep theirs; a size tween brings a new one every frame.
    struct Asked {
        struct Size {
            std::pair<int, int> size;
            std::uint64_t since = 0;  // the drawn frame it was first drawn at in a row
            std::uint64_t last = 0;   // the drawn frame it was last drawn at
        };
        std::array<Size, 4> sizes{};
        int count = 0;
        std::uint64_t first = 0;  // the drawn frame it was first drawn at
        bool changed = false;  // it has been drawn at more than one size
    };
    // What the drawing keeps of each sprite name: its file (built once), the sizes it was asked
    // for, and the steps made for it while its size changes (kept while it is drawn at all).
    struct SpriteInfo {
        std::string path;
        Asked asked;
        struct Step {
            int w = 0, h = 0;
            std::uint64_t used = 0;
        };
        std::array<Step, kStepsPerSprite> steps{};
        int stepCount = 0;
        // The sizes it was last drawn at exactly (at rest), the most recent first: what a pop
        // shrinks from and halves.
        std::array<std::pair<int, int>, 4> rests{};
        int restCount = 0;
        std::uint64_t lastDrawn = 0;
    };
    std::unordered_map<std::string, SpriteInfo> sprites;
    SpriteInfo& spriteInfo(const std::string& sprite) {
        auto it = sprites.find(sprite);
        if (it == sprites.end()) {
            it = sprites.try_emplace(sprite).first;
            it->second.path = RenderSystem::spritePath(sprite);
        }
        return it->second;
    }
    std::unordered_set<std::string> tooLarge;  // sprites said to be drawn larger than allowed
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;  // null: could not be opened
    std::map<std::pair<std::string, int>, FontMatch> fontFiles;
    bool ttfStarted = false;
    bool ttfFailed = false;

    void dropTextures() {
        for (auto& [k, c] : textures) c.destroy();
        for (auto& [k, c] : texts) c.destroy();
        for (auto& [k, c] : turned) c.destroy();
        for (auto& [k, c] : fills) c.destroy();
        textures.clear();
        texts.clear();
        turned.clear();
        fills.clear();
        turnedBytes = 0;
        lastEntry = nullptr;
        gatherNext = true;
    }

    bool fast() const { return software && fastPaths; }

    void dropTexture(const std::string& sprite, int w, int h) {
        probe.sprite.assign(sprite);
        probe.w = w;
        probe.h = h;
        if (auto it = textures.find(probe); it != textures.end()) {
            if (lastEntry == &it->second) lastEntry = nullptr;
            it->second.destroy();
            textures.erase(it);
        }
    }

    // Sprite textures not drawn for a while are dropped, but a sprite's steps stay while the
    // sprite is drawn at all (a stardust's pop comes back whenever one is picked up).
    void evictSprites() {
        for (auto it = textures.begin(); it != textures.end();) {
            std::uint64_t last = it->second.lastUsed;
            if (last + kEvictAfter < frame) {
                if (auto s = sprites.find(it->first.sprite); s != sprites.end()) {
                    const SpriteInfo& info = s->second;
                    for (int i = 0; i < info.stepCount; ++i)
                        if (info.steps[std::size_t(i)].w == it->first.w && info.steps[std::size_t(i)].h == it->first.h)
                            last = std::max(last, info.lastDrawn);
                }
            }
            if (last + kEvictAfter < frame) {
                it->second.destroy();
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::size_t turnedLimit() const {
        return std::size_t(double(kTurnedBytesAtScaleOne) * std::max(1.f, scaleX * scaleY));
    }
    // Drops the least recently drawn turned sprites until they fit their limit.
    void trimTurned() {
        while (turnedBytes > turnedLimit() && !turned.empty()) {
            auto oldest = turned.begin();
            for (auto it = turned.begin(); it != turned.end(); ++it)
                if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
            turnedBytes -= std::size_t(oldest->second.w) * std::size_t(oldest->second.h) * 4;
            oldest->second.destroy();
            turned.erase(oldest);
        }
    }

    void releaseTarget() {
        dropTextures();
        if (ownsRenderer && sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        sdl = nullptr;
        surface = nullptr;
        ownsRenderer = false;
        software = false;
        drawnOnce = false;
    }

    // Drops what has not been drawn for a while; gives the bytes of the textures dropped.
    template <class Map>
    static std::size_t evict(Map& m, std::uint64_t now) {
        std::size_t bytes = 0;
        for (auto it = m.begin(); it != m.end();) {
            if (it->second.lastUsed + kEvictAfter < now) {
                bytes += std::size_t(it->second.w) * std::size_t(it->second.h) * 4;
                it->second.destroy();
                it = m.erase(it);
            } else {
                ++it;
            }
        }
        return bytes;
    }

    ~Impl() {
        releaseTarget();
        // Text textures are gone; the fonts must close before the library does.
        for (auto& [k, f] : fonts)
            if (f) {
                glyphs.removeFont(f);
                TTF_CloseFont(f);
            }
        fonts.clear();
        if (ttfStarted) TTF_Quit();
    }
};

// ---- DrawContext

DrawContext::DrawContext(RenderSystem& system, SDL_Renderer* sdl, float pixelScale)
    : system_(system), sdl_(sdl), pixelScale_(pixelScale > 0 ? pixelScale : 1.f) {}

Vec2 DrawContext::toScreen(Vec3 world) const { return camera_ ? camera_->worldToScreen(world) : world.xy(); }

float DrawContext::pixelsPerUnit() const { return camera_ ? camera_->pixelsPerUnit() : 1.f; }

float DrawContext::spriteAspect(const std::string& sprite) { return system_.spriteAspect(sprite); }

float RenderSystem::spriteAspect(const std::string& sprite) {
    if (auto it = impl_->aspects.find(sprite); it != impl_->aspects.end()) return it->second;
    SvgSize s = svg().intrinsicSize(impl_->spriteInfo(sprite).path);
    const float aspect = s.valid() ? float(s.w / s.h) : 1.f;
    impl_->aspects.emplace(sprite, aspect);
    return aspect;
}

SDL_Texture* DrawContext::spriteTexture(const std::string& sprite, int w, int h) { return system_.texture(sprite, w, h); }

bool DrawContext::preparingAhead() const { return system_.impl_->gatherFrame; }

void DrawContext::prepareSprite(const std::string& sprite, Vec2 size) {
    if (!preparingAhead() || !sdl_ || sprite.empty() || !(size.x > 0 && size.y > 0)) return;
    system_.texture(sprite, wholePixels(size.x * pixelScale_), wholePixels(size.y * pixelScale_));
}

void DrawContext::drawSprite(const std::string& sprite, Vec2 centre, Vec2 size, float degreesClockwise, Color tint,
                             bool flipX, bool flipY) {
    drawSpriteAbout(sprite, centre, size, {0, 0}, degreesClockwise, tint, flipX, flipY);
}

void DrawContext::drawSpriteAbout(const std::string& sprite, Vec2 centre, Vec2 size, Vec2 pivot, float degreesClockwise,
                                  Color tint, bool flipX, bool flipY) {
    if (!sdl_ || sprite.empty() || !(tint.a > 0)) return;
    if (size.x < 0) { size.x = -size.x; flipX = !flipX; }
    if (size.y < 0) { size.y = -size.y; flipY = !flipY; }
    if (!(size.x > 0 && size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) return;
    const float r = degreesClockwise * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    if (pivot.x != 0 || pivot.y != 0) {
        // Turning about centre + pivot moves the box centre by pivot - R(pivot).
        centre += pivot - Vec2{pivot.x * cs - pivot.y * sn, pivot.x * sn + pivot.y * cs};
    }
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
    // Off the logical screen: nothing to rasterise.
    const float hw = (size.x * std::fabs(cs) + size.y * std::fabs(sn)) * 0.5f;
    const float hh = (size.x * std::fabs(sn) + size.y * std::fabs(cs)) * 0.5f;
    if (centre.x + hw < 0 || centre.x - hw > kW || centre.y + hh < 0 || centre.y - hh > kH) return;

    const float outW = size.x * pixelScale_, outH = size.y * pixelScale_;
    SDL_Texture* t = system_.textureForDrawing(sprite, outW, outH);
    if (!t || system_.impl_->gathering) return;
    if (system_.impl_->fast() && system_.impl_->lastEntry) {
        drawSoftware(sprite, t, centre, size, degreesClockwise, tint, flipX, flipY);
        return;
    }
    modulate(t, tint);
    SDL_FRect dst{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    const bool opaque = SDL_GetTextureUserData(t) == &opaqueMark && tint.a >= 1.f && degreesClockwise == 0;
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (degreesClockwise == 0 && flip == 0) SDL_RenderCopyF(sdl_, t, nullptr, &dst);
    else SDL_RenderCopyExF(sdl_, t, nullptr, &dst, degreesClockwise, nullptr, SDL_RendererFlip(flip));
}

void DrawContext::drawSoftware(const std::string& sprite, SDL_Texture* t, Vec2 centre, Vec2 size, float degreesClockwise,
                               Color tint, bool flipX, bool flipY) {
    RenderSystem::Impl& im = *system_.impl_;
    RenderSystem::Impl::Cached& e = *im.lastEntry;
    const float sx = im.scaleX, sy = im.scaleY;
    const int boxW = cutSize(size.x, sx), boxH = cutSize(size.y, sy);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    const int steps = turnStepsPerTurn(boxW, boxH);
    const int step = degreesClockwise == 0 ? 0 : turnStep(degreesClockwise, steps);
    auto copy = [&](SDL_Texture* tex, const SDL_Rect* src, int x, int y, int w, int h, SDL_BlendMode blend) {
        SDL_SetTextureBlendMode(tex, blend);
        const SDL_FRect dst{uncut(x, sx), uncut(y, sy), uncut(w, sx), uncut(h, sy)};
        SDL_RenderCopyF(sdl_, tex, src, &dst);
    };

    if (step != 0 || flip != 0) {
        // Turned or mirrored: from the texture kept for this step of angle, copied 1:1 about the
        // box's centre.
        TurnKey& key = im.turnProbe;
        key.sprite.assign(sprite);
        key.srcW = e.w;
        key.srcH = e.h;
        key.boxW = boxW;
        key.boxH = boxH;
        key.step = step;
        key.flip = flip;
        auto it = im.turned.find(key);
        if (it == im.turned.end()) {
            const Bitmap* b = im.svg.get(im.spriteInfo(sprite).path, e.w, e.h);
            turnBitmap(*b, boxW, boxH, 360.0 * step / steps, flipX, flipY, im.turnPixels);
            SDL_Texture* tt = SDL_CreateTexture(sdl_, kTextureFormat, SDL_TEXTUREACCESS_STATIC, im.turnPixels.w, im.turnPixels.h);
            if (!tt) return;
            SDL_UpdateTexture(tt, nullptr, im.turnPixels.argb.data(), im.turnPixels.w * 4);
            RenderSystem::Impl::Cached c;
            c.texture = tt;
            c.w = im.turnPixels.w;
            c.h = im.turnPixels.h;
            c.lastUsed = im.frame;
            it = im.turned.emplace(key, std::move(c)).first;
            im.turnedBytes += std::size_t(it->second.w) * std::size_t(it->second.h) * 4;
            if (im.turnedBytes > im.turnedLimit()) {
                // Keep this one: it is drawn now.
                it->second.lastUsed = std::numeric_limits<std::uint64_t>::max();
                im.trimTurned();
                it = im.turned.find(key);
                if (it == im.turned.end()) return;
            }
        }
        RenderSystem::Impl::Cached& turned = it->second;
        turned.lastUsed = im.frame;
        const int x = cutPos(centre.x - size.x * 0.5f, sx) - (turned.w - boxW) / 2;
        const int y = cutPos(centre.y - size.y * 0.5f, sy) - (turned.h - boxH) / 2;
        if (cover_ && cover_->covers(y, y + turned.h)) return;
        modulate(turned.texture, tint);
        copy(turned.texture, nullptr, x, y, turned.w, turned.h, SDL_BLENDMODE_BLEND);
        return;
    }

    const int x = cutPos(centre.x - size.x * 0.5f, sx), y = cutPos(centre.y - size.y * 0.5f, sy);
    if (cover_ && cover_->covers(y, y + boxH)) return;
    if (boxW != e.w || boxH != e.h) {
        // Stretched (its size is still changing): the whole texture, as SDL scales it.
        modulate(t, tint);
        const bool opaque = e.opaque && tint.a >= 1.f;
        SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_FRect dst{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
        SDL_RenderCopyF(sdl_, t, nullptr, &dst);
        return;
    }
    // Copied 1:1, run by run of rows: empty rows skipped, opaque ones copied, the rest blended,
    // and none of the rows that what comes later covers. An opaque sprite drawn translucent
    // blends from its twin without alpha.
    SDL_Texture* tex = t;
    const bool faded = e.opaque && tint.a < 1.f;
    if (faded) {
        if (!e.solid) {
            const Bitmap* b = im.svg.get(im.spriteInfo(sprite).path, e.w, e.h);
            e.solid = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, b->w, b->h);
            if (e.solid) {
                // RGB888 is the texture format's words with the alpha byte unused.
                prepareTexture(*b, false, im.pixels);
                SDL_UpdateTexture(e.solid, nullptr, im.pixels.argb.data(), b->w * 4);
            }
        }
        if (e.solid) tex = e.solid;
    }
    modulate(tex, tint);
    auto runOf = [&](int y0, int y1, RowKind kind) {
        if (kind == RowKind::Empty) return;
        const SDL_BlendMode blend = kind == RowKind::Opaque && tint.a >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        auto part = [&](int a, int b) {
            const SDL_Rect src{0, a - y, e.w, b - a};
            copy(tex, &src, x, a, e.w, b - a, blend);
        };
        if (cover_) cover_->forEachUncovered(y + y0, y + y1, part);
        else part(y + y0, y + y1);
    };
    if (e.runs.empty()) runOf(0, e.h, RowKind::Mixed);
    for (const RowRun& r : e.runs) runOf(r.y0, r.y1, r.kind);
}

DrawContext::PixelRect DrawContext::spriteOpaqueRows(const std::string& sprite, Vec2 centre, Vec2 size, Color tint) {
    RenderSystem::Impl& im = *system_.impl_;
    if (!sdl_ || !im.fast() || sprite.empty() || !(tint.a >= 1.f) || !(size.x > 0 && size.y > 0)) return {};
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(size.x) || !std::isfinite(size.y)) return {};
    if (!system_.textureForDrawing(sprite, size.x * pixelScale_, size.y * pixelScale_) || !im.lastEntry) return {};
    const RenderSystem::Impl::Cached& e = *im.lastEntry;
    const float sx = im.scaleX, sy = im.scaleY;
    if (cutSize(size.x, sx) != e.w || cutSize(size.y, sy) != e.h) return {};
    const auto [r0, r1] = longestOpaqueRun(e.runs);
    if (r1 <= r0) return {};
    const int x = cutPos(centre.x - size.x * 0.5f, sx), y = cutPos(centre.y - size.y * 0.5f, sy);
    return {x, y + r0, x + e.w, y + r1};
}

int DrawContext::outputWidth() const { return cutSize(kW, system_.impl_->scaleX); }

void DrawContext::fillRect(Vec2 topLeft, Vec2 size, Color c) {
    if (!sdl_ || !(c.a > 0) || system_.impl_->gathering) return;
    SDL_Color s = sdlColor(c);
    RenderSystem::Impl& im = *system_.impl_;
    if (im.fast() && size.x > 0 && size.y > 0 && std::isfinite(topLeft.x) && std::isfinite(topLeft.y)) {
        const float sx = im.scaleX, sy = im.scaleY;
        const int x = cutPos(topLeft.x, sx), y = cutPos(topLeft.y, sy), w = cutSize(size.x, sx), h = cutSize(size.y, sy);
        if (cover_ && cover_->covers(y, y + h)) return;
        if (s.a < 255 && w * h >= kFillBlitArea) {
            // A plain texture of the colour, the output's size, blitted with the fill's alpha.
            const std::uint32_t rgb = std::uint32_t(s.r) << 16 | std::uint32_t(s.g) << 8 | s.b;
            const int fw = cutSize(kW, sx), fh = cutSize(kH, sy);
            auto it = im.fills.find(rgb);
            if (it == im.fills.end() || it->second.w != fw || it->second.h != fh) {
                if (it != im.fills.end()) {
                    it->second.destroy();
                    im.fills.erase(it);
                }
                SDL_Texture* ft = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, fw, fh);
                if (!ft) return;
                im.converted.assign(std::size_t(fw) * std::size_t(fh) * 4, 0);
                for (std::size_t i = 0; i < im.converted.size(); i += 4) std::memcpy(&im.converted[i], &rgb, 4);
                SDL_UpdateTexture(ft, nullptr, im.converted.data(), fw * 4);
                RenderSystem::Impl::Cached fc;
                fc.texture = ft;
                fc.w = fw;
                fc.h = fh;
                it = im.fills.emplace(rgb, std::move(fc)).first;
            }
            it->second.lastUsed = im.frame;
            SDL_Texture* ft = it->second.texture;
            SDL_SetTextureColorMod(ft, 255, 255, 255);
            SDL_SetTextureAlphaMod(ft, s.a);
            SDL_SetTextureBlendMode(ft, SDL_BLENDMODE_BLEND);
            // Only what lies on the output: the texture is the output's size.
            const int x0 = std::max(x, 0), x1 = std::min(x + w, fw);
            auto part = [&](int a, int b) {
                a = std::max(a, 0);
                b = std::min(b, fh);
                if (x1 <= x0 || b <= a) return;
                const SDL_Rect src{0, 0, x1 - x0, b - a};
                const SDL_FRect dst{uncut(x0, sx), uncut(a, sy), uncut(x1 - x0, sx), uncut(b - a, sy)};
                SDL_RenderCopyF(sdl_, ft, &src, &dst);
            };
            if (cover_) cover_->forEachUncovered(y, y + h, part);
            else part(y, y + h);
            return;
        }
        if (cover_ && !cover_->empty()) {
            SDL_SetRenderDrawBlendMode(sdl_, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl_, s.r, s.g, s.b, s.a);
            cover_->forEachUncovered(y, y + h, [&](int a, int b) {
                const SDL_FRect r{uncut(x, sx), uncut(a, sy), uncut(w, sx), uncut(b - a, sy)};
                SDL_RenderFillRectF(sdl_, &r);
            });
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
            return;
        }
    }
    // An opaque fill is the same with or without blending; unblended, the software renderer
    // fills rows with a store instead of blending every pixel.
    SDL_SetRenderDrawBlendMode(sdl_, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, s.r, s.g, s.b, s.a);
    SDL_FRect r{topLeft.x, topLeft.y, size.x, size.y};
    SDL_RenderFillRectF(sdl_, &r);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);  // lines and triangles blend
}

void DrawContext::drawLine(Vec2 a, Vec2 b, float width, Color c) {
    if (!sdl_ || !(width > 0) || !(c.a > 0) || system_.impl_->gathering) return;
    SDL_Color col = sdlColor(c);
    auto vertex = [&](Vec2 p) { return SDL_Vertex{{p.x, p.y}, col, {0, 0}}; };
    std::vector<SDL_Vertex> v;
    Vec2 d = b - a;
    float len = d.length();
    float half = width * 0.5f;
    if (len > 1e-4f) {
        Vec2 n = Vec2{-d.y, d.x} * (half / len);
        SDL_Vertex q[4] = {vertex(a + n), vertex(b + n), vertex(b - n), vertex(a - n)};
        for (int i : {0, 1, 2, 0, 2, 3}) v.push_back(q[i]);
    }
    // Round-ish ends: an octagon at each end of lines thick enough to show one.
    if (width >= 3.f) {
        for (Vec2 e : {a, b}) {
            for (int i = 0; i < 8; ++i) {
                float t0 = i * (std::numbers::pi_v<float> / 4), t1 = (i + 1) * (std::numbers::pi_v<float> / 4);
                v.push_back(vertex(e));
                v.push_back(vertex(e + Vec2{std::cos(t0), std::sin(t0)} * half));
                v.push_back(vertex(e + Vec2{std::cos(t1), std::sin(t1)} * half));
            }
        }
    }
    if (!v.empty()) SDL_RenderGeometry(sdl_, nullptr, v.data(), int(v.size()), nullptr, 0);
}

void DrawContext::drawTriangles(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture) {
    drawTriangles(vertices.data(), int(vertices.size()), texture);
}

void DrawContext::drawTriangles(const SDL_Vertex* vertices, int count, SDL_Texture* texture) {
    if (!sdl_ || count < 3 || system_.impl_->gathering) return;
    SDL_RenderGeometry(sdl_, texture, vertices, count - count % 3, nullptr, 0);
}

TTF_Font* DrawContext::font(const std::string& family, int pixelSize, FontWeight weight) {
    return system_.font(family, std::max(1, int(std::lround(pixelSize * pixelScale_))), weight);
}

Vec2 DrawContext::measureText(const std::string& text, const TextStyle& style) {
    int px = std::max(1, int(std::lround(style.pixelSize * pixelScale_)));
    TTF_Font* f = system_.font(style.family, px, style.weight);
    if (!f) return {};
    int widest = 0, lines = 0;
    std::string line;  // TTF measures C strings; measuring is not done every frame
    forEachLine(text, [&](std::string_view l) {
        ++lines;
        int w = 0, h = 0;
        line.assign(l);
        if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    });
    return Vec2{float(widest), float(TTF_FontLineSkip(f)) * float(lines)} / pixelScale_;
}

void DrawContext::drawText(const std::string& text, Vec2 anchor, const TextStyle& style) {
    if (!sdl_ || system_.impl_->gathering || text.empty() || !(style.pixelSize >= 1.f) || !std::isfinite(anchor.x) || !std::isfinite(anchor.y)) return;
    int px = std::max(1, int(std::lround(style.pixelSize * pixelScale_)));
    TTF_Font* f = system_.font(style.family, px, style.weight);
    if (!f) return;
    const float lineHeight = float(TTF_FontLineSkip(f)) / pixelScale_;
    const float blockHeight = lineHeight * float(std::count(text.begin(), text.end(), '\n') + 1);
    float top = anchor.y;
    if (style.valign == TextVAlign::Middle) top -= blockHeight * 0.5f;
    else if (style.valign == TextVAlign::Bottom) top -= blockHeight;
    const int outline = int(std::lround(std::max(0.f, style.outline) * pixelScale_));
    std::size_t i = 0;
    forEachLine(text, [&](std::string_view line) {
        const std::size_t at = i++;
        int w = 0, h = 0;
        SDL_Texture* t = system_.textTexture(f, 0, line, &w, &h);
        if (!t) return;
        const float lw = float(w) / pixelScale_, lh = float(h) / pixelScale_;
        float x = anchor.x;
        if (style.align == TextAlign::Centre) x -= lw * 0.5f;
        else if (style.align == TextAlign::Right) x -= lw;
        const float y = top + lineHeight * float(at);
        if (outline > 0 && style.outlineColor.a > 0) {
            int ow = 0, oh = 0;
            if (SDL_Texture* o = system_.textTexture(f, outline, line, &ow, &oh)) {
                modulate(o, style.outlineColor);
                const float off = float(outline) / pixelScale_;
                const SDL_Rect os{0, 0, ow, oh};
                SDL_FRect od{x - off, y - off, float(ow) / pixelScale_, float(oh) / pixelScale_};
                SDL_RenderCopyF(sdl_, o, &os, &od);
            }
        }
        modulate(t, style.color);
        const SDL_Rect src{0, 0, w, h};
        SDL_FRect dst{x, y, lw, lh};
        SDL_RenderCopyF(sdl_, t, &src, &dst);
    });
}

// ---- Camera

Rect2 Camera::viewBounds() const {
    float half = kLogicalHeight * 0.5f / pixelsPerUnit();
    return Rect2::fromCentre(object().position().xy(), {half * kLogicalWidth / kLogicalHeight, half});
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    Vec2 c = object().position().xy();
    float ppu = pixelsPerUnit();
    return {kLogicalWidth * 0.5f + (world.x - c.x) * ppu, kLogicalHeight * 0.5f - (world.y - c.y) * ppu};
}

Vec3 Camera::screenToWorld(Vec2 p, float z) const {
    Vec2 c = object().position().xy();
    float ppu = pixelsPerUnit();
    return {c.x + (p.x - kLogicalWidth * 0.5f) / ppu, c.y - (p.y - kLogicalHeight * 0.5f) / ppu, z};
}

void Camera::awake() { world().system<RenderSystem>().addCamera(this); }
void Camera::onDestroy() { world().system<RenderSystem>().removeCamera(this); }

// ---- Renderer

void Renderer::awake() { world().system<RenderSystem>().addRenderer(this); }
void Renderer::onDestroy() { world().system<RenderSystem>().removeRenderer(this); }
void Renderer::onDisable() {
    // Disabling keeps visibility; leaving the hierarchy loses it, silently.
    if (!object().activeInHierarchy()) world().system<RenderSystem>().forgetVisibility(this);
}

// ---- RenderSystem

RenderSystem::RenderSystem(World& world) : impl_(std::make_unique<Impl>()), world_(world) {
    impl_->svg.setMessageHandler([this](const std::string& m) { world_.warn(m); });
}

RenderSystem::~RenderSystem() = default;

SvgCache& RenderSystem::svg() { return impl_->svg; }

std::string RenderSystem::assetsRoot() { return eng::assetsRoot(); }

std::string RenderSystem::spritePath(const std::string& sprite) { return assetsRoot() + "/sprites/" + sprite + ".svg"; }

int RenderSystem::rasterSize(float outputPixels) {
    if (!(outputPixels < float(kMaxRasterSide))) return kMaxRasterSide;
    const int n = std::max(1, int(std::ceil(outputPixels - 1e-3f)));
    // The ladder of whole pixels ceil(2^(k/4)): 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 20, 23,
    // 27, 32, 39, ... 128, 153, 182, 216, 256, ...: each step at most about 19% above the size,
    // so that a sprite whose size keeps changing meets a few steps, not a size per frame.
    int k = std::max(0, int(std::floor(4.0 * std::log2(double(n)))) - 1);
    for (;; ++k) {
        const int v = int(std::ceil(std::exp2(double(k) / 4.0) - 1e-9));
        if (v >= n) return std::min(kMaxRasterSide, v);
    }
}

std::size_t RenderSystem::textureCount() const { return impl_->textures.size(); }
std::size_t RenderSystem::textTextureCount() const { return impl_->texts.size(); }
std::size_t RenderSystem::prefetchedCount() const { return impl_->prefetched; }
std::size_t RenderSystem::turnedTextureCount() const { return impl_->turned.size(); }
std::size_t RenderSystem::turnedTextureBytes() const { return impl_->turnedBytes; }
bool RenderSystem::softwareRenderer() const { return impl_->software; }
void RenderSystem::setSoftwarePaths(bool on) { impl_->fastPaths = on; }
float RenderSystem::pixelScale() const { return impl_->pixelScale; }
bool RenderSystem::hasTarget() const { return impl_->sdl != nullptr; }

void RenderSystem::attachRenderer(SDL_Renderer* renderer, float pixelScale) {
    if (renderer && renderer == impl_->sdl) {
        impl_->pixelScale = pixelScale > 0 ? pixelScale : 1.f;
        return;
    }
    impl_->releaseTarget();
    impl_->sdl = renderer;
    impl_->pixelScale = pixelScale > 0 ? pixelScale : 1.f;
    SDL_RendererInfo info{};
    impl_->software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool RenderSystem::useOffscreen(int w, int h) {
    impl_->releaseTarget();
    if (w < 1 || h < 1 || w > 16384 || h > 16384) {
        world_.warn("an offscreen frame of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is out of range");
        return false;
    }
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kTextureFormat);
    if (impl_->surface) impl_->sdl = SDL_CreateSoftwareRenderer(impl_->surface);
    if (!impl_->sdl) {
        world_.warn(std::string("cannot draw offscreen: ") + SDL_GetError());
        impl_->releaseTarget();
        return false;
    }
    impl_->ownsRenderer = true;
    impl_->software = true;
    SDL_RenderSetLogicalSize(impl_->sdl, int(kW), int(kH));
    SDL_SetRenderDrawBlendMode(impl_->sdl, SDL_BLENDMODE_BLEND);
    impl_->pixelScale = std::min(float(w) / kW, float(h) / kH);
    return true;
}

SDL_Texture* RenderSystem::textureForDrawing(const std::string& sprite, float w, float h) {
    // The whole pixels the box covers, as SDL cuts a box to whole pixels: the software renderer
    // copies a texture of that size 1:1 instead of resampling it. Clamped while still a float:
    // a huge size does not fit an int.
    const std::pair<int, int> exact{wholePixels(w), wholePixels(h)};
    const std::uint64_t now = impl_->frame;
    Impl::SpriteInfo& info = impl_->spriteInfo(sprite);
    info.lastDrawn = now;
    Impl::Asked& a = info.asked;
    Impl::Asked::Size* at = nullptr;
    for (int i = 0; i < a.count && !at; ++i)
        if (a.sizes[std::size_t(i)].size == exact) at = &a.sizes[std::size_t(i)];
    if (at) {
        if (at->last + 1 < now) at->since = now;  // not drawn so in the frame before: a new row
        at->last = now;
    } else {
        // A new size: in a free place, else in that of the size drawn longest ago.
        if (a.count == 0) a.first = now;
        a.changed = a.count > 0;
        if (a.count < int(a.sizes.size())) {
            at = &a.sizes[std::size_t(a.count++)];
        } else {
            at = &a.sizes[0];
            for (auto& k : a.sizes)
                if (k.last < at->last) at = &k;
        }
        *at = {exact, now, now};
    }
    // Drawn 1:1 while a sprite has only ever been drawn at one size, at a size it has been drawn
    // at in every frame since its first (objects at rest from the start), or once it has been
    // drawn at this size for a few frames in a row.
    if (!a.changed || at->since == a.first || now - at->since >= kSettledAfter) {
        int i = 0;
        while (i < info.restCount && info.rests[std::size_t(i)] != exact) ++i;
        if (i == info.restCount) i = info.restCount < int(info.rests.size()) ? info.restCount++ : info.restCount - 1;
        for (; i > 0; --i) info.rests[std::size_t(i)] = info.rests[std::size_t(i - 1)];
        info.rests[0] = exact;
        return texture(sprite, exact.first, exact.second);
    }
    // Its size keeps changing: shrunk from the smallest texture held that is large enough and
    // not too large (a step made before, or one of its sizes at rest), else from a new step.
    const int needW = exact.first + (float(exact.first) < w - 1e-3f), needH = exact.second + (float(exact.second) < h - 1e-3f);
    auto fits = [](int have, int need) { return have >= need && float(have) <= std::max(float(need) * kMaxShrink, float(kTinySide)); };
    // The smallest texture held for it (a step, or a size at rest) of at least the size, and at
    // most kMaxShrink times it when `near`.
    auto smallestHeld = [&](bool near) {
        std::pair<int, int> found{0, 0};
        auto consider = [&](int cw, int ch) {
            if (cw < needW || ch < needH || (near && (!fits(cw, needW) || !fits(ch, needH)))) return;
            if (found.first && std::int64_t(cw) * ch >= std::int64_t(found.first) * found.second) return;
            TexKey& key = impl_->probe;
            key.sprite.assign(sprite);
            key.w = cw;
            key.h = ch;
            if (impl_->textures.count(key)) found = {cw, ch};
        };
        for (int i = 0; i < info.stepCount; ++i) consider(info.steps[std::size_t(i)].w, info.steps[std::size_t(i)].h);
        for (int i = 0; i < info.restCount; ++i) consider(info.rests[std::size_t(i)].first, info.rests[std::size_t(i)].second);
        return found;
    };
    std::pair<int, int> best = smallestHeld(true);
    if (!best.first) {
        // A new step: a larger texture held, shrunk by kMaxShrink until it fits (a pop from
        // nothing up to a sprite's size at rest meets a step per shrink), else, past every
        // texture held, a rung of the ladder with room to grow.
        std::pair<int, int> larger = smallestHeld(false);
        if (larger.first) {
            while (!fits(larger.first, needW) || !fits(larger.second, needH)) {
                const std::pair<int, int> half{int(std::ceil(float(larger.first) / kMaxShrink)),
                                               int(std::ceil(float(larger.second) / kMaxShrink))};
                if (half.first < needW || half.second < needH) break;
                larger = half;
            }
            best = larger;
        } else {
            best = {rasterSize(float(needW) * kGrowRoom), rasterSize(float(needH) * kGrowRoom)};
        }
    }
    // Steps are remembered (the oldest given up past the limit); sizes at rest are not steps.
    Impl::SpriteInfo::Step* step = nullptr;
    for (int i = 0; i < info.stepCount && !step; ++i)
        if (info.steps[std::size_t(i)].w == best.first && info.steps[std::size_t(i)].h == best.second) step = &info.steps[std::size_t(i)];
    bool atRest = false;
    for (int i = 0; i < info.restCount; ++i) atRest |= info.rests[std::size_t(i)] == best;
    if (!step && !atRest) {
        if (info.stepCount < kStepsPerSprite) {
            step = &info.steps[std::size_t(info.stepCount++)];
        } else {
            step = &info.steps[0];
            for (auto& k : info.steps)
                if (k.used < step->used) step = &k;
            impl_->dropTexture(sprite, step->w, step->h);
        }
        step->w = best.first;
        step->h = best.second;
    }
    if (step) step->used = now;
    return texture(sprite, best.first, best.second);
}

SDL_Texture* RenderSystem::texture(const std::string& sprite, int w, int h) {
    if (!impl_->sdl || sprite.empty()) return nullptr;
    // No picture is rasterised larger than twice the screen: a sprite scaled past that (bad
    // data) is drawn from a smaller raster, stretched, with one warning.
    const float scale = impl_->pixelScale > 0 ? impl_->pixelScale : 1.f;
    const int allowance = std::clamp(int(std::ceil(kScreenAllowance * std::max(kW, kH) * scale)), 1, kMaxRasterSide);
    if ((w > allowance || h > allowance) && !impl_->gathering && impl_->tooLarge.insert(sprite).second)
        world_.warn("sprite \"" + sprite + "\" is drawn larger than the screen allows (" + std::to_string(w) + "x" +
                    std::to_string(h) + " pixels; at most " + std::to_string(allowance) +
                    " a side): it is drawn from a smaller picture");
    w = std::clamp(w, 1, allowance);
    h = std::clamp(h, 1, allowance);
    TexKey& key = impl_->probe;
    key.sprite.assign(sprite);
    key.w = w;
    key.h = h;
    impl_->lastEntry = nullptr;
    if (auto it = impl_->textures.find(key); it != impl_->textures.end()) {
        it->second.lastUsed = impl_->frame;
        impl_->lastEntry = &it->second;
        return it->second.texture;
    }
    const std::string& path = impl_->spriteInfo(sprite).path;
    if (impl_->gathering) {
        // Only noted: the pass that draws makes it, once every picture noted is rasterised.
        if (!impl_->svg.holds(path, w, h)) {
            impl_->wanted.push_back({path, w, h, {}});
            return nullptr;
        }
    }
    const Bitmap* b = impl_->svg.get(path, w, h);
    SDL_Texture* t = SDL_CreateTexture(impl_->sdl, kTextureFormat, SDL_TEXTUREACCESS_STATIC, b->w, b->h);
    if (!t) {
        world_.warn("cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " texture for sprite \"" + sprite +
                    "\": " + SDL_GetError());
        return nullptr;
    }
    // Made ready beside its rasterising when it was gathered, else now.
    TexturePixels* ready = &impl_->pixels;
    if (auto p = impl_->prepared.find(b); p != impl_->prepared.end()) ready = &impl_->made[p->second];
    else prepareTexture(*b, impl_->software, impl_->pixels);
    SDL_UpdateTexture(t, nullptr, ready->argb.data(), b->w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    Impl::Cached c;
    c.texture = t;
    c.w = b->w;
    c.h = b->h;
    c.lastUsed = impl_->frame;
    c.opaque = ready->opaque;
    if (c.opaque) SDL_SetTextureUserData(t, &opaqueMark);
    c.runs = std::move(ready->runs);
    if (ready != &impl_->pixels) {
        impl_->prepared.erase(b);
        *ready = {};
    }
    impl_->lastEntry = &impl_->textures.emplace(key, std::move(c)).first->second;
    if (impl_->svg.memoryBytes() > kSvgMemoryLimit) impl_->svg.clear();
    return t;
}

TTF_Font* RenderSystem::font(const std::string& family, int pixelSize, FontWeight weight) {
    pixelSize = std::clamp(pixelSize, 1, 2048);
    auto key = std::make_tuple(family, pixelSize, int(weight));
    if (auto it = impl_->fonts.find(key); it != impl_->fonts.end()) return it->second;
    if (!impl_->ttfStarted) {
        if (impl_->ttfFailed) return nullptr;
        if (TTF_Init() != 0) {
            impl_->ttfFailed = true;
            world_.warn(std::string("cannot start the font library: ") + TTF_GetError());
            return nullptr;
        }
        impl_->ttfStarted = true;
    }
    auto fileKey = std::make_pair(family, int(weight));
    auto fit = impl_->fontFiles.find(fileKey);
    if (fit == impl_->fontFiles.end()) {
        FontMatch m = findFont(family, weight);
        if (!m.found()) world_.warn("no font found for \"" + family + "\", nor any fallback: text is not drawn");
        else if (!m.exact) world_.warn("font \"" + family + "\" is not installed; drawing text in \"" + m.family + "\"");
        fit = impl_->fontFiles.emplace(fileKey, m).first;
    }
    TTF_Font* f = nullptr;
    if (fit->second.found()) {
        f = TTF_OpenFont(fit->second.path.c_str(), pixelSize);
        if (!f) world_.warn("cannot open the font " + fit->second.path + ": " + TTF_GetError());
        else impl_->glyphs.addFont(f, fit->second.path, pixelSize);
    }
    impl_->fonts.emplace(key, f);
    return f;
}

SDL_Texture* RenderSystem::textTexture(TTF_Font* font, int outline, std::string_view text, int* w, int* h) {
    if (!impl_->sdl || !font || text.empty()) return nullptr;
    Impl& im = *impl_;
    outline = std::max(0, outline);
    TextKey& key = im.textProbe;
    key.font = font;
    key.outline = outline;
    key.line.assign(text);
    auto it = im.texts.find(key);
    if (it == im.texts.end()) {
        // Put together from kept glyphs; a line shaped otherwise is rendered whole.
        GlyphLines::Line line;
        if (!im.glyphs.compose(font, outline, text, line)) {
            TTF_SetFontOutline(font, outline);
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, key.line.c_str(), SDL_Color{255, 255, 255, 255});
            TTF_SetFontOutline(font, 0);
            if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
                SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(s);
                s = c;
            }
            if (!s) {
                world_.warn(std::string("cannot draw the text \"") + key.line + "\": " + TTF_GetError());
                return nullptr;
            }
            // Into the kept buffer, with the clear column and row the composed lines have.
            line.w = s->w;
            line.h = s->h;
            line.pitch = s->w + 1;
            im.lineScratch.assign(std::size_t(line.pitch) * std::size_t(line.h + 1), 0x00FFFFFFu);
            for (int y = 0; y < s->h; ++y)
                std::memcpy(im.lineScratch.data() + std::size_t(y) * std::size_t(line.pitch),
                            static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch, std::size_t(s->w) * 4);
            SDL_FreeSurface(s);
            line.argb = im.lineScratch.data();
        }
        it = im.lineSlot(key, line.w, line.h);
        if (it == im.texts.end()) {
            world_.warn(std::string("cannot make a texture for text: ") + SDL_GetError());
            return nullptr;
        }
        Impl::Cached& c = it->second;
        int tw = 0, th = 0;
        SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
        const SDL_Rect area{0, 0, std::min(line.w + 1, tw), std::min(line.h + 1, th)};
        SDL_UpdateTexture(c.texture, &area, line.argb, line.pitch * 4);
        c.w = line.w;
        c.h = line.h;
    }
    it->second.lastUsed = im.frame;
    if (w) *w = it->second.w;
    if (h) *h = it->second.h;
    return it->second.texture;
}

Camera* RenderSystem::mainCamera() const {
    Camera* best = nullptr;
    for (auto* c : cameras_)
        if (c && c->isActiveAndEnabled() && (!best || c->depth < best->depth)) best = c;
    return best;
}

void RenderSystem::addCamera(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void RenderSystem::removeCamera(Camera* c) { std::erase(cameras_, c); }

void RenderSystem::addRenderer(Renderer* r) {
    if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) {
        renderers_.push_back(r);
        ++impl_->addedSinceDrawn;
    }
}

// Leaves a hole, so that a pass walking the list by index is never disturbed; holes are
// closed at the start of the next pass.
void RenderSystem::removeRenderer(Renderer* r) {
    auto it = std::find(renderers_.begin(), renderers_.end(), r);
    if (it != renderers_.end()) *it = nullptr;
}

void RenderSystem::forgetVisibility(Renderer* r) {
    if (r) r->visible_ = false;
}

void RenderSystem::afterLateUpdate(World&) {
    std::erase(renderers_, nullptr);
    auto views = viewScratch_.lease();
    for (auto* c : cameras_)
        if (c->isActiveAndEnabled()) views->push_back(c->viewBounds());
    auto comps = hookScratch_.lease();

    // Renderers added by the hooks below are tested from the next frame on.
    const std::size_t n = renderers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Renderer* r = renderers_[i];
        if (!r || r->isDestroyed()) continue;
        Object& o = r->object();
        if (!o.activeInHierarchy() || r->inScreenSpace()) {
            r->visible_ = false;  // silently: inactive objects get no hooks
            continue;
        }
        Rect2 b = r->worldBounds();
        bool seen = false;
        if (!b.empty())
            for (auto& v : *views)
                if (b.overlaps(v)) { seen = true; break; }
        if (seen == r->visible_) continue;
        r->visible_ = seen;
        // Every component of the object hears it, disabled ones too. Hold the object and
        // its components: a hook may deactivate, destroy or load a scene.
        auto keep = o.shared_from_this();
        comps->assign(o.components().begin(), o.components().end());
        for (auto& c : *comps) {
            if (!o.activeInHierarchy()) break;
            if (c->isDestroyed()) continue;
            if (seen) c->onBecameVisible();
            else c->onBecameInvisible();
        }
        comps->clear();
    }
}

void RenderSystem::render(World&) {
    if (!drawing_ || !impl_->sdl) return;
    std::erase(renderers_, nullptr);
    SDL_Renderer* sdl = impl_->sdl;
    ++impl_->frame;

    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);  // the whole target, letterbox bars too

    using Item = Impl::Item;
    std::vector<Item>& inWorld = impl_->inWorld;
    std::vector<Item>& onScreen = impl_->onScreen;
    inWorld.clear();
    onScreen.clear();
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        Renderer* r = renderers_[i];
        if (!r->isActiveAndEnabled()) continue;
        if (r->inScreenSpace()) onScreen.push_back({r, r->sortingOrder, 0, i});
        else inWorld.push_back({r, r->sortingOrder, r->object().position().z, i});
    }
    std::sort(inWorld.begin(), inWorld.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther first
        return a.seq < b.seq;
    });
    std::sort(onScreen.begin(), onScreen.end(),
              [](const Item& a, const Item& b) { return a.order != b.order ? a.order < b.order : a.seq < b.seq; });

    std::vector<Camera*>& cams = impl_->cams;
    cams.clear();
    for (auto* c : cameras_)
        if (c->isActiveAndEnabled()) cams.push_back(c);
    // By depth, ties in the order they came: an insertion sort in place (std::stable_sort takes a
    // buffer from the heap every frame).
    for (std::size_t i = 1; i < cams.size(); ++i)
        for (std::size_t j = i; j > 0 && cams[j]->depth < cams[j - 1]->depth; --j) std::swap(cams[j], cams[j - 1]);

    SDL_RenderGetScale(sdl, &impl_->scaleX, &impl_->scaleY);
    if (!(impl_->scaleX > 0) || !(impl_->scaleY > 0)) impl_->scaleX = impl_->scaleY = 1.f;
    DrawContext dc(*this, sdl, impl_->pixelScale);
    // A few frames after a scene's first (not in it: its pictures come first), one frame
    // makes ready what is drawn later (the clips' other frames), gathered the same way.
    const bool ahead = impl_->aheadAt != 0 && impl_->frame >= impl_->aheadAt;
    const bool fresh = impl_->gatherNext || impl_->addedSinceDrawn >= kGatherAfterAdded;
    if (fresh) impl_->aheadAt = impl_->frame + kAheadAfter;
    else if (ahead) impl_->aheadAt = 0;
    if (fresh || ahead) {
        struct Gathering {
            bool& on;
            explicit Gathering(bool& flag) : on(flag) { on = true; }
            ~Gathering() { on = false; }
        };
        impl_->wanted.clear();
        impl_->gatherFrame = ahead && !fresh;
        {
            Gathering g(impl_->gathering);
            drawPasses(dc);
        }
        // Each picture is made ready for its texture on the thread that rasterised it, too.
        Impl& im = *impl_;
        im.made.assign(im.wanted.size(), {});
        const bool runs = im.software;
        im.svg.prefetch(im.wanted, 0, [&im, runs](std::size_t i, const Bitmap& b) { prepareTexture(b, runs, im.made[i]); });
        for (std::size_t i = 0; i < im.wanted.size(); ++i) {
            const SvgCache::Wanted& w = im.wanted[i];
            if (!im.made[i].argb.empty() && im.svg.holds(w.path, w.w, w.h, w.opts)) {
                im.prepared[im.svg.get(w.path, w.w, w.h, w.opts)] = i;
                ++im.prefetched;
            }
        }
    }
    impl_->gatherNext = false;
    impl_->addedSinceDrawn = 0;
    drawPasses(dc);
    impl_->gatherFrame = false;
    if (!impl_->prepared.empty() || !impl_->made.empty()) {
        // Gathered but not drawn after all (nothing should be): made when next drawn.
        impl_->prepared.clear();
        impl_->made.clear();
        impl_->wanted.clear();
    }
    if (auto* overlay = world_.findSystem<FrameOverlay>()) overlay->draw(dc);

    if (impl_->surface) SDL_RenderFlush(sdl);
    impl_->drawnOnce = true;
    if (impl_->frame % kEvictEvery == 0) {
        impl_->evictSprites();
        Impl::evict(impl_->texts, impl_->frame);
        impl_->turnedBytes -= Impl::evict(impl_->turned, impl_->frame);
        Impl::evict(impl_->fills, impl_->frame);
        impl_->lastEntry = nullptr;
    }
}

void RenderSystem::drawPasses(DrawContext& dc) {
    std::vector<Impl::Step>& steps = impl_->steps;
    for (Camera* cam : impl_->cams) {
        dc.setCamera(cam);
        Rect2 view = cam->viewBounds();
        steps.clear();
        for (auto& it : impl_->inWorld) {
            Rect2 b = it.r->worldBounds();
            if (!b.empty() && !b.overlaps(view)) continue;
            steps.push_back({it.r, {}});
        }
        // What each renderer leaves visible: the rows opaque pictures after it cover from edge
        // to edge (the software renderer only: elsewhere drawing under them costs little).
        RowCover cover;
        if (impl_->fast()) {
            for (std::size_t i = steps.size(); i-- > 0;) {
                steps[i].after = cover;
                int y0 = 0, y1 = 0;
                if (steps[i].r->opaqueRows(dc, y0, y1)) cover.add(y0, y1);
            }
        }
        if (cam->clearBackground) {
            dc.setCover(&cover);
            dc.fillRect({0, 0}, {kW, kH}, cam->background);
        }
        for (Impl::Step& s : steps) {
            dc.setCover(&s.after);
            s.r->draw(dc);
        }
        dc.setCover(nullptr);
    }
    dc.setCamera(nullptr);
    for (auto& it : impl_->onScreen) it.r->draw(dc);
}

bool RenderSystem::captureFrame(Bitmap& out, std::string* error) {
    auto fail = [&](const std::string& m) {
        if (error) *error = m;
        return false;
    };
    SDL_Renderer* sdl = impl_->sdl;
    if (!sdl) return fail("nothing to capture: there is no window or offscreen frame");
    if (!impl_->drawnOnce) return fail("nothing to capture: no frame has been drawn yet");
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(sdl, &ow, &oh) != 0 || ow < 1 || oh < 1)
        return fail(std::string("cannot read the frame: ") + SDL_GetError());
    // Read the whole output without the logical scaling, then cut out the letterboxed screen.
    std::vector<uint8_t> full(std::size_t(ow) * oh * 4);
    SDL_RenderSetLogicalSize(sdl, 0, 0);
    int rc = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, full.data(), ow * 4);
    SDL_RenderSetLogicalSize(sdl, int(kW), int(kH));
    if (rc != 0) return fail(std::string("cannot read the frame: ") + SDL_GetError());
    // The letterbox as SDL lays it out for a logical size.
    float scale = std::min(ow / kW, oh / kH);
    int vw = std::clamp(int(std::floor(kW * scale)), 1, ow), vh = std::clamp(int(std::floor(kH * scale)), 1, oh);
    int vx = (ow - vw) / 2, vy = (oh - vh) / 2;
    out.w = vw;
    out.h = vh;
    out.premultiplied = false;
    out.placeholder = false;
    out.rgba.resize(std::size_t(vw) * vh * 4);
    for (int y = 0; y < vh; ++y)
        std::copy_n(full.data() + (std::size_t(y + vy) * ow + vx) * 4, std::size_t(vw) * 4, out.rgba.data() + std::size_t(y) * vw * 4);
    return true;
}

bool RenderSystem::saveScreenshot(const std::string& pngPath, std::string* error) {
    Bitmap frame;
    if (!captureFrame(frame, error)) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame.rgba.data(), frame.w, frame.h, 32, frame.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = std::string("cannot write the screenshot ") + pngPath + ": " + SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(s, pngPath.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        if (error) *error = "cannot write the screenshot " + pngPath + ": " + IMG_GetError();
        return false;
    }
    return true;
}

void to_json(nlohmann::json& j, const TextAlign& a) { j = std::string(kTextAlignNames[std::size_t(a) % 3]); }
void from_json(const nlohmann::json& j, TextAlign& a) {
    if (j.is_string() && j.get<std::string>() == "center") a = TextAlign::Centre;
    else detail::enumFromJson(j, a, kTextAlignNames);
}
const FieldType& fieldType(FieldTag<TextAlign>) { return detail::JsonField<TextAlign>::type; }

}  // namespace eng
