// Nuko's hearts: the invulnerability window, healing, death with its panel, the paid revive and
// its blast.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "game/core/BotonRenacer.h"
#include "game/core/Contadores.h"
#include "game/core/Cronometro.h"
#include "game/core/DibujadorCorazones.h"
#include "game/enemies/ManejadoresSalud.h"
#include "game/core/ExplosionRevivir.h"
#include "game/core/LlenarCorazon.h"
#include "game/core/PlayerHealth.h"
#include "game/shared/SaveData.h"
#include "game/pickups/PoolStardust.h"
#include "game/enemies/MotionPaths.h"
#include "game/pickups/MeteoritoDiamante.h"
#include "game/player/ControlNukoIphone.h"
#include "game/progress/AnimarMenu.h"
#include "game/shared/StardustStore.h"
#include "tests/game/game_test_util.h"
#include "tests/temp_content.h"

namespace nuko::hearts_test {

// ---- stand-ins for behaviours that other parts of the game provide

// The stardust store: counts how often it is opened.
class TiendaDePrueba : public eng::Component, public StardustStore {
public:
    // Counts calls instead of keeping a flag, so the price test can tell a single opening from a
    // repeated one.
    int abierta = 0;
    void ActivarTienda() override { ++abierta; }
    ENG_NO_FIELDS(TiendaDePrueba)
};
ENG_REGISTER(TiendaDePrueba);


// A locked boss: the flags the hearts controller's freeze leaves.
class BossDePrueba : public eng::Component, public BossRole {
public:
    bool Lock = false;
    // Has to equal the code set on the hearts controller in the boss test, where both are Boss2.
    BossComportamientoEnum bossCode() const override { return BossComportamientoEnum::Boss2; }
    // Records the call in Lock and also disables the component, so the test can check two separate
    // effects of the freeze.
    void freezeAtDeath() override {
        Lock = true;
        setEnabled(false);
    }
    // Left empty, so Lock and the disabled state stay exactly as the freeze left them.
    void wakeAfterRevive() override {}
    ENG_FIELDS(BossDePrueba, Lock)
};
ENG_REGISTER(BossDePrueba);

namespace {



// A content folder holding the "ReviveAnimation" resource.
class Content : public testing_content::TempContent {
public:
    // The base class sets up the folder first, then this writes the resource into it. Since the
    // fixture declares the content ahead of the world, the file is there when a revive asks for
    // the animation.
    Content() : TempContent("hearts") {
        file("resources/ReviveAnimation.json", R"({"name": "ReviveAnimation", "components": [{"type": "AnimatedSprite",
                 "clips": [{"name": "revive", "frames": ["particle_spark"], "loop": false}]}]})");
    }
};

// Fixture with a hearts controller wired by hand to Nuko, the sounds, the filter and the three
// panel groups. Googletest builds a new one for each test, so saves, hearts and time scale never
// carry over between tests or parameter cases.
class Corazones : public ::testing::Test {
protected:
    // Declaration order matters: the world is built from this folder's root, and the save is built
    // on the world.
    Content content;
    eng::World world{content.root()};
    SaveData save{world};
    DibujadorCorazones* hearts = nullptr;
    eng::Object* nuko = nullptr;
    eng::AudioHighPassFilter* filtro = nullptr;
    eng::ParticleEmitter* jet = nullptr;
    eng::Object* camaraEstadisticas = nullptr;
    eng::Object* resucitar = nullptr;
    eng::Object* pausa = nullptr;
    eng::Object* fin = nullptr;
    std::vector<eng::UiImage*> imagenes;  // full, empty, full, empty, full, empty

    void SetUp() override {
        world.system<eng::AudioSystem>().open(true);
        eng::Object* camara = world.createObject("CamaraNuko");
        camara->add<eng::Camera>();
        filtro = camara->add<eng::AudioHighPassFilter>();
        filtro->setEnabled(false);
        nuko = world.createObject("Nuko");
        nuko->setTag("Player");
        nuko->setPosition({3, 1, 0});
        nuko->add<eng::SpriteRenderer>()->sprite = eng::SpriteRef("nuko_walk_1");
        jet = world.createObject("JetPackAnim")->add<eng::ParticleEmitter>();
        // The pause image and the weapon sprite are found again by name in the death test, which
        // expects both to be hidden.
        world.createObject("Pause")->add<eng::UiImage>();
        world.createObject("ArmaNukoMano")->add<eng::SpriteRenderer>();
        camaraEstadisticas = world.createObject("Resultados");
        // Parked at x = 20; the death test expects the slide to end at x = -8.
        camaraEstadisticas->setLocalPosition({20, 0, 0});
        camaraEstadisticas->add<AnimarMenu>();
        resucitar = world.createObject("Resucitar");
        pausa = world.createObject("Pausa");
        fin = world.createObject("Fin");

        eng::Object* o = world.createObject("DibujadorCorazones");
        // Kept inactive until the heart slots, sounds and panel groups are filled in, so nothing
        // the controller does on activation can meet missing references.
        o->setActive(false);
        hearts = o->add<DibujadorCorazones>();
        // Each slot receives its full image first and its empty image second. The same order goes
        // into imagenes, so heart i has its images at 2*i and 2*i + 1, which shown() relies on.
        for (auto* slot : {&hearts->Corazon1, &hearts->Corazon2, &hearts->Corazon3})
            for (bool lleno : {true, false}) {
                auto* img = world.createObject(lleno ? "Lleno" : "Vacio")->add<eng::UiImage>();
                // Full images start on and empty ones off, which reads as "FFF".
                img->setEnabled(lleno);
                imagenes.push_back(img);
                slot->emplace_back(img);
            }
        hearts->HitSound = eng::ClipRef("hurt");
        hearts->LifeSound = eng::ClipRef("heart");
        hearts->DieSound = eng::ClipRef("die");
        hearts->CamaraEstadisticas = camaraEstadisticas;
        hearts->ObjetosResucitar = resucitar;
        hearts->ObjetosPausa = pausa;
        hearts->ObjetosFin = fin;
        o->setActive(true);
    }

    void run(double seconds) { game_test::correr(world, seconds); }
    // A running total since the audio system was opened. Tests that use a sound more than once
    // take the value beforehand and compare the difference.
    int played(const char* clip) { return world.system<eng::AudioSystem>().engine().playCounts()[clip]; }
    // The hearts as shown: F full, E empty, ? both or neither.
    std::string shown() const {
        // Builds one letter per heart in slot order. Hearts empty from the last slot backwards, so
        // one hit gives "FFE" and two give "FEE". A '?' makes a half-finished switch of the two
        // images fail the comparison.
        std::string s;
        for (int i = 0; i < 3; ++i) {
            bool f = imagenes[2 * i]->enabled(), e = imagenes[2 * i + 1]->enabled();
            s += f && !e ? 'F' : (!f && e ? 'E' : '?');
        }
        return s;
    }
    // A hit that lands, then the end of its window.
    void hit() {
        hearts->QuitarCorazon(true);
        // The invulnerability window ends between 1.3 s and 1.4 s of game time. After a fatal hit
        // the game runs at half speed, so the same call then covers only 0.7 s of game time.
        run(1.4);
    }
    bool nukoShown() const { return nuko->get<eng::SpriteRenderer>()->enabled(); }
};

TEST_F(Corazones, TwoEnemiesInOneFrameCostOneHeartAndTheWindowRunsOnGameTime) {
    EXPECT_EQ(shown(), "FFF");
    hearts->QuitarCorazon(true);
    // Called in the same frame as the first hit, so it falls inside the window and must change
    // neither the hearts nor the sound count.
    hearts->QuitarCorazon(true);
    EXPECT_EQ(hearts->Indice, 1);
    EXPECT_EQ(shown(), "FFE");
    EXPECT_EQ(played("hurt"), 1);
    EXPECT_TRUE(hearts->SignoCorazon);

    // With the time scale at 0 the window must not advance. If it ran on real time, these three
    // seconds would end it and the next hit would land.
    world.setTimeScale(0);
    run(3);
    world.setTimeScale(1);
    run(1.3);
    hearts->QuitarCorazon(true);
    EXPECT_EQ(hearts->Indice, 1) << "1.3 s of game time into the window, the paused 3 s not counting";
    // Completes 1.4 s of game time, which is past the window, so the following hit counts again.
    run(0.1);
    hearts->QuitarCorazon(true);
    EXPECT_EQ(hearts->Indice, 2);
    EXPECT_EQ(shown(), "FEE");
}

TEST_F(Corazones, PickupInsideTheWindowRestoresAndAtThreeHeartsOnlySounds) {
    PoolStardust* pool = nullptr;
    {
        eng::Object* plantilla = world.createObject("Destello");
        // Both the burst template and the pool object are inactive while the pool is set up; the
        // pool is switched on only after it has its template.
        plantilla->setActive(false);
        eng::Object* o = world.createObject("PoolMuerteStardust");
        o->setActive(false);
        pool = o->add<PoolStardust>();
        pool->Explosion = plantilla;
        o->setActive(true);
    }
    // Nuko needs a collider of his own for the pickup's trigger to notice him.
    nuko->add<eng::BoxCollider>();
    // Creates a heart pickup at the given x, on Nuko's height of y = 1, so that moving him along x
    // is enough to touch it.
    auto pickupAt = [&](float x) {
        eng::Object* p = world.createObject("Corazon");
        p->setPosition({x, 1, 0});
        p->add<eng::BoxCollider>()->isTrigger = true;
        p->add<LlenarCorazon>();
        return p;
    };
    struct Case { int golpes; std::string antes, despues; };
    float x = 10;
    // The first case takes one hit and gets the heart back: Indice goes from 0 to 1 and returns to
    // 0. The second starts with full hearts, where Indice must stay at 0 and not drop below it,
    // yet the sound, the burst and the removal still happen.
    for (Case c : {Case{1, "FFE", "FFF"}, Case{0, "FFF", "FFF"}}) {
        for (int i = 0; i < c.golpes; ++i) hearts->QuitarCorazon(true);
        ASSERT_EQ(shown(), c.antes);
        // Sounds and bursts add up over both cases, so each case compares against the values read
        // here.
        int hurt = played("hurt"), life = played("heart"), bursts = pool->ExplosionPool->GetActiveCount();
        // An ObjectRef turns false once its object is destroyed, which lets the test ask about the
        // pickup afterwards without touching a dead pointer.
        eng::ObjectRef pickup = pickupAt(x);
        // The pickup exists for a moment away from Nuko first; the contact then comes from his
        // move, not from being created on top of him.
        run(0.05);
        nuko->setPosition({x, 1, 0});  // runs into it, inside the window of the hit above
        run(0.05);
        EXPECT_EQ(shown(), c.despues) << c.golpes;
        EXPECT_EQ(hearts->Indice, 0);
        EXPECT_EQ(played("heart"), life + 1);
        EXPECT_EQ(played("hurt"), hurt);
        EXPECT_EQ(pool->ExplosionPool->GetActiveCount(), bursts + 1) << "a burst where the pickup was";
        EXPECT_FALSE(pickup) << "the pickup is gone";
        // Moves the next pickup 10 units further on, clear of the place where Nuko now stands.
        x += 10;
        run(1.4);
    }
}

TEST_F(Corazones, ThirdHeartWithNukoInmuneDiesAndThePanelFollowsAfterSlowMotion) {
    // With this flag stored as 1, losing the third heart kills. The next test leaves it unset and
    // survives the same three hits.
    save.set(SaveKeys::NukoInmune, 1);
    // Any value other than "none" will do here; it makes visible that dying clears the equipped
    // weapon.
    save.set(SaveKeys::ShopWeapon, "Triple");
    hit();
    hit();
    // Calls the controller directly instead of hit(), because the checks below look at the state
    // right after the blow, before any time passes.
    hearts->QuitarCorazon(true);
    EXPECT_EQ(shown(), "EEE");
    EXPECT_EQ(hearts->Indice, 3);
    EXPECT_EQ(played("die"), 1);
    EXPECT_EQ(save.get(SaveKeys::ShopWeapon), "none");
    EXPECT_FLOAT_EQ(world.timeScale(), 0.5f);
    EXPECT_FALSE(nukoShown());
    EXPECT_FALSE(jet->emitting);
    EXPECT_FALSE(world.find("Pause")->get<eng::UiImage>()->enabled());
    EXPECT_FALSE(world.find("ArmaNukoMano")->get<eng::SpriteRenderer>()->enabled());
    EXPECT_FALSE(camaraEstadisticas->activeSelf());

    run(1.35);  // 0.675 s of game time
    EXPECT_FALSE(camaraEstadisticas->activeSelf());
    // Now 1.45 s of real time, or 0.725 s of game time, have passed, so the 0.7 s delay is over.
    run(0.1);
    EXPECT_TRUE(camaraEstadisticas->activeSelf()) << "0.7 s of game time, 1.4 s of real time";
    EXPECT_TRUE(resucitar->activeSelf());
    EXPECT_FALSE(pausa->activeSelf());
    EXPECT_FALSE(fin->activeSelf());
    EXPECT_EQ(world.timeScale(), 0);
    EXPECT_TRUE(filtro->enabled());

    run(1.05);  // the game stands still; the panel and the filter move on real time
    EXPECT_FLOAT_EQ(camaraEstadisticas->localPosition().x, -8);
    EXPECT_FLOAT_EQ(filtro->cutoffFrequency, 3000);
    EXPECT_FLOAT_EQ(filtro->highpassResonanceQ, 5);
}

TEST_F(Corazones, ThirdHeartWithoutNukoInmuneIsNotFatalAndTheExcessIsPaidBackFirst) {
    hit();
    hit();
    hit();
    EXPECT_EQ(hearts->Indice, 3);
    EXPECT_EQ(shown(), "FEE") << "the display stays at one heart";
    // A fourth hit shows that Indice keeps counting beyond the three hearts while the display does
    // not go below one.
    hit();
    EXPECT_EQ(hearts->Indice, 4);
    EXPECT_EQ(played("die"), 0);
    EXPECT_EQ(world.timeScale(), 1);
    struct Step { int indice; std::string shown; };
    // Healing lowers Indice by one each time and the display follows only once the excess is gone:
    // 4 to 3 and 3 to 2 still show one heart, 1 shows two, 0 shows three. A further heal at 0
    // changes nothing.
    for (Step s : {Step{3, "FEE"}, Step{2, "FEE"}, Step{1, "FFE"}, Step{0, "FFF"}, Step{0, "FFF"}}) {
        hearts->LlenarCorazon();
        EXPECT_EQ(hearts->Indice, s.indice);
        EXPECT_EQ(shown(), s.shown) << s.indice;
    }
}

TEST_F(Corazones, DeathStopsThePlayerControllerAndTheReviveRunsItsCountdownAgain) {
    nuko->add<ControlNukoIphone>();
    auto* control = nuko->get<ControlNukoIphone>();
    // Long enough for the opening countdown to finish; otherwise the flag seen after the revive
    // could be left over from the start.
    run(6);
    ASSERT_FALSE(control->IsCountDown) << "the opening countdown is over";
    hearts->Dead();
    EXPECT_FALSE(control->enabled());
    // At half speed this is 0.75 s of game time, enough for the death panel to open before the
    // revive is asked for.
    run(1.5);
    // The countdown flag is checked without running a frame, so Revive() has to restart the
    // controller's countdown by itself.
    hearts->Revive();
    EXPECT_TRUE(control->IsCountDown);
}

// ---- the revive

struct ReviveCase {
    // The label of the case. It appears in failure messages and also becomes the test's name
    // suffix.
    const char* muerte;
    int golpes;       // hits taken first
    bool porCorazones;  // the last heart kills; otherwise Dead() comes from elsewhere
    int suelo;        // SueloMundo4 at death
    std::string shown;  // after the revive
    float dy;         // Nuko's move at the revive
};

// Googletest finds this overload through the argument's namespace and prints the label instead of
// the raw bytes of the struct.
void PrintTo(const ReviveCase& c, std::ostream* os) { *os << c.muerte; }

class CorazonesRevive : public Corazones, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(CorazonesRevive, OneHeartBackNeverMoreThanThree) {
    const ReviveCase& c = GetParam();
    save.set(SaveKeys::NukoInmune, 1);
    // For the case that dies by hearts, the last of these three hits is the fatal one. In the
    // other cases the hits only set the heart count before Dead() is called.
    for (int i = 0; i < c.golpes; ++i) hit();
    if (!c.porCorazones) {
        // Set just before the death, since the revive uses it to choose the direction of the move:
        // 2 moves Nuko down by 4, 1 moves him up by 4, and 0 leaves him where he is.
        hearts->SueloMundo4 = c.suelo;
        hearts->Dead();
    }
    run(1.5);
    ASSERT_EQ(world.timeScale(), 0) << "the death panel";
    // Puts Nuko at a known place with z = 2. When a kill zone moves him, z has to come back to 0,
    // which would go unseen had it been 0 already.
    nuko->setPosition({3, 1, 2});

    hearts->Revive();
    EXPECT_FLOAT_EQ(nuko->position().y, 1 + c.dy);
    if (c.dy != 0) {
        EXPECT_EQ(nuko->position().z, 0);
    }
    // Must be cleared by the revive, or a later death away from the kill zones would move Nuko
    // again.
    EXPECT_EQ(hearts->SueloMundo4, 0);
    EXPECT_FLOAT_EQ(world.timeScale(), 0.5f);
    // Found by the name given to a copy of the resource. The reference is kept so that the test
    // can later see the copy destroyed.
    eng::ObjectRef animacion = world.find("ReviveAnimation(Clone)");
    ASSERT_TRUE(animacion);
    EXPECT_FLOAT_EQ(animacion->position().x, 3);

    run(1.45);  // 0.7 s of game time at half speed
    EXPECT_EQ(world.timeScale(), 1);
    EXPECT_TRUE(nukoShown());
    EXPECT_FALSE(animacion);
    EXPECT_EQ(shown(), c.shown);
    EXPECT_FALSE(hearts->HitNuko) << "a fresh window";
    // Makes 2.0 s of real time since the revive. Slow motion takes about 1.4 s of it and the
    // sound's return 0.5 s more, so both are done.
    run(0.55);  // the sound opens up again over 0.5 s of real time
    EXPECT_FLOAT_EQ(filtro->cutoffFrequency, 10);
    EXPECT_FLOAT_EQ(filtro->highpassResonanceQ, 1);

    EXPECT_FALSE(camaraEstadisticas->activeSelf()) << "the whole panel has left";
    // Only this case comes back with a single heart, so only here would one unprotected hit show
    // at once as "EEE".
    if (c.porCorazones) {
        run(0.85);
        hearts->QuitarCorazon(true);
        EXPECT_EQ(shown(), c.shown) << "protected for a while after coming back";
        // Outlasts the protection, so the next hit is a real one. With the flag still stored it
        // kills, which brings the death sound to two plays: the first death and this one.
        run(3);
        EXPECT_FALSE(hearts->Protegido);
        EXPECT_TRUE(nukoShown()) << "he no longer blinks";
        hearts->QuitarCorazon(true);
        EXPECT_EQ(shown(), "EEE") << "one more hit is fatal";
        EXPECT_EQ(played("die"), 2);
    }
}

// The expected displays follow one rule, one heart back with a limit of three: none left gives
// "FEE", one gives "FFE", and both two and three give "FFF".
INSTANTIATE_TEST_SUITE_P(
    Muertes, CorazonesRevive,
    ::testing::Values(ReviveCase{"hearts", 3, true, 0, "FEE", 0}, ReviveCase{"timer at three hearts", 0, false, 0, "FFF", 0},
                      ReviveCase{"top kill zone at two hearts", 1, false, 2, "FFF", -4},
                      ReviveCase{"bottom kill zone at one heart", 2, false, 1, "FFE", 4}),
    [](const auto& info) {
        std::string n = info.param.muerte;
        // Test names may hold only letters, digits and underscores, so "timer at three hearts"
        // becomes "timer_at_three_hearts". The cast is needed because std::isalnum is undefined
        // for negative char values.
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// ---- the revive button

struct PriceCase {
    int cartera;
    // This list and tienda run in parallel, one entry per tap, and the length of carteras sets how
    // many taps the test makes.
    std::vector<int> carteras;  // the wallet after each tap
    std::vector<bool> tienda;   // whether each tap opened the store instead
};

void PrintTo(const PriceCase& c, std::ostream* os) { *os << "wallet " << c.cartera; }

class BotonRenacerPrecio : public Corazones, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(BotonRenacerPrecio, FiftyThenDoubleAndTheStoreWhenTheWalletIsShort) {
    const PriceCase& c = GetParam();
    save.set(SaveKeys::PrimerosStardusts, 1);  // a wallet seeded long ago
    save.set(SaveKeys::TotalStardusts, c.cartera);
    auto* tienda = world.createObject("Tienda")->add<TiendaDePrueba>();
    auto* wallet = world.createObject("Cartera")->add<eng::TextLabel>();
    wallet->object().add<ContadorStardust>();
    // The button sits two levels below the revive group, so it can be used only while the death
    // panel shows that group.
    eng::Object* grupo = world.createObject("Grupo", resucitar);
    eng::Object* boton = world.createObject("Renacer", grupo);
    boton->add<eng::UiButton>();
    auto* precio = world.createObject("Precio")->add<eng::TextLabel>();
    auto* renacer = boton->add<BotonRenacer>();
    renacer->LabelStardust = precio;
    // Gives the button and the labels a moment to start, after which the first price has to be on
    // the label already.
    run(0.05);
    EXPECT_EQ(precio->text, "50");

    // The expected price and store count, kept by the test itself and compared with the button
    // after each tap.
    int price = 50, abierta = 0;
    for (std::size_t i = 0; i < c.carteras.size(); ++i) {
        // Every tap needs a death of its own, because paying closes the revive group; the wait
        // then lets the panel open again.
        hearts->Dead();
        run(1.5);
        ASSERT_TRUE(resucitar->activeInHierarchy());
        boton->get<eng::UiButton>()->click();
        EXPECT_EQ(save.wallet(), c.carteras[i]) << "tap " << i;
        EXPECT_EQ(renacer->HayStardust, !c.tienda[i]);
        if (c.tienda[i]) ++abierta;
        EXPECT_EQ(tienda->abierta, abierta) << "tap " << i;
        // The price doubles only after a paid revive. A tap that opens the store must leave it
        // unchanged.
        if (!c.tienda[i]) price *= 2;
        EXPECT_EQ(renacer->PrecioStardust, price);
        EXPECT_EQ(precio->text, std::to_string(price));
        EXPECT_EQ(resucitar->activeSelf(), c.tienda[i]) << "the revive panel goes once paid";
        if (!c.tienda[i]) {
            EXPECT_EQ(wallet->text, std::to_string(c.carteras[i])) << "wallet counters refreshed";
            EXPECT_TRUE(world.find("Pause")->get<eng::UiImage>()->enabled());
        }
        // The time scale shows which path was taken: 0 means the death panel still holds the game,
        // 0.5 means the revive's slow motion has begun.
        EXPECT_EQ(world.timeScale(), c.tienda[i] ? 0.f : 0.5f) << "the revive starts only when paid";
        // After a payment this gives 0.75 s of game time, enough for the slow motion to end before
        // the next death.
        run(1.5);
    }
}

// With 350 the taps cost 50, 100 and 200, leaving 300, 200 and 0, so a wallet that matches the
// price exactly is enough. With 149 the first tap leaves 99, one short of 100, and the second
// opens the store. With 49 the first tap already does.
INSTANTIATE_TEST_SUITE_P(Carteras, BotonRenacerPrecio,
                         ::testing::Values(PriceCase{350, {300, 200, 0}, {false, false, false}},
                                           PriceCase{149, {99, 99}, {false, true}}, PriceCase{49, {49}, {true}}),
                         [](const auto& info) { return "wallet" + std::to_string(info.param.cartera); });

// ---- the revive blast

TEST_F(Corazones, BlastHurtsWhatCameOnScreenAndClearsEveryEnemyShot) {
    // Makes an object whose on-screen flag is set by hand. The second parameter decides whether
    // the blast counts it as seen, and the third tells the blast which kind of handler the object
    // carries.
    auto enemy = [&](const char* name, bool visto, ScriptAdjuntoEnum s) {
        eng::Object* o = world.createObject(name);
        o->add<eng::SpriteRenderer>()->sprite = eng::SpriteRef("enemy_bit_1");
        auto* e = o->add<ExplosionRevivir>();
        e->EnPantalla = visto;
        e->ScriptAdjunto = s;
        return o;
    };
    auto* visto = enemy("Visto", true, ScriptAdjuntoEnum::ManejadorSaludBibop)->add<ManejadorSaludBibop>();
    auto* oculto = enemy("Oculto", false, ScriptAdjuntoEnum::ManejadorSaludBibop)->add<ManejadorSaludBibop>();
    // Both start well above the blast's damage, so the enemy on screen survives and its exact loss
    // can be read.
    visto->Salud = oculto->Salud = 1000;
    oculto->object().setPosition({5000, 0, 0});  // out of every camera's sight
    // A path meteor's curve mover and a drifting diamond meteor.
    auto* curva = enemy("Meteoro", true, ScriptAdjuntoEnum::Meteorito)->add<HermiteTween>();
    // Carries no ExplosionRevivir of its own, so it is stopped as part of the revive and not
    // through the on-screen test. It is marked as started so that the stop can be seen.
    auto* diamante = world.createObject("Diamante")->add<MeteoritoDiamante>();
    diamante->Started = true;
    std::vector<eng::ObjectRef> disparos;
    for (int i = 0; i < 3; ++i) {
        eng::Object* d = world.createObject("Disparo");
        // The tag is all that marks these plain objects as enemy shots; they have no component of
        // their own.
        d->setTag("ArmaEnemigo");
        disparos.emplace_back(d);
    }

    hearts->Dead();
    run(1.5);
    hearts->Revive();
    // Read before any frame runs, so the damage has to be dealt inside Revive().
    EXPECT_EQ(visto->Salud, 900) << "the blast deals 100";
    EXPECT_EQ(oculto->Salud, 1000) << "never on screen";
    // The shots are checked after a short run instead of at once, which leaves room for objects to
    // be removed at the end of a frame.
    run(0.05);
    for (auto& d : disparos) EXPECT_FALSE(d) << "every enemy shot is gone";
    EXPECT_TRUE(curva->IsRevivir);
    EXPECT_FALSE(diamante->Started);
    // Real time since the revive is now 4.55 s. The first 1.4 s at half speed give 0.7 s, and the
    // remaining 3.15 s at full speed bring the total to 3.85 s.
    run(4.5);  // 3.85 s of game time since the revive
    EXPECT_TRUE(curva->IsRevivir);
    // Raises the total to 4.15 s of game time, past the 4 s hold.
    run(0.3);
    EXPECT_FALSE(curva->IsRevivir) << "4 s of game time later";
}

TEST_F(Corazones, BlastWithNothingOnScreenLeavesTheShots) {
    auto* e = world.createObject("Oculto")->add<ExplosionRevivir>();
    // No health handler is attached to this object, so clearing the shots must not depend on
    // finding one for a meteor.
    e->ScriptAdjunto = ScriptAdjuntoEnum::ManejadorSaludMeteorito;
    eng::Object* d = world.createObject("Disparo");
    d->setTag("ArmaEnemigo");
    eng::ObjectRef disparo = d;
    e->ActivarMuerte();
    run(0.05);
    EXPECT_TRUE(disparo);
    // The same object is used again with only this flag changed, so the flag alone explains why
    // the shot now disappears.
    e->EnPantalla = true;
    e->ActivarMuerte();
    run(0.05);
    EXPECT_FALSE(disparo) << "a meteor on screen clears the shots without being hurt";
}

TEST_F(Corazones, BossLevelDeathStopsTheTimerAndLocksTheBoss) {
    auto* crono = world.createObject("LabelCrono")->add<Cronometro>();
    auto* boss = world.createObject("BOSS2")->add<BossDePrueba>();
    hearts->IsBoss = true;
    hearts->BossComportamiento = BossComportamientoEnum::Boss2;
    // Lets the timer and the boss run briefly before the death, so that the checks concern objects
    // already in play.
    run(0.05);
    hearts->Dead();
    // Checked with no frame after Dead(): the timer's repeating call is cancelled and the boss
    // frozen within the call.
    EXPECT_FALSE(crono->isInvoking("Countdown"));
    EXPECT_TRUE(boss->Lock);
    EXPECT_FALSE(boss->enabled());
}

TEST(CorazonesDatos, EnumsReadByNameOrNumberAndRefuseOthersClearly) {
    eng::World world;
    auto* e = world.createObject("Enemigo")->add<ExplosionRevivir>();
    auto* h = world.createObject("Corazones")->add<DibujadorCorazones>();
    struct Case { eng::Json adjunto; ScriptAdjuntoEnum esperado; eng::Json boss; BossComportamientoEnum jefe; };
    // Each case mixes the two accepted forms. Names are matched as written, while the numbers 8, 5
    // and 0 must lead to ManejadorSaludEnemigo_C, Boss5 and none.
    for (const Case& c : {Case{"Meteorito", ScriptAdjuntoEnum::Meteorito, "Boss4", BossComportamientoEnum::Boss4},
                          Case{8, ScriptAdjuntoEnum::ManejadorSaludEnemigo_C, 5, BossComportamientoEnum::Boss5},
                          Case{"ManejadorBoss1", ScriptAdjuntoEnum::ManejadorBoss1, 0, BossComportamientoEnum::none}}) {
        e->classInfo()->readFields({{"ScriptAdjunto", c.adjunto}}, *e);
        h->classInfo()->readFields({{"BossComportamiento", c.boss}}, *h);
        EXPECT_EQ(e->ScriptAdjunto, c.esperado) << c.adjunto;
        EXPECT_EQ(h->BossComportamiento, c.jefe) << c.boss;
    }
    // Three kinds of refusal: a name that does not exist, a number one past the last, and a
    // boolean, which must not be read as the number 1.
    for (eng::Json bad : {eng::Json("Boss6"), eng::Json(6), eng::Json(true)}) {
        try {
            h->classInfo()->readFields({{"BossComportamiento", bad}}, *h);
            // Reached only when the bad value was accepted. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << bad << " was taken";
        } catch (const eng::DataError& err) {
            // The message has to name the last valid entry and the number range, so that whoever
            // edits the data can see what is allowed.
            EXPECT_NE(std::string(err.what()).find("\"Boss5\" (or its number 0..5)"), std::string::npos) << err.what();
        }
    }
    // Two values name their handler class differently.
    EXPECT_EQ(manejadorSaludDe(ScriptAdjuntoEnum::ManejadorSaludFloabit), "ManejadorSaludFloaBit");
    EXPECT_EQ(manejadorSaludDe(ScriptAdjuntoEnum::ManejadorSaludEnemigo_C), "ManejadorSaludEnemigoC");
}

TEST(PlayerHealth, ClampsAndMeasuresTheBar) {
    struct Case { int max, cur; int maxAfter, curAfter; float length; };
    // The bar length is 640 * current / maximum: 50 of 200 gives 160. For a maximum of 0 and a
    // current value of 50, the maximum has to be raised to 1 before the current value is limited
    // to it; the other order would leave 0 and an empty bar.
    for (Case c : {Case{100, 150, 100, 100, 640}, Case{100, -5, 100, 0, 0}, Case{0, 50, 1, 1, 640}, Case{200, 50, 200, 50, 160}}) {
        eng::World world;
        auto* h = world.createObject("Salud")->add<PlayerHealth>();
        h->maxHealth = c.max;
        h->curHealth = c.cur;
        // Clamping and measuring happen during the frame, so values assigned from outside are
        // corrected only once a frame has run.
        world.frame(1 / 60.f);
        EXPECT_EQ(h->maxHealth, c.maxAfter) << c.max << " " << c.cur;
        EXPECT_EQ(h->curHealth, c.curAfter) << c.max << " " << c.cur;
        EXPECT_FLOAT_EQ(h->healthBarLength, c.length) << c.max << " " << c.cur;
    }
}

}  // namespace
}  // namespace nuko::hearts_test
