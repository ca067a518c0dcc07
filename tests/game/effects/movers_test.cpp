// The movers and rotators: which of them switch on while seen or go when they leave the screen,
// the height glides, the steady movers, the path and curve flyers, and the heading keepers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/effects/Apariciones.h"
#include "game/effects/Desplazamientos.h"
#include "game/effects/Escalas.h"
#include "game/effects/MyBezier.h"
#include "game/effects/Orientacion.h"
#include "game/effects/Puertas.h"
#include "game/effects/Vaivenes.h"
#include "tests/game/effects/effects_test_util.h"

namespace nuko::effects_test {
namespace {

// ---- seen and unseen

struct CasoVisible {
    // Used twice: as the name under which addComponent creates the behaviour, and as the suffix of
    // the test's name.
    const char* clase;
    bool encendidaAlVerse;
    bool destruidaAlSalir;
};

class AlVerse : public ::testing::TestWithParam<CasoVisible> {};

// Every prop starts switched off here (as the scenes place them); coming into view switches on
// those that run while seen, leaving the view switches them off again or takes the object away.
TEST_P(AlVerse, OnWhileSeenOffOrGoneWhenItLeaves) {
    const CasoVisible c = GetParam();
    Escena e;
    // Created detached so that the behaviour can be switched off before the object wakes;
    // otherwise it would get a chance to run once before the test begins.
    eng::Object* o = e.world.createDetached("Prop", nullptr);
    o->setPosition({30, 0, 0});  // just out of view
    o->add<eng::SpriteRenderer>()->sprite = eng::SpriteRef("stardust");
    eng::Component* b = o->addComponent(c.clase);
    // Stops here when the name creates no component, as the next line uses the pointer.
    ASSERT_NE(b, nullptr) << c.clase;
    b->setEnabled(false);
    e.world.activateNew(o);
    eng::ObjectRef vivo = o;
    e.frames(3);
    EXPECT_FALSE(b->enabled()) << "nothing happens off screen";

    o->setPosition({5, 0, 0});
    // Being seen must reach a component that is switched off, since that is the state it is in
    // here. One frame in view is enough.
    e.frames(1);
    EXPECT_EQ(b->enabled(), c.encendidaAlVerse);

    o->setPosition(kFuera);
    e.frames(2);
    EXPECT_EQ(bool(vivo), !c.destruidaAlSalir);
    // b belongs to the object, so it may be read only while the object lives.
    if (vivo) {
        EXPECT_FALSE(b->enabled());
    }
}

// The first eight run only while seen and outlive leaving the view. ManejadorPuerta does both: it
// switches on and is destroyed on leaving. The last three are not switched on by being seen, yet
// their object still goes when it leaves the view, even though the component is off.
INSTANTIATE_TEST_SUITE_P(Efectos, AlVerse,
                         ::testing::Values(CasoVisible{"MoverPingPong", true, false}, CasoVisible{"Translate", true, false},
                                           CasoVisible{"MyBezier", true, false}, CasoVisible{"TranslateRotate", true, false},
                                           CasoVisible{"ActivarVisible", true, false},
                                           CasoVisible{"AnimarLuzIntro", true, false},
                                           CasoVisible{"RotateAround", true, false},
                                           CasoVisible{"PruebaInterpolacion", true, false},
                                           CasoVisible{"ManejadorPuerta", true, true},
                                           CasoVisible{"TweenSprite", false, true},
                                           CasoVisible{"TranslateCamara", false, true},
                                           CasoVisible{"TranslateIzquierda", false, true}),
                         [](const auto& info) { return std::string(info.param.clase); });

// ---- gliding heights

struct Momento {
    double t;   // game time
    float y;    // world y then
};
struct CasoAltura {
    const char* nombre;
    // Builds the prop inside the given scene and returns the object whose height is watched.
    std::function<eng::Object*(Escena&)> crear;
    // Must be in rising order of time: the scene only runs forwards, so an earlier moment placed
    // later would be compared at the wrong time.
    std::vector<Momento> momentos;
};

class Alturas : public ::testing::TestWithParam<CasoAltura> {};

TEST_P(Alturas, GlideToTheirHeightOnTime) {
    Escena e;
    eng::Object* o = GetParam().crear(e);
    // Taken before the first frame, so a sideways move on any frame would show at the end.
    const float x0 = o->position().x;
    for (const Momento& m : GetParam().momentos) {
        e.hasta(m.t);
        // A bob that starts when it is first seen runs a frame behind the clock.
        EXPECT_NEAR(o->position().y, m.y, 0.2f) << "at " << m.t << " s";
    }
    EXPECT_FLOAT_EQ(o->position().x, x0) << "only y moves";
}

// A raised parent makes local and world heights differ. Without it the local and the world case of
// MoverPingPong could not be told apart.
eng::Object* bajoPadre(Escena& e, float alturaPadre) {
    eng::Object* padre = e.world.createObject("Padre");
    padre->setPosition({0, alturaPadre, 0});
    return padre;
}

INSTANTIATE_TEST_SUITE_P(
    Efectos, Alturas,
    ::testing::Values(
        CasoAltura{"PingPongLocal",
                   [](Escena& e) {
                       // ValorHacia is a height in the parent's space: under a parent at 4, a
                       // target of 3 is 7 in the world. The prop starts at world height 0, so it
                       // is at 3.5 half-way through its first second, at 7 after one, back at 0
                       // after two and at 7 again after three.
                       return &e.prop<MoverPingPong>({2, 0, 0}, [](MoverPingPong& m) {
                                     m.ValorHacia = 3;
                                     m.Tiempo = 1;
                                 }, bajoPadre(e, 4))->object();
                   },
                   {{0.5, 3.5f}, {1.0, 7}, {2.0, 0}, {3.0, 7}}},
        CasoAltura{"PingPongEnElMundo",
                   [](Escena& e) {
                       return &e.prop<MoverPingPong>({2, 0, 0}, [](MoverPingPong& m) {
                                     m.ValorHacia = 3;
                                     m.Tiempo = 1;
                                     // The same prop and parent, but now the target is a world
                                     // height, so the top is 3 and not 7.
                                     m.IsLocal = false;
                                 }, bajoPadre(e, 4))->object();
                   },
                   {{1.0, 3}, {2.0, 0}}},
        CasoAltura{"AnimarItem", [](Escena& e) { return &e.prop<AnimarItem>({0, 1, 0})->object(); },
                   {{0.65, 2}, {1.3, 3}, {2.6, 1}}},
        CasoAltura{"TweenSpriteTrasSuEspera",
                   [](Escena& e) {
                       // Waits 0.5 s, then takes 1 s to rise by 4: half-way at 1 s, there at 1.5
                       // s. The look at 3 s shows that it stays up when no loop is asked for.
                       return &e.prop<TweenSprite>({0, 0, 0}, [](TweenSprite& t) {
                                     t.ValueY = 4;
                                     t.TiempoMovimiento = 1;
                                     t.TiempoDelay = 0.5f;
                                 })->object();
                   },
                   {{0.5, 0}, {1.0, 2}, {1.5, 4}, {3.0, 4}}},
        CasoAltura{"TweenSpriteEnVaiven",
                   [](Escena& e) {
                       return &e.prop<TweenSprite>({0, 0, 0}, [](TweenSprite& t) {
                                     t.ValueY = 2;
                                     t.TiempoMovimiento = 1;
                                     // With this loop the rise is followed by an equal way down,
                                     // so it is back at 0 after 2 s.
                                     t.TipoLoop = "pingPong";
                                 })->object();
                   },
                   {{1.0, 2}, {2.0, 0}}},
        CasoAltura{"PuertaQueSeAbre",
                   [](Escena& e) {
                       // ValueY is the height to reach, not a distance: from 1 the door ends at 7
                       // and not at 8, and passes 4 half-way through its 1.5 s. It is opened
                       // before the first frame, so its times count from 0.
                       auto* p = e.prop<DesactivarPuerta>({0, 1, 0}, [](DesactivarPuerta& d) { d.ValueY = 7; });
                       p->Desactivar();
                       return &p->object();
                   },
                   {{0.75, 4}, {1.5, 7}, {3.0, 7}}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Alturas, ComingBackIntoViewKeepsTheBobItHas) {
    Escena e;
    auto* m = e.prop<MoverPingPong>({0, 0, 0}, [](MoverPingPong& b) {
        b.ValorHacia = 3;
        b.Tiempo = 1;
    });
    e.hasta(0.5);
    // Out of view and back within the bob: it is not started again from half-way.
    e.camara->setPosition({100, 0, 0});
    // The camera moves and not the prop, so the bob's own position is not disturbed. At this point
    // the prop is about half-way up, near 1.5; a bob started afresh from there would take 1.5 as
    // its lower end and would not come down to 0 at 2 s.
    e.frames(1);
    e.camara->setPosition({0, 0, 0});
    e.hasta(2.0);
    EXPECT_NEAR(m->object().position().y, 0, 0.06f) << "the bob still runs 0 to 3";
}

// ---- steady movers

struct CasoPaso {
    const char* nombre;
    // Returns the component; the test reaches the object to measure through it.
    std::function<eng::Component*(Escena&)> crear;
    double segundos;
    // Measured from where the prop stood before the first frame, over the whole time, any delay
    // included.
    eng::Vec3 desplazamiento;
    float giro;  // degrees about z
};

class Pasos : public ::testing::TestWithParam<CasoPaso> {};

TEST_P(Pasos, MoveAndTurnByTheirRates) {
    Escena e;
    eng::Object& o = GetParam().crear(e)->object();
    const eng::Vec3 p0 = o.position();
    e.hasta(GetParam().segundos);
    const eng::Vec3 d = o.position() - p0;
    // Within a frame's worth of motion (a wait ends on a frame).
    const eng::Vec3 v = GetParam().desplazamiento;
    // The allowance grows with the expected motion, one frame's worth for each second of it, plus
    // 0.01. An axis that should stand still is therefore held to 0.01.
    EXPECT_NEAR(d.x, v.x, std::abs(v.x) * kDt + 0.01f);
    EXPECT_NEAR(d.y, v.y, std::abs(v.y) * kDt + 0.01f);
    // The angle is read back with its sign, as the negative cases show. It cannot count whole
    // laps, so a case has to turn by less than half a lap.
    EXPECT_NEAR(o.eulerAngles().z, GetParam().giro, std::abs(GetParam().giro) * kDt + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Efectos, Pasos,
    ::testing::Values(
        CasoPaso{"TranslateCamara", [](Escena& e) { return e.prop<TranslateCamara>({}, [](auto& t) { t.Velocidad = 4; }); },
                 1.0, {4, 0, 0}, 0},
        CasoPaso{"TranslateSprite",
                 [](Escena& e) {
                     return e.prop<TranslateSprite>({}, [](auto& t) {
                         t.Velocidad = 3;
                         t.Altura = -2;
                     });
                 },
                 1.0, {3, -2, 0}, 0},
        CasoPaso{"RotarPorDefecto", [](Escena& e) { return e.prop<rotar>(); }, 2.0, {}, 18},
        CasoPaso{"RotarAlReves",
                 [](Escena& e) {
                     // One unit of VelocidadRotacion is 30 degrees a second, and clearing Reloj
                     // makes the turn negative. The default case above fits this with a speed of
                     // 0.3: 0.3 * 30 * 2 s = 18 degrees.
                     return e.prop<rotar>({}, [](auto& r) {
                         r.VelocidadRotacion = 1;
                         r.Reloj = false;
                     });
                 },
                 1.0, {}, -30},
        // Seen at once; rolls from 0.5 s on.
        CasoPaso{"TranslateRotateTrasSuEspera",
                 [](Escena& e) {
                     // The delay uses up the first 0.5 s of the 1.5, which leaves one second of
                     // rolling: 5 units forward and 70 degrees of turn.
                     return e.prop<TranslateRotate>({}, [](auto& t) {
                         t.Speed = 5;
                         t.Delay = 0.5f;
                     });
                 },
                 1.5, {5, 0, 0}, -70}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Pasos, TranslateRotateStandsStillUntilSeenAndRestsOffScreen) {
    Escena e;
    auto* t = e.prop<TranslateRotate>({60, 0, 0}, [](auto& r) {
        r.Speed = -10;
        r.Delay = 0.2f;
    });
    e.hasta(1.0);
    EXPECT_FLOAT_EQ(t->object().position().x, 60) << "never seen: it waits";
    // The delay counts from being seen, not from the start of the scene. Unseen for a second, the
    // prop would otherwise have used up its 0.2 s and be moving at 1.1 s. Seen at 1 s, it sets off
    // at 1.2 s and covers 10 units by 2.2 s.
    e.camara->setPosition({60, 0, 0});
    e.hasta(1.1);
    EXPECT_FLOAT_EQ(t->object().position().x, 60) << "seen, still within its delay";
    e.hasta(2.2);
    EXPECT_NEAR(t->object().position().x, 60 - 10 * 1.0f, 0.2f);
    // One frame lets the prop notice that it is out of view; its place is noted only after that.
    e.camara->setPosition({-100, 0, 0});
    e.frames(1);
    const float x = t->object().position().x;
    e.hasta(3.0);
    EXPECT_FLOAT_EQ(t->object().position().x, x) << "off screen it rests";
}

TEST(Pasos, TranslateIzquierdaGivesItsBodyItsSpeedWhenSeen) {
    Escena e;
    auto* t = e.prop<TranslateIzquierda>({60, 0, 0}, [](auto& ti) { ti.Velocidad = -6; });
    // The body joins after the prop has woken, so TranslateIzquierda has to look it up later than
    // that to give it a speed.
    auto* rb = t->object().add<eng::RigidBody>();
    t->object().add<eng::BoxCollider>();
    e.frames(5);
    EXPECT_EQ(rb->velocity, eng::Vec3{}) << "not seen yet";
    e.camara->setPosition({60, 0, 0});
    e.frames(1);
    EXPECT_EQ(rb->velocity, (eng::Vec3{-6, 0, 0}));
}

// ---- paths and curves

TEST(Recorridos, TranslateSetsOffATenthOfASecondAfterItStartsAndEndsOnItsLastPoint) {
    Escena e;
    // The path starts from the prop's own place, which is not among the waypoints.
    auto* t = e.prop<Translate>({0, 0, 0}, [](Translate& tr) {
        tr.Waypoints = {{4, 2, 0}, {8, 0, 0}};
        tr.TimeMove = 1;
    });
    e.hasta(0.08);
    EXPECT_EQ(t->object().position(), (eng::Vec3{0, 0, 0}));
    e.hasta(1.0);
    EXPECT_GT(t->object().position().x, 1);
    // The path ends at 0.1 + 1 = 1.1 s, so by now the prop must be resting on its last point.
    e.hasta(1.2);
    EXPECT_NEAR(t->object().position().x, 8, 1e-3f);
    EXPECT_NEAR(t->object().position().y, 0, 1e-3f);
}

struct CasoBezier {
    float fps;
    double vuelta;  // seconds for one lap
};

class Bezier : public ::testing::TestWithParam<CasoBezier> {};

// A lap is 334 frames whatever their length: 5.6 s at 60 a second, twice that at 30.
TEST_P(Bezier, ALapIsAFixedNumberOfFramesThenTheNextKindOfCurve) {
    Escena e;
    const float dt = 1 / GetParam().fps;
    // The first lap runs from the prop's own place to waypoint 1, and the second from waypoint 1
    // to waypoint 2, which is why a full run needs three of them. Waypoint 0 is neither the start
    // nor the end of a lap.
    auto* b = e.prop<MyBezier>({2, 1, 0}, [](MyBezier& m) { m.Waypoints = {{0, 0, 0}, {-6, -3, 0}, {6, 3, 0}}; });
    e.frames(1, dt);  // started, and its first frame on the curve
    // The place is set from the curve first and t moves on afterwards, so after one frame the prop
    // has not moved although t is already one step along.
    EXPECT_EQ(b->object().position(), (eng::Vec3{2, 1, 0})) << "the curve starts where it is";
    EXPECT_FLOAT_EQ(b->t, MyBezier::kPaso);
    int frames = 1;
    // t goes back to 0 when a lap ends. The cap keeps the test from running for ever if it does
    // not.
    while (b->t > 0 && frames < 2000) {
        e.frames(1, dt);
        ++frames;
    }
    EXPECT_NEAR(frames * dt, GetParam().vuelta, 2 * dt);
    EXPECT_NEAR(b->object().position().x, -6, 0.05f) << "at waypoint 1";
    EXPECT_NEAR(b->object().position().y, -3, 0.05f);
    // Half of the 334 frames of a lap, which brings t to about 0.5 on the second curve.
    e.frames(167, dt);
    // Half-way along the second curve: (-6,-3) (0,8) (-10,8) (6,3) at 0.5.
    const eng::Vec3 medio = MyBezier::punto({eng::Vec3{-6, -3, 0}, MyBezier::kVueltaA, MyBezier::kVueltaB, eng::Vec3{6, 3, 0}}, 0.5f);
    EXPECT_NEAR(b->object().position().x, medio.x, 0.1f);
    EXPECT_NEAR(b->object().position().y, medio.y, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Efectos, Bezier, ::testing::Values(CasoBezier{60, 334 / 60.0}, CasoBezier{30, 334 / 30.0}));

TEST(Recorridos, ABezierWithoutItsWaypointsSaysSoAndStays) {
    for (std::size_t n : {0u, 1u, 2u}) {
        Escena e;
        auto* b = e.prop<MyBezier>({2, 1, 0}, [n](MyBezier& m) { m.Waypoints.assign(n, eng::Vec3{-5, -5, 0}); });
        // With two waypoints the first lap can be flown, and 400 frames take it past the end of
        // those 334, where the next curve lacks its waypoint 2. With none or one, the prop must
        // give up at the start, so 30 frames are enough.
        e.frames(n == 2 ? 400 : 30);
        // Each count of waypoints has a scene of its own, so exactly one warning means that the
        // trouble is reported once and not on every frame.
        EXPECT_EQ(e.world.warnings().size(), 1u) << n << " waypoints";
        const eng::Vec3 p = b->object().position();
        e.frames(30);
        EXPECT_EQ(b->object().position(), p) << n << " waypoints: stopped";
        if (n == 2) {
            EXPECT_NEAR(p.x, -5, 0.05f) << "the first lap still runs";
        }
    }
}

TEST(Recorridos, ABezierStandsWhileNotStarted) {
    Escena e;
    auto* b = e.prop<MyBezier>({2, 1, 0}, [](MyBezier& m) {
        m.Waypoints = {{0, 0, 0}, {-6, -3, 0}, {6, 3, 0}};
        // The waypoints are complete and the prop is in view, so this flag is the only thing that
        // holds it.
        m.Started = false;
    });
    e.frames(60);
    EXPECT_EQ(b->object().position(), (eng::Vec3{2, 1, 0}));
    EXPECT_EQ(b->t, 0);
}

// ---- headings

struct CasoRumbo {
    // Where Nuko stands as seen from the rotator, not his place in the world.
    eng::Vec3 nuko;
    float grados;
};

class Rumbos : public ::testing::TestWithParam<CasoRumbo> {};

TEST_P(Rumbos, RotarHaciaPointsItsRightAtNuko) {
    Escena e;
    auto* r = e.prop<RotarHacia>({1, 1, 0});
    // Nuko does not exist yet while these frames run. The rotator has to go on looking, since a
    // search made only at its start would never find him.
    e.frames(2);
    EXPECT_FLOAT_EQ(r->object().eulerAngles().z, 0) << "no Nuko: the heading stays";
    eng::Object* nuko = e.world.createObject("Nuko");
    nuko->setTag("Player");
    // The rotator stands away from the origin so that the direction must be taken between the two.
    // For the case (5, 0) Nuko is at (6, 1), and his bare position would give about 9.5 degrees,
    // not 0.
    nuko->setPosition(eng::Vec3{1, 1, 0} + GetParam().nuko);
    e.frames(1);
    EXPECT_NEAR(r->object().eulerAngles().z, GetParam().grados, 1e-3f);
}

// One heading along each of right, up and left, and one down to the left. The lower half gives
// negative angles and straight left gives 180, not -180.
INSTANTIATE_TEST_SUITE_P(Efectos, Rumbos,
                         ::testing::Values(CasoRumbo{{5, 0, 0}, 0}, CasoRumbo{{0, 3, 0}, 90}, CasoRumbo{{-2, -2, 0}, -135},
                                           CasoRumbo{{-4, 0, 0}, 180}));

// The body is given speed and spin that the behaviour must cancel. Over 0.5 s a speed of 4 would
// carry it 2 units sideways, while the speed of 2 in y is left alone and lifts it by 1. Of the
// turn, the 20 degrees about x are kept and the 35 about z are taken out.
TEST(Rumbos, Fuerza2DHoldsItsXAndItsTurnAboutX) {
    Escena e;
    auto* f = e.prop<Fuerza2D>({3, 0, 0}, [](Fuerza2D&) {});
    eng::Object& o = f->object();
    auto* rb = o.add<eng::RigidBody>();
    o.add<eng::BoxCollider>();
    o.setLocalEulerAngles({20, 0, 35});
    rb->velocity = {4, 2, 0};
    rb->angularVelocity = 90;
    e.hasta(0.5);
    EXPECT_FLOAT_EQ(o.position().x, 3);
    EXPECT_NEAR(o.position().y, 1, 0.1f);
    EXPECT_EQ(rb->velocity.x, 0);
    EXPECT_EQ(rb->angularVelocity, 0);
    EXPECT_EQ(o.localEulerAngles(), (eng::Vec3{20, 0, 0}));
}

}  // namespace
}  // namespace nuko::effects_test
