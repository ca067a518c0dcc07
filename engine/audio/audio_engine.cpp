/*
 * Plays clips by id, as one-shots or through sources that can loop, pause and change volume, on
 * SDL_mixer when a device is open and otherwise as bookkeeping on a clock. Clips come from JSON
 * definitions or from the caller; an open device needs them converted into mixer chunks. A play is
 * logged first and then given a free mixer channel. update() has to be called regularly, since it
 * moves positions, restarts loops and stops sources that have run out. Source and bus volume meet
 * in the channel volume, and the finished mix goes through the output processor.
 */
#include "engine/audio/audio_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <set>
#include <string_view>
#include <unordered_map>

#include "engine/audio/clip_cache.h"
#include "engine/audio/definition_reader.h"
#include "engine/audio/music.h"
#include "engine/audio/output_processor.h"
#include "engine/core/data_paths.h"
#include "engine/audio/synth.h"

namespace eng {

namespace {


constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 128;

// SDL_mixer has a single device per process.
bool g_deviceTaken = false;

// SDL_mixer calls this on its audio thread with the finished mix, and `len` counts bytes: 4096
// bytes of 16-bit stereo are 4096 / 2 / 2 = 1024 frames. The samples are changed in place.
void SDLCALL postMix(void* userdata, Uint8* stream, int len) {
    auto* processor = static_cast<OutputProcessor*>(userdata);
    const int frames = len / static_cast<int>(sizeof(std::int16_t)) / processor->channels();
    processor->process(reinterpret_cast<std::int16_t*>(stream), frames);
}

}  // namespace

struct AudioEngine::Impl {
    struct ClipEntry {
        AudioClip clip;  // its samples wait for the first need when `render` is set
        // Worked out from the definition's length before anything is rendered, so that durations
        // are known while the samples are still empty.
        std::size_t frames = 0;
        std::function<AudioClip()> render;
        std::uint64_t cacheKey = 0;
        AudioBus bus = AudioBus::Effects;  // music/ definitions play on the music bus
        std::vector<Uint8> deviceData;  // the clip in the device's format; lives as long as chunk
        Mix_Chunk* chunk = nullptr;
    };
    enum class State { Stopped, Playing, Paused };
    struct Source {
        ClipId clip = kNoClip;
        bool loop = false;
        float volume = 1.0f;
        State state = State::Stopped;
        // In seconds, advanced by update() and not read back from the mixer.
        double position = 0.0;
        // The channel last given to this source, -1 for none. It may since have gone to another
        // sound, so channelAlive() is asked before the channel is touched.
        int channel = -1;
    };

    std::filesystem::path root = assetsRoot();
    ClipCache cache;
    float busVolume[2] = {1.0f, 1.0f};  // by AudioBus
    bool muted = false;
    bool listenerOff = false;
    // What each mixer channel plays at before its bus (the source's or the one-shot's volume)
    // and on which bus, so that a bus change reaches the sounds already playing.
    std::vector<float> channelBase;
    std::vector<AudioBus> channelBus;

    // Muting leaves busVolume alone, so the old levels are back as soon as both flags are off.
    float gain(AudioBus bus) const { return muted || listenerOff ? 0.0f : busVolume[int(bus)]; }
    int mixVolume(float base, AudioBus bus) const {
        // A base of 0.5 on a bus at 0.5 gives 0.25 * 128 = 32 in the mixer's integer scale.
        return static_cast<int>(std::lround(base * gain(bus) * MIX_MAX_VOLUME));
    }
    AudioBus busOf(ClipId id) const {
        const ClipEntry* e = entry(id);
        return e ? e->bus : AudioBus::Effects;
    }
    void reapplyVolumes() {
        if (!device) return;
        for (std::size_t c = 0; c < channelBase.size(); ++c)
            Mix_Volume(int(c), mixVolume(channelBase[c], channelBus[c]));
    }
    std::vector<std::unique_ptr<ClipEntry>> clips;  // id - 1
    std::unordered_map<std::string, ClipId> clipByName;
    // Names as the caller wrote them. A name in here is not tried again, so its message is said
    // once and not at each play.
    std::set<std::string> failedNames;
    std::map<SourceId, Source> sources;
    SourceId nextSource = 1;
    double clock = 0.0;
    // The most recent plays, bounded so that a long session neither grows without end nor
    // allocates while it plays; the counts keep every play.
    static constexpr std::size_t kLogCapacity = 4096;
    std::vector<PlayRecord> playLog = [] {
        std::vector<PlayRecord> v;
        v.reserve(kLogCapacity);
        return v;
    }();
    std::map<std::string, int, std::less<>> counts;
    std::function<void(const std::string&)> sink;

    // The device.
    bool device = false;
    bool sdlAudioInit = false;
    int deviceFreq = kAudioSampleRate;
    Uint16 deviceFormat = AUDIO_S16SYS;
    int deviceChannels = 2;
    std::vector<SourceId> channelOwner;  // per mixer channel; kNoSource for one-shots
    // Exists without a device too: it holds the master volume and high-pass settings until
    // openDevice() copies them into a processor made for the device.
    std::unique_ptr<OutputProcessor> output = std::make_unique<OutputProcessor>();

    void say(const std::string& message) const {
        if (sink) {
            sink(message);
        } else {
            std::cerr << message << '\n';
        }
    }

    // Ids start at 1, so id 1 is clips[0]. Entries are never removed and sit behind unique_ptr, so
    // an id and a pointer to its entry stay good while the list grows.
    ClipEntry* entry(ClipId id) const {
        if (id == kNoClip || id > clips.size()) return nullptr;
        return clips[id - 1].get();
    }
    Source* source(SourceId id) {
        auto it = sources.find(id);
        return it == sources.end() ? nullptr : &it->second;
    }
    const Source* source(SourceId id) const {
        auto it = sources.find(id);
        return it == sources.end() ? nullptr : &it->second;
    }

    double clipSeconds(ClipId id) const {
        const ClipEntry* e = entry(id);
        return e ? static_cast<double>(e->frames) / e->clip.sampleRate : 0.0;
    }

    // Synthesised clips are rendered when something first needs their samples (the device,
    // or a caller asking for the clip): a silent run that only logs its plays renders none.
    // A rendering kept in the cache for the same definition is read instead.
    AudioClip& samples(ClipEntry& e) {
        // An empty `render` means the samples are already there, either from an earlier call or
        // because the caller added a finished clip.
        if (!e.render) return e.clip;
        if (!cache.load(e.clip.name, e.cacheKey, e.frames, e.clip.samples)) {
            e.clip = e.render();
            cache.store(e.clip.name, e.cacheKey, e.clip.samples);
        }
        // Marks the samples as ready and lets go of the definition the function captured.
        e.render = nullptr;
        return e.clip;
    }

    // Renders the clip if need be, converts it to the device's format and wraps the result in a
    // chunk. On failure the entry keeps a null chunk, which startOnDevice() refuses, so the clip
    // stays known and logged but makes no sound.
    bool makeChunk(ClipEntry& e) {
        const std::vector<std::int16_t> pcm = samples(e).toInt16();
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, e.clip.sampleRate, deviceFormat,
                              static_cast<Uint8>(deviceChannels), deviceFreq) < 0) {
            say("audio: cannot convert \"" + e.clip.name + "\" for the device: " + SDL_GetError());
            return false;
        }
        const int bytes = static_cast<int>(pcm.size() * sizeof(std::int16_t));
        // SDL converts in place, so the buffer must have room for the largest stage of the
        // conversion. From mono to stereo at the same rate, 44100 bytes grow to 88200.
        e.deviceData.assign(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(1, cvt.len_mult)), 0);
        std::memcpy(e.deviceData.data(), pcm.data(), static_cast<std::size_t>(bytes));
        int length = bytes;
        if (cvt.needed) {
            cvt.buf = e.deviceData.data();
            cvt.len = bytes;
            if (SDL_ConvertAudio(&cvt) < 0) {
                say("audio: cannot convert \"" + e.clip.name + "\" for the device: " + SDL_GetError());
                return false;
            }
            length = cvt.len_cvt;
        }
        e.deviceData.resize(static_cast<std::size_t>(length));
        // The chunk points into deviceData and makes no copy, so the buffer gets its final size
        // first and must not be resized or freed while the chunk is in use.
        e.chunk = Mix_QuickLoad_RAW(e.deviceData.data(), static_cast<Uint32>(length));
        if (!e.chunk) {
            say("audio: cannot hand \"" + e.clip.name + "\" to the mixer: " + Mix_GetError());
            return false;
        }
        return true;
    }

    // Call it only after the channels are halted, because a sounding channel still reads from
    // these buffers. The clips keep their samples, so a later device can be given new chunks
    // without another rendering.
    void freeChunks() {
        for (auto& e : clips) {
            if (e->chunk) Mix_FreeChunk(e->chunk);
            e->chunk = nullptr;
            e->deviceData.clear();
            e->deviceData.shrink_to_fit();
        }
    }

    // The mixer channel is still ours and sounding (or paused).
    bool channelAlive(SourceId id, const Source& s) const {
        // Channels are reused once a pass ends. Without the owner check a source could halt or
        // change a sound that has since taken its old channel. Mix_Playing() stays nonzero for a
        // paused channel.
        return s.channel >= 0 && static_cast<std::size_t>(s.channel) < channelOwner.size() &&
               channelOwner[static_cast<std::size_t>(s.channel)] == id && Mix_Playing(s.channel) != 0;
    }

    // Takes the lowest idle channel and doubles their number when all are busy: 32, 64, 128. With
    // 128 sounding it returns -1 and the new sound is dropped; no running sound is cut off.
    int freeChannel() {
        for (;;) {
            const int count = static_cast<int>(channelOwner.size());
            for (int c = 0; c < count; ++c) {
                if (Mix_Playing(c) == 0) return c;
            }
            if (count >= kMostChannels) return -1;
            const int more = std::min(kMostChannels, count * 2);
            Mix_AllocateChannels(more);
            channelOwner.resize(static_cast<std::size_t>(more), kNoSource);
        }
    }

    // Starts `clip` on a free channel at `volume`; -1 when nothing could sound.
    int startOnDevice(ClipId clip, float volume, bool loop, SourceId owner) {
        if (!device) return -1;
        ClipEntry* e = entry(clip);
        if (!e || !e->chunk) return -1;
        const int c = freeChannel();
        if (c < 0) return -1;
        // freeChannel() may just have added channels, so both volume tables are brought to the
        // same size before they are indexed.
        if (channelBase.size() < channelOwner.size()) {
            channelBase.resize(channelOwner.size(), 1.0f);
            channelBus.resize(channelOwner.size(), AudioBus::Effects);
        }
        // Kept without the bus gain, so that reapplyVolumes() can work out the channel's volume
        // afresh after a bus or mute change.
        channelBase[std::size_t(c)] = volume;
        channelBus[std::size_t(c)] = e->bus;
        // Set before the start, since the channel still has the volume of the sound it played
        // last.
        Mix_Volume(c, mixVolume(volume, e->bus));
        // The mixer counts repeats: -1 repeats without end, 0 plays a single pass.
        if (Mix_PlayChannel(c, e->chunk, loop ? -1 : 0) < 0) return -1;
        // One-shots write kNoSource here, which also ends the claim of the source that had the
        // channel before.
        channelOwner[static_cast<std::size_t>(c)] = owner;
        return c;
    }

    // Forgets the channel in either case, but halts it only while it still belongs to this source.
    void haltSource(SourceId id, Source& s) {
        if (device && channelAlive(id, s)) Mix_HaltChannel(s.channel);
        s.channel = -1;
    }

    void record(ClipId clip, SourceId src, float volume) {
        const ClipEntry* e = entry(clip);
        if (!e) return;
        // A full log drops its older half at once: at 4096 records the first 2048 go. Moving the
        // rest down is then needed once in 2048 plays and not at each one.
        if (playLog.size() == kLogCapacity) playLog.erase(playLog.begin(), playLog.begin() + kLogCapacity / 2);
        playLog.push_back({e->clip.name, clock, src, volume});
        ++counts[e->clip.name];
    }

    ClipId add(AudioClip clip) {
        auto e = std::make_unique<ClipEntry>();
        // Read before the move below, which takes the samples away.
        e->frames = clip.samples.size();
        e->clip = std::move(clip);
        return add(std::move(e));
    }

    ClipId add(std::unique_ptr<ClipEntry> e) {
        // With a device open the clip is rendered and converted here, so adding it takes longer
        // but its first play does not. The result is not checked: a clip that fails is added all
        // the same and is silent.
        if (device) makeChunk(*e);
        clips.push_back(std::move(e));
        const auto id = static_cast<ClipId>(clips.size());
        clipByName[clips.back()->clip.name] = id;
        // Its count is there before its first play: a play never adds to the table.
        counts.try_emplace(clips.back()->clip.name, 0);
        return id;
    }
};

AudioEngine::AudioEngine() : impl_(std::make_unique<Impl>()) {}

// The device goes first, because the mixer still reads the chunks and calls into the output
// processor until it is closed.
AudioEngine::~AudioEngine() { closeDevice(); }

// Closes an open device before anything else, then tries for a new one. Headless returns true with
// no device, so hasDevice() tells whether sound can come out. Each failure undoes what was started
// and leaves the engine in silent mode.
bool AudioEngine::openDevice(bool headless) {
    Impl& m = *impl_;
    closeDevice();
    if (headless) return true;
    if (g_deviceTaken) {
        m.say("audio: the sound device is already in use by another audio engine; running silent");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m.say(std::string("audio: cannot start SDL audio (") + SDL_GetError() + "); running silent");
        return false;
    }
    m.sdlAudioInit = true;
    if (Mix_OpenAudio(kAudioSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        m.say(std::string("audio: cannot open the sound device (") + Mix_GetError() + "); running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m.sdlAudioInit = false;
        return false;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    // The mixer may open with another layout than the one asked for. postMix() reads 16-bit
    // samples, and the filter handles at most Biquad::kMaxChannels channels.
    if (format != AUDIO_S16SYS || channels < 1 || channels > Biquad::kMaxChannels) {
        m.say("audio: the sound device offers an unusable format; running silent");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m.sdlAudioInit = false;
        return false;
    }
    g_deviceTaken = true;
    m.device = true;
    m.deviceFreq = freq;
    m.deviceFormat = format;
    m.deviceChannels = channels;

    // A new processor for the device's layout, carrying the settings over.
    auto processor = std::make_unique<OutputProcessor>(freq, channels);
    processor->setMasterVolume(m.output->masterVolume());
    processor->setHighPass(m.output->highPassCutoff(), m.output->highPassResonance());
    processor->setHighPassEnabled(m.output->highPassEnabled());
    processor->settle();
    m.output = std::move(processor);

    Mix_AllocateChannels(kFirstChannels);
    m.channelOwner.assign(kFirstChannels, kNoSource);
    // Needs the device fields set above, and must come before the sources start, since a clip
    // without a chunk cannot sound.
    for (auto& e : m.clips) m.makeChunk(*e);
    // The mixer keeps this bare pointer, so m.output may be replaced only while the hook is off;
    // the closeDevice() at the top sees to that.
    Mix_SetPostMix(postMix, m.output.get());

    // Sources that were playing silently carry on, from the start, on the device.
    for (auto& [id, s] : m.sources) {
        if (s.state == Impl::State::Playing) s.channel = m.startOnDevice(s.clip, s.volume, s.loop, id);
    }
    return true;
}

// Does nothing without a device. The order matters: the channels fall silent and the hook comes
// off before the chunks they use are freed, and all of that happens before the mixer closes.
void AudioEngine::closeDevice() {
    Impl& m = *impl_;
    if (!m.device) return;
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    m.freeChunks();
    Mix_CloseAudio();
    if (m.sdlAudioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.sdlAudioInit = false;
    m.device = false;
    g_deviceTaken = false;
    m.channelOwner.clear();
    // The states stay as they are, so playing sources go on silently by the clock in update().
    for (auto& [id, s] : m.sources) s.channel = -1;
}

bool AudioEngine::hasDevice() const { return impl_->device; }

void AudioEngine::setAssetRoot(const std::filesystem::path& root) { impl_->root = root; }

const std::filesystem::path& AudioEngine::assetRoot() const { return impl_->root; }

// Returns the id of a clip already known, or reads its definition. A name is a bare stem or has
// "sounds/" or "music/" in front; a bare one is looked for in sounds first. Rendering is left to
// samples(), so without a device this only parses.
ClipId AudioEngine::loadClip(const std::string& name) {
    Impl& m = *impl_;
    std::string folder;
    std::string stem = name;
    if (auto slash = name.find('/'); slash != std::string::npos) {
        folder = name.substr(0, slash);
        stem = name.substr(slash + 1);
    }
    // Clips are filed under the stem, so "laser" and "sounds/laser" share one id.
    if (auto it = m.clipByName.find(stem); it != m.clipByName.end()) return it->second;
    if (m.failedNames.count(name)) return kNoClip;

    // The stem becomes a file name, so separators and dot names are refused. "sounds/a/b" splits
    // into "sounds" and "a/b" and fails here.
    const bool nameOk = !stem.empty() && stem.find_first_of("/\\") == std::string::npos &&
                        stem != "." && stem != ".." && (folder.empty() || folder == "sounds" || folder == "music");
    std::filesystem::path path;
    bool isMusic = false;
    if (nameOk) {
        const std::filesystem::path sound = m.root / "sounds" / (stem + ".json");
        const std::filesystem::path music = m.root / "music" / (stem + ".json");
        std::error_code ec;
        if (folder != "music" && std::filesystem::is_regular_file(sound, ec)) {
            path = sound;
        } else if (folder != "sounds" && std::filesystem::is_regular_file(music, ec)) {
            path = music;
            isMusic = true;
        }
    }
    if (path.empty()) {
        m.failedNames.insert(name);
        m.say("audio: no sound or music named \"" + name + "\" in " + m.root.generic_string());
        return kNoClip;
    }
    try {
        const nlohmann::json json = DefinitionReader::parseFile(path);
        const std::string file = path.generic_string();
        auto e = std::make_unique<Impl::ClipEntry>();
        e->clip.name = stem;
        e->clip.sampleRate = kAudioSampleRate;
        double seconds = 0.0;
        if (isMusic) {
            MusicDefinition def = parseMusicDefinition(json, file, stem);
            seconds = def.length();
            e->render = [def = std::move(def)] { return renderMusic(def); };
        } else {
            SoundDefinition def = parseSoundDefinition(json, file, stem);
            seconds = def.length();
            e->render = [def = std::move(def)] { return synthesize(def); };
        }
        // Half a second gives 22050 frames.
        e->frames = static_cast<std::size_t>(std::llround(seconds * kAudioSampleRate));
        // Made from the definition's content, its kind and the sample rate, so an edited
        // definition gets a key of its own.
        e->cacheKey = ClipCache::key(isMusic ? "music" : "sound", json.dump(), kAudioSampleRate);
        e->bus = isMusic ? AudioBus::Music : AudioBus::Effects;
        return m.add(std::move(e));
    } catch (const AudioDefinitionError& e) {
        m.failedNames.insert(name);
        m.say(std::string("audio: ") + e.what());
    } catch (const std::exception& e) {
        m.failedNames.insert(name);
        m.say("audio: " + path.generic_string() + ": " + e.what());
    }
    return kNoClip;
}

// The first clip of a name wins, and a second one is dropped in favour of the existing id. Added
// and loaded clips share the names, so a clip added as "laser" also answers
// loadClip("sounds/laser").
ClipId AudioEngine::addClip(AudioClip clip) {
    if (auto it = impl_->clipByName.find(clip.name); it != impl_->clipByName.end()) return it->second;
    return impl_->add(std::move(clip));
}

bool AudioEngine::hasClip(const std::string& name) const { return findClip(name) != kNoClip; }

// Only looks among the clips already there and reads no file. The name is matched whole: a loaded
// clip is found by its stem, without the folder.
ClipId AudioEngine::findClip(const std::string& name) const {
    auto it = impl_->clipByName.find(name);
    return it == impl_->clipByName.end() ? kNoClip : it->second;
}

// May render on the first call, so it can take a while. The pointer stays good for the engine's
// lifetime.
const AudioClip* AudioEngine::clip(ClipId id) const {
    Impl::ClipEntry* e = impl_->entry(id);
    return e ? &impl_->samples(*e) : nullptr;
}

void AudioEngine::setCacheFolder(const std::filesystem::path& folder) { impl_->cache = ClipCache(folder); }

// Returns how many definitions gave no clip. A missing folder counts as empty and not as a
// failure.
int AudioEngine::loadAllClips(bool withMusic) {
    int failed = 0;
    for (const char* folder : {"sounds", "music"}) {
        if (!withMusic && std::string_view(folder) == "music") break;
        std::error_code ec;
        std::vector<std::string> names;
        for (const auto& f : std::filesystem::directory_iterator(impl_->root / folder, ec)) {
            if (f.path().extension() == ".json") names.push_back(f.path().stem().string());
        }
        // Directory order is unspecified; sorting makes clips get their ids in the same order on
        // each run.
        std::sort(names.begin(), names.end());
        for (const std::string& n : names) {
            if (loadClip(std::string(folder) + "/" + n) == kNoClip) ++failed;
        }
    }
    return failed;
}

// Logged even when no device or no free channel can sound it. A volume that is not finite counts
// as 0, while setVolume() ignores such a value.
void AudioEngine::playOneShot(ClipId clip, float volume) {
    Impl& m = *impl_;
    if (!m.entry(clip)) return;
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    m.record(clip, kNoSource, volume);
    m.startOnDevice(clip, volume, false, kNoSource);
}

SourceId AudioEngine::createSource() {
    // Ids count up and are not reused, so the id of a destroyed source finds nothing instead of a
    // newer source.
    const SourceId id = impl_->nextSource++;
    impl_->sources[id] = Impl::Source{};
    return id;
}

void AudioEngine::destroySource(SourceId id) {
    Impl& m = *impl_;
    if (Impl::Source* s = m.source(id)) {
        m.haltSource(id, *s);
        m.sources.erase(id);
    }
}

bool AudioEngine::hasSource(SourceId id) const { return impl_->source(id) != nullptr; }

void AudioEngine::setClip(SourceId id, ClipId clip) {
    Impl::Source* s = impl_->source(id);
    if (!s || s->clip == clip) return;
    // Stopped while the old clip is still set; the source then waits for play(). An unknown clip
    // id leaves it with no clip.
    stop(id);
    s->clip = impl_->entry(clip) ? clip : kNoClip;
}

ClipId AudioEngine::sourceClip(SourceId id) const {
    const Impl::Source* s = impl_->source(id);
    return s ? s->clip : kNoClip;
}

void AudioEngine::setLoop(SourceId id, bool loop) {
    Impl& m = *impl_;
    Impl::Source* s = m.source(id);
    if (!s || s->loop == loop) return;
    s->loop = loop;
    if (!m.device || s->state == Impl::State::Stopped || !m.channelAlive(id, *s)) return;
    const double length = m.clipSeconds(s->clip);
    if (!loop) {
        // Let the current pass finish, then stop.
        const double left = std::max(0.0, length - std::fmod(s->position, length));
        // At 0.5 s into a 2 s clip, 1.5 s are left and the channel is halted after 1500 ms.
        // update() then finds it dead and stops the source.
        Mix_ExpireChannel(s->channel, static_cast<int>(std::lround(left * 1000.0)));
    } else {
        // Cancel a pending stop; the mixer cannot extend a single pass, so
        // update() starts the clip again, looped, when this pass ends.
        Mix_ExpireChannel(s->channel, -1);
    }
}

bool AudioEngine::isLooping(SourceId id) const {
    const Impl::Source* s = impl_->source(id);
    return s && s->loop;
}

void AudioEngine::setVolume(SourceId id, float volume) {
    Impl& m = *impl_;
    Impl::Source* s = m.source(id);
    if (!s || !std::isfinite(volume)) return;
    s->volume = std::clamp(volume, 0.0f, 1.0f);
    if (m.device && m.channelAlive(id, *s)) {
        m.channelBase[std::size_t(s->channel)] = s->volume;
        Mix_Volume(s->channel, m.mixVolume(s->volume, m.busOf(s->clip)));
    }
}

float AudioEngine::volume(SourceId id) const {
    const Impl::Source* s = impl_->source(id);
    return s ? s->volume : 0.0f;
}

// Starts from the beginning even when the source is playing or paused. The state is Playing even
// if no channel was free; the next update() then tries again for a loop and stops a single pass.
void AudioEngine::play(SourceId id) {
    Impl& m = *impl_;
    Impl::Source* s = m.source(id);
    if (!s || !m.entry(s->clip)) return;
    m.haltSource(id, *s);
    s->state = Impl::State::Playing;
    s->position = 0.0;
    m.record(s->clip, id, s->volume);
    s->channel = m.startOnDevice(s->clip, s->volume, s->loop, id);
}

// The channel stays reserved, since the mixer counts a paused one as playing, and update() leaves
// the position where it is.
void AudioEngine::pause(SourceId id) {
    Impl& m = *impl_;
    Impl::Source* s = m.source(id);
    if (!s || s->state != Impl::State::Playing) return;
    s->state = Impl::State::Paused;
    if (m.device && m.channelAlive(id, *s)) Mix_Pause(s->channel);
}

void AudioEngine::unpause(SourceId id) {
    Impl& m = *impl_;
    Impl::Source* s = m.source(id);
    if (!s || s->state != Impl::State::Paused) return;
    s->state = Impl::State::Playing;
    if (m.device && m.channelAlive(id, *s)) Mix_Resume(s->channel);
}

void AudioEngine::stop(SourceId id) {
    Impl& m = *impl_;
    Impl::Source* s = m.source(id);
    if (!s) return;
    m.haltSource(id, *s);
    s->state = Impl::State::Stopped;
    s->position = 0.0;
}

// A loop counts as playing even while it has no live channel, since update() will try to start it
// again.
bool AudioEngine::isPlaying(SourceId id) const {
    const Impl& m = *impl_;
    const Impl::Source* s = m.source(id);
    if (!s || s->state != Impl::State::Playing) return false;
    // On the device the mixer knows best when a single pass has run out.
    return !m.device || s->loop || m.channelAlive(id, *s);
}

bool AudioEngine::isPaused(SourceId id) const {
    const Impl::Source* s = impl_->source(id);
    return s && s->state == Impl::State::Paused;
}

double AudioEngine::playbackPosition(SourceId id) const {
    const Impl::Source* s = impl_->source(id);
    return s ? s->position : 0.0;
}

// Applied by the processor to the finished mix, so channel volumes need no change and
// heardVolume() leaves it out.
void AudioEngine::setMasterVolume(float volume) { impl_->output->setMasterVolume(volume); }

void AudioEngine::setBusVolume(AudioBus bus, float volume) {
    if (!std::isfinite(volume)) return;
    impl_->busVolume[int(bus)] = std::clamp(volume, 0.0f, 1.0f);
    impl_->reapplyVolumes();
}

float AudioEngine::busVolume(AudioBus bus) const { return impl_->busVolume[int(bus)]; }

AudioBus AudioEngine::clipBus(ClipId id) const { return impl_->busOf(id); }

void AudioEngine::setMuted(bool muted) {
    if (impl_->muted == muted) return;
    impl_->muted = muted;
    impl_->reapplyVolumes();
}

bool AudioEngine::muted() const { return impl_->muted; }

void AudioEngine::setListenerOff(bool off) {
    if (impl_->listenerOff == off) return;
    impl_->listenerOff = off;
    impl_->reapplyVolumes();
}

bool AudioEngine::listenerOff() const { return impl_->listenerOff; }

float AudioEngine::heardVolume(SourceId id) const {
    const Impl::Source* s = impl_->source(id);
    return s ? s->volume * impl_->gain(impl_->busOf(s->clip)) : 0.0f;
}

float AudioEngine::masterVolume() const { return impl_->output->masterVolume(); }

void AudioEngine::setHighPass(float cutoffHz, float resonance) {
    impl_->output->setHighPass(cutoffHz, resonance);
}

void AudioEngine::setHighPassEnabled(bool on) { impl_->output->setHighPassEnabled(on); }

float AudioEngine::highPassCutoff() const { return impl_->output->highPassCutoff(); }

float AudioEngine::highPassResonance() const { return impl_->output->highPassResonance(); }

bool AudioEngine::highPassEnabled() const { return impl_->output->highPassEnabled(); }

// Moves the clock and each playing source. With a device the mixer decides when a pass has ended
// and the position only follows; without one the position decides. A negative or non-finite `dt`
// counts as 0.
void AudioEngine::update(double dt) {
    Impl& m = *impl_;
    if (!std::isfinite(dt) || dt < 0.0) dt = 0.0;
    m.clock += dt;
    for (auto& [id, s] : m.sources) {
        if (s.state != Impl::State::Playing) continue;
        const double length = m.clipSeconds(s.clip);
        s.position += dt;
        if (m.device) {
            if (!m.channelAlive(id, s)) {
                // The pass is over or never got a channel. A loop starts again, and a failed start
                // stops it like a single pass.
                s.channel = s.loop ? m.startOnDevice(s.clip, s.volume, true, id) : -1;
                s.position = 0.0;
                if (s.channel < 0) s.state = Impl::State::Stopped;
            } else if (s.loop && length > 0.0) {
                s.position = std::fmod(s.position, length);
            } else {
                // Holds at the end until the mixer reports the channel done, as `dt` and the
                // device do not run in exact step.
                s.position = std::min(s.position, length);
            }
        } else if (s.loop && length > 0.0) {
            // A 1.5 s loop at 1.4 s with a `dt` of 0.2 comes to 1.6 and wraps to 0.1. A loop of
            // length 0 skips this branch and is stopped below.
            s.position = std::fmod(s.position, length);
        } else if (s.position >= length) {
            s.state = Impl::State::Stopped;
            s.position = 0.0;
        }
    }
}

double AudioEngine::time() const { return impl_->clock; }

const std::vector<PlayRecord>& AudioEngine::log() const { return impl_->playLog; }

// Clips are entered with a count of 0 when added, so those not played since the last clearLog()
// are left out.
std::map<std::string, int> AudioEngine::playCounts() const {
    std::map<std::string, int> out;
    for (const auto& [name, n] : impl_->counts)
        if (n > 0) out.emplace(name, n);
    return out;
}

void AudioEngine::clearLog() {
    impl_->playLog.clear();
    // Set to 0 and not erased, because a play relies on its clip's entry being there.
    for (auto& [name, n] : impl_->counts) n = 0;
}

void AudioEngine::setMessageSink(std::function<void(const std::string&)> sink) {
    impl_->sink = std::move(sink);
}

}  // namespace eng
