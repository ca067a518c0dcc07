/*
 * Turns the command line into one Options value, or throws OptionError at the first problem it
 * meets. A single pass from left to right gives each argument to a branch that checks its value on
 * the spot: number and integer parse the text strictly, and the branches add the ranges. Rules
 * that join several options wait until the pass is over, so the order of the options does not
 * matter to them. Files named here are not opened.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/calendar.h"

namespace nukoapp {

// Nothing ties this text to parseOptions, so a new option has to be added in both. It has no final
// newline; main adds one.
const char* usage() {
    return "usage: nuko [--scene INDEX|NAME|FILE] [--store PATH|:memory:] [--size WxH] [--fullscreen] [--seed N]\n"
           "            [--autoplay] [--verbose] [--cheats] [--now \"YYYY-MM-DD HH:MM:SS\"]\n"
           "       nuko --headless [--seconds S | --frames N] [--dt S] [--input FILE] [--report FILE]\n"
           "            [--watch NAME[,NAME...]] [--screenshot FILE] [--screenshot-at T:FILE]...\n"
           "       nuko [--store PATH] store dump | get KEY | set KEY VALUE --kind int|string|bool[]|int[]|string[]\n"
           "       nuko --bench-scene INDEX|NAME|FILE [--headless] [--seconds S] [--size WxH]\n"
           "       nuko check      (holds every scene of the build list to the scene contract)\n"
           "       nuko --help | --version\n"
           "\n"
           "  --headless     no window and no sound device, a fixed frame time, deterministic for a --seed\n"
           "  --autoplay     the pilot plays an on-foot level\n"
           "  --verbose      the engine's debug log on stderr\n"
           "  --cheats       1 to 6 pick a weapon, Tab the next one\n"
           "  --now          the local date and time the game reads (the daily gift), held still\n"
           "  --bench-scene  the pilot plays the scene, every frame drawn; prints fps, frame, draw and physics\n"
           "                 times and allocations a frame (median and worst)\n"
           "  F3             in the game: the frame-time overlay\n"
           "  NUKO_DATA      the folder holding content/ and assets/ (found next to the binary otherwise)";
}

std::string versionLine() { return std::string("nuko ") + NUKO_VERSION; }

namespace {

// The whole text must be used up, so "5s" and an empty value fail. isfinite is needed because
// from_chars accepts "inf" and "nan".
double number(const std::string& opt, const std::string& v) {
    double d = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
    if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(d))
        throw OptionError(opt + " takes a number, got \"" + v + "\"");
    return d;
}

// "1e3" and "2.0" fail because parsing stops before the end. A value too large for long long sets
// ec and gets the same message.
long long integer(const std::string& opt, const std::string& v) {
    long long n = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || p != v.data() + v.size()) throw OptionError(opt + " takes a whole number, got \"" + v + "\"");
    return n;
}

// %g drops trailing zeros, so an error says 600 where std::to_string would say 600.000000.
std::string shortNumber(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
}

// An empty path has to be refused because main reads an empty store as "use the default path".
std::string storePath(const std::string& v) {
    if (v.empty()) throw OptionError("--store takes a file path or :memory:, got an empty one");
    return v;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances i past the value, so the loop does not see it as an option. The next argument
        // is taken as it stands, which lets "--frames -5" reach the range check and its clearer
        // message.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw OptionError(a + " needs a value");
            return args[++i];
        };
        // Reached only where an option could stand: in "--scene store" the word has already been
        // taken as a value.
        if (a == "store" || a == "check") {
            // The rest of the line belongs to the sub-command, except --store.
            o.command.push_back(a);
            // "store get KEY --store F" leaves the command as store, get, KEY and the path as F.
            // This loop uses up the arguments, so words after the sub-command are not checked as
            // options here.
            for (++i; i < args.size(); ++i) {
                if (args[i] == "--store") {
                    if (i + 1 >= args.size()) throw OptionError("--store needs a value");
                    o.store = storePath(args[++i]);
                } else {
                    o.command.push_back(args[i]);
                }
            }
            break;
        }
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--cheats") o.cheats = true;
        else if (a == "--version") o.version = true;
        else if (a == "--dt") {
            o.dt = number(a, value());
            // Zero must be refused: the frame count below divides by dt. Exactly 1 is accepted.
            if (o.dt <= 0 || o.dt > 1) throw OptionError("--dt takes a frame time between 0 and 1 second");
        } else if (a == "--scene") o.scene = value();
        else if (a == "--bench-scene") {
            o.benchScene = value();
            // Empty means "no benchmark" in the checks after the loop, so it cannot also be a
            // given value.
            if (o.benchScene.empty()) throw OptionError("--bench-scene takes a scene: a build index, a name or a file");
        }
        else if (a == "--seconds") {
            o.seconds = number(a, value());
            if (*o.seconds < 0) throw OptionError("--seconds cannot be negative");
        } else if (a == "--frames") {
            o.frames = integer(a, value());
            if (*o.frames < 0) throw OptionError("--frames cannot be negative");
        } else if (a == "--seed") {
            long long s = integer(a, value());
            if (s < 0) throw OptionError("--seed takes a whole number of 0 or more");
            o.seed = static_cast<unsigned long long>(s);
        } else if (a == "--store") o.store = storePath(value());
        else if (a == "--now") {
            o.now = value();
            if (!eng::parseDateTime(o.now)) throw OptionError("--now takes \"YYYY-MM-DD HH:MM:SS\", got \"" + o.now + "\"");
        }
        else if (a == "--size") {
            const std::string& v = value();
            auto x = v.find('x');
            if (x == std::string::npos) throw OptionError("--size takes WIDTHxHEIGHT, got \"" + v + "\"");
            // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails on
            // "720x2". The range is checked in long long, before the casts to int could cut a
            // large number short.
            long long w = integer("--size", v.substr(0, x)), h = integer("--size", v.substr(x + 1));
            if (w < 160 || h < 90 || w > 16384 || h > 16384) throw OptionError("--size must be between 160x90 and 16384x16384");
            o.width = int(w);
            o.height = int(h);
        } else if (a == "--input") o.inputFile = value();
        else if (a == "--report") o.reportFile = value();
        else if (a == "--watch") {
            std::string v = value();
            std::size_t start = 0;
            // The <= lets a trailing comma end in an empty last name, which is skipped like one
            // between two commas: "A,,B," gives A and B.
            while (start <= v.size()) {
                auto comma = v.find(',', start);
                std::string name = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (!name.empty()) o.watch.push_back(name);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (a == "--screenshot") o.screenshot = value();
        else if (a == "--screenshot-at") {
            const std::string& v = value();
            // The first colon ends the time, so the file name may hold more of them. A missing
            // time is caught by number, which refuses empty text.
            auto colon = v.find(':');
            if (colon == std::string::npos || colon + 1 == v.size())
                throw OptionError("--screenshot-at takes TIME:FILE, got \"" + v + "\"");
            double t = number("--screenshot-at", v.substr(0, colon));
            if (t < 0) throw OptionError("--screenshot-at takes a time of 0 or more");
            o.screenshotsAt.push_back({t, v.substr(colon + 1)});
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on, so a bad option later in the line is still an error.
            o.help = true;
        } else {
            throw OptionError("unknown option \"" + a + "\" (nuko --help lists them)");
        }
    }
    if (!o.benchScene.empty() && !o.scene.empty()) throw OptionError("--bench-scene and --scene both name a scene: give one");
    // A headless run steps a fixed frame time: its length in frames is bounded.
    if (o.headless && !o.frames && o.command.empty()) {
        const bool pilot = o.autoplay || !o.benchScene.empty();
        const double seconds = o.seconds ? *o.seconds : pilot ? kAutoplayHeadlessSeconds : kDefaultHeadlessSeconds;
        // Compared as doubles, so a huge quotient cannot overflow an integer. For example, 60
        // seconds at a dt of 0.001 count as about 60000 frames; a length equal to the limit
        // passes.
        if (seconds / o.dt > double(kMaxHeadlessFrames))
            throw OptionError("--seconds " + shortNumber(seconds) + " at --dt " + shortNumber(o.dt) +
                              " would be more than " + std::to_string(kMaxHeadlessFrames) +
                              " frames (give a longer --dt, fewer --seconds or --frames)");
    }
    return o;
}

}  // namespace nukoapp
