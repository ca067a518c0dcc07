#pragma once
// A simple bone rig: a tree of named bones, each with a sprite, posed by keyframed clips.
//
// Bones have a rest pose (local position, rotation in degrees, scale) relative to their parent
// bone (or the rig's object for a root bone). A clip holds, per bone, keyframes of position,
// rotation and/or scale; between keys values are linear, before the first key the first key's,
// after the last the last key's; a bone or channel a clip does not key keeps its rest value.
// play() switches at once, crossFade() blends from the pose of the moment to the new clip over
// some seconds. flash() runs a bone's tint between two colours. Names that do not exist give one
// warning and change nothing. The rig advances in lateUpdate by game time. See
// docs/ui-particles-rigs.md for the data format.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/render_system.h"

namespace eng {

struct BoneDef {
    std::string name;
    std::string parent;  // empty: a root bone
    Vec2 position{};
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};
    SpriteRef sprite;    // none: an invisible bone (a joint or a mount point)
    Vec2 size{1, 1};     // world units at scale 1
    Vec2 pivot{0.5f, 0.5f};  // the bone's origin as a normalised point of the sprite, (0, 0) bottom-left
    int order = 0;       // draw order among the bones: higher on top (ties: listing order)
    Color color = Color::white();
};

struct BoneKey {
    float time = 0;
    std::optional<Vec2> position;
    std::optional<float> rotation;
    std::optional<Vec2> scale;
};

struct BoneTrack {
    std::string bone;
    std::vector<BoneKey> keys;
};

struct BoneClip {
    std::string name;
    bool loop = true;
    float length = 0;  // seconds; 0: the time of the last key
    std::vector<BoneTrack> tracks;
};

void to_json(Json& j, const BoneDef& b);
void from_json(const Json& j, BoneDef& b);
void to_json(Json& j, const BoneKey& k);
void from_json(const Json& j, BoneKey& k);
void to_json(Json& j, const BoneTrack& t);
void from_json(const Json& j, BoneTrack& t);
void to_json(Json& j, const BoneClip& c);
void from_json(const Json& j, BoneClip& c);
const FieldType& fieldType(FieldTag<BoneDef>);
const FieldType& fieldType(FieldTag<BoneClip>);

struct BonePose {
    Vec2 position{};
    float rotation = 0;
    Vec2 scale{1, 1};
    static BonePose lerp(const BonePose& a, const BonePose& b, float t);
};

class BoneRig : public Renderer {
public:
    // Out of line: the vertex list holds SDL vertices, known by name only here.
    BoneRig();
    ~BoneRig() override;

    std::vector<BoneDef> bones;
    std::vector<BoneClip> clips;
    std::string defaultClip;  // played at awake when given
    float speed = 1;          // clip time per second of game time
    Color color = Color::white();  // multiplies every bone's tint

    // ---- clips
    void play(const std::string& clip);
    void crossFade(const std::string& clip, float seconds);
    void stop();
    bool isPlaying() const { return playing_; }
    const std::string& currentClip() const;
    float clipTime() const { return time_; }
    // The new clip's share of the pose during a cross-fade (1 when none is running).
    float crossFadeWeight() const;

    // ---- tints
    // The bone's tint runs between colorA and colorB: in each of `iterations` runs of `duration`
    // seconds the blend weight (0: colorA, 1: colorB) goes from startWeight to endWeight. After
    // the last run the tint goes back to the one before the flash when resetColor is set, and
    // keeps the end colour when it is not.
    void flash(const std::string& bone, Color colorA, Color colorB, float startWeight, float endWeight, float duration,
               int iterations, bool resetColor);
    bool isFlashing(const std::string& bone) const;
    // Sets the bone's tint (and ends a flash of it).
    void setBoneColor(const std::string& bone, Color c);
    Color boneColor(const std::string& bone) const;

    // ---- transforms
    bool hasBone(const std::string& bone) const { return boneIndex_.count(bone) > 0; }
    bool hasClip(const std::string& clip) const { return clipIndex_.count(clip) > 0; }
    // The bone's pose relative to its parent, as the clips set it now.
    BonePose localPose(const std::string& bone) const;
    Affine2 boneWorldMatrix(const std::string& bone) const;
    Vec3 boneWorldPosition(const std::string& bone) const;
    float boneWorldRotation(const std::string& bone) const;  // degrees

    // Advances clips, fades and flashes by `dt` seconds (lateUpdate does it with game time).
    void advance(float dt);

    Rect2 worldBounds() const override;
    void draw(DrawContext& dc) override;
    void awake() override;
    void lateUpdate() override;

    ENG_FIELDS(BoneRig, sortingOrder, bones, clips, defaultClip, speed, color)

private:
    struct Keys {
        std::vector<std::pair<float, Vec2>> position, scale;
        std::vector<std::pair<float, float>> rotation;
    };
    struct Clip {
        std::string name;
        bool loop = true;
        float length = 0;
        std::vector<Keys> perBone;  // by bone index
    };
    struct Flash {
        bool active = false;
        Color a, b;
        float w0 = 0, w1 = 1, duration = 0, elapsed = 0;
        int iterations = 1;
        bool reset = true;
    };
    struct Bone {
        int parent = -1;
        BonePose rest, pose;
        Color base = Color::white(), shown = Color::white();
        Flash flash;
        Affine2 rigSpace;  // bone to rig object
        std::string sprite;
        Vec2 size{1, 1}, pivot{0.5f, 0.5f};
    };

    int findBone(const std::string& name) const;
    int findClip(const std::string& name) const;
    void build();
    BonePose evaluate(const Clip& c, int bone, float t) const;
    void updatePose();
    void updateFlash(Bone& b);
    // Corners of a bone's sprite in the world: bottom-left, bottom-right, top-right, top-left.
    void spriteCorners(int bone, Vec2 out[4]) const;
    std::string who() const;

    std::vector<Bone> state_;
    std::vector<int> parentsFirst_;  // bone indices, every parent before its children
    std::vector<int> drawOrder_;
    std::vector<Clip> runtimeClips_;
    std::unordered_map<std::string, int> boneIndex_, clipIndex_;
    int clip_ = -1;
    float time_ = 0;
    bool playing_ = false;
    std::vector<BonePose> fadeFrom_;
    float fadeElapsed_ = 0, fadeDuration_ = 0;
    bool fading_ = false;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace eng
