/*
 * Poses a tree of named bones from keyed clips, fades between clips, tints bones and draws their
 * sprites. The JSON functions read the definitions strictly, and build() turns them into tables
 * addressed by index; later changes to `bones` or `clips` have no effect until it runs again. Each
 * lateUpdate() moves clip time, fade and flashes on in advance(), then updatePose() samples the
 * local poses and multiplies them down the tree into rigSpace. Drawing, bounds and the world
 * queries read rigSpace and put the object's own matrix in front of it.
 */
#include "engine/render/bone_rig.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"

namespace eng {

BoneRig::BoneRig() = default;
BoneRig::~BoneRig() = default;

namespace {

// ---- reading data: every key checked, every fault named

void checkKeys(const Json& j, const char* what, std::initializer_list<std::string_view> keys) {
    if (!j.is_object()) throw DataError(std::string(what) + " (an object), got " + describeJsonType(j));
    for (auto& [k, v] : j.items()) {
        if (std::find(keys.begin(), keys.end(), k) != keys.end()) continue;
        std::string known;
        for (auto key : keys) known += (known.empty() ? "" : ", ") + std::string(key);
        throw DataError(std::string(what) + " has the keys " + known + "; \"" + k + "\" is not one");
    }
}

// A missing key leaves `out` untouched, so the struct's defaults stand. Each level puts its key in
// front of the error, so a bad rotation deep in a clip reads "tracks: keys: rotation: ...".
template <class T>
void readKey(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    try {
        // Types are checked by hand because nlohmann-json's get() would turn true into 1 for a
        // number.
        if constexpr (std::is_same_v<T, float>) {
            if (!it->is_number()) throw DataError("a number, got " + describeJsonType(*it));
            out = it->template get<float>();
        } else if constexpr (std::is_same_v<T, int>) {
            // Compared as a double, so 2.0 is accepted as 2 while 2.5 is refused, where get<int>()
            // would cut it to 2.
            if (!it->is_number() || it->template get<double>() != std::floor(it->template get<double>()))
                throw DataError("a whole number, got " + describeJsonType(*it));
            out = it->template get<int>();
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!it->is_boolean()) throw DataError("true or false, got " + describeJsonType(*it));
            out = it->template get<bool>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!it->is_string()) throw DataError("a string, got " + describeJsonType(*it));
            out = it->template get<std::string>();
        } else {
            out = it->template get<T>();
        }
    } catch (const std::exception& e) {
        throw DataError(std::string(key) + ": " + e.what());
    }
}

// Keeps "not given" apart from "given as zero": `out` is set only when the key is present and read
// without error.
template <class T>
void readOptional(const Json& j, const char* key, std::optional<T>& out) {
    if (!j.contains(key)) return;
    T v{};
    readKey(j, key, v);
    out = v;
}

Json vecJson(Vec2 v) {
    Json j;
    to_json(j, v);
    return j;
}

Vec2 lerpV(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

template <class V>
V sample(const std::vector<std::pair<float, V>>& keys, float t, V rest) {
    if (keys.empty()) return rest;
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].first) continue;
        const auto& [t0, a] = keys[i - 1];
        const auto& [t1, b] = keys[i];
        float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1.f;
        if constexpr (std::is_same_v<V, float>) return lerp(a, b, u);
        else return lerpV(a, b, u);
    }
    return keys.back().second;
}

// Stable, so keys with equal times keep the order they were written in, which decides the
// direction of a jump in sample().
template <class V>
void sortKeys(std::vector<std::pair<float, V>>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Clamped first, since a component above 1 would wrap in a byte: 1.2 would become 306 and end up
// as 50. Rounding makes 0.5 into 128.
SDL_Color toSdl(Color c) {
    auto byte = [](float v) { return Uint8(std::lround(clamp01(v) * 255.f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// ---- JSON forms

void to_json(Json& j, const BoneDef& b) {
    Json col, spr;
    to_json(col, b.color);
    to_json(spr, b.sprite);
    j = Json{{"name", b.name},         {"parent", b.parent}, {"position", vecJson(b.position)}, {"rotation", b.rotation},
             {"scale", vecJson(b.scale)}, {"sprite", spr},      {"size", vecJson(b.size)},         {"pivot", vecJson(b.pivot)},
             {"order", b.order},       {"color", col}};
}

void from_json(const Json& j, BoneDef& b) {
    checkKeys(j, "a bone", {"name", "parent", "position", "rotation", "scale", "sprite", "size", "pivot", "order", "color"});
    readKey(j, "name", b.name);
    if (b.name.empty()) throw DataError("a bone needs a \"name\"");
    readKey(j, "parent", b.parent);
    readKey(j, "position", b.position);
    readKey(j, "rotation", b.rotation);
    readKey(j, "scale", b.scale);
    readKey(j, "sprite", b.sprite);
    readKey(j, "size", b.size);
    readKey(j, "pivot", b.pivot);
    readKey(j, "order", b.order);
    readKey(j, "color", b.color);
}

// Only the channels that are set are written, so reading the key back leaves the others unkeyed.
void to_json(Json& j, const BoneKey& k) {
    j = Json{{"time", k.time}};
    if (k.position) j["position"] = vecJson(*k.position);
    if (k.rotation) j["rotation"] = *k.rotation;
    if (k.scale) j["scale"] = vecJson(*k.scale);
}

void from_json(const Json& j, BoneKey& k) {
    checkKeys(j, "a key", {"time", "position", "rotation", "scale"});
    if (!j.contains("time")) throw DataError("a key needs a \"time\"");
    readKey(j, "time", k.time);
    readOptional(j, "position", k.position);
    readOptional(j, "rotation", k.rotation);
    readOptional(j, "scale", k.scale);
}

void to_json(Json& j, const BoneTrack& t) { j = Json{{"bone", t.bone}, {"keys", t.keys}}; }

void from_json(const Json& j, BoneTrack& t) {
    checkKeys(j, "a track", {"bone", "keys"});
    readKey(j, "bone", t.bone);
    if (t.bone.empty()) throw DataError("a track needs a \"bone\"");
    readKey(j, "keys", t.keys);
}

void to_json(Json& j, const BoneClip& c) {
    j = Json{{"name", c.name}, {"loop", c.loop}, {"length", c.length}, {"tracks", c.tracks}};
}

void from_json(const Json& j, BoneClip& c) {
    checkKeys(j, "a clip", {"name", "loop", "length", "tracks"});
    readKey(j, "name", c.name);
    if (c.name.empty()) throw DataError("a clip needs a \"name\"");
    readKey(j, "loop", c.loop);
    readKey(j, "length", c.length);
    readKey(j, "tracks", c.tracks);
}

// Rotation is blended as a plain number, not the short way round: halfway from 350 to 10 is 180.
BonePose BonePose::lerp(const BonePose& a, const BonePose& b, float t) {
    return {lerpV(a.position, b.position, t), eng::lerp(a.rotation, b.rotation, t), lerpV(a.scale, b.scale, t)};
}

// ---- building

std::string BoneRig::who() const { return "BoneRig on \"" + object().name() + "\""; }

// build() comes first because play() looks the clip up in its tables. The last updatePose() gives
// a rig without a default clip its rest pose before the first frame advances.
void BoneRig::awake() {
    Renderer::awake();
    build();
    if (!defaultClip.empty()) play(defaultClip);
    updatePose();
}

// Makes all runtime state anew, so running flashes, colours set by code and the current clip are
// lost. Index i means the same bone in `bones`, state_ and each clip's perBone.
void BoneRig::build() {
    const int n = int(bones.size());
    state_.assign(std::size_t(n), Bone{});
    boneIndex_.clear();
    clipIndex_.clear();
    for (int i = 0; i < n; ++i) {
        const BoneDef& d = bones[std::size_t(i)];
        Bone& b = state_[std::size_t(i)];
        b.rest = {d.position, d.rotation, d.scale};
        b.pose = b.rest;
        b.base = b.shown = d.color;
        b.sprite = d.sprite ? d.sprite.name() : std::string();
        b.size = d.size;
        b.pivot = d.pivot;
        // emplace keeps the first entry. The second bone of that name is still posed and drawn,
        // but name lookups don't reach it.
        if (!boneIndex_.emplace(d.name, i).second) world().warn(who() + ": two bones are named \"" + d.name + "\"; the first is used");
    }
    // A second pass, because a child may be listed before its parent and every name must be known
    // by then.
    for (int i = 0; i < n; ++i) {
        const BoneDef& d = bones[std::size_t(i)];
        if (d.parent.empty()) continue;
        auto it = boneIndex_.find(d.parent);
        // A bone that names itself as parent would be a loop of one, so it is treated like an
        // unknown parent.
        if (it == boneIndex_.end() || it->second == i) {
            world().warn(who() + ": bone \"" + d.name + "\" has no parent bone \"" + d.parent + "\"; it is a root bone");
            continue;
        }
        state_[std::size_t(i)].parent = it->second;
    }
    // Parents before children; a loop of parents is cut where it is found.
    parentsFirst_.clear();
    std::vector<int> mark(std::size_t(n), 0);  // 0 new, 1 on the path, 2 placed
    for (int i = 0; i < n; ++i) {
        std::vector<int> path;
        int at = i;
        // Climbs from bone i until it meets a root, a placed bone or its own path. Adding the path
        // backwards puts parents first: if 0 hangs on 2 and 2 on the root 1, the path is 0, 2, 1
        // and the order 1, 2, 0.
        while (at >= 0 && mark[std::size_t(at)] == 0) {
            mark[std::size_t(at)] = 1;
            path.push_back(at);
            at = state_[std::size_t(at)].parent;
        }
        // Earlier paths are all marked 2 by now, so a 1 means this path met itself. With 0 on 1, 1
        // on 2 and 2 on 0, the path ends at 2, which loses its parent, and the order becomes 2, 1,
        // 0.
        if (at >= 0 && mark[std::size_t(at)] == 1) {
            int last = path.back();
            world().warn(who() + ": the bones' parents form a loop at \"" + bones[std::size_t(last)].name +
                         "\"; it is made a root bone");
            state_[std::size_t(last)].parent = -1;
        }
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            mark[std::size_t(*it)] = 2;
            parentsFirst_.push_back(*it);
        }
    }
    drawOrder_.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) drawOrder_[std::size_t(i)] = i;
    // Bones of equal order keep their place in the list, later ones on top. This order is separate
    // from parentsFirst_: a child may be drawn behind its parent.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [&](int a, int b) { return bones[std::size_t(a)].order < bones[std::size_t(b)].order; });

    runtimeClips_.clear();
    for (const BoneClip& def : clips) {
        Clip c;
        c.name = def.name;
        c.loop = def.loop;
        // One slot for each bone, keyed or not. An empty slot makes evaluate() fall back to the
        // rest pose.
        c.perBone.resize(std::size_t(n));
        float last = 0;
        for (const BoneTrack& t : def.tracks) {
            auto it = boneIndex_.find(t.bone);
            if (it == boneIndex_.end()) {
                world().warn(who() + ": clip \"" + def.name + "\" keys a bone \"" + t.bone + "\" that the rig does not have");
                continue;
            }
            // Several tracks for one bone add to the same keys, which is why sorting follows even
            // when each track was in order.
            Keys& k = c.perBone[std::size_t(it->second)];
            for (const BoneKey& key : t.keys) {
                if (key.position) k.position.emplace_back(key.time, *key.position);
                if (key.rotation) k.rotation.emplace_back(key.time, *key.rotation);
                if (key.scale) k.scale.emplace_back(key.time, *key.scale);
                last = std::max(last, key.time);
            }
            sortKeys(k.position);
            sortKeys(k.rotation);
            sortKeys(k.scale);
        }
        // Without a length the clip ends at its latest key on a known bone. A longer one holds the
        // final pose: keys up to 0.8 s and a length of 1 hold it for 0.2 s.
        c.length = def.length > 0 ? def.length : last;
        // The index is the size before push_back, so a duplicate must be skipped without being
        // added, or later indices would be off.
        if (!clipIndex_.emplace(c.name, int(runtimeClips_.size())).second) {
            world().warn(who() + ": two clips are named \"" + c.name + "\"; the first is used");
            continue;
        }
        runtimeClips_.push_back(std::move(c));
    }
    // clip_ is an index into the table just replaced, so it can't be kept.
    clip_ = -1;
    playing_ = fading_ = false;
    time_ = 0;
}

int BoneRig::findBone(const std::string& name) const {
    auto it = boneIndex_.find(name);
    if (it != boneIndex_.end()) return it->second;
    world().warn(who() + ": no bone named \"" + name + "\"");
    return -1;
}

int BoneRig::findClip(const std::string& name) const {
    auto it = clipIndex_.find(name);
    if (it != clipIndex_.end()) return it->second;
    world().warn(who() + ": no clip named \"" + name + "\"");
    return -1;
}

// ---- clips

const std::string& BoneRig::currentClip() const {
    // The function returns a reference, so the empty name must outlive the call.
    static const std::string none;
    return clip_ >= 0 ? runtimeClips_[std::size_t(clip_)].name : none;
}

float BoneRig::crossFadeWeight() const {
    if (!fading_ || fadeDuration_ <= 0) return 1.f;
    return clamp01(fadeElapsed_ / fadeDuration_);
}

// A clip that is still fading in doesn't count as already playing: its fade is dropped and it
// starts from time 0.
void BoneRig::play(const std::string& name) {
    int c = findClip(name);
    if (c < 0) return;
    if (c == clip_ && playing_ && !fading_) return;  // already playing: it goes on
    clip_ = c;
    time_ = 0;
    playing_ = true;
    fading_ = false;
    updatePose();
}

void BoneRig::crossFade(const std::string& name, float seconds) {
    int c = findClip(name);
    if (c < 0) return;
    if (c == clip_ && playing_) return;  // already playing (or fading in): it goes on
    // Written this way round so that NaN also takes the immediate path.
    if (!(seconds > 0)) {
        play(name);
        return;
    }
    // The fade starts from a still copy of the pose shown now; the old clip doesn't run on
    // underneath. A fade begun in the middle of another therefore starts from the blended pose
    // without a jump.
    fadeFrom_.resize(state_.size());
    for (std::size_t i = 0; i < state_.size(); ++i) fadeFrom_[i] = state_[i].pose;
    clip_ = c;
    time_ = 0;
    playing_ = true;
    fading_ = true;
    fadeElapsed_ = 0;
    fadeDuration_ = seconds;
    updatePose();
}

// clip_ and time_ stay, so the pose is held where it was. Stopping during a fade drops the blend,
// and the next updatePose() shows the clip's own pose.
void BoneRig::stop() {
    playing_ = false;
    fading_ = false;
}

BonePose BoneRig::evaluate(const Clip& c, int bone, float t) const {
    const Bone& b = state_[std::size_t(bone)];
    const Keys& k = c.perBone[std::size_t(bone)];
    return {sample(k.position, t, b.rest.position), sample(k.rotation, t, b.rest.rotation), sample(k.scale, t, b.rest.scale)};
}

void BoneRig::updatePose() {
    float w = crossFadeWeight();
    for (std::size_t i = 0; i < state_.size(); ++i) {
        Bone& b = state_[i];
        // Without a clip the rig goes to its rest pose.
        BonePose target = clip_ >= 0 ? evaluate(runtimeClips_[std::size_t(clip_)], int(i), time_) : b.rest;
        b.pose = fading_ && i < fadeFrom_.size() ? BonePose::lerp(fadeFrom_[i], target, w) : target;
    }
    // A parent's rigSpace must be this update's before a child multiplies by it; in any other
    // order children would trail a frame behind. The object's matrix is left out, so moving the
    // object needs no new pose.
    for (int i : parentsFirst_) {
        Bone& b = state_[std::size_t(i)];
        Affine2 local = Affine2::trs(b.pose.position, b.pose.rotation, b.pose.scale);
        b.rigSpace = b.parent >= 0 ? state_[std::size_t(b.parent)].rigSpace * local : local;
    }
}

// Negative and NaN steps are refused, while 0 still refreshes the pose. `speed` scales only the
// clip's time; fades and flashes run on plain dt.
void BoneRig::advance(float dt) {
    if (!(dt >= 0)) return;
    if (playing_ && clip_ >= 0) {
        const Clip& c = runtimeClips_[std::size_t(clip_)];
        time_ += dt * speed;
        // A clip whose only key is at time 0 has no length, and fmod by 0 would make the time NaN.
        // It is held at 0 instead.
        if (c.length <= 0) {
            time_ = 0;
            if (!c.loop) playing_ = false;
        } else if (time_ >= c.length || time_ < 0) {
            if (c.loop) {
                time_ = std::fmod(time_, c.length);
                // Negative speed runs a loop backwards: with a length of 1, a time of -0.1 stays
                // -0.1 after fmod and becomes 0.9.
                if (time_ < 0) time_ += c.length;
            } else {
                // At negative speed a clip that doesn't loop ends at 0, and since play() starts
                // there, it ends on its first step.
                time_ = std::clamp(time_, 0.f, c.length);
                playing_ = false;
            }
        }
    }
    if (fading_) {
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeDuration_) fading_ = false;
    }
    for (auto& b : state_)
        if (b.flash.active) {
            b.flash.elapsed += dt;
            updateFlash(b);
        }
    updatePose();
}

void BoneRig::lateUpdate() { advance(world().deltaTime()); }

// ---- tints

void BoneRig::updateFlash(Bone& b) {
    Flash& f = b.flash;
    // Also catches a duration of 0 before the fmod and division below would turn it into NaN.
    if (f.elapsed >= f.duration * float(f.iterations)) {
        f.active = false;
        // Without reset, the flash's end colour becomes the bone's lasting colour.
        if (!f.reset) b.base = lerp(f.a, f.b, f.w1);
        b.shown = b.base;
        return;
    }
    float within = std::fmod(f.elapsed, f.duration) / f.duration;
    b.shown = lerp(f.a, f.b, lerp(f.w0, f.w1, within));
}

// Replaces a running flash but leaves `base` alone, so a reset returns to the bone's own colour
// and not to one caught mid-flash. The first colour shows at once, and fewer than 1 iteration
// counts as 1.
void BoneRig::flash(const std::string& bone, Color colorA, Color colorB, float startWeight, float endWeight, float duration,
                    int iterations, bool resetColor) {
    int i = findBone(bone);
    if (i < 0) return;
    Bone& b = state_[std::size_t(i)];
    b.flash = Flash{true, colorA, colorB, startWeight, endWeight, std::max(duration, 0.f), 0, std::max(iterations, 1), resetColor};
    updateFlash(b);
}

bool BoneRig::isFlashing(const std::string& bone) const {
    // Looks the name up directly, since findBone() would warn about an unknown bone.
    auto it = boneIndex_.find(bone);
    return it != boneIndex_.end() && state_[std::size_t(it->second)].flash.active;
}

void BoneRig::setBoneColor(const std::string& bone, Color c) {
    int i = findBone(bone);
    if (i < 0) return;
    Bone& b = state_[std::size_t(i)];
    // The flash has to end here, or its next step would overwrite the new colour.
    b.flash.active = false;
    b.base = b.shown = c;
}

Color BoneRig::boneColor(const std::string& bone) const {
    int i = findBone(bone);
    return i < 0 ? Color::white() : state_[std::size_t(i)].shown;
}

// ---- transforms

BonePose BoneRig::localPose(const std::string& bone) const {
    int i = findBone(bone);
    return i < 0 ? BonePose{} : state_[std::size_t(i)].pose;
}

// An unknown bone is warned about and answered with the object's own matrix, so the position and
// rotation below fall back to the object's.
Affine2 BoneRig::boneWorldMatrix(const std::string& bone) const {
    int i = findBone(bone);
    if (i < 0) return object().worldMatrix();
    return object().worldMatrix() * state_[std::size_t(i)].rigSpace;
}

Vec3 BoneRig::boneWorldPosition(const std::string& bone) const {
    Affine2 m = boneWorldMatrix(bone);
    return {m.tx, m.ty, object().position().z};
}

float BoneRig::boneWorldRotation(const std::string& bone) const {
    Affine2 m = boneWorldMatrix(bone);
    // The angle comes from the matrix and lies between -180 and 180, so a bone turned by 270
    // reports -90.
    return std::atan2(m.b, m.a) * kRadToDeg;
}

// Corners go bottom left, bottom right, top right, top left, and draw() relies on that order. The
// pivot is a fraction of the size: pivot (0.5, 0) and size 2 x 4 give x from -1 to 1 and y from 0
// to 4.
void BoneRig::spriteCorners(int bone, Vec2 out[4]) const {
    const Bone& b = state_[std::size_t(bone)];
    Affine2 m = object().worldMatrix() * b.rigSpace;
    float x0 = -b.pivot.x * b.size.x, x1 = x0 + b.size.x;
    float y0 = -b.pivot.y * b.size.y, y1 = y0 + b.size.y;
    out[0] = m.apply({x0, y0});
    out[1] = m.apply({x1, y0});
    out[2] = m.apply({x1, y1});
    out[3] = m.apply({x0, y1});
}

Rect2 BoneRig::worldBounds() const {
    Rect2 r;
    Affine2 root = object().worldMatrix();
    for (std::size_t i = 0; i < state_.size(); ++i) {
        // A bone without a sprite adds only its origin, as its size is not drawn.
        if (state_[i].sprite.empty()) {
            r = r.merged((root * state_[i].rigSpace).apply({0, 0}));
            continue;
        }
        Vec2 c[4];
        spriteCorners(int(i), c);
        for (auto& p : c) r = r.merged(p);
    }
    return r;
}

void BoneRig::draw(DrawContext& dc) {
    if (!dc.camera()) return;
    float z = object().position().z;
    for (int i : drawOrder_) {
        const Bone& b = state_[std::size_t(i)];
        if (b.sprite.empty()) continue;
        Vec2 w[4], s[4];
        spriteCorners(i, w);
        for (int k = 0; k < 4; ++k) s[k] = dc.toScreen(Vec3(w[k], z));
        // Measured along the edges after the camera transform, so bone scale, rotation and zoom
        // are all counted: an edge of 40 logical pixels at a pixel scale of 2 asks for an 80-pixel
        // picture. Sprites under half a pixel either way are skipped.
        float pw = (s[1] - s[0]).length() * dc.pixelScale(), ph = (s[3] - s[0]).length() * dc.pixelScale();
        if (pw < 0.5f || ph < 0.5f) continue;
        SDL_Texture* tex = dc.spriteTexture(b.sprite, RenderSystem::rasterSize(pw), RenderSystem::rasterSize(ph));
        // The rig's own colour multiplies the bone's, so tinting or fading the whole rig leaves
        // bone colours and flashes untouched.
        SDL_Color col = toSdl(multiply(b.shown, color));
        // Texture v runs down the picture: the sprite's top edge (corners 3, 2) is v = 0.
        SDL_Vertex bl{{s[0].x, s[0].y}, col, {0, 1}}, br{{s[1].x, s[1].y}, col, {1, 1}};
        SDL_Vertex tr{{s[2].x, s[2].y}, col, {1, 0}}, tl{{s[3].x, s[3].y}, col, {0, 0}};
        // Two triangles sharing the diagonal from top left to bottom right. Each bone is drawn by
        // itself, so overlaps follow drawOrder_.
        vertices_.assign({tl, tr, br, tl, br, bl});
        dc.drawTriangles(vertices_, tex);
    }
}

ENG_REGISTER(BoneRig, ENG_METHOD(BoneRig, play), ENG_METHOD(BoneRig, stop));

const FieldType& fieldType(FieldTag<BoneDef>) { return detail::JsonField<BoneDef>::type; }
const FieldType& fieldType(FieldTag<BoneClip>) { return detail::JsonField<BoneClip>::type; }

}  // namespace eng
