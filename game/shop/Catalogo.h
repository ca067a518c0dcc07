#pragma once
// What the shop sells and how a sale is paid. The weapons come in the shop's own order
// (`AccionEnum`), each with the name "ShopWeapon" stores, its price in stardust, the text of its
// price tag, and the name and line the shop shows; side guns and a spare heart are sold beside
// them (docs/shop.md).
//
// A sale is one transaction of the save store: the wallet goes down and the goods are stored
// together, or, when the store refuses a write, neither happens.

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/serialize.h"

namespace eng {
class World;
}

namespace nuko {

class SaveData;

enum class AccionEnum { None, Triple, Machine, FlameThrower, Ball, Spike };
ENG_ENUM(AccionEnum, std::string_view("None"), std::string_view("Triple"), std::string_view("Machine"),
         std::string_view("FlameThrower"), std::string_view("Ball"), std::string_view("Spike"))

struct ArmaTienda {
    AccionEnum accion;
    std::string_view clave;     // what "ShopWeapon" stores
    int precio;                 // stardust
    std::string_view etiqueta;  // the price tag's text
    std::string_view nombre;
    std::string_view descripcion;
};

// By AccionEnum value. The Spike Gun's tag says what it costs (140).
inline constexpr std::array<ArmaTienda, 6> kArmasTienda{{
    {AccionEnum::None, "none", 0, "", "", ""},
    {AccionEnum::Triple, "Triple", 150, "150", "TRIPLE GUN", "Three shots at once, fanned out wide"},
    {AccionEnum::Machine, "Machine", 100, "100", "MACHINE GUN", "Hold to fire a fast stream of shots"},
    {AccionEnum::FlameThrower, "FlameThrower", 120, "120", "FLAME THROWER", "Hold to pour out flames that burn a crowd"},
    {AccionEnum::Ball, "Ball", 130, "130", "BALL GUN", "A growing ball that rolls through everything"},
    {AccionEnum::Spike, "Spike", 140, "140", "SPIKE GUN", "Hold to spray a storm of little spikes"},
}};
// The word on a weapon's buy button, for sale and once it is Nuko's.
inline constexpr std::string_view kPalabraComprar = "BUY";
inline constexpr std::string_view kPalabraEquipado = "EQUIPPED";

inline constexpr int kPrimeraArma = 1;  // the weapons for sale are 1 to kUltimaArma
inline constexpr int kUltimaArma = 5;

// The entry of a weapon; None for a value out of range.
const ArmaTienda& armaTienda(int accion);
inline const ArmaTienda& armaTienda(AccionEnum a) { return armaTienda(int(a)); }
// The weapon a stored name names (None for "none"); nothing for any other text.
std::optional<AccionEnum> accionDeClave(std::string_view clave);

// Side guns ("ShopBullet", 0 to 2, one bought at a time) and the spare heart ("ShopCorazon").
inline constexpr int kPrecioBullet = 60;
inline constexpr int kMaxBullets = 2;
inline constexpr int kPrecioCorazon = 80;

enum class Pago {
    Hecho,        // paid and stored
    SinStardust,  // the wallet is short of the price: nothing taken, nothing stored
    Rechazado,    // the store refused a write: nothing taken, nothing stored
};

// Takes `precio` out of the wallet and makes `entrega`'s writes in the same transaction; once
// done, every wallet counter in the scene shows the new amount.
Pago pagar(eng::World& world, int precio, const std::function<void(SaveData&)>& entrega);

// Opens the stardust store: the scene's get-more-stardust button if there is one, else its
// coins-shop button. False when the scene has neither.
bool abrirTiendaStardust(eng::World& world);

// The second tutorial runs (and the shop gives its goods away) while "Tutorial2" is missing.
bool tutorialTiendaActivo(eng::World& world);

}  // namespace nuko
