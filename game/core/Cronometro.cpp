/*
 * Runs a repeating one-second tick that lowers the time, updates the label and, at 0, calls Dead
 * on the hearts controller. CancelarCuentaAtras stops the tick and leaves the label as it stands.
 */
#include "game/core/Cronometro.h"

#include <cmath>
#include <sstream>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/DibujadorCorazones.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void Cronometro::awake() { LabelTime = object().get<eng::TextLabel>(); }

void Cronometro::start() {
    show();
    // The first tick comes after one second, so the starting value is shown for its full second.
    invokeRepeating(&Cronometro::Countdown, 1, 1);
}

void Cronometro::show() {
    if (!LabelTime) return;
    std::ostringstream s;
    // Whole values print without decimals: 70 gives "70", while 12.5 gives "12.5".
    if (seconds == std::floor(seconds))
        s << static_cast<long long>(seconds);
    else
        s << seconds;
    LabelTime->text = s.str();
}

void Cronometro::Countdown() {
    seconds -= 1;
    // The repeat is cancelled before the death call below, so no tick follows 0.
    if (seconds == 0) cancelInvoke(&Cronometro::Countdown);
    show();
    if (seconds <= 10) {
        playAtCamera(world(), CuentaAtras);
        if (LabelTime) LabelTime->color = {1, 0, 0, 1};
    }
    if (seconds == 0)
        if (auto* hearts = findOn<DibujadorCorazones>(world(), ObjectNames::DibujadorCorazones)) hearts->Dead();
}

void Cronometro::CancelarCuentaAtras() { cancelInvoke(&Cronometro::Countdown); }

// A running timer kills through the hearts controller: a level with one must have both.
NUKO_LOOKS_UP(Cronometro, byName(ObjectNames::DibujadorCorazones));
ENG_REGISTER(Cronometro, ENG_METHOD(Cronometro, Countdown), ENG_METHOD(Cronometro, CancelarCuentaAtras));

}  // namespace nuko
