#pragma once
// Cameras, renderers, visibility and the drawing pass.
//
// World space is y up, in world units. The logical screen is 1280 x 720 pixels, y down, origin at
// the top left (SDL's convention); DrawContext takes positions in those pixels. Each enabled
// camera draws the world-space renderers in depth order; screen-space renderers (UI) are drawn
// once after every camera, on top.
//
// Visibility is tested every frame after LateUpdate, drawn or not (headless runs too).

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/serialize.h"
#include "engine/core/world.h"
#include "engine/render/font_lookup.h"

// SDL's drawing types, by name only: behaviours that include this header do not parse SDL. The
// sources that draw include <SDL.h> and <SDL_ttf.h> themselves.
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class SvgCache;
struct Bitmap;
class Camera;
class RenderSystem;
class RowCover;

// The lines of a text: split at each '\n' ("Score \n42" is "Score " and "42").
std::vector<std::string> splitTextLines(const std::string& text);

// Scene-data names of the font weights.
ENG_ENUM(FontWeight, std::string_view("light"), std::string_view("regular"), std::string_view("medium"),
         std::string_view("semiBold"), std::string_view("bold"), std::string_view("extraBold"))

// How lines of text sit against their anchor point.
enum class TextAlign { Left, Centre, Right };
inline constexpr std::array<std::string_view, 3> kTextAlignNames{"left", "centre", "right"};
void to_json(nlohmann::json& j, const TextAlign& a);
// "center" is read as "centre", as the UI anchors do.
void from_json(const nlohmann::json& j, TextAlign& a);
const FieldType& fieldType(FieldTag<TextAlign>);
enum class TextVAlign { Top, Middle, Bottom };
ENG_ENUM(TextVAlign, std::string_view("top"), std::string_view("middle"), std::string_view("bottom"))

// Everything DrawContext::drawText needs besides the text. Sizes in logical pixels.
struct TextStyle {
    std::string family = "Dosis";
    float pixelSize = 32.f;
    FontWeight weight = FontWeight::Bold;
    Color color = Color::white();
    TextAlign align = TextAlign::Centre;
    TextVAlign valign = TextVAlign::Middle;
    float outline = 0.f;  // outline width; 0 for none
    Color outlineColor{0x2B / 255.f, 0x1B / 255.f, 0x3D / 255.f, 1.f};  // Ink
};

// An axis-aligned rectangle. `empty` when min > max on either axis.
struct Rect2 {
    Vec2 min{1, 1}, max{0, 0};
    static Rect2 fromCentre(Vec2 c, Vec2 halfSize) { return {c - halfSize, c + halfSize}; }
    bool empty() const { return min.x > max.x || min.y > max.y; }
    bool overlaps(const Rect2& o) const {
        return !empty() && !o.empty() && min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    // The smallest rectangle holding both (an empty one holds nothing).
    Rect2 merged(const Rect2& o) const;
    Rect2 merged(Vec2 p) const;
};

// Where drawing goes: one SDL renderer (a window's, or a software one on a surface), with the
// logical size 1280 x 720 set. Positions and sizes are logical pixels, y down.
class DrawContext {
public:
    DrawContext(RenderSystem& system, SDL_Renderer* sdl, float pixelScale);

    SDL_Renderer* sdl() const { return sdl_; }
    RenderSystem& system() const { return system_; }
    // Output pixels per logical pixel (2 on a high-DPI window at double size); art is rasterised
    // at the size it lands on screen so that it stays crisp.
    float pixelScale() const { return pixelScale_; }

    // The camera being drawn; null in the screen-space pass.
    const Camera* camera() const { return camera_; }
    void setCamera(const Camera* c) { camera_ = c; }
    // For the current camera (identity-like pixel mapping in the screen-space pass).
    Vec2 toScreen(Vec3 world) const;
    float pixelsPerUnit() const;

    // A sprite (an SVG in assets/sprites, named without ".svg") stretched over a box centred at
    // `centre` of `size` pixels, turned `degreesClockwise` on screen about its centre (plus
    // `pivot`, in pixels from the centre, when given), tinted by `tint` (multiplied, alpha too).
    void drawSprite(const std::string& sprite, Vec2 centre, Vec2 size, float degreesClockwise = 0,
                    Color tint = Color::white(), bool flipX = false, bool flipY = false);
    // Width / height of the sprite's document (1 for a broken file).
    float spriteAspect(const std::string& sprite);
    // True in the frame, a few after a scene's first (or a big spawn), that makes ready what
    // later frames will draw: it is walked once without drawing, noting what is wanted, which is
    // rasterised several at once, then drawn. The scene's first frame is left to its own pictures.
    bool preparingAhead() const;
    // In that frame, makes ready the texture of `sprite` at rest over a box of `size` logical
    // pixels, as drawSprite would draw it; nothing in other frames.
    void prepareSprite(const std::string& sprite, Vec2 size);
    // The sprite rasterised at `w` x `h` output pixels, as a texture owned by the system's cache.
    SDL_Texture* spriteTexture(const std::string& sprite, int w, int h);

    void fillRect(Vec2 topLeft, Vec2 size, Color c);
    // A thick line with round-ish ends (a quad per segment).
    void drawLine(Vec2 a, Vec2 b, float width, Color c);
    // Filled triangles; vertex positions in logical pixels, colours straight alpha.
    void drawTriangles(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture = nullptr);
    void drawTriangles(const SDL_Vertex* vertices, int count, SDL_Texture* texture = nullptr);

    // An open font at `pixelSize` logical pixels (rasterised at pixelSize * pixelScale); null when
    // no font could be opened (reported once).
    TTF_Font* font(const std::string& family, int pixelSize, FontWeight weight = FontWeight::Bold);

    // Text split at '\n', each line aligned on `anchor` (logical pixels, y down) as the style
    // says: `align` puts the anchor at the left end, centre or right end of each line, `valign`
    // at the top, middle or bottom of the block. Line textures are cached by the system.
    void drawText(const std::string& text, Vec2 anchor, const TextStyle& style);
    // The block's size in logical pixels (lines x line height); zero when no font opens.
    Vec2 measureText(const std::string& text, const TextStyle& style);

    // A sprite with its rotation centre away from the box centre: `pivot` is the point (logical
    // pixels from the box centre, before turning) that stays at `centre + pivot`.
    void drawSpriteAbout(const std::string& sprite, Vec2 centre, Vec2 size, Vec2 pivot, float degreesClockwise,
                         Color tint = Color::white(), bool flipX = false, bool flipY = false);

    // Output pixels [x0, x1) x [y0, y1) (as the software renderer cuts them, before the
    // letterbox offset).
    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    // The rectangle that drawSprite(sprite, centre, size, 0, tint) would fill with opaque
    // pixels from its left edge to its right: its longest band of opaque rows. Empty when it has
    // none, is tinted translucent, or is not copied pixel for pixel; always empty on an
    // accelerated renderer, where nothing is left out under it.
    PixelRect spriteOpaqueRows(const std::string& sprite, Vec2 centre, Vec2 size, Color tint = Color::white());
    // The output's width in pixels as the software renderer cuts the logical screen.
    int outputWidth() const;

    // Rows that opaque pictures drawn later in the pass cover from edge to edge: sprites and
    // fills that fall wholly inside them are left out, and a picture copied pixel for pixel is
    // copied only where it shows. Set by the render system around each renderer's draw.
    void setCover(const RowCover* cover) { cover_ = cover; }

private:
    void drawSoftware(const std::string& sprite, SDL_Texture* t, Vec2 centre, Vec2 size, float degreesClockwise,
                      Color tint, bool flipX, bool flipY);
    RenderSystem& system_;
    SDL_Renderer* sdl_;
    float pixelScale_;
    const Camera* camera_ = nullptr;
    const RowCover* cover_ = nullptr;
};

// An orthographic camera at its object's world position (x, y); rotation is not used.
class Camera : public Component {
public:
    float orthographicSize = 5.f;  // half the view height in world units
    float depth = 0.f;             // lower depths are drawn first
    bool clearBackground = true;   // fill the screen with `background` before drawing
    Color background{0.09f, 0.07f, 0.2f, 1.f};

    // The world rectangle this camera sees (16:9).
    Rect2 viewBounds() const;
    // (A size of 0 or less is read as a tiny one, never a division by zero.)
    float pixelsPerUnit() const { return kLogicalHeight * 0.5f / (orthographicSize > 1e-3f ? orthographicSize : 1e-3f); }
    // World point to logical pixels (y down) and back; `z` is kept as given.
    Vec2 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec2 pixelsYDown, float z = 0.f) const;

    void awake() override;
    void onDestroy() override;

    static constexpr float kLogicalWidth = 1280.f;
    static constexpr float kLogicalHeight = 720.f;

    ENG_FIELDS(Camera, orthographicSize, depth, clearBackground, background)
};

// Anything drawn. World-space renderers have world bounds and take part in visibility;
// screen-space ones (UI) are drawn over the world and never become visible or invisible.
//
// A disabled renderer is not drawn but keeps its visibility (a hidden dead meteor still
// "leaves the screen"). Within a camera, renderers are drawn by `sortingOrder`, then by world z
// (larger z further away, drawn first), then in creation order.
class Renderer : public Component {
public:
    int sortingOrder = 0;

    bool isVisible() const { return visible_; }

    // World-space bounds for visibility; an empty rectangle never becomes visible.
    virtual Rect2 worldBounds() const { return {}; }
    // The output rows [y0, y1) that this frame's draw will cover from the left edge of the
    // screen to the right with opaque pixels (what lies under them need not be drawn); false
    // when it covers no such band. Asked once per camera before the camera draws.
    virtual bool opaqueRows(DrawContext&, int& y0, int& y1) {
        (void)y0;
        (void)y1;
        return false;
    }
    virtual bool inScreenSpace() const { return false; }
    // Called once per camera for world-space renderers (dc.camera() set), once for screen-space
    // ones (dc.camera() null). Only enabled renderers on active objects are drawn.
    virtual void draw(DrawContext&) {}

    void awake() override;
    void onDestroy() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    bool visible_ = false;
    bool seenThisTest_ = false;
};

class RenderSystem : public System {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    // Draw into a window's renderer (not owned). `pixelScale` = output pixels per logical pixel.
    // Attaching the same renderer again only updates the scale (call it after a resize); null
    // detaches, dropping the textures made for the old renderer: do that before destroying it.
    void attachRenderer(SDL_Renderer* renderer, float pixelScale);
    // Headless: draw into an offscreen software surface of w x h output pixels, the 1280 x 720
    // logical screen letterboxed into it. Needs no display. False (with a warning) on failure.
    bool useOffscreen(int w = 1280, int h = 720);
    // Whether render() draws (headless runs draw only frames a screenshot needs).
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }
    // Writes the last drawn frame as PNG. False, with a message in `error`, when it cannot.
    bool saveScreenshot(const std::string& pngPath, std::string* error = nullptr);

    void afterLateUpdate(World&) override;  // visibility
    void render(World&) override;

    SvgCache& svg();
    // The file of a sprite name (assets/sprites/<name>.svg).
    static std::string spritePath(const std::string& sprite);
    static std::string assetsRoot();

    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The enabled, active camera of lowest depth (the one UI and taps map through); null if none.
    Camera* mainCamera() const;

    // Used by Camera and Renderer.
    void addCamera(Camera* c);
    void removeCamera(Camera* c);
    void addRenderer(Renderer* r);
    void removeRenderer(Renderer* r);
    // Renderer lost its visible state without a hook (deactivated).
    void forgetVisibility(Renderer* r);

    // Used by DrawContext: caches of textures, fonts and sprite aspect ratios.
    SDL_Texture* texture(const std::string& sprite, int w, int h);
    float spriteAspect(const std::string& sprite);  // width / height of its viewBox, 1 when unknown
    TTF_Font* font(const std::string& family, int pixelSize, FontWeight weight);
    // One line of text rendered white (tint it with a colour mod) by `font`, grown by `outline`
    // output pixels on each side when that is not 0; `w`/`h` get its size in output pixels: the
    // line is the top-left w x h of the texture (a texture is reused for another line once the
    // one it held is no longer drawn). Valid until the next frame's first call for a line that
    // is not held. Null for an empty line or when the font cannot render it.
    SDL_Texture* textTexture(TTF_Font* font, int outline, std::string_view line, int* w, int* h);

    // The texture to draw a sprite at `w` x `h` output pixels: at exactly that size (rounded up
    // to whole pixels) when the sprite was last asked for at the same size, else at the size
    // rounded up to a small step (rasterSize). So a sprite whose drawn size tweens reuses a
    // handful of textures instead of making one per frame, and one at rest is drawn 1:1.
    SDL_Texture* textureForDrawing(const std::string& sprite, float w, float h);
    static int rasterSize(float outputPixels);
    std::size_t textureCount() const;
    std::size_t textTextureCount() const;  // textures held for lines of text
    // Pictures rasterised ahead of the frame that first drew them: a frame that meets many new
    // renderers (a scene loaded) or none of its textures (a new target) is walked once without
    // drawing, and what it lacks is rasterised several at once before it is drawn.
    std::size_t prefetchedCount() const;
    float pixelScale() const;
    bool hasTarget() const;  // a window renderer or an offscreen surface is attached

    // The last drawn frame as RGBA pixels (the letterboxed 16:9 area, in output pixels).
    // False, with a message in `error`, when nothing has been drawn yet.
    bool captureFrame(Bitmap& out, std::string* error = nullptr);

    // Turned and mirrored sprites kept as textures (software renderer), and their bytes.
    std::size_t turnedTextureCount() const;
    std::size_t turnedTextureBytes() const;
    // The attached renderer draws in software (an offscreen frame, or a window without a GPU).
    bool softwareRenderer() const;
    // On a software renderer, sprites are copied run by run of rows, left out under opaque
    // layers, turned once per step of angle, and translucent fills blitted; off draws each
    // sprite and fill whole through SDL (for comparisons: tests and benchmarks). On by default.
    void setSoftwarePaths(bool on);

private:
    friend class DrawContext;
    struct Impl;
    // Every camera's pass over the world's renderers, then the screen-space ones.
    void drawPasses(DrawContext& dc);
    std::unique_ptr<Impl> impl_;
    World& world_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    bool drawing_ = true;
    // Reused every frame by the visibility pass (the camera views, and the components of an
    // object whose visibility changed, held while their hooks run).
    ScratchStack<Rect2> viewScratch_;
    ScratchStack<std::shared_ptr<Component>> hookScratch_;
};

}  // namespace eng
