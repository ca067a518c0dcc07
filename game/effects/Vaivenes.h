#pragma once
// Movers that hand their motion to the tweens: bobbing up and down (MoverPingPong, AnimarItem),
// gliding to a height (TweenSprite, and the door of Puertas.h), following a path (Translate).
// The height moves are tweens of y alone (tweenY), so whatever else moves the object sideways
// (a belt, a drift) goes on undisturbed.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/serialize.h"
#include "engine/tween/tween_system.h"
#include "game/effects/EfectoVisible.h"

namespace nuko {

// The key of the y tween on an object.
inline constexpr const char* kTweenAltura = "altura";

// Eases the object's y (in its parent's space when `local`, else the world's) from where it is
// to `destino`. Like any tween request, a new one replaces the running one.
bool tweenY(eng::Object& o, float destino, bool local, const eng::TweenOptions& opciones);
// Whether a y tween runs on the object.
bool tweenYEnCurso(const eng::Object& o);

// On while seen. Each time it comes into view (and no bob runs yet) it bobs its y to ValorHacia
// and back, Tiempo seconds each way, ease-in-out sine.
class MoverPingPong : public EfectoVisible {
public:
    float ValorHacia = 15;
    float Tiempo = 1.2f;
    bool IsLocal = true;  // ValorHacia is a y of the parent's space, else of the world

    MoverPingPong() : EfectoVisible({.encenderAlVerse = true}) {}

    ENG_FIELDS(MoverPingPong, ValorHacia, Tiempo, IsLocal)

protected:
    void alVerse() override;
};

// A bobbing pickup: from its start, 2 units up and back, 1.3 s each way, ease-in-out sine.
class AnimarItem : public eng::Component {
public:
    static constexpr float kAltura = 2;
    static constexpr float kTiempo = 1.3f;

    void start() override;

    ENG_NO_FIELDS(AnimarItem)
};

// Waits TiempoDelay seconds after it starts, then glides to the local y ValueY over
// TiempoMovimiento seconds, ease-in-out sine, once or looping as TipoLoop says ("none",
// "pingPong", "loop"). Gone when it leaves the screen.
class TweenSprite : public EfectoVisible {
public:
    std::string TipoLoop = "none";
    float ValueY = 0;
    float TiempoMovimiento = 1;
    float TiempoDelay = 0;

    TweenSprite() : EfectoVisible({.destruirAlSalir = true}) {}
    void start() override;
    eng::Routine Deslizar();

    ENG_FIELDS(TweenSprite, TipoLoop, ValueY, TiempoMovimiento, TiempoDelay)
};

// On while seen. 0.1 s after it starts, follows the smooth path from where it is through
// Waypoints (world points) in TimeMove seconds, at an even pace.
class Translate : public EfectoVisible {
public:
    std::vector<eng::Vec3> Waypoints;
    float TimeMove = 3;

    static constexpr double kEspera = 0.1;

    Translate() : EfectoVisible({.encenderAlVerse = true}) {}
    void start() override;
    eng::Routine Recorrer();

    ENG_FIELDS(Translate, Waypoints, TimeMove)
};

}  // namespace nuko
