/*
 * Lays out, draws and drives the on-screen controls: images, buttons and sliders. Each element
 * works out its rectangle from its UI parent's, up to the screen, with y up for layout and touches
 * and y down for drawing. Elements join the UiSystem list when they awake and leave it when
 * destroyed. Each frame the system notes which controls have arrived, hands touches to the control
 * they began on, runs the taps, and then moves the key focus. Touches, focus and the Back key
 * agree on what is in front: higher sorting order first, then the later created.
 */
#include "engine/render/ui.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/serialize.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"

namespace eng {

// ---- anchors

namespace {
struct NamedAnchor {
    const char* name;
    Vec2 point;
};
// Serves both ways: reading looks a name up here, and writing turns a matching point back into its
// name.
constexpr NamedAnchor kAnchors[] = {
    {"topLeft", UiAnchor::kTopLeft},       {"top", UiAnchor::kTop},       {"topRight", UiAnchor::kTopRight},
    {"left", UiAnchor::kLeft},             {"centre", UiAnchor::kCentre}, {"right", UiAnchor::kRight},
    {"bottomLeft", UiAnchor::kBottomLeft}, {"bottom", UiAnchor::kBottom}, {"bottomRight", UiAnchor::kBottomRight},
};

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

SDL_Color toSdl(Color c) {
    // Clamping first keeps colours outside 0..1 from wrapping round in a byte.
    auto byte = [](float v) { return Uint8(std::lround(clamp01(v) * 255.f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The largest box of the sprite's aspect inside `r`, centred.
Rect2 fitAspect(const Rect2& r, float aspect) {
    Vec2 s = r.size();
    // With no usable aspect or size the box is returned as it is, which also avoids dividing by
    // zero.
    if (aspect <= 0 || s.x <= 0 || s.y <= 0) return r;
    // A box of 200 x 100 with aspect 1 is too wide and shrinks to 100 x 100; a box too tall loses
    // height instead.
    if (s.x / s.y > aspect) s.x = s.y * aspect;
    else s.y = s.x / aspect;
    return Rect2::fromCentre(r.centre(), s * 0.5f);
}

// An empty target means the message goes to the control's own object.
Object* messageTarget(const ObjectRef& target, Object& self) { return target ? target.get() : &self; }
}  // namespace

// Leaves point alone when the name is unknown. The spelling "center" is accepted too but is not in
// the table, so it is written back as "centre".
bool UiAnchor::preset(const std::string& name, Vec2& point) {
    for (const auto& a : kAnchors)
        if (name == a.name) {
            point = a.point;
            return true;
        }
    if (name != "center") return false;
    point = kCentre;
    return true;
}

// Only an exact match is written as a name; other points are written as a vector.
void to_json(Json& j, const UiAnchor& a) {
    for (const auto& n : kAnchors)
        if (n.point == a.point) {
            j = n.name;
            return;
        }
    to_json(j, a.point);
}

void from_json(const Json& j, UiAnchor& a) {
    if (j.is_string()) {
        if (UiAnchor::preset(j.get<std::string>(), a.point)) return;
        throw DataError("an anchor: one of \"topLeft\", \"top\", \"topRight\", \"left\", \"centre\", \"right\", "
                        "\"bottomLeft\", \"bottom\", \"bottomRight\", or [x, y] in 0..1, got \"" +
                        j.get<std::string>() + "\"");
    }
    // Other JSON types are refused here so that the error speaks of anchors; arrays and objects go
    // on to the vector reader.
    if (!j.is_array() && !j.is_object())
        throw DataError("an anchor: a preset name or [x, y] in 0..1, got " + describeJsonType(j));
    from_json(j, a.point);
}

// ---- layout

Rect2 layoutUiRect(const Rect2& parent, Vec2 parentScale, Vec2 anchor, Vec2 anchoredPosition, Vec2 size, Vec2 pivot,
                   Vec2 ownScale) {
    // On a 1280 x 720 parent at scale 1, anchor (1, 1), position (-10, -10), size 100 x 50 and
    // pivot (1, 1) put the pivot at (1270, 710) and the box from (1170, 660) to (1270, 710).
    Vec2 anchorPoint = parent.min + mul(parent.size(), anchor);
    Vec2 pivotPoint = anchorPoint + mul(anchoredPosition, parentScale);
    Vec2 s = mul(size, mul(parentScale, ownScale));
    // A negative scale mirrors the element but must not turn its box inside out, or hit tests
    // would fail.
    s = {std::fabs(s.x), std::fabs(s.y)};
    Rect2 r;
    r.min = pivotPoint - mul(pivot, s);
    r.max = r.min + s;
    return r;
}

// The search starts at the parent object, not at this one, and gives null for an element at the
// top of its UI tree.
UiElement* UiElement::parentElement() const {
    Object* p = object().parent();
    return p ? p->getInParent<UiElement>() : nullptr;
}

// Multiplies the local scales of the UI elements up the chain; the scale of plain objects between
// them does not count.
Vec2 UiElement::scale() const {
    Vec3 s = object().localScale();
    Vec2 own{s.x, s.y};
    if (auto* p = parentElement()) return mul(own, p->scale());
    return own;
}

Vec2 UiElement::positionOffset() const {
    // The object's own local position, and those of plain objects up to the UI parent, in
    // pixels: a panel of UI elements under a plain root slides when the root moves.
    Vec2 sum{};
    UiElement* ui = parentElement();
    // Stops before the UI parent's object, because that object's position is already part of the
    // parent's rect. Without a UI parent the walk goes on to the root.
    for (const Object* o = &object(); o && !(ui && o == &ui->object()); o = o->parent()) {
        Vec3 p = o->localPosition();
        sum += Vec2{p.x, p.y};
    }
    return sum;
}

// Works its way up through the parents on every call and stores nothing, so a moved or resized
// parent shows at once. Only an element without a UI parent is placed on the screen itself.
Rect2 UiElement::rect() const {
    Vec3 s = object().localScale();
    Vec2 at = anchoredPosition + positionOffset();
    if (auto* p = parentElement()) return layoutUiRect(p->rect(), p->scale(), anchor.point, at, size, pivot, {s.x, s.y});
    Rect2 screen{{0, 0}, {float(kScreenWidth), float(kScreenHeight)}};
    return layoutUiRect(screen, {1, 1}, anchor.point, at, size, pivot, {s.x, s.y});
}

// Turns the y axis over, so top and bottom trade places: on a screen 720 high, y from 660 to 710
// becomes 10 to 60.
Rect2 UiElement::screenRect() const {
    Rect2 r = rect();
    float h = float(kScreenHeight);
    return {{r.min.x, h - r.max.y}, {r.max.x, h - r.min.y}};
}

// On false the output is left untouched, so callers must look at the result before using it.
bool UiElement::screenCentre(Vec2& yDownPixels) const {
    if (isDestroyed() || !object().activeInHierarchy()) return false;
    yDownPixels = screenRect().centre();
    return true;
}

// Turning the y axis over also reverses the sense of rotation, hence the minus.
float UiElement::screenDegrees() const { return -object().eulerAngles().z; }

void UiElement::awake() {
    Renderer::awake();
    world().system<UiSystem>().add(this);
}

// The system keeps plain pointers, so an element has to leave the list before it goes away. The
// lookup may find no system, and then there is no list to leave.
void UiElement::onDestroy() {
    if (auto* s = world().findSystem<UiSystem>()) s->remove(this);
    Renderer::onDestroy();
}

// Shows the left part of a sprite by cutting it, not squeezing it: at fill 0.25 a box 200 wide
// draws 50 pixels with the texture's first quarter. A full bar takes the plain sprite path and an
// empty one draws nothing.
void UiElement::drawFilled(DrawContext& dc, const std::string& sprite, const Rect2& r, float fill, Color tint) {
    fill = clamp01(fill);
    Vec2 s = r.size();
    if (fill <= 0 || s.x <= 0 || s.y <= 0) return;
    if (fill >= 1) {
        dc.drawSprite(sprite, r.centre(), s, 0, tint);
        return;
    }
    // The texture is asked for at the size of the whole box, so its detail does not change as the
    // bar fills.
    int w = RenderSystem::rasterSize(s.x * dc.pixelScale());
    int h = RenderSystem::rasterSize(s.y * dc.pixelScale());
    SDL_Texture* tex = dc.spriteTexture(sprite, w, h);
    float x1 = r.min.x + s.x * fill;
    SDL_Color c = toSdl(tint);
    SDL_Vertex tl{{r.min.x, r.min.y}, c, {0, 0}}, tr{{x1, r.min.y}, c, {fill, 0}};
    SDL_Vertex bl{{r.min.x, r.max.y}, c, {0, 1}}, br{{x1, r.max.y}, c, {fill, 1}};
    const SDL_Vertex quad[] = {tl, tr, br, tl, br, bl};
    dc.drawTriangles(quad, 6, tex);
}

// ---- focus

bool UiElement::focusDrawn() const {
    auto* ui = const_cast<World&>(world()).findSystem<UiSystem>();
    return ui && ui->focusShown() && ui->focused() == this;
}

void UiElement::drawFocusRing(DrawContext& dc, const Rect2& box) const {
    if (!focusDrawn()) return;
    // A warm yellow ring on a dark edge, breathing gently (real time: it shows in a pause too).
    float pulse = 0.5f + 0.5f * std::sin(float(world().unscaledTime()) * 5.f);
    const float gap = 7, x0 = box.min.x - gap, y0 = box.min.y - gap, x1 = box.max.x + gap, y1 = box.max.y + gap;
    auto ring = [&](float width, Color c) {
        dc.drawLine({x0, y0}, {x1, y0}, width, c);
        dc.drawLine({x1, y0}, {x1, y1}, width, c);
        dc.drawLine({x1, y1}, {x0, y1}, width, c);
        dc.drawLine({x0, y1}, {x0, y0}, width, c);
    };
    // The wider dark ring has to come first, since the yellow one is drawn over its middle.
    ring(12, {0.17f, 0.11f, 0.24f, 0.9f});
    ring(5.f + 2.f * pulse, {1.f, 0.82f, 0.18f, 1.f});
}

// ---- image

void UiImage::draw(DrawContext& dc) {
    Rect2 r = screenRect();
    if (!sprite) {
        Vec2 s = r.size();
        // Without a sprite the image is a plain rectangle, filled from the left by the same
        // amount.
        dc.fillRect(r.min, {s.x * clamp01(fillAmount), s.y}, color);
        return;
    }
    if (preserveAspect) r = fitAspect(r, dc.spriteAspect(sprite.name()));
    if (fillAmount >= 1) dc.drawSprite(sprite.name(), r.centre(), r.size(), screenDegrees(), color);
    else drawFilled(dc, sprite.name(), r, fillAmount, color);
}

// ---- button

void UiButton::recount() {
    // Counts only the touches that are over the button now; a finger that slid off stays in the
    // map but does not hold it down.
    pressedTouches_ = int(std::count_if(touches_.begin(), touches_.end(), [](const auto& t) { return t.second; }));
}

void UiButton::touchBegan(const Touch& t) {
    touches_[t.id] = true;
    recount();
}

// Sliding off releases the look of the button and sliding back presses it again, as long as the
// touch began here.
void UiButton::touchMoved(const Touch& t) {
    auto it = touches_.find(t.id);
    if (it == touches_.end()) return;
    it->second = hitRect().contains(t.position);
    recount();
}

// True means a tap, which UiSystem carries out later. The touch must be known, not cancelled, and
// lifted inside a button that can still be used.
bool UiButton::touchEnded(const Touch& t, bool cancelled) {
    if (!touches_.erase(t.id)) return false;
    recount();
    return !cancelled && interactable && hitRect().contains(t.position);
}

// UiSystem drops the touches of a disabled element without calling touchEnded, so they are cleared
// here; otherwise the button would come back looking pressed.
void UiButton::onDisable() {
    touches_.clear();
    pressedTouches_ = 0;
    Renderer::onDisable();
}

// Serves touches and keys alike: the object's components hear onTapped first, then the chosen
// method is sent to the target.
void UiButton::click() {
    if (isDestroyed() || !object().activeInHierarchy()) return;
    // A hook may destroy this button, so its fields are read again only if the reference still
    // holds.
    Ref<UiButton> self(this);
    auto components = object().components();  // hooks may add or remove components
    for (auto& c : components)
        if (!c->isDestroyed()) c->onTapped();
    if (!self || onClickMethod.empty()) return;
    if (Object* to = messageTarget(target, object())) to->sendMessage(onClickMethod, onClickArgument);
}

void UiButton::draw(DrawContext& dc) {
    Color tint = !interactable ? disabledColor : (isPressed() ? pressedColor : normalColor);
    Rect2 r = screenRect();
    if (!sprite) {
        dc.fillRect(r.min, r.size(), tint);
        drawFocusRing(dc, r);
        return;
    }
    if (preserveAspect) r = fitAspect(r, dc.spriteAspect(sprite.name()));
    dc.drawSprite(sprite.name(), r.centre(), r.size(), screenDegrees(), tint);
    drawFocusRing(dc, r);
}

// ---- slider

float UiSlider::clampValue(float v) const {
    // The ends are put in order first, so a range given backwards still clamps.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass straight through a clamp, so it becomes the low end.
    if (std::isnan(v)) v = lo;
    if (wholeNumbers) {
        // A range of 0.5 to 3.7 allows 1 to 3. In 0.2 to 0.8 there is no whole number, as 1 is
        // above 0, so the result is 0.2 rounded, which is 0.
        float wlo = std::ceil(lo), whi = std::floor(hi);
        if (wlo > whi) return std::round(lo);  // no whole number inside: the nearest one to the range
        return std::clamp(std::round(v), wlo, whi);
    }
    return std::clamp(v, lo, hi);
}

// A range with equal ends gives 0 instead of a division by zero.
float UiSlider::normalizedValue() const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    return hi > lo ? clamp01((value - lo) / (hi - lo)) : 0.f;
}

// In a range of 0 to 10, a t of 0.25 asks for 2.5; setValue then rounds that to 3 if only whole
// numbers are allowed.
void UiSlider::setNormalizedValue(float t) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    setValue(lo + (hi - lo) * clamp01(t));
}

void UiSlider::setValue(float v) {
    float nv = clampValue(v);
    // An unchanged value sends nothing, so a handler that sets the same value again does not start
    // a loop.
    if (nv == value) return;
    // Stored before the message goes out, so a handler reading the slider finds the new value. An
    // inactive slider still takes the value but stays silent.
    value = nv;
    if (onValueChangedMethod.empty() || isDestroyed() || !object().activeInHierarchy()) return;
    if (Object* to = messageTarget(target, object())) to->sendMessage(onValueChangedMethod, Json(value));
}

// Clamps like setValue but sends no message, for code that only brings the slider in line with its
// own state.
void UiSlider::setValueWithoutNotify(float v) { value = clampValue(v); }

// NaN is dealt with before the comparison, which would be false for it. A NaN maximum takes the
// minimum, leaving a range of one value.
void UiSlider::sanitizeRange() {
    if (std::isnan(minValue)) minValue = 0;
    if (std::isnan(maxValue)) maxValue = minValue;
    if (minValue > maxValue) {
        world().warn("UiSlider on \"" + object().name() + "\": minValue " + std::to_string(minValue) +
                     " is above maxValue " + std::to_string(maxValue) + "; the two are swapped");
        std::swap(minValue, maxValue);
    }
}

void UiSlider::setRange(float min, float max) {
    minValue = std::min(min, max);
    maxValue = std::max(min, max);
    // Passes the current value through the new range; listeners hear of it only if it had to
    // change.
    setValue(value);
}

void UiSlider::setWholeNumbers(bool whole) {
    wholeNumbers = whole;
    setValue(value);
}

// The range must be in order before the value is clamped to it. The value is assigned directly, so
// starting up sends no message.
void UiSlider::awake() {
    UiElement::awake();
    sanitizeRange();
    value = clampValue(value);
}

// Joins the track with the knob, so a knob larger than the track can be grabbed by its whole
// surface. A 200 x 10 track with a 40 x 40 knob at the low end gives a box 220 wide and 40 high.
Rect2 UiSlider::hitRect() const {
    Rect2 r = rect();
    Vec2 knobCentre{r.min.x + r.size().x * normalizedValue(), r.centre().y};
    Vec2 s = mul(knobSize, scale());
    return r.merged(Rect2::fromCentre(knobCentre, Vec2{std::fabs(s.x), std::fabs(s.y)} * 0.5f));
}

// Measures along the track and not the hit box, so touching the knob's overhang gives the end
// value. A track without width gives the low end.
void UiSlider::dragTo(Vec2 p) {
    Rect2 r = rect();
    float w = r.size().x;
    setNormalizedValue(w > 0 ? (p.x - r.min.x) / w : 0.f);
}

void UiSlider::touchBegan(const Touch& t) {
    drags_.push_back(t.id);
    // Only the oldest touch moves the knob. When it lifts, the next one in the list takes over at
    // its next move.
    if (drags_.front() == t.id) dragTo(t.position);
}

void UiSlider::touchMoved(const Touch& t) {
    if (!drags_.empty() && drags_.front() == t.id && interactable) dragTo(t.position);
}

// Returns false because a drag is never a tap.
bool UiSlider::touchEnded(const Touch& t, bool) {
    std::erase(drags_, t.id);
    return false;
}

void UiSlider::onDisable() {
    // A slider disabled during a drag gets no touchEnded, and an old id left in front would block
    // later touches.
    drags_.clear();
    Renderer::onDisable();
}

void UiSlider::draw(DrawContext& dc) {
    Rect2 r = screenRect();
    float t = normalizedValue();
    // The order matters: the fill goes over the track and the knob over both.
    if (trackSprite) dc.drawSprite(trackSprite.name(), r.centre(), r.size(), 0, color);
    if (fillSprite) drawFilled(dc, fillSprite.name(), r, t, color);
    if (knobSprite) {
        Vec2 s = mul(knobSize, scale());
        dc.drawSprite(knobSprite.name(), {r.min.x + r.size().x * t, r.centre().y}, {std::fabs(s.x), std::fabs(s.y)}, 0, color);
    }
    drawFocusRing(dc, r);
}

void UiSlider::stepValue(int direction) {
    float range = std::fabs(maxValue - minValue);
    float step = keyStep > 0 ? keyStep : range / 10;
    // A tenth of a range of 0 to 4 is 0.4, which rounds to 0; the minimum of 1 keeps the keys
    // working.
    if (wholeNumbers) step = std::max(1.f, std::round(step));
    setValue(value + (maxValue >= minValue ? 1.f : -1.f) * float(direction) * step);
}

// ---- system

UiSystem::UiSystem(World& world) : world_(world) {
    // Input must be sampled before touches are handed out: its beginFrame runs first.
    world.system<InputSystem>();
}

void UiSystem::add(UiElement* e) {
    // The number only grows, so of two elements with equal sorting order the later one is in
    // front.
    e->uiOrder_ = nextOrder_++;
    elements_.push_back(e);
}

void UiSystem::remove(UiElement* e) { std::erase(elements_, e); }

std::vector<UiElement*> UiSystem::frontToBack() const {
    std::vector<UiElement*> out;
    out.reserve(elements_.size());
    for (auto* e : elements_)
        if (!e->isDestroyed() && e->isActiveAndEnabled()) out.push_back(e);
    std::stable_sort(out.begin(), out.end(), [](const UiElement* a, const UiElement* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        return a->uiOrder() > b->uiOrder();
    });
    return out;
}

namespace {
// Front to back: higher sorting order first, then the later created.
bool inFront(const UiElement* a, const UiElement* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
    return a->uiOrder() > b->uiOrder();
}
}  // namespace

UiElement* UiSystem::hitTest(Vec2 p) const {
    // One pass, no list made: the focus asks this for every control every frame.
    UiElement* best = nullptr;
    for (auto* e : elements_) {
        if (e->isDestroyed() || !e->isActiveAndEnabled() || !e->catchesTouches() || !e->hitRect().contains(p)) continue;
        if (!best || inFront(e, best)) best = e;
    }
    return best;
}

// Stamps the moment a control comes onto the screen and sets the stamp to -1 when it leaves, so
// each return starts the guard time anew.
void UiSystem::trackArrivals() {
    const double now = world_.unscaledTime();
    for (UiElement* e : elements_) {
        bool there = false;
        // Some of it on the screen (whether it takes touches now does not matter).
        if (e->pressable() && !e->isDestroyed() && e->isActiveAndEnabled()) {
            const Rect2 r = e->hitRect();
            there = r.max.x >= 0 && r.max.y >= 0 && r.min.x <= float(kScreenWidth) && r.min.y <= float(kScreenHeight) &&
                    !r.empty();
        }
        if (!there) e->arrivedAt_ = -1;
        else if (e->arrivedAt_ < 0) e->arrivedAt_ = now;
    }
}

// A control that is not on the screen has a stamp of -1 and does not count as settled.
bool UiSystem::settled(const UiElement* e) const {
    return e && e->arrivedAt_ >= 0 && world_.unscaledTime() - e->arrivedAt_ >= kArrivalGuard;
}

// Arrivals are noted before touches are handled, because a new touch is judged by them. Taps wait
// until the loop and the clean-up of captures are over, since their handlers may destroy elements
// or change the screen.
void UiSystem::beginFrame(World& world) {
    auto* input = world.findSystem<InputSystem>();
    if (!input) return;
    trackArrivals();
    auto touchCopy = touchScratch_.lease();  // a copy: handlers may feed new input
    touchCopy->assign(input->touches().begin(), input->touches().end());
    const std::vector<Touch>& touches = *touchCopy;
    auto taps = tapScratch_.lease();
    // Handlers run in between, so a kept element is looked up and checked again each time it is
    // used.
    auto live = [](const Ref<UiElement>& r) -> UiElement* {
        UiElement* e = r.get();
        return e && e->isActiveAndEnabled() ? e : nullptr;
    };
    for (const Touch& t : touches) {
        if (InputSystem::isKeyTouch(t.id)) continue;  // keys press buttons through the focus only
        auto it = captured_.find(t.id);
        switch (t.phase) {
            case TouchPhase::Began: {
                if (it != captured_.end()) break;  // already handed out
                if (UiElement* e = hitTest(t.position)) {
                    // A touch landing on a control that has only just come is kept from what is
                    // behind it, but does nothing to the control either.
                    const bool early = !settled(e);
                    // The touch stays with this element until it ends, wherever the finger goes.
                    // An early one is held too, but its moves are ignored and its end makes no
                    // tap.
                    captured_.emplace(t.id, Capture{Ref<UiElement>(e), early});
                    if (!early) e->touchBegan(t);
                }
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (it == captured_.end() || it->second.early) break;
                if (UiElement* e = live(it->second.element)) e->touchMoved(t);
                else captured_.erase(it);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                if (it == captured_.end()) break;
                if (UiElement* e = live(it->second.element);
                    e && !it->second.early && e->touchEnded(t, t.phase == TouchPhase::Cancelled))
                    taps->push_back(it->second.element);
                // Removed whether or not it made a tap, so the same id can begin again later.
                captured_.erase(it);
                break;
        }
    }
    // Touches that vanished without an end.
    std::erase_if(captured_, [&](const auto& entry) {
        return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == entry.first; });
    });
    for (auto& r : *taps)
        if (UiElement* e = live(r)) e->tap();
    // A real pointer puts the ring away; keys bring it back.
    for (const Touch& t : touches)
        if (t.phase == TouchPhase::Began && !InputSystem::isKeyTouch(t.id)) focusShown_ = false;
    // Comes last so that the focus sees the screen as the taps left it, and the ring as the
    // pointer left it.
    navigate(*input);
}

// Asks whether a touch at the control's centre would land on it, so keys cannot reach what a panel
// in front covers.
bool UiSystem::reachable(const UiElement* e) const {
    if (!e || e->isDestroyed() || !e->isActiveAndEnabled()) return false;
    Vec2 c = e->hitRect().centre();
    if (c.x < 0 || c.y < 0 || c.x > float(kScreenWidth) || c.y > float(kScreenHeight)) return false;
    return hitTest(c) == e;
}

UiElement* UiSystem::focused() const { return focus_.get(); }

// A focus set on purpose ends the automatic following. The show flag can only bring the ring up,
// not hide it.
void UiSystem::setFocus(UiElement* e, bool show) {
    focus_ = Ref<UiElement>(e);
    autoFocus_ = false;
    if (show && e) focusShown_ = true;
}

UiElement* UiSystem::firstFocus() const {
    UiElement* best = nullptr;
    auto isCancel = [](const UiElement* e) {
        auto* b = dynamic_cast<const UiButton*>(e);
        return b && b->cancel;
    };
    // The tests go by weight: a control marked as first, then any that is not a cancel button,
    // then the place on the screen.
    auto before = [&](const UiElement* a, const UiElement* b) {
        if (a->isFirstFocus() != b->isFirstFocus()) return a->isFirstFocus();
        if (isCancel(a) != isCancel(b)) return !isCancel(a);
        Vec2 pa = a->hitRect().centre(), pb = b->hitRect().centre();
        // Rows of 40 pixels, top first, then left to right.
        int ra = int(std::floor(pa.y / 40)), rb = int(std::floor(pb.y / 40));
        // Centres at y 700 and 690 both fall in row 17 and go left to right; one at 679 is in row
        // 16 and comes after them, since y is up.
        if (ra != rb) return ra > rb;
        return pa.x < pb.x;
    };
    for (UiElement* e : elements_)
        if (e->takesFocus() && reachable(e) && (!best || before(e, best))) best = e;
    return best;
}

// Scores the controls lying towards d, a direction of length 1, and takes the lowest score. Going
// right, one at (100, 40) scores 200 and loses to one at (150, 0) with 150, while one at (10, 30)
// is too far to the side to count.
UiElement* UiSystem::neighbour(const UiElement* from, Vec2 d) const {
    Vec2 o = from->hitRect().centre();
    UiElement* best = nullptr;
    float bestScore = 0;
    for (UiElement* e : elements_) {
        if (e == from || !e->takesFocus() || !reachable(e)) continue;
        Vec2 v = e->hitRect().centre() - o;
        float along = v.x * d.x + v.y * d.y;
        float across = std::fabs(v.x * d.y - v.y * d.x);
        if (along < 1 || across > 2 * along) continue;  // not that way
        // Straight ahead beats a little nearer but far off to the side.
        float score = along + 2.5f * across;
        if (!best || score < bestScore) {
            best = e;
            bestScore = score;
        }
    }
    return best;
}

void UiSystem::rememberLost(UiElement* e) {
    // The slot before lostNext_ holds the newest entry. A focus out of reach can arrive here frame
    // after frame, and without this test it would push out all the others.
    if (lost_[lostNext_ ? lostNext_ - 1 : kLostKept - 1].get() == e) return;
    lost_[lostNext_] = Ref<UiElement>(e);
    lostNext_ = (lostNext_ + 1) % kLostKept;
}

UiElement* UiSystem::returnFocus() const {
    for (std::size_t i = 1; i <= kLostKept; ++i) {
        // Goes from the newest entry to the oldest; adding kLostKept first keeps the unsigned
        // index from going below zero.
        UiElement* e = lost_[(lostNext_ + kLostKept - i) % kLostKept].get();
        if (e && e->takesFocus() && reachable(e)) return e;
    }
    return nullptr;
}

// Runs once a frame: repairs the focus, then handles Back, the four directions and Accept in that
// order. Each step that acts returns, so a frame does one thing at most.
void UiSystem::navigate(InputSystem& input) {
    UiElement* f = focused();
    if (f && !reachable(f)) {
        rememberLost(f);
        // Only the local pointer is cleared; focus_ keeps the element, so it is focused again if
        // it can be reached before another focus is chosen.
        f = nullptr;
    }
    // A screen went and another came: the focus follows while keys are in use, and keeps
    // following while the screen settles (a panel sliding in shows its controls one by one).
    // A screen that comes back (a list closed over the map) gets its focus back where it was.
    if ((!f || autoFocus_) && focusShown_) {
        UiElement* first = returnFocus();
        if (!first) first = firstFocus();
        if (first != f || !f) {
            f = first;
            focus_ = Ref<UiElement>(f);
            // Restarts the settling time only when the focus really moves; Accept compares against
            // it below.
            autoFocusAt_ = world_.unscaledTime();
        }
        autoFocus_ = f != nullptr;
    }
    if (input.pressed(Action::Back)) {
        UiButton* back = nullptr;
        for (UiElement* e : elements_) {
            auto* b = dynamic_cast<UiButton*>(e);
            // With several cancel buttons in reach the one in front wins, so Back closes the top
            // screen first.
            if (b && b->cancel && b->interactable && reachable(b) && (!back || inFront(b, back))) back = b;
        }
        if (back) {
            // The press is used up before the click, as the handler may open another screen.
            // Without a cancel button it is left for others to read.
            input.consume(Action::Back);
            focusShown_ = true;
            back->click();
            return;
        }
    }
    struct Move { Action action; Vec2 direction; };
    static constexpr Move kMoves[] = {{Action::Up, {0, 1}}, {Action::Down, {0, -1}}, {Action::Left, {-1, 0}},
                                      {Action::Right, {1, 0}}};
    const double now = world_.unscaledTime();
    bool moves[4] = {};
    for (int i = 0; i < 4; ++i) {
        const Action a = kMoves[i].action;
        if (input.pressed(a)) {
            moves[i] = true;
            nextRepeat_[i] = now + kRepeatDelay;
        } else if (input.held(a) && nextRepeat_[i] > 0 && now >= nextRepeat_[i]) {
            moves[i] = true;
            // After a slow frame the missed repeats are dropped: due at 1.00 with a spacing of 0.1
            // and seen at 1.35, the next is set to 1.35 and not 1.10.
            nextRepeat_[i] = std::max(nextRepeat_[i] + kRepeatEvery, now);
        } else if (!input.held(a)) {
            nextRepeat_[i] = 0;
        }
    }
    for (int i = 0; i < 4; ++i) {
        const Move& m = kMoves[i];
        if (!moves[i]) continue;
        if (!f || !focusShown_) {
            // The first press only shows where the focus is.
            f = f ? f : firstFocus();
            setFocus(f);
            return;
        }
        auto* slider = dynamic_cast<UiSlider*>(f);
        // Left and right change a slider's value, so only up and down lead away from it.
        if (slider && m.direction.y == 0) {
            slider->stepValue(m.direction.x > 0 ? 1 : -1);
            return;
        }
        if (UiElement* n = neighbour(f, m.direction)) setFocus(n);
        // Pressing a direction ends the automatic following even when there is no neighbour to
        // move to.
        autoFocus_ = false;
        return;
    }
    if (input.pressed(Action::Accept)) {
        if (!f || !focusShown_) {
            // As with the directions, a first press with no ring on show only brings it up.
            setFocus(f ? f : firstFocus());
            return;
        }
        // A screen that just came up is not pressed by a key meant for what was before it
        // (Space and a pad's A also fly).
        if (autoFocus_ && world_.unscaledTime() - autoFocusAt_ < kSettleSeconds) return;
        // Nor is a control that has only just come onto the screen.
        if (!settled(f)) return;
        if (auto* b = dynamic_cast<UiButton*>(f)) {
            // Only a button uses up the press; on a slider Accept does nothing and stays
            // unconsumed.
            input.consume(Action::Accept);
            b->click();
        }
    }
}

ENG_REGISTER(UiImage);
ENG_REGISTER(UiButton, ENG_METHOD(UiButton, click));
ENG_REGISTER(UiSlider, ENG_METHOD(UiSlider, setValue));

const FieldType& fieldType(FieldTag<UiAnchor>) { return detail::JsonField<UiAnchor>::type; }

}  // namespace eng
