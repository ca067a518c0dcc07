/*
 * Copies one level slot's stored progress into the button's widgets and turns a tap into a fade
 * that ends in a scene load. ComprobarBloqueo runs at start, and by name on request, and leaves
 * its result in NivelDesbloqueado, which onTapped checks first. The tap settles the scene index
 * and raises Fundido; update then advances the fade frame by frame and loads the scene when tparam
 * reaches 1.
 */
#include "game/frontend/LoadScene.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/SaveData.h"

namespace nuko {

namespace {

constexpr std::string_view kActivarEstrella = "ActivarEstrella";  // answered by the level's stars

void mostrar(eng::Component* c, bool on) {
    if (c) c->setEnabled(on);
}

}  // namespace

// A value past the name table is written as its plain number, so the array is not read beyond its
// end.
void to_json(eng::Json& j, const LoadScene::EscenaIntro& e) {
    auto i = std::size_t(e);
    j = i < LoadScene::kEscenasIntro.size() ? eng::Json(std::string(LoadScene::kEscenasIntro[i])) : eng::Json(i);
}
void from_json(const eng::Json& j, LoadScene::EscenaIntro& e) { eng::detail::enumFromJson(j, e, LoadScene::kEscenasIntro); }

// The table is indexed by the enum's value, so its rows must keep the order of EscenaIntro. A
// value past the end gives null, as Nada does.
const IntKey* LoadScene::claveIntro(EscenaIntro intro) {
    static constexpr std::array<const IntKey*, kEscenasIntro.size()> claves{
        nullptr,
        &SaveKeys::IntroBoss01,
        &SaveKeys::IntroBoss02,
        &SaveKeys::IntroBoss03_01,
        &SaveKeys::IntroBoss03_02,
        &SaveKeys::IntroBoss03_03,
        // The button's value is spelt IntroBoss4, but the intro it stands for is recorded as
        // "IntroBoss04"; reading a key of its own spelling would never skip a watched intro.
        &SaveKeys::IntroBoss04,
    };
    auto i = std::size_t(intro);
    return i < claves.size() ? claves[i] : nullptr;
}

void LoadScene::awake() {
    if (!SpritePanel) SpritePanel = get<eng::UiImage>();
}

void LoadScene::start() { ComprobarBloqueo(); }

void LoadScene::ComprobarBloqueo() {
    // The stars show the stored class, grey while the level is locked.
    object().sendMessage(kActivarEstrella);
    // This guards the three slot reads below. On this path NivelDesbloqueado keeps the value it
    // had, and that still decides whether a tap works.
    if (NivelDatos < 0 || NivelDatos >= kLevelSlots) {
        world().warn("LoadScene on \"" + object().name() + "\": level slot " + std::to_string(NivelDatos) +
                     " is outside 0.." + std::to_string(kLevelSlots - 1) + "; the button is left as it is");
        return;
    }
    SaveData save(world());
    const auto slot = std::size_t(NivelDatos);
    const bool desbloqueado = save.get(SaveKeys::DatosBloqueo)[slot];
    const bool corona = save.get(SaveKeys::DatosCorona)[slot];
    const std::string clase = save.get(SaveKeys::DatosRanking)[slot];

    mostrar(Corona.get(), corona);
    // Both the top class and the crown are needed. The swap goes one way: a later call does not
    // put the former sprites back.
    if (clase == Rankings::APlus && corona) {
        if (SpritePanel) SpritePanel->sprite = panelNuevoColores;
        if (SpriteGema) SpriteGema->sprite = gemaConseguida;
    }
    mostrar(Candado.get(), !desbloqueado);
    mostrar(LabelLevel.get(), desbloqueado);
    if (desbloqueado) object().sendMessage(kActivarEstrella);
    NivelDesbloqueado = desbloqueado;
}

void LoadScene::onTapped() {
    if (!NivelDesbloqueado) return;
    // Pulsado limits the step to one: a second tap during the fade would otherwise move on another
    // scene. With EscenaACargar at 7 and a stored 1, the tap loads 8 however often it is repeated.
    if (Intro != EscenaIntro::Nada && !Pulsado) {
        Pulsado = true;
        if (const IntKey* clave = claveIntro(Intro)) {
            int vista = SaveData(world()).get(*clave);
            eng::debugLog("intro vista " + std::to_string(vista));
            if (vista == 1) ++EscenaACargar;  // watched: straight to the level after it
        }
    }
    Fundido = true;
}

void LoadScene::update() {
    if (!Fundido) return;
    // The clamp makes the last step land on 1, so the cover ends opaque and the music silent. At
    // 60 frames a second each frame adds 0.02, about 50 frames in all.
    tparam = std::min(1.f, tparam + kVelocidadFundido * world().deltaTime());
    alpha = tparam;
    if (FundidoNegro) FundidoNegro->setAlpha(alpha);
    if (AudioJuego) AudioJuego->setVolume(1 - tparam);
    if (tparam < 1) return;
    // Cleared before the load, so a further update does not ask for the scene again.
    Fundido = false;
    world().loadScene(IsMundo ? EscenaACargar : 0);
}

ENG_REGISTER(LoadScene, ENG_METHOD(LoadScene, ComprobarBloqueo));

}  // namespace nuko
