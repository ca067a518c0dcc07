// The scene checker against a small build list with one scene of each fault.
#include <gtest/gtest.h>

#include <sstream>

#include "app/scene_check.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/serialize.h"
#include "game/shared/SceneContract.h"

namespace {

// A behaviour that unlocks the slot after its own, as results screens do.
class CheckedUnlocker : public eng::Component {
public:
    int NivelGuardarDatos = 0;
    int NivelDatos = 0;
    ENG_FIELDS(CheckedUnlocker, NivelGuardarDatos, NivelDatos)
};
ENG_REGISTER(CheckedUnlocker);
NUKO_UNLOCKS_SUCCESSOR(CheckedUnlocker, "NivelGuardarDatos");

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(SceneCheck, NamesEveryBreakOnceWithItsFile) {
    std::ostringstream out, err;
    int status = nukoapp::runSceneCheck(std::string(NUKO_SOURCE_DIR) + "/tests/fixtures/check", out, err);
    EXPECT_EQ(status, 1);
    auto got = lines(out.str());
    std::vector<std::string> want = {
        "content/scenes/lacking.json: ManejadorNiveles looks up the object named \"GuiScore\", which the scene lacks",
        "content/scenes/lacking.json: Cronometro looks up the object named \"DibujadorCorazones\", which the scene lacks",
        "content/scenes/slots.json: \"Results\" (CheckedUnlocker): NivelGuardarDatos 19 unlocks slot 20, past the last one (19)",
        "content/scenes/slots.json: \"Button\" (CheckedUnlocker): NivelDatos 20 is not a slot from 0 to 19",
        "content/scenes/pocas.json: an on-foot level holds 49 stardust, not 50",
        "content/scenes/nivel102.json: \"Nivel102\" sits at build index 6, but the level slot table puts it at 5",
        "content/scenes/nivel102.json: \"Results\" (CheckedUnlocker): NivelGuardarDatos 3 is not this level's slot (1)",
        // A stand-in is listed, and is not a fault.
        "content/scenes/provisional.json: warning: a stand-in for a scene to come (\"Credits\")",
    };
    for (auto& w : want) EXPECT_NE(std::find(got.begin(), got.end(), w), got.end()) << w << "\n--- got:\n" << out.str();
    // The broken scene is reported by the loader, naming the file and the JSON path.
    bool broken = false;
    for (auto& l : got) broken |= l.find("broken.json") != std::string::npos && l.find("NoSuchBehaviour") != std::string::npos;
    EXPECT_TRUE(broken) << out.str();
    for (auto& l : got) EXPECT_EQ(l.find("good.json"), std::string::npos) << "the good scene (an inactive label counts): " << l;
    for (auto& l : got) EXPECT_EQ(l.find("jefe.json"), std::string::npos) << "a boss level is rated by time: " << l;
    bool roto = false;
    for (auto& l : got) roto |= l.find("Roto.json") != std::string::npos && l.find("no_such_sprite") != std::string::npos;
    EXPECT_TRUE(roto) << "a template no scene places is checked too:\n" << out.str();
    EXPECT_EQ(got.back(), "nuko check: 9 faults in 8 scenes and 1 templates");
}

}  // namespace
