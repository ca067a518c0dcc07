#pragma once
// Audio as part of the world: the engine's AudioEngine, one-shot plays at a point, and the
// components scene data uses: AudioSource, AudioListener and AudioHighPassFilter.

#include "engine/audio/audio_engine.h"
#include "engine/core/refs.h"
#include "engine/core/world.h"

namespace eng {

class AudioSystem : public System {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioEngine& engine() { return engine_; }
    // Opens the device (or the silent one when headless). Without a call, the silent one serves.
    void open(bool headless);
    // The clip by name, loaded on first use; kNoClip (with a message) when there is none.
    ClipId clip(const ClipRef& ref);
    // One-shot sounds play at full volume wherever they are (2D game: the point is kept for logs).
    void playClipAtPoint(const ClipRef& ref, Vec3 point, float volume = 1.f);
    void endFrame(World& world) override;

private:
    AudioEngine engine_;
    bool opened_ = false;
};

class AudioSource : public Component {
public:
    ClipRef clip;
    bool loop = false;
    float volume = 1.f;
    bool playOnAwake = false;

    void play();
    void pause();
    void unpause();
    void stop();
    bool isPlaying() const;
    void setClip(const ClipRef& c);
    void setVolume(float v);
    void setLoop(bool l);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    ENG_FIELDS(AudioSource, clip, loop, volume, playOnAwake)

private:
    AudioEngine* engine();
    SourceId source_ = kNoSource;
};

// The listener's volume is the game's master volume (0 mutes). Switched off, the listener
// silences the game until it is switched on again or goes with its scene.
class AudioListener : public Component {
public:
    static void setVolume(World& world, float v);
    static float volume(World& world);
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    ENG_NO_FIELDS(AudioListener)
};

// A high-pass filter on the game's whole output while this component is enabled.
class AudioHighPassFilter : public Component {
public:
    float cutoffFrequency = 5000.f;
    float highpassResonanceQ = 1.f;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    ENG_FIELDS(AudioHighPassFilter, cutoffFrequency, highpassResonanceQ)
};

}  // namespace eng
