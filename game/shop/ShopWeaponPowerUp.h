#pragma once
// The weapon shop at the start of an on-foot level: one weapon at a time, its picture, name,
// line and price, two arrows through the five weapons, and the buy button.
//
//   ShopWeaponPowerUp   the buy button. It starts on the weapon "ShopWeapon" holds (equipped:
//                       the button blocked, no price) or, with none, on the Triple Gun. A tap buys
//                       the weapon shown: wallet and weapon written in one transaction, then Nuko
//                       takes it at once. Too little stardust opens the stardust store instead.
//                       While the shop tutorial runs the first tap gives the Triple Gun away.
//   CambiarItemPowerUp  an arrow: the next (Derecha) or previous (Izquierda) weapon. Past the
//                       last weapon comes the first again, and the other way round.

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/shop/Catalogo.h"

namespace eng {
class TextLabel;
class UiButton;
class UiImage;
}

namespace nuko {

class DisparoSelectivoIphone;

class ShopWeaponPowerUp : public eng::Component {
public:
    int Arma = 0;                      // the weapon shown (AccionEnum value)
    AccionEnum Accion = AccionEnum::None;  // the weapon a tap buys
    int ArticuloBloqueado = 0;         // the weapon equipped
    bool Locked = false;               // the button is blocked (the equipped weapon shows)
    int PrecioStardust = 0;
    bool HayStardust = false;          // the last payment went through
    std::string ArmaInicial;           // "ShopWeapon" when the panel started
    eng::Ref<eng::TextLabel> LabelStardust;  // the price
    eng::Ref<eng::UiImage> spriteWeapon;     // the weapon's picture
    eng::Ref<eng::UiButton> SpriteBoton;     // this button
    eng::SpriteRef boton_comprar_peque;      // the button's face to buy
    eng::SpriteRef boton_comprar_bloqueado;  // and blocked
    eng::SpriteRef spriteTripleGun, spriteMachineGun, spriteFlameThrower, spriteBallGun, spriteSpikeGun;
    // Besides: the weapon's name and line, the price tag (its stardust icon and the price, hidden
    // with the price), and the word on the button ("BUY" / "EQUIPPED").
    eng::Ref<eng::TextLabel> LabelNombre;
    eng::Ref<eng::TextLabel> LabelDescripcion;
    eng::ObjectRef EtiquetaPrecio;
    eng::Ref<eng::TextLabel> LabelBoton;

    // The weapon controller on Nuko (the object tagged "Player"), found when the panel starts.
    eng::Ref<DisparoSelectivoIphone> ScriptDisparo;

    void start() override;
    void onTapped() override;
    // The next (true) or previous (false) weapon.
    void ActivarArmaActual(bool Derecha);
    // Blocks the button on the weapon shown: it is the one equipped.
    void DesactivarBoton();
    // Pays the shown weapon's price (HayStardust tells whether it went through); too little
    // stardust opens the stardust store.
    void RestarStardust();

    ENG_FIELDS(ShopWeaponPowerUp, Arma, Accion, ArticuloBloqueado, Locked, PrecioStardust, HayStardust, ArmaInicial,
               LabelStardust, spriteWeapon, SpriteBoton, boton_comprar_peque, boton_comprar_bloqueado, spriteTripleGun,
               spriteMachineGun, spriteFlameThrower, spriteBallGun, spriteSpikeGun, LabelNombre, LabelDescripcion,
               EtiquetaPrecio, LabelBoton)

private:
    void mostrarArma(int arma);
    void mostrarPrecio(bool visible);
    void armarNuko();
    // The payment: HayStardust, and the store opened when the wallet is short.
    Pago cobrar(const std::function<void(SaveData&)>& entrega);
};

enum class DireccionEnum { Derecha, Izquierda };
ENG_ENUM(DireccionEnum, std::string_view("Derecha"), std::string_view("Izquierda"))

class CambiarItemPowerUp : public eng::Component {
public:
    DireccionEnum Direccion = DireccionEnum::Derecha;
    eng::Ref<ShopWeaponPowerUp> ScriptShop;  // the scene's weapon shop, found when it starts

    void start() override;
    void onTapped() override;

    ENG_FIELDS(CambiarItemPowerUp, Direccion)
};

}  // namespace nuko
