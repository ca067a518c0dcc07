#pragma once
// Grousho: a jet-pack rider that races left at `Speed` once on screen and, on the way, fires
// one fan of five shots, from steeply upward to level, 0.3 s apart. Killing it (its health
// handler clears `Activo` or removes it) silences the rest of the fan.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class Grousho : public eng::Component {
public:
    float Speed = 23;
    float proyectilevelocity = 20;
    bool Activo = true;    // cleared on death: no more shots
    bool Enabled = false;  // has been seen: it races
    eng::TemplateRef proyectile;
    eng::ClipRef AudioDisparo;

    static constexpr double kVidaDisparo = 1.5;

    void awake() override { setEnabled(false); }
    void update() override;
    void onBecameVisible() override;
    void onBecameInvisible() override { setEnabled(false); }

    // The fan: five shots, each after its wait, each only while Activo.
    eng::Routine DelayDisparo();

    ENG_FIELDS(Grousho, Speed, proyectilevelocity, Activo, Enabled, proyectile, AudioDisparo)
};

}  // namespace nuko
