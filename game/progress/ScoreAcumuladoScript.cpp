#include "game/progress/ScoreAcumuladoScript.h"

#include <algorithm>
#include <array>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/SceneNames.h"

namespace nuko {

namespace {

// The one live holder of a world. One per world rather than one per process, so that worlds
// made one after the other (tools, tests) each get their own first holder.
class HolderVivo : public eng::System {
public:
    explicit HolderVivo(eng::World&) {}
    eng::Ref<ScoreAcumuladoScript> holder;
};

constexpr std::array<std::string_view, 16> kEscenasConScore{
    "Nivel101", "Nivel102", "Nivel103", "Nivel201", "Nivel202",   "Nivel203",   "Nivel301",   "Nivel302",
    "Nivel303", "Nivel304", "Nivel401", "Nivel402", "Nivel403", "Interlude1", "Interlude2", "Interlude3",
};

}  // namespace

bool ScoreAcumuladoScript::created(eng::World& world) {
    auto* vivo = world.findSystem<HolderVivo>();
    return vivo && vivo->holder;
}

bool ScoreAcumuladoScript::recibeScore(std::string_view escena) {
    return std::ranges::find(kEscenasConScore, escena) != kEscenasConScore.end();
}

void ScoreAcumuladoScript::awake() {
    eng::World& w = world();
    if (created(w)) {
        w.destroy(&object());
        return;
    }
    w.system<HolderVivo>().holder = this;
    w.keepAcrossLoads(&object());
    nuevaPartida_ = w.system<NewGameHooks>().add(NewGameStep::ScoreReset, [this] { ReiniciarScore(); });
}

void ScoreAcumuladoScript::onDestroy() { nuevaPartida_.reset(); }

void ScoreAcumuladoScript::onSceneLoaded(int buildIndex, const std::string& sceneName) {
    // A holder that gave way is still around until the end of the frame: it takes no part.
    if (!enabled() || object().isDestroyed()) return;
    if (buildIndex == kIndiceMenu) ReiniciarScore();
    if (!recibeScore(sceneName)) return;
    eng::Object* o = world().findWithTag(Tags::Niveles);
    Niveles = o ? o->get<ManejadorNiveles>() : nullptr;
    if (Niveles) Niveles->SubirPuntuacion(ScoreAcumulado);
}

void ScoreAcumuladoScript::ReiniciarScore() {
    ScoreAcumulado = 0;
    SaveData(world()).set(SaveKeys::ScoreAcumulado, 0);
}

void ScoreAcumuladoScript::AcumularScore(int ScoreRecibido, eng::Vec3 /*position*/) {
    ScoreAcumulado += ScoreRecibido;
    if (Niveles) Niveles->SubirPuntuacion(ScoreAcumulado);
}

ENG_REGISTER(ScoreAcumuladoScript, ENG_METHOD(ScoreAcumuladoScript, ReiniciarScore));

}  // namespace nuko
