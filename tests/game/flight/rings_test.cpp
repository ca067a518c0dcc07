// The rings of the flight stages (the star in the save store, the award, the lit ring, the
// results' ring number, the refill and the boost with its immunity), the star award itself, the
// speed pickup and the stardust-group switch.
#include <gtest/gtest.h>

#include "engine/render/particles.h"
#include "game/effects/RandomizeColorSprite.h"
#include "game/flight/AroNuevointerludio.h"
#include "game/flight/DesactivarAro.h"
#include "game/flight/ItemVelocidadNave.h"
#include "game/flight/MeteoritoEspacio.h"
#include "game/progress/EstadisticaBonus.h"
#include "tests/game/flight/flight_test_util.h"

namespace nuko::flight_test {
namespace {

// Flies a ship along a straight line through rings, meteors and pickups placed ahead of it, and
// checks what each contact leaves in the save store, the fuel bar, the results and the ship's
// speed. Each test builds its own Vuelo and brings it to Go before placing anything, since until
// then the ship does not move. Contacts come from flying: a test sets an object a distance ahead,
// runs frames until a flag on its component turns true, then runs stretches of time and compares
// speeds with the ramps it expects. The later tests call the star award directly, or watch the
// speed pickup and the group switch in the same way.
class Aros : public ::testing::Test {
protected:
    Vuelo v{true, 8};
    struct Aro {
        eng::Object* object;
        AroNuevointerludio* ring;
        eng::SpriteRenderer *left, *right, *leftLit, *rightLit, *aura;
        RandomizeColorSprite* color;
    };

    void SetUp() override {
        v.go();
        // Half a bar leaves room both ways: at a full bar a ring's refill would be cut off at the
        // maximum and could not be measured.
        v.slider->setValue(0.5f);
    }

    // Builds a ring with the pieces the component refers to and activates it last, so that the
    // component starts with its fields already filled in. The distance counts from where the ship
    // is at the call, not from the start of the stage.
    Aro ring(int number, float dx) {
        Aro a{};
        a.object = v.ahead("Aro", dx, 1.5f);
        auto half = [&](const char* name) {
            auto* s = v.world.createObject(name, a.object)->add<eng::SpriteRenderer>();
            return s;
        };
        a.left = a.object->add<eng::SpriteRenderer>();
        a.right = half("Derecha");
        a.leftLit = half("IzquierdaL");
        a.rightLit = half("DerechaL");
        a.aura = half("Aura");
        a.color = a.object->add<RandomizeColorSprite>();
        // Switched off by hand, so that finding it enabled later shows the ring did it.
        a.color->setEnabled(false);
        a.ring = a.object->add<AroNuevointerludio>();
        a.ring->NumeroEstrella = number;
        a.ring->AroIzquierda = a.left;
        a.ring->AroDerecha = a.right;
        a.ring->AroIzquierdaL = a.leftLit;
        a.ring->AroDerechaL = a.rightLit;
        a.ring->Aura = a.aura;
        a.ring->ScriptColor = a.color;
        a.ring->ClipAro = eng::ClipRef("star");
        v.world.activateNew(a.object);
        return a;
    }
    // Flies on until the ring has been passed (the ship at 8 per second).
    void pass(const Aro& a) {
        // Stops on the very frame the ring reacts, so times measured after pass() count from the
        // contact. The 300 frames only keep a missed ring from looping forever.
        for (int i = 0; i < 300 && !a.ring->ComienzaAro; ++i) v.frame();
        // A failed ASSERT in a helper leaves the helper, not the test that called it; the test
        // runs on and its own checks fail as well.
        ASSERT_TRUE(a.ring->ComienzaAro);
    }
};

// Follows one ring through its whole sequence. The store starts at 4 and not at 0, so that 5
// proves an addition, and the ring has number 2, so that the results' 2 cannot be mistaken for a
// count of rings passed.
TEST_F(Aros, ARingCountsAStarLightsRefillsMarksTheResultsAndBoosts) {
    v.save.set(SaveKeys::TotalEstrellas, 4);
    Aro a = ring(2, 3);
    EXPECT_FALSE(a.leftLit->enabled());
    EXPECT_FALSE(a.rightLit->enabled());
    const float fuel = v.slider->value;
    pass(a);

    EXPECT_EQ(v.save.get(SaveKeys::TotalEstrellas), 5);
    EXPECT_EQ(v.results->estrellas, 2);
    // The refill is 0.1. The tolerance of 0.004 leaves room for one step of the drain, which takes
    // 0.003 every 0.2 s, falling between the two readings.
    EXPECT_NEAR(v.slider->value - fuel, 0.1f, 0.004f);
    EXPECT_EQ(v.plays("star"), 1);
    EXPECT_FALSE(a.left->enabled());
    EXPECT_FALSE(a.right->enabled());
    EXPECT_TRUE(a.leftLit->enabled());
    EXPECT_TRUE(a.rightLit->enabled());
    EXPECT_TRUE(a.color->enabled());
    EXPECT_TRUE(v.barra->Inmune);

    // Up to 50 in half a second, the aura lit; down to 30 over the next 2.5 s, immune all along.
    v.run(0.52);
    EXPECT_TRUE(a.ring->TerminaAro);
    EXPECT_NEAR(v.nave->Velocidad, 50, 0.5f);
    EXPECT_NEAR(a.aura->color.a, 1, 0.05f);
    v.run(1.25);
    // The cool-down loses 20 in 2.5 s, that is 8 per second. At 0.52 + 1.25 = 1.77 s the ship is
    // about 1.25 s into it: 50 - 10 = 40.
    EXPECT_NEAR(v.nave->Velocidad, 40, 1.f);
    EXPECT_TRUE(v.barra->Inmune);
    // 0.52 + 1.25 + 1.3 = 3.07 s, just past the 0.5 s climb and the 2.5 s cool-down together, so
    // the speed has to be exactly 30 and the immunity gone.
    v.run(1.3);
    EXPECT_FALSE(a.ring->TerminaAro);
    EXPECT_FLOAT_EQ(v.nave->Velocidad, 30);
    EXPECT_FALSE(v.barra->Inmune);
    EXPECT_FALSE(a.color->enabled());
    EXPECT_FLOAT_EQ(a.aura->color.a, 0);
    v.run(1);
    EXPECT_FLOAT_EQ(v.nave->Velocidad, 30) << "it flies on at 30";
    EXPECT_EQ(v.save.get(SaveKeys::TotalEstrellas), 5) << "one star for one pass";
}

TEST_F(Aros, RingsOneAndThreeOnlyRateThreeAndCountTwoStars) {
    v.save.set(SaveKeys::TotalEstrellas, 0);
    Aro one = ring(1, 3);
    // With the first ring's boost the ship covers these 40 units in little more than a second, so
    // the second ring is met while the first is still cooling down and the two sequences overlap.
    Aro three = ring(3, 40);
    pass(one);
    pass(three);
    // A sum would give 4 here.
    EXPECT_EQ(v.results->estrellas, 3) << "the number of the last ring, not a sum";
    EXPECT_EQ(v.save.get(SaveKeys::TotalEstrellas), 2);
}

TEST_F(Aros, AMeteorDuringTheBoostCostsNothingEvenWhenAnEarlierHitsWindowEnds) {
    auto meteor = [&](float dx) {
        eng::Object* m = v.ahead("MeteoritoEspacio", dx);
        m->setTag("Meteorito");
        m->add<MeteoritoEspacio>()->ClipHurt = eng::ClipRef("hurt");
        v.world.activateNew(m);
    };
    meteor(2);
    v.run(0.3);
    // Without this first hit no immunity window would be open, and the rest of the test would
    // prove nothing about two overlapping ones.
    ASSERT_EQ(v.plays("hurt"), 1);
    Aro a = ring(1, 3);  // passed while the meteor's window is still open
    pass(a);
    v.run(1.2);  // the meteor's window is over, the ring's cool-down is not
    EXPECT_TRUE(v.barra->Inmune);
    const float fuel = v.slider->value;
    // At this point the ship still does about 44, so it covers the 3 units well within the 0.3 s.
    meteor(3);
    v.run(0.3);
    EXPECT_EQ(v.plays("hurt"), 1);
    // A hit costs about 0.085, far more than the 0.01 allowed here.
    EXPECT_NEAR(v.slider->value, fuel, 0.01f) << "only the drain";
}

TEST_F(Aros, ARingPassedAgainRunsItsSequenceAgain) {
    v.save.set(SaveKeys::TotalEstrellas, 0);
    Aro a = ring(1, 3);
    pass(a);
    v.run(0.3);
    // The ship is at about 33 by now, so the 25 units take roughly half a second and the second
    // contact falls inside the first sequence, not after it.
    a.object->setPosition(v.ship->position() + eng::Vec3{25, 0, 0});  // met again
    for (int i = 0; i < 120 && v.save.get(SaveKeys::TotalEstrellas) < 2; ++i) v.frame();
    EXPECT_EQ(v.save.get(SaveKeys::TotalEstrellas), 2);
    EXPECT_TRUE(a.ring->ComienzaAro);
    // Longer than one whole sequence of 3 s, counted from the second contact. An immunity taken
    // twice and released once would still be on.
    v.run(3.2);
    EXPECT_FALSE(v.barra->Inmune) << "one hold per ring, let go once";
}

// The results stop the ship and its fuel for good: neither a ring's boost under way, nor the
// speed pickup's burst, nor a ring met afterwards, nor a meteor moves the ship or the bar again.
TEST_F(Aros, OnceTheResultsStartNoBoostBurstRingOrMeteorMovesTheShipOrTheBar) {
    eng::Object* item = v.ahead("ItemVelocidad", 2);
    item->setTag("Item");
    auto* pickup = item->add<ItemVelocidadNave>();
    v.world.activateNew(item);
    Aro a = ring(1, 3);
    pass(a);
    ASSERT_TRUE(pickup->ItemVelocidad);
    auto* results = v.world.createObject("Resultados")->add<EstadisticaBonus>();
    v.frame();  // it finds the ship and the bar when it starts

    results->HacerEstadistica(0);
    // Read after the results have begun; the exact comparisons below then fail on the smallest
    // later write to the bar or the position.
    const float fuel = v.slider->value;
    const float x = v.ship->position().x;
    EXPECT_EQ(v.nave->Velocidad, 0);
    v.run(1);  // the boost and the burst would both be well under way
    EXPECT_EQ(v.nave->Velocidad, 0);
    Aro b = ring(2, 0);  // met where the ship stands
    v.run(0.5);
    // Either flag will do: after half a second the ring may be in its climb or already in its
    // cool-down.
    ASSERT_TRUE(b.ring->ComienzaAro || b.ring->TerminaAro) << "the second ring was met";
    // The standing ship can no longer fly into a meteor, so the damage is dealt to the bar
    // directly.
    v.barra->Danyo();
    v.run(3);
    EXPECT_EQ(v.nave->Velocidad, 0);
    EXPECT_EQ(v.ship->position().x, x) << "the ship stays where the results stopped it";
    EXPECT_EQ(v.slider->value, fuel) << "no drain, no refill, no meteor";
}

// ---------------------------------------------------------------------------------- stars

TEST(Estrellas, AStarFliesOverTheShipAndItsIconGrowsOnlyForOneToThree) {
    Vuelo v(true);
    v.go();
    // Skips clones that are already destroyed but still listed in the world.
    auto clones = [&] {
        int n = 0;
        for (eng::Object* o : v.world.allObjects()) n += o->name() == "Estrella(Clone)" && !o->isDestroyed();
        return n;
    };
    // The valid numbers 1 to 3 belong to icons 0 to 2, so 0 and 4 lie just outside either end.
    for (int bad : {0, 4, -1}) v.stars->ControlarEstrellas(bad);
    v.run(1);
    EXPECT_EQ(clones(), 0);
    for (eng::Object* icon : v.icons) EXPECT_FLOAT_EQ(icon->localScale().x, 1);

    v.run(1);  // the ship is well away from where it started
    v.stars->ControlarEstrellas(2);
    ASSERT_EQ(clones(), 1);
    eng::Object* star = nullptr;
    for (eng::Object* o : v.world.allObjects())
        if (o->name() == "Estrella(Clone)") star = o;
    EXPECT_EQ(star->parent(), v.ship) << "it flies with the ship";
    EXPECT_NEAR(star->position().x, v.ship->position().x, 0.01f);
    EXPECT_NEAR(star->position().y, v.ship->position().y + 5.5f, 0.01f);
    v.run(0.5);
    EXPECT_NEAR(star->position().x, v.ship->position().x, 0.01f) << "carried along";
    v.run(0.4);
    EXPECT_NEAR(star->localScale().x, 2, 0.01f);
    EXPECT_NEAR(v.icons[1]->localScale().x, 2.5f, 0.01f);
    EXPECT_NEAR(v.icons[1]->localScale().y, 2.5f, 0.01f);
    EXPECT_FLOAT_EQ(v.icons[0]->localScale().x, 1);
    EXPECT_FLOAT_EQ(v.icons[2]->localScale().x, 1);
    // 0.5 + 0.4 + 2.2 = 3.1 s since the award.
    v.run(2.2);
    EXPECT_EQ(clones(), 0) << "gone 3 s later";

    // Another ring of the same number: a star flies again, the icon has grown already.
    v.stars->ControlarEstrellas(2);
    EXPECT_EQ(clones(), 1);
    v.run(1);
    EXPECT_NEAR(v.icons[1]->localScale().x, 2.5f, 0.01f);
}

TEST(Estrellas, WithScreenIconsTheFlyingStarIsItsOwnModel) {
    Vuelo v(true);
    eng::Object* model = v.world.createObject("EstrellaVoladora");
    model->add<eng::SpriteRenderer>();
    // The model is hidden, so the copy has to be switched on by itself; the count below therefore
    // asks for activeSelf as well as for the name and the parent.
    model->setActive(false);
    v.stars->EstrellaVoladora = model;
    v.go();
    v.stars->ControlarEstrellas(1);
    int own = 0, icons = 0;
    for (eng::Object* o : v.world.allObjects()) {
        own += o->name() == "EstrellaVoladora(Clone)" && o->activeSelf() && o->parent() == v.ship;
        icons += o->name() == "Estrella(Clone)";
    }
    EXPECT_EQ(own, 1);
    EXPECT_EQ(icons, 0);
    EXPECT_FALSE(model->activeSelf()) << "the model stays hidden";
}

// ---------------------------------------------------------------------------------- speed pickup

TEST(Velocidad, ThePickupGoesAndTheShipReachesSixtyInFiveSecondsAndKeepsIt) {
    Vuelo v(true, 8);
    v.go();
    eng::Object* field = v.world.createObject("EstrellasUniverso");
    auto* stars = field->add<eng::ParticleEmitter>();
    stars->speedMin = 2;
    stars->speedMax = 3;
    eng::Object* item = v.ahead("ItemVelocidad", 3);
    item->setTag("Item");
    auto* look = item->add<eng::SpriteRenderer>();
    auto* pickup = item->add<ItemVelocidadNave>();
    pickup->EstrellasUniverso = stars;
    v.world.activateNew(item);
    for (int i = 0; i < 120 && !pickup->ItemVelocidad; ++i) v.frame();
    ASSERT_TRUE(pickup->ItemVelocidad);
    EXPECT_FALSE(look->enabled());
    EXPECT_TRUE(stars->isPlaying());

    v.run(0.3);
    EXPECT_GT(v.nave->Velocidad, 8);
    EXPECT_LT(v.nave->Velocidad, 40) << "it speeds up, not at once";
    // 0.3 + 4.8 = 5.1 s, just past the five seconds of the climb. The star field's two speeds end
    // 5 above the 2 and 3 set earlier.
    v.run(4.8);
    EXPECT_FLOAT_EQ(v.nave->Velocidad, 60);
    EXPECT_FLOAT_EQ(stars->speedMin, 7);
    EXPECT_FLOAT_EQ(stars->speedMax, 8);
    v.run(5);
    EXPECT_FLOAT_EQ(v.nave->Velocidad, 60);
}

TEST(GrupoStardust, TheSwitchTurnsItsGroupOffWithEverythingInItWhenTheShipPasses) {
    Vuelo v(true);
    v.go();
    eng::Object* group = v.world.createObject("Grupo");
    // The dust is never switched off itself: it goes dark through its parent, which is why
    // activeInHierarchy is asked of it and activeSelf of the group.
    eng::Object* dust = v.world.createObject("Stardust", group);
    eng::Object* gate = v.ahead("Puerta", 6);
    gate->add<DesactivarAro>()->GrupoStardust = group;
    v.world.activateNew(gate);
    // At 8 per second the ship has flown 1.6 units here and 5.6 after the next run; the extent of
    // the ship and the gate makes up what is missing to 6.
    v.run(0.2);
    EXPECT_TRUE(dust->activeInHierarchy()) << "not yet reached";
    v.run(0.5);
    EXPECT_FALSE(group->activeSelf());
    EXPECT_FALSE(dust->activeInHierarchy());
}

}  // namespace
}  // namespace nuko::flight_test
