/*
 * Passes the revive blast on to one enemy. ActivarMuerte() turns ScriptAdjunto into a row of
 * kAdjuntos, whose function finds the handler on this object, and takes health through the common
 * ManejadorSalud type. The path meteor has no handler and goes through a routine on its curve
 * mover instead. The same row gives manejadorSaludDe() the class name.
 */
#include "game/core/ExplosionRevivir.h"

#include <iterator>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/DibujadorCorazones.h"
#include "game/shared/SceneNames.h"
#include "game/enemies/ManejadoresSalud.h"
#include "game/enemies/MotionPaths.h"

namespace nuko {

namespace {

// Gives the handler classes one function type, so that a table can hold them.
template <class T> ManejadorSalud* buscar(const eng::Object& o) { return o.get<T>(); }

// What each ScriptAdjunto value hurts, in the enum's order: the handler's class and how it is
// found on the object; nothing for the meteor handler, the path meteor and the first boss.
struct Adjunto {
    std::string_view clase;
    ManejadorSalud* (*en)(const eng::Object&);
};
constexpr Adjunto kAdjuntos[] = {
    {"ManejadorSaludBit", &buscar<ManejadorSaludBit>},
    {"ManejadorSaludBibit", &buscar<ManejadorSaludBibit>},
    {"ManejadorSaludFloaBit", &buscar<ManejadorSaludFloaBit>},
    {"ManejadorSaludEnemigoIphone", &buscar<ManejadorSaludEnemigoIphone>},
    {{}, nullptr},  // ManejadorSaludMeteorito
    {"ManejadorSaludBonkerFly", &buscar<ManejadorSaludBonkerFly>},
    {"ManejadorSaludMrCrooper", &buscar<ManejadorSaludMrCrooper>},
    {"ManejadorSaludBerp", &buscar<ManejadorSaludBerp>},
    {"ManejadorSaludEnemigoC", &buscar<ManejadorSaludEnemigoC>},
    {"ManejadorSaludBibop", &buscar<ManejadorSaludBibop>},
    {"ManejadorSaludGigabit", &buscar<ManejadorSaludGigabit>},
    {{}, nullptr},  // Meteorito
    {{}, nullptr},  // ManejadorBoss1
};
// Ties the table's length to the last enum value but doesn't check the order: a new value needs
// its row at the same position.
static_assert(std::size(kAdjuntos) == std::size_t(ScriptAdjuntoEnum::ManejadorBoss1) + 1);

const Adjunto& adjuntoDe(ScriptAdjuntoEnum s) {
    static constexpr Adjunto kNinguno{};
    // A negative value becomes a huge index here, so the single bound check covers both ends and
    // yields the empty row.
    auto i = std::size_t(s);
    return i < std::size(kAdjuntos) ? kAdjuntos[i] : kNinguno;
}

}  // namespace

std::string_view manejadorSaludDe(ScriptAdjuntoEnum s) { return adjuntoDe(s).clase; }

void ExplosionRevivir::ActivarMuerte() {
    if (!EnPantalla) return;
    if (ScriptAdjunto == ScriptAdjuntoEnum::Meteorito) {
        startRoutine(&ExplosionRevivir::ActivarMeteorito);
    } else if (const Adjunto& a = adjuntoDe(ScriptAdjunto); a.en) {
        if (ManejadorSalud* manejador = a.en(object())) manejador->DecrementaSalud(kDanyo, false);
    }
    // Reached for the values without a handler as well, but not by an enemy that has yet to be on
    // screen.
    for (eng::Object* disparo : world().findAllWithTag(Tags::ArmaEnemigo)) world().destroy(disparo);
}

eng::Routine ExplosionRevivir::ActivarMeteorito() {
    eng::Ref<HermiteTween> curva = get<HermiteTween>();
    if (!curva) co_return;
    curva->IsRevivir = true;
    co_await eng::Seconds(4);
    // The mover may be gone after the 4 s, so the reference is resolved again.
    if (HermiteTween* c = curva.get()) c->IsRevivir = false;
}

ENG_REGISTER(ExplosionRevivir, ENG_METHOD(ExplosionRevivir, ActivarMuerte), ENG_METHOD(ExplosionRevivir, ActivarMeteorito));

}  // namespace nuko
