#pragma once
// On each enemy that the revive blast can reach: once the enemy has been on screen, the blast
// hurts it through the health handler that ScriptAdjunto names (DecrementaSalud(100, false))
// and clears every enemy shot.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

// Which behaviour of the same object receives the blast.
enum class ScriptAdjuntoEnum {
    ManejadorSaludBit,
    ManejadorSaludBibit,
    ManejadorSaludFloabit,
    ManejadorSaludEnemigoIphone,
    ManejadorSaludMeteorito,
    ManejadorSaludBonkerFly,
    ManejadorSaludMrCrooper,
    ManejadorSaludBerp,
    ManejadorSaludEnemigo_C,
    ManejadorSaludBibop,
    ManejadorSaludGigabit,
    Meteorito,
    ManejadorBoss1,
};
ENG_ENUM(ScriptAdjuntoEnum, std::string_view("ManejadorSaludBit"), std::string_view("ManejadorSaludBibit"),
         std::string_view("ManejadorSaludFloabit"), std::string_view("ManejadorSaludEnemigoIphone"),
         std::string_view("ManejadorSaludMeteorito"), std::string_view("ManejadorSaludBonkerFly"),
         std::string_view("ManejadorSaludMrCrooper"), std::string_view("ManejadorSaludBerp"),
         std::string_view("ManejadorSaludEnemigo_C"), std::string_view("ManejadorSaludBibop"),
         std::string_view("ManejadorSaludGigabit"), std::string_view("Meteorito"), std::string_view("ManejadorBoss1"))

// The class of the health handler that takes the blast's damage; empty when the blast hurts
// nothing through a handler (the meteor handler, the first boss, the path meteor).
std::string_view manejadorSaludDe(ScriptAdjuntoEnum s);

class ExplosionRevivir : public eng::Component {
public:
    bool EnPantalla = false;  // set once the enemy has been on screen, never cleared
    ScriptAdjuntoEnum ScriptAdjunto = ScriptAdjuntoEnum::ManejadorSaludBit;

    static constexpr int kDanyo = 100;

    void ActivarMuerte();
    // The path meteor's curve mover flies in revive mode for 4 s.
    eng::Routine ActivarMeteorito();

    ENG_FIELDS(ExplosionRevivir, EnPantalla, ScriptAdjunto)
};

}  // namespace nuko
