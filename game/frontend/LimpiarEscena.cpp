/*
 * Leads from one scene to the next through a stored build index, and holds the cover, fade and
 * save steps that CargarEscenaDelay shares. start reads the index, or sets up a first run, and
 * raises Fundido. update then steps the fades until the one to black is full, stores the level's
 * name with the menu as next index, and loads.
 */
#include "game/frontend/LimpiarEscena.h"

#include <array>

#include "engine/core/json_fields.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

namespace {

// The scenes the loading scene passes on to.
constexpr std::array<NombreEscena, 13> kEscenas{{{1, "MainScene"},
                                                  {5, "Nivel102"},
                                                  {7, "Nivel103"},
                                                  {8, "Interlude1"},
                                                  {11, "Nivel202"},
                                                  {13, "Nivel203"},
                                                  {14, "Interlude2"},
                                                  {17, "Nivel302"},
                                                  {19, "Nivel303"},
                                                  {21, "Interlude3"},
                                                  {23, "Nivel304"},
                                                  {27, "Nivel402"},
                                                  {28, "Nivel403"}}};

// Steps of a fade stop once tparam is within this of 1, so that fifty steps of 0.02 make a
// whole fade despite rounding.
constexpr float kHolgura = 1e-4f;

}  // namespace

// Searches again at each call while `cover` is empty and keeps what it finds, so later frames skip
// the search. May return null, which pasoFundido accepts.
eng::UiImage* fundidoNegro(eng::Component& loader, eng::Ref<eng::UiImage>& cover) {
    if (!cover) {
        cover = findOn<eng::UiImage>(loader.world(), ObjectNames::FundidoNegro);
        if (!cover)
            loader.world().warn(loader.className() + " on \"" + loader.object().name() +
                                "\" has no cover image (FundidoNegro): the fade is not seen");
    }
    return cover.get();
}

bool pasoFundido(float& tparam, float& alpha, float paso, bool haciaNegro, eng::UiImage* cover) {
    tparam += paso;
    bool lleno = tparam >= 1.f - kHolgura;
    // Cuts off the overshoot, so alpha ends at exactly 0 or 1; the caller must reset tparam to
    // fade again.
    if (lleno) tparam = 1;
    alpha = haciaNegro ? tparam : 1 - tparam;
    if (cover) cover->setAlpha(alpha);
    return lleno;
}

std::string nombreDe(const std::map<int, std::string>& nombres, int indice, const std::string& actual) {
    auto it = nombres.find(indice);
    return it == nombres.end() ? actual : it->second;
}

void cargarEscena(eng::World& world, int siguiente, const std::string& nombre, int escena) {
    SaveData save(world);
    save.batch([&] {
        save.set(SaveKeys::NivelACargar, siguiente);
        save.set(SaveKeys::NivelActual, nombre);
    });
    world.loadScene(escena);
}

void LimpiarEscena::start() {
    NivelesNombre.clear();
    for (const NombreEscena& e : kEscenas) NivelesNombre[e.indice] = e.nombre;

    SaveData save(world());
    if (save.has(SaveKeys::PrimeraVezIntro)) {
        Nivel = save.get(SaveKeys::NivelACargar);
    } else {
        Nivel = kPrimerNivel;
        // Index 2 is stored as well, so a first start cut short before the load still finds it
        // next time.
        save.batch([&] {
            save.set(SaveKeys::PrimeraVezIntro, 1);
            save.set(SaveKeys::NivelACargar, kPrimerNivel);
        });
    }
    Fundido = true;
}

void LimpiarEscena::update() {
    eng::UiImage* cover = fundidoNegro(*this, FundidoNegro);
    float paso = kVelocidadFundido * world().deltaTime();
    // Both steps add to tparam, so it grows twice a frame while both run. With paso 0.25 the
    // second frame's step to black reaches 1 and loads; with 0.2 the third frame's step from black
    // does, and the fade to black starts over from 0.
    if (Started && pasoFundido(tparam, alpha, paso, false, cover)) {
        tparam = 0;
        Started = false;
    }
    if (Fundido && pasoFundido(tparam, alpha, paso, true, cover)) {
        tparam = 0;
        Fundido = false;
        // Index 2 is not in kEscenas, so a first start stores NombreNivel as it was.
        NombreNivel = nombreDe(NivelesNombre, Nivel, NombreNivel);
        cargarEscena(world(), kMenu, NombreNivel, Nivel);
    }
}

ENG_REGISTER(LimpiarEscena);

}  // namespace nuko
