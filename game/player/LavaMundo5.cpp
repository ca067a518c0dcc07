/*
 * Runs a two-stage reveal driven by visibility. Start hides the head by making it transparent;
 * becoming visible raises LanzaLava, and update then fades the head in. When the timer reaches one
 * second, the flag drops and the body sprites are enabled and restarted.
 */
#include "game/player/LavaMundo5.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace nuko {

void LavaMundo5::findParts() {
    if (!CabezaLava) CabezaLava = get<eng::SpriteRenderer>();
    if (!source) source = get<eng::AudioSource>();
}

void LavaMundo5::setHeadAlpha(float a) {
    if (eng::SpriteRenderer* head = CabezaLava.get()) head->color = {1, 1, 1, a};
}

void LavaMundo5::playOnSource(const eng::ClipRef& clip) {
    if (eng::AudioSource* s = source.get()) {
        s->setClip(clip);
        s->play();
    }
}

void LavaMundo5::start() {
    findParts();
    setHeadAlpha(0);
}

void LavaMundo5::onBecameVisible() {
    findParts();
    LanzaLava = true;
    playOnSource(AudioCabeza);
}

void LavaMundo5::update() {
    if (!LanzaLava) return;
    tparam += world().deltaTime();
    // Clamped because the last frame overshoots: 0.98 plus a 0.05 frame gives 1.03, and the head
    // still ends at exactly 1.
    Alpha = eng::lerp(0.f, 1.f, eng::clamp01(tparam));
    setHeadAlpha(Alpha);
    if (tparam < 1) return;
    LanzaLava = false;
    tparam = 0;
    playOnSource(AudioCuerpo);
    for (auto& part : CuerpoLava) {
        eng::AnimatedSprite* body = part.get();
        if (!body) continue;
        body->setEnabled(true);
        // The default clip wins, then the first in the list; a body with no clips is enabled but
        // not restarted.
        const std::string clip =
            !body->defaultClip.empty() ? body->defaultClip : (body->clips.empty() ? std::string() : body->clips.front().name);
        if (!clip.empty()) body->restart(clip);
    }
}

ENG_REGISTER(LavaMundo5);

}  // namespace nuko
