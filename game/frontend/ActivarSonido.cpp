/*
 * Ties sounds to scene events: the player's entry into a trigger for the music, visibility for the
 * looping sound. Both components keep a source that is already set and look one up only when it is
 * missing.
 */
#include "game/frontend/ActivarSonido.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/render_system.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void ActivarSonido::start() {
    if (!AudioPantalla)
        if (eng::Camera* camara = world().system<eng::RenderSystem>().mainCamera())
            AudioPantalla = camara->get<eng::AudioSource>();
    if (AudioPantalla) AudioPantalla->pause();
}

void ActivarSonido::onTriggerEnter(eng::Collider& other) {
    if (other.object().compareTag(Tags::Player) && AudioPantalla) AudioPantalla->play();
}

void ActivarSonidoVisible::awake() {
    if (!AudioRayo) AudioRayo = get<eng::AudioSource>();
}

void ActivarSonidoVisible::onBecameVisible() {
    // The tag changes even when there is no source to play, because it stands outside the check.
    object().setTag(std::string(Tags::Rayo));
    if (AudioRayo) AudioRayo->play();
}

void ActivarSonidoVisible::onBecameInvisible() {
    object().setTag(std::string(Tags::Enemigo));
    if (AudioRayo) AudioRayo->stop();
}

ENG_REGISTER(ActivarSonido);
ENG_REGISTER(ActivarSonidoVisible);

}  // namespace nuko
