// The gift meteor at the end of a level: its faces, the prize of the face shot, one prize per
// meteor, and the close that follows (controls taken, music, the results on a boss level).
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_system.h"
#include "game/core/ManejadorNiveles.h"
#include "game/core/PrepararFinal.h"
#include "game/pickups/MeteoritoRegalo.h"
#include "game/progress/Estadisticas.h"
#include "tests/game/enemies/enemy_test_util.h"
#include "tests/game/player/player_test_util.h"

namespace nuko::flight_test {
namespace {

using enemies_test::plantilla;

const char* const kCaras[] = {"gift_face_crown", "gift_face_2000", "gift_face_5000", "gift_face_visitor"};

struct Final_ : player_test::Level {
    eng::Object* camara = nullptr;
    eng::AudioSource* musica = nullptr;
    ManejadorNiveles* niveles = nullptr;
    Estadisticas* resultados = nullptr;
    eng::Object* meteorito = nullptr;
    MeteoritoRegalo* regalo = nullptr;

    explicit Final_(bool boss = false, int slot = 1) {
        world.system<eng::AudioSystem>().open(true);
        camara = world.createObject("CamaraNuko");
        camara->add<eng::Camera>()->orthographicSize = 13.5f;
        camara->setPosition({0, 0, -10});
        musica = camara->add<eng::AudioSource>();
        musica->clip = eng::ClipRef("world1");
        musica->loop = true;
        niveles = world.createObject("ManejadorNiveles")->add<ManejadorNiveles>();
        eng::Object* fin = world.createObject("FinEscena");
        resultados = fin->add<Estadisticas>();
        resultados->NivelGuardarDatos = slot;
        fin->add<Final>();

        meteorito = world.createDetached("MeteoritoRegalo", nullptr);
        meteorito->setPosition({6, 3, 0});
        meteorito->add<eng::SpriteRenderer>();
        meteorito->add<eng::CircleCollider>()->radius = 1.4f;
        regalo = meteorito->add<MeteoritoRegalo>();
        for (const char* c : kCaras) regalo->SpritesRegalo.emplace_back(c);
        regalo->SonidosRegalo = {eng::ClipRef("crown"), eng::ClipRef("gift_tick"), eng::ClipRef("gift_hit"),
                                 eng::ClipRef("visitor")};
        regalo->Piruleta = plantilla("Piruleta", {{"SpriteRenderer", eng::Json::object()}});
        regalo->Visitante = plantilla("Visitante", {{"SpriteRenderer", eng::Json::object()}});
        regalo->Particulas = plantilla("Chispas", {{"ParticleEmitter", eng::Json::object()}});
        regalo->MusicaFinal = eng::ClipRef("level_end");
        regalo->NivelGuardarDatos = slot;
        regalo->IsBoss = boss;
        regalo->NivelPlaneta = 1;
        world.activateNew(meteorito);
        frame();
    }

    std::string caraMostrada() const { return meteorito->get<eng::SpriteRenderer>()->sprite.name(); }

    // One of Nuko's shots flies into the meteor.
    eng::Object* disparar(std::string_view tag = "ArmaNuko") {
        eng::Object* d = world.createObject("BalaPistolaNuko(Clone)");
        d->setTag(std::string(tag));
        d->setPosition(meteorito->position() + eng::Vec3{-4, 0, 0});
        d->add<eng::BoxCollider>()->isTrigger = true;
        frame();
        d->setPosition(meteorito->position());
        frame();
        return d;
    }
    int copias(const std::string& nombre) {
        int n = 0;
        for (eng::Object* o : world.allObjects())
            if (o->name() == nombre + "(Clone)" && !o->isDestroyed()) ++n;
        return n;
    }
    int sonado(const char* clip) { return world.system<eng::AudioSystem>().engine().playCounts()[clip]; }
};

TEST(MeteoritoRegalo, ChangesItsFaceEveryThreeTenthsOfASecondWithATickInTurn) {
    Final_ f;
    const int ticks = f.sonado("gift_tick");
    std::string antes = f.caraMostrada();
    EXPECT_NE(std::find(std::begin(kCaras), std::end(kCaras), antes), std::end(kCaras)) << "a face from the start";
    // The first change comes 0.3 s after it starts, then one every 0.3 s: faces 0, 1, 2, 3, 0.
    for (int k = 0; k < 5; ++k) {
        f.run(0.3);
        EXPECT_EQ(f.caraMostrada(), kCaras[k % 4]) << "change " << k;
        EXPECT_EQ(f.regalo->caraActual(), k % 4);
    }
    EXPECT_EQ(f.sonado("gift_tick") - ticks, 5);
    EXPECT_FLOAT_EQ(f.meteorito->position().z, 0);
    // Off screen the faces go on turning, unheard.
    eng::stopTweens(*f.meteorito);
    f.meteorito->setPosition({200, 0, 0});
    f.run(0.1);
    const int fuera = f.sonado("gift_tick");
    f.run(0.6);
    EXPECT_EQ(f.regalo->caraActual(), 2);
    EXPECT_EQ(f.sonado("gift_tick"), fuera);
}

struct Premio {
    int cara;
    int puntos;       // score added
    bool corona;      // "DatosCorona" of the slot and the results' crown
    int bitFinal;     // "BitFinal" afterwards, from 4
    const char* sale; // the template that comes out, or ""
    const char* sonido;
};
void PrintTo(const Premio& p, std::ostream* os) { *os << "face " << p.cara; }

class PremioPorCara : public ::testing::TestWithParam<Premio> {};

TEST_P(PremioPorCara, TheFaceShownWhenShotGivesItsPrizeAndNothingElse) {
    const Premio& p = GetParam();
    Final_ f;
    f.save.set(SaveKeys::BitFinal, 4);
    f.regalo->DarPremio(p.cara);
    f.run(0.2);
    EXPECT_EQ(f.niveles->ScoreAcumulado, p.puntos);
    EXPECT_EQ(f.save.element(SaveKeys::DatosCorona, 1), p.corona);
    EXPECT_EQ(f.resultados->isCorona, p.corona);
    EXPECT_EQ(f.save.get(SaveKeys::BitFinal), p.bitFinal);
    for (const char* t : {"Piruleta", "Visitante"}) EXPECT_EQ(f.copias(t), std::string(t) == p.sale ? 1 : 0) << t;
    for (const char* s : {"crown", "visitor"}) EXPECT_EQ(f.sonado(s), std::string(s) == p.sonido ? 1 : 0) << s;
    EXPECT_TRUE(f.regalo->Golpe);
}

INSTANTIATE_TEST_SUITE_P(Caras, PremioPorCara,
                         ::testing::Values(Premio{0, 0, true, 4, "Piruleta", "crown"}, Premio{1, 2000, false, 4, "", ""},
                                           Premio{2, 5000, false, 4, "", ""},
                                           Premio{3, 0, false, 5, "Visitante", "visitor"}));

TEST(MeteoritoRegalo, TheVisitorCountsUpToFiveAndNeverPast) {
    for (auto [antes, despues] : {std::pair{0, 1}, {4, 5}, {5, 5}, {9, 9}}) {
        Final_ f;
        f.save.set(SaveKeys::BitFinal, antes);
        f.regalo->DarPremio(MeteoritoRegalo::CaraVisitante);
        EXPECT_EQ(f.save.get(SaveKeys::BitFinal), despues) << "from " << antes;
    }
}

TEST(MeteoritoRegalo, OneShotGivesThePrizeOfTheFaceShownOnceAndStopsTheFaces) {
    Final_ f;
    f.run(0.3 * 2);  // faces 0, then 1: 2000 points
    ASSERT_EQ(f.regalo->caraActual(), MeteoritoRegalo::Cara2000);
    eng::Object* uno = f.world.createObject("BalaPistolaNuko(Clone)");
    eng::Object* dos = f.world.createObject("BalaPistolaNuko(Clone)");
    for (eng::Object* d : {uno, dos}) {
        d->setTag("ArmaNuko");
        d->setPosition(f.meteorito->position() + eng::Vec3{-4, 0, 0});
        d->add<eng::BoxCollider>()->isTrigger = true;
    }
    f.frame();
    // Both arrive in the same step.
    uno->setPosition(f.meteorito->position());
    dos->setPosition(f.meteorito->position());
    f.frame();
    EXPECT_EQ(f.niveles->ScoreAcumulado, 2000);
    EXPECT_EQ(f.sonado("gift_hit"), 1);
    EXPECT_EQ(f.meteorito->get<eng::Collider>(), nullptr) << "its collider is gone";
    // The faces stand still and the meteor is hidden; a later prize call gives nothing.
    const int ticks = f.sonado("gift_tick");
    f.run(1);
    EXPECT_EQ(f.sonado("gift_tick"), ticks);
    EXPECT_FALSE(f.meteorito->get<eng::SpriteRenderer>()->enabled());
    f.regalo->DarPremio(MeteoritoRegalo::Cara5000);
    EXPECT_EQ(f.niveles->ScoreAcumulado, 2000);
}

TEST(MeteoritoRegalo, EveryWeaponOfNukosCanHitItButNothingElse) {
    for (const char* tag : {"ArmaNuko", "BalaPelota", "Lanzallamas"}) {
        Final_ f;
        f.disparar(tag);
        EXPECT_TRUE(f.regalo->Golpe) << tag;
    }
    Final_ f;
    f.disparar("ArmaEnemigo");
    f.disparar("Enemigo");
    EXPECT_FALSE(f.regalo->Golpe);
    EXPECT_NE(f.meteorito->get<eng::Collider>(), nullptr);
}

TEST(MeteoritoRegalo, TheHitTakesTheControlsOutOfTheBubbleAndChangesTheMusic) {
    Final_ f;
    f.go();
    f.control->Velocidad = 0;
    f.control->ActivarBurbuja(true);
    f.flame->play();
    f.disparar();
    EXPECT_FALSE(f.control->IsBurbuja);
    EXPECT_FALSE(f.control->ActivarTactil);
    EXPECT_FLOAT_EQ(f.control->Velocidad, Final::kVelocidadFinal) << "he walks on into the results";
    EXPECT_FALSE(f.flame->isPlaying());
    EXPECT_EQ(f.copias("Chispas"), 1);
    EXPECT_EQ(f.musica->clip.name(), "world1") << "the music changes 0.3 s later";
    f.run(0.35);
    EXPECT_EQ(f.musica->clip.name(), "level_end");
    EXPECT_FALSE(f.musica->loop);
    EXPECT_TRUE(f.musica->isPlaying());
    f.run(1);
    EXPECT_EQ(f.copias("Chispas"), 0) << "the sparkles are gone after 1 s";
    // An ordinary level: the meteor stays (hidden) and its results wait for Nuko to walk in.
    EXPECT_FALSE(f.meteorito->isDestroyed());
    EXPECT_TRUE(f.resultados->Clase.empty());
    EXPECT_FALSE(f.save.planetUnlocked(1));
}

TEST(MeteoritoRegalo, TheCloseHoldsNukoInHisBubbleOnlyWhileTheGiftWaitsToBeShot) {
    for (bool antes : {false, true}) {
        Final_ f;
        f.go();
        auto* prep = f.world.createObject("PrepararFinal")->add<PrepararFinal>();
        prep->MeteoritoFinal = f.meteorito;
        if (antes) f.disparar();  // shot from afar, before he gets there
        prep->onTriggerEnter(*f.nuko->get<eng::Collider>());
        EXPECT_EQ(f.control->IsBurbuja, !antes) << (antes ? "shot before" : "waiting");
        EXPECT_FLOAT_EQ(f.control->Velocidad, antes ? Final::kVelocidadFinal : 0) << "he walks on into the results";
        if (!antes) {
            f.disparar();
            EXPECT_FALSE(f.control->IsBurbuja);
            EXPECT_FLOAT_EQ(f.control->Velocidad, Final::kVelocidadFinal);
        }
    }
}

TEST(MeteoritoRegalo, OnABossLevelItOpensTheNextPlanetAndStartsTheResultsThreeSecondsLater) {
    Final_ f(/*boss=*/true);
    eng::Object* grupoFin = f.world.createObject("ObjetosFin");
    grupoFin->setActive(false);
    f.resultados->ObjetosFin = grupoFin;
    eng::ObjectRef vivo = f.meteorito;
    f.disparar();
    EXPECT_TRUE(f.save.planetUnlocked(1));
    f.run(2.9);
    EXPECT_TRUE(vivo);
    EXPECT_FALSE(grupoFin->activeSelf());
    f.run(0.2);
    EXPECT_TRUE(grupoFin->activeSelf()) << "the end panel's group is up";
    EXPECT_FALSE(vivo) << "destroyed once the results start";
}

TEST(MeteoritoRegalo, TheCrownFaceWinsTheCrownEvenWhenTheRunRatesNoClass) {
    Final_ f;
    f.regalo->DarPremio(MeteoritoRegalo::CaraCorona);
    f.resultados->HacerEstadistica(0);
    f.run(2);
    EXPECT_EQ(f.resultados->Clase, "SC");
    EXPECT_TRUE(f.save.element(SaveKeys::DatosCorona, 1));
    EXPECT_TRUE(f.resultados->isCorona);
}

}  // namespace
}  // namespace nuko::flight_test
