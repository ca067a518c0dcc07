// Leaving a scene: the loading scene, the transition scenes, the end buttons and their fade,
// the contact and control loaders, the stand-in scenes, and the loaders of resources by name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/render_system.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "game/shared/SaveData.h"
#include "game/frontend/CargarEscena.h"
#include "game/frontend/CargarEscenaBoton.h"
#include "game/frontend/CargarEscenaDelay.h"
#include "game/frontend/CargarResource.h"
#include "game/progress/ScoreAcumuladoScript.h"
#include "tests/temp_content.h"

namespace nuko::loading_test {

namespace {

// A content folder with a small build list:
//   0 the loading scene, 1 "MainScene", 2 a stand-in prologue that goes to 1,
//   3 a transition to 4, 4 "Nivel101", 5 "Nivel102"
// and two resources: "Marcador" (a bare object) and "Chispa" (an animated sprite).
class Content : public testing_content::TempContent {
public:
    // The order of the scene() calls must match the build indices listed above: the tests load by
    // number, and the transition's own NivelACargar of 4 means "Nivel101". A scene inserted in the
    // middle shifts every number after it.
    Content() : TempContent("loading") {
        // Both scenes that use the cover begin with it fully black, so a fade in has something to
        // remove.
        const std::string cover =
            R"({"name": "FundidoNegro", "components": [{"type": "UiImage", "color": [0, 0, 0, 1]}]})";
        scene("Carga", cover + R"(, {"name": "Cargador",
                                    "components": [{"type": "LimpiarEscena", "FundidoNegro": "FundidoNegro"}]})");
        scene("MainScene", "");
        scene("Prologo", R"({"name": "Texto", "components": [{"type": "TextLabel"},
                           {"type": "EscenaProvisional", "Texto": "PROLOGO"}]})");
        scene("Llegada", cover + R"(, {"name": "Cargador",
                                      "components": [{"type": "CargarEscenaDelay", "NivelACargar": 4}]})");
        scene("Nivel101", "");
        scene("Nivel102", "");
        file("resources/Marcador.json", R"({"name": "Marcador"})");
        // The default clip is deliberately the second of the two: a loader that simply took the
        // first would show "stardust" and fail.
        file("resources/Chispa.json", R"({"name": "Chispa",
                 "components": [{"type": "AnimatedSprite", "sortingOrder": 7, "defaultClip": "brillo", "clips": [{"name": "apagado", "frames": ["stardust"]},
                           {"name": "brillo", "frames": ["stardust_burst_1", "stardust_burst_2"], "fps": 8}]}]})");
    }
};

class Escenas : public ::testing::Test {
protected:
    Content content;
    // The order of these members matters: the world is built from the content's folder and the
    // save data from the world, and they are torn down in reverse.
    eng::World world{content.root()};
    SaveData save{world};

    void SetUp() override {
        ASSERT_TRUE(world.loadBuildList()) << world.lastError();
        world.system<eng::AudioSystem>().open(true);
    }
    void frame(float dt = 1 / 60.f) { world.frame(dt); }
    // Frames of 1/60 s until the scene changes; the seconds it took (-1 when it did not
    // within `limit`).
    double untilLoaded(double limit) {
        // A reload of the same scene leaves the index as it was, so the length of the history is
        // compared as well.
        int from = world.sceneIndex();
        std::size_t loads = world.sceneHistory().size();
        // Adding 0.5 rounds to the nearest whole frame: a limit of 4 s gives 240 frames.
        for (int i = 1; i <= int(limit * 60 + 0.5); ++i) {
            frame();
            if (world.sceneIndex() != from || world.sceneHistory().size() != loads) return i / 60.0;
        }
        return -1;
    }
    eng::UiImage* cover() {
        // Looked up anew at each call, because the cover goes with its scene; null where the scene
        // has none.
        eng::Object* o = world.find("FundidoNegro");
        return o ? o->get<eng::UiImage>() : nullptr;
    }
};

// ---- the loading scene

TEST_F(Escenas, FirstStartPlaysTheIntroThenEveryPassLeadsOnAndBackToTheMenu) {
    struct Pass {
        int stored;  // "NivelACargar" written before the pass; -1 for none
        int loads;
        const char* nivelActual;
    };
    // A fresh install, the next pass, then a pass sent on to "Nivel102".
    for (const Pass& p : {Pass{-1, 2, ""}, Pass{-1, 1, "MainScene"}, Pass{5, 5, "Nivel102"}}) {
        if (p.stored >= 0) save.set(SaveKeys::NivelACargar, p.stored);
        ASSERT_TRUE(world.loadSceneNow(0)) << world.lastError();
        float lastAlpha = -1;  // the cover as the last frame before the load left it
        for (int i = 0; i < 300 && world.sceneIndex() == 0; ++i) {
            // Read before the frame and not after it: the frame that loads the next scene takes
            // the cover away, and cover() would return null.
            lastAlpha = cover()->color.a;
            frame();
        }
        EXPECT_EQ(world.sceneIndex(), p.loads);
        EXPECT_GT(lastAlpha, 0.9f) << "the screen is all but black when the scene goes";
        EXPECT_EQ(save.get(SaveKeys::PrimeraVezIntro), 1);
        // Holds after the third pass too, where 5 was stored: the stored destination serves for
        // one pass and is then put back to the menu.
        EXPECT_EQ(save.get(SaveKeys::NivelACargar), 1) << "the next pass goes to the menu";
        EXPECT_EQ(save.get(SaveKeys::NivelActual), p.nivelActual);
    }
}

// ---- the transition scenes

TEST_F(Escenas, TransitionFadesInWaitsAndFadesOutToItsLevel) {
    struct Case {
        float delay;
        double earliest, latest;  // seconds
    };
    // A long wait: the fade in ends first, the fade out takes 1 / 1.2 s after the wait. A short
    // one: the fade out starts during the fade in; whichever of the two reaches 1 first on the
    // shared tparam, the load comes no later than a whole fade out after the fade in.
    for (const Case& c : {Case{2, 2.8, 2.85}, Case{0.5, 0.5, 2 / 1.2 + 0.02}}) {
        ASSERT_TRUE(world.loadSceneNow(3)) << world.lastError();
        // Set between the load and the first frame, before the component has had a frame in which
        // to count its wait.
        world.find("Cargador")->get<CargarEscenaDelay>()->TiempoDelay = c.delay;
        double t = untilLoaded(4);
        EXPECT_GT(t, c.earliest) << "TiempoDelay " << c.delay;
        EXPECT_LE(t, c.latest) << "TiempoDelay " << c.delay;
        EXPECT_EQ(world.sceneIndex(), 4);
        EXPECT_EQ(save.get(SaveKeys::NivelACargar), 4);
        EXPECT_EQ(save.get(SaveKeys::NivelActual), "Nivel101");
    }
}

// ---- the stand-in scenes

TEST_F(Escenas, StandInShowsItsTextAndLeavesAfterItsTimeOrAtATap) {
    struct Case {
        double tapAt;  // seconds; -1 for none
        double earliest, latest;
    };
    // Without a tap the scene lasts about 3 s. With one it has to leave within 0.05 s, or three
    // frames, of the touch.
    for (const Case& c : {Case{-1, 2.95, 3.05}, Case{0.5, 0.5, 0.55}}) {
        ASSERT_TRUE(world.loadSceneNow(2)) << world.lastError();
        frame();
        EXPECT_EQ(world.find("Texto")->get<eng::TextLabel>()->text, "PROLOGO");
        auto& input = world.system<eng::InputSystem>();
        // 0.5 s gives frame 30.
        const int tapFrame = c.tapAt < 0 ? -1 : int(c.tapAt * 60 + 0.5);
        // Starts at 1 because one frame has already run to show the text; from then on the counter
        // equals the frames run, and dividing it by 60 gives the time.
        int frames = 1;
        for (; frames < 240 && world.sceneIndex() == 2; ++frames) {
            if (frames == tapFrame) input.touchDown(0, {640, 360});
            if (frames == tapFrame + 1) input.touchUp(0);
            frame();
        }
        const double t = frames / 60.0;
        EXPECT_EQ(world.sceneIndex(), 1);
        EXPECT_GT(t, c.earliest) << "tap at " << c.tapAt;
        EXPECT_LE(t, c.latest) << "tap at " << c.tapAt;
    }
}

// ---- the end buttons

class BotonFin : public Escenas {
protected:
    eng::AudioSource* musica = nullptr;
    ScoreAcumuladoScript* holder = nullptr;
    eng::UiImage* fundido = nullptr;
    CargarEscenaBoton* boton = nullptr;

    void SetUp() override {
        Escenas::SetUp();
        // Loaded before the objects below are created, so that they belong to the scene the button
        // leaves.
        ASSERT_TRUE(world.loadSceneNow(4));
        fundido = world.createObject("FundidoNegro")->add<eng::UiImage>();
        musica = world.createObject("CamaraNuko")->add<eng::AudioSource>();
        holder = world.createObject("AcumulacionScore")->add<ScoreAcumuladoScript>();
        // Any score but 0, so that a reset can be told from a score left alone.
        holder->ScoreAcumulado = 500;
    }
    // The end button of a panel, going to "Nivel102".
    void makeButton(bool continuar = false, bool creditos = false) {
        // Created detached, so that the destination and the two flags are in place before
        // activateNew lets the button start.
        eng::Object* o = world.createDetached("Siguiente", nullptr);
        boton = o->add<CargarEscenaBoton>();
        boton->NivelACargar = 5;
        boton->IsContinuar = continuar;
        boton->IsCreditos = creditos;
        world.activateNew(o);
    }
    int score() { return holder->ScoreAcumulado; }
};

class FundidoBoton : public BotonFin, public ::testing::WithParamInterface<int> {};

// The fade counts frames, not seconds: 50 steps of 0.02. After 49 of them the cover is at 49 x
// 0.02 = 0.98 and the music at 1 - 0.98 = 0.02, and the 50th loads. With the time scale at 0, a
// fade driven by game time would never end.
TEST_P(FundidoBoton, LastsFiftyFramesWhateverTheFrameRateEvenWithTheClockStopped) {
    const float dt = 1.f / float(GetParam());
    makeButton();
    save.set(SaveKeys::BalasAux, 7);
    world.setTimeScale(0);  // tapped on the pause panel
    boton->onTapped();
    for (int i = 1; i < 50; ++i) frame(dt);
    EXPECT_EQ(world.sceneIndex(), 4) << "49 frames";
    EXPECT_NEAR(fundido->color.a, 0.98f, 1e-4);
    EXPECT_NEAR(musica->volume, 0.02f, 1e-4);
    frame(dt);
    EXPECT_EQ(world.sceneIndex(), 5);
    EXPECT_EQ(world.timeScale(), 1);
    EXPECT_EQ(save.get(SaveKeys::NivelACargar), 5);
    // The key has to be there with 0 in it; a deleted key could read as 0 too, so both are
    // checked.
    EXPECT_TRUE(save.has(SaveKeys::BalasAux));
    EXPECT_EQ(save.get(SaveKeys::BalasAux), 0);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FundidoBoton, ::testing::Values(30, 60, 144));

TEST_F(BotonFin, ASecondTapDuringTheFadeChangesNothing) {
    makeButton();
    boton->onTapped();
    for (int i = 0; i < 10; ++i) frame();
    // A new score after the first tap has reset the old one: a second reset would bring it to 0.
    holder->ScoreAcumulado = 700;
    boton->onTapped();
    EXPECT_EQ(score(), 700) << "no second reset";
    // Goes on from 10, so that 49 frames have run in all since the first tap. A fade begun again
    // at the second tap would be at 39 x 0.02 = 0.78.
    for (int i = 10; i < 49; ++i) frame();
    EXPECT_NEAR(fundido->color.a, 0.98f, 1e-4) << "the fade goes on from where it was";
    EXPECT_EQ(world.sceneIndex(), 4);
    frame();
    EXPECT_EQ(world.sceneIndex(), 5);
    // The two entries are the level loaded in SetUp and the one the button loads.
    EXPECT_EQ(world.sceneHistory().size(), 2u) << "one load";
}

TEST_F(BotonFin, OnlyAButtonThatEndsTheRunResetsTheAccumulatedScore) {
    struct Case {
        bool continuar, creditos;
        int score;
    };
    for (const Case& c : {Case{false, false, 0}, Case{true, false, 500}, Case{false, true, 500}}) {
        // Put back for each case, since the first one brings it down to 0.
        holder->ScoreAcumulado = 500;
        makeButton(c.continuar, c.creditos);
        boton->onTapped();
        EXPECT_EQ(score(), c.score) << "IsContinuar " << c.continuar << ", IsCreditos " << c.creditos;
        // The button goes after at most a frame of its fade, long before the 50th would load the
        // next level, so the following case still finds this scene.
        world.destroy(&boton->object());
        frame();
    }
}

TEST_F(BotonFin, TheFirstEndButtonMarksNukoVulnerable) {
    for (int stored : {-1, 0}) {
        // The round before ended in "Nivel102", so each one has to begin by going back.
        ASSERT_TRUE(world.loadSceneNow(4));
        if (stored >= 0) save.set(SaveKeys::NukoInmune, stored);
        else save.store().deleteKey(SaveKeys::NukoInmune.name);
        makeButton();
        boton->onTapped();
        // The fade takes 50 / 60 = 0.83 s, so the limit of one second is enough.
        EXPECT_GT(untilLoaded(1), 0);
        EXPECT_TRUE(save.has(SaveKeys::NukoInmune));
        EXPECT_EQ(save.get(SaveKeys::NukoInmune), stored >= 0 ? stored : 1) << "an existing value is kept";
    }
}

// ---- contact and control loaders

TEST_F(Escenas, ContactAndControlLoadersRunTheClockAndLoadInTheBackgroundOnce) {
    for (bool porContacto : {true, false}) {
        ASSERT_TRUE(world.loadSceneNow(4));
        // Neither 0 nor 1: the final check for 1 then shows that the loader itself put the clock
        // right.
        world.setTimeScale(0.5f);
        std::size_t loads = world.sceneHistory().size();
        eng::Object* salida = world.createObject("Salida");
        if (porContacto) {
            auto* zona = salida->add<eng::BoxCollider>();
            zona->size = {2, 2, 0};
            zona->isTrigger = true;
            salida->add<CargarEscena>()->NivelACargar = 5;
            // Two bodies, so that the trigger is touched twice; they wait 10 units away, well
            // clear of the zone.
            for (const char* n : {"Nuko", "Disparo"}) {
                eng::Object* o = world.createObject(n);
                o->setPosition({10, 0, 0});
                o->add<eng::BoxCollider>();
            }
            for (int i = 0; i < 10; ++i) frame();  // the colliders are in physics
            world.find("Nuko")->setPosition({0, 0, 0});
            world.find("Disparo")->setPosition({0.5f, 0, 0});
        } else {
            salida->add<CargarEscenaPrueba>()->NivelACargar = 5;
            salida->sendMessage("OnClick");
            salida->sendMessage("OnClick");
        }
        for (int i = 0; i < 2000 && world.sceneIndex() != 5; ++i) {
            frame();
            // The load runs in the background in real time, while the frames here take next to
            // none. The pause gives it up to two seconds or more before the loop gives up.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(world.sceneIndex(), 5) << (porContacto ? "contact" : "control");
        EXPECT_EQ(world.timeScale(), 1);
        // Time for a second load, had the other contact or click asked for one, to show up in the
        // history.
        for (int i = 0; i < 20; ++i) frame();
        EXPECT_EQ(world.sceneHistory().size(), loads + 1) << "one load for two contacts or clicks";
    }
}

// ---- resources by name

class Recursos : public Escenas {
protected:
    void SetUp() override {
        Escenas::SetUp();
        ASSERT_TRUE(world.loadSceneNow(4));
        world.createObject("Camara")->add<eng::Camera>();  // sees about x -8.9..8.9, y -5..5
    }
    // Fills the component from JSON through its class description, so the field names are tested
    // along with the behaviour, and activates the object only afterwards. The pointer returned is
    // good as long as the object lives.
    template <class T>
    T* make(const char* name, eng::Vec3 at, eng::Json fields) {
        eng::Object* o = world.createDetached(name, nullptr);
        o->setPosition(at);
        T* c = o->add<T>();
        c->classInfo()->readFields(fields, *c);
        world.activateNew(o);
        return c;
    }
    // Looks for a part of the text in the warnings the world has gathered, so the tests need not
    // repeat whole messages.
    bool warned(const std::string& part) const {
        for (const auto& w : world.warnings())
            if (w.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Recursos, AResourceIsCopiedWhereItsLoaderStands) {
    make<CargarResource>("Punto", {3, 4, 0}, {{"StringRecurso", "Marcador"}});
    frame();
    eng::Object* copia = world.find("Marcador(Clone)");
    ASSERT_NE(copia, nullptr);
    EXPECT_EQ(copia->position(), eng::Vec3(3, 4, 0));
}

TEST_F(Recursos, AnimationFromAResourcePlaysOnScreenAndGoesWhenItLeaves) {
    auto* loader = make<CargarResource2>("Bit", {30, 0, 0}, {{"StringResource", "Chispa"}});
    // A reference that turns false once the object is destroyed, which the last check relies on; a
    // plain pointer could not tell.
    eng::ObjectRef bit = &loader->object();
    frame();
    eng::AnimatedSprite* sprite = bit->get<eng::AnimatedSprite>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->clips.size(), 2u);
    EXPECT_EQ(sprite->sortingOrder, 7);
    EXPECT_EQ(sprite->sprite.name(), "stardust_burst_1") << "the default clip's first frame";
    EXPECT_FALSE(sprite->isPlaying()) << "off screen";

    bit->setPosition({0, 0, 0});
    frame();
    EXPECT_TRUE(sprite->isPlaying());
    EXPECT_EQ(sprite->currentClip(), "brillo");

    // From here on the sprite pointer must not be used: it belongs to the object that is about to
    // go.
    bit->setPosition({30, 0, 0});
    frame();
    frame();
    EXPECT_FALSE(bit) << "destroyed once it left the screen";
}

TEST_F(Recursos, SpriteOfACollectionShowsAndGoesWhenItLeaves) {
    struct Case {
        const char* collection;
        const char* sprite;
        const char* shown;
    };
    // In the first case the collection and the sprite are joined by an underscore: "nuko" and
    // "idle_1" give "nuko_idle_1".
    for (const Case& c : {Case{"nuko", "idle_1", "nuko_idle_1"}, Case{"", "stardust", "stardust"}}) {
        auto* intro = make<CargarResourceIntros>("Intro", {0, 0, 0},
                                                 {{"NombreCollection", c.collection}, {"NombreSprite", c.sprite}});
        eng::ObjectRef o = &intro->object();
        // Asked before any frame has run, so the renderer has to be there as soon as the object is
        // activated.
        ASSERT_NE(o->get<eng::SpriteRenderer>(), nullptr) << "added when created";
        EXPECT_EQ(o->get<eng::SpriteRenderer>()->sprite.name(), c.shown);
        frame();
        EXPECT_TRUE(o->get<eng::SpriteRenderer>()->isVisible());
        o->setPosition({30, 0, 0});
        frame();
        frame();
        EXPECT_FALSE(o) << c.shown;
    }
}

// Three different failures: a resource that does not exist, one that exists but has no animation
// to copy, and a sprite name that its collection lacks. Each has to leave its own warning.
TEST_F(Recursos, NamesThatLeadNowhereAreReportedAndChangeNothing) {
    auto* anim = make<CargarResource2>("SinRecurso", {0, 0, 0}, {{"StringResource", "NoExiste"}});
    auto* sinAnim = make<CargarResource2>("SinAnimacion", {0, 0, 0}, {{"StringResource", "Marcador"}});
    auto* intro =
        make<CargarResourceIntros>("SinSprite", {0, 0, 0}, {{"NombreCollection", "nuko"}, {"NombreSprite", "nada"}});
    frame();
    EXPECT_TRUE(warned("\"NoExiste\""));
    EXPECT_TRUE(warned("\"Marcador\" has no animated sprite"));
    EXPECT_TRUE(warned("no sprite \"nada\" in the collection \"nuko\""));
    // The list names its element type because the three pointers are of different classes and none
    // could be deduced. Asking for the base Renderer covers plain and animated sprites alike.
    for (eng::Component* c : std::initializer_list<eng::Component*>{anim, sinAnim, intro})
        EXPECT_EQ(c->object().get<eng::Renderer>(), nullptr) << c->object().name();
}

}  // namespace
}  // namespace nuko::loading_test
