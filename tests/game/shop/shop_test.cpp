// The weapon shop of a level: what it opens on, stepping through the weapons past both ends,
// buying (the exact wallet, one stardust short, a store that refuses the write), the side guns
// and the spare heart, the shop tutorial's free first purchase and its steps, "continue", and
// the level's countdown waiting for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/store/store_system.h"
#include "game/core/DibujadorCorazones.h"
#include "tests/engine/store/temp_dir.h"
#include "tests/game/shop/shop_test_util.h"

namespace nuko::shop_test {

namespace {

// Plays the level's weapon shop through taps, keys and frames and compares the panel, the save and
// Nuko's weapons after each step. The Tienda helper can take a callback that fills the save before
// the panel opens, which decides what the shop starts on. With the Tutorial2 key set, purchases
// cost stardust; without it, ActivarWeapon starts a tutorial that gives them free and opens one
// control at a time, and only continue at its end writes the key. The last test adds Nuko's
// controller, whose opening countdown is held until the shop is closed.
void sinTutorial(SaveData& s) { s.set(SaveKeys::Tutorial2, 1); }

}  // namespace

TEST(WeaponShop, OpensOnTheEquippedWeaponBlockedOrOnTheTripleGunForSale) {
    struct Case {
        const char* guardada;  // nullptr: no "ShopWeapon"
        // Numbers follow the order of the arrows: Triple 1, Machine 2, FlameThrower 3, Ball 4,
        // Spike 5. 0 means that no weapon is shown.
        int arma;
        bool bloqueado;
        bool precioVisible;
    };
    // A missing key and "none" both fall back to the Triple Gun for sale. A name the shop doesn't
    // know, "Laser", leaves it on 0: not blocked, with the price tag still visible.
    for (Case c : {Case{nullptr, 1, false, true}, Case{"none", 1, false, true}, Case{"Machine", 2, true, false},
                   Case{"Spike", 5, true, false}, Case{"Laser", 0, false, true}}) {
        SCOPED_TRACE(c.guardada ? c.guardada : "(missing)");
        Tienda t([&](SaveData& s) {
            sinTutorial(s);
            if (c.guardada) s.set(SaveKeys::ShopWeapon, c.guardada);
        });
        EXPECT_EQ(t.shop->Arma, c.arma);
        EXPECT_EQ(t.shop->Locked, c.bloqueado);
        EXPECT_EQ(t.etiqueta->activeSelf(), c.precioVisible);
        // The button's tag and Locked have to agree in both directions: "Equipado" exactly when
        // the weapon shown is the equipped one.
        EXPECT_EQ(t.comprar->object().tag() == "Equipado", c.bloqueado);
        // The price is checked both as the label's text and as the number in PrecioStardust, since
        // the two could drift apart.
        if (c.arma == 1) {
            EXPECT_EQ(t.precio->text, "150");
            EXPECT_EQ(t.shop->PrecioStardust, 150);
            EXPECT_EQ(t.foto->sprite.name(), "triple");
            EXPECT_EQ(t.comprar->sprite.name(), "buy");
        }
        if (c.bloqueado) {
            EXPECT_EQ(t.comprar->sprite.name(), "blocked");
        }
    }
}

TEST(WeaponShop, TheArrowsStepThroughTheFiveWeaponsAndPastBothEnds) {
    Tienda t;
    // Six steps for five weapons: the fifth wraps from Spike to Triple, and the sixth shows that
    // stepping carries on normally after the wrap.
    const char* derecha[] = {"Machine", "FlameThrower", "Ball", "Spike", "Triple", "Machine"};
    for (const char* esperada : derecha) {
        t.tap(t.derecha);
        EXPECT_EQ(t.arma(), esperada);
    }
    // Starts from the Machine Gun where the loop above ended, so the second step left wraps from
    // Triple, number 1, to Spike, number 5.
    const char* izquierda[] = {"Triple", "Spike", "Ball"};
    for (const char* esperada : izquierda) {
        t.tap(t.izquierda);
        EXPECT_EQ(t.arma(), esperada);
    }
    EXPECT_EQ(t.precio->text, "130");
    EXPECT_EQ(t.foto->sprite.name(), "ball");
    EXPECT_EQ(t.shop->Accion, AccionEnum::Ball);
}

TEST(WeaponShop, LeftFromNothingShownChangesNothing) {
    Tienda t([](SaveData& s) {
        sinTutorial(s);
        s.set(SaveKeys::ShopWeapon, "Laser");  // leaves the panel on nothing
    });
    // The argument false is the step left. From 1 it wraps to 5, but from 0 it must stay put, with
    // no weapon and no action chosen.
    t.shop->ActivarArmaActual(false);
    EXPECT_EQ(t.shop->Arma, 0);
    EXPECT_EQ(t.shop->Accion, AccionEnum::None);
    t.tap(t.comprar);
    EXPECT_EQ(t.save().get(SaveKeys::ShopWeapon), "Laser") << "nothing to buy";
}

TEST(WeaponShop, TheEquippedWeaponIsBlockedAgainWhenSteppedBackTo) {
    Tienda t([](SaveData& s) {
        sinTutorial(s);
        s.set(SaveKeys::ShopWeapon, "Spike");
    });
    // The lock belongs to the weapon on show, so it has to be worked out again at every step: off
    // on the Triple Gun, on again when Spike returns.
    t.tap(t.derecha);
    EXPECT_EQ(t.arma(), "Triple") << "right of the Spike Gun comes the first weapon";
    EXPECT_FALSE(t.shop->Locked);
    EXPECT_TRUE(t.etiqueta->activeSelf());
    t.tap(t.izquierda);
    EXPECT_EQ(t.arma(), "Spike");
    EXPECT_TRUE(t.shop->Locked);
    EXPECT_FALSE(t.etiqueta->activeSelf());
}

TEST(WeaponShop, AWalletOfThePriceBuysAndOneShortBuysNothingAndOpensTheStore) {
    struct Case {
        int cartera;
        bool compra;
    };
    // At a price of 100 the wallets end at 0, 99 and 1400. The first two sit on either side of the
    // limit; the third leaves enough over to show whether a second tap charges again.
    for (Case c : {Case{100, true}, Case{99, false}, Case{1500, true}}) {
        SCOPED_TRACE(c.cartera);
        Tienda t([&](SaveData& s) {
            sinTutorial(s);
            s.set(SaveKeys::TotalStardusts, c.cartera);
        });
        t.tap(t.derecha);  // the Machine Gun, 100
        t.tap(t.comprar);
        EXPECT_EQ(t.shop->HayStardust, c.compra);
        EXPECT_EQ(t.save().wallet(), c.compra ? c.cartera - 100 : c.cartera);
        EXPECT_EQ(t.save().get(SaveKeys::ShopWeapon), c.compra ? "Machine" : "");
        // 2 is the Machine Gun and 0 no weapon. The level's own weapon component is read here, so
        // saving the purchase alone would not pass.
        EXPECT_EQ(t.nivel.armas->NumeroDeArma, c.compra ? 2 : 0) << "Nuko takes it at once";
        EXPECT_EQ(t.shop->Locked, c.compra);
        EXPECT_EQ(t.nivel.world.find("CanvasTiendaItem(Clone)") != nullptr, !c.compra)
            << "too little stardust opens the stardust store";
        if (c.compra) {
            // With the wallet of 1500 a second sale would leave 1300 instead of 1400; with 100
            // there is nothing left to take, so that case can't tell the difference.
            t.tap(t.comprar);
            EXPECT_EQ(t.save().wallet(), c.cartera - 100) << "a blocked button sells nothing";
        }
    }
}

TEST(WeaponShop, TheStardustStoreShowsItsPacksAndItsBackButtonClosesIt) {
    Tienda t([](SaveData& s) {
        sinTutorial(s);
        s.set(SaveKeys::TotalStardusts, 5);
    });
    t.tap(t.mas);
    eng::Object* store = t.nivel.world.find("CanvasTiendaItem(Clone)");
    ASSERT_NE(store, nullptr);
    eng::Object* volver = t.nivel.world.find("VolverTiendaItem");
    ASSERT_NE(volver, nullptr);
    auto* boton = volver->get<eng::UiButton>();
    ASSERT_NE(boton, nullptr);
    EXPECT_TRUE(boton->cancel) << "Back closes it too";
    t.tap(boton);
    // find passes over inactive objects, so this holds whether the store was destroyed or merely
    // hidden.
    EXPECT_EQ(t.nivel.world.find("CanvasTiendaItem(Clone)"), nullptr);
    EXPECT_EQ(t.save().wallet(), 5) << "nothing is sold for money";
}

TEST(WeaponShop, EveryStardustPackAnswersATapEnterOrPadAWithTheEditionsNotice) {
    for (const char* como : {"tap", "return", "pad a"}) {
        // A new shop for each of the nine combinations, so the notice and its bump can't be left
        // over from an earlier pack or input.
        for (int pack = 1; pack <= 3; ++pack) {
            SCOPED_TRACE(std::string(como) + " on pack " + std::to_string(pack));
            Tienda t([](SaveData& s) {
                sinTutorial(s);
                s.set(SaveKeys::TotalStardusts, 5);
            });
            t.tap(t.mas);
            eng::World& w = t.nivel.world;
            eng::Object* ventana = w.find("VentanaPack" + std::to_string(pack));
            eng::Object* aviso = w.find("AvisoCompras");
            ASSERT_NE(ventana, nullptr);
            ASSERT_NE(aviso, nullptr);
            auto* boton = ventana->get<eng::UiButton>();
            ASSERT_NE(boton, nullptr);
            auto* texto = aviso->get<eng::TextLabel>();
            texto->text = "";  // so that only the answer can put the words back
            if (std::string(como) == "tap") {
                t.tap(boton);
            } else {
                // Keys and pad act on the focused control, so the pack is given the focus first; a
                // tap goes to the button directly.
                w.system<eng::UiSystem>().setFocus(boton);
                t.tecla(como);
            }
            // The bump is over before the loop ends, so the largest scale is kept along the way.
            // Starting from 1 means a notice that never moves fails the 1.05 check.
            float mayor = 1;
            for (int i = 0; i < 30; ++i) {
                mayor = std::max(mayor, aviso->localScale().x);
                t.nivel.frame();
            }
            EXPECT_EQ(texto->text, "Purchases are not available in this edition.");
            EXPECT_GT(mayor, 1.05f) << "the notice bumps";
            EXPECT_FLOAT_EQ(aviso->localScale().x, 1) << "and settles back";
            EXPECT_EQ(t.save().wallet(), 5) << "nothing is sold";
            EXPECT_NE(w.find("CanvasTiendaItem(Clone)"), nullptr) << "the store stays up";
        }
    }
}

TEST(WeaponShop, AStoreThatRefusesTheWriteKeepsWalletAndWeaponAsTheyWere) {
    storetest::TempDir dir;
    const std::string path = dir.file("save.db");
    {
        // The scope lets go of this store before refuseKey works on the file and the file is
        // opened a second time.
        auto opened = eng::SaveStore::open(path);
        SaveData s(*opened.store);
        s.set(SaveKeys::Tutorial2, 1);
        s.set(SaveKeys::TotalStardusts, 500);
        s.set(SaveKeys::ShopWeapon, "Ball");
    }
    // The file refuses the weapon's key.
    ASSERT_TRUE(storetest::refuseKey(path, "ShopWeapon"));
    Tienda t;
    // The panel has already opened on the store it was built with. Swapping the store doesn't
    // change what it shows, hence the second start below.
    t.nivel.world.system<eng::StoreSystem>().install(eng::SaveStore::open(path).store);
    t.shop->start();  // the panel as it opens on that store: the Ball Gun equipped
    ASSERT_EQ(t.arma(), "Ball");
    t.tap(t.derecha);  // from the Ball Gun to the Spike Gun
    t.tap(t.comprar);
    // HayStardust is false although 500 was enough: it tells whether the purchase went through,
    // not whether the wallet could pay. That is why the stardust store must stay closed here.
    EXPECT_FALSE(t.shop->HayStardust);
    // Payment and weapon have to be saved together or not at all; otherwise a refused weapon would
    // still cost its price.
    EXPECT_EQ(t.save().wallet(), 500) << "the payment went back with the weapon";
    EXPECT_EQ(t.save().get(SaveKeys::ShopWeapon), "Ball");
    EXPECT_FALSE(t.shop->Locked);
    EXPECT_EQ(t.nivel.world.find("CanvasTiendaItem(Clone)"), nullptr) << "the wallet could pay";
}

TEST(WeaponShop, SideGunsAreBoughtOneAtATimeUpToTwoAndCarriedAtOnce) {
    Tienda t([](SaveData& s) {
        sinTutorial(s);
        s.set(SaveKeys::TotalStardusts, 150);
    });
    // The flags fill in order: the first purchase sets ArmaCompl2 alone and the second adds
    // ArmaCompl3, each on the tap itself and not at the next level.
    t.tap(t.bullet);
    EXPECT_EQ(t.save().get(SaveKeys::ShopBullet), 1);
    EXPECT_TRUE(t.nivel.armas->ArmaCompl2);
    EXPECT_FALSE(t.nivel.armas->ArmaCompl3);
    EXPECT_TRUE(t.nivel.compl_->enabled()) << "the side-gun sprite shows";
    t.tap(t.bullet);
    EXPECT_EQ(t.save().get(SaveKeys::ShopBullet), 2);
    EXPECT_TRUE(t.nivel.armas->ArmaCompl3);
    EXPECT_EQ(t.save().wallet(), 150 - 2 * kPrecioBullet);
    // At two the tap must change neither the count nor the wallet.
    t.tap(t.bullet);
    EXPECT_EQ(t.save().get(SaveKeys::ShopBullet), 2) << "two at most";
    EXPECT_EQ(t.save().wallet(), 150 - 2 * kPrecioBullet);
}

TEST(WeaponShop, TheSpareHeartFillsTheFirstHeartLostOnce) {
    Tienda t([](SaveData& s) {
        sinTutorial(s);
        // Exactly one heart's price, so the wallet reads 0 after the first tap.
        s.set(SaveKeys::TotalStardusts, kPrecioCorazon);
    });
    t.tap(t.corazon);
    EXPECT_EQ(t.save().get(SaveKeys::ShopCorazon), 1);
    EXPECT_EQ(t.save().wallet(), 0);
    t.tap(t.corazon);
    EXPECT_EQ(t.save().wallet(), 0) << "one spare heart at a time";
    DibujadorCorazones* h = t.nivel.hearts;
    h->QuitarCorazon(true);
    // Indice goes up by one for the heart lost. The refill needs frames to happen, so it still
    // reads 1 here and 0 only after the run.
    EXPECT_EQ(h->Indice, 1);
    t.nivel.run(2);
    EXPECT_EQ(h->Indice, 0) << "the spare heart filled it";
    EXPECT_EQ(t.save().get(SaveKeys::ShopCorazon), 0) << "and is used up";
    // ShopCorazon is back at 0, so this second loss has nothing to fill it and Indice stays at 1.
    h->QuitarCorazon(true);
    t.nivel.run(2);
    EXPECT_EQ(h->Indice, 1);
}

TEST(ShopTutorial, WhileItRunsTheFirstPurchaseIsAFreeTripleGunAndEachStepOpensOneControl) {
    // Tutorial2 is left unset, so the tutorial runs. 40 is below the Triple Gun's 150, so getting
    // the gun proves that it was free.
    Tienda t([](SaveData& s) { s.set(SaveKeys::TotalStardusts, 40); });
    t.tutorial->ActivarWeapon();
    // Lists the buttons that can be pressed, each followed by a space, and then the arrows
    // showing. The exact match proves that one button and one arrow are open and the rest are not.
    auto abiertos = [&] {
        std::string s;
        for (eng::UiButton* b : {t.comprar, t.bullet, t.corazon, t.mas, t.continuar})
            if (b->interactable) s += b->object().name() + " ";
        for (eng::Object* f : t.flechas)
            if (f->activeSelf()) s += f->name();
        return s;
    };
    EXPECT_EQ(abiertos(), "BotonComprar ArrowWeapon");
    t.tap(t.continuar);  // not open yet: nothing happens
    EXPECT_EQ(t.panel->localPosition().x, 0);

    t.tap(t.derecha);  // whatever is on show
    // The Machine Gun is on show by now, yet the tutorial hands over the Triple Gun and the panel
    // has to move back to it.
    t.tap(t.comprar);
    EXPECT_EQ(t.save().get(SaveKeys::ShopWeapon), "Triple");
    EXPECT_EQ(t.save().wallet(), 40) << "nothing is paid";
    EXPECT_EQ(t.nivel.armas->NumeroDeArma, 1);
    EXPECT_EQ(t.arma(), "Triple") << "the shop shows what it gave";
    EXPECT_TRUE(t.shop->Locked);
    EXPECT_EQ(abiertos(), "BotonBullet ArrowBullet");

    t.tap(t.bullet);
    EXPECT_EQ(t.save().get(SaveKeys::ShopBullet), 1);
    EXPECT_EQ(abiertos(), "BotonCorazon ArrowHeart");
    t.tap(t.corazon);
    EXPECT_EQ(t.save().get(SaveKeys::ShopCorazon), 1);
    EXPECT_EQ(t.save().wallet(), 40);
    EXPECT_EQ(abiertos(), "BotonContinuarTienda ArrowContinue");
    // The key is still missing after all three gifts. Writing it earlier would end the tutorial
    // for a player who never pressed continue.
    EXPECT_FALSE(t.save().has(SaveKeys::Tutorial2));

    t.tap(t.continuar);
    EXPECT_TRUE(t.save().has(SaveKeys::Tutorial2)) << "finished for good";
    for (eng::Object* f : t.flechas) EXPECT_FALSE(f->activeSelf());
    // The panel slides over several frames, so its position is read only after they have run.
    t.nivel.run(0.25);
    EXPECT_EQ(t.panel->localPosition().x, kFuera) << "the panel slid away";
}

TEST(ShopTutorial, TheKeysFocusFollowsTheArrowAndContinueReadsAsWaitingUntilTheLastStep) {
    Tienda t([](SaveData& s) { s.set(SaveKeys::TotalStardusts, 40); });
    // The test supplies this label itself and hands it to the tutorial, so that the fading of the
    // word can be read from its alpha.
    auto* palabra = t.continuar->object().add<eng::TextLabel>();
    t.tutorial->PalabraContinuar = palabra;
    auto& ui = t.nivel.world.system<eng::UiSystem>();
    // The right arrow stays usable during the tutorial, so the focus would have no need to leave
    // it; ActivarWeapon must move it to the control of the first step all the same.
    ui.setFocus(t.derecha);  // the keys were used on an arrow, which stays free
    t.tutorial->ActivarWeapon();
    // Each step by Enter alone: the focus is on the control the arrow points at.
    using P = Tutorial2::Paso;
    // The step before shows that escape did nothing, and the step after that Enter pressed the
    // right control. Each row's despues is the next row's antes, so the rows can't be reordered.
    struct Paso { eng::UiButton* senalado; P antes, despues; };
    for (Paso p : {Paso{t.comprar, P::Weapon, P::Bullet}, Paso{t.bullet, P::Bullet, P::Heart},
                   Paso{t.corazon, P::Heart, P::Terminar}}) {
        EXPECT_EQ(ui.focused(), p.senalado);
        EXPECT_TRUE(ui.focusShown());
        EXPECT_FALSE(t.continuar->interactable);
        EXPECT_LT(palabra->color.a, 1) << "continue and its word show as waiting";
        t.tecla("escape");  // not yet: the shop stays
        EXPECT_EQ(t.tutorial->paso(), p.antes);
        EXPECT_EQ(t.panel->localPosition().x, 0);
        t.tecla("return");
        EXPECT_EQ(t.tutorial->paso(), p.despues);
    }
    // The loop ends on Terminar, the step where continue itself is open: it gets the focus, and
    // its word returns to full alpha.
    EXPECT_EQ(ui.focused(), t.continuar);
    EXPECT_EQ(palabra->color.a, 1);
    t.tecla("return");
    EXPECT_TRUE(t.save().has(SaveKeys::Tutorial2));
    EXPECT_EQ(palabra->color.a, 1);
    t.nivel.run(0.25);
    EXPECT_EQ(t.panel->localPosition().x, kFuera);
}

TEST(ShopTutorial, EveryLevelStartGivesTheTripleGunAgainUntilItIsFinished) {
    // With "Triple" already saved the shop would normally block the button. The tutorial must sell
    // it all the same, or its first step could never be passed.
    for (const char* antes : {"none", "Triple", "Machine"}) {
        SCOPED_TRACE(antes);
        Tienda t([&](SaveData& s) {
            s.set(SaveKeys::ShopWeapon, antes);
            s.set(SaveKeys::TotalStardusts, 0);
        });
        t.tutorial->ActivarWeapon();
        t.tap(t.comprar);
        EXPECT_EQ(t.save().get(SaveKeys::ShopWeapon), "Triple");
        EXPECT_EQ(t.tutorial->paso(), Tutorial2::Paso::Bullet);
        // The wallet is empty, which outside the tutorial would open the stardust store.
        EXPECT_EQ(t.nivel.world.find("CanvasTiendaItem(Clone)"), nullptr);
    }
}

TEST(WeaponShop, ContinueSlidesThePanelAwayAndNukoKeepsHisWeapon) {
    Tienda t([](SaveData& s) {
        sinTutorial(s);
        s.set(SaveKeys::TotalStardusts, 200);
    });
    EXPECT_EQ(t.panel->localPosition().x, 0) << "slid in";
    t.tap(t.comprar);  // the Triple Gun, 150
    t.tap(t.continuar);
    t.nivel.run(0.25);
    EXPECT_EQ(t.panel->localPosition().x, kFuera);
    EXPECT_EQ(t.nivel.armas->NumeroDeArma, 1);
    EXPECT_EQ(t.save().wallet(), 50);
}

// The level's start with Nuko's controller under the shop: when "Go" comes, in seconds since
// the level opened (-1: not within `hasta`).
double goEn(Tienda& t, double hasta) {
    // hasta is a point on the world's clock, not a length of time, so callers add their margin to
    // the current time. Started is read before each frame, so a level already under way returns at
    // once.
    while (t.nivel.world.time() < hasta) {
        if (t.nivel.control->Started) return t.nivel.world.time();
        t.nivel.frame();
    }
    return -1;
}

TEST(ShopAtTheStart, TheCountdownWaitsForContinueByTapKeyOrPadAndAReviveNeverWaits) {
    // Continue pressed before the countdown's first 1.5 s leaves it as it always was ("Go" at
    // 4.5 s); pressed later, the 3, 2, 1 begins then. Start (the pause) is no continue.
    struct Case {
        const char* como;  // "tap", or a key or pad button
        double en;         // seconds since the level opened
        // Whether the input counts as continue and so closes the shop.
        bool sigue;
    };
    const Case cases[] = {{"tap", 1.0, true},          {"escape", 1.0, true}, {"pad b", 1.0, true},
                          {"tap", 8.0, true},          {"escape", 8.0, true}, {"pad b", 8.0, true},
                          {"pad start", 2.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.como) + " at " + std::to_string(c.en));
        Tienda t(weapons_test::Options{.conControl = true}, sinTutorial);
        ControlNukoIphone* nuko = t.nivel.control;
        ASSERT_NE(nuko, nullptr);
        // Besides checking that no Go comes, this call runs the level up to the moment of the
        // press.
        EXPECT_EQ(goEn(t, c.en), -1) << "no Go while the shop is open";
        EXPECT_EQ(nuko->Velocidad, 0);
        EXPECT_TRUE(nuko->EsperaPanel);
        // The loop stops at the first frame at or after c.en, so the real time of the press is
        // taken from the clock.
        const double pulsado = t.nivel.world.time();
        if (std::string(c.como) == "tap") t.tap(t.continuar);
        else t.tecla(c.como);
        EXPECT_EQ(t.continuar->get<ContinuarTienda>()->Cerrada, c.sigue);
        if (!c.sigue) {
            // Ten more seconds is well past the 3 that a released countdown would need, so a late
            // start would be caught.
            EXPECT_EQ(goEn(t, pulsado + 10), -1) << "the shop stays, and the countdown waits with it";
            EXPECT_EQ(t.panel->localPosition().x, 0);
            continue;
        }
        const double go = goEn(t, pulsado + 6);
        // Pressed at 1.0, the 1.5 wins and Go comes at 4.5; pressed at 8.0 it comes at about 11.
        // The margin of 0.1 allows for time advancing in whole frames.
        EXPECT_NEAR(go, std::max(pulsado, 1.5) + 3, 0.1);
        // Speed is 0 during the wait and 15 from Go on, so Nuko can't move while the shop is still
        // open.
        EXPECT_EQ(nuko->Velocidad, 15);
        EXPECT_EQ(t.panel->localPosition().x, kFuera) << "slid away";
    }

    // A revive's countdown runs at once, whatever holds the start.
    Tienda t(weapons_test::Options{.conControl = true}, sinTutorial);
    t.tap(t.continuar);
    ASSERT_GT(goEn(t, 6), 0);
    // Go has already come once, so Started is cleared for goEn to see the second one. EsperaPanel
    // is set by hand, so a countdown that heeded it here would never finish.
    t.nivel.control->Started = false;
    t.nivel.control->EsperaPanel = true;
    const double revive = t.nivel.world.time();
    t.nivel.control->ComenzarCuentaAtras(true);
    // The full countdown, 1.5 s and then 3, counts from the call: a revive at 5.0 would give Go at
    // 9.5.
    EXPECT_NEAR(goEn(t, revive + 6), revive + 4.5, 0.1);
}

}  // namespace nuko::shop_test
