/*
 * Joins scene components to the AudioEngine held by the world's AudioSystem. A source component
 * makes its engine source in awake(), pushes its public fields to it in play() and the setters,
 * and gives it back in onDestroy(); before and after that its playback calls do nothing. The
 * listener and the filter hold no handle and act on engine-wide settings. endFrame() moves the
 * engine's clock on.
 */
#include "engine/audio/audio_system.h"

#include <filesystem>

#include "engine/assets/scene_loader.h"
#include "engine/core/data_paths.h"

namespace eng {

namespace {
// The bool exists only so that the registration runs during static initialisation. The check looks
// for the definition file and does not parse it, so a malformed definition still counts as
// existing here.
const bool clipKindRegistered = [] {
    registerAssetKind("clip", [](const std::string& name) {
        const std::string root = assetsRoot() + "/";
        // "sounds/x" and "music/x" name the folder; a bare name may be in either.
        if (name.rfind("sounds/", 0) == 0 || name.rfind("music/", 0) == 0)
            return std::filesystem::exists(root + name + ".json");
        return std::filesystem::exists(root + "sounds/" + name + ".json") || std::filesystem::exists(root + "music/" + name + ".json");
    });
    return true;
}();
}  // namespace

// The sink keeps a reference to the world and the scene listener keeps `this`, so both must be
// alive whenever either callback runs.
AudioSystem::AudioSystem(World& world) {
    engine_.setMessageSink([&world](const std::string& m) { world.warn(m); });
    engine_.setAssetRoot(assetsRoot());
    // Every sound's definition is read with the scene, not at its first play in the middle of
    // the level (its samples still wait for their first need).
    world.addSceneLoadedListener([this](int, const std::string&) { engine_.loadAllClips(false); });
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::open(bool headless) {
    engine_.openDevice(headless);
    // Set even when the device could not be opened, so clip() does not open a second time.
    opened_ = true;
}

// An empty reference returns before anything is opened. The lookup comes first; loadClip() runs
// only for names without a clip, including those that failed before.
ClipId AudioSystem::clip(const ClipRef& ref) {
    if (!ref) return kNoClip;
    if (!opened_) open(true);
    ClipId id = engine_.findClip(ref.name());
    return id != kNoClip ? id : engine_.loadClip(ref.name());
}

void AudioSystem::playClipAtPoint(const ClipRef& ref, Vec3, float volume) {
    ClipId id = clip(ref);
    if (id != kNoClip) engine_.playOneShot(id, volume);
}

// Unscaled time keeps play times and silent sources independent of the world's time scale.
void AudioSystem::endFrame(World& world) { engine_.update(world.unscaledDeltaTime()); }

// ---- AudioSource

AudioEngine* AudioSource::engine() { return &world().system<AudioSystem>().engine(); }

// Has to run before play(), which returns early while there is no source.
void AudioSource::awake() {
    auto& sys = world().system<AudioSystem>();
    source_ = sys.engine().createSource();
    if (clip) sys.engine().setClip(source_, sys.clip(clip));
    sys.engine().setLoop(source_, loop);
    sys.engine().setVolume(source_, volume);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

// Stops rather than pauses, so enabling again starts from the beginning, and only with playOnAwake
// set.
void AudioSource::onDisable() { stop(); }

// Clearing the id turns later calls on this component into no-ops instead of uses of a dead
// source.
void AudioSource::onDestroy() {
    if (source_ != kNoSource) engine()->destroySource(source_);
    source_ = kNoSource;
}

void AudioSource::play() {
    if (source_ == kNoSource) return;
    // The fields are public and may have been written directly, without the setters, so they are
    // sent again before each start.
    engine()->setVolume(source_, volume);
    engine()->setLoop(source_, loop);
    engine()->play(source_);
}
void AudioSource::pause() { if (source_) engine()->pause(source_); }
void AudioSource::unpause() { if (source_) engine()->unpause(source_); }
void AudioSource::stop() { if (source_) engine()->stop(source_); }
bool AudioSource::isPlaying() const {
    return source_ && const_cast<AudioSource*>(this)->engine()->isPlaying(source_);
}
// The field is stored first: called before awake(), it is all that changes, and awake() then hands
// that clip to the new source.
void AudioSource::setClip(const ClipRef& c) {
    clip = c;
    if (source_) engine()->setClip(source_, world().system<AudioSystem>().clip(c));
}
void AudioSource::setVolume(float v) {
    volume = v;
    if (source_) engine()->setVolume(source_, v);
}
void AudioSource::setLoop(bool l) {
    loop = l;
    if (source_) engine()->setLoop(source_, l);
}

// ---- listener and filter

void AudioListener::setVolume(World& world, float v) { world.system<AudioSystem>().engine().setMasterVolume(v); }
float AudioListener::volume(World& world) { return world.system<AudioSystem>().engine().masterVolume(); }
void AudioListener::onEnable() { world().system<AudioSystem>().engine().setListenerOff(false); }
void AudioListener::onDisable() {
    // Only the listener itself switched off silences the game: an object going inactive or
    // destroyed (its component still enabled) does not.
    if (!enabled()) world().system<AudioSystem>().engine().setListenerOff(true);
}
// Lifts the silence of a listener that was destroyed while switched off, so it does not carry over
// to the next scene.
void AudioListener::onDestroy() { world().system<AudioSystem>().engine().setListenerOff(false); }

void AudioHighPassFilter::onEnable() {
    auto& e = world().system<AudioSystem>().engine();
    e.setHighPass(cutoffFrequency, highpassResonanceQ);
    e.setHighPassEnabled(true);
}
void AudioHighPassFilter::onDisable() { world().system<AudioSystem>().engine().setHighPassEnabled(false); }
// Polls the public fields so that direct writes take effect, and calls the engine only when a
// value differs from the one it holds.
void AudioHighPassFilter::lateUpdate() {
    auto& e = world().system<AudioSystem>().engine();
    if (e.highPassCutoff() != cutoffFrequency || e.highPassResonance() != highpassResonanceQ)
        e.setHighPass(cutoffFrequency, highpassResonanceQ);
}

ENG_REGISTER(AudioSource, ENG_METHOD(AudioSource, play), ENG_METHOD(AudioSource, stop), ENG_METHOD(AudioSource, pause));
ENG_REGISTER(AudioListener);
ENG_REGISTER(AudioHighPassFilter);

}  // namespace eng
