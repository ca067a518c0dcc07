#include "game/core/ExplosionRevivir.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/DibujadorCorazones.h"
#include "game/core/SceneNames.h"

namespace nuko {

std::string_view manejadorSaludDe(ScriptAdjuntoEnum s) {
    switch (s) {
        case ScriptAdjuntoEnum::ManejadorSaludBit: return "ManejadorSaludBit";
        case ScriptAdjuntoEnum::ManejadorSaludBibit: return "ManejadorSaludBibit";
        case ScriptAdjuntoEnum::ManejadorSaludFloabit: return "ManejadorSaludFloaBit";
        case ScriptAdjuntoEnum::ManejadorSaludEnemigoIphone: return "ManejadorSaludEnemigoIphone";
        case ScriptAdjuntoEnum::ManejadorSaludBonkerFly: return "ManejadorSaludBonkerFly";
        case ScriptAdjuntoEnum::ManejadorSaludMrCrooper: return "ManejadorSaludMrCrooper";
        case ScriptAdjuntoEnum::ManejadorSaludBerp: return "ManejadorSaludBerp";
        case ScriptAdjuntoEnum::ManejadorSaludEnemigo_C: return "ManejadorSaludEnemigoC";
        case ScriptAdjuntoEnum::ManejadorSaludBibop: return "ManejadorSaludBibop";
        case ScriptAdjuntoEnum::ManejadorSaludGigabit: return "ManejadorSaludGigabit";
        case ScriptAdjuntoEnum::ManejadorSaludMeteorito:
        case ScriptAdjuntoEnum::Meteorito:
        case ScriptAdjuntoEnum::ManejadorBoss1: return {};
    }
    return {};
}

void ExplosionRevivir::ActivarMuerte() {
    if (!EnPantalla) return;
    if (ScriptAdjunto == ScriptAdjuntoEnum::Meteorito) {
        startRoutine(&ExplosionRevivir::ActivarMeteorito);
    } else if (auto clase = manejadorSaludDe(ScriptAdjunto); !clase.empty()) {
        // DecrementaSalud(int Damage, bool Boss) by message: the argument is [Damage, Boss].
        if (auto* manejador = behaviourNamed(object(), clase))
            callOrWarn(*manejador, "DecrementaSalud", eng::Json::array({kDanyo, false}));
    }
    for (eng::Object* disparo : world().findAllWithTag(Tags::ArmaEnemigo)) world().destroy(disparo);
}

eng::Routine ExplosionRevivir::ActivarMeteorito() {
    eng::Ref<eng::Component> curva = behaviourNamed(object(), "HermiteTween");
    if (!curva) co_return;
    setFieldOrWarn(*curva, "IsRevivir", true);
    co_await eng::Seconds(4);
    if (curva) setFieldOrWarn(*curva, "IsRevivir", false);
}

ENG_REGISTER(ExplosionRevivir, ENG_METHOD(ExplosionRevivir, ActivarMuerte), ENG_METHOD(ExplosionRevivir, ActivarMeteorito));

}  // namespace nuko
