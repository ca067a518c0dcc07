// Groups of objects placed by name (a level's frame): their objects join the placing list in
// place, overrides change them by name, and every misuse is refused with the file and path.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/scene_loader.h"
#include "engine/core/object.h"
#include "tests/engine/core/test_probe.h"
#include "tests/temp_content.h"

namespace eng::test {
namespace {

// Frame: a hub with an id that the placing scene points at, a panel whose button points at the
// hub and at "Player" (an object the placing scene brings), and a placed one-object template.
// BossFrame: the frame again, changed by name, and one object more.
class GroupTemplateTest : public ::testing::Test {
protected:
    // Runs after `world` has been built, so the files must be read when a scene is loaded and not
    // when the world is made. The numbers and labels here are what the tests later look for: speed
    // 2 and "hub" on Hub, speed 3 on PlacedShot. Frame has no "Player" of its own, so a scene that
    // places it has to bring one or is refused.
    GroupTemplateTest() {
        content.scene("Start", R"({"name": "Idle"})")
            .file("templates/Shot.json", R"({"name": "Shot", "components": [{"type": "Probe", "label": "shot"}],
                                             "children": [{"name": "Tip"}]})")
            .file("templates/Frame.json", R"({"comment": "a frame", "objects": [
                {"id": "hub", "name": "Hub", "components": [{"type": "Probe", "label": "hub", "speed": 2}]},
                {"name": "Panel", "position": [1, 2, 0], "children": [
                    {"name": "Button", "components": [{"type": "Probe", "label": "button", "target": "hub",
                                                        "other": "Player"}]}]},
                {"template": "Shot", "name": "PlacedShot", "set": {"Probe": {"speed": 3}}}]})")
            .file("templates/BossFrame.json", R"({"objects": [
                {"template": "Frame", "overrides": {"Hub": {"set": {"Probe": {"label": "boss hub"}}}}},
                {"name": "BossBar"}]})");
    }

    // The scene `objects` loaded from a file of its own; false (with the message) when refused.
    bool load(const std::string& objects) {
        // `objects` is the inside of a JSON list, without its brackets: objects separated by
        // commas. The same file is overwritten by each call.
        content.file("scenes/try.json", R"({"name": "Try", "objects": [)" + objects + "]}");
        return world.loadSceneNow(content.root() + "/scenes/try.json");
    }

    std::vector<std::string> rootNames() const {
        std::vector<std::string> out;
        // Keeps the order of the world's list, which the tests compare with the order written in
        // the scene. Objects that are switched off are included, unlike with find().
        for (Object* o : world.allObjects())
            if (!o->parent()) out.push_back(o->name());
        return out;
    }

    // Must stay declared before `world`, which takes its root path while being built; as the later
    // member, the world is also destroyed first.
    testing_content::TempContent content{"groups"};
    World world{content.root()};
};

// Covers references in three directions: within the group, from the group to the scene, and from
// the scene into the group. They only work if names and ids are looked up after the group's
// objects have joined the scene's list.
TEST_F(GroupTemplateTest, ObjectsJoinTheListInTheGroupsPlaceAndMeetTheFilesObjects) {
    ASSERT_TRUE(load(R"({"name": "Player", "components": [{"type": "Probe", "label": "player"}]},
                       {"template": "Frame"},
                       {"name": "Last", "components": [{"type": "Probe", "label": "last", "target": "hub"}]})"))
        << world.lastError();
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Player", "Hub", "Panel", "PlacedShot", "Last"}))
        << "top-level objects in the order written, the group's in its place";
    Object* hub = world.find("Hub");
    ASSERT_NE(hub, nullptr);
    Object* button = world.find("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parent(), world.find("Panel"));
    EXPECT_EQ(world.find("Panel")->position(), Vec3(1, 2, 0));
    EXPECT_EQ(button->get<Probe>()->target.get(), hub) << "a reference inside the group";
    // The JSON names the object "Player", but the field holds a Probe, so the loader has to go
    // from the named object to its component.
    EXPECT_EQ(button->get<Probe>()->other.get(), world.find("Player")->get<Probe>()) << "to the placing file";
    EXPECT_EQ(world.find("Last")->get<Probe>()->target.get(), hub) << "the file points at the group's id";
    Object* shot = world.find("PlacedShot");
    ASSERT_NE(shot, nullptr);
    // Shot.json sets no speed; the 3 comes from the `set` written where the group places it. The
    // "Tip" child below shows that the rest of the template came along.
    EXPECT_FLOAT_EQ(shot->get<Probe>()->speed, 3);
    EXPECT_NE(shot->findChild("Tip"), nullptr);
}

// Values pass through three layers, the later one winning field by field: Frame, then BossFrame's
// overrides, then the scene's. The scene addresses Frame's objects directly by name although it
// places BossFrame.
TEST_F(GroupTemplateTest, OverridesChangeObjectsByNameAndLayerOverAGroupThatExtendsAnother) {
    ASSERT_TRUE(load(R"({"name": "Player", "components": [{"type": "Probe"}]},
                       {"template": "BossFrame", "overrides": {
                           "Hub": {"set": {"Probe": {"count": 3}}},
                           "Button": {"set": {"Probe": {"speed": 9, "target": "Player"}}},
                           "Panel": {"position": [5, 6, 0], "active": false,
                                     "children": [{"name": "Extra", "components": [{"type": "Probe", "label": "extra"}]}]},
                           "PlacedShot": {"set": {"Probe": {"label": "fast"}},
                                          "children": [{"name": "Flame"}]}}})"))
        << world.lastError();
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Player", "Hub", "Panel", "PlacedShot", "BossBar"}));
    // Each field of this one component comes from a different layer: speed from Frame, label from
    // BossFrame, count from the scene. An override that replaced the component whole would lose
    // the first two.
    auto* hub = world.find("Hub")->get<Probe>();
    EXPECT_EQ(hub->label, "boss hub") << "the extending group's override";
    EXPECT_EQ(hub->count, 3) << "the scene's, over it";
    EXPECT_FLOAT_EQ(hub->speed, 2) << "fields nobody overrides keep the group's value";
    EXPECT_EQ(world.find("Button"), nullptr) << "the panel is switched off, its button with it";
    Object* panel = nullptr;
    // find() passes over objects that are switched off, so the panel has to be picked from the
    // full list. Its children are then reached through findChild(), which does see them.
    for (Object* o : world.allObjects())
        if (o->name() == "Panel") panel = o;
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->position(), Vec3(5, 6, 0));
    Object* button = panel->findChild("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->get<Probe>()->speed, 9);
    EXPECT_EQ(button->get<Probe>()->label, "button");
    // Frame pointed this at "hub"; the override's text is looked up among the scene's objects like
    // any other reference.
    EXPECT_EQ(button->get<Probe>()->target.get(), world.find("Player"));
    // Children in an override are added to those already there: "Extra" stands beside "Button",
    // just as "Flame" stands beside "Tip" below.
    ASSERT_NE(panel->findChild("Extra"), nullptr);
    Object* shot = world.find("PlacedShot");
    EXPECT_EQ(shot->get<Probe>()->label, "fast");
    EXPECT_FLOAT_EQ(shot->get<Probe>()->speed, 3) << "the group's own `set` stays";
    EXPECT_NE(shot->findChild("Tip"), nullptr);
    EXPECT_NE(shot->findChild("Flame"), nullptr);
}

TEST_F(GroupTemplateTest, EachPlacementIsACopy) {
    // Written after the world was made; a template only has to exist by the time a scene places
    // it.
    content.file("templates/Pair.json", R"({"objects": [{"name": "One"}, {"name": "Two"}]})");
    ASSERT_TRUE(load(R"({"template": "Pair", "overrides": {"One": {"position": [1, 0, 0]}}},
                       {"template": "Pair"},
                       {"name": "Holder", "children": [{"name": "First"}, {"template": "Pair"}]})"))
        << world.lastError();
    // Names may repeat across placements as long as nothing refers to them by name. The third pair
    // is missing here because it sits under "Holder".
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"One", "Two", "One", "Two", "Holder"}));
    Object* holder = world.find("Holder");
    // "First" plus the two objects of the group; no extra object stands for the group itself. The
    // assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(holder->children().size(), 3u) << "a group placed among children joins them";
    EXPECT_EQ(holder->children()[1]->name(), "One");
    EXPECT_EQ(holder->children()[2]->name(), "Two");
    std::vector<float> xs;
    // Only top-level objects count, which leaves out the copy under "Holder". The overridden
    // placement has x = 1 and the plain one keeps 0; sorting makes the check independent of list
    // order.
    for (Object* o : world.allObjects())
        if (o->name() == "One" && !o->parent()) xs.push_back(o->position().x);
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{0, 1})) << "an override changes its own placement only";
}

TEST_F(GroupTemplateTest, MisusesAreRefusedWholeNamingFileAndPath) {
    // Three faulty templates: a value of the wrong type inside a group, a one-object template
    // built on a group, and an `objects` entry that isn't a list. They do no harm until a scene
    // places them.
    content.file("templates/BadFrame.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": "x"}]}]})")
        .file("templates/Wrapper.json", R"({"template": "Frame"})")
        .file("templates/Loose.json", R"({"objects": {"name": "A"}})");
    // Takes position 0 in the list and meets Frame's need for a "Player", so the placement under
    // test is at /objects/1 and its own fault is the one reported.
    const std::string player = R"({"name": "Player"}, )";
    struct Case {
        const char* what;
        std::string objects;
        const char* expected;
    };
    // Paths start in the scene and step into the group with its name in brackets: "/objects/2
    // (Frame)/objects/1/children/0/components/0/other" is the third scene entry, then in Frame the
    // Panel, its Button, the Probe and the field. A repeated id is reported at whichever use comes
    // later, so swapping the two entries moves the path from the object's id to the placement.
    const Case cases[] = {
        {"no such object", player + R"({"template": "Frame", "overrides": {"Ghost": {}}})",
         R"(/objects/1/overrides/Ghost: expected the name of an object of the group "Frame", which has no "Ghost")"},
        {"class not on it", player + R"({"template": "Frame", "overrides": {"Panel": {"set": {"Probe": {}}}}})",
         R"(/objects/1/overrides/Panel/set/Probe: expected a component of "Panel" ("Probe" is not on it))"},
        {"class not on a placed template", player + R"({"template": "Frame", "overrides": {"PlacedShot": {"set": {"Camera": {}}}}})",
         R"(/objects/1/overrides/PlacedShot/set/Camera: expected a component of the template's root object)"},
        {"bad value", player + R"({"template": "Frame", "overrides": {"Button": {"set": {"Probe": {"speed": "fast"}}}}})",
         R"(/objects/1/overrides/Button/set/Probe/speed: expected a number, got the string "fast")"},
        {"bad reference", player + R"({"template": "Frame", "overrides": {"Button": {"set": {"Probe": {"target": "Ghost"}}}}})",
         R"(/objects/1/overrides/Button/set/Probe/target: expected the id or name of an object in this file)"},
        {"unknown override key", player + R"({"template": "Frame", "overrides": {"Hub": {"name": "X"}}})",
         "/objects/1/overrides/Hub/name: expected one of the override keys set, children, active, position"},
        {"object keys on a group", player + R"({"template": "Frame", "position": [1, 2]})",
         R"(/objects/1/position: expected only template, overrides and comment on a placed group of objects)"},
        {"id used again", player + R"({"template": "Frame"}, {"id": "hub", "name": "Hub2"})",
         R"(/objects/2/id: expected an id used once in the file, "hub" is used again)"},
        {"id used before", player + R"({"id": "hub", "name": "Hub2"}, {"template": "Frame"})",
         R"(/objects/2: expected an id used once in the file, "hub" of the group "Frame" is used again)"},
        {"name made ambiguous", R"({"name": "Player"}, {"name": "Player"}, {"template": "Frame"})",
         R"(/objects/2 (Frame)/objects/1/children/0/components/0/other: expected a reference to one object, but 2 objects are named "Player")"},
        {"what the group needs is missing", R"({"template": "Frame"})",
         R"(/objects/0 (Frame)/objects/1/children/0/components/0/other: expected the id or name of an object in this file, got "Player")"},
        {"a fault inside the group, found when it is read", R"({"template": "BadFrame"})",
         R"(BadFrame.json: /objects/0/components/0/speed: expected a number, got the string "x")"},
        {"a group where one object goes", R"({"template": "Wrapper"})",
         R"(Wrapper.json: /template: expected a template of one object here; "Frame" is a group of objects)"},
        {"a group without a list", R"({"template": "Loose"})", "Loose.json: /objects: expected an array of objects"},
        {"overrides on a template of one object", R"({"template": "Shot", "overrides": {"Tip": {}}})",
         R"(/objects/0/overrides: expected "overrides" only on a placed group of objects; a template of one object takes "set")"},
    };
    for (const Case& c : cases) {
        // A new world for each case, so neither a message nor an object left by an earlier case
        // can satisfy the checks.
        World w(content.root());
        // Scene 0 is looked up in the build list, so the list has to be loaded first. This gives
        // the world a running scene with "Idle" in it, which the refusal must leave alone.
        ASSERT_TRUE(w.loadBuildList());
        ASSERT_TRUE(w.loadSceneNow(0));
        content.file("scenes/bad.json", R"({"objects": [)" + c.objects + "]}");
        EXPECT_FALSE(w.loadSceneNow(content.root() + "/scenes/bad.json")) << c.what;
        const std::string& msg = w.lastError();
        // The scene is named even when the fault lies in a template; in those cases the expected
        // text adds the template's own file name.
        EXPECT_NE(msg.find("bad.json: "), std::string::npos) << c.what << ": " << msg;
        EXPECT_NE(msg.find(c.expected), std::string::npos) << c.what << ": " << msg;
        EXPECT_NE(w.find("Idle"), nullptr) << c.what << ": the running scene stays";
        // Refusal has to come before building starts, or objects from the entries ahead of the
        // fault would be left behind.
        EXPECT_EQ(w.find("Hub"), nullptr) << c.what << ": nothing of the refused one is built";
    }
}

TEST_F(GroupTemplateTest, AGroupIsNotMadeAtRunTime) {
    ASSERT_TRUE(world.loadBuildList());
    ASSERT_TRUE(world.loadSceneNow(0));
    // The call hands back a single object, which can't stand for several unrelated ones, so a
    // group gives null and a warning in place of a partial result.
    EXPECT_EQ(world.instantiate("Frame", {0, 0, 0}), nullptr);
    EXPECT_EQ(world.find("Hub"), nullptr);
    // Has to be an assertion that ends the test, since back() on an empty list is undefined.
    ASSERT_FALSE(world.warnings().empty());
    EXPECT_NE(world.warnings().back().find("\"Frame\" is a group of objects"), std::string::npos) << world.warnings().back();
}

}  // namespace
}  // namespace eng::test
