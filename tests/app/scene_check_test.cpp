// The scene checker against a small build list with one scene of each fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/scene_check.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/serialize.h"
#include "game/shared/SceneContract.h"
#include "tests/temp_content.h"

namespace {

// A behaviour that unlocks the slot after its own, as results screens do.
class CheckedUnlocker : public eng::Component {
public:
    // The slot opened is this value plus one, and slots run from 0 to 19, so 18 is the highest
    // value with a successor; the fixture's 19 points to slot 20 and is expected as a fault.
    int NivelGuardarDatos = 0;
    // A slot index in its own right, checked against 0 to 19 without adding one, so 20 is the
    // first value too high.
    int NivelDatos = 0;
    ENG_FIELDS(CheckedUnlocker, NivelGuardarDatos, NivelDatos)
};
// The fixture scenes and the expected messages refer to this class and its fields by these
// spellings, so a rename has to reach them and the string in the next macro too.
ENG_REGISTER(CheckedUnlocker);
NUKO_UNLOCKS_SUCCESSOR(CheckedUnlocker, "NivelGuardarDatos");

// Splits at each newline and drops it. Text that ends in a newline gives no empty last element, so
// back() on the result is the checker's summary line; empty text gives an empty vector.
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
    // Each wanted text must equal a whole output line, but the order of the lines is free. The
    // total at the end then limits what else may have been reported.
    for (auto& w : want) EXPECT_NE(std::find(got.begin(), got.end(), w), got.end()) << w << "\n--- got:\n" << out.str();
    // The broken scene is reported by the loader, naming the file and the JSON path.
    bool broken = false;
    // Both words must stand on the same line; the rest of the loader's wording is left open.
    for (auto& l : got) broken |= l.find("broken.json") != std::string::npos && l.find("NoSuchBehaviour") != std::string::npos;
    EXPECT_TRUE(broken) << out.str();
    // The file may not appear at all, not even in a warning, since any line holding its name
    // fails.
    for (auto& l : got) EXPECT_EQ(l.find("good.json"), std::string::npos) << "the good scene (an inactive label counts): " << l;
    for (auto& l : got) EXPECT_EQ(l.find("jefe.json"), std::string::npos) << "a boss level is rated by time: " << l;
    bool roto = false;
    for (auto& l : got) roto |= l.find("Roto.json") != std::string::npos && l.find("no_such_sprite") != std::string::npos;
    EXPECT_TRUE(roto) << "a template no scene places is checked too:\n" << out.str();
    EXPECT_EQ(got.back(), "nuko check: 9 faults in 8 scenes and 1 templates");
}


// The sound and music definitions, which the game reads only when they first play: a broken one
// is one line with its file, the field, the fault and the scenes that name it, whether a scene
// names it or not; good ones and the scenes themselves pass.
TEST(SceneCheck, EveryBrokenSoundOrMusicDefinitionIsOneLineNamingItsFileAndFault) {
    testing_content::TempContent content("check-audio");
    // Three definitions are broken: tema_roto uses a pattern it never defines, tema_suelto has a
    // tempo of 900 and chirrido an unknown wave. Only tema_roto is named by scenes, and by both,
    // which separates the reports with a "named by" part from those without.
    content
        .scene("Nivel", R"({"name": "Musica", "components": [{"type": "AudioSource", "clip": "tema_roto", "loop": true}]},
                          {"name": "Pitido", "components": [{"type": "AudioSource", "clip": "pip"}]})")
        .scene("Otra", R"({"name": "Musica", "components": [{"type": "AudioSource", "clip": "tema_roto"}]},
                         {"name": "Buena", "components": [{"type": "AudioSource", "clip": "tema_bueno"}]})")
        .file("assets/music/tema_roto.json",
              R"({"tempo": 120, "voices": [{"name": "bajo", "notes": "C3 - @nada"}]})")
        .file("assets/music/tema_suelto.json", R"({"tempo": 900, "voices": [{"notes": "C4"}]})")
        .file("assets/music/tema_bueno.json", R"({"tempo": 120, "voices": [{"notes": "C4 E4 G4 -"}]})")
        .file("assets/sounds/pip.json", R"({"wave": "sine", "freq": 880, "sustain": 0.05})")
        .file("assets/sounds/chirrido.json", R"({"wave": "kazoo"})");
    const std::string assets = content.root() + "/assets";
    const char* before = std::getenv("NUKO_ASSETS");
    // Copied before the variable changes, because setenv may invalidate the text that getenv's
    // pointer refers to. Afterwards the pointer serves only to tell whether the variable was set.
    const std::string kept = before ? before : "";
    ::setenv("NUKO_ASSETS", assets.c_str(), 1);
    std::ostringstream out, err;
    const int status = nukoapp::runSceneCheck(content.root(), out, err);
    // Put back before the first assertion, so a failure cannot leak the temporary folder into
    // later tests of this process. A variable that was unset is unset again, not left as an empty
    // one.
    if (before) ::setenv("NUKO_ASSETS", kept.c_str(), 1);
    else ::unsetenv("NUKO_ASSETS");

    EXPECT_EQ(status, 1);
    auto got = lines(out.str());
    // Finds the first line that starts with the file's path and a colon; rfind from position 0
    // tries only the start, so a path mentioned further along does not count. No match gives an
    // empty string, which is what the good files below must return.
    auto line = [&](const std::string& file) {
        for (auto& l : got)
            if (l.rfind(file + ": ", 0) == 0) return l;
        return std::string();
    };
    const std::string roto = line("assets/music/tema_roto.json");
    EXPECT_NE(roto.find("voices[0].notes"), std::string::npos) << roto;
    EXPECT_NE(roto.find("unknown pattern"), std::string::npos) << roto;
    // Two scenes share this piece, yet both are listed on its one line.
    EXPECT_NE(roto.find("(named by content/scenes/0.json content/scenes/1.json)"), std::string::npos) << roto;
    const std::string suelto = line("assets/music/tema_suelto.json");
    EXPECT_NE(suelto.find("tempo"), std::string::npos) << "a piece no scene names is checked too:\n" << out.str();
    EXPECT_EQ(suelto.find("named by"), std::string::npos) << suelto;
    const std::string chirrido = line("assets/sounds/chirrido.json");
    EXPECT_NE(chirrido.find("wave"), std::string::npos) << out.str();
    for (const char* good : {"assets/music/tema_bueno.json", "assets/sounds/pip.json"})
        EXPECT_EQ(line(good), "") << good << "\n" << out.str();
    // Faults in scenes start with content/ and faults in definitions with assets/, so no line may
    // have the first prefix.
    for (auto& l : got) EXPECT_NE(l.rfind("content/", 0), 0u) << "the scenes themselves keep the contract: " << l;
    // back() on an empty vector is undefined, so the test must stop here if nothing was printed.
    ASSERT_FALSE(got.empty());
    // tema_roto counts once although two scenes name it; with tema_suelto and chirrido that makes
    // three.
    EXPECT_EQ(got.back(), "nuko check: 3 faults in 2 scenes and 0 templates");
}

}  // namespace
