#pragma once
// The windows of the menu's shop screens: one article each, lit up when tapped, with a buy
// button that shows only on the window lit.
//
//   ClickTienda    a window: a tap dims every window (tag "Item"), hides every buy button (tag
//                  "Boton"), lights this one and shows its buy button. It also follows the
//                  scene's ButtonManager: the object pressed there is lit, the others dimmed.
//   ButtonManager  one per scene: OnInitPressButton(object) tells every window.
//   ComprarTienda  a weapon window's buy button: the weapon for the coming level, paid like the
//                  level's shop (one transaction; too little stardust opens the stardust store).
//                  The weapon Nuko has ("ShopWeapon") shows its button grey, "EQUIPPED", from
//                  when the screen shows and after every purchase.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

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

// The child image of a window that lights up.
inline constexpr std::string_view kSpritePulsado = "Sprite (boton_comprar_grande_vacio)";

class ButtonManager : public eng::Component {
public:
    static eng::Ref<ButtonManager> instance;
    using Oyente = std::function<void(eng::Object*)>;

    void awake() override;
    // Tells every window that `pulsado` was pressed.
    void OnInitPressButton(eng::Object* pulsado);
    int suscribir(Oyente oyente);
    void desuscribir(int token);

    ENG_NO_FIELDS(ButtonManager)

private:
    std::vector<std::pair<int, Oyente>> oyentes_;
    int siguiente_ = 1;
};

class ClickTienda : public eng::Component {
public:
    eng::SpriteRef shop_ventana;    // a window as it is
    eng::SpriteRef shop_ventana_2;  // and lit
    eng::Ref<eng::UiImage> SpritePulsado;  // the child image "Sprite (boton_comprar_grande_vacio)"
    eng::ObjectRef BotonSprite;            // the window's buy button
    eng::Ref<eng::UiButton> ColliderBoton;  // its touch area
    eng::Ref<eng::UiImage> SpriteBoton;     // its picture, when it has one of its own

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    void onTapped() override;
    // The ButtonManager's news: lit when `pulsado` is this window.
    void Pulsado(eng::Object* pulsado);

    ENG_FIELDS(ClickTienda, shop_ventana, shop_ventana_2, SpritePulsado, BotonSprite, ColliderBoton, SpriteBoton)

private:
    int token_ = 0;
};

class ComprarTienda : public eng::Component {
public:
    AccionEnum Accion = AccionEnum::None;
    eng::Ref<eng::TextLabel> Aviso;       // says what came of a tap
    eng::Ref<eng::TextLabel> LabelBoton;  // the word on the button ("BUY" / "EQUIPPED")
    eng::SpriteRef boton_comprar_peque;      // the button for sale
    eng::SpriteRef boton_comprar_bloqueado;  // and equipped

    void onEnable() override;
    void onTapped() override;
    // The button as for sale or as equipped, by what "ShopWeapon" holds now.
    void mostrarEstado();
    bool equipado() const;

    ENG_FIELDS(ComprarTienda, Accion, Aviso, LabelBoton, boton_comprar_peque, boton_comprar_bloqueado)
};

// The buy button of a window on or off: every picture on it and under it, and its touch area.
void mostrarBotonCompra(eng::Object& boton, bool on);

}  // namespace nuko
