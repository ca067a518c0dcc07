#pragma once
// Nuko's weapons. Touches right of the middle of the screen fire the weapon in hand: the basic
// gun (with up to two side guns), or a special weapon bought in the shop or picked up, which
// lasts until the ammunition bar is empty and then gives the basic gun back. Each weapon has its
// trigger, its sound, its cost per shot and its projectiles:
//
//   index  kind             trigger      sound  cost   projectiles
//   0      Proyectil        touch begins 0      0.045  pool "BalasNuko" (+1 per side gun)
//   1      ProyectilTriple  touch begins 0      0.03   three copies, speeds (a,0) (a,10) (a,-10)
//   2      Metralleta       touch held   2      0.018  pool "BalaMetralleta"
//   3      MiniMetralleta   touch held   3      0.01   pool "BalaMiniMetralleta"
//   4      Lanzallamas      touch held   1 (*)  0.004  pool "BalaLanzallamas"
//   5      Pelota           touch begins 4 (**) 0.2    one copy that grows by 10 in 1 s
//   (*) on the controller's own audio source, looping while held; (**) at Nuko's position.
//
// One shot per weapon per `RatioDisparo` of the weapon's template. The basic gun's bar refills
// (SliderAmmo); an empty bar jams it for 1.5 s. The save store's "ShopWeapon" names the bought
// weapon (taken 1 s after the level starts) and "ShopBullet" the side guns bought, used up by
// the first basic shot.
//
// Cheat keys for trying the weapons: "1" to "6" take weapon 0 to 5, Tab the next one.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/input/input.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui.h"
#include "game/shared/Breed.h"
#include "game/weapons/ArmasEstado.h"

namespace eng {
class AudioSource;
}

namespace nuko {

class SliderAmmo;

// The on-screen weapon icon, found by this name when the scene does not give one.
inline constexpr std::string_view kIconoArma = "IconoArma";

class DisparoSelectivoIphone : public eng::Component {
public:
    std::vector<eng::ObjectRef> Armas;  // projectile templates by weapon index (switched off)
    int NumeroDeArma = 0;
    eng::Ref<ArmasEstado> PropArmas;    // the current template's
    eng::ObjectRef PuntoDisparo, PuntoDisparo2, PuntoDisparo3, PuntoDisparoMetralleta;  // muzzles
    std::shared_ptr<BreedPool> BalaPool, BalaPoolMetralleta, BalaPoolMiniMetralleta, BalaPoolLanzallamas;
    // Run-time state (no scene data sets it): TiempoDisparo, Bloqueo, PrimerDisparo, PrimeraVez.
    double TiempoDisparo = 0;   // game time before which no further shot is fired
    bool ActivarTactil = true;  // touches are read (the player controller clears it until "Go")
    eng::Touch touch;           // the touch being handled
    bool Bloqueo = false;       // the basic gun is jammed
    eng::ClipRef ClipBloqueo;
    std::vector<eng::ClipRef> ClipDisparo;  // shot sounds, by the table above
    eng::Ref<eng::AudioSource> AudioDisparo;  // own audio source
    eng::Ref<eng::ParticleEmitter> DestelloDisparo;  // muzzle flash
    bool ArmaCompl2 = false, ArmaCompl3 = false;  // side guns 1 and 2
    int CantidadBullets = 0;    // side guns bought ("ShopBullet" overrides it)
    bool PrimerDisparo = true;  // no basic shot yet this level
    bool PrimeraVez = true;     // no side-gun shot yet this level
    eng::Ref<eng::SpriteRenderer> SpriteComplArma;  // the side-gun sprite on Nuko
    eng::ObjectRef ArmaNuko;    // the weapon in his hand
    eng::Ref<eng::SpriteRenderer> SpriteArmaNuko;   // its sprite (found on ArmaNuko when not given)
    std::vector<eng::Ref<eng::SpriteRenderer>> GUITexturasArmas;  // hand sprite and scale per weapon
    eng::Ref<eng::UiImage> GuiArmas;                // the weapon icon
    std::vector<eng::SpriteRef> spriteArmas;        // icon per weapon
    eng::Ref<eng::UiSlider> SliderAmmo;             // "SliderAmmo"
    eng::Ref<::nuko::SliderAmmo> ScriptSlider;      // its ammunition bar
    std::string TrajeNuko;
    int PantallaDividida = 0;   // the split: screen width / 2, whole pixels

    // Ammunition per shot, by weapon index.
    static constexpr std::array<float, kNumeroArmas> kCoste{0.045f, 0.03f, 0.018f, 0.01f, 0.004f, 0.2f};
    static constexpr std::array<int, kNumeroArmas> kPreload{55, 0, 13, 20, 30, 0};
    static constexpr float kCrecePelota = 10;    // the ball's growth in scale, over 1 s
    static constexpr float kAbreTriple = 10;     // the vertical speed of the outer three-way shots
    static constexpr double kEsperaArmaTienda = 1;

    void awake() override;
    void start() override;
    void update() override;

    void CambiarArma(int ArmaSeleccionada);
    void CambiarArmaItem(int ArmaSeleccionada);
    void ActivarArmaActual();
    void PintarSpriteCompl();
    void ControlarMunicion();
    eng::Routine EsperarArmaTienda();

    // The bar's value (1 without a bar).
    float municion() const;

    ENG_FIELDS(DisparoSelectivoIphone, Armas, NumeroDeArma, PuntoDisparo, PuntoDisparo2, PuntoDisparo3,
               PuntoDisparoMetralleta, ActivarTactil, ClipBloqueo, ClipDisparo, DestelloDisparo, ArmaCompl2,
               ArmaCompl3, CantidadBullets, SpriteComplArma,
               ArmaNuko, SpriteArmaNuko, GUITexturasArmas, GuiArmas, spriteArmas, TrajeNuko)

private:
    ArmasEstado* plantilla(int indice) const;
    eng::UiSlider* barra();
    void fijarMunicion(float v);
    void gastar(float coste);
    bool trajeNormal() const;
    void mostrarCompl(bool on);
    bool puertaAbierta(const eng::Touch& t) const;
    bool mitadDerecha(const eng::Touch& t) const;
    void marcarTiempo();
    void sonar(int indice);
    void destello();
    eng::Object* disparoDePool(const std::shared_ptr<BreedPool>& p, const eng::ObjectRef& punto);
    eng::Object* copiaDe(int indice, const eng::ObjectRef& punto);

    void disparar(const eng::Touch& t);
    void dispararPistola();
    void dispararTriple();
    void dispararAutomatica(const std::shared_ptr<BreedPool>& p, const eng::ObjectRef& punto, int sonido, float coste);
    void dispararLlama();
    void apagarLlama();
    void dispararPelota();
    void teclasDePrueba();

    bool avisado_ = false;
};

}  // namespace nuko
