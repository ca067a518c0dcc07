// The on-foot meteors and stardust movers: the stardust thrower's throws and death, the spin,
// stardust that flies its path once Nuko is near, and the drifting diamond meteor.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/scene_loader.h"
#include "engine/render/text_label.h"
#include "engine/tween/tween_path.h"
#include "game/enemies/FloatBit.h"
#include "game/enemies/MotionPaths.h"
#include "game/pickups/AnimarStardust.h"
#include "game/pickups/ManejadorLanzadorStardust.h"
#include "game/pickups/MeteoritoDiamante.h"
#include "game/pickups/RotarMeteorito.h"
#include "tests/game/enemies/enemy_test_util.h"

namespace nuko::enemies_test {

// Stands in for the floating behaviour a dying thrower removes, where the real one is missing.
class FlotarDePrueba : public eng::Component {
public:
    bool Activo = true;
    ENG_FIELDS(FlotarDePrueba, Activo)
};

namespace {

std::vector<eng::Object*> copias(eng::World& w, const std::string& nombre) {
    std::vector<eng::Object*> out;
    for (eng::Object* o : w.allObjects())
        if (o->name() == nombre + "(Clone)" && !o->isDestroyed()) out.push_back(o);
    return out;
}

// ---------------------------------------------------------------------------------- the thrower

class Lanzador : public ::testing::Test {
protected:
    Nivel nivel;
    static constexpr float kAlturaBase = 1;

    eng::Object* lanzador(int salud) {
        standIn<FlotarDePrueba>("FloatBit");
        return nivel.enemigo("ManejadorLanzadorStardust", {-5, 0, 0}, [&](ManejadorSalud& h) {
            auto& l = static_cast<ManejadorLanzadorStardust&>(h);
            l.Salud = salud;
            l.StardustLanzar = plantilla("StardustLanzado", {{"BerpTween", {{"Altura", kAlturaBase}}}});
            l.TextoScore = plantilla("Texto", {{"TextLabel", eng::Json::object()}});
            l.Explosion = plantilla("Chispas", {{"ParticleEmitter", eng::Json::object()}});
            h.object().addComponent("FloatBit");
        });
    }
};

TEST_F(Lanzador, EachThrowBouncesTwoUnitsHigherThanTheOneBefore) {
    eng::Object* e = lanzador(100);
    nivel.frame();
    for (int tiro = 1; tiro <= 4; ++tiro) {
        nivel.golpear(e);
        const std::vector<eng::Object*> tiradas = copias(nivel.world, "StardustLanzado");
        ASSERT_EQ(int(tiradas.size()), tiro);
        auto* bote = tiradas.back()->get<BerpTween>();
        EXPECT_FLOAT_EQ(bote->Altura, kAlturaBase + 2 * tiro) << "throw " << tiro;
        EXPECT_TRUE(bote->enabled());
    }
    EXPECT_EQ(manejador(e)->Salud, 60);
}

TEST_F(Lanzador, SecondShotKillsItWithItsScorePopupAndItIsGoneASecondLater) {
    eng::Object* e = lanzador(20);
    eng::ObjectRef vivo = e;
    auto* sprite = e->get<eng::SpriteRenderer>();
    nivel.frame();
    const eng::Vec3 antes = e->position();
    nivel.run(0.2);
    EXPECT_NEAR(e->position().x - antes.x, 5 * 0.2, 1e-3) << "5 units a second along its own x while on screen";

    eng::ObjectRef disparo = nivel.disparo("ArmaNuko", e->position());
    nivel.frame();
    disparo->setPosition(e->position());
    nivel.frame();
    EXPECT_TRUE(!disparo || disparo->isDestroyed()) << "the shot is destroyed";
    EXPECT_EQ(manejador(e)->Salud, 10);
    EXPECT_EQ(nivel.played("hurt"), 1);
    EXPECT_EQ(sprite->color, kTinteGolpe);
    nivel.run(0.1);
    EXPECT_EQ(sprite->color, eng::Color::white());

    nivel.golpear(e);
    EXPECT_LE(manejador(e)->Salud, 0);
    EXPECT_EQ(nivel.niveles->ScoreAcumulado, 250);
    EXPECT_EQ(nivel.played("explosion"), 1);
    EXPECT_EQ(e->get<eng::Collider>(), nullptr);
    EXPECT_FALSE(sprite->enabled());
    EXPECT_EQ(e->get<FloatBit>(), nullptr);
    eng::ObjectRef chispas = copias(nivel.world, "Chispas").at(0);
    EXPECT_EQ(nivel.muertes->ExplosionPool->GetActiveCount(), 0) << "its own burst, not the enemy pool's";
    const std::vector<eng::Object*> textos = copias(nivel.world, "Texto");
    ASSERT_EQ(textos.size(), 1u);
    eng::ObjectRef texto = textos.front();
    EXPECT_EQ(texto->get<eng::TextLabel>()->text, "250");
    // Beside where it died; the hidden thrower drifts on a frame or two since.
    EXPECT_NEAR(texto->position().x, e->position().x - 1.3f, 0.25);
    const float alto = texto->position().y;
    nivel.run(0.9);
    EXPECT_NEAR(texto->position().y - alto, 6, 0.5) << "rises 6 units in 0.9 s";
    nivel.run(0.1);
    EXPECT_FALSE(vivo) << "removed a second after its death";
    EXPECT_FALSE(texto) << "its popup with it";
    EXPECT_EQ(nivel.niveles->ScoreAcumulado, 250);
    nivel.run(1.1);
    EXPECT_FALSE(chispas) << "and its burst once played out";
}

// ---------------------------------------------------------------------------------- the spin

struct Giro {
    float velocidad;
    float gradosPorSegundo;
};
void PrintTo(const Giro& g, std::ostream* os) { *os << "VelocidadRotacion " << g.velocidad; }

class RotarMeteoritoGiro : public ::testing::TestWithParam<Giro> {};

TEST_P(RotarMeteoritoGiro, SpinsAtThirtyTimesItsSpeedWhileOnScreen) {
    Nivel nivel;
    eng::Object* m = nivel.world.createDetached("Meteorito", nullptr);
    m->setPosition({5, 0, 0});
    m->add<eng::SpriteRenderer>()->sprite = eng::SpriteRef("stardust");
    m->add<RotarMeteorito>()->VelocidadRotacion = GetParam().velocidad;
    nivel.world.activateNew(m);
    nivel.frame();
    const float desde = m->eulerAngles().z;
    nivel.run(2.0);
    EXPECT_NEAR(m->eulerAngles().z - desde, 2 * GetParam().gradosPorSegundo, 1e-2);

    nivel.camara->setPosition({200, 0, 0});
    nivel.frame();
    const float quieto = m->eulerAngles().z;
    nivel.run(1.0);
    EXPECT_FLOAT_EQ(m->eulerAngles().z, quieto) << "still off screen";
}

INSTANTIATE_TEST_SUITE_P(Rotar, RotarMeteoritoGiro, ::testing::Values(Giro{0.3f, 9}, Giro{1, 30}));

// ---------------------------------------------------------------------------------- stardust on a path

struct Espera {
    float delante;  // how far the stardust is ahead of Nuko
    bool arranca;   // within 80 units: it flies
};
void PrintTo(const Espera& e, std::ostream* os) { *os << e.delante << " units ahead of Nuko"; }

class AnimarStardustVuelo : public ::testing::TestWithParam<Espera> {};

TEST_P(AnimarStardustVuelo, FliesItsPathOnceNukoIsWithinEightyUnitsAndIsGoneAtTheEnd) {
    Nivel nivel;
    const eng::Vec3 inicio{50, 0, 0};
    nivel.nuko->setPosition({inicio.x - 200, 0, 0});
    eng::Object* s = nivel.world.createDetached("Stardust", nullptr);
    s->setPosition(inicio);
    auto* otro = s->add<eng::TweenPath>();
    otro->pathName = "Otro";
    otro->nodes = {{0, 0, 0}, {0, 30, 0}};
    auto* camino = s->add<eng::TweenPath>();
    camino->pathName = "Vuelo";
    camino->nodes = {{0, 0, 0}, {-10, 5, 0}, {-20, 0, 0}};
    s->add<AnimarStardust>()->NombrePath = "Vuelo";
    nivel.world.activateNew(s);
    eng::ObjectRef viva = s;

    nivel.run(0.5);
    EXPECT_EQ(s->position(), inicio) << "Nuko is far behind";
    nivel.nuko->setPosition({inicio.x - GetParam().delante, 0, 0});
    nivel.run(0.5);
    if (!GetParam().arranca) {
        EXPECT_EQ(s->position(), inicio);
        return;
    }
    EXPECT_NE(s->position(), inicio);
    nivel.nuko->setPosition({inicio.x - 200, 0, 0});  // going away again does not stop it
    nivel.run(5.3);
    ASSERT_TRUE(viva);
    EXPECT_NEAR(s->position().x, inicio.x - 20, 1.0) << "its own path, almost at the end";
    EXPECT_NEAR(s->position().y, 0, 1.0);
    nivel.run(0.3);
    EXPECT_FALSE(viva) << "destroyed when the 6 s flight ends";
}

INSTANTIATE_TEST_SUITE_P(AnimarStardust, AnimarStardustVuelo,
                         ::testing::Values(Espera{100, false}, Espera{80, false}, Espera{79.5f, true}, Espera{-5, true}));

// ---------------------------------------------------------------------------------- the diamond meteor

TEST(MeteoritoDiamanteDeriva, DriftsAtHalfItsSpeedOnceSeenRingsWhenShotAndHurtsNuko) {
    Nivel nivel;
    eng::Object* m = nivel.world.createDetached("MeteoritoDiamante", nullptr);
    m->setTag("MeteoritoDiamante");
    m->setPosition({40, 0, 0});
    m->add<eng::SpriteRenderer>()->sprite = eng::SpriteRef("stardust");
    m->add<eng::BoxCollider>()->isTrigger = true;
    auto* diamante = m->add<MeteoritoDiamante>();
    diamante->Velocidad = 4;
    diamante->Y = 2;
    diamante->SonidoDiamante = eng::ClipRef("metal");
    nivel.world.activateNew(m);
    nivel.run(0.5);
    EXPECT_EQ(m->position(), (eng::Vec3{40, 0, 0})) << "asleep until seen";

    m->setPosition({10, 0, 0});
    nivel.frame();
    ASSERT_TRUE(diamante->Started);
    nivel.run(1.0);
    EXPECT_NEAR(m->position().x, 10 - 2, 1e-3);
    EXPECT_NEAR(m->position().y, 1, 1e-3);

    nivel.golpear(m);
    EXPECT_EQ(nivel.played("metal"), 1);
    nivel.nuko->setPosition(m->position());
    nivel.frame();
    EXPECT_EQ(nivel.corazones->Indice, 1);
}

}  // namespace
}  // namespace nuko::enemies_test
