// The ground and ceiling triggers Nuko carries, and the level's hazards and props: knock-back
// spikes, kill zones, the climb-reset pad, swaying spikes, rising lava, the magnet and metal.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween_system.h"
#include "game/player/AnimarPincho.h"
#include "game/player/CambiarVelocidadSalto.h"
#include "game/player/ControlarPincho.h"
#include "game/player/GolpeHierro.h"
#include "game/player/Iman.h"
#include "game/player/LavaMundo5.h"
#include "game/player/TechoFaseFinal.h"
#include "game/player/TriggerSuelo.h"
#include "tests/game/game_test_util.h"
#include "tests/game/player/player_test_util.h"

namespace nuko::player_test {
namespace {

// With a parent, the position is local to it, so the box travels along; without one it is a world
// position. An empty tag leaves the object's tag as it was created.
eng::Object* box(eng::World& w, const char* name, const char* tag, eng::Vec3 at, eng::Vec2 size, bool trigger = false,
                 eng::Object* parent = nullptr) {
    eng::Object* o = w.createObject(name, parent);
    if (*tag) o->setTag(tag);
    if (parent) o->setLocalPosition(at);
    else o->setPosition(at);
    auto* b = o->add<eng::BoxCollider>();
    b->size = {size.x, size.y, 0};
    b->isTrigger = trigger;
    return o;
}

void run(eng::World& w, double seconds) { game_test::correr(w, seconds); }

// ---- the ground and ceiling triggers

TEST(TriggerSuelo, LeavingALedgeFliesAndFallsAndLandingStopsTheFlameAndRestartsTheDust) {
    Level level("Normal", {0, 1.05f, 0});
    box(level.world, "Upper", "Suelo", {0, -0.5f, 0}, {10, 1});    // top at 0, ends at x = 5
    // Far enough under the ledge to give a real fall, and long enough to catch him: six units at a
    // gravity of 24 take about 0.71 seconds, in which he covers some 10.6 units and comes down
    // near x = 16.
    box(level.world, "Lower", "Suelo", {30, -6.5f, 0}, {40, 1});   // top at -6, from x = 10
    // At his feet, reaching a little below them; the scene switches it on at "Go".
    eng::Object* feet = box(level.world, "Feet", "", {0, -1.05f, 0}, {0.6f, 0.3f}, true, level.nuko);
    auto* trigger = feet->add<TriggerSuelo>();
    feet->setActive(false);
    level.control->TriggerSuelo = feet;

    level.go();
    for (int i = 0; i < 30 && !level.control->grounded; ++i) level.frame();
    ASSERT_TRUE(level.control->grounded);
    level.frame();
    EXPECT_EQ(level.sprite->currentClip(), "Walk");
    EXPECT_TRUE(level.dust->isPlaying());

    for (int i = 0; i < 120 && level.control->grounded; ++i) level.frame();
    ASSERT_FALSE(level.control->grounded);
    EXPECT_FALSE(trigger->SueloActivo);
    // The trigger clears the edge at x = 5.3; contacts come with the next physics step.
    EXPECT_GE(level.nuko->position().x, 5.3f);
    // Two frames at 15 a second are 0.5 units, the most that the contact step and the controller's
    // reaction may take after the trigger has cleared the edge.
    EXPECT_LT(level.nuko->position().x, 5.3f + 2 * 15 * kDt + 0.05f);
    EXPECT_EQ(level.sprite->currentClip(), "Fly");
    EXPECT_NEAR(level.control->MoverDireccion.y, -24.f / 60, 1e-4f);  // gravity in the same frame
    EXPECT_FALSE(level.dust->isPlaying());

    // The flame is lit by hand during the fall, so the landing has something to put out.
    level.flame->play();
    level.flame->setEmitting(true);
    for (int i = 0; i < 120 && !level.control->grounded; ++i) level.frame();
    ASSERT_TRUE(level.control->grounded);
    EXPECT_FALSE(level.flame->emitting);
    EXPECT_EQ(level.sprite->currentClip(), "Walk");
    EXPECT_EQ(level.control->MoverDireccion.y, 0);
    EXPECT_TRUE(level.dust->isPlaying());
    EXPECT_TRUE(trigger->SueloActivo);
    // One for the first landing on the upper ground and one for this one. The level-end
    // announcement in the next test leaves this count alone.
    EXPECT_EQ(trigger->ActivarSuelo, 2);

    const float y = level.nuko->position().y;
    level.run(0.5);
    EXPECT_TRUE(level.control->grounded);
    // Resting on the ground must not let gravity build up or push him slowly into it, so his
    // height has to stay the same for half a second.
    EXPECT_NEAR(level.nuko->position().y, y, 1e-4f);
}

TEST(TriggerSuelo, ALevelEndRequestAnnouncesTheGroundOnceMore) {
    Level level("Normal", {0, 1.05f, 0});
    box(level.world, "Ground", "Suelo", {0, -0.5f, 0}, {400, 1});
    eng::Object* feet = box(level.world, "Feet", "", {0, -1.05f, 0}, {0.6f, 0.3f}, true, level.nuko);
    auto* trigger = feet->add<TriggerSuelo>();
    level.go();
    level.run(0.2);
    ASSERT_TRUE(level.control->grounded);
    level.control->grounded = false;  // as if something had taken the ground from him
    // A request that is used up once: the trigger, still touching the ground, reports it to the
    // controller again and then clears the flag itself.
    trigger->FinEscena = true;
    level.run(0.1);
    EXPECT_TRUE(level.control->grounded);
    EXPECT_FALSE(trigger->FinEscena);
    EXPECT_EQ(trigger->ActivarSuelo, 1);  // not counted as a landing
}

TEST(TriggerTecho, GroundOverheadStopsTheRiseButKeepsTheClimbSpeed) {
    Level level("Normal", {0, 0, 0});
    level.control->Gravedad = 0;
    box(level.world, "Slab", "Suelo", {0, 3, 0}, {400, 1});  // its underside at 2.5
    eng::Object* head = box(level.world, "Head", "", {0, 1.1f, 0}, {0.6f, 0.3f}, true, level.nuko);
    head->add<TriggerTecho>();
    level.go();
    level.control->MoverDireccion.y = 6;
    level.control->VelocidadSalto = 9;
    // Without the slab, a speed of 6 would carry him six units up in this second. The head trigger
    // reaches 1.1 + 0.15 = 1.25 above him and the slab begins at 2.5, so he stops near 2.5 - 1.25
    // = 1.25.
    level.run(1);
    EXPECT_EQ(level.control->MoverDireccion.y, 0);
    EXPECT_EQ(level.control->VelocidadSalto, 9);
    EXPECT_NEAR(level.nuko->position().y, 1.25f, 0.15f);  // the trigger's top met the slab
}

TEST(CambiarVelocidadSalto, EnteringItCancelsTheClimb) {
    Level level("Normal", {0, 0, 0});
    level.control->Gravedad = 0;
    eng::Object* pad = box(level.world, "Pad", "", {4, 0, 0}, {1, 4}, true);
    pad->add<CambiarVelocidadSalto>();
    level.go();
    level.control->VelocidadSalto = 25;
    // The pad begins at x = 3.5, which he reaches in under a quarter of a second at 15 a second.
    // The zero is still there at the end, after he has crossed the pad.
    level.run(0.5);
    EXPECT_EQ(level.control->VelocidadSalto, 0);
}

// ---- knock-back spikes

TEST(ControlarPincho, ATouchInsideTheHeartWindowCostsOneHeartButRestartsThePush) {
    eng::World world;
    eng::Object* heartsObject = world.createObject("DibujadorCorazones");
    auto* hearts = heartsObject->add<DibujadorCorazones>();
    eng::Object* cam = world.createObject("Camara");
    eng::Object* pistol = world.createObject("SpriteComplArma");
    auto* pistolSprite = pistol->add<eng::SpriteRenderer>();
    eng::Object* nuko = world.createObject("Nuko");
    nuko->setTag("Player");
    nuko->add<eng::CharacterController>();
    // The spike covers x from 0.35 to 0.85, close enough to touch Nuko's controller at the origin
    // from the start, so the first push needs no movement of his own.
    eng::Object* spike = box(world, "Spike", "Pincho", {0.6f, 0, 0}, {0.5f, 2}, true);
    auto* push = spike->add<ControlarPincho>();
    push->Nukot = nuko;
    push->Cam1 = cam;
    push->Corazones = heartsObject;
    push->Pistola = pistolSprite;

    world.frame(kDt);
    world.frame(kDt);
    ASSERT_EQ(hearts->Indice, 1);
    EXPECT_TRUE(push->Trigger);
    EXPECT_FALSE(pistolSprite->enabled());
    EXPECT_TRUE(eng::isTweening(*cam, eng::TweenKind::Rotate));
    const double first = world.time();

    run(world, 0.25);
    EXPECT_NEAR(nuko->position().x, -5, 0.4f);  // 20 units a second to the left
    // Put back while the first push is still running, 0.25 of its 0.5 seconds in, so the second
    // touch has to restart a push and not merely begin one.
    nuko->setPosition({0, 0, 0});              // back into the spike
    const double second = world.time();
    world.frame(kDt);
    world.frame(kDt);
    EXPECT_EQ(hearts->Indice, 1);  // inside the hearts controller's window
    // Measured after the two contact frames, so that the distance below belongs to the restarted
    // push alone: 0.5 seconds at 20 a second, or 10 units to the left.
    const float from = nuko->position().x;

    while (push->Trigger && world.time() < first + 3) world.frame(kDt);
    EXPECT_NEAR(world.time() - second, 0.5, 3 * kDt);
    // A push that was not restarted would have ended 0.5 seconds after the first touch. The
    // restart comes about 0.25 seconds in and moves the end to roughly 0.75 or later. The limit of
    // three seconds on the loop turns an endless push into a failure and not a hang.
    EXPECT_GT(world.time() - first, 0.7);
    EXPECT_NEAR(nuko->position().x - from, -10, 0.7f);
}

// ---- kill zones

TEST(TechoFaseFinal, DyingInAZoneRevivesNukoFourUnitsBackInside) {
    struct Case {
        bool top;
        int sueloMundo4;
        float reviveShift;
    };
    // The upper zone records 2 and moves him down on revival, the lower one records 1 and moves
    // him up. From y = 10 he returns at 6, outside a zone that spans 9 to 11, so he does not die
    // again at once.
    for (Case c : {Case{true, 2, -4}, Case{false, 1, 4}}) {
        const char* label = c.top ? "top" : "bottom";
        Level level;
        level.control->Gravedad = 0;
        level.go();
        const float zoneY = c.top ? 10.f : -10.f;
        eng::Object* zone = box(level.world, "Zone", "", {0, zoneY, 0}, {400, 2}, true);
        auto* kill = zone->add<TechoFaseFinal>();
        kill->ScriptCorazones = level.hearts;
        kill->Arriba = c.top;
        eng::Object* meteor = level.world.createObject("Meteor");  // only Nuko counts
        meteor->add<eng::CircleCollider>();
        // The meteor sits inside the same long zone but 20 units ahead of Nuko, so it can trigger
        // the zone without hitting him.
        meteor->setPosition({level.nuko->position().x + 20, zoneY, 0});
        level.run(0.1);
        EXPECT_TRUE(level.control->enabled()) << label;

        level.nuko->setPosition({level.nuko->position().x, zoneY, 0});
        level.run(0.1);
        EXPECT_FALSE(level.control->enabled()) << label;  // dead
        EXPECT_EQ(level.hearts->SueloMundo4, c.sueloMundo4) << label;
        const eng::Vec3 died = level.nuko->position();

        level.run(2);  // down to the death panel
        level.hearts->Revive();
        EXPECT_NEAR(level.nuko->position().y, died.y + c.reviveShift, 1e-4f) << label;
        EXPECT_EQ(level.hearts->SueloMundo4, 0) << label;
        // Longer than the revive countdown, so he is under control again by the end. His unchanged
        // height and enabled controller show that the zone has not caught him a second time.
        level.run(6);
        EXPECT_TRUE(level.control->enabled()) << label;
        EXPECT_NEAR(level.nuko->position().y, died.y + c.reviveShift, 1e-3f) << label;  // out of the zone for good
    }
}

// ---- seen by a camera

struct SeenByCamera : ::testing::Test {
    eng::World world;
    eng::Object* camera = nullptr;
    void SetUp() override {
        camera = world.createObject("Camera");
        camera->add<eng::Camera>()->orthographicSize = 5;  // sees x -8.9..8.9, y -5..5
    }
    void look(float x) { camera->setPosition({x, 0, 0}); }
};

TEST_F(SeenByCamera, ASwayingSpikeStartsOnlyOnceSeenAndGoesThereAndBack) {
    eng::Object* spike = world.createObject("Spike");
    spike->setPosition({30, 0, 0});
    auto* picture = spike->add<eng::SpriteRenderer>();
    // The spike needs a picture with a size, since coming into a camera's view is what starts it.
    picture->sprite = eng::SpriteRef("white");
    picture->size = {1, 1};
    auto* sway = spike->add<AnimarPincho>();
    sway->ValorY = 2;
    sway->TiempoAnimacion = 1;
    sway->Delay = 0.5f;

    run(world, 2);
    EXPECT_FALSE(sway->enabled());
    EXPECT_EQ(spike->position().y, 0);

    look(30);
    for (int i = 0; i < 10 && !sway->enabled(); ++i) world.frame(kDt);
    ASSERT_TRUE(sway->enabled());
    const double seen = world.time();
    // Runs the world on to t seconds after the spike was seen and reads its height there. Time
    // only moves forward, so the calls must be made with growing values of t.
    auto yAt = [&](double t) {
        while (world.time() < seen + t) world.frame(kDt);
        return spike->position().y;
    };
    EXPECT_NEAR(yAt(0.45), 0, 1e-4f);   // the delay
    EXPECT_NEAR(yAt(1.0), 1, 0.15f);     // half way, ease-in-out
    // The delay of 0.5 and a travel time of 1 put the top of the sway at 1.5 seconds, at the full
    // ValorY of 2. The way back takes another second and ends at 2.5.
    EXPECT_NEAR(yAt(1.5), 2, 0.05f);     // there
    EXPECT_NEAR(yAt(2.5), 0, 0.05f);     // and back
    EXPECT_NEAR(spike->position().x, 30, 1e-4f);

    // Looking away switches the component off again, so the sway depends on being in view and not
    // just on having been seen once.
    look(0);
    world.frame(kDt);
    world.frame(kDt);
    EXPECT_FALSE(sway->enabled());
}

TEST_F(SeenByCamera, LavaShowsItsBodyOnlyAfterItsHeadHasRisenIntoView) {
    eng::Object* lava = world.createObject("Lava");
    lava->setPosition({30, 0, 0});
    auto* head = lava->add<eng::SpriteRenderer>();
    head->sprite = eng::SpriteRef("white");
    head->size = {1, 1};
    auto* source = lava->add<eng::AudioSource>();
    eng::Object* bodyObject = world.createObject("Body", lava);
    auto* body = bodyObject->add<eng::AnimatedSprite>();
    body->clips = {eng::SpriteClip{.name = "flow", .frames = {eng::SpriteRef("nuko_idle_1"), eng::SpriteRef("nuko_idle_2")}}};
    body->setEnabled(false);
    auto* rise = lava->add<LavaMundo5>();
    rise->CuerpoLava = {body};
    rise->AudioCabeza = eng::ClipRef("whoosh");
    rise->AudioCuerpo = eng::ClipRef("explosion");

    run(world, 3);  // never seen
    EXPECT_FALSE(body->enabled());
    // The head's picture is present but fully transparent while unseen, so it can fade in later
    // without being switched on.
    EXPECT_EQ(head->color.a, 0);
    EXPECT_FALSE(source->isPlaying());

    look(30);
    for (int i = 0; i < 10 && !rise->LanzaLava; ++i) world.frame(kDt);
    ASSERT_TRUE(rise->LanzaLava);
    EXPECT_EQ(source->clip.name(), "whoosh");
    EXPECT_TRUE(source->isPlaying());
    // The head takes one second to appear: its alpha is about 0.5 here, and the further 0.6
    // seconds carry it past the end. Only then is LanzaLava cleared, the body shown and playing,
    // and the one audio source switched to the second clip.
    run(world, 0.5);
    EXPECT_NEAR(head->color.a, 0.5f, 0.05f);
    EXPECT_FALSE(body->enabled());
    run(world, 0.6);
    EXPECT_FALSE(rise->LanzaLava);
    EXPECT_EQ(head->color, eng::Color::white());
    EXPECT_TRUE(body->enabled());
    EXPECT_TRUE(body->isPlaying());
    EXPECT_EQ(body->currentClip(), "flow");
    EXPECT_EQ(source->clip.name(), "explosion");
}

// ---- the magnet

TEST(Iman, PullsTheBodiesWithinItsRadiusTowardsItsCentre) {
    struct Case {
        eng::Vec3 offset;
        eng::Vec3 body;   // starts here, inside the radius
        eng::Vec3 towards;
    };
    // The second case moves the centre to y = 4 and puts the body above it at 7, so the pull must
    // go down towards the offset centre. Both bodies begin 3 units from their centre, inside the
    // radius of 5.
    for (Case c : {Case{{0, 0, 0}, {3, 0, 0}, {-1, 0, 0}}, Case{{0, 4, 0}, {0, 7, 0}, {0, -1, 0}}}) {
        eng::World world;
        eng::Object* magnet = world.createObject("Magnet");
        auto* iman = magnet->add<Iman>();
        iman->m_Position = c.offset;
        iman->m_Radius = 5;
        iman->m_Force = 20;
        auto makeBody = [&](const char* name, eng::Vec3 at) {
            eng::Object* o = world.createObject(name);
            o->setPosition(at);
            o->add<eng::RigidBody>();
            o->add<eng::CircleCollider>()->radius = 0.25f;
            return o;
        };
        eng::Object* near = makeBody("Near", c.body);
        // Eight units from the centre and so beyond the radius of 5: it must not move at all.
        eng::Object* far = makeBody("Far", c.offset + eng::Vec3{0, -8, 0});
        eng::Object* loose = world.createObject("Loose");  // a collider without a body stays put
        // About 3.5 units from the centre, well within reach, so it is the lack of a rigid body
        // and not the distance that keeps it still.
        loose->setPosition(c.body + eng::Vec3{0.5f, 0.5f, 0});
        loose->add<eng::CircleCollider>()->radius = 0.1f;
        run(world, 0.3);
        const eng::Vec3 moved = near->position() - c.body;
        EXPECT_GT(moved.dot(c.towards), 0.1f);
        // The movement along the expected direction equals the whole movement only if there was no
        // sideways drift.
        EXPECT_NEAR(moved.dot(c.towards), moved.length(), 1e-3f);  // straight at the centre
        EXPECT_NEAR(distance(far->position(), c.offset + eng::Vec3{0, -8, 0}), 0, 1e-5f);
        EXPECT_NEAR(distance(loose->position(), c.body + eng::Vec3{0.5f, 0.5f, 0}), 0, 1e-5f);
    }
}

// ---- metal

TEST(GolpeHierro, NukosShotsClangOnItAndTheVolumeSwallowsThem) {
    struct Case {
        bool volume;
        const char* tag;
        bool clangs;
    };
    for (Case c : {Case{true, "ArmaNuko", true}, Case{true, "ArmaEnemigo", false}, Case{false, "ArmaNuko", true},
                   Case{false, "Enemigo", false}}) {
        eng::World world;
        eng::Object* metal = box(world, "Metal", "", {0, 0, 0}, {1, 4}, c.volume);
        // The two components divide the work by collider kind: one is put on a trigger volume,
        // which shots can enter, and the other on a solid box, which they hit.
        if (c.volume) metal->add<GolpeHierroTrigger>()->SonidoHierro = eng::ClipRef("explosion");
        else metal->add<GolpeHierro>()->SonidoHierro = eng::ClipRef("explosion");
        eng::Object* shot = world.createObject("Shot");
        shot->setTag(c.tag);
        shot->setPosition({-3, 0, 0});
        shot->add<eng::RigidBody>()->velocity = {20, 0, 0};
        shot->add<eng::CircleCollider>()->radius = 0.2f;
        // The shot has to cover 2.3 units before its edge meets the metal, about 0.12 seconds at
        // 20 a second. The rest of the time would reveal a second clang from the same shot.
        run(world, 0.4);
        int clangs = world.system<eng::AudioSystem>().engine().playCounts()["explosion"];
        std::string label = std::string(c.volume ? "volume " : "solid ") + c.tag;
        EXPECT_EQ(clangs, c.clangs ? 1 : 0) << label;
        // Only the volume removes a shot, and only one tagged "ArmaNuko". The solid metal clangs
        // for the same shot but leaves it in the world.
        EXPECT_EQ(world.find("Shot") == nullptr, c.volume && c.clangs) << label;
    }
}

}  // namespace
}  // namespace nuko::player_test
