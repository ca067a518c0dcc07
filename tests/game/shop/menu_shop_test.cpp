// The menu's shop: the shop and coins-shop buttons switch screens and set the back button's
// flags; a window lights up and shows only its buy button; a weapon bought from a window, or
// refused for want of stardust (the stardust screen opens).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "game/frontend/ActivarCamara.h"
#include "game/shared/SaveData.h"
#include "game/shop/ActivarCamaraTienda.h"
#include "game/shop/ClickTienda.h"

namespace nuko::menu_shop_test {

namespace {

// Builds the menu's screens and buttons in a bare world, calls the tap handlers directly and reads
// the result back as text. The shop, coins and back buttons depend on each other: a tap switches
// the visible screen and also changes origins, destinations and flags that the next tap goes by,
// so whole sequences of taps are checked. Window taps decide which buy button is enabled, and a
// purchase goes through SaveData on the same world, whose stored weapon in turn decides what the
// buttons read.
struct Menu {
    eng::World world;
    eng::Object* galaxia = nullptr;
    eng::Object* armas = nullptr;     // the weapon shop screen
    eng::Object* stardust = nullptr;  // the stardust store screen
    eng::Object* titulo = nullptr;
    eng::Object* lista = nullptr;     // a planet's level list
    eng::TextLabel* cabecera = nullptr;
    ActivarCamara* salir = nullptr;
    ActivarCamaraTienda* tienda = nullptr;
    ActivarCamaraTiendaMonedas* monedas = nullptr;
    std::vector<ClickTienda*> ventanas;
    std::vector<eng::Object*> botones;
    eng::TextLabel* aviso = nullptr;

    Menu() {
        // The window test reaches this component through ButtonManager::instance, so the world
        // needs one.
        world.createObject("ButtonManager")->add<ButtonManager>();
        cabecera = world.createObject("LabelCabecera")->add<eng::TextLabel>();
        cabecera->text = "GALAXY";
        galaxia = world.createObject("PantallaGalaxia");
        armas = world.createObject("PantallaTienda");
        stardust = world.createObject("PantallaTiendaStardust");
        titulo = world.createObject("PantallaTitulo");
        titulo->setActive(false);
        lista = world.createObject("PantallaNiveles1");
        lista->setActive(false);
        eng::Object* barra = world.createObject("BarraCabecera");
        salir = world.createObject("Salir", barra)->add<ActivarCamara>();
        // Back starts out as it stands on the galaxy map, leading to the title. That is why tap
        // sequences with one more back than they need end on PantallaTitulo.
        salir->CamaraOrigen = galaxia;
        salir->CamaraDestino = titulo;
        salir->CamaraMenuPrincipal = titulo;
        salir->CamaraGalaxia = galaxia;
        salir->CamaraItemTienda = stardust;
        salir->CamaraItemStardust = armas;
        tienda = world.createObject("BotonTienda", barra)->add<ActivarCamaraTienda>();
        tienda->CamaraOrigen = galaxia;
        tienda->CamaraDestinoTienda1 = armas;
        tienda->CamaraSalirSiguiente = salir;
        aviso = world.createObject("Aviso", armas)->add<eng::TextLabel>();
        const AccionEnum armasVenta[] = {AccionEnum::Machine, AccionEnum::Ball};
        for (AccionEnum a : armasVenta) {
            // The window and its children are built detached and handed to activateNew only when
            // every sprite, label and link is set, so no component goes live half filled.
            eng::Object* v = world.createDetached("Ventana", armas);
            // Nothing here assigns the window's SpritePulsado, which lit() reads later;
            // ClickTienda has to find this child by itself, so its name and tag matter.
            eng::Object* lit = world.createDetached(std::string(kSpritePulsado), v);
            lit->setTag("Item");
            lit->add<eng::UiImage>()->sprite = eng::SpriteRef("plain");
            eng::Object* b = world.createDetached("Comprar", v);
            b->setTag("Boton");
            b->add<eng::UiButton>()->setEnabled(false);
            auto* comprar = b->add<ComprarTienda>();
            comprar->Accion = a;
            comprar->Aviso = aviso;
            comprar->LabelBoton = world.createDetached("Palabra", b)->add<eng::TextLabel>();
            // The short sprite names show up in boton(): a weapon for sale reads "BUY buy", the
            // one in use "EQUIPPED grey".
            comprar->boton_comprar_peque = eng::SpriteRef("buy");
            comprar->boton_comprar_bloqueado = eng::SpriteRef("grey");
            auto* click = v->add<ClickTienda>();
            click->shop_ventana = eng::SpriteRef("plain");
            click->shop_ventana_2 = eng::SpriteRef("lit");
            click->BotonSprite = b;
            world.activateNew(v);
            ventanas.push_back(click);
            botones.push_back(b);
        }
        monedas = world.createObject("MasStardust", armas)->add<ActivarCamaraTiendaMonedas>();
        monedas->CamaraOrigenTienda2 = armas;
        monedas->CamaraDestinoTienda2 = stardust;
        monedas->CamaraSalirSiguiente = salir;
        monedas->ScriptCamaraTienda = tienda;
        monedas->Tienda = true;
        // The two shop screens are hidden last, when their children exist, which leaves the galaxy
        // as the one visible screen. A frame then runs before the first tap.
        armas->setActive(false);
        stardust->setActive(false);
        world.frame(1.f / 60);
    }
    // The screen that shows, by name ("" for none, "+" between several).
    std::string pantalla() const {
        std::string s;
        // Two screens left on together would read "PantallaGalaxia+PantallaTienda", so comparing
        // with a single name also proves that the other four are hidden.
        for (eng::Object* o : {titulo, galaxia, lista, armas, stardust})
            if (o->activeSelf()) s += (s.empty() ? "" : "+") + o->name();
        return s;
    }
    // A planet tapped on the galaxy map, as its button does: its level list, and back to the map.
    void planeta() {
        galaxia->setActive(false);
        lista->setActive(true);
        // Only the back button is told about the level list. The shop button keeps the origin it
        // had, so the tap sequence with P checks that the list is still hidden when the shop opens
        // from it.
        salir->CamaraOrigen = lista;
        salir->CamaraDestino = galaxia;
        salir->IsMenuPrincipal = false;
        salir->llenarMainMenu = false;
    }
    // The buy button of window i as it reads: its word and its sprite.
    std::string boton(int i) const {
        // Word and picture are joined so that one comparison catches a button where only one of
        // the two was updated.
        const auto* c = botones[std::size_t(i)]->get<ComprarTienda>();
        return c->LabelBoton->text + " " + botones[std::size_t(i)]->get<eng::UiButton>()->sprite.name();
    }
    std::string lit(int i) const { return ventanas[std::size_t(i)]->SpritePulsado->sprite.name(); }
    bool compra(int i) const { return botones[std::size_t(i)]->get<eng::UiButton>()->enabled(); }
};

}  // namespace

TEST(MenuShop, TheShopButtonsOpenTheWeaponShopAndTheStardustStoreAndBackReturnsToTheGalaxy) {
    Menu m;
    // The handler is called without running a frame afterwards, so the whole switch has to be done
    // by the time it returns.
    m.tienda->onTapped();
    EXPECT_EQ(m.pantalla(), "PantallaTienda");
    EXPECT_EQ(m.cabecera->text, "STARDUST");
    EXPECT_EQ(m.salir->CamaraDestino.get(), m.galaxia) << "back points at the screen it came from";
    EXPECT_FALSE(m.salir->IsMenuPrincipal);
    EXPECT_TRUE(m.salir->IsStardust);

    m.monedas->onTapped();
    EXPECT_EQ(m.pantalla(), "PantallaTiendaStardust");
    // The header reads STARDUST over the weapon shop and SHOP over the stardust store, so it names
    // the other screen of the pair and not the one showing.
    EXPECT_EQ(m.cabecera->text, "SHOP");
    EXPECT_TRUE(m.tienda->TiendaMonedas);
    // While the store is up, the shop button counts the store as its origin. Going back has to
    // undo this, as checked below, or the next visit would start from the wrong screen.
    EXPECT_EQ(m.tienda->CamaraOrigen.get(), m.stardust);
    EXPECT_TRUE(m.salir->IsTienda);

    m.salir->onTapped();
    EXPECT_EQ(m.pantalla(), "PantallaTienda") << "from the store back to the weapons";
    EXPECT_EQ(m.cabecera->text, "STARDUST");
    EXPECT_FALSE(m.tienda->TiendaMonedas) << "the shop button is told the menu came back";
    EXPECT_EQ(m.tienda->CamaraOrigen.get(), m.galaxia);
}

TEST(MenuShop, AFirstVisitGoesBackToTheGalaxyInOneTap) {
    Menu m;
    m.tienda->onTapped();
    // No window or coins screen was touched in between, so this is the shortest round trip: one
    // tap in, one tap out.
    m.salir->onTapped();
    EXPECT_EQ(m.pantalla(), "PantallaGalaxia");
    EXPECT_EQ(m.cabecera->text, "GALAXY");
    EXPECT_TRUE(m.tienda->Tienda);
}

TEST(MenuShop, BackLeavesTheWeaponShopInOneTapOnEveryVisitAndByEveryWay) {
    // T the shop button, M the coins-shop button, B back, P a planet; the screen after each.
    struct Case {
        const char* what;
        const char* taps;
        // One entry for each letter in taps, in the same order; the loop indexes it by the tap's
        // position, so a shorter list would be read past its end.
        std::vector<std::string> screens;
    };
    const std::string G = "PantallaGalaxia", W = "PantallaTienda", C = "PantallaTiendaStardust",
                      L = "PantallaNiveles1", title = "PantallaTitulo";
    // In "TMBBTBB" the first two backs climb from the store to the weapons and then to the galaxy.
    // The second visit must again leave in one tap, and the last back reaching the title shows
    // that the button's galaxy settings were restored.
    const Case cases[] = {
        {"a second and a third visit", "TBTBTBB", {W, G, W, G, W, G, title}},
        {"back from the coins screen, then back again", "TMBBTBB", {W, C, W, G, W, G, title}},
        {"the shop button from the coins screen", "TMTBTB", {W, C, W, G, W, G}},
        {"the shop button on the weapon shop", "TTB", {W, W, G}},
        {"from a level list after a first visit", "TBPTB", {W, G, L, W, G}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each sequence gets its own menu, because the flags left by one would change where the
        // next one goes.
        Menu m;
        std::string tapped;
        for (std::size_t i = 0; c.taps[i]; ++i) {
            // Grows with the taps, so a failure on the third tap of "TBTBTBB" is reported as
            // "after TBT".
            tapped += c.taps[i];
            switch (c.taps[i]) {
                case 'T': m.tienda->onTapped(); break;
                case 'M': m.monedas->onTapped(); break;
                case 'B': m.salir->onTapped(); break;
                case 'P': m.planeta(); break;
            }
            EXPECT_EQ(m.pantalla(), c.screens[i]) << "after " << tapped;
        }
    }
}

TEST(MenuShop, FromTheCoinsScreenTheShopButtonKeepsTheGalaxyToReturnTo) {
    Menu m;
    m.tienda->onTapped();
    m.monedas->onTapped();
    // At this point the shop button's origin is the stardust store. If it were kept as the place
    // to return to, back would lead from the weapons to the store again and never out to the
    // galaxy.
    m.tienda->onTapped();
    EXPECT_EQ(m.pantalla(), "PantallaTienda");
    EXPECT_FALSE(m.tienda->TiendaMonedas);
    EXPECT_EQ(m.tienda->CamaraOrigen.get(), m.galaxia) << "the galaxy screen, as the back button knows it";
    EXPECT_EQ(m.salir->CamaraDestino.get(), m.galaxia);
    m.salir->onTapped();
    EXPECT_EQ(m.pantalla(), "PantallaGalaxia");
    EXPECT_EQ(m.cabecera->text, "GALAXY");
}

TEST(MenuShop, AWindowLightsUpAndShowsOnlyItsBuyButton) {
    Menu m;
    m.tienda->onTapped();
    // Opening the shop alone must enable neither buy button; that takes a tap on a window.
    EXPECT_FALSE(m.compra(0));
    EXPECT_FALSE(m.compra(1));
    m.ventanas[0]->onTapped();
    EXPECT_EQ(m.lit(0), "lit");
    EXPECT_TRUE(m.compra(0));
    // The second window has to undo the first one's sprite and button as well as set its own.
    m.ventanas[1]->onTapped();
    EXPECT_EQ(m.lit(0), "plain");
    EXPECT_EQ(m.lit(1), "lit");
    EXPECT_FALSE(m.compra(0));
    EXPECT_TRUE(m.compra(1));
    // A control may light a window by hand through the scene's manager.
    ButtonManager::instance->OnInitPressButton(&m.ventanas[0]->object());
    EXPECT_EQ(m.lit(0), "lit");
    EXPECT_EQ(m.lit(1), "plain");
}

TEST(MenuShop, AWindowBuysItsWeaponForTheNextLevelOrOpensTheStardustStore) {
    struct Case {
        int cartera;
        const char* arma;
        int queda;
        const char* pantalla;
    };
    // The Machine costs 100 here: a wallet of 100 ends at 0 with the weapon saved, while 99 stays
    // 99, the weapon key stays empty and the store screen opens.
    for (Case c : {Case{100, "Machine", 0, "PantallaTienda"}, Case{99, "", 99, "PantallaTiendaStardust"}}) {
        SCOPED_TRACE(c.cartera);
        Menu m;
        SaveData(m.world).set(SaveKeys::TotalStardusts, c.cartera);
        m.tienda->onTapped();
        m.ventanas[0]->onTapped();
        m.botones[0]->get<ComprarTienda>()->onTapped();
        // Values are written through one SaveData and read through another, so what counts is what
        // the world's store holds and not what an object remembers.
        SaveData save(m.world);
        EXPECT_EQ(save.get(SaveKeys::ShopWeapon), c.arma);
        EXPECT_EQ(save.wallet(), c.queda);
        EXPECT_EQ(m.pantalla(), c.pantalla);
    }
}

TEST(MenuShop, AWindowShowsTheWeaponNukoHasAsEquipped) {
    Menu m;
    SaveData(m.world).set(SaveKeys::TotalStardusts, 1000);
    // Saved after the menu was built, so the buttons come out right only if the save is read at
    // that point or later, not if its state was kept from construction.
    SaveData(m.world).set(SaveKeys::ShopWeapon, std::string("Ball"));
    m.tienda->onTapped();
    EXPECT_EQ(m.boton(0), "BUY buy");
    EXPECT_EQ(m.boton(1), "EQUIPPED grey") << "bought before the screen showed";

    // Buying the other weapon: it is Nuko's now, the one it replaced is for sale again.
    m.ventanas[0]->onTapped();
    // Both windows must change with one purchase: only one weapon is equipped at a time, so the
    // Ball goes back on sale although its own window was not touched.
    m.botones[0]->get<ComprarTienda>()->onTapped();
    EXPECT_EQ(m.boton(0), "EQUIPPED grey");
    EXPECT_EQ(m.boton(1), "BUY buy");

    // Tapped again, the equipped one costs nothing and stays as it is.
    const int cartera = SaveData(m.world).wallet();
    m.botones[0]->get<ComprarTienda>()->onTapped();
    EXPECT_EQ(SaveData(m.world).wallet(), cartera);
    EXPECT_EQ(m.boton(0), "EQUIPPED grey");

    // A purchase short of stardust changes no button.
    SaveData(m.world).set(SaveKeys::TotalStardusts, 10);
    m.ventanas[1]->onTapped();
    m.botones[1]->get<ComprarTienda>()->onTapped();
    EXPECT_EQ(m.boton(0), "EQUIPPED grey");
    EXPECT_EQ(m.boton(1), "BUY buy");
}

}  // namespace nuko::menu_shop_test
