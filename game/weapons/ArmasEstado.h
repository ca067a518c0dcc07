#pragma once
// The behaviour on every projectile template of Nuko's weapons. Its fields are the weapon's
// parameters (the weapon controller reads the rate; the pools and the controller give the
// speed); on a spawned or copied shot it flies the shot and ends it.
//
// How each kind of shot ends:
//   pooled shots (pistol, machine gun, mini machine gun, flame): back to their pool after
//     `ntime`, on running into something (see detieneDisparoNuko) or on leaving the screen;
//   three-way shots: destroyed on running into anything or on leaving the screen (the weapon
//     controller also destroys them after `ntime`); never pooled;
//   the ball: passes through everything; destroyed on leaving the screen or after `ntime`.

#include <memory>
#include <string_view>

#include "engine/core/serialize.h"
#include "game/weapons/ProyectilNuko.h"

namespace nuko {

// A weapon's firing pattern; the value is the weapon index.
enum class TiposDisparo { Proyectil, ProyectilTriple, Metralleta, MiniMetralleta, Lanzallamas, Pelota };
ENG_ENUM(TiposDisparo, std::string_view("Proyectil"), std::string_view("ProyectilTriple"),
         std::string_view("Metralleta"), std::string_view("MiniMetralleta"), std::string_view("Lanzallamas"),
         std::string_view("Pelota"))
inline constexpr int kNumeroArmas = 6;

class ArmasEstado : public ProyectilNuko {
public:
    TiposDisparo Tipo = TiposDisparo::Proyectil;
    float Aceleracion = 1;     // shot speed along x, units per second
    float RatioDisparo = 0.4f; // seconds between shots
    float ntime = 0;           // lifetime in seconds
    int Damage = 1;            // what a target records for a hit of this weapon
    int MunicionTotal = 100, MunicionActual = 10, MunicionInicial = 10;  // cartridges (pickup)

    // The random vertical speeds of the spread weapons: whole numbers in [min, max).
    static constexpr int kDispersionMini[2] = {-30, 30};
    static constexpr int kDispersionLlama[2] = {-10, 10};

    void awake() override;
    void OnSpawn(std::shared_ptr<BreedPool> pmp) override;
    void onTriggerEnter(eng::Collider& other) override;
    void onBecameInvisible() override;

    ENG_FIELDS(ArmasEstado, Tipo, Aceleracion, RatioDisparo, ntime, Damage, MunicionTotal, MunicionActual,
               MunicionInicial)
};

}  // namespace nuko
