#pragma once
// Screen UI: images, buttons and sliders anchored to the screen (or to a parent UI element),
// and the system that hands touches to them.
//
// Layout (docs/ui-particles-rigs.md). Every element has a rectangle in logical pixels. Its
// `anchor` is a point of the parent rectangle (the whole 1280 x 720 screen for an element with
// no UI parent) in normalised coordinates, (0, 0) the bottom-left corner and (1, 1) the top-right
// one, or one of nine preset names ("topLeft", "top", "topRight", "left", "centre", "right",
// "bottomLeft", "bottom", "bottomRight"). `anchoredPosition` is the offset in pixels, y up, from
// that point to the element's `pivot`, itself a normalised point of the element's own rectangle
// ((0.5, 0.5) its centre). `size` is in pixels; the object's local scale (x, y) multiplies the
// size about the pivot and is inherited by UI children (their offsets and sizes scale too). The
// object's local position (x, y, read as pixels) adds to `anchoredPosition`, and so do those of
// plain objects between it and its UI parent, so a panel under a plain root slides with the
// root; its z rotation turns the picture (not the hit area).
//
// Touches. Once a frame, after input is sampled and before any Update, the UiSystem gives each
// touch that began this frame to the frontmost element under it that catches touches
// (interactable buttons and sliders, and images with `blocksTaps`); elements behind it get
// nothing. Front to back is the reverse of the drawing order: higher `sortingOrder` first, then
// later creation (the order the elements woke in). A non-interactable button or slider lets the touch through to
// what is behind it. A button is tapped when a touch that began on it ends (not cancelled) inside
// it; the tap calls onTapped on every component of its object, then sends `onClickMethod` (if
// any) to `target`, or to its own object when there is no target.
//
// Keys and pads (docs/controls.md). Buttons and sliders a pointer could tap now (active,
// interactable, on screen, not hidden behind another element that catches touches) take the
// focus, drawn as a ring, unless `navigable` is off. The Up/Down/Left/Right actions move it to
// the nearest such control in that direction (Left/Right change a focused slider instead),
// Accept clicks the focused button, Back clicks the frontmost reachable button marked `cancel`.
// (A control counts as in a direction when it lies within about 63 degrees of it.)
// The ring shows from the first key or pad press and hides at the next pointer touch; while it
// shows, a focus that is lost (its screen hid) goes to the reachable control marked
// `firstFocus`, or else the topmost, leftmost one that is not a cancel button, and Accept waits
// half a second before it presses what a new screen put under it.
//
// Arrival. A control that has just come onto the screen (its panel shown, or slid in) is pressed
// by nothing in its first quarter second of real time: not by Accept, and not by a touch that begins on it
// then (that touch taps nothing, even when it ends later: the finger must lift and tap again). A
// key held from before never presses it, since only a key going down presses. Its time counts
// from the first frame the control is active, enabled and partly on screen, so a panel switched
// on off screen is timed from when it slides in. A control merely made interactable again where
// it stood has not come.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/json_value.h"
#include "engine/core/refs.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"

namespace eng {

// A point of the parent rectangle, normalised, (0, 0) bottom-left. In data: a preset name or
// [x, y].
struct UiAnchor {
    Vec2 point{0.5f, 0.5f};
    constexpr bool operator==(const UiAnchor&) const = default;

    static constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
    static constexpr Vec2 kLeft{0, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1, 0.5f};
    static constexpr Vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
    // The preset's point; false for an unknown name ("center" is accepted for "centre").
    static bool preset(const std::string& name, Vec2& point);
};
void to_json(Json& j, const UiAnchor& a);
void from_json(const Json& j, UiAnchor& a);
const FieldType& fieldType(FieldTag<UiAnchor>);

// The rectangle of an element (y up) inside `parent` (y up) whose scale is `parentScale`.
Rect2 layoutUiRect(const Rect2& parent, Vec2 parentScale, Vec2 anchor, Vec2 anchoredPosition, Vec2 size, Vec2 pivot,
                   Vec2 ownScale);

class UiElement : public Renderer, public ScreenTarget {
public:
    UiAnchor anchor;
    Vec2 anchoredPosition{};   // pixels, y up, from the anchor to the pivot
    Vec2 size{100, 100};       // pixels
    Vec2 pivot{0.5f, 0.5f};    // normalised point of the own rectangle

    bool inScreenSpace() const override { return true; }

    // The rectangle in logical pixels, y up (as touches count).
    Rect2 rect() const;
    // The same rectangle y down (as drawing and screenshots count).
    Rect2 screenRect() const;
    // The local positions (pixels) of this object and of plain objects up to the UI parent.
    Vec2 positionOffset() const;
    // The accumulated local scale of this element and its UI parents.
    Vec2 scale() const;
    // The nearest UI element above this one in the hierarchy, if any.
    UiElement* parentElement() const;

    // ScreenTarget: the centre of the screen rectangle; false when the object is inactive.
    bool screenCentre(Vec2& yDownPixels) const override;

    // ---- touches (called by the UiSystem; positions y up)
    // Whether this element takes touches that begin on it (and hides what is behind it).
    virtual bool catchesTouches() const { return false; }
    // The area that catches touches (the rectangle, y up, unless a control says otherwise).
    virtual Rect2 hitRect() const { return rect(); }
    virtual void touchBegan(const Touch&) {}
    virtual void touchMoved(const Touch&) {}
    // True when this ends a tap on the element: tap() follows once every touch is handed out.
    virtual bool touchEnded(const Touch&, bool /*cancelled*/) { return false; }
    virtual void tap() {}
    // Whether keys may move the focus here (when it is reachable).
    virtual bool takesFocus() const { return false; }
    // A control a touch or key can press or move (a button or slider, interactable or not).
    virtual bool pressable() const { return false; }
    virtual bool isFirstFocus() const { return false; }
    // This element has the focus and the ring shows.
    bool focusDrawn() const;

    void awake() override;
    void onDestroy() override;

    // Creation order among UI elements (for the front-to-back order).
    std::uint64_t uiOrder() const { return uiOrder_; }
    // Real time it came onto the screen (see "Arrival" above); negative while it is not there.
    double arrivedAt() const { return arrivedAt_; }

protected:
    // The focus ring around `r` (y down), when focusDrawn().
    void drawFocusRing(DrawContext& dc, const Rect2& r) const;
    // Draws a sprite over `r` (y down) tinted, keeping the left `fill` fraction (0..1) only.
    static void drawFilled(DrawContext& dc, const std::string& sprite, const Rect2& r, float fill, Color tint);
    // The z rotation of the object, clockwise on screen.
    float screenDegrees() const;

private:
    friend class UiSystem;
    std::uint64_t uiOrder_ = 0;
    double arrivedAt_ = -1;
};

class UiImage : public UiElement {
public:
    SpriteRef sprite;            // none: a flat rectangle of `color`
    Color color = Color::white();
    float fillAmount = 1;        // 0..1: how much of the picture shows, from the left
    bool preserveAspect = false; // fit the sprite inside the rectangle at its own aspect
    bool blocksTaps = false;     // hides what is behind it from touches

    void setAlpha(float a) { color.a = a; }
    bool catchesTouches() const override { return blocksTaps; }
    void draw(DrawContext& dc) override;

    ENG_FIELDS(UiImage, sortingOrder, anchor, anchoredPosition, size, pivot, sprite, color, fillAmount, preserveAspect,
               blocksTaps)
};

class UiButton : public UiElement {
public:
    SpriteRef sprite{"ui_button"};
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.65f, 0.6f};
    bool interactable = true;
    bool preserveAspect = true;
    ObjectRef target;            // who gets onClickMethod; none: this object
    std::string onClickMethod;   // sent on a tap; empty: none
    JsonValue onClickArgument;   // the message's argument; null for none
    bool navigable = true;       // keys may focus it
    bool cancel = false;         // the Back action clicks it
    bool firstFocus = false;     // where the focus goes when its screen shows

    UiButton() { size = {320, 96}; }

    // A touch that began on the button is down and inside it.
    bool isPressed() const { return pressedTouches_ > 0; }
    // What a tap does (also callable from code).
    void click();

    bool catchesTouches() const override { return interactable; }
    void touchBegan(const Touch& t) override;
    void touchMoved(const Touch& t) override;
    bool touchEnded(const Touch& t, bool cancelled) override;
    void tap() override { click(); }
    bool takesFocus() const override { return interactable && navigable; }
    bool isFirstFocus() const override { return firstFocus; }
    bool pressable() const override { return true; }
    void onDisable() override;
    void draw(DrawContext& dc) override;

    ENG_FIELDS(UiButton, sortingOrder, anchor, anchoredPosition, size, pivot, sprite, normalColor, pressedColor,
               disabledColor, interactable, preserveAspect, target, onClickMethod, onClickArgument, navigable,
               cancel, firstFocus)

private:
    // Touches that began on the button, by id, and whether each is inside it now.
    std::map<int, bool> touches_;
    int pressedTouches_ = 0;
    void recount();
};

class UiSlider : public UiElement {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;  // kept inside [minValue, maxValue] (and whole when asked) by every set
    bool interactable = true;
    SpriteRef trackSprite{"ui_slider_track"};
    SpriteRef fillSprite{"ui_slider_fill"};
    SpriteRef knobSprite{"ui_slider_knob"};
    Vec2 knobSize{48, 48};
    Color color = Color::white();
    ObjectRef target;                 // who gets onValueChangedMethod; none: this object
    std::string onValueChangedMethod; // sent with the new value whenever it changes; empty: none
    bool navigable = true;            // keys may focus it
    bool firstFocus = false;
    float keyStep = 0;                // what Left/Right change; 0: a tenth of the range (at least 1 when whole)

    UiSlider() { size = {400, 32}; }

    // Sets the value (clamped, rounded when whole) and sends onValueChangedMethod if it changed.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // Sets the range (swapped when min > max) and clamps the value into it.
    void setRange(float min, float max);
    void setWholeNumbers(bool whole);
    // `v` as this slider would keep it.
    float clampValue(float v) const;
    // Where the value sits in the range, 0..1.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    bool catchesTouches() const override { return interactable; }
    bool takesFocus() const override { return interactable && navigable; }
    bool isFirstFocus() const override { return firstFocus; }
    bool pressable() const override { return true; }
    // One key step up (+1) or down (-1).
    void stepValue(int direction);
    Rect2 hitRect() const override;
    void touchBegan(const Touch& t) override;
    void touchMoved(const Touch& t) override;
    bool touchEnded(const Touch& t, bool cancelled) override;
    void onDisable() override;
    bool isDragging() const { return !drags_.empty(); }

    void awake() override;
    void draw(DrawContext& dc) override;

    ENG_FIELDS(UiSlider, sortingOrder, anchor, anchoredPosition, size, pivot, minValue, maxValue, wholeNumbers, value,
               interactable, trackSprite, fillSprite, knobSprite, knobSize, color, target, onValueChangedMethod,
               navigable, firstFocus, keyStep)

private:
    std::vector<int> drags_;
    void dragTo(Vec2 p);
    void sanitizeRange();
};

// Hands touches to UI elements once a frame, before Update.
class UiSystem : public System {
public:
    explicit UiSystem(World& world);

    void beginFrame(World& world) override;

    // The frontmost element that catches touches under a point (y up); null if none.
    UiElement* hitTest(Vec2 yUpPixels) const;
    // Active, enabled elements, frontmost first.
    std::vector<UiElement*> frontToBack() const;

    void add(UiElement* e);
    void remove(UiElement* e);

    // ---- focus
    // A pointer could tap it now: active, enabled, on screen and frontmost at its centre.
    bool reachable(const UiElement* e) const;
    UiElement* focused() const;
    bool focusShown() const { return focusShown_; }
    // Moves the focus (null clears it); `show` puts the ring up as a key press would.
    void setFocus(UiElement* e, bool show = true);
    // The control keys go to when nothing reachable has the focus.
    UiElement* firstFocus() const;
    // The nearest reachable control from `from` in direction (dx, dy) (y up); null if none.
    UiElement* neighbour(const UiElement* from, Vec2 direction) const;

    // ---- arrival
    // How long a control that has just come onto the screen ignores presses: counted from its
    // first pixel on screen, it ends about when a panel's 0.3 s slide has brought it to rest, and
    // it is longer than the gap between two presses of a mashed key (about 0.12 s), so a jet-pack
    // Space (or a finger) still going as a panel comes does not press it, while a player who taps
    // the moment the panel stops is not refused.
    static constexpr double kArrivalGuard = 0.25;
    // It has been on screen for kArrivalGuard seconds: a press may reach it now.
    bool settled(const UiElement* e) const;

private:
    void navigate(InputSystem& input);
    // Notes which controls are on screen this frame, and since when.
    void trackArrivals();
    World& world_;
    Ref<UiElement> focus_;
    bool focusShown_ = false;
    bool autoFocus_ = false;  // the focus went where the screen put it, not where a key moved it
    double autoFocusAt_ = 0;  // real time of that
    static constexpr double kSettleSeconds = 0.5;
    // An arrow (or stick) held moves the focus again after a pause, then at a steady pace, as
    // a text field's keys do: through a long list or a slider's range without a press a step.
    static constexpr double kRepeatDelay = 0.4;
    static constexpr double kRepeatEvery = 0.1;
    double nextRepeat_[4] = {};  // real time of each direction's next repeat while it is held
    // The last controls that lost the focus because their screen went, newest last: the
    // newest one that can be tapped again takes the focus back before the first focus does.
    static constexpr std::size_t kLostKept = 8;
    Ref<UiElement> lost_[kLostKept];
    std::size_t lostNext_ = 0;
    void rememberLost(UiElement* e);
    UiElement* returnFocus() const;
    std::vector<UiElement*> elements_;
    std::uint64_t nextOrder_ = 1;
    // Touch id -> the element it began on; `early` when it began in the element's first moments
    // on screen (it moves, presses and taps nothing).
    struct Capture {
        Ref<UiElement> element;
        bool early = false;
    };
    std::map<int, Capture> captured_;
    // This frame's touches (a copy: handlers may feed new input) and the taps they end, kept
    // from frame to frame so that a held touch costs no allocation.
    ScratchStack<Touch> touchScratch_;
    ScratchStack<Ref<UiElement>> tapScratch_;
};

}  // namespace eng
