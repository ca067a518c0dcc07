// The results of a level: the rating by stardust or by time, the stars and the gem, what is
// stored, the pause and death views, the best score; the star display of the level buttons,
// the best-score label and the record blink.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "game/core/Cronometro.h"
#include "game/core/ManejadorNiveles.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneNames.h"
#include "game/effects/RandomizeColorLabel.h"
#include "game/progress/AdministrarEstrellas.h"
#include "game/progress/AnimarMenu.h"
#include "game/progress/Estadisticas.h"
#include "game/progress/GuiHighScore.h"
#include "tests/game/progress/results_test_util.h"

namespace nuko::progress_test {
namespace {

using results_test::kFuera;

// A slot with two more after it, so a test can see that slot 4 opens and slot 5 stays shut.
constexpr int kSlot = 3;
// Smaller than the unit scale of the pause view, so an untouched star can be told from a shown
// one.
constexpr eng::Vec3 kInicioEstrella{0.2f, 0.2f, 1};
constexpr eng::Vec3 kInicioGema{0.1f, 0.1f, 1};

// A level end as the scenes build it: the score keeper, the pause button, the results panel
// (its slide, star and gem places, coloured stars and gem, four labels, crown icon, button
// groups) and the results object on "FinEscena".
struct Resultados : results_test::PanelEstrellas {
    ManejadorNiveles* niveles = nullptr;
    Estadisticas* est = nullptr;
    eng::Object* panel = nullptr;
    eng::Object* objetosPausa = nullptr;
    eng::Object* objetosFin = nullptr;
    eng::UiImage* pausa = nullptr;
    eng::UiImage* corona = nullptr;

    // `mejor`: the best score stored before the level (the keeper reads it as it is created).
    explicit Resultados(int slot = kSlot, int mejor = 0) {
        // With 0 nothing is written, so the key stays missing. That is how a first play looks, and
        // the pause view then shows "-". It has to come before the keeper is created below.
        if (mejor) save.set(SaveKeys::DatosScore, mejor);
        eng::Object* k = world.createObject(std::string(ObjectNames::ManejadorNiveles));
        k->setTag(std::string(Tags::Niveles));
        niveles = k->add<ManejadorNiveles>();
        pausa = world.createObject(std::string(ObjectNames::Pause))->add<eng::UiImage>();

        panel = world.createObject("PanelResultados");
        // Out of view at x 20. The finished slide is expected at -8.
        panel->setLocalPosition({20, 0, 0});
        panel->add<AnimarMenu>();
        objetosPausa = world.createObject("ObjetosPausa", panel);
        objetosFin = world.createObject("ObjetosFin", panel);
        objetosFin->setActive(false);
        corona = world.createObject("Corona", panel)->add<eng::UiImage>();
        corona->setEnabled(false);
        crearEstrellas(panel, kInicioEstrella, kInicioGema);
        panel->setActive(false);

        eng::Object* fin = world.createObject(std::string(ObjectNames::FinEscena));
        // No frame is run in this constructor, so a test can still write save values or add the
        // boss timer before the components start.
        est = fin->add<Estadisticas>();
        est->NivelGuardarDatos = slot;
        est->CamaraEstadisticas = panel;
        est->ObjetosPausa = objetosPausa;
        est->ObjetosFin = objetosFin;
        est->Corona = corona;
        conectarEstrellas(*est);
    }

    // A boss level: the timer shows `seconds` and counts down once a second.
    void jefe(float seconds) {
        // Switches the rating from stardust to time. The timer is created only here, so an
        // ordinary level in these tests has none.
        est->IsBoss = true;
        world.createObject(std::string(ObjectNames::Crono))->add<Cronometro>()->seconds = seconds;
    }
    // True while the coloured star has neither been moved to its place nor resized. Exact
    // comparison is fine here, as both values are set once and then left alone.
    bool intacta(int i) const { return color[i]->localPosition() == kFuera && color[i]->localScale() == kInicioEstrella; }
};

// ---- rating

TEST(ResultsRating, StardustGivesTheClassAndItsStarsAndEveryClassOpensTheNextSlot) {
    struct Case { int stardust; const char* clase; int estrellas; };
    // The cases sit on both sides of each limit: 19 is "SC" and 20 is "B", 39 is "B" and 40 is
    // "A", 49 is "A" and 50 is "A+". The lower limit belongs to the higher class.
    for (Case c : {Case{0, "SC", 0}, Case{19, "SC", 0}, Case{20, "B", 1}, Case{39, "B", 1}, Case{40, "A", 2},
                   Case{49, "A", 2}, Case{50, "A+", 3}}) {
        SCOPED_TRACE(c.stardust);
        Resultados r;
        r.world.frame(1 / 60.f);
        r.niveles->Stardust = c.stardust;
        r.est->HacerEstadistica(0);
        // 1.4 s and then 0.15 s more put the checks just before and just after the rating at 1.5
        // s.
        r.run(1.4);
        EXPECT_EQ(r.est->Clase, "") << "rated 1.5 s after the results start";
        EXPECT_FALSE(r.save.levelUnlocked(kSlot + 1));
        r.run(0.15);
        EXPECT_EQ(r.est->Clase, c.clase);
        EXPECT_EQ(r.save.ranking(kSlot), c.clase);
        EXPECT_EQ(r.save.element(SaveKeys::DatosStardust, kSlot), c.stardust);
        EXPECT_TRUE(r.save.levelUnlocked(kSlot + 1));
        EXPECT_FALSE(r.save.levelUnlocked(kSlot + 2));
        // The save starts empty, so the total equals the stars of this one rating.
        EXPECT_EQ(r.save.get(SaveKeys::TotalEstrellas), c.estrellas);
        // This reaches 4.65 s. Three stars of one second each, starting at 1.5 s, are done by 4.5
        // s.
        r.run(3.1);
        EXPECT_EQ(r.otorgadas(), c.estrellas);
        for (int i = c.estrellas; i < 3; ++i) EXPECT_TRUE(r.intacta(i)) << "star " << i + 1;
        // One sound for each star awarded, so a silent "SC" also shows that no star was started by
        // mistake.
        EXPECT_EQ(r.sonidos(), c.estrellas);
    }
}

// Steps through the awards at 1.55, 2.55 and 3.55 s. At each stop star n has just been placed and
// sounded, the one after it is untouched, and a second later star n has its full size.
TEST(ResultsRating, EachStarWaitsForTheGrowthOfTheOneBefore) {
    Resultados r;
    r.world.frame(1 / 60.f);
    r.niveles->Stardust = 50;
    r.est->HacerEstadistica(0);
    r.run(1.55);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(r.sonidos(), n);
        EXPECT_EQ(r.color[n - 1]->localPosition(), r.lugar[n - 1]->localPosition()) << "star " << n << " placed";
        EXPECT_FALSE(r.otorgada(n - 1)) << "star " << n << " still growing";
        // `n` counts from 1 but the arrays from 0, so `n` is also the index of the next star.
        // There is none after the third.
        if (n < 3) {
            EXPECT_TRUE(r.intacta(n)) << "star " << n + 1 << " waits";
        }
        r.run(1.0);
        EXPECT_TRUE(r.otorgada(n - 1));
    }
}

TEST(ResultsRating, BossLevelIsRatedByTheSecondsReadBeforeTheWait) {
    // The timer goes on counting during the wait: a rating that read it afterwards would lose a
    // second (25 would rate "SC").
    struct Case { float segundos; const char* clase; const char* texto; };
    // Time has its own limits: 25 for "B", 40 for "A" and 51 for "A+". A reading of 50 is still
    // "A", while 50 stardust would be "A+".
    for (Case c : {Case{24, "SC", " 24"}, Case{25, "B", " 25"}, Case{39, "B", " 39"}, Case{40, "A", " 40"},
                   Case{50, "A", " 50"}, Case{51, "A+", " 51"}}) {
        SCOPED_TRACE(c.segundos);
        Resultados r;
        r.jefe(c.segundos);
        r.world.frame(1 / 60.f);
        // Enough for "A+" by stardust, so any other class proves that a boss level ignores it.
        r.niveles->Stardust = 50;
        r.est->HacerEstadistica(0);
        EXPECT_EQ(r.labels[0]->text, c.texto) << "the time shows at once";
        EXPECT_EQ(r.labels[2]->text, "-") << "no stardust text on a boss level";
        r.run(1.55);
        // Shows that the timer really moved on during the wait; otherwise the check on the class
        // would prove nothing about when the time was read.
        EXPECT_LT(r.world.find(ObjectNames::Crono)->get<Cronometro>()->seconds, c.segundos);
        EXPECT_EQ(r.est->Clase, c.clase);
        EXPECT_EQ(r.save.ranking(kSlot), c.clase);
        EXPECT_TRUE(r.save.levelUnlocked(kSlot + 1));
    }
}

TEST(ResultsRating, StoredClassAndStardustAreOnlyRaisedAndTheStarTotalGrowsByTheDifference) {
    struct Case { const char* guardada; int stardust, stardustGuardado; const char* queda; int ganadas, stardustQueda; };
    // Class and stardust are kept separately, each at its higher value. From "B" with one star to
    // "A+" with three, the total rises by 3 - 1 = 2, from 7 to 9. With "A" stored, 30 stardust
    // rates only "B", so the class, the total and the stored 45 all stay.
    for (Case c : {Case{"A", 30, 45, "A", 0, 45}, Case{"B", 50, 30, "A+", 2, 50}, Case{"SC", 50, 0, "A+", 3, 50},
                   Case{"A+", 10, 50, "A+", 0, 50}, Case{"B", 45, 20, "A", 1, 45}}) {
        SCOPED_TRACE(std::string(c.guardada) + " then " + std::to_string(c.stardust));
        Resultados r;
        r.save.setElement(SaveKeys::DatosRanking, kSlot, c.guardada);
        r.save.setElement(SaveKeys::DatosStardust, kSlot, c.stardustGuardado);
        // A total that does not match the stored class, so the test can tell adding the difference
        // from counting the stars afresh.
        r.save.set(SaveKeys::TotalEstrellas, 7);
        r.world.frame(1 / 60.f);
        r.niveles->Stardust = c.stardust;
        r.est->HacerEstadistica(0);
        r.run(1.55);
        EXPECT_EQ(r.save.ranking(kSlot), c.queda);
        EXPECT_EQ(r.save.get(SaveKeys::TotalEstrellas), 7 + c.ganadas);
        EXPECT_EQ(r.save.element(SaveKeys::DatosStardust, kSlot), c.stardustQueda);
    }
}

TEST(ResultsRating, TheLastSlotIsRatedWithoutOpeningPastTheArrays) {
    // This is slot 19. Its class must be stored as usual, and only the step that opens the
    // following slot is left out.
    Resultados r(kLevelSlots - 1);
    r.world.frame(1 / 60.f);
    r.niveles->Stardust = 40;
    r.est->HacerEstadistica(0);
    r.run(1.55);
    EXPECT_EQ(r.save.ranking(kLevelSlots - 1), "A");
    // Checks for the key itself, since even writing an unchanged lock array would create it.
    EXPECT_FALSE(r.save.has(SaveKeys::DatosBloqueo)) << "slot 20 does not exist: nothing is unlocked";
    EXPECT_FALSE(r.world.warnings().empty()) << "and that is said once";
}

TEST(ResultsRating, TheGemNeedsTheCrownAndAPlusAndComesThreeSecondsAfterTheRating) {
    struct Case { bool corona; int stardust; bool gema; };
    // Crown and "A+" together give the gem. The other two cases take away one condition each: 50
    // stardust without the crown, then the crown with only an "A".
    for (Case c : {Case{true, 50, true}, Case{false, 50, false}, Case{true, 40, false}}) {
        SCOPED_TRACE(std::to_string(c.corona) + " " + std::to_string(c.stardust));
        Resultados r;
        // The crown is stored for each slot and put in place before the first frame. The results
        // only read it.
        r.save.setElement(SaveKeys::DatosCorona, kSlot, c.corona);
        r.world.frame(1 / 60.f);
        r.niveles->Stardust = c.stardust;
        r.est->HacerEstadistica(0);
        EXPECT_EQ(r.corona->enabled(), c.corona);
        EXPECT_EQ(r.est->isCorona, c.corona);
        // The gem is due at 1.5 + 3 = 4.5 s. This check falls at 4.45 s and the next one at 4.65
        // s.
        r.run(1.55 + 2.9);
        EXPECT_EQ(r.gemaColor->localPosition(), kFuera);
        r.run(0.2);
        EXPECT_EQ(r.gemaColor->localPosition() == r.gema->localPosition(), c.gema);
        // With the crown and 50 stardust that makes 3 + 2 = 5 sounds, without the crown 3, and for
        // an "A" only 2.
        EXPECT_EQ(r.sonidos(), rankingStars(r.est->Clase) + (c.gema ? 2 : 0)) << "the gem sounds twice";
        r.run(1.0);
        // The gem grows by 1.5 over its starting size, from 0.1 to 1.6 in x and y. The comparison
        // allows a small error because the growth adds up over many frames.
        const float crecida = c.gema ? 1.5f : 0.f;
        EXPECT_NEAR(r.gemaColor->localScale().x, kInicioGema.x + crecida, 1e-4);
        EXPECT_NEAR(r.gemaColor->localScale().y, kInicioGema.y + crecida, 1e-4);
        EXPECT_EQ(r.save.element(SaveKeys::DatosNivelCompletado, kSlot), c.gema);
    }
}

// ---- the other views

TEST(ResultsPauseView, ShowsTheStoredClassAtUnitScaleWithoutSoundOrMove) {
    struct Case { const char* guardada; int estrellas; const char* clase; };
    // Only "SC" puts a text into `Clase`; the classes with stars leave it empty. An unknown class
    // such as "Z" shows no stars and no text.
    for (Case c : {Case{"SC", 0, "SC"}, Case{"B", 1, ""}, Case{"A", 2, ""}, Case{"A+", 3, ""}, Case{"Z", 0, ""}}) {
        SCOPED_TRACE(c.guardada);
        Resultados r;
        r.save.setElement(SaveKeys::DatosRanking, kSlot, c.guardada);
        r.world.frame(1 / 60.f);
        // The clock stands as it does in a pause, so the view has to be complete when the call
        // returns.
        r.world.setTimeScale(0);
        r.est->HacerEstadistica(2);
        for (int i = 0; i < 3; ++i) {
            const eng::Vec3 escala = i < c.estrellas ? eng::Vec3{1, 1, 1} : kInicioEstrella;
            EXPECT_EQ(r.color[i]->localScale(), escala) << i;
            // The shown stars change only their scale. Moving them to their places belongs to the
            // award at the level's end.
            EXPECT_EQ(r.color[i]->localPosition(), kFuera);
        }
        EXPECT_EQ(r.est->Clase, c.clase);
        r.run(0.5);
        // Half a second later there is still no sound, so no award was queued behind the pause
        // view.
        EXPECT_EQ(r.sonidos(), 0);
        EXPECT_FALSE(r.objetosFin->activeSelf());
    }
}

TEST(ResultsPauseView, ALevelEndingAfterAPauseAwardsItsStarsFromTheirFirstSize) {
    // The pause view leaves the stars at scale 1. The ending must bring them back to 0.2 before
    // they grow, or they would end up too large and not count as awarded.
    Resultados r;
    r.save.setElement(SaveKeys::DatosRanking, kSlot, "A+");
    r.world.frame(1 / 60.f);
    r.est->HacerEstadistica(2);  // the stored three stars at unit scale
    r.niveles->Stardust = 50;
    r.est->HacerEstadistica(0);
    // Longer than the 4.5 s that three stars need.
    r.run(5);
    EXPECT_EQ(r.otorgadas(), 3) << "each star grows to its place's size once, not on top of the pause view";
}

TEST(ResultsOtherViews, DeathAndPauseStoreOnlyTheBestScore) {
    // Trigger 1 is the death and 2 the pause. Both run past the time a full rating would take, so
    // a late write would be caught too.
    for (int trigger : {1, 2}) {
        SCOPED_TRACE(trigger);
        Resultados r;
        r.save.setElement(SaveKeys::DatosRanking, kSlot, "B");
        r.save.set(SaveKeys::DatosScore, 100);
        r.world.frame(1 / 60.f);
        // Would rate "A+" and open the next slot if these views rated the level.
        r.niveles->Stardust = 50;
        // Above the stored 100, so the one value that may change does change.
        r.niveles->ScoreAcumulado = 900;
        r.est->HacerEstadistica(trigger);
        r.run(5);
        EXPECT_EQ(r.save.ranking(kSlot), "B");
        EXPECT_EQ(r.save.element(SaveKeys::DatosStardust, kSlot), 0);
        EXPECT_FALSE(r.save.levelUnlocked(kSlot + 1));
        // The key must not even be created: a total written as 0 would already mean that the
        // rating had run.
        EXPECT_FALSE(r.save.has(SaveKeys::TotalEstrellas));
        EXPECT_EQ(r.save.get(SaveKeys::DatosScore), 900);
        EXPECT_EQ(r.otorgadas(), 0);
    }
}

TEST(ResultsPanel, TheEndOfTheLevelShowsTheEndPanelAndSlidesItInWithTheRating) {
    // The only test here that starts the results through the end volume instead of calling them,
    // so it also covers who may set them off and how often.
    Resultados r;
    eng::Object* fin = r.world.find(ObjectNames::FinEscena);
    // Moved away from the origin, where the player and the shot are created, so that neither
    // starts inside the volume.
    fin->setPosition({10, 0, 0});
    auto* volumen = fin->add<eng::BoxCollider>();
    volumen->size = {1, 10, 0};
    volumen->isTrigger = true;
    eng::Object* nuko = r.world.createObject("Nuko");
    nuko->setTag(std::string(Tags::Player));
    nuko->add<eng::BoxCollider>();
    // Nuko's shots flying through the volume end nothing.
    eng::Object* bala = r.world.createObject("BalaPistolaNuko(Clone)");
    bala->setTag(std::string(Tags::ArmaNuko));
    bala->add<eng::BoxCollider>()->isTrigger = true;
    eng::Object* rayo = r.world.createObject("Tormenta");
    rayo->setTag(std::string(Tags::Rayo));
    auto* trueno = rayo->add<eng::AudioSource>();
    trueno->setClip(eng::ClipRef("zap"));
    trueno->setLoop(true);
    // Must already be playing, or finding it silent after the end would prove nothing.
    trueno->play();
    r.niveles->Stardust = 20;
    r.run(0.1);
    // The shot goes in alone first. A panel that opened now could only have been started by it.
    bala->setPosition({10, 0, 0});
    r.run(0.1);
    EXPECT_FALSE(r.panel->activeSelf());

    nuko->setPosition({10, 0, 0});
    r.run(0.05);
    EXPECT_TRUE(r.panel->activeSelf());
    EXPECT_FALSE(r.objetosPausa->activeSelf());
    EXPECT_TRUE(r.objetosFin->activeSelf());
    EXPECT_FALSE(r.pausa->enabled());
    EXPECT_FALSE(trueno->isPlaying());
    // The test never fills this list itself. The one entry is the thunder source on the object
    // tagged `Rayo`.
    ASSERT_EQ(r.est->AudioRayo.size(), 1u);

    // Leaves and comes back in while the first results are still waiting, which would start them
    // again if the ending were not taken once.
    nuko->setPosition({0, 0, 0});
    r.run(0.5);
    nuko->setPosition({10, 0, 0});
    r.run(0.5);  // entering again does not start the results again
    // About 1.05 s after the first entry the slide has not begun.
    EXPECT_FLOAT_EQ(r.panel->localPosition().x, 20);
    // Now about 1.9 s after the first entry. If the second entry at about 0.55 s had restarted the
    // wait, the panel would still stand at 20 until about 2.05 s.
    r.run(0.55 + 0.3);
    EXPECT_FLOAT_EQ(r.panel->localPosition().x, -8) << "slid in 1.5 s after the results started";
    EXPECT_EQ(r.est->Clase, "B");
    r.run(2);
    // 20 stardust gives one star and so one sound; a second rating would have added another.
    EXPECT_EQ(r.sonidos(), 1) << "one rating only";
}

TEST(ResultsPanel, StardustTextAndTheDoubledMode) {
    struct Case { int recogido, dobleValor; const char* texto; const char* clase; };
    // With mode 1 the collected amount is halved and rounded down: 50 becomes 25 and 41 becomes
    // 20, and both rate "B" where the full amounts would give "A+" and "A". Modes 0 and 2 use the
    // amount as it is. The class follows the number shown, not the number collected.
    for (Case c : {Case{37, 0, " 37/50", "B"}, Case{50, 1, " 25/50", "B"}, Case{41, 1, " 20/50", "B"},
                   Case{50, 2, " 50/50", "A+"}}) {
        SCOPED_TRACE(c.texto);
        Resultados r;
        r.save.set(SaveKeys::DobleValor, c.dobleValor);
        r.world.frame(1 / 60.f);
        r.niveles->Stardust = c.recogido;
        r.est->HacerEstadistica(0);
        // Labels 0 and 2 carry the same text, and both must be written.
        EXPECT_EQ(r.labels[0]->text, c.texto);
        EXPECT_EQ(r.labels[2]->text, c.texto);
        r.run(1.55);
        EXPECT_EQ(r.est->Clase, c.clase);
    }
}

TEST(ResultsPanel, BestScoreShowsTheStoredOneUnlessTheRunBeatsItAndThenBlinks) {
    struct Case { int guardado, acumulado; const char* mostrado; bool parpadea; };
    // An equal score, 900 against 900, is no record: nothing blinks and the stored value stays.
    for (Case c : {Case{900, 500, "900", false}, Case{900, 900, "900", false}, Case{900, 1500, "1500", true}}) {
        SCOPED_TRACE(c.acumulado);
        Resultados r;
        r.save.set(SaveKeys::DatosScore, c.guardado);
        r.world.frame(1 / 60.f);
        r.niveles->ScoreAcumulado = c.acumulado;
        r.est->HacerEstadistica(0);
        EXPECT_EQ(r.labels[1]->text, c.mostrado);
        EXPECT_EQ(r.labels[3]->text, c.mostrado);
        EXPECT_EQ(r.save.get(SaveKeys::DatosScore), std::stoi(c.mostrado));
        // The blink component is looked for on label 1 only. Label 3 shows the same number but has
        // to stay white.
        auto* parpadeo = r.labels[1]->object().get<RandomizeColorLabel>();
        EXPECT_EQ(parpadeo && parpadeo->enabled(), c.parpadea);
        // Time for at least one colour change, which needs five physics steps.
        r.run(0.2);
        EXPECT_EQ(r.labels[1]->color != eng::Color::white(), c.parpadea);
        EXPECT_EQ(r.labels[3]->color, eng::Color::white());
    }
}

TEST(ResultsPauseView, ShowsTheBestOfEarlierPlaysNotTheRunningScore) {
    // The keeper stores a running score past the best as it goes; the pause still shows the best
    // the player had before this level, and none on a first play.
    struct Case { int antes; const char* mostrado; int guardado; };
    // After 900 points, an earlier best of 500 is stored as 900 but the pause still shows "500". A
    // best of 1500 is not beaten, so shown and stored agree.
    for (Case c : {Case{0, "-", 900}, Case{500, "500", 900}, Case{1500, "1500", 1500}}) {
        SCOPED_TRACE(c.antes);
        // The earlier best goes through the constructor because the keeper reads it when it is
        // created. Writing it afterwards would be too late.
        Resultados r(kSlot, c.antes);
        r.world.frame(1 / 60.f);
        // Raises the stored best while the level is still running, which is what makes shown and
        // stored values differ.
        r.niveles->SubirPuntuacion(900);
        r.est->HacerEstadistica(2);
        EXPECT_EQ(r.labels[1]->text, c.mostrado);
        EXPECT_EQ(r.labels[3]->text, c.mostrado);
        EXPECT_EQ(r.save.get(SaveKeys::DatosScore), c.guardado);
        // The level's end shows the best as it now stands.
        r.est->HacerEstadistica(0);
        EXPECT_EQ(r.labels[3]->text, std::to_string(c.guardado));
    }
}

// ---- the star display, the best-score label, the blink

TEST(StarDisplay, ShowsTheStoredClassOfItsSlot) {
    struct Case { const char* guardada; std::array<const char*, 3> sprites; };
    // One star for "B", two for "A" and three for "A+". An empty class counts as "SC" and turns
    // all three grey, while an unknown one such as "S" leaves the sprites as they were.
    for (Case c : {Case{"", {"gris", "gris", "gris"}}, Case{"SC", {"gris", "gris", "gris"}},
                   Case{"B", {"color", "gris", "gris"}}, Case{"A", {"color", "color", "gris"}},
                   Case{"A+", {"color", "color", "color"}}, Case{"S", {"antes", "antes", "antes"}}}) {
        SCOPED_TRACE(c.guardada);
        eng::World world;
        SaveData(world).setElement(SaveKeys::DatosRanking, 6, c.guardada);
        // With three stars next door, reading one slot too low would colour every image.
        SaveData(world).setElement(SaveKeys::DatosRanking, 5, "A+");  // the neighbour's does not count
        eng::Object* boton = world.createObject("BotonNivel");
        // Kept off while the children and fields are set up, so that the component first wakes
        // with its slot and both sprites known.
        boton->setActive(false);
        std::array<eng::UiImage*, 3> imagenes{};
        for (int i = 0; i < 3; ++i) {
            // The component is given no references to these images, only the two sprites; it has
            // to reach them as children of the button.
            imagenes[i] = world.createObject("Estrella" + std::to_string(i + 1), boton)->add<eng::UiImage>();
            imagenes[i]->sprite = eng::SpriteRef("antes");
        }
        auto* estrellas = boton->add<AdministrarEstrellas>();
        estrellas->NivelGuardarDatos = 6;
        estrellas->starGrey = eng::SpriteRef("gris");
        estrellas->starColor = eng::SpriteRef("color");
        boton->setActive(true);
        // The display is asked for by message, after the button is switched on.
        boton->sendMessage("ActivarEstrella");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(imagenes[i]->sprite.name(), c.sprites[i]) << i;
    }
}

TEST(BestScoreLabel, ShowsTheStoredBestWhenItStarts) {
    for (int best : {0, 48210}) {
        eng::World world;
        // For 0 the key is left out, so that case covers a player with no score yet: the label
        // then reads "0".
        if (best) SaveData(world).set(SaveKeys::DatosScore, best);
        auto* label = world.createObject("BestScore")->add<eng::TextLabel>();
        label->object().add<GuiHighScore>();
        world.frame(1 / 60.f);
        EXPECT_EQ(label->text, std::to_string(best));
    }
}

TEST(RecordBlink, ANewColourEveryFivePhysicsStepsAndNoneWhileTheClockStands) {
    eng::World world;
    auto* label = world.createObject("Record")->add<eng::TextLabel>();
    auto* parpadeo = label->object().add<RandomizeColorLabel>();
    // Every frame lasts exactly one physics step, so `n` frames give `n` steps and the fifth can
    // be hit precisely.
    auto pasos = [&](int n) {
        for (int i = 0; i < n; ++i) world.frame(eng::World::kFixedDeltaTime);
    };
    // Four steps leave the label white; the first step in the loop below is the fifth.
    pasos(4);
    EXPECT_EQ(label->color, eng::Color::white());
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        eng::Color antes = label->color;
        pasos(1);
        EXPECT_NE(label->color, antes);
        // The random colour keeps each channel between the two limits, while alpha stays at 1 so
        // the text never fades.
        for (float v : {label->color.r, label->color.g, label->color.b}) {
            EXPECT_GE(v, RandomizeColorLabel::kMinimo);
            EXPECT_LE(v, RandomizeColorLabel::kMaximo);
        }
        EXPECT_EQ(label->color.a, 1);
        antes = label->color;
        // Four more steps hold the colour and bring the count to just before the next change, so
        // each round starts as the first one did.
        pasos(4);
        EXPECT_EQ(label->color, antes);
    }
    world.setTimeScale(0);
    eng::Color quieto = label->color;
    // Twenty steps would mean four changes if the blink ignored the time scale.
    pasos(20);
    EXPECT_EQ(label->color, quieto);
    world.setTimeScale(1);
    // The clock runs again here, so the colour can only stay because the component is off.
    parpadeo->setEnabled(false);
    pasos(20);
    EXPECT_EQ(label->color, quieto);
}

}  // namespace
}  // namespace nuko::progress_test
