/*
 * Turns a text script into a sorted list of timed events and plays it into the input system as the
 * run's clock advances. parse checks the syntax, ranges and key names up front and throws at the
 * first bad line. apply walks the sorted list once with a single cursor, so a script object serves
 * one run and expects times that do not go back. Control names are looked up when their tap falls
 * due, since the objects depend on what is loaded then.
 */
#include "app/input_script.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace nukoapp {

namespace {

// A key the window can send: an SDL key name, or the key a window sends as it leaves the
// foreground.
bool knownKey(const std::string& name) {
    return name == eng::InputSystem::kBackgroundKey || eng::knownKeyName(name);
}

// from_chars stops at the first character it cannot use, so the end pointer test is what turns
// away "1.5s". It also reads "inf" and "nan", which isfinite rejects.
bool toNumber(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

InputScript InputScript::parse(const std::string& text, const std::string& fileName) {
    InputScript script;
    script.file_ = fileName;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        auto hash = line.find('#');
        // A # cuts the line wherever it stands, so a name cannot contain one. Lines left empty
        // still count in n, which keeps reported numbers those of the file.
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        if (w.empty()) continue;
        auto fail = [&](const std::string& what) -> ScriptError {
            return ScriptError(fileName + ":" + std::to_string(n) + ": " + what);
        };
        // Tested before the time is read, as this line has none. The list starts with one empty
        // entry, so events below the first "after" get section 1, and those above it 0.
        if (w[0] == "after") {
            if (w.size() < 2) throw fail("expected \"after SCENE\"");
            std::string scene = w[1];
            for (std::size_t i = 2; i < w.size(); ++i) scene += " " + w[i];
            script.sections_.push_back(scene);
            continue;
        }
        ScriptEvent e;
        e.line = n;
        e.section = int(script.sections_.size()) - 1;
        if (!toNumber(w[0], e.time) || e.time < 0) throw fail("expected a time in seconds first, got \"" + w[0] + "\"");
        if (w.size() < 2) throw fail("expected an event after the time");
        const std::string& kind = w[1];
        // Must run before id and pos, which index w without checking its size. The exact count
        // also turns away extra words.
        auto need = [&](std::size_t count, const char* form) {
            if (w.size() != count) throw fail(std::string("expected \"") + form + "\"");
        };
        auto pos = [&](std::size_t i) {
            double x = 0, y = 0;
            if (!toNumber(w[i], x) || !toNumber(w[i + 1], y)) throw fail("expected pixel coordinates X Y, got \"" + w[i] + " " + w[i + 1] + "\"");
            if (x < 0 || y < 0 || x > eng::kScreenWidth || y > eng::kScreenHeight)
                throw fail("the position is off the 1280x720 screen");
            return eng::Vec2(float(x), float(y));
        };
        // Names run to the end of the line, so "Main Camera" and "left shift" are one name.
        auto rest = [&](std::size_t i) {
            std::string out = w[i];
            for (std::size_t k = i + 1; k < w.size(); ++k) out += " " + w[k];
            return out;
        };
        auto id = [&](std::size_t i) {
            int v = 0;
            auto [p, ec] = std::from_chars(w[i].data(), w[i].data() + w[i].size(), v);
            if (ec != std::errc() || p != w[i].data() + w[i].size() || v < 0 || v > 99)
                throw fail("expected a touch id from 0 to 99, got \"" + w[i] + "\"");
            return v;
        };
        if (kind == "down" || kind == "move") {
            need(5, "T down|move ID X Y");
            e.kind = kind == "down" ? ScriptEvent::Down : ScriptEvent::Move;
            e.id = id(2);
            e.pos = pos(3);
        } else if (kind == "up") {
            need(3, "T up ID");
            e.kind = ScriptEvent::Up;
            e.id = id(2);
        } else if (kind == "tap") {
            need(4, "T tap X Y");
            e.kind = ScriptEvent::Tap;
            e.pos = pos(2);
        } else if (kind == "tap-object") {
            if (w.size() < 3) throw fail("expected \"T tap-object NAME\"");
            e.kind = ScriptEvent::TapObject;
            e.name = rest(2);
        } else if (kind == "key" || kind == "key-down" || kind == "key-up") {
            if (w.size() < 3) throw fail("expected \"T key|key-down|key-up NAME\"");
            e.kind = kind == "key" ? ScriptEvent::Key : kind == "key-down" ? ScriptEvent::KeyDown : ScriptEvent::KeyUp;
            e.name = rest(2);
            // tolower is undefined for negative values, hence the unsigned char parameter.
            // Lowering comes before the check, so "Left Shift" is looked up, and later sent, as
            // "left shift".
            std::transform(e.name.begin(), e.name.end(), e.name.begin(), [](unsigned char c) { return std::tolower(c); });
            if (!knownKey(e.name))
                throw fail("unknown key \"" + e.name + "\" (key names are SDL's, in lower case: space, escape, f, left shift, ...; a pad's: pad a, pad start, ...)");
        } else {
            throw fail("unknown event \"" + kind + "\" (down, move, up, tap, tap-object, key, key-down, key-up)");
        }
        script.events_.push_back(e);
    }
    // apply stops at the first event not yet due, so the list has to be in time order within each
    // section. The sort is stable: a down and a move both at 1.0 keep the file's order.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](auto& a, auto& b) { return a.section != b.section ? a.section < b.section : a.time < b.time; });
    return script;
}

InputScript InputScript::load(const std::string& file) {
    std::error_code ec;
    // Checked apart because on some systems a folder opens like a file. The error_code form does
    // not throw, so a missing path falls through to the message below.
    if (std::filesystem::is_directory(file, ec)) throw ScriptError(file + ": is a folder, not an input script");
    std::ifstream in(file);
    if (!in) throw ScriptError(file + ": cannot open the input script");
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), file);
}

void InputScript::apply(double time, eng::World& world, eng::InputSystem& input) {
    while (next_ < events_.size()) {
        if (events_[next_].section != section_) {
            // The next section begins once its scene has loaded since this one began.
            const auto& history = world.sceneHistory();
            const std::string& scene = sections_[std::size_t(events_[next_].section)];
            // Skips loads that earlier sections used up. With the history Menu, Level, Menu, a
            // first section for Menu matches index 0 and sets loadsSeen_ to 1; a second one for
            // Menu then matches index 2.
            std::size_t i = loadsSeen_;
            while (i < history.size() && history[i].name != scene) ++i;
            if (i >= history.size()) break;
            section_ = events_[next_].section;
            // Times count from the call that notices the load: noticed at 4.2, an event at 0.5 is
            // due at 4.7.
            sectionStart_ = time;
            loadsSeen_ = i + 1;
        }
        // The tolerance absorbs rounding in a time summed from frame steps: ten steps of 0.1 make
        // 0.9999999999999999, and an event at 1 still fires then.
        if (events_[next_].time + sectionStart_ > time + 1e-9) break;
        // The cursor moves before the event is handled, so a tap-object that finds no control is
        // counted once and not retried.
        const ScriptEvent& e = events_[next_++];
        switch (e.kind) {
            case ScriptEvent::Down: input.touchDown(e.id, e.pos); break;
            case ScriptEvent::Move: input.touchMove(e.id, e.pos); break;
            case ScriptEvent::Up: input.touchUp(e.id); break;
            case ScriptEvent::Tap: {
                // Tap ids start at 100, clear of the script's own 0 to 99, so a tap cannot end a
                // touch the script is holding. The wrap below returns to 100 for the same reason.
                int id = nextTapId_++;
                input.touchDown(id, e.pos);
                input.touchUp(id);
                break;
            }
            case ScriptEvent::TapObject: {
                eng::Object* o = world.find(e.name);
                eng::Vec2 centre;
                bool found = false;
                if (o)
                    for (auto& c : o->components())
                        if (auto* t = dynamic_cast<const eng::ScreenTarget*>(c.get()); t && t->screenCentre(centre)) {
                            found = true;
                            break;
                        }
                if (!found) {
                    const std::string where = file_ + ":" + std::to_string(e.line);
                    world.warn(where + ": no on-screen control named \"" + e.name + "\" to tap");
                    if (missedTaps_++ == 0) firstMissed_ = where + " " + e.name;
                    break;
                }
                int id = nextTapId_++;
                input.touchDown(id, centre);
                input.touchUp(id);
                break;
            }
            // Keys press as they do in the window: the fly and fire keys hold their half.
            case ScriptEvent::Key: input.keyDown(e.name); input.keyUp(e.name); break;
            case ScriptEvent::KeyDown: input.keyDown(e.name); break;
            case ScriptEvent::KeyUp: input.keyUp(e.name); break;
        }
        if (nextTapId_ > 99999) nextTapId_ = 100;
    }
}

}  // namespace nukoapp
