// The game's audio: clips synthesised at load time, one-shot plays, audio
// sources, the listener's master volume and a high-pass filter on the mixed
// output. Two back ends keep exactly the same state: a real device through
// SDL2_mixer, and a silent one for headless runs and tests whose sources
// advance with update(dt). Both keep a log of every play.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

using ClipId = std::uint32_t;
inline constexpr ClipId kNoClip = 0;
using SourceId = std::uint32_t;
inline constexpr SourceId kNoSource = 0;

struct PlayRecord {
    std::string clip;   // the clip's name
    double time = 0.0;  // the engine's clock (sum of update(dt)) when it was played
    SourceId source = kNoSource;  // kNoSource for a one-shot
    float volume = 1.0f;
};

// Two mixer buses, each with its own volume: the music (clips made from music/ definitions)
// and the sound effects (everything else). The master volume sits above both.
enum class AudioBus { Music = 0, Effects = 1 };

class AudioEngine {
public:
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // headless: the silent back end. Otherwise opens the sound device (44100 Hz
    // stereo); if that fails the engine goes on silent and says so once.
    // Returns false only in that fallback case. Before it is called the engine
    // runs silent.
    bool openDevice(bool headless);
    void closeDevice();
    bool hasDevice() const;  // a real device is playing

    // Folder holding sounds/ and music/ (default: the project's assets/).
    void setAssetRoot(const std::filesystem::path& root);
    const std::filesystem::path& assetRoot() const;

    // Where rendered clips are kept between runs (empty, the default: nowhere).
    void setCacheFolder(const std::filesystem::path& folder);

    // Loads `name` from sounds/<name>.json, else music/<name>.json ("sounds/x" or
    // "music/x" pick the folder). Cached by name. The samples are synthesised (or read
    // from the cache folder) when the device or clip() first needs them. On failure:
    // one message, then kNoClip for every later call with that name.
    ClipId loadClip(const std::string& name);
    // Registers a clip made elsewhere under its own name (replaces nothing: an
    // existing name keeps its clip and id).
    ClipId addClip(AudioClip clip);
    bool hasClip(const std::string& name) const;  // loaded (or added) successfully
    ClipId findClip(const std::string& name) const;  // kNoClip when not loaded
    const AudioClip* clip(ClipId id) const;  // renders the samples if they still wait
    // Every definition under sounds/ and music/ (sounds/ alone without `withMusic`); returns how
    // many failed. A definition read before is not read again.
    int loadAllClips(bool withMusic = true);

    void playOneShot(ClipId clip, float volume = 1.0f);

    SourceId createSource();
    void destroySource(SourceId id);  // stops it first
    bool hasSource(SourceId id) const;
    void setClip(SourceId id, ClipId clip);  // stops a playing source
    ClipId sourceClip(SourceId id) const;
    void setLoop(SourceId id, bool loop);
    bool isLooping(SourceId id) const;
    void setVolume(SourceId id, float volume);  // clamped to [0, 1], applies at once
    float volume(SourceId id) const;
    void play(SourceId id);     // from the start, even if playing or paused
    void pause(SourceId id);    // only a playing source
    void unpause(SourceId id);  // only a paused source, resumes where it was
    void stop(SourceId id);
    bool isPlaying(SourceId id) const;  // false while paused
    bool isPaused(SourceId id) const;
    double playbackPosition(SourceId id) const;  // seconds into the clip

    void setMasterVolume(float volume);  // clamped to [0, 1]; 0 still logs plays
    float masterVolume() const;
    // A bus's volume, clamped to [0, 1]; it applies at once to what is playing on it.
    void setBusVolume(AudioBus bus, float volume);
    float busVolume(AudioBus bus) const;
    AudioBus clipBus(ClipId id) const;
    // Silences every channel without touching any volume (the game in the background).
    void setMuted(bool muted);
    bool muted() const;
    // Silences every channel the same way while the scene's listener is switched off (apart
    // from the background's mute, so neither undoes the other).
    void setListenerOff(bool off);
    bool listenerOff() const;
    // A source's volume as the mixer plays it: its own volume times its bus (0 while muted).
    float heardVolume(SourceId id) const;
    // Cut-off in Hz (10 to 22000), resonance as the filter's Q (0.1 to 20;
    // 0.7071 is flat, higher rings at the cut-off). Defaults: 5000 Hz, Q 1, off.
    void setHighPass(float cutoffHz, float resonance);
    void setHighPassEnabled(bool on);
    float highPassCutoff() const;
    float highPassResonance() const;
    bool highPassEnabled() const;

    // Advances the clock and the sources; sources that reach the end of a
    // non-looping clip stop.
    void update(double dt);
    double time() const;

    // The most recent plays (the last few thousand; older ones drop out in halves).
    const std::vector<PlayRecord>& log() const;
    // How many times each clip has played since the start or the last clearLog().
    std::map<std::string, int> playCounts() const;
    void clearLog();

    // Where the engine's messages go (default: standard error).
    void setMessageSink(std::function<void(const std::string&)> sink);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
