#include "game/frontend/BorrarPlayerPref.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneNames.h"
#include "game/frontend/LoadScene.h"
#include "game/progress/ScoreAcumuladoScript.h"

namespace nuko {

namespace {


}  // namespace

ScoreAcumuladoScript* BorrarPlayerPref::holder() {
    if (!ScriptScore) ScriptScore = world().findOfType<ScoreAcumuladoScript>();
    return ScriptScore.get();
}

void BorrarPlayerPref::awake() {
    holder();
    SaveData save(world());
    // Kept through a new game (0 on a first run).
    SonidoOn = save.get(SaveKeys::SonidoOn);
    PrimeraVez = save.get(SaveKeys::PrimeraVez);
    if (PrimeraVez == 0) Borrar();
    if (!save.has(SaveKeys::IntroBoss04)) save.set(SaveKeys::IntroBoss04, 0);
    // "SonidoOn" 1 means muted.
    eng::AudioListener::setVolume(world(), save.get(SaveKeys::SonidoOn) == 1 ? 0.f : 1.f);
}

void BorrarPlayerPref::Borrar() {
    eng::World& w = world();
    // The setting as it is now: the sound switch may have changed it since the menu opened, and
    // a new game keeps the player's latest choice.
    SonidoOn = SaveData(w).get(SaveKeys::SonidoOn);
    // The holder keeps its own counter: it is cleared between the wipe and the new values.
    auto reinicio = w.system<NewGameHooks>().add(NewGameStep::ScoreReset, [this] {
        if (ScoreAcumuladoScript* h = holder()) h->ReiniciarScore();
    });
    SaveData(w).Borrar(SonidoOn);

    // The galaxy map shows the fresh state.
    for (eng::Object* o : w.findAllWithTag(Tags::Nivel))
        if (auto* nivel = o->get<LoadScene>()) nivel->ComprobarBloqueo();
    for (eng::Object* o : w.findAllWithTag(Tags::Planeta))
        if (auto* planeta = o->get<LoadPlanet>()) planeta->ComprobarBloqueo();
    if (ScriptPlanetaFinal) ScriptPlanetaFinal->ComprobarBloqueo();
}

void BorrarPlayerPref::onTapped() {
    if (BotonStart || Fundido) return;
    Borrar();
    if (FundidoNegro) {
        eng::Ref<eng::UiImage> cover = FundidoNegro;
        eng::tweenFloat(cover->object(), "alpha", cover->color.a, 1.f,
                        [cover](float a) {
                            if (cover) cover->setAlpha(a);
                        },
                        {.time = kTiempoCover, .easing = "linear", .realTime = true});
    }
    if (!AudioJuego)
        world().warn("BorrarPlayerPref on \"" + object().name() +
                     "\" has no AudioJuego: the new game is made but the menu does not reload");
    Fundido = true;
}

void BorrarPlayerPref::update() {
    if (!Fundido || !AudioJuego) return;
    const float paso = kVelocidadFundido * world().deltaTime();
    tparam = std::min(1.f, tparam + paso);
    tparamAudio = std::min(1.f, tparamAudio + paso);
    AudioJuego->setVolume(1 - tparamAudio);
    if (tparam < 1) return;
    Fundido = false;
    world().loadScene(0);
}

ENG_REGISTER(BorrarPlayerPref, ENG_METHOD(BorrarPlayerPref, Borrar));

}  // namespace nuko
