#pragma once
// The hit flash that enemies and bosses share: a hit tints the sprite dark red and swells it a
// little; a short routine then brings the scale and the colour back. The pieces are separate
// because the enemies combine them differently (some only tint, some shrink back instead of
// returning to their first scale, one waits longer):
//
//     pulsoGolpe(object(), 0.2f);                  // +0.2 in x and y over 0.039 s
//     tintarGolpe(sprite);                         // (0.8666667, 0, 0, 1)
//     startRoutine(&Enemigo::ColorEnemy);          // ColorEnemy() { co_await destelloGolpe(...); ... }
//
// Nuko's own hurt blink (his sprite, his weapon, the jet pack) is parpadeoGolpe.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/refs.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace nuko {

inline constexpr eng::Color kTinteGolpe{0.8666667f, 0, 0, 1};  // 221/255 red
inline constexpr eng::Color kTinteRojo{1, 0, 0, 1};
inline constexpr double kGolpeIda = 0.039;    // the pulse, and the tint before the way back
inline constexpr double kGolpeVuelta = 0.04;  // the way back of the scale
inline constexpr float kPulsoGolpe = 0.2f;

// How a flash ends.
struct DestelloGolpe {
    enum class Escala {
        Ninguna,    // the scale is left as it is
        AlInicial,  // back to the first scale (x and y) over the second wait
        Encoger,    // shrinks by `encoger` in x and y over the second wait
    };
    enum class Vuelta {
        Inicial,  // the colour the sprite had when first seen
        Blanco,   // plain white
    };
    double espera = kGolpeIda;      // first wait
    Escala escala = Escala::AlInicial;
    float encoger = kPulsoGolpe;
    double espera2 = kGolpeVuelta;  // second wait; 0 for none
    Vuelta vuelta = Vuelta::Inicial;
};

// The flashes of the game, by the names the enemy table uses.
namespace destellos {
inline constexpr DestelloGolpe A{};                                    // first scale, first colour
inline constexpr DestelloGolpe W{.vuelta = DestelloGolpe::Vuelta::Blanco};  // first scale, white
inline constexpr DestelloGolpe SoloBlanco{.escala = DestelloGolpe::Escala::Ninguna, .vuelta = DestelloGolpe::Vuelta::Blanco};
inline constexpr DestelloGolpe EncogerA{.escala = DestelloGolpe::Escala::Encoger};
inline constexpr DestelloGolpe EncogerW{.escala = DestelloGolpe::Escala::Encoger, .vuelta = DestelloGolpe::Vuelta::Blanco};
// One wait, then the first colour.
constexpr DestelloGolpe espera(double s) {
    return {.espera = s, .escala = DestelloGolpe::Escala::Ninguna, .espera2 = 0};
}
}  // namespace destellos

// The pulse of a hit: the local scale grows by `cantidad` in x and y (z kept) over 0.039 s,
// linear. pulsoGolpeHasta tweens to a given scale instead.
void pulsoGolpe(eng::Object& o, float cantidad);
void pulsoGolpeHasta(eng::Object& o, eng::Vec3 escala);

// The sprite takes the hit colour; nothing without a sprite.
void tintarGolpe(eng::SpriteRenderer* sprite, eng::Color tinte = kTinteGolpe);

// The way back of a flash, as a routine to await from the owner's own routine (so it stops
// with the owner's object): waits, the scale step, waits, then the colour. `escalaInicial` is
// the scale of DestelloGolpe::Escala::AlInicial; `conEscala` false skips the scale step
// whatever the recipe says.
eng::Routine destelloGolpe(eng::ObjectRef objeto, eng::Ref<eng::SpriteRenderer> sprite, DestelloGolpe receta,
                           eng::Vec3 escalaInicial, eng::Color colorInicial, bool conEscala = true);

// Nuko's hurt blink on one of his renderers: three blinks of the hit colour (0.039 s on,
// 0.04 s off), then its colour back. A blink already running goes on undisturbed.
void parpadeoGolpe(eng::SpriteRenderer* r);
inline constexpr int kParpadeos = 3;

// What each running blink needs (its renderer, the colour at rest and the hit colour), kept
// here so that the blink's tween callbacks carry only a slot number and start nothing on the
// heap. A slot is free again once its blink has ended, however it ended.
class ParpadeosGolpe : public eng::System {
public:
    struct Parpadeo {
        eng::Ref<eng::SpriteRenderer> renderer;
        eng::Color reposo, tinte;
        bool enCurso = false;
    };
    static constexpr std::size_t kReservados = 8;  // Nuko's sprite, weapon and jet pack, with room

    explicit ParpadeosGolpe(eng::World& world);
    // A slot for a new blink of `r` (whose own blink, if any, has ended).
    std::uint32_t tomar(eng::SpriteRenderer& r, eng::Color reposo, eng::Color tinte);
    Parpadeo& operator[](std::uint32_t i) { return slots_[i]; }
    std::size_t slots() const { return slots_.size(); }

private:
    eng::World& world_;
    std::vector<Parpadeo> slots_;
};

}  // namespace nuko
