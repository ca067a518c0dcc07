#pragma once
// Lava that rises into view: when a camera first sees it the head fades in over a second with
// its sound, then the body sprites show and play with theirs. Lava never seen never shows.

#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/sprite_renderer.h"

namespace nuko {

class LavaMundo5 : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> CabezaLava;             // the head; this object's sprite when not given
    std::vector<eng::Ref<eng::AnimatedSprite>> CuerpoLava;  // the body, shown once the head is in
    eng::ClipRef AudioCabeza, AudioCuerpo;
    eng::Ref<eng::AudioSource> source;  // this object's source when not given
    bool LanzaLava = false;             // the head is fading in
    float tparam = 0;
    float Alpha = 0;

    void start() override;
    void update() override;
    void onBecameVisible() override;

    ENG_FIELDS(LavaMundo5, CabezaLava, CuerpoLava, AudioCabeza, AudioCuerpo, source, LanzaLava, tparam, Alpha)

private:
    void findParts();
    void playOnSource(const eng::ClipRef& clip);
    void setHeadAlpha(float a);
};

}  // namespace nuko
