// The height-curve enemies, their easing curves, the chain that follows a head and the flyer
// that holds a height.

#include "game/enemies/MotionPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/ExplosionRevivir.h"

namespace nuko {
namespace {

// A step of 0.02 s gives 50 frames a second, so a peak or a moment of change is only caught to the
// nearest frame. Several tolerances below allow for that.
constexpr float kDt = 0.02f;

// A camera at the origin that sees 48 x 27 units, and a quiet audio system that counts plays.
struct Escena {
    eng::World world;
    Escena() {
        world.system<eng::AudioSystem>().open(true);
        // This is half the height of the view: 2 x 13.5 = 27 units, which at 16:9 makes 48 across.
        world.createObject("Camara")->add<eng::Camera>()->orthographicSize = 13.5f;
    }
    // A visible enemy with behaviour T at `at`; `ajustar` sets its fields before it wakes.
    template <class T, class F>
    T* enemigo(eng::Vec3 at, F&& ajustar) {
        // The object is created detached so that nothing wakes until activateNew, by which time
        // position, sprite and fields are in place. BoteTween, for one, has worked out ValorYMax
        // from Altura as soon as this returns, so setting Altura later would be too late.
        eng::Object* e = world.createDetached("Enemigo", nullptr);
        e->setPosition(at);
        e->add<eng::SpriteRenderer>()->sprite = eng::SpriteRef("stardust");
        T* t = e->add<T>();
        // The callback gets the object as well as the behaviour, so a test can add companions such
        // as ExplosionRevivir before anything wakes.
        ajustar(*e, *t);
        world.activateNew(e);
        return t;
    }
    void frame() { world.frame(kDt); }
    void run(double s) {
        // Adding 0.5 rounds to the nearest whole frame, so 0.52 s runs 26 frames and a small
        // division error cannot drop one.
        for (int i = 0, n = int(s / kDt + 0.5); i < n; ++i) frame();
    }
    // Indexing with a clip that has not played yet gives 0.
    int played(const char* clip) { return world.system<eng::AudioSystem>().engine().playCounts()[clip]; }
};

// The input is clamped to 0..1 but the weight is not: 1.7 gives 1, while 0.58 gives 1.084, so
// easing from 2 to 6 reaches 2 + 4 x 1.084 = 6.336, beyond its end.
TEST(EasingCurves, SpringOvershootsSwingsBackAndSettles) {
    struct Caso { float v, peso; };
    const Caso casos[] = {{0, 0}, {0.5f, 1.051f}, {0.58f, 1.084f}, {0.8f, 0.972f}, {0.9f, 1.004f}, {1, 1}, {1.7f, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.v);
        EXPECT_NEAR(springWeight(c.v), c.peso, 0.001f);
        // The range of 4 units magnifies the weight's error four times, hence 0.004 against 0.001.
        EXPECT_NEAR(springEase(2, 6, c.v), 2 + 4 * c.peso, 0.004f);
    }
    EXPECT_GT(springEase(2, 6, 0.58f), 6) << "the weight is not clamped";
}

// Unlike the spring, these two let v run past 1 and come back down, so one run over 0..2 is a rise
// and a return. At 1.25 the smoothstep weight v²(3 - 2v) is 1.5625 x 0.5 = 0.78125.
TEST(EasingCurves, SmoothstepAndSineStayBetweenTheirEnds) {
    struct Caso { float v, suave, seno; };
    // sin(v pi/2) runs 1 -> 0 over 1..2 and below 0 after 2 (clamped); the smoothstep weight
    // drops below 0 after 1.5 (clamped to the start).
    const Caso casos[] = {{0, 2, 2}, {0.5f, 4, 2 + 4 * 0.7071068f}, {1, 6, 6}, {1.25f, 2 + 4 * 0.78125f, 2 + 4 * 0.9238795f},
                          {1.5f, 2, 2 + 4 * 0.7071068f}, {1.8f, 2, 2 + 4 * 0.309017f}, {2, 2, 2}, {2.5f, 2, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.v);
        EXPECT_NEAR(smoothstepEase(2, 6, c.v), c.suave, 1e-4f);
        EXPECT_NEAR(sineEase(2, 6, c.v), c.seno, 1e-4f);
    }
}

// Each hop is measured when it lands, on the frame where Started goes from true to false: the
// highest y since the last landing and the shots played so far.
TEST(BoteTweenEnemigo, ThreeHopsPeakAtTwiceEachHeightFiringOnceAtEachTop) {
    Escena escena;
    auto* bote = escena.enemigo<BoteTween>({5, -1, 0}, [](eng::Object&, BoteTween& b) {
        b.Altura = {1, 2, 3};
        b.AudioDisparo = eng::ClipRef("shot");
    });
    EXPECT_FLOAT_EQ(bote->ValorYMax, 0) << "start height plus the first entry";

    std::vector<float> picos;
    std::vector<int> disparosEnPico;
    float alto = -1;
    bool antes = false;
    // 16 s is 800 frames, long enough for three hops. Finding exactly three landings also shows
    // that no fourth one came in that time.
    for (int i = 0; i < int(16 / kDt); ++i) {
        escena.frame();
        const float y = bote->object().position().y;
        EXPECT_FLOAT_EQ(bote->object().position().z, 0);
        alto = std::max(alto, y);
        if (antes && !bote->Started) {  // a hop has just landed
            // The ground is at -1, so a top at y = 1 counts as a hop of 2, twice the first entry.
            picos.push_back(alto - -1.f);
            disparosEnPico.push_back(escena.played("shot"));
            // Back to ground level, or a high hop would hide the peak of a lower one after it.
            alto = -1;
        }
        antes = bote->Started;
    }
    // An assertion that stops the test here, because the lines below index three entries.
    ASSERT_EQ(picos.size(), 3u);
    EXPECT_NEAR(picos[0], 2, 0.01f);
    EXPECT_NEAR(picos[1], 4, 0.01f);
    EXPECT_NEAR(picos[2], 6, 0.01f);
    // The counts are cumulative, so 1, 2, 3 means each hop added exactly one shot.
    EXPECT_EQ(disparosEnPico, (std::vector<int>{1, 2, 3}));
    EXPECT_NEAR(bote->object().position().y, -1, 1e-3f) << "back on the ground";
    EXPECT_EQ(bote->IndiceAltura, 0);
    EXPECT_FALSE(bote->Started);
    EXPECT_EQ(escena.played("shot"), 3);
}

TEST(BoteTweenEnemigo, PausedHopStandsStill) {
    Escena escena;
    auto* bote = escena.enemigo<BoteTween>({5, 0, 0}, [](eng::Object&, BoteTween& b) { b.Altura = {1, 2, 3}; });
    escena.run(1.2);  // 0.5 s wait, then 0.7 s of the first hop
    ASSERT_TRUE(bote->Started);
    // The pause comes in mid-hop, with height and tparam both under way, so any further step would
    // change the values saved here.
    bote->IsPause = true;
    const eng::Vec3 aqui = bote->object().position();
    const float t = bote->tparam;
    escena.run(1);
    EXPECT_EQ(bote->object().position(), aqui);
    EXPECT_FLOAT_EQ(bote->tparam, t);
}

TEST(HermiteTweenEnemigo, FrozenByTheReviveBlastResumesWhereItStopped) {
    Escena escena;
    ExplosionRevivir* blast = nullptr;
    // Captures by reference so that the blast created inside the callback is still reachable from
    // the test.
    auto* curva = escena.enemigo<HermiteTween>({5, 1, 0}, [&](eng::Object& e, HermiteTween& h) {
        h.Altura = 2;
        blast = e.add<ExplosionRevivir>();
        blast->ScriptAdjunto = ScriptAdjuntoEnum::Meteorito;
    });
    // After 0.1 s the enemy is already on screen but its wait is not over, which tells the two
    // conditions apart.
    escena.run(0.1);
    EXPECT_TRUE(blast->EnPantalla);
    EXPECT_FALSE(curva->Started);
    escena.run(0.6);  // the wait is 0.5 + 0.1 s
    ASSERT_TRUE(curva->Started);
    escena.run(0.5);
    const float t = curva->tparam;
    const eng::Vec3 aqui = curva->object().position();
    // Being past 0.2 matters for the end of the test: a curve restarted from 0 could reach at most
    // 0.2 x 0.8 = 0.16 in the last stretch, so ending above t proves it resumed.
    ASSERT_GT(t, 0.2f);
    EXPECT_NEAR(aqui.y, smoothstepEase(1, 5, t), 1e-4f) << "rising towards twice Altura";

    blast->ActivarMuerte();
    // Still frozen after 3.9 s and free 0.2 s later, so the freeze ends between 3.9 and 4.1 s.
    escena.run(3.9);
    EXPECT_TRUE(curva->IsRevivir);
    EXPECT_EQ(curva->object().position(), aqui) << "frozen: no step, no rise";
    EXPECT_FLOAT_EQ(curva->tparam, t);
    escena.run(0.2);
    EXPECT_FALSE(curva->IsRevivir);
    EXPECT_GT(curva->tparam, t);
    // tparam gains 0.8 a second, so 0.2 s can add no more than 0.16, however early in that stretch
    // the freeze ended.
    EXPECT_LT(curva->tparam, t + 0.2f * 0.8f + 1e-3f) << "resumed from where it stopped";
    EXPECT_NEAR(curva->object().position().y, smoothstepEase(1, 5, curva->tparam), 1e-4f);
}

TEST(HermiteTweenEnemigo, CycleRisesSinksAndRestsAtTheStart) {
    Escena escena;
    auto* curva = escena.enemigo<HermiteTween>({5, 0, 0}, [](eng::Object&, HermiteTween& h) { h.Altura = 1.5f; });
    escena.run(0.7);
    ASSERT_TRUE(curva->Started);
    float alto = 0;
    int enReposo = 0;
    for (int i = 0; i < int(2.5 / kDt); ++i) {  // one whole cycle and a little
        escena.frame();
        alto = std::max(alto, curva->object().position().y);
        // Between 1.5 and 2 the smoothstep weight is negative and clamped to 0, which holds the
        // enemy at its start. At 0.8 a second that half unit lasts 0.625 s, about 31 frames.
        if (curva->tparam > 1.5f && curva->tparam < 2) {
            EXPECT_FLOAT_EQ(curva->object().position().y, 0);
            ++enReposo;
        }
    }
    EXPECT_NEAR(alto, 3, 0.01f);
    EXPECT_GT(enReposo, 20) << "about 0.6 s resting at the start height";
    // Frames keep running at time scale 0, but they carry no game time, so the curve must not
    // advance.
    escena.world.setTimeScale(0);
    const eng::Vec3 aqui = curva->object().position();
    escena.run(0.2);
    EXPECT_EQ(curva->object().position(), aqui) << "still at time scale 0";
}

// A head at the origin with three segments trailing at x = -1, -2 and -3. The list runs from the
// nearest segment to the farthest, and the tests pair segment k with breadcrumb k.
struct Cadena : ::testing::Test {
    Escena escena;
    eng::Object* cabeza = nullptr;
    std::vector<eng::Object*> cola;
    MoveToLeader* lider = nullptr;

    void SetUp() override {
        cabeza = escena.world.createObject("Cabeza");
        cabeza->setPosition({0, 0, 0});
        lider = cabeza->add<MoveToLeader>();
        lider->head = cabeza;
        lider->segmentSpacing = 0.5f;
        for (int i = 1; i <= 3; ++i) {
            cola.push_back(escena.world.createObject("Cola"));
            cola.back()->setPosition({-1.f * float(i), 0, 0});
            lider->segments.push_back(cola.back());
        }
        // The leader's fields must be filled before this first frame, since its start lays the
        // breadcrumbs that the tests read.
        escena.frame();  // starts
    }
};

TEST_F(Cadena, StillHeadLeavesEverySegmentWhereItIs) {
    // Crumb 0 is the head's place and crumb 1 the first segment's, so each crumb checked here lies
    // one place ahead of the segment that follows it.
    ASSERT_EQ(lider->breadcrumbs.size(), 3u);
    EXPECT_EQ(lider->breadcrumbs[0], eng::Vec3(0, 0, 0));
    EXPECT_EQ(lider->breadcrumbs[1], eng::Vec3(-1, 0, 0));
    // The crumbs are a whole unit away, yet nothing moves: segments advance by the head's own
    // displacement, which is zero here.
    escena.run(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cola[std::size_t(i)]->position(), eng::Vec3(-1.f - float(i), 0, 0));
}

TEST_F(Cadena, SegmentsMoveAsFarAsTheHeadTowardsTheirBreadcrumbs) {
    // Four steps of 0.125 make exactly segmentSpacing, 0.5, with no rounding in binary, so the
    // fourth step is the one that drops a crumb.
    const float paso = 0.125f;
    for (int i = 0; i < 4; ++i) {
        // Copied before the frame, because the last step changes the list.
        const std::vector<eng::Vec3> migas = lider->breadcrumbs;
        std::vector<eng::Vec3> antes;
        for (auto* s : cola) antes.push_back(s->position());
        cabeza->translate({0, paso, 0});  // the head climbs
        escena.frame();
        for (std::size_t k = 0; k < cola.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(eng::distance(antes[k], cola[k]->position()), paso, 1e-4f);
            if (i < 3) {  // before the new crumb, segment k heads for the old crumb k
                const eng::Vec3 hacia = (migas[k] - antes[k]).normalized();
                // The movement projected on the direction to the crumb equals the full step only
                // if none of it went sideways.
                EXPECT_NEAR((cola[k]->position() - antes[k]).dot(hacia), paso, 1e-4f);
            }
        }
    }
    // 0.5 units of climbing drop a crumb at the head's place.
    EXPECT_EQ(lider->breadcrumbs.size(), 3u);
    // The new crumb goes in at the front and the count stays at three, so the list shifts by one.
    // The distance counter starts again from 0.
    EXPECT_NEAR(lider->breadcrumbs[0].y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(lider->headDisplacement, 0);
}

TEST(PerseguirBlancoVolador, ClosesOnItsHeightAndHoldsItWhileFiring) {
    Escena escena;
    eng::Object* o = escena.world.createObject("Volador");
    o->setPosition({0, 4, 0});
    auto* cuerpo = o->add<eng::RigidBody>();
    auto* volador = o->add<PerseguirBlanco>();
    volador->NuevaPosicion(1);
    escena.frame();
    EXPECT_FLOAT_EQ(volador->NuevoY, 1);
    EXPECT_NEAR(cuerpo->velocity.x, 15, 1e-4f);
    // The climb or fall speed equals the height still to go, about -3 here. The tolerance covers
    // the 3 x 0.02 = 0.06 units the body may move within the frame.
    EXPECT_NEAR(cuerpo->velocity.y, -(o->position().y - 1), 0.1f);
    EXPECT_LT(cuerpo->velocity.y, 0);

    volador->ActivarDisparo();
    escena.frame();
    // Firing drops the vertical speed to zero but keeps the forward 15.
    EXPECT_EQ(cuerpo->velocity, eng::Vec3(15, 0, 0));
    escena.run(0.4);
    EXPECT_TRUE(volador->Disparo);
    escena.run(0.2);
    // The shot was still on after 0.42 s and is off after 0.62 s. One more frame is run before the
    // velocity is read again.
    EXPECT_FALSE(volador->Disparo);
    escena.frame();
    EXPECT_NEAR(cuerpo->velocity.y, -volador->DistanciaY, 1e-5f);
    EXPECT_LT(cuerpo->velocity.y, 0) << "closing on its height again";
}

TEST(MoverGusanoEnemigo, StillUntilActivatedThenZigzagsAlongItsAxis) {
    // The value folds back at the length: for length 2, t = 3 gives 4 - 3 = 1 and t = 5 has begun
    // again at 1. A length of 0 gives 0 instead of dividing by it.
    const struct { float t, l, v; } casos[] = {{0, 2, 0}, {1.5f, 2, 1.5f}, {2, 2, 2}, {3, 2, 1}, {4, 2, 0}, {5, 2, 1}, {1, 0, 0}};
    for (const auto& c : casos) EXPECT_FLOAT_EQ(pingPong(c.t, c.l), c.v) << c.t << " " << c.l;

    Escena escena;
    eng::Object* o = escena.world.createObject("Gusano");
    o->setPosition({0, 3, 2});
    auto* gusano = o->add<MoverGusano>();
    escena.run(0.5);
    EXPECT_EQ(o->position(), eng::Vec3(0, 3, 2));
    gusano->ActivarGusano();
    // Activation sets the base height to -6, whatever height the object was at.
    EXPECT_FLOAT_EQ(gusano->_startYposition, -6);
    // Both start outside the path's -6..-4 on the far side, so the first frame replaces them.
    float bajo = 0, alto = -10;
    for (int i = 0; i < 100; ++i) {
        escena.frame();
        bajo = std::min(bajo, o->position().y);
        alto = std::max(alto, o->position().y);
        ASSERT_FLOAT_EQ(o->position().z, 0);
    }
    // 100 frames are 2 s at 3 units a second.
    EXPECT_NEAR(o->position().x, 3 * 2.0, 0.05);
    EXPECT_NEAR(bajo, -6, 0.05f);
    EXPECT_NEAR(alto, -4, 0.05f);
}

TEST(TamanyoColaGusanoPulso, OnlyTheFirstSegmentPulses) {
    Escena escena;
    std::vector<eng::Object*> cola;
    for (bool primero : {true, false}) {
        eng::Object* o = escena.world.createObject("Cola");
        o->add<TamanyoColaGusano>()->IsFirst = primero;
        cola.push_back(o);
    }
    // One second brings the scale from 1 to its peak of 1.6, and the next second takes it back.
    escena.run(1);
    EXPECT_NEAR(cola[0]->localScale().x, 1.6f, 0.03f);
    EXPECT_NEAR(cola[0]->localScale().y, 1.6f, 0.03f);
    EXPECT_EQ(cola[1]->localScale(), eng::Vec3(1, 1, 1));
    escena.run(1);
    EXPECT_NEAR(cola[0]->localScale().x, 1, 0.03f) << "and back";
}

TEST(BerpTweenEnemigo, SpringsUpOvershootingThenStaysAndFiresThreeShots) {
    Escena escena;
    auto* berp = escena.enemigo<BerpTween>({5, -2, 0}, [](eng::Object&, BerpTween& b) {
        b.Altura = 3;
        b.AudioDisparo = eng::ClipRef("shot");
    });
    float alto = -2;
    int fotogramas = 0;
    escena.frame();  // seen at the end of this frame
    ASSERT_TRUE(berp->Started);
    // The limit of 100 frames ends the loop even if Started never clears.
    while (berp->Started && fotogramas < 100) {
        escena.frame();
        alto = std::max(alto, berp->object().position().y);
        ++fotogramas;
    }
    // The spring runs its 0..1 in 2/3 s, and the count can be off by one frame.
    EXPECT_NEAR(fotogramas * kDt, 2.0 / 3.0, kDt + 1e-4);
    EXPECT_NEAR(alto, -2 + 3 * 1.084f, 0.02f) << "overshoots by the spring's peak";
    EXPECT_FLOAT_EQ(berp->object().position().y, 1) << "settled Altura above the start";
    EXPECT_EQ(escena.played("shot"), 1);
    // Each 0.52 s, 26 frames, must bring exactly one more shot, and the 2 s after the third must
    // bring none.
    escena.run(0.52);
    EXPECT_EQ(escena.played("shot"), 2);
    escena.run(0.52);
    EXPECT_EQ(escena.played("shot"), 3);
    const eng::Vec3 quieto = berp->object().position();
    escena.run(2);
    EXPECT_EQ(escena.played("shot"), 3);
    EXPECT_EQ(berp->object().position(), quieto) << "still once it has sprung";
}

}  // namespace
}  // namespace nuko
