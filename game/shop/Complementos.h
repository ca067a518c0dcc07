#pragma once
// What the weapon shop sells beside the weapons (docs/shop.md):
//
//   ShopBulletPowerUp  one more side gun for the coming level ("ShopBullet", up to 2); Nuko
//                      carries it at once. Its label shows how many he has.
//   ShopCorazonPowerUp a spare heart for the coming level ("ShopCorazon"): the first heart lost
//                      comes back. One at a time.
//   CorazonReserva     in the level: once a heart has been lost (and the blink after the hit is
//                      over), the spare heart fills it and is used up.
//
// Both buttons pay like the weapons (wallet and goods in one transaction; too little stardust
// opens the stardust store). On their own steps of the shop tutorial they are free and move it on.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/shop/Catalogo.h"

namespace eng {
class TextLabel;
class UiButton;
}

namespace nuko {

class DibujadorCorazones;
class DisparoSelectivoIphone;

class ShopBulletPowerUp : public eng::Component {
public:
    int Precio = kPrecioBullet;
    eng::Ref<eng::TextLabel> LabelCantidad;  // "1/2"
    eng::ObjectRef EtiquetaPrecio;           // the price tag, hidden once he has both

    eng::Ref<DisparoSelectivoIphone> ScriptDisparo;  // Nuko's weapon controller, when there is one

    void start() override;
    void onTapped() override;
    // Side guns for the coming level: "ShopBullet", or the weapon controller's own number.
    int cantidad() const;

    ENG_FIELDS(ShopBulletPowerUp, Precio, LabelCantidad, EtiquetaPrecio)

private:
    void mostrar();
};

class ShopCorazonPowerUp : public eng::Component {
public:
    int Precio = kPrecioCorazon;
    eng::Ref<eng::TextLabel> LabelCantidad;  // "0/1"
    eng::ObjectRef EtiquetaPrecio;

    void start() override;
    void onTapped() override;

    ENG_FIELDS(ShopCorazonPowerUp, Precio, LabelCantidad, EtiquetaPrecio)

private:
    void mostrar();
};

class CorazonReserva : public eng::Component {
public:
    bool Reserva = false;  // a spare heart is held

    eng::Ref<DibujadorCorazones> Corazones;  // the hearts controller, found when it starts

    void start() override;
    void update() override;
    // The shop sold one: read the store again.
    void Recargar();

    ENG_FIELDS(CorazonReserva, Reserva)
};

}  // namespace nuko
