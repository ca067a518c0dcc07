/*
 * Gives Nuko a random weapon when he touches the pickup and starts the announcement that shows it.
 * awake() gathers the weapon controller, the announcement and its image; the trigger then draws
 * one number that selects both the picture and the weapon, so the two always agree.
 */
#include "game/weapons/ActivarArmaIphone.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/animated_sprite.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneNames.h"
#include "game/weapons/ActivarIntroArma.h"
#include "game/weapons/DisparoSelectivoIphone.h"

namespace nuko {

namespace {

void activarArbol(eng::Object& o) {
    o.setActive(true);
    for (eng::Object* c : o.children()) activarArbol(*c);
}

}  // namespace

void ActivarArmaIphone::awake() {
    eng::World& w = world();
    if (eng::Object* nuko = w.findWithTag(Tags::Player)) Disparo = nuko->get<DisparoSelectivoIphone>();
    // An announcement set in the scene is kept. The search includes inactive objects because the
    // announcement waits switched off, and its image is looked up the same way.
    if (!ScriptArmaCamara)
        if (eng::Object* intro = w.findIncludingInactive(kIntroArma)) ScriptArmaCamara = intro->get<ActivarIntroArma>();
    if (ActivarIntroArma* intro = ScriptArmaCamara.get()) CambioSprite = intro->object().getInChildren<eng::UiImage>(true);
}

void ActivarArmaIphone::onBecameVisible() {
    setEnabled(true);
    if (auto* anim = get<eng::AnimatedSprite>()) {
        // An empty default falls back to the first clip. With no clips at all the empty default is
        // chosen, which avoids reading clips[0], and nothing plays.
        const std::string& clip = !anim->defaultClip.empty() || anim->clips.empty() ? anim->defaultClip : anim->clips[0].name;
        if (!clip.empty()) anim->play(clip);
    }
}

void ActivarArmaIphone::onBecameInvisible() { world().destroy(&object()); }

void ActivarArmaIphone::onTriggerEnter(eng::Collider& other) {
    if (cogido_ || !other.compareTag(Tags::Player)) return;
    cogido_ = true;
    eng::World& w = world();
    playAtCamera(w, SoundPill);
    // The upper bound is exclusive, hence the + 1: a boss level draws 1 to 3, others 1 to 5. The
    // pictures below must stay in weapon order, as weapon 4 takes index 3, flameThrower.
    const int arma = w.random().range(1, (IsBoss ? kUltimaArmaJefe : kUltimaArma) + 1);
    const eng::SpriteRef* dibujos[] = {&tripleGun, &machineGun, &spikeGun, &flameThrower, &ballGun};
    if (eng::UiImage* img = CambioSprite.get()) img->sprite = *dibujos[arma - 1];
    if (!Disparo) Disparo = other.object().get<DisparoSelectivoIphone>();
    if (DisparoSelectivoIphone* d = Disparo.get()) d->CambiarArmaItem(arma);
    if (ActivarIntroArma* intro = ScriptArmaCamara.get()) activarArbol(intro->object());
    w.destroy(&object());
}

ENG_REGISTER(ActivarArmaIphone);

}  // namespace nuko
