#pragma once
// The weapon shop of a level, built in code over the weapons' small level (Nuko with his weapon
// controller, the hearts): the panel with its buy button, arrows, side-gun, heart, get-more and
// continue buttons, and the shop tutorial over it. Taps go through the UI, as a finger's would.

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "game/shop/AnimarPowerUp.h"
#include "game/shop/Complementos.h"
#include "game/shop/ContinuarTienda.h"
#include "game/shop/GetMoreStardust.h"
#include "game/shop/ShopWeaponPowerUp.h"
#include "game/tutorial/Tutorial2.h"
#include "tests/game/weapons/weapons_test_util.h"

namespace nuko::shop_test {

using weapons_test::Nivel;

inline constexpr float kFuera = -1400;  // the panel's x off screen

struct Tienda {
    Nivel nivel;
    eng::Object* panel = nullptr;
    AnimarPowerUp* animar = nullptr;
    ShopWeaponPowerUp* shop = nullptr;
    eng::TextLabel* precio = nullptr;
    eng::Object* etiqueta = nullptr;
    eng::UiImage* foto = nullptr;
    eng::UiButton* comprar = nullptr;
    eng::UiButton* derecha = nullptr;
    eng::UiButton* izquierda = nullptr;
    eng::UiButton* bullet = nullptr;
    eng::UiButton* corazon = nullptr;
    eng::UiButton* mas = nullptr;
    eng::UiButton* continuar = nullptr;
    Tutorial2* tutorial = nullptr;
    eng::Object* flechas[4] = {};  // weapon, bullet, heart, continue

    // `preparar` writes the store before anything is built; the panel comes up at once (with
    // `opciones.conControl`, over Nuko's countdown, which waits for it).
    template <class Preparar>
    Tienda(weapons_test::Options opciones, Preparar preparar) : nivel(opciones, preparar) {
        eng::World& w = nivel.world;
        panel = w.createDetached("TiendaArmas", nullptr);
        panel->setLocalPosition({kFuera, 0, 0});
        animar = panel->add<AnimarPowerUp>();
        animar->PosX = 0;
        animar->PosXVuelta = kFuera;
        auto boton = [&](const char* name, float x, float y) {
            eng::Object* o = w.createDetached(name, panel);
            auto* b = o->add<eng::UiButton>();
            b->anchoredPosition = {x, y};
            b->size = {120, 80};
            return b;
        };
        comprar = boton("BotonComprar", 0, -100);
        shop = comprar->object().add<ShopWeaponPowerUp>();
        shop->boton_comprar_peque = eng::SpriteRef("buy");
        shop->boton_comprar_bloqueado = eng::SpriteRef("blocked");
        shop->spriteTripleGun = eng::SpriteRef("triple");
        shop->spriteMachineGun = eng::SpriteRef("machine");
        shop->spriteFlameThrower = eng::SpriteRef("flame");
        shop->spriteBallGun = eng::SpriteRef("ball");
        shop->spriteSpikeGun = eng::SpriteRef("spike");
        etiqueta = w.createDetached("Etiqueta", panel);
        precio = w.createDetached("Precio", etiqueta)->add<eng::TextLabel>();
        shop->LabelStardust = precio;
        shop->EtiquetaPrecio = etiqueta;
        foto = w.createDetached("Foto", panel)->add<eng::UiImage>();
        shop->spriteWeapon = foto;
        derecha = boton("FlechaDerecha", 300, 40);
        derecha->object().add<CambiarItemPowerUp>()->Direccion = DireccionEnum::Derecha;
        izquierda = boton("FlechaIzquierda", -300, 40);
        izquierda->object().add<CambiarItemPowerUp>()->Direccion = DireccionEnum::Izquierda;
        bullet = boton("BotonBullet", -300, -250);
        bullet->object().add<ShopBulletPowerUp>();
        corazon = boton("BotonCorazon", -150, -250);
        corazon->object().add<ShopCorazonPowerUp>();
        mas = boton("BotonMasStardust", 150, -250);
        mas->object().add<GetMoreStardust>();
        continuar = boton("BotonContinuarTienda", 300, -250);
        continuar->object().add<ContinuarTienda>()->Panel = animar;
        continuar->cancel = true;  // Back presses it
        eng::Object* root = w.createDetached("RootPower", panel);
        tutorial = root->add<Tutorial2>();
        tutorial->BotonWeapon = comprar;
        tutorial->BotonBullet = bullet;
        tutorial->BotonCorazon = corazon;
        tutorial->BotonGetMore = mas;
        tutorial->BotonContinuar = continuar;
        const char* nombres[] = {"ArrowWeapon", "ArrowBullet", "ArrowHeart", "ArrowContinue"};
        for (int i = 0; i < 4; ++i) {
            flechas[i] = w.createDetached(nombres[i], root);
            flechas[i]->add<eng::UiImage>();
            flechas[i]->setActive(false);
        }
        tutorial->ArrowWeapon = flechas[0];
        tutorial->ArrowBullet = flechas[1];
        tutorial->ArrowHeart = flechas[2];
        tutorial->ArrowContinue = flechas[3];
        w.createObject("Hearts")->add<CorazonReserva>();
        w.activateNew(panel);
        nivel.frame();
        nivel.run(0.35);  // slid in
    }
    template <class Preparar>
    explicit Tienda(Preparar preparar) : Tienda(weapons_test::Options{}, preparar) {}
    Tienda() : Tienda([](SaveData& s) { s.set(SaveKeys::Tutorial2, 1); }) {}

    SaveData save() { return SaveData(nivel.world); }
    // A finger on the button's centre, down one frame and up the next, once the button has been
    // on screen long enough to take it (the UI's arrival guard).
    void tap(eng::UiButton* b) {
        auto& ui = nivel.world.system<eng::UiSystem>();
        for (int i = 0; i < 60 && !ui.settled(b); ++i) nivel.frame();
        eng::Vec2 c;
        ASSERT_TRUE(b->screenCentre(c)) << b->object().name();
        nivel.input().touchDown(7, c);
        nivel.frame();
        nivel.input().touchUp(7);
        nivel.frame();
    }
    // A key or a pad's button pressed for one frame, once the focused control has been on screen
    // long enough to take it (the UI's arrival guard).
    void tecla(const std::string& nombre) {
        auto& ui = nivel.world.system<eng::UiSystem>();
        for (int i = 0; i < 60 && ui.focused() && !ui.settled(ui.focused()); ++i) nivel.frame();
        nivel.input().keyDown(nombre);
        nivel.frame();
        nivel.input().keyUp(nombre);
        nivel.frame();
    }
    std::string arma() const { return std::string(armaTienda(shop->Arma).clave); }
};

}  // namespace nuko::shop_test
