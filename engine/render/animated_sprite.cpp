/*
 * Plays clips by turning the seconds elapsed into a frame index and writing that frame into the
 * renderer's `sprite`. play() and restart() lead to begin(), update() feeds advance(), and a clip
 * that runs out goes through finish(). The current clip is held by name and looked up again at
 * each use, so no pointer into `clips` outlives a call. Each begin() takes a new play number and
 * finish() records it, which is how WaitForClipEnd tells an ended clip from a replaced one.
 */
#include "engine/render/animated_sprite.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"

namespace eng {

ENG_REGISTER(AnimatedSprite, ENG_METHOD(AnimatedSprite, play), ENG_METHOD(AnimatedSprite, restart),
             ENG_METHOD(AnimatedSprite, stop), ENG_METHOD(AnimatedSprite, pause), ENG_METHOD(AnimatedSprite, resume));

const SpriteClip* AnimatedSprite::findClip(const std::string& name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void AnimatedSprite::awake() {
    SpriteRenderer::awake();
    const std::string first = !defaultClip.empty() ? defaultClip : (clips.empty() ? std::string() : clips.front().name);
    if (!first.empty()) play(first);
}

void AnimatedSprite::update() { advance(world().deltaTime()); }

void AnimatedSprite::play(const std::string& clip) {
    // Playing the clip that is already on also resumes it when paused. A finished or stopped clip
    // has playing_ false, so it starts over.
    if (clip == current_ && playing_) {
        paused_ = false;
        return;
    }
    restart(clip);
}

void AnimatedSprite::restart(const std::string& clip) {
    const SpriteClip* c = findClip(clip);
    if (!c) {
        world().warn("AnimatedSprite on \"" + object().name() + "\" has no clip named \"" + clip + "\"");
        return;
    }
    begin(*c);
}

void AnimatedSprite::begin(const SpriteClip& clip) {
    current_ = clip.name;
    // Counted even when the same clip restarts, so a wait on the earlier run ends.
    ++plays_;
    elapsed_ = 0;
    paused_ = false;
    // A clip without frames never plays, and show(0) then leaves the previous sprite in place.
    playing_ = !clip.frames.empty();
    if (clip.frames.empty()) world().warn("clip \"" + clip.name + "\" of \"" + object().name() + "\" has no frames");
    show(0);
}

// `frame` is not range-checked: callers pass 0 or an index already held below the frame count.
void AnimatedSprite::show(int frame) {
    const SpriteClip* c = findClip(current_);
    if (!c || c->frames.empty()) return;
    frame_ = frame;
    sprite = c->frames[static_cast<std::size_t>(frame)];
}

// finished_ stays as it was, so a wait on the stopped clip gives false.
void AnimatedSprite::stop() {
    playing_ = false;
    paused_ = false;
    elapsed_ = 0;
    show(0);
}

void AnimatedSprite::pause() {
    if (playing_) paused_ = true;
}

void AnimatedSprite::resume() { paused_ = false; }

void AnimatedSprite::advance(float seconds) {
    if (!playing_ || paused_ || seconds <= 0) return;
    const SpriteClip* c = findClip(current_);
    if (!c || c->frames.empty()) return;
    if (!(c->fps > 0) || !std::isfinite(c->fps)) {
        world().warn("clip \"" + c->name + "\" of \"" + object().name() + "\" needs a frame rate above 0");
        return;
    }
    const int n = int(c->frames.size());
    const double length = n / double(c->fps);
    elapsed_ += seconds;
    // A small allowance so that 6 frames of 1/60 s land exactly on frame 1 at 10 fps.
    long long index = static_cast<long long>(std::floor(elapsed_ * c->fps + 1e-6));
    // The index comes from the time before wrapping, hence the modulo: 4 frames at 10 fps last 0.4
    // s, so at 0.45 s the index is 4, frame 0 shows and elapsed_ wraps to 0.05.
    if (c->loop) {
        if (elapsed_ + 1e-9 >= length) elapsed_ = std::fmod(elapsed_ + 1e-9, length);
        show(int(index % n));
    } else if (index >= n) {
        show(n - 1);
        finish();
    } else {
        show(int(index));
    }
}

// State is settled before the callback runs, so the callback may begin another clip. The name is
// copied because that would change current_, and the object is checked afterwards because the
// callback may have destroyed or deactivated it.
void AnimatedSprite::finish() {
    playing_ = false;
    finished_ = plays_;
    const std::string clip = current_;
    if (onComplete) {
        auto callback = onComplete;  // the callback may replace itself
        callback(*this, clip);
    }
    if (!onCompleteMethod.empty() && !isDestroyed() && object().activeInHierarchy()) object().sendMessage(onCompleteMethod);
}

detail::WaitAwaiter WaitForClipEnd(AnimatedSprite& sprite) {
    Ref<AnimatedSprite> ref(&sprite);
    const std::uint64_t play = sprite.playNumber();
    return WaitUntilAtEndOfFrame(
        [ref, play] {
            AnimatedSprite* s = ref.get();
            return !s || s->playNumber() != play || !s->isPlaying();
        },
        [ref, play] {
            AnimatedSprite* s = ref.get();
            return s && s->lastFinished() == play;
        });
}

// As nlohmann-json's intrusive macro with defaults would write and read it.
void to_json(Json& j, const SpriteClip& c) {
    j["name"] = c.name;
    j["frames"] = c.frames;
    j["fps"] = c.fps;
    j["loop"] = c.loop;
}
// A missing key resets the field to its default, whatever `c` held before.
void from_json(const Json& j, SpriteClip& c) {
    const SpriteClip defaults{};
    c.name = j.value("name", defaults.name);
    c.frames = j.value("frames", defaults.frames);
    c.fps = j.value("fps", defaults.fps);
    c.loop = j.value("loop", defaults.loop);
}
const FieldType& fieldType(FieldTag<SpriteClip>) { return detail::JsonField<SpriteClip>::type; }

void AnimatedSprite::drawnAt(DrawContext& dc, Vec2 pixels) {
    if (!dc.preparingAhead()) return;
    for (const SpriteClip& c : clips)
        for (const SpriteRef& f : c.frames)
            if (f) dc.prepareSprite(f.name(), pixels);
}

}  // namespace eng
