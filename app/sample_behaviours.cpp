// Small behaviours for the engine's sample and demo scenes (content/scenes/sample.json,
// demo.json).

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/refs.h"
#include "engine/core/registry.h"
#include "engine/core/serialize.h"
#include "engine/core/world.h"
#include "engine/render/particles.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "game/shared/SaveData.h"

namespace nukoapp {

// Moves its object at a constant velocity in world units per second of game time.
class SampleMover : public eng::Component {
public:
    eng::Vec3 velocity{1, 0, 0};
    void update() override { object().translate(velocity * world().deltaTime(), true); }
    ENG_FIELDS(SampleMover, velocity)
};

// When its button is tapped: plays a sound and bursts a particle emitter.
class DemoTapEffect : public eng::Component {
public:
    eng::ClipRef clip;
    eng::ObjectRef burstAt;  // an object with a ParticleEmitter
    int burstCount = 40;
    int taps = 0;
    void onTapped() override {
        ++taps;
        world().system<eng::AudioSystem>().playClipAtPoint(clip, object().position());
        if (auto* o = burstAt.get())
            if (auto* e = o->get<eng::ParticleEmitter>()) e->burst(burstCount);
    }
    ENG_FIELDS(DemoTapEffect, clip, burstAt, burstCount, taps)
};

// Writes a slider's value into a label as it moves.
class DemoSliderLabel : public eng::Component {
public:
    eng::ObjectRef slider;
    std::string prefix = "Volume ";
    void update() override {
        auto* label = object().get<eng::TextLabel>();
        auto* s = slider.get() ? slider.get()->get<eng::UiSlider>() : nullptr;
        if (label && s) label->text = prefix + std::to_string(int(s->value * 100 + 0.5f)) + "%";
    }
    ENG_FIELDS(DemoSliderLabel, slider, prefix)
};

// When its button is tapped: loads a scene of the build list (-1: this one again) at the end of
// the frame, with the clock running again. Like the game's scene-load buttons, the first one
// used makes Nuko mortal ("NukoInmune").
class DemoLoadScene : public eng::Component {
public:
    int buildIndex = -1;
    void onTapped() override {
        nuko::SaveData save(world());
        if (!save.has(nuko::SaveKeys::NukoInmune.name)) save.set(nuko::SaveKeys::NukoInmune, 1);
        world().setTimeScale(1);
        world().loadScene(buildIndex >= 0 ? buildIndex : world().sceneIndex());
    }
    ENG_FIELDS(DemoLoadScene, buildIndex)
};

ENG_REGISTER(SampleMover);
ENG_REGISTER(DemoLoadScene);
ENG_REGISTER(DemoTapEffect);
ENG_REGISTER(DemoSliderLabel);

}  // namespace nukoapp
