// The ordinary enemies' movement and attack behaviours, in a small level: aimed shots, timers
// that run from the level's start, the Grousho's fan, the worm's head, the Tridox's hold, drift
// and charge, the mosquito on the ground, the flies of a BonkerFly, the hovering MrCrooper, the
// tail's colour blink and the worm's way in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/scene_loader.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animated_sprite.h"
#include "game/effects/PruebaInterpolacion.h"
#include "game/effects/RotateAround.h"
#include "game/enemies/Bibit.h"
#include "game/enemies/Bibop.h"
#include "game/enemies/BonkerFly.h"
#include "game/enemies/FloatBit.h"
#include "game/enemies/Grousho.h"
#include "game/enemies/Gusano.h"
#include "game/enemies/JellyBit.h"
#include "game/enemies/MotionPaths.h"
#include "game/enemies/Mosquito.h"
#include "game/enemies/MrCrooper.h"
#include "game/enemies/RandomizeColorColaGusano.h"
#include "game/enemies/Tridox.h"
#include "tests/game/enemies/enemy_test_util.h"

namespace nuko {
// GoogleTest finds this by argument-dependent lookup, so it has to live in namespace nuko beside
// Posicion; a failed comparison then shows the name. The enum's value is the index, so the name
// table must keep the enum's order.
static void PrintTo(Posicion p, std::ostream* os) { *os << engEnumNames_Posicion[std::size_t(p)]; }
}  // namespace nuko

namespace nuko::enemies_test {
namespace {

// The game's own enemy shot (tag "ArmaEnemigo", a trigger on a rigid body).
eng::TemplateRef disparoEnemigo(eng::World& w) { return {"DisparoEnemigo", w.assets().findTemplate("DisparoEnemigo")}; }

// An object with a sprite, a trigger box and the behaviour T, built whole before it wakes (as
// the scene loader does); `ajustar` sets its fields first.
template <class T>
T* conducta(Nivel& n, eng::Vec3 at, const std::function<void(T&)>& ajustar = {}) {
    // The object stays detached until activateNew, so sprite, collider, behaviour and fields are
    // all in place when it wakes.
    eng::Object* o = n.world.createDetached("Enemigo", nullptr);
    o->setPosition(at);
    o->add<eng::SpriteRenderer>()->sprite = eng::SpriteRef("stardust");
    o->add<eng::BoxCollider>()->isTrigger = true;
    T* t = o->add<T>();
    // `ajustar` is empty by default and calling an empty std::function throws, hence the test. It
    // may also add further components through the behaviour's object(), and those too are there
    // before waking.
    if (ajustar) ajustar(*t);
    n.world.activateNew(o);
    return t;
}

// The enemy shots that appeared since the last look, in creation order.
struct Disparos {
    // Ids seen so far in this test. The set only grows, so telling old shots from new relies on an
    // id not being given out twice.
    std::set<std::uint64_t> vistos;
    // Each call also uses up what it finds: insert().second is true only the first time an id
    // comes by. Calling it and dropping the result therefore discards earlier shots. A shot that
    // was created and destroyed between two calls goes unnoticed.
    std::vector<eng::Object*> nuevos(eng::World& w) {
        std::vector<eng::Object*> out;
        for (eng::Object* d : w.findAllWithTag("ArmaEnemigo"))
            if (vistos.insert(d->id()).second) out.push_back(d);
        return out;
    }
};

// Needs a RigidBody on the shot; there is no null check, so the template has to supply one.
eng::Vec3 velocidad(const eng::Object* d) { return d->get<eng::RigidBody>()->velocity; }

// Compares x and y only; z is ignored.
void expectVec(eng::Vec3 real, eng::Vec3 esperado) {
    EXPECT_NEAR(real.x, esperado.x, 1e-4f);
    EXPECT_NEAR(real.y, esperado.y, 1e-4f);
}

// Maps the angle into -180..180, so a head turned down that reads 340 degrees compares as -20.
float anguloZ(const eng::Object& o) { return std::remainder(o.eulerAngles().z, 360.f); }

// GoogleTest builds a new fixture for each test, so the level and the set of seen shots start
// afresh. `bala` is read from `nivel`'s world and must stay declared after it, since members are
// initialised in order of declaration.
class Conductas : public ::testing::Test {
protected:
    Nivel nivel;
    Disparos disparos;
    eng::TemplateRef bala = disparoEnemigo(nivel.world);
};

// ---- aimed shots

struct Apuntado {
    const char* nombre;
    // Registered method name, sent as a message; the test first asserts that the class knows it.
    const char* metodo;
    std::function<eng::Component*(Nivel&, const eng::TemplateRef&)> crear;
    // Also the expected horizontal speed, to the left, before any nudge.
    float v;        // the projectile speed
    bool empujon;   // nudged away from Nuko
    bool sonido;    // plays "shot"
    // Seconds the shot lasts, checked to within 0.1 s on either side.
    double vida;
};
void PrintTo(const Apuntado& a, std::ostream* os) { *os << a.nombre; }

constexpr eng::Vec3 kTirador{5, 3, 0};
// From Nuko to the shooter is (4, 3), length 5, so the unit vector away from Nuko is (0.8, 0.6).
// The test uses it as the expected nudge.
constexpr eng::Vec3 kNukoDebajo{1, 0, 0};  // 3 below the shooter and 4 to its left: (4, 3) / 5 away

const Apuntado kApuntados[] = {
    {"Bibit", "DisparoDirigido",
     [](Nivel& n, const eng::TemplateRef& b) -> eng::Component* {
         return conducta<Bibit>(n, kTirador, [&](Bibit& c) {
             c.DirectionalShoot = true;
             c.proyectile = b;
             c.AudioDisparo = eng::ClipRef("shot");
         });
     },
     20, false, false, Bibit::kVidaDisparo},
    {"Bibop", "Disparar",
     [](Nivel& n, const eng::TemplateRef& b) -> eng::Component* {
         return conducta<Bibop>(n, kTirador, [&](Bibop& c) {
             c.Proyectile = b;
             c.ProyectileVelocity = 15;
             c.AudioDisparo = eng::ClipRef("shot");
         });
     },
     15, false, true, Bibop::kVidaDisparo},
    {"BonkerFly", "Disparo",
     [](Nivel& n, const eng::TemplateRef& b) -> eng::Component* {
         return conducta<BonkerFly>(n, kTirador, [&](BonkerFly& c) {
             // With no speed the shooter stays at kTirador, which the test compares exactly with
             // the shot's position. MrCrooper's row does the same.
             c.Speed = 0;
             c.proyectile = b;
             c.AudioDisparo = eng::ClipRef("shot");
         });
     },
     10, true, true, BonkerFly::kVidaDisparo},
    {"MrCrooper", "Disparar",
     [](Nivel& n, const eng::TemplateRef& b) -> eng::Component* {
         return conducta<MrCrooper>(n, kTirador, [&](MrCrooper& c) {
             c.speed = 0;
             c.Proyectile = b;
             c.ProyectileVelocity = 15;
             c.AudioDisparo = eng::ClipRef("shot");
         });
     },
     15, true, true, MrCrooper::kVidaDisparo},
};

class DisparoApuntado : public Conductas, public ::testing::WithParamInterface<Apuntado> {};

// The fall is 3 units a second whatever the projectile speed; only the horizontal part follows it.
// Bibit's shot leaves at (-20, -3). With the nudge of (0.8, 0.6), BonkerFly's leaves at (-9.2,
// -2.4) and MrCrooper's at (-14.2, -2.4).
TEST_P(DisparoApuntado, FromThreeAboveNukoFallsThreeUnitsASecond) {
    const Apuntado& a = GetParam();
    nivel.nuko->setPosition(kNukoDebajo);
    eng::Component* c = a.crear(nivel, bala);
    nivel.frame();  // seen
    // Discards whatever was fired up to here, so the count below covers the message's shot alone.
    disparos.nuevos(nivel.world);
    // As a timer or a message calls it.
    ASSERT_NE(c->classInfo()->findMethod(a.metodo), nullptr);
    // The shot is looked up straight after this call with no frame in between, so it hasn't moved
    // yet and its position can be compared exactly.
    c->object().sendMessage(a.metodo);
    auto nuevos = disparos.nuevos(nivel.world);
    ASSERT_EQ(nuevos.size(), 1u);
    // A reference that turns false once the object is gone; a raw pointer would dangle at the last
    // check.
    eng::ObjectRef d = nuevos[0];
    EXPECT_EQ(d->position(), kTirador);
    const eng::Vec3 empujon = a.empujon ? eng::Vec3{0.8f, 0.6f, 0} : eng::Vec3{};
    expectVec(velocidad(d.get()), eng::Vec3{-a.v, -3, 0} + empujon);
    EXPECT_EQ(nivel.played("shot"), a.sonido ? 1 : 0);
    nivel.run(a.vida - 0.1);
    EXPECT_TRUE(d);
    nivel.run(0.2);
    EXPECT_FALSE(d) << "gone after its life";
}

// The lambda's result becomes part of the test name, so each `nombre` must be unique within its
// table and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tiradores, DisparoApuntado, ::testing::ValuesIn(kApuntados),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- timers that start with the level, off screen

struct DesdeElInicio {
    const char* nombre;
    std::function<void(Nivel&, const eng::TemplateRef&)> crear;
    // Seconds from the level's start to the first shot, and between shots.
    double periodo;
    bool dispara;       // fires while it has never been seen
    // Expected velocity of the first shot; not read when `dispara` is false.
    eng::Vec3 velocidad;
    bool sonido;        // its shots are heard (on screen only)
    bool crece;         // the shot grows by 0.5 over a second and has no life of its own
};
void PrintTo(const DesdeElInicio& d, std::ostream* os) { *os << d.nombre; }

// Rows differ in what they set up: the aimed Bibit gets no clip because no shot is expected of it,
// and JellyBit gets none either, so its `sonido` is false.
const DesdeElInicio kDesdeElInicio[] = {
    {"BibitRecto",
     [](Nivel& n, const eng::TemplateRef& b) {
         conducta<Bibit>(n, kFuera, [&](Bibit& c) {
             c.proyectile = b;
             c.AudioDisparo = eng::ClipRef("shot");
         });
     },
     1.7, true, {-20, 0, 0}, true, false},
    {"BibitDirigido",
     [](Nivel& n, const eng::TemplateRef& b) {
         conducta<Bibit>(n, kFuera, [&](Bibit& c) {
             c.DirectionalShoot = true;
             c.proyectile = b;
         });
     },
     1.7, false, {}, false, false},
    {"FloatBit",
     [](Nivel& n, const eng::TemplateRef& b) {
         conducta<FloatBit>(n, kFuera, [&](FloatBit& c) {
             c.proyectile = b;
             c.AudioDisparo = eng::ClipRef("shot");
         });
     },
     1.2, true, {0, 10, 0}, true, false},
    {"JellyBit",
     [](Nivel& n, const eng::TemplateRef& b) { conducta<JellyBit>(n, kFuera, [&](JellyBit& c) { c.proyectile = b; }); },
     1.2, true, {-20, 12, 0}, false, true},
};

class TemporizadorDelNivel : public Conductas, public ::testing::WithParamInterface<DesdeElInicio> {};

TEST_P(TemporizadorDelNivel, FiresOffScreenFromTheLevelStartUnlessAimed) {
    const DesdeElInicio& p = GetParam();
    p.crear(nivel, bala);
    // Brackets the first shot between 0.06 s before the period and 0.04 s after it: for 1.7 s,
    // nothing by 1.64 s and one shot by 1.74 s.
    nivel.run(p.periodo - 0.06);
    EXPECT_TRUE(disparos.nuevos(nivel.world).empty());
    nivel.run(0.1);
    auto nuevos = disparos.nuevos(nivel.world);
    if (!p.dispara) {
        EXPECT_TRUE(nuevos.empty()) << "no Nuko to aim at before it is seen";
        // Two more periods, to show that the aimed kind isn't merely late: for 1.7 s this reaches
        // 5.14 s, past the third tick at 5.1 s.
        nivel.run(2 * p.periodo);
        EXPECT_TRUE(disparos.nuevos(nivel.world).empty());
        return;
    }
    ASSERT_EQ(nuevos.size(), 1u);
    eng::ObjectRef d = nuevos[0];
    expectVec(velocidad(d.get()), p.velocidad);
    EXPECT_EQ(nivel.played("shot"), 0) << "an enemy further along the level is not heard";
    // The shot was born at most 0.1 s before the last look, so it is now 1.04 to 1.14 s old and
    // its one second of growth, from 1 to 1.5, is over.
    nivel.run(1.04);
    if (p.crece) {
        ASSERT_TRUE(d) << "no life of its own";
        EXPECT_NEAR(d->localScale().x, 1.5f, 1e-4f);
        EXPECT_NEAR(d->localScale().y, 1.5f, 1e-4f);
    } else {
        // Now 1.54 to 1.64 s old, just past its 1.5 s. `d` follows the first shot only, so later
        // ones from the same timer don't matter.
        nivel.run(0.5);
        EXPECT_FALSE(d) << "gone after 1.5 s";
    }
}

// Adds nothing to its base, but a separate suite name lets it be instantiated with a different set
// of rows. The base's TEST_P isn't run again for it.
class TemporizadorEnPantalla : public TemporizadorDelNivel {};

TEST_P(TemporizadorEnPantalla, OnScreenItsShotsAreHeard) {
    const DesdeElInicio& p = GetParam();
    p.crear(nivel, bala);
    // `crear` returns nothing, so the enemy is found by the name that `conducta` gives it. It is
    // moved before the first frame and so spends the whole period on screen.
    for (eng::Object* o : nivel.world.allObjects())
        if (o->name() == "Enemigo") o->setPosition(kEnPantalla);
    nivel.run(p.periodo + 0.04);
    EXPECT_EQ(disparos.nuevos(nivel.world).size(), 1u);
    EXPECT_EQ(nivel.played("shot"), p.sonido ? 1 : 0);
}

// The aimed kind fires only once seen; the aimed shots cover it.
std::vector<DesdeElInicio> disparanSinVerse() {
    std::vector<DesdeElInicio> out;
    for (const DesdeElInicio& d : kDesdeElInicio)
        if (d.dispara) out.push_back(d);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Tiradores, TemporizadorEnPantalla, ::testing::ValuesIn(disparanSinVerse()),
                         [](const auto& info) { return std::string(info.param.nombre); });

INSTANTIATE_TEST_SUITE_P(Tiradores, TemporizadorDelNivel, ::testing::ValuesIn(kDesdeElInicio),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- the Grousho's fan

struct Abanico {
    const char* nombre;
    // Health component the enemy is built with; the Grousho behaviour is added on top of it.
    const char* manejador;
    bool matar;  // killed between the second and the third shot
    // Shots expected in total by the end of the test, counting those before the kill.
    int disparos;
};
void PrintTo(const Abanico& a, std::ostream* os) { *os << a.nombre; }

class AbanicoGrousho : public Conductas, public ::testing::WithParamInterface<Abanico> {};

TEST_P(AbanicoGrousho, FiveShotsFromSteepToLevelAndNoneAfterItsDeath) {
    const Abanico& a = GetParam();
    eng::Object* e = nivel.enemigo(a.manejador, {20, 0, 0}, [&](ManejadorSalud& h) {
        // Only a ManejadorSaludBibit has this flag to set; for another kind of health component
        // the cast gives null and the step is skipped.
        if (auto* bibit = dynamic_cast<ManejadorSaludBibit*>(&h)) bibit->IsGrousho = true;
        auto* g = h.object().add<Grousho>();
        g->proyectile = bala;
        g->AudioDisparo = eng::ClipRef("shot");
    });
    std::vector<eng::Vec3> fan;
    // Steps frame by frame instead of using run(), so each velocity is read in the frame where its
    // shot is first seen. Adding 0.5 rounds to the nearest frame count; plain truncation could
    // lose a frame when the division lands just under a whole number.
    auto mirar = [&](double s) {
        for (int i = 0, n = int(s / kDt + 0.5); i < n; ++i) {
            nivel.frame();
            for (eng::Object* d : disparos.nuevos(nivel.world)) fan.push_back(velocidad(d));
        }
    };
    mirar(0.02);  // seen
    const float x0 = e->position().x;
    mirar(0.72);
    ASSERT_EQ(fan.size(), 2u);
    // 23 * 0.72 = 16.56 units to the left of x0.
    EXPECT_NEAR(e->position().x, x0 - 23 * 0.72f, 0.05f) << "races left at 23 units a second";
    if (a.matar) manejador(e)->DecrementaSalud(1000, false);
    mirar(1.5);
    // Horizontal speed stays at -20 while the upward speed drops by 5 with each shot. A killed
    // Grousho must match the first two entries.
    const eng::Vec3 esperado[] = {{-20, 20, 0}, {-20, 15, 0}, {-20, 10, 0}, {-20, 5, 0}, {-20, 0, 0}};
    // Has to be an ASSERT: it stops the loop below from reading past the five expected entries.
    ASSERT_EQ(fan.size(), std::size_t(a.disparos));
    for (std::size_t i = 0; i < fan.size(); ++i) expectVec(fan[i], esperado[i]);
    EXPECT_EQ(nivel.played("shot"), a.disparos);
}

const Abanico kAbanicos[] = {
    {"Vivo", "ManejadorSaludGrousho", false, 5},
    {"MuertoSuManejador", "ManejadorSaludGrousho", true, 2},
    {"MuertoComoBibit", "ManejadorSaludBibit", true, 2},
};
INSTANTIATE_TEST_SUITE_P(Grousho, AbanicoGrousho, ::testing::ValuesIn(kAbanicos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- the worm's head

TEST_F(Conductas, WormHeadTurnsUpCentreDownCentreEverySevenTenths) {
    // No forward speed, so the head turns on the spot.
    auto* g = conducta<Gusano>(nivel, {-10, 0, 0}, [](Gusano& c) { c.speed = 0; });
    struct Giro {
        int indice;  // the Indice the turn used
        Posicion posicion;
        float valorY;
        float grados;
    };
    // Indice runs 1, 2, 3, 2 and round again. ValorY changes only on the turns up and down; a turn
    // to the centre keeps the sign of the one before, which is why the two centre rows differ.
    // Seven turns cover a full cycle and most of the next.
    const Giro esperado[] = {{1, Posicion::Arriba, 11, 20}, {2, Posicion::Centro, 11, 0},
                             {3, Posicion::Abajo, -11, -20}, {2, Posicion::Centro, -11, 0},
                             {1, Posicion::Arriba, 11, 20}, {2, Posicion::Centro, 11, 0},
                             {3, Posicion::Abajo, -11, -20}};
    nivel.frame();
    ASSERT_TRUE(g->Started);
    int antes = g->Indice;
    double ultimo = -1;  // when the last turn began
    std::size_t giros = 0;
    // The time limit ends the loop if the head stops turning: seven turns 0.7 s apart need about
    // 4.9 s. The count after the loop then reports the shortfall.
    while (giros < std::size(esperado) && nivel.world.time() < 6) {
        nivel.frame();
        // A change of Indice is the sign that a turn has begun. By then it holds the next turn's
        // index, so the check below compares `antes`, the value this turn used.
        if (g->Indice == antes) continue;
        SCOPED_TRACE(giros);
        const Giro& e = esperado[giros++];
        EXPECT_EQ(antes, e.indice);
        EXPECT_EQ(g->PosicionNave, e.posicion);
        EXPECT_FLOAT_EQ(g->ValorY, e.valorY);
        if (ultimo >= 0) {
            EXPECT_NEAR(nivel.world.time() - ultimo, Gusano::kPeriodo, 1e-3);
        }
        // Taken before the wait below, so that the next gap is measured from start to start.
        ultimo = nivel.world.time();
        // Must also stay shorter than the period, or the next turn would begin unseen inside this
        // wait.
        nivel.run(0.5);  // a turn takes 0.3 s at most
        EXPECT_NEAR(anguloZ(g->object()), e.grados, 1e-3f);
        antes = g->Indice;
    }
    EXPECT_EQ(giros, std::size(esperado));
}

// ---- the Tridox

TEST_F(Conductas, TridoxHoldsDriftsFiringThenChargesAndIsGone) {
    nivel.nuko->setPosition({-20, -6, 0});
    auto* t = conducta<Tridox>(nivel, {22, 0, 0}, [&](Tridox& c) {
        c.Proyectile = bala;
        c.AudioDisparo = eng::ClipRef("shot");
    });
    // The Tridox is destroyed before the test ends, so the last checks go through this reference
    // and leave `t` alone.
    eng::ObjectRef tridox = &t->object();
    nivel.frame();  // seen
    const eng::Vec3 visto = tridox->position();
    nivel.run(0.66);
    EXPECT_EQ(tridox->position(), visto) << "still for 0.7 s";
    EXPECT_TRUE(disparos.nuevos(nivel.world).empty());

    nivel.run(0.08);
    auto triple = disparos.nuevos(nivel.world);
    ASSERT_EQ(triple.size(), 3u);
    // Creation order within a triple: level, then up, then down.
    expectVec(velocidad(triple[0]), {-10, 0, 0});
    expectVec(velocidad(triple[1]), {-10, 7, 0});
    expectVec(velocidad(triple[2]), {-10, -7, 0});

    nivel.run(3.9);  // to 0.1 s before the charge
    EXPECT_FALSE(t->AtaqueNuko);
    // 4.64 s have run since it was seen, less the hold of 0.7 s: 3.94 s of drift, or 15.76 units.
    EXPECT_NEAR(tridox->position().x, visto.x - 4 * 3.94f, 0.15f) << "drifting left at 4 units a second";
    // One sound per triple, not per shot: at 0.7, 2.2 and 3.7 s. Those at 5.2 and 6.7 s fall in
    // the charge and make the five counted at the end.
    EXPECT_EQ(nivel.played("shot"), 3) << "a triple shot every 1.5 s";

    nivel.run(0.2);
    ASSERT_TRUE(t->AtaqueNuko);
    const eng::Vec3 carga = tridox->position();
    nivel.run(1);
    EXPECT_NEAR(tridox->position().x, carga.x - 16, 0.05f) << "charging at 12 + speed";
    nivel.run(0.6);
    // The gap to Nuko's height must shrink to under 30% in 1.6 s: from 6 units, say, to less than
    // 1.8.
    EXPECT_LT(std::abs(tridox->position().y + 6), 0.3f * std::abs(carga.y + 6)) << "steering to Nuko's height";

    nivel.run(1);  // 2.7 s into the charge
    EXPECT_TRUE(tridox);
    nivel.run(0.4);
    EXPECT_FALSE(tridox) << "gone 3 s after the charge began";
    EXPECT_EQ(nivel.played("shot"), 5) << "the triple shots go on during the charge";
}

// ---- the mosquito

class MosquitoEnSuelo : public Conductas, public ::testing::WithParamInterface<bool> {};

TEST_P(MosquitoEnSuelo, FliesStraightOnTheGroundElseZigzags) {
    const bool suelo = GetParam();
    if (suelo) {
        eng::Object* s = nivel.world.createObject("Suelo");
        s->setTag("Suelo");
        s->setPosition({0, 0, 0});
        // Centred on the origin, the box spans x -30..30 and y -2..2, so the mosquito starts
        // inside it and is still inside at the end, near x = -3.
        s->add<eng::BoxCollider>()->size = {60, 4, 0};
    }
    auto* m = conducta<Mosquito>(nivel, {5, 0, 0});
    nivel.frame();  // seen
    const eng::Vec3 desde = m->object().position();
    float alto = 0;
    for (int i = 0; i < int(1 / kDt); ++i) {  // half a second straight, then the first diagonal
        nivel.frame();
        // Absolute value, because the diagonal may go up or down.
        alto = std::max(alto, std::abs(m->object().position().y - desde.y));
    }
    if (suelo) {
        EXPECT_LE(alto, 0.11f) << "one step of the diagonal at most, then the ground straightens it";
    } else {
        EXPECT_NEAR(alto, 2.5f, 0.11f) << "half a second at 5 units a second up or down";
    }
    // Two seconds in all since `desde`: 8 units left at 4 a second, the same on the straight and
    // on the diagonal.
    nivel.run(1);
    EXPECT_NEAR(m->object().position().x, desde.x - 8, 0.1f) << "left at 4 units a second";
}

INSTANTIATE_TEST_SUITE_P(Mosquito, MosquitoEnSuelo, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Suelo" : "Aire"); });

// ---- a BonkerFly's flies

TEST_F(Conductas, BonkerFlysFliesCircleItThenAttackWhenItDies) {
    nivel.nuko->setPosition({-15, -5, 0});
    eng::Object* bonker = nivel.enemigo("ManejadorSaludBonkerFly", {0, 5, 0},
                                        [](ManejadorSalud& h) { h.object().add<BonkerFly>()->Speed = 0; });
    const eng::Vec3 centro = bonker->position();
    auto* mosca =
        conducta<RotateAround>(nivel, centro + eng::Vec3{3, 0, 0}, [&](RotateAround& r) { r.ObjectAround = bonker; });
    auto* suelta = conducta<RotateAround>(nivel, {-5, 5, 0});  // nothing to circle: attacks at once
    // The death handler reaches the fly through this list; ObjectAround alone only tells the fly
    // what to circle.
    static_cast<ManejadorSaludBonkerFly*>(manejador(bonker))->MosquisBonker = {&mosca->object()};
    nivel.frame();  // seen
    const eng::Vec3 sueltaDesde = suelta->object().position();
    const eng::Vec3 r0 = mosca->object().position() - centro;

    nivel.run(1);
    const eng::Vec3 r1 = mosca->object().position() - centro;
    EXPECT_NEAR(r1.length(), 3, 1e-3f);
    // The plain difference of angles works because the fly starts near 0 degrees and ends near
    // 100, short of the jump at 180.
    const float giro = std::atan2(r1.y, r1.x) - std::atan2(r0.y, r0.x);
    EXPECT_NEAR(giro * eng::kRadToDeg, 100, 0.5f) << "100 degrees a second";
    EXPECT_EQ(mosca->object().eulerAngles(), eng::Vec3{}) << "the fly itself does not turn";
    EXPECT_FALSE(mosca->Attack);
    EXPECT_NEAR(suelta->object().position().x, sueltaDesde.x + 5, 0.02f);

    manejador(bonker)->DecrementaSalud(1000, false);
    nivel.frame();
    ASSERT_TRUE(mosca->Attack) << "released by the BonkerFly's death";
    const eng::Vec3 ataque = mosca->object().position();
    nivel.run(4);
    EXPECT_NEAR(mosca->object().position().x, ataque.x + 20, 0.05f) << "right at 5 units a second";
    // The fly leaves from near the top of its circle, about y = 8, so a gap of some 13 units has
    // to fall below about 4.
    EXPECT_LT(std::abs(mosca->object().position().y - -5), 0.3f * std::abs(ataque.y - -5)) << "homing on Nuko's height";
}

// ---- MrCrooper

TEST_F(Conductas, MrCrooperFliesThenHoversFiringOnceInTheMiddle) {
    nivel.nuko->setPosition({-15, 0, 0});
    auto* c = conducta<MrCrooper>(nivel, {20, 0, 0}, [&](MrCrooper& m) {
        // The clips are added before the object wakes, under the two names the test later expects
        // from currentClip().
        auto* sprite = m.object().add<eng::AnimatedSprite>();
        for (const char* clip : {"Volar", "Quieto"}) {
            eng::SpriteClip s;
            s.name = clip;
            s.frames = {eng::SpriteRef("stardust_burst_1"), eng::SpriteRef("stardust_burst_2")};
            sprite->clips.push_back(s);
        }
        m.Proyectile = bala;
        m.ProyectileVelocity = 10;
        m.AudioDisparo = eng::ClipRef("shot");
    });
    auto* sprite = c->object().get<eng::AnimatedSprite>();
    nivel.frame();  // seen
    const float x0 = c->object().position().x;
    nivel.run(1.4);
    EXPECT_NEAR(c->object().position().x, x0 - 4 * 1.4f, 0.01f);

    // The checks bracket one cycle: flight until about 1.5 s, hover until about 2.3 s, and the
    // shot at about 1.9 s, between the looks at 1.8 and 1.96 s.
    nivel.run(0.16);  // 1.56 s
    EXPECT_EQ(sprite->currentClip(), "Quieto");
    const float quieto = c->object().position().x;
    nivel.run(0.24);  // 1.8 s: the shot is still to come
    EXPECT_EQ(nivel.played("shot"), 0);
    nivel.run(0.16);
    EXPECT_EQ(nivel.played("shot"), 1);
    EXPECT_EQ(disparos.nuevos(nivel.world).size(), 1u);
    nivel.run(0.24);  // 2.2 s
    EXPECT_FLOAT_EQ(c->object().position().x, quieto) << "0.8 s still";
    nivel.run(0.16);
    EXPECT_EQ(sprite->currentClip(), "Volar");
    EXPECT_LT(c->object().position().x, quieto) << "and off again";
    // Ends at 4.26 s. With a cycle of 1.5 + 0.8 = 2.3 s the second shot is due at about 4.2 s, so
    // the count is taken just after it.
    nivel.run(1.9);  // through the next hover
    EXPECT_EQ(nivel.played("shot"), 2) << "one shot each hover";
}

// ---- the tail's colour blink

TEST_F(Conductas, TailSegmentBlinksTenTimesASecondOnceTheOneBeforeDiesAndWhitensWhenOff) {
    RandomizeColorColaGusano* blink = nullptr;
    // This segment is built first because the other one's ScriptCola points to it. The static_cast
    // is unchecked and relies on the component name passed here.
    auto* b = static_cast<ManejadorSaludColaGusano*>(manejador(nivel.enemigo(
        "ManejadorSaludColaGusano", {8, 0, 0},
        [&](ManejadorSalud& h) { blink = h.object().add<RandomizeColorColaGusano>(); })));
    eng::Object* a = nivel.enemigo("ManejadorSaludColaGusano", {2, 0, 0}, [&](ManejadorSalud& h) {
        auto& c = static_cast<ManejadorSaludColaGusano&>(h);
        c.Activo = true;
        c.ScriptCola = b;
    });
    auto* sprite = b->object().get<eng::SpriteRenderer>();
    // Counts the frames in which the colour differs from the last one noted, and checks each new
    // colour's range on the way. Two equal colours in a row would count as no change.
    auto cambios = [&](double s) {
        int n = 0;
        eng::Color antes = sprite->color;
        for (int i = 0; i < int(s / kDt + 0.5); ++i) {
            nivel.frame();
            if (sprite->color == antes) continue;
            ++n;
            antes = sprite->color;
            for (float v : {antes.r, antes.g, antes.b}) {
                EXPECT_GE(v, 0.1f);
                EXPECT_LE(v, 0.9f);
            }
            EXPECT_FLOAT_EQ(antes.a, 1);
        }
        return n;
    };
    EXPECT_EQ(cambios(1), 0) << "still while the segment before lives";

    manejador(a)->DecrementaSalud(1000, false);
    ASSERT_TRUE(blink->Started);
    // Ten a second for 3 s gives at most 30. The lower bound of 24 leaves room for ticks that wait
    // for the next frame, up to 0.125 s apart.
    const int n = cambios(3);
    EXPECT_GE(n, 24);
    EXPECT_LE(n, 30);

    blink->setEnabled(false);
    // Checked before another frame runs: disabling itself sets the colour. White can't be a
    // leftover blink, whose channels stop at 0.9.
    EXPECT_EQ(sprite->color, eng::Color::white());
    EXPECT_EQ(cambios(0.5), 0);
}

// ---- the worm's way in

class CaminoGusano : public Conductas, public ::testing::WithParamInterface<bool> {};

TEST_P(CaminoGusano, PathEndStartsTheWormAtMinusSixOnlyOnAWorm) {
    const bool gusano = GetParam();
    MoverGusano* mover = nullptr;
    auto* p = conducta<PruebaInterpolacion>(nivel, {5, 0, 0}, [&](PruebaInterpolacion& c) {
        c.Waypoints = {{5, 0, 0}, {2, 0, 0}};
        c.TimeMove = 0.5f;
        c.IsGusano = gusano;
        // Added before the object wakes, like the path's own fields, and kept so that the test can
        // watch when it starts.
        mover = c.object().add<MoverGusano>();
    });
    nivel.run(0.4);
    EXPECT_FALSE(mover->Started);
    EXPECT_LT(p->object().position().x, 5) << "under way";
    // 0.6 s in all, just past the 0.5 s the path takes.
    nivel.run(0.2);
    EXPECT_EQ(mover->Started, gusano);
    if (!gusano) {
        EXPECT_NEAR(p->object().position().x, 2, 1e-3f) << "at the end of its path";
        return;
    }
    EXPECT_FLOAT_EQ(mover->_startYposition, MoverGusano::kAlturaBase);
    // The path ran at height 0, so reaching this band shows that MoverGusano has taken over the
    // height. Its zigzag goes upwards from -6 by at most zigZagDistance.
    const float y = p->object().position().y;
    EXPECT_GE(y, -6 - 1e-3f);
    EXPECT_LE(y, -6 + mover->zigZagDistance + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(PruebaInterpolacion, CaminoGusano, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Gusano" : "Otro"); });

}  // namespace
}  // namespace nuko::enemies_test
