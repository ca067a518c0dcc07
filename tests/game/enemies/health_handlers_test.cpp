// The enemies' health handlers: shots, the ball, the flame, the gate of unseen enemies, scoring
// once, the worm's tail, the meteor, and minions that die with their boss.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/scene_loader.h"
#include "engine/core/serialize.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/Bibop.h"
#include "tests/game/enemies/enemy_test_util.h"

namespace nuko::enemies_test {

// Stands in for a movement behaviour that a health handler stops on death.
class MovimientoDePruebaSalud : public eng::Component {
public:
    bool Activo = true;
    ENG_FIELDS(MovimientoDePruebaSalud, Activo)
};

// Counts the physics steps a flame stays on an enemy.
class EstanciasDeLlama : public eng::Component {
public:
    int estancias = 0;
    // The engine calls this once for each physics step of overlap. It gives the flame tests a
    // count of steps that does not depend on the handler being tested.
    void onTriggerStay(eng::Collider& other) override {
        if (other.compareTag("Enemigo")) ++estancias;
    }
};

namespace {

class Salud : public ::testing::Test {
protected:
    Nivel nivel;
};

TEST_F(Salud, BibopFirstShotHurtsAndFlashesSecondKills) {
    standIn<MovimientoDePruebaSalud>("Bibop");
    eng::Object* e = nivel.enemigo("ManejadorSaludBibop", kEnPantalla, [](ManejadorSalud& h) {
        // Added before the enemy wakes, so the handler can already find the movement behaviour
        // when it starts.
        h.object().addComponent("Bibop");
        // A scale other than 1 tells adding from multiplying: 0.2 added to 2 gives 2.2, while a
        // fifth more would give 2.4.
        h.object().setLocalScale({2, 2, 1});
    });
    eng::ObjectRef vivo = e;
    auto* h = manejador(e);
    auto* sprite = e->get<eng::SpriteRenderer>();
    // Set before the first frame, because the handler goes back to the colour the sprite had when
    // it was seen, not to white.
    sprite->color = {0.5f, 1, 1, 1};
    nivel.frame();
    ASSERT_TRUE(h->IsEnabled) << "seen";
    EXPECT_TRUE(e->get<ExplosionRevivir>()->EnPantalla);

    // Done by hand instead of with golpear, which runs one more frame after the hit. The tint has
    // to be read in the very frame the shot lands.
    eng::Object* d = nivel.disparo("ArmaNuko", e->position());
    nivel.frame();
    d->setPosition(e->position());
    nivel.frame();
    EXPECT_EQ(h->Salud, 10);
    EXPECT_EQ(nivel.played("hurt"), 1);
    EXPECT_EQ(sprite->color, kTinteGolpe);
    float mayor = 0;
    // Eight frames, 0.16 s, are enough for the pulse to rise and fall back. The largest width is
    // kept because the peak may fall on any of them. The shot stays on the enemy all this time.
    for (int i = 0; i < 8; ++i) {
        mayor = std::max(mayor, e->localScale().x);
        nivel.frame();
    }
    EXPECT_NEAR(mayor, 2.2f, 1e-3) << "the pulse adds 0.2";
    EXPECT_FLOAT_EQ(e->localScale().x, 2);
    EXPECT_EQ(sprite->color, (eng::Color{0.5f, 1, 1, 1})) << "back to the colour it had when seen";
    EXPECT_EQ(nivel.niveles->ScoreAcumulado, 0);
    nivel.world.destroy(d);
    nivel.frame();

    nivel.golpear(e);
    // Two shots of 10 use up the 20 it started with. The first shot, though it stayed on the enemy
    // for the whole pulse, hurt only once.
    EXPECT_EQ(h->Salud, 0) << "0 counts as dead";
    // The deadly hit plays the explosion in place of the hurt sound, so this count stays at 1.
    EXPECT_EQ(nivel.played("hurt"), 1);
    EXPECT_EQ(nivel.played("explosion"), 1);
    EXPECT_EQ(nivel.niveles->ScoreAcumulado, 250);
    EXPECT_EQ(nivel.muertes->ExplosionPool->GetActiveCount(), 1);
    // The object lives on for a second after its death. With its collider gone no shot can touch
    // it, and with the sprite off only the effect is seen.
    EXPECT_EQ(e->get<eng::Collider>(), nullptr);
    EXPECT_FALSE(sprite->enabled());
    EXPECT_EQ(e->get<Bibop>(), nullptr) << "its movement stops";
    nivel.run(1.0);
    EXPECT_FALSE(vivo) << "removed a second after its death";
}

TEST_F(Salud, TouchingNukoCostsAHeartAndBlinksHim) {
    // This kind needs no sighting first, so the contact can take place far outside the view.
    eng::Object* e = nivel.enemigo("ManejadorSaludMrCrooper", kFuera);
    auto* nukoSprite = nivel.nuko->get<eng::SpriteRenderer>();
    nivel.frame();
    nivel.nuko->setPosition(e->position());
    nivel.frame();
    EXPECT_EQ(nivel.corazones->Indice, 1);
    EXPECT_EQ(nukoSprite->color, kTinteGolpe);
    EXPECT_EQ(manejador(e)->Salud, 20) << "Nuko does the enemy no harm";
    // Gives the blink time to end and the sprite to return to white.
    nivel.run(0.4);
    EXPECT_EQ(nukoSprite->color, eng::Color::white());
}

// ---- one case per member

struct Miembro {
    const char* clase;
    int score;
    // Tells which of the three effect pools the death must draw from.
    enum Pool { Enemigos, Diamantes, Meteorito } pool = Enemigos;
    bool seVa = false;   // destroyed at once on death
    bool puerta = true;  // ignores shots until seen
    // Left empty for kinds the blast has no name for. The blast test then leaves them out.
    std::optional<ScriptAdjuntoEnum> adjunto{};  // how the revive blast names it
};
void PrintTo(const Miembro& m, std::ostream* os) { *os << m.clase; }

using A = ScriptAdjuntoEnum;
// The strings must match the registered class names exactly, since addComponent looks them up. The
// enum spells two of them differently: ManejadorSaludEnemigo_C and ManejadorSaludFloabit. A new
// handler gets the ball, blast and sighting tests by adding a row here.
const Miembro kMiembros[] = {
    {"ManejadorSaludBerp", 250, Miembro::Enemigos, false, true, A::ManejadorSaludBerp},
    {"ManejadorSaludBibit", 250, Miembro::Enemigos, false, true, A::ManejadorSaludBibit},
    {"ManejadorSaludBibop", 250, Miembro::Enemigos, false, true, A::ManejadorSaludBibop},
    {"ManejadorSaludBit", 250, Miembro::Enemigos, false, false, A::ManejadorSaludBit},
    {"ManejadorSaludBonkerFly", 250, Miembro::Enemigos, true, true, A::ManejadorSaludBonkerFly},
    {"ManejadorSaludColaGusano", 250, Miembro::Diamantes, false, true},
    {"ManejadorSaludEnemigoC", 250, Miembro::Enemigos, false, true, A::ManejadorSaludEnemigo_C},
    {"ManejadorSaludEnemigoIphone", 250, Miembro::Enemigos, false, true, A::ManejadorSaludEnemigoIphone},
    {"ManejadorSaludFloaBit", 250, Miembro::Enemigos, false, true, A::ManejadorSaludFloabit},
    {"ManejadorSaludGigabit", 250, Miembro::Enemigos, false, true, A::ManejadorSaludGigabit},
    {"ManejadorSaludGrousho", 250, Miembro::Enemigos, false, true},
    {"ManejadorSaludJellyBit", 250, Miembro::Enemigos, false, false},
    {"ManejadorSaludMeteorito", 350, Miembro::Meteorito, false, true},
    {"ManejadorSaludMrCrooper", 250, Miembro::Enemigos, false, false, A::ManejadorSaludMrCrooper},
};

class CadaMiembro : public ::testing::TestWithParam<Miembro> {
protected:
    Nivel nivel;

    int efectos(Miembro::Pool p) {
        switch (p) {
            case Miembro::Enemigos: return nivel.muertes->ExplosionPool->GetActiveCount();
            case Miembro::Diamantes: return nivel.diamantes->ExplosionPool->GetActiveCount();
            case Miembro::Meteorito: return nivel.meteoritos->ExplosionPool->GetActiveCount();
        }
        // Reached only with a value outside the enum. No pool count can be -1, so the caller's
        // check fails.
        return -1;
    }
    // What every death shows, whatever killed it.
    void expectMuerto(const eng::ObjectRef& e) {
        const Miembro& m = GetParam();
        EXPECT_EQ(nivel.niveles->ScoreAcumulado, m.score);
        EXPECT_EQ(nivel.played("explosion"), 1);
        EXPECT_EQ(efectos(m.pool), 1);
        // A kind that goes at once leaves an empty reference, so nothing more can be read from it.
        if (m.seVa) {
            EXPECT_FALSE(e);
        } else {
            // Stops before the lines below use an object that is gone. It ends only this helper,
            // not the test that called it.
            ASSERT_TRUE(e);
            // Not exactly 0, because a hit larger than the health that was left may take it below.
            EXPECT_LE(manejador(e.get())->Salud, 0);
            EXPECT_EQ(e->get<eng::Collider>(), nullptr);
            EXPECT_FALSE(e->get<eng::SpriteRenderer>()->enabled());
        }
    }
};

// The members a test applies to.
template <class Pred>
std::vector<Miembro> donde(Pred pred) {
    std::vector<Miembro> out;
    for (const Miembro& m : kMiembros)
        if (pred(m)) out.push_back(m);
    return out;
}
// Test names may hold only letters, digits and underscores and must be unique within a suite. The
// class names meet both rules.
std::string nombre(const ::testing::TestParamInfo<Miembro>& info) { return info.param.clase; }

// These three add nothing to the fixture. They are separate types so that each suite can be given
// its own selection of the table.
class LaPelota : public CadaMiembro {};
class LaExplosionRevivir : public CadaMiembro {};
class LaPuerta : public CadaMiembro {};

TEST_P(LaPelota, KillsAtDefaultHealth) {
    // Held as a reference because some kinds are destroyed by the hit itself, and expectMuerto has
    // to notice that.
    eng::ObjectRef e = nivel.enemigo(GetParam().clase);
    nivel.frame();
    // golpear reads the enemy's position for the last time just before the frame of the hit, so it
    // is fine for the enemy to be destroyed in that frame.
    nivel.golpear(e.get(), "BalaPelota");
    expectMuerto(e);
}

TEST_P(LaExplosionRevivir, KillsTheKindsItNames) {
    const Miembro& m = GetParam();
    eng::ObjectRef e = nivel.enemigo(m.clase);
    auto* blast = e->get<ExplosionRevivir>();
    // The suite is built only from rows that have a value here, so reading the optional is valid.
    blast->ScriptAdjunto = *m.adjunto;
    nivel.frame();
    // Makes sure that the receiver knows it is in view before the blast is set off. Otherwise a
    // missing death would not say what went wrong.
    ASSERT_TRUE(blast->EnPantalla);
    blast->ActivarMuerte();
    nivel.frame();
    expectMuerto(e);
}

TEST_P(LaPuerta, GatedKindsIgnoreShotsUntilSeen) {
    const Miembro& m = GetParam();
    eng::Object* e = nivel.enemigo(m.clase, kFuera);
    auto* h = manejador(e);
    const int salud = h->Salud;
    nivel.golpear(e);
    // Kinds without the gate lose the usual 10 even out of view.
    EXPECT_EQ(h->Salud, m.puerta ? salud : salud - 10);
    e->setPosition(kEnPantalla);
    nivel.frame();
    // Read again, because the kinds without a gate have already lost 10 to the first shot.
    const int antes = h->Salud;
    nivel.golpear(e);
    EXPECT_EQ(h->Salud, antes - 10) << "once seen, a shot lands";
}

INSTANTIATE_TEST_SUITE_P(Miembros, LaPelota, ::testing::ValuesIn(kMiembros), nombre);
INSTANTIATE_TEST_SUITE_P(Miembros, LaExplosionRevivir,
                         ::testing::ValuesIn(donde([](const Miembro& m) { return m.adjunto.has_value(); })), nombre);
// The worm's segments open in order instead: see WormTailOpensOneSegmentAtATime.
INSTANTIATE_TEST_SUITE_P(Miembros, LaPuerta, ::testing::ValuesIn(donde([](const Miembro& m) {
                             // Compared as a string_view so that the characters are compared, not
                             // the two pointers.
                             return std::string_view(m.clase) != "ManejadorSaludColaGusano";
                         })),
                         nombre);

// ---- scoring once

TEST(SaludUnaVez, TwoDeadlyShotsInOneFrameScoreOnce) {
    // One kind that waits to be seen and one that does not, so scoring once is shown to hold for
    // both.
    for (const char* clase : {"ManejadorSaludBibop", "ManejadorSaludBit"}) {
        SCOPED_TRACE(clase);
        Nivel n;
        // With 10 health left either shot alone is deadly.
        eng::Object* e = n.enemigo(clase, kEnPantalla, [](ManejadorSalud& h) { h.Salud = 10; });
        n.frame();
        eng::Object* a = n.disparo("ArmaNuko", e->position());
        eng::Object* b = n.disparo("ArmaNuko", e->position(), "BalaMetralleta(Clone)");
        n.frame();
        // Both are moved before the same frame runs, so the second hit lands on an enemy that is
        // already dead but has not yet had its collider taken away.
        a->setPosition(e->position());
        b->setPosition(e->position());
        n.frame();
        EXPECT_EQ(n.niveles->ScoreAcumulado, 250);
        EXPECT_EQ(n.played("explosion"), 2) << "each deadly hit still bursts and sounds";
        EXPECT_EQ(n.muertes->ExplosionPool->GetActiveCount(), 2);
        EXPECT_FALSE(manejador(e)->Golpe) << "cleared at the end of the frame";
    }
}

// ---- the flame

struct Llama {
    const char* clase;
    // PorDestello hurts again only after the last flash has ended, CadaPaso on each physics step,
    // and AlEntrar once at first contact.
    enum Regla { PorDestello, CadaPaso, AlEntrar } regla;
};
void PrintTo(const Llama& l, std::ostream* os) { *os << l.clase; }

class LlamaSobreEnemigo : public ::testing::TestWithParam<Llama> {};

TEST_P(LlamaSobreEnemigo, HurtsAtItsRate) {
    Nivel nivel;
    eng::Object* e = nivel.enemigo(GetParam().clase, kEnPantalla, [](ManejadorSalud& h) {
        // Enough health to outlast all 50 frames. With a damage of 1, the health lost is the
        // number of hits.
        h.Salud = 100000;
        h.Danyo = 1;
    });
    nivel.frame();
    eng::Object* llama = nivel.disparo("Lanzallamas", e->position(), "BalaLanzallamas(Clone)");
    // Put on the flame itself, so the steps of contact are counted apart from the damage they
    // cause.
    auto* contador = llama->add<EstanciasDeLlama>();
    auto* sprite = e->get<eng::SpriteRenderer>();
    nivel.frame();
    llama->setPosition(e->position());
    bool tintado = false;
    for (int i = 0; i < 50; ++i) {
        nivel.frame();
        // Looked at on each frame, because a tint could come and go between the first frame and
        // the last.
        tintado = tintado || sprite->color == kTinteGolpe;
    }
    const int golpes = 100000 - manejador(e)->Salud;
    const double segundos = contador->estancias * double(kDt);
    // Without this the test would pass on no contact at all, where 0 hits equal 0 steps. It allows
    // for a few of the 50 frames to be lost at the start.
    ASSERT_GE(contador->estancias, 45);
    EXPECT_FALSE(tintado) << "a flame neither tints nor swells";
    switch (GetParam().regla) {
        case Llama::CadaPaso: EXPECT_EQ(golpes, contador->estancias); break;
        case Llama::AlEntrar: EXPECT_EQ(golpes, 1); break;
        case Llama::PorDestello:
            // At most once per 0.079 s; the flash ends on a frame boundary, so a little less often.
            EXPECT_LE(golpes, int(std::ceil(segundos / 0.079)));
            // With 50 steps of contact, about 1 s, this asks for at least 7 hits and the line
            // above allows at most 13.
            EXPECT_GE(golpes, int(segundos / 0.14));
            break;
    }
}

// Gives each of the three rules at least one kind. The worm's segment here is never opened, so the
// row also shows that a closed one burns.
INSTANTIATE_TEST_SUITE_P(Reglas, LlamaSobreEnemigo,
                         ::testing::Values(Llama{"ManejadorSaludBibop", Llama::PorDestello},
                                           Llama{"ManejadorSaludEnemigoIphone", Llama::PorDestello},
                                           Llama{"ManejadorSaludBit", Llama::CadaPaso},
                                           Llama{"ManejadorSaludMrCrooper", Llama::CadaPaso},
                                           Llama{"ManejadorSaludBonkerFly", Llama::CadaPaso},
                                           Llama{"ManejadorSaludColaGusano", Llama::CadaPaso},  // closed segment too
                                           Llama{"ManejadorSaludBibit", Llama::AlEntrar}),
                         [](const auto& info) { return std::string(info.param.clase); });

// ---- the worm's tail

TEST_F(Salud, WormTailOpensOneSegmentAtATime) {
    // The ball and the flame hurt a closed segment too: see the tables above.
    auto segmento = [&](eng::Vec3 at, auto&& ajustar) {
        // The cast is valid because enemigo creates the handler by the class name passed here. The
        // two clips have different names so that a clang and a hurt sound can be counted apart.
        eng::Object* o = nivel.enemigo("ManejadorSaludColaGusano", at, [&](ManejadorSalud& h) {
            auto& c = static_cast<ManejadorSaludColaGusano&>(h);
            c.ClipHierro = eng::ClipRef("metal");
            c.ClipEnemyHurt = eng::ClipRef("shot");
            ajustar(c);
        });
        return static_cast<ManejadorSaludColaGusano*>(manejador(o));
    };
    // Made first because the front segment needs a pointer to it. It leaves Activo alone and so
    // starts closed.
    auto* b = segmento({8, 0, 0}, [](ManejadorSaludColaGusano&) {});
    auto* a = segmento({2, 0, 0}, [&](ManejadorSaludColaGusano& c) {
        c.Activo = true;
        c.ScriptCola = b;
        // An arbitrary start, so that the 4 found on the next segment below must have come from
        // this one plus one.
        c.IndiceCola = 3;
    });
    auto* spriteA = a->object().get<eng::SpriteRenderer>();
    nivel.frame();

    // Out of turn: the segment is in view like the other, and only its being closed keeps the shot
    // from hurting.
    nivel.golpear(&b->object());
    EXPECT_EQ(b->Salud, 100) << "a closed segment keeps its health";
    EXPECT_EQ(nivel.played("metal"), 1) << "and clangs";
    EXPECT_EQ(nivel.played("shot"), 0);

    // By hand again, to read the tint in the frame of the hit. This kind uses kTinteRojo, not the
    // kTinteGolpe of the Bibop.
    eng::Object* d = nivel.disparo("ArmaNuko", a->object().position());
    nivel.frame();
    d->setPosition(a->object().position());
    nivel.frame();
    EXPECT_EQ(a->Salud, 90);
    EXPECT_EQ(spriteA->color, kTinteRojo);
    nivel.world.destroy(d);
    nivel.run(0.2);
    EXPECT_EQ(spriteA->color, eng::Color::white());
    // Hurting the front segment is not enough. The next one opens only on its death.
    EXPECT_FALSE(b->Activo);

    // Spares nine more shots: the next one takes the last 10.
    a->Salud = 10;
    nivel.golpear(&a->object());
    EXPECT_LE(a->Salud, 0);
    // One from the shot that tinted it and one from this deadly shot. The Bibop, in contrast,
    // makes no hurt sound when it dies.
    EXPECT_EQ(nivel.played("shot"), 2) << "its hurt clip sounds on the deadly hit too";
    EXPECT_EQ(nivel.played("explosion"), 1);
    EXPECT_EQ(nivel.niveles->ScoreAcumulado, 250);
    // The burst comes from the diamonds' pool, not from the one the other enemies use.
    EXPECT_EQ(nivel.diamantes->ExplosionPool->GetActiveCount(), 1);
    EXPECT_TRUE(b->Activo) << "the next segment opens";
    EXPECT_EQ(b->IndiceCola, 4);
    // The same shot that only clanged before now takes 10 from the 100.
    nivel.golpear(&b->object());
    EXPECT_EQ(b->Salud, 90);
}

// ---- the meteor

struct Volumen {
    int danyo;
    int disparos;    // shots fired
    bool conVolumen;  // the collider is still there after them
    bool muerto;
};
class MeteoritoBajoVeinte : public ::testing::TestWithParam<Volumen> {};

TEST_P(MeteoritoBajoVeinte, LosesItsVolumeOnTheNextShot) {
    const Volumen& c = GetParam();
    Nivel nivel;
    // Danyo is the health one shot takes. It is set before the meteor wakes.
    eng::Object* e = nivel.enemigo("ManejadorSaludMeteorito", kEnPantalla, [&](ManejadorSalud& h) { h.Danyo = c.danyo; });
    auto* h = manejador(e);
    nivel.frame();
    for (int i = 0; i < c.disparos; ++i) nivel.golpear(e);
    // The collider goes when a shot finds the health already below 20, so what counts is the value
    // before the shot. From 30 with 10 a shot, the second finds exactly 20 and leaves it.
    EXPECT_EQ(e->get<eng::Collider>() != nullptr, c.conVolumen);
    EXPECT_EQ(h->Salud <= 0, c.muerto);
    // The shot that takes the collider away still does its damage: 30, 24, 18 and then 12. After
    // that no shot can reach the meteor, though it is alive.
    EXPECT_EQ(h->Salud, 30 - c.danyo * c.disparos);
}

INSTANTIATE_TEST_SUITE_P(Danyos, MeteoritoBajoVeinte,
                         ::testing::Values(Volumen{10, 2, true, false},  // 30, 20, 10: never below 20 before a shot
                                           Volumen{10, 3, false, true},  // the third shot takes it away and kills
                                           Volumen{6, 2, true, false},   // 24, 18
                                           Volumen{6, 3, false, false}));  // 18 < 20: gone, alive at 12

struct Contador {
    int antes;  // -1: the key is missing
    int despues;
};
class TotalMeteoritos : public ::testing::TestWithParam<Contador> {};

TEST_P(TotalMeteoritos, CountsUpToTwoHundred) {
    Nivel nivel;
    // For -1 nothing is written, so the handler reads a save without the key.
    if (GetParam().antes >= 0) nivel.save.set(SaveKeys::TotalMeteoritos, GetParam().antes);
    eng::Object* e = nivel.enemigo("ManejadorSaludMeteorito");
    nivel.frame();
    nivel.golpear(e, "BalaPelota");
    EXPECT_EQ(nivel.save.get(SaveKeys::TotalMeteoritos), GetParam().despues);
    // The handler keeps its own copy of the total, which must agree with the saved one. It can
    // still be read here because a dead meteor is not destroyed at once.
    EXPECT_EQ(static_cast<ManejadorSaludMeteorito*>(manejador(e))->TotalMeteoritos, GetParam().despues);
    EXPECT_EQ(nivel.meteoritos->ExplosionPool->GetActiveCount(), 1);
}

// A missing key counts as 0 and becomes 1, 199 reaches the limit, and 200 stays where it is.
INSTANTIATE_TEST_SUITE_P(Cuentas, TotalMeteoritos,
                         ::testing::Values(Contador{-1, 1}, Contador{199, 200}, Contador{200, 200}));

// ---- minions of a boss

TEST(SaludJefe, MinionKilledByItsBossIsSilentButScoresAndGives) {
    // The same death twice, told apart only by the second argument of DecrementaSalud, so the
    // sound is the one result allowed to differ.
    for (bool boss : {true, false}) {
        SCOPED_TRACE(boss ? "boss died" : "shot down");
        Nivel n;
        eng::Object* e = n.enemigo("ManejadorSaludEnemigoIphone", kEnPantalla, [&](ManejadorSalud& h) {
            auto& m = static_cast<ManejadorSaludEnemigoIphone&>(h);
            // Differs from the 250 this kind is worth in the table above, so the points must come
            // from the field.
            m.Score = 400;
            m.Regalo = InstanciarRegalo::Stardust;
            m.Stardust = eng::TemplateRef("Stardust", m.world().assets().findTemplate("Stardust"));
        });
        n.frame();
        // Stops here if the template was not found, so that a missing asset is not mistaken for a
        // gift that was not left.
        ASSERT_TRUE(static_cast<ManejadorSaludEnemigoIphone*>(manejador(e))->Stardust);
        manejador(e)->DecrementaSalud(200, boss);
        n.frame();
        EXPECT_EQ(n.played("explosion"), boss ? 0 : 1);
        EXPECT_EQ(n.niveles->ScoreAcumulado, 400);
        EXPECT_EQ(n.muertes->ExplosionPool->GetActiveCount(), 1);
        eng::Object* regalo = n.world.find("Stardust(Clone)");
        ASSERT_NE(regalo, nullptr) << "the gift is left either way";
        EXPECT_FLOAT_EQ(regalo->position().x, kEnPantalla.x);
    }
}

TEST_F(Salud, DecrementaSaludByNameTakesTheBlastsArray) {
    eng::Object* e = nivel.enemigo("ManejadorSaludBibop");
    auto* h = manejador(e);
    // As a message from scene data reaches it.
    auto callByName = [](eng::Component& c, std::string_view metodo, const eng::Json& arg) {
        // findMethod gives null for an unknown name. The true returned below means only that the
        // method exists, not that it accepted the argument.
        const eng::MethodFn* fn = c.classInfo()->findMethod(metodo);
        if (fn) (*fn)(c, arg);
        return fn != nullptr;
    };
    // The array carries both arguments, the damage and whether a boss caused it: 20 - 5 = 15.
    EXPECT_TRUE(callByName(*h, "DecrementaSalud", eng::Json::array({5, false})));
    EXPECT_EQ(h->Salud, 15);
    // A bare number works as the damage alone, which takes the health from 15 to 10.
    EXPECT_TRUE(callByName(*h, "DecrementaSalud", 5));
    EXPECT_EQ(h->Salud, 10);
    // The method is found, so the result is of no interest. What matters is that text in place of
    // a number neither throws nor changes the health.
    callByName(*h, "DecrementaSalud", "mucho");
    EXPECT_EQ(h->Salud, 10) << "bad data changes nothing";
    // Exactly one warning: the bad call leaves a trace, and the two good ones leave none.
    EXPECT_EQ(std::ranges::count_if(nivel.world.warnings(), [](const std::string& w) { return w.find("DecrementaSalud") != std::string::npos; }), 1);
}

}  // namespace
}  // namespace nuko::enemies_test
