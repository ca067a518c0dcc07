// The cutscene player: the steps' timing and kinds, the background's colours and fades, the end
// with the music fading and the next scene loaded, the skip button and the key it stores.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/ui.h"
#include "game/cutscenes/ManagerCameraIntro.h"
#include "game/shared/SaveData.h"
#include "tests/temp_content.h"

namespace nuko::cutscene_test {

namespace {

// 0: a cutscene of the steps given, 1: the level it leads to.
std::string cutscene(const std::string& steps, const std::string& extra = "") {
    return R"({"name": "Camara", "tag": "MainCamera", "position": [0, 0, -10], "components": [
                 {"type": "Camera"}, {"type": "AudioListener"},
                 {"type": "AudioSource", "clip": "title", "loop": true, "playOnAwake": true}]},
              {"name": "ImagenPrincipal", "components": [{"type": "UiImage", "size": [1280, 720]}]},
              {"name": "FondoNegro", "components": [{"type": "UiImage", "size": [1280, 720], "color": [0, 0, 0, 1]}]},
              {"name": "Boton", "components": [{"type": "UiButton", "anchor": "bottomRight",
                 "anchoredPosition": [-100, 60], "size": [160, 70], "firstFocus": true, "cancel": true},
                 {"type": "Skip"}]},
              {"name": "Manager", "components": [{"type": "ManagerCameraIntro", "nombreEscena": "Nivel103",
                 "ClaveVista": "IntroBoss01", "spritesEscena": [)" + steps + "]}]}" + extra;
}

class Cutscene : public ::testing::Test {
protected:
    std::unique_ptr<testing_content::TempContent> content;
    eng::World* w = nullptr;
    std::unique_ptr<eng::World> owned;
    SaveData* save = nullptr;
    std::unique_ptr<SaveData> savePtr;
    double t = 0;  // seconds since the cutscene loaded

    void load(const std::string& steps, const std::string& extra = "") {
        savePtr.reset();
        owned.reset();
        t = 0;
        content = std::make_unique<testing_content::TempContent>("cutscene");
        content->scene("IntroBoss01", cutscene(steps, extra)).scene("Nivel103", "");
        owned = std::make_unique<eng::World>(content->root());
        w = owned.get();
        savePtr = std::make_unique<SaveData>(*w);
        save = savePtr.get();
        ASSERT_TRUE(w->loadBuildList()) << w->lastError();
        w->system<eng::AudioSystem>().open(true);
        ASSERT_TRUE(w->loadSceneNow(0)) << w->lastError();
    }
    void frame() {
        w->frame(1 / 60.f);
        t += 1 / 60.0;
    }
    // Frames until the level has loaded or `limit` seconds have passed; the seconds taken.
    double untilLevel(double limit) {
        while (t < limit && w->sceneIndex() == 0) frame();
        return t;
    }
    void runFor(double seconds) {
        double end = t + seconds;
        while (t < end - 1e-9) frame();
    }
    eng::UiImage* image(const char* name) { return w->find(name)->get<eng::UiImage>(); }
    std::string shown() { return image("ImagenPrincipal")->sprite.name(); }
    float fondo() { return image("FondoNegro")->color.a; }
};

std::string step(const char* sprite, int delay, const char* kind = "Nothing", const std::string& more = "") {
    return std::string(R"({"spriteCutScene": ")") + sprite + R"(", "tiempoRetardo": )" + std::to_string(delay) +
           R"(, "tipoComportamiento": ")" + kind + "\"" + more + "}";
}

}  // namespace

TEST_F(Cutscene, ThreePlainStepsShowEachForASecondAndLoadTheLevelElevenSecondsIn) {
    load(step("story_prologue_1", 1) + "," + step("story_prologue_2", 1) + "," + step("story_prologue_4", 1));
    struct At {
        double seconds;
        const char* shown;
    };
    // Each picture for its second, then 2 s of the background fading in over it; the next one
    // comes as the background starts to fade out again.
    for (const At& at : {At{0.5, "story_prologue_1"}, At{2.9, "story_prologue_1"}, At{3.2, "story_prologue_2"}, At{5.9, "story_prologue_2"}, At{6.2, "story_prologue_4"}, At{8.9, "story_prologue_4"}}) {
        runFor(at.seconds - t);
        EXPECT_EQ(shown(), at.shown) << "at " << at.seconds << " s";
    }
    EXPECT_EQ(w->sceneIndex(), 0);
    double loaded = untilLevel(20);
    EXPECT_EQ(w->sceneIndex(), 1);
    EXPECT_NEAR(loaded, 11, 0.1);
    EXPECT_EQ(save->get(SaveKeys::IntroBoss01), 1);
}

TEST_F(Cutscene, BackgroundFadesOutOverTheNextPictureAndInAtTheEndOfEachStep) {
    load(step("story_prologue_1", 1) + "," + step("story_prologue_2", 1));
    struct At {
        double seconds;
        float alpha;
    };
    // Out from black over the first picture (2 s), in again 1 s later (1 to 3 s), out over
    // the second (3 to 5 s) and in (4 to 6 s); each fade goes from where the one before had got to.
    for (const At& at : {At{1.0, 0.5f}, At{2.0, 0.75f}, At{3.0, 1.f}, At{4.0, 0.5f}, At{5.0, 0.75f}}) {
        runFor(at.seconds - t);
        EXPECT_NEAR(fondo(), at.alpha, 0.03f) << "at " << at.seconds << " s";
    }
}

TEST_F(Cutscene, StepKindsColourTheBackgroundSwapThePictureAndShowTheirObjects) {
    load(step("story_prologue_1", 1, "ChangeBackgroundRed") + "," + step("story_prologue_2", 1, "SpecialSprite", R"(, "spriteEspecial": "story_prologue_3")") + "," +
             step("story_prologue_4", 1, "AddGameObject", R"(, "spriteConComportamiento": ["Extra"])") + "," +
             step("menu_galaxy", 1, "ChangeBackgroundWhite"),
         R"(, {"name": "Extra", "id": "Extra", "active": false})");
    runFor(0.5);
    EXPECT_EQ(image("FondoNegro")->color.r, 1.f);
    EXPECT_EQ(image("FondoNegro")->color.g, 0.f) << "a red step's background is red";
    runFor(3.5 - t);
    EXPECT_EQ(shown(), "story_prologue_2");
    runFor(4.5 - t);
    EXPECT_EQ(shown(), "story_prologue_3") << "the second picture follows after the step's delay";
    EXPECT_EQ(image("FondoNegro")->color.g, 0.f) << "still fading out in red";
    runFor(5.5 - t);
    EXPECT_EQ(image("FondoNegro")->color.g, 0.f) << "a special step's background is black";
    EXPECT_EQ(shown(), "story_prologue_3");
    runFor(7.5 - t);  // the third step: 7 s to 10 s
    EXPECT_EQ(shown(), "story_prologue_4");
    eng::Object* shownExtra = ManagerCameraIntro::instance->spritesEscena[2].spriteConComportamiento.at(0).get();
    ASSERT_NE(shownExtra, nullptr);
    EXPECT_TRUE(shownExtra->activeSelf()) << "the step's objects show with its picture";
    runFor(10.2 - t);
    EXPECT_FALSE(shownExtra->activeSelf()) << "and go when it ends";
    runFor(11.5 - t);
    EXPECT_EQ(shown(), "menu_galaxy");
    runFor(12.5 - t);
    EXPECT_EQ(image("FondoNegro")->color.g, 1.f) << "a white step's background is white";
    EXPECT_NEAR(untilLevel(30), 15, 0.1);
}

TEST_F(Cutscene, ListsThatCannotMatchTheirLastPictureStillEnd) {
    // Ending on a second picture never shows the last step's own picture again; an empty list
    // has nothing to show at all.
    struct Case {
        std::string steps;
        double loads;
    };
    for (const Case& c : {Case{step("story_prologue_1", 1) + "," + step("story_prologue_2", 1, "SpecialSprite", R"(, "spriteEspecial": "story_prologue_3")"), 9},
                          Case{"", 2}}) {
        load(c.steps);
        EXPECT_NEAR(untilLevel(30), c.loads, 0.1) << c.steps;
    }
}

TEST_F(Cutscene, SkipInTheFirstStepEndsTwoSecondsLaterAndStoresTheKey) {
    load(step("story_prologue_1", 3) + "," + step("story_prologue_2", 3));
    runFor(0.5);
    eng::Vec2 at;
    ASSERT_TRUE(w->find("Boton")->get<eng::UiButton>()->screenCentre(at));
    auto& input = w->system<eng::InputSystem>();
    input.touchDown(1, at);
    frame();
    input.touchUp(1);
    frame();
    double tapped = t;
    EXPECT_EQ(save->get(SaveKeys::IntroBoss01), 0) << "nothing is stored before the end";
    EXPECT_NEAR(untilLevel(10) - tapped, 2, 0.05);
    EXPECT_EQ(w->sceneIndex(), 1);
    EXPECT_EQ(save->get(SaveKeys::IntroBoss01), 1);
}

TEST_F(Cutscene, OnePressOfAnAcceptOrBackKeySkipsAndOtherKeysDoNot) {
    // No pointer has touched the screen, so no focus ring shows yet: the first press counts.
    struct Case {
        const char* key;
        bool skips;
    };
    for (const Case& c : {Case{"return", true}, Case{"space", true}, Case{"pad a", true}, Case{"escape", true},
                          Case{"backspace", true}, Case{"pad b", true}, Case{"left", false}, Case{"pad start", false}}) {
        SCOPED_TRACE(c.key);
        load(step("story_prologue_1", 3) + "," + step("story_prologue_2", 3));
        runFor(0.7);
        auto& input = w->system<eng::InputSystem>();
        input.keyDown(c.key);
        frame();
        input.keyUp(c.key);
        frame();
        double pressed = t;
        if (c.skips) {
            EXPECT_NEAR(untilLevel(10) - pressed, 2, 0.05);
            EXPECT_EQ(save->get(SaveKeys::IntroBoss01), 1);
        } else {
            runFor(2.5);
            EXPECT_EQ(w->sceneIndex(), 0) << "the cutscene plays on";
            EXPECT_EQ(shown(), "story_prologue_1");
        }
    }
}

TEST_F(Cutscene, TheEndCoversTheScreenAndFadesTheMusicOut) {
    load(step("story_prologue_1", 3));
    runFor(2.5);  // the background is clear by now
    ASSERT_LT(fondo(), 0.01f);
    ManagerCameraIntro::instance->LoadNextLevel();
    ManagerCameraIntro::instance->LoadNextLevel();  // a second call changes nothing
    auto* music = w->find("Camara")->get<eng::AudioSource>();
    runFor(1);
    EXPECT_NEAR(fondo(), 0.5f, 0.03f);
    EXPECT_NEAR(music->volume, 0.5f, 0.03f);
    EXPECT_EQ(shown(), "story_prologue_1") << "the steps stop";
    EXPECT_NEAR(untilLevel(10), 4.5, 0.05);
}

}  // namespace nuko::cutscene_test
