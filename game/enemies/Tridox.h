#pragma once
// Tridox: a three-gun drone. When it comes into view it holds still for 0.7 s, then drifts left
// bobbing for 4 s, firing three shots in a spread every 1.5 s, then charges at Nuko, steering
// towards his height, and is gone 3 s later.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class Tridox : public eng::Component {
public:
    float speed = 4;
    float height = 2;
    float AuxSpeed = 0;
    float timingOffset = 0;
    float push = 0;
    // Run-time state (no scene data sets it): Distancia, NukoEnabled, AtaqueNuko.
    eng::Vec2 Distancia{};   // from Nuko to it, when last measured in the charge
    bool NukoEnabled = false;  // the hold is over: it moves
    bool AtaqueNuko = false;   // charging
    eng::TemplateRef Proyectile;
    eng::ClipRef AudioDisparo, ClipStart;
    eng::ObjectRef PosicionNuko;  // found when it comes into view

    static constexpr double kEspera = 0.7, kDeriva = 4, kCarga = 3;
    static constexpr double kEntreDisparos = 1.5, kEntreMedidas = 0.2, kVidaDisparo = 2;
    static constexpr float kCargaExtra = 12;  // added to speed in the charge

    void awake() override { setEnabled(false); }
    void update() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    // The hold, the drift with its shots, the charge and the end.
    eng::Routine Delay();
    // Measures the way to Nuko and keeps the charge on.
    void AtacarNuko();
    // Three shots: level, up and down, with the shot sound.
    void DisparoTridox();

    ENG_FIELDS(Tridox, speed, height, AuxSpeed, timingOffset, push, Proyectile, AudioDisparo, ClipStart, PosicionNuko)
};

}  // namespace nuko
