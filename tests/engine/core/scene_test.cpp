// Scene data: loading, templates, copies, objects kept across loads and refused files.

#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/assets/scene_loader.h"
#include "tests/engine/core/test_probe.h"
#include "tests/temp_content.h"

namespace eng::test {
namespace {

// Builds a World on fixture content or on JSON written to the temp folder, loads scenes into it,
// and reads the outcome back through find(), the Probe components and lastError(). Scenes picked
// by index or name need loadBuildList() first, which the fixture does before each of its tests;
// the tests that only load by path go without it. Refusal tests mostly load a good scene first, so
// that they can show it still stands after the bad one fails. Checks on hooks read a log that
// outlives any single world.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a new fixture and World, but the log is reached through a free function
        // and keeps earlier tests' lines. Left uncleared, they would add to the exact counts and
        // lists compared below.
        hookLog().clear();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without a
        // build list.
        ASSERT_TRUE(world.loadBuildList()) << world.lastError();
    }
    World world{fixtureContent()};
};

TEST_F(SceneTest, LoadsObjectsReferencesAndPlacedTemplates) {
    ASSERT_TRUE(world.loadSceneNow(0)) << world.lastError();
    EXPECT_EQ(world.sceneName(), "First");
    Object* watcher = world.find("Watcher");
    ASSERT_NE(watcher, nullptr);
    auto* w = watcher->get<Probe>();
    // Both fields lead to Hub, one as an object and one as its Probe. Comparing pointers shows
    // they hold the live scene's own instances, not lookalikes with the same name.
    EXPECT_EQ(w->target.get(), world.find("Hub"));
    EXPECT_EQ(w->other.get(), world.find("Hub")->get<Probe>());
    Object* placed = world.find("Placed");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->tag(), "Bala");
    EXPECT_EQ(placed->position(), Vec3(3, 4, 0));
    auto* shot = placed->get<Probe>();
    EXPECT_EQ(shot->label, "placed");
    EXPECT_FLOAT_EQ(shot->speed, 70);
    // The reference must land on this placed object's own Tip, so the lookup starts from `placed`
    // and not from the world.
    EXPECT_EQ(shot->target.get(), placed->findChild("Tip"));
    EXPECT_EQ(world.find("Sleeping"), nullptr);
    // A placed template can be given children of its own, which its `set` can point at.
    Object* crowned = world.find("Crowned");
    ASSERT_NE(crowned, nullptr);
    ASSERT_NE(crowned->findChild("Tip"), nullptr);
    ASSERT_NE(crowned->findChild("Crown"), nullptr);
    EXPECT_EQ(crowned->findChild("Crown")->position(), Vec3(8, 5, 0));
    EXPECT_EQ(crowned->get<Probe>()->target.get(), crowned->findChild("Crown"));
    EXPECT_EQ(crowned->get<Probe>()->other.get(), world.find("Hub")->get<Probe>()) << "and objects of the file";
    // Every object exists before the first awake; the scene-loaded hook follows.
    EXPECT_EQ(only("loaded 0 First").size(), 4u);
}

TEST_F(SceneTest, TemplateCopiesAreNamedCloneAndPointIntoThemselves) {
    ASSERT_TRUE(world.loadSceneNow(0));
    Object* a = world.instantiate("Shot", {1, 2, 0});
    Object* b = world.instantiate("Shot", {5, 2, 0});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "Shot(Clone)");
    // Two copies are alive at once, so a reference resolved once and shared between them would
    // fail one of these two checks.
    EXPECT_EQ(a->get<Probe>()->target.get(), a->findChild("Tip"));
    EXPECT_EQ(b->get<Probe>()->target.get(), b->findChild("Tip"));
    // An unknown template name gives null and no exception, so callers have to test the result.
    EXPECT_EQ(world.instantiate("NoSuchTemplate", {}), nullptr);

    // A copy of a live object keeps its state, and its references into itself follow it;
    // references outside it stay.
    a->get<Probe>()->count = 7;
    // This reference leaves the copied tree, while `target` stays inside it. The clone must treat
    // the two differently: `target` moves to the clone's Tip and `other` still names the same Hub
    // probe.
    a->get<Probe>()->other = world.find("Hub")->get<Probe>();
    Object* c = world.clone(*a, {9, 9, 0});
    ASSERT_NE(c, nullptr);
    // The suffix is added to the source's current name, so a copy of a copy carries it twice.
    EXPECT_EQ(c->name(), "Shot(Clone)(Clone)");
    EXPECT_EQ(c->get<Probe>()->count, 7);
    EXPECT_EQ(c->get<Probe>()->target.get(), c->findChild("Tip"));
    EXPECT_EQ(c->get<Probe>()->other.get(), world.find("Hub")->get<Probe>());
    // Tip sits one unit to the right of its root and position() includes the parent: a clone
    // placed at (9, 9, 0) has its Tip at 9 + 1 = 10.
    EXPECT_EQ(c->findChild("Tip")->position(), Vec3(10, 9, 0));
}

TEST_F(SceneTest, KeptObjectsSurviveALoadAndHearOfIt) {
    ASSERT_TRUE(world.loadSceneNow(0));
    Object* keep = world.createObject("Pool");
    auto* kp = keep->add<Probe>();
    kp->label = "pool";
    world.keepAcrossLoads(keep);
    // Held as a Ref because Hub is destroyed by the load: the Ref can then be asked whether its
    // target is gone, where a raw pointer would dangle.
    Ref<Probe> hub(world.find("Hub")->get<Probe>());
    hookLog().clear();
    // A true result means only that the request was accepted. Hub is still found until
    // world.frame() below carries out the load.
    ASSERT_TRUE(world.loadScene("Second"));
    EXPECT_NE(world.find("Hub"), nullptr) << "loads happen at the end of the frame";
    world.frame(0.01f);
    EXPECT_FALSE(hub);
    EXPECT_EQ(world.find("Pool"), keep);
    EXPECT_NE(world.find("Other"), nullptr);
    EXPECT_EQ(world.sceneIndex(), 1);
    // The order counts too: the kept object hears the hook before the objects of the new scene.
    EXPECT_EQ(only("loaded 1 Second"), (std::vector<std::string>{"pool:loaded 1 Second", "other:loaded 1 Second"}));
    // The first load is entry 0, so the second scene is entry 1.
    ASSERT_EQ(world.sceneHistory().size(), 2u);
    EXPECT_EQ(world.sceneHistory()[1].name, "Second");
}

TEST_F(SceneTest, BackgroundLoadReplacesTheSceneWhenReady) {
    ASSERT_TRUE(world.loadSceneNow(0));
    auto load = world.loadSceneAsync(1);
    EXPECT_FALSE(load->isDone());
    // Frames keep running while the load works in the background, and the sleep gives it real time
    // to progress. The cap of 2000 rounds, at least two seconds of sleeping, turns a load that
    // never finishes into a failed check below instead of a hang.
    for (int i = 0; i < 2000 && !load->isDone(); ++i) {
        world.frame(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(world.sceneName(), "Second");
    EXPECT_EQ(world.find("Hub"), nullptr);
}

// One row of the table below. `what` is both the file name and the gtest case name, so it must be
// unique and use only letters, digits and underscores.
struct Fault {
    const char* what;
    const char* scene;
    const char* expected;  // part of the message
};

class SceneFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(SceneFaultTest, RefusesTheWholeSceneNamingFileAndPath) {
    const Fault& f = GetParam();
    auto dir = std::filesystem::temp_directory_path() / "nuko-scene-faults";
    std::filesystem::create_directories(dir);
    auto file = dir / (std::string(f.what) + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the world reads it.
    std::ofstream(file) << f.scene;
    World world(fixtureContent());
    ASSERT_TRUE(world.loadBuildList());
    ASSERT_TRUE(world.loadSceneNow(0));
    // Taken after the good scene is up, so that a half-built bad scene or a half-removed old one
    // would shift the number.
    std::size_t before = world.objectCount();
    EXPECT_FALSE(world.loadSceneNow(file.string()));
    const std::string& msg = world.lastError();
    EXPECT_NE(msg.find(file.string()), std::string::npos) << msg;
    EXPECT_NE(msg.find(f.expected), std::string::npos) << msg;
    EXPECT_EQ(world.objectCount(), before) << "nothing of the bad scene is built, nothing of the old one lost";
    EXPECT_NE(world.find("Hub"), nullptr);
}

// Paths run from the root of the file with zero-based indexes, and a fault is placed at the value
// that breaks the rule: of two equal ids, the second is blamed, at /objects/1/id. Booleans and
// numbers do not stand in for each other, as bool_for_number and child_fault show from either
// side. Each text is matched as a part of the message, so "syntax" can leave out the column
// number.
INSTANTIATE_TEST_SUITE_P(
    Faults, SceneFaultTest,
    ::testing::Values(
        Fault{"syntax", R"({"objects": [ {"name": "A",, } ]})", "not valid JSON at line 1, column"},
        Fault{"no_objects", R"({"name": "X"})", "/objects: expected an array of objects"},
        Fault{"unknown_class", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
              "/objects/0/components/0/type: expected the name of a component class, got \"Nope\""},
        Fault{"wrong_type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": "fast"}]}]})",
              "/objects/0/components/0/speed: expected a number, got the string \"fast\""},
        Fault{"bool_for_number", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": true}]}]})",
              "/objects/0/components/0/count: expected a whole number, got a boolean"},
        Fault{"unknown_field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "sped": 2}]}]})",
              "/objects/0/components/0/sped: expected a field of Probe"},
        Fault{"bad_ref", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "Ghost"}]}]})",
              "/objects/0/components/0/target: expected the id or name of an object in this file, got \"Ghost\""},
        Fault{"bad_colour", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "tint": "#12345"}]}]})",
              "/objects/0/components/0/tint: expected a colour"},
        Fault{"bad_vector", R"({"objects": [{"name": "A", "position": [1]}]})", "/objects/0/position: expected a vector"},
        Fault{"missing_template", R"({"objects": [{"template": "Nothing"}]})",
              "/objects/0/template: expected the name of a template or resource, got \"Nothing\""},
        Fault{"nameless", R"({"objects": [{"children": []}]})", "/objects/0: expected a \"name\""},
        Fault{"child_fault", R"({"objects": [{"name": "A", "children": [{"name": "B", "active": 1}]}]})",
              "/objects/0/children/0/active: expected true or false"},
        Fault{"duplicate_id", R"({"objects": [{"id": "x", "name": "A"}, {"id": "x", "name": "B"}]})",
              "/objects/1/id: expected an id used once"}),
    [](const auto& info) { return std::string(info.param.what); });

// The two faults sit in different objects, so finding both paths shows that checking goes on after
// the first one.
TEST(SceneFaults, EveryFaultOfAFileIsListed) {
    auto file = std::filesystem::temp_directory_path() / "nuko-two-faults.json";
    std::ofstream(file) << R"({"objects": [{"name": "A", "position": "up"}, {"name": "B", "components": [{"type": "Probe", "speed": []}]}]})";
    World world(fixtureContent());
    EXPECT_FALSE(world.loadSceneNow(file.string()));
    EXPECT_NE(world.lastError().find("/objects/0/position"), std::string::npos);
    EXPECT_NE(world.lastError().find("/objects/1/components/0/speed"), std::string::npos);
}

// Children nested `depth` deep, the innermost named "Leaf".
std::string nestedChildren(int depth) {
    // Depth 1 gives {"name": "N", "children": [{"name": "Leaf"}]}. Each step adds two JSON levels,
    // an object and an array, and the leaf adds one more.
    std::string out;
    for (int i = 0; i < depth; ++i) out += R"({"name": "N", "children": [)";
    out += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) out += "]}";
    return out;
}

TEST(SceneFaults, DeepNestingIsRefusedWithOneMessageNamingFileAndPath) {
    testing_content::TempContent content("deep");
    // Opening and closing brackets balance, so the text is valid JSON and its depth is the only
    // thing to refuse. At this size, code recursing once per bracket could exhaust the stack.
    std::string deepArray(200000, '[');
    deepArray += std::string(200000, ']');
    // A template placing the next one, 20 deep.
    for (int i = 0; i < 20; ++i)
        content.file("templates/Chain" + std::to_string(i) + ".json",
                     i == 19 ? std::string(R"({"name": "End"})")
                             : R"({"name": "C", "children": [{"template": "Chain)" + std::to_string(i + 1) + R"("}]})");
    // Start is the good scene that index 0 loads; the others are loaded by path. Deep and Chain0
    // are reached only through scenes that place them, which tests faults lying in a template's
    // file.
    content.scene("Start", R"({"name": "Hub"})")
        .file("templates/Deep.json", nestedChildren(7000))
        .file("scenes/children.json", R"({"objects": [)" + nestedChildren(7000) + "]}")
        .file("scenes/field.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "tint": )" + deepArray + "}]}]}")
        .file("scenes/template.json", R"({"objects": [{"template": "Deep"}]})")
        .file("scenes/chain.json", R"({"objects": [{"template": "Chain0"}]})");
    // `where` holds the file at fault and a path cut to its first six and last six parts. In the
    // chain, Chain3 holds Chain4 to Chain19, which is 16 templates; with itself that makes 17
    // levels, one over the limit, so Chain3 is named and not the scene.
    struct Case { const char* file; const char* where; const char* expected; };
    for (const Case& c : {Case{"children.json", "children.json: /objects/0/children/0/children/0/.../children/0/children/0/children/0: ",
                               "expected at most 64 levels of nested arrays and objects"},
                          Case{"field.json", "field.json: /objects/0/components/0/tint/0/.../0/0/0/0/0/0: ",
                               "expected at most 64 levels"},
                          Case{"template.json", "Deep.json: /children/0/children/0/children/0/.../children/0/children/0/children/0: ", "expected at most 64 levels"},
                          Case{"chain.json", "Chain3.json: /: expected templates placed inside templates at most 16 levels deep",
                               "(this one holds 16)"}}) {
        // A new world for each case keeps one case's error or loaded templates from influencing
        // the next.
        World world(content.root());
        ASSERT_TRUE(world.loadBuildList());
        ASSERT_TRUE(world.loadSceneNow(0));
        EXPECT_FALSE(world.loadSceneNow(content.root() + "/scenes/" + c.file)) << c.file;
        const std::string& msg = world.lastError();
        EXPECT_NE(msg.find(c.where), std::string::npos) << c.file << ": " << msg.substr(0, 600);
        EXPECT_NE(msg.find(c.expected), std::string::npos) << c.file << ": " << msg.substr(0, 600);
        // Spelled out in full, 7000 steps of "/children/0" would take 77000 characters, so this
        // bound fails if the path is no longer shortened.
        EXPECT_LT(msg.size(), 2000u) << "one short message";
        EXPECT_NE(world.find("Hub"), nullptr) << c.file;
    }
    // Just inside the limits loads.
    content.file("scenes/fine.json", R"({"objects": [)" + nestedChildren(30) + "]}");
    World world(content.root());
    ASSERT_TRUE(world.loadBuildList());
    // The file nests 63 levels: the outer object and its array, 30 times two for the children, and
    // one for the leaf. One more child would make 65, over the limit of 64.
    EXPECT_TRUE(world.loadSceneNow(content.root() + "/scenes/fine.json")) << world.lastError();
    EXPECT_NE(world.find("Leaf"), nullptr);
}

TEST(SceneFaults, JsonErrorsGiveOneColumnAndMissingPathsShowAsGiven) {
    auto file = std::filesystem::temp_directory_path() / "nuko-json-error.json";
    std::ofstream(file) << "{\n  \"objects\": [ x ]}";
    World world(fixtureContent());
    EXPECT_FALSE(world.loadSceneNow(file.string()));
    const std::string& msg = world.lastError();
    EXPECT_NE(msg.find("not valid JSON at line 2, column 16: syntax error"), std::string::npos) << msg;
    // The second search starts just past the first "column", so finding nothing means the word
    // occurs once.
    EXPECT_EQ(msg.find("column", msg.find("column") + 1), std::string::npos) << "one column number: " << msg;

    EXPECT_FALSE(world.loadSceneNow("/nonexistent/x.json"));
    // rfind with position 0 can match only at the start, so the message must open with the path
    // exactly as it was passed in.
    EXPECT_EQ(world.lastError().rfind("/nonexistent/x.json: ", 0), 0u) << world.lastError();
    EXPECT_FALSE(world.loadSceneNow(std::filesystem::temp_directory_path().string()));
    EXPECT_NE(world.lastError().find("is a folder, not a file"), std::string::npos) << world.lastError();
}

}  // namespace
}  // namespace eng::test
