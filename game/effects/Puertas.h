#pragma once
// Doors. A floor button and the door it opens (BotonPuerta, DesactivarPuerta); a deadly door
// that kills Nuko when he runs into it (ManejadorPuerta). DestruirMoneda, a coin taken by
// touch, is the other trigger prop.

#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/DibujadorCorazones.h"
#include "game/effects/EfectoVisible.h"

namespace nuko {

// The door a button opens: Desactivar() glides it to the y ValueY (its parent's space) in 1.5 s,
// ease-in-out sine.
class DesactivarPuerta : public eng::Component {
public:
    float ValueY = 0;
    static constexpr float kTiempo = 1.5f;

    void Desactivar();

    ENG_FIELDS(DesactivarPuerta, ValueY)
};

// The floor button: when Nuko (tag "Player") steps into its trigger, ClipDesactivarPuerta plays
// and its door (ScriptPuerta) opens.
class BotonPuerta : public eng::Component {
public:
    eng::Ref<DesactivarPuerta> ScriptPuerta;
    eng::ClipRef ClipDesactivarPuerta;

    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(BotonPuerta, ScriptPuerta, ClipDesactivarPuerta)
};

// The deadly door. When Nuko (tag "Player") enters its trigger, he and the weapon in his hand
// ("ArmaNukoMano") blink as hurt and the hearts controller (ScriptCorazones, else the level's
// hearts controller) kills him at once (Dead). A shot of his (tag "ArmaNuko" or "Lanzallamas")
// that enters only crackles (ClipArmaRayo). On while seen; gone when it leaves the screen.
class ManejadorPuerta : public EfectoVisible {
public:
    eng::Ref<DibujadorCorazones> ScriptCorazones;
    eng::ClipRef ClipArmaRayo;
    // Found when it starts.
    eng::Ref<eng::SpriteRenderer> Anim, AnimArma;

    ManejadorPuerta() : EfectoVisible({.encenderAlVerse = true, .destruirAlSalir = true}) {}
    void start() override;
    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(ManejadorPuerta, ScriptCorazones, ClipArmaRayo)
};

// A coin: when Nuko (tag "Player") enters its trigger it is taken at once (its object destroyed)
// with the sound Sonido, which its own audio source is given; the sound is played as a one-shot,
// so it is heard in full after the coin has gone.
class DestruirMoneda : public eng::Component {
public:
    eng::ClipRef Sonido;

    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(DestruirMoneda, Sonido)

private:
    bool tomada_ = false;
};

}  // namespace nuko
