// Looking objects up by the names and tags the scenes and the code agree on.

#include "game/shared/SceneNames.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"

namespace nuko {
namespace {

// Creates a few named and tagged objects in an empty world and checks what lookups by name and tag
// return for them. The fixture and its world are built anew for each test, so an object left by
// one test can't satisfy a lookup in another.
class SceneNamesTest : public ::testing::Test {
protected:
    // Without a tag argument setTag is skipped, so the object keeps the tag it was created with.
    eng::Object* make(std::string_view name, std::string_view tag = {}) {
        eng::Object* o = world.createObject(std::string(name));
        if (!tag.empty()) o->setTag(std::string(tag));
        return o;
    }
    eng::World world;
};

TEST_F(SceneNamesTest, NamesAndTagsMatchExactlyAndCaseSensitively) {
    eng::Object* boss = make(ObjectNames::BOSS);
    eng::Object* boss2 = make(ObjectNames::BOSS2, Tags::Enemigo);
    // A near miss on purpose: its lowercase tag must keep it out of the Enemigo list below.
    make("enemigo_like", "enemigo");
    EXPECT_EQ(world.find(ObjectNames::BOSS), boss);
    EXPECT_EQ(world.find(ObjectNames::BOSS2), boss2);
    EXPECT_EQ(world.find("boss"), nullptr);
    EXPECT_EQ(world.find("BOSS "), nullptr);
    EXPECT_EQ(world.findAllWithTag(Tags::Enemigo), std::vector<eng::Object*>{boss2});
    EXPECT_TRUE(boss2->compareTag(Tags::Enemigo));
    EXPECT_FALSE(boss2->compareTag("ENEMIGO"));
}

TEST_F(SceneNamesTest, HiddenObjectsAreFoundOnlyOnceShown) {
    eng::Object* fin = make(ObjectNames::FinEscena, Tags::Niveles);
    fin->setActive(false);
    EXPECT_EQ(world.find(ObjectNames::FinEscena), nullptr);
    EXPECT_EQ(world.findWithTag(Tags::Niveles), nullptr);
    fin->setActive(true);
    EXPECT_EQ(world.find(ObjectNames::FinEscena), fin);
    EXPECT_EQ(world.findWithTag(Tags::Niveles), fin);
}

TEST_F(SceneNamesTest, CopiesOfTheShotTemplatesBearTheNamesTheShotsLookFor) {
    for (auto [original, copyName] : {std::pair{"BalaPistolaNuko", ObjectNames::BalaPistolaNukoClone},
                                      std::pair{"BalaMetralleta", ObjectNames::BalaMetralletaClone},
                                      std::pair{"BalaMiniMetralleta", ObjectNames::BalaMiniMetralletaClone},
                                      std::pair{"BalaLanzallamas", ObjectNames::BalaLanzallamasClone}}) {
        // The clone names itself, so each constant must spell exactly what clone makes of the
        // template's name; a change on either side breaks the lookups.
        eng::Object* copy = world.clone(*make(original), {});
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->name(), copyName);
    }
}

}  // namespace
}  // namespace nuko
