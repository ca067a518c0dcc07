/*
 * Plays a list of pictures as a cutscene and then loads the next scene. The StartIntro routine
 * walks through the steps and only sets fade targets, while update() moves the background's alpha
 * towards them. LoadNextLevel, called by the routine at the end or from outside, begins the
 * closing phase, in which update() fades the music, stores the key and loads. The static instance
 * gives other code access to the running player.
 */
#include "game/cutscenes/ManagerCameraIntro.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/ui.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

ManagerCameraIntro* ManagerCameraIntro::instance = nullptr;

namespace {

eng::Color colorFondo(Comportamientos tipo) {
    switch (tipo) {
        case Comportamientos::ChangeBackgroundRed: return {1, 0, 0, 1};
        case Comportamientos::ChangeBackgroundWhite: return {1, 1, 1, 1};
        default: return {0, 0, 0, 1};
    }
}

}  // namespace

void ManagerCameraIntro::awake() {
    instance = this;
    if (!spriteFondoNegro) spriteFondoNegro = findOn<eng::UiImage>(world(), ObjectNames::FondoNegro);
    if (!imagenPrincipal) imagenPrincipal = findOn<eng::UiImage>(world(), ObjectNames::ImagenPrincipal);
}

void ManagerCameraIntro::onDestroy() {
    // Another manager may have taken the pointer since; it must not be cleared then.
    if (instance == this) instance = nullptr;
}

void ManagerCameraIntro::start() {
    if (auto* render = world().findSystem<eng::RenderSystem>())
        if (auto* cam = render->mainCamera()) musica_ = cam->object().get<eng::AudioSource>();
    // Fades start from the alpha the scene gave the cover, so the first one does not jump.
    if (spriteFondoNegro) alphaActual_ = spriteFondoNegro->color.a;
    fundirFondo(spritesEscena.empty() ? Comportamientos::Nothing : spritesEscena.front().tipoComportamiento, 0);
    startRoutine(&ManagerCameraIntro::StartIntro);
}

// The colour changes at once but the alpha carries on from its current value, even in the middle
// of a fade. Resetting tiempoFundido_ is what makes update() run the new fade.
void ManagerCameraIntro::fundirFondo(Comportamientos tipo, float hacia) {
    eng::Color c = colorFondo(tipo);
    c.a = alphaActual_;
    if (spriteFondoNegro) spriteFondoNegro->color = c;
    alphaDesde_ = alphaActual_;
    alphaHacia_ = hacia;
    tiempoFundido_ = 0;
}

void ManagerCameraIntro::mostrarObjetos(const EstructuraCutScene& paso, bool on) {
    if (paso.tipoComportamiento != Comportamientos::AddGameObject) return;
    for (const eng::ObjectRef& o : paso.spriteConComportamiento)
        if (o) o->setActive(on);
}

eng::Routine ManagerCameraIntro::StartIntro() {
    while (true) {
        if (finEscena || indice < 0 || indice >= int(spritesEscena.size())) {
            LoadNextLevel();
            co_return;
        }
        // A copy, so the step stays usable across the waits below.
        const EstructuraCutScene paso = spritesEscena[std::size_t(indice)];
        if (imagenPrincipal) imagenPrincipal->sprite = paso.spriteCutScene;
        mostrarObjetos(paso, true);
        co_await eng::Seconds(float(paso.tiempoRetardo));
        if (paso.tipoComportamiento == Comportamientos::SpecialSprite) {
            if (imagenPrincipal) imagenPrincipal->sprite = paso.spriteEspecial;
            co_await eng::Seconds(float(paso.tiempoRetardo));
        }
        fundirFondo(paso.tipoComportamiento, 1);
        co_await eng::Seconds(kFundido);
        mostrarObjetos(paso, false);
        const eng::SpriteRef mostrada = imagenPrincipal ? imagenPrincipal->sprite : paso.spriteCutScene;
        // Steps are compared by picture: with A, B, C, B the second step already ends the
        // cutscene. The index test covers a final step whose second picture replaced the first.
        finEscena = mostrada == spritesEscena.back().spriteCutScene || indice + 1 >= int(spritesEscena.size());
        if (!finEscena) fundirFondo(paso.tipoComportamiento, 0);
        ++indice;
    }
}

// Only the first call counts. Stopping the routine keeps a waiting step from changing the picture
// or reversing the closing fade, which starts at the current alpha.
void ManagerCameraIntro::LoadNextLevel() {
    if (terminando_) return;
    terminando_ = true;
    finEscena = true;
    stopRoutine(&ManagerCameraIntro::StartIntro);
    alphaDesde_ = alphaActual_;
    alphaHacia_ = 1;
    tiempoFundido_ = 0;
    timer_ = 0;
}

void ManagerCameraIntro::update() {
    float dt = world().unscaledDeltaTime();
    if (tiempoFundido_ < kFundido) {
        tiempoFundido_ = std::min(kFundido, tiempoFundido_ + dt);
        alphaActual_ = alphaDesde_ + (alphaHacia_ - alphaDesde_) * (tiempoFundido_ / kFundido);
        if (spriteFondoNegro) spriteFondoNegro->color.a = alphaActual_;
    }
    if (!terminando_ || cargado_) return;
    // After 1 s the timer and the volume are both 0.5; after 2 s the timer reaches 1, just as the
    // cover's fade completes.
    timer_ = std::min(1.f, timer_ + kVelocidadMusica * dt);
    if (musica_) musica_->setVolume(1 - timer_);
    if (timer_ < 1) return;
    cargado_ = true;
    if (!ClaveVista.empty()) SaveData(world()).set(IntKey{ClaveVista}, 1);
    world().loadScene(nombreEscena);
}

ENG_REGISTER(ManagerCameraIntro, ENG_METHOD(ManagerCameraIntro, LoadNextLevel),
             ENG_METHOD(ManagerCameraIntro, StartIntro));
NUKO_LOOKS_UP(ManagerCameraIntro, byName(ObjectNames::FondoNegro), byName(ObjectNames::ImagenPrincipal));

}  // namespace nuko
