/*
 * Turns the hooks a component receives into text that tests can compare with an expected sequence.
 * Each hook on a Probe appends "label:hook" to one log that all probes in the process share, in
 * the order the calls arrive. A test therefore clears the log before the part it wants to look at,
 * and sets the label before the hooks it wants to tell apart.
 */
#pragma once
// A component that records the hooks it receives, shared by the engine's core tests.

#include <string>
#include <vector>

#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/core/world.h"

namespace eng::test {

inline std::vector<std::string>& hookLog() {
    static std::vector<std::string> log;
    return log;
}

class Probe : public Component {
public:
    std::string label;
    float speed = 1.5f;
    int count = 0;
    ObjectRef target;
    Ref<Probe> other;
    Color tint{1, 1, 1, 1};

    void record(const char* hook) { hookLog().push_back(label + ":" + hook); }
    void awake() override { record("awake"); }
    void onEnable() override { record("enable"); }
    void onDisable() override { record("disable"); }
    void start() override { record("start"); }
    void update() override { record("update"); }
    void fixedUpdate() override { record("fixed"); }
    void lateUpdate() override { record("late"); }
    void onDestroy() override { record("destroy"); }
    void onSceneLoaded(int index, const std::string& name) override {
        hookLog().push_back(label + ":loaded " + std::to_string(index) + " " + name);
    }
    void Tick() { ++count; }
    void Add(int n) { count += n; }

    ENG_FIELDS(Probe, label, speed, count, target, other, tint)
};

// Compares the end of each entry and keeps log order, so only("update") picks "one:update". The
// strict size test leaves out an entry that is nothing but the hook text.
inline std::vector<std::string> only(const std::string& hook) {
    std::vector<std::string> out;
    for (auto& e : hookLog())
        if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0) out.push_back(e);
    return out;
}

inline std::string fixtureContent() { return std::string(NUKO_SOURCE_DIR) + "/tests/fixtures/content"; }

}  // namespace eng::test
