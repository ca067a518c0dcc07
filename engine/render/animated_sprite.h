#pragma once
// A sprite that steps through named clips of frames (one sprite per frame). It is a
// SpriteRenderer whose `sprite` is the current frame, so size, pivot, colour, flips and
// sorting work the same and get<SpriteRenderer>() finds it.
//
// Clips advance by game time in Update (so they stand still at time scale 0, and while the
// component is disabled). A looping clip wraps; a clip that does not loop stops on its last
// frame, then `onComplete` is called and `onCompleteMethod` (when set) is sent as a message
// to the object.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"

namespace eng {

struct SpriteClip {
    std::string name;
    std::vector<SpriteRef> frames;
    float fps = 12.f;
    bool loop = true;
};
// {"name", "frames", "fps", "loop"}; a missing key keeps the default.
void to_json(Json& j, const SpriteClip& c);
void from_json(const Json& j, SpriteClip& c);
const FieldType& fieldType(FieldTag<SpriteClip>);

class AnimatedSprite : public SpriteRenderer {
public:
    std::vector<SpriteClip> clips;
    std::string defaultClip;       // played on Awake; empty: the first clip
    std::string onCompleteMethod;  // sent when a clip that does not loop ends
    // Called (after the clip has stopped) when a clip that does not loop ends.
    std::function<void(AnimatedSprite&, const std::string& clip)> onComplete;

    // Starts a clip from its first frame; a clip that is already playing goes on undisturbed.
    // An unknown name is reported once and changes nothing.
    void play(const std::string& clip);
    // Starts the clip from its first frame even if it is playing.
    void restart(const std::string& clip);
    // Stops and shows the current clip's first frame.
    void stop();
    // Holds the current frame; resume() goes on from it.
    void pause();
    void resume();

    bool isPlaying() const { return playing_; }
    // Counts the clips begun (play, restart); the last of them to reach its end (0: none). A
    // routine's wait uses them to tell "this clip ended" from "another one began".
    std::uint64_t playNumber() const { return plays_; }
    std::uint64_t lastFinished() const { return finished_; }
    bool isPaused() const { return paused_; }
    // The clip shown (playing, paused, stopped or finished); empty when there is none.
    const std::string& currentClip() const { return current_; }
    int currentFrame() const { return frame_; }
    // The clip by name; null when there is none.
    const SpriteClip* findClip(const std::string& name) const;

    // Advances by `seconds` (Update does this with the frame's game time).
    void advance(float seconds);

    void awake() override;
    void update() override;

protected:
    // Every frame of every clip is made ready at the size this one is drawn at, a few frames
    // into a scene, so that a clip begun later (Nuko's walk after the countdown) finds its
    // pictures made.
    void drawnAt(DrawContext& dc, Vec2 pixels) override;

public:
    ENG_FIELDS(AnimatedSprite, sprite, size, color, flipX, flipY, sortingOrder, pivot, clips, defaultClip, onCompleteMethod)

private:
    void begin(const SpriteClip& clip);
    void show(int frame);
    void finish();

    std::string current_;
    int frame_ = 0;
    double elapsed_ = 0;  // seconds into the current clip
    bool playing_ = false;
    bool paused_ = false;
    std::uint64_t plays_ = 0, finished_ = 0;
};

// A routine's wait for the clip the sprite shows now to end: it resumes at the end of the frame
// the clip stops playing, another one begins or the sprite goes away, and co_await gives true
// when the clip played to its last frame. A looping clip never ends by itself.
detail::WaitAwaiter WaitForClipEnd(AnimatedSprite& sprite);

}  // namespace eng
