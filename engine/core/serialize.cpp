/*
 * Converts vectors, colours and enum values to and from JSON, and checks how deeply a JSON value
 * is nested. The from_json functions check the shape of a value first and throw DataError when it
 * does not fit, with a message that says what was wanted and then what was found, the second half
 * worded by describeJsonType. Vectors share one reader, which fills a local float array, so the
 * target is assigned only once the whole value has been read.
 */
#include "engine/core/serialize.h"

#include <cctype>
#include <cstdio>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// Walks the tree depth first on a stack of its own, so deep input cannot exhaust the call stack.
// The root counts as level one: with maxNesting 2, [[[]]] gives "/0/0", the path of the first
// array or object past the limit. Scalars add no level, and nullopt means the limit holds.
std::optional<std::string> jsonTooDeep(const nlohmann::json& j, int maxNesting) {
    using Json = nlohmann::json;
    if (!j.is_structured()) return std::nullopt;
    struct Frame {
        const Json* node;
        Json::const_iterator next;
        std::string step;  // how the parent reached this node
    };
    std::vector<Frame> stack;
    stack.push_back({&j, j.cbegin(), ""});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.node->cend()) {
            stack.pop_back();
            continue;
        }
        const Json& child = *top.next;
        std::string step = top.node->is_object() ? top.next.key()
                                                 : std::to_string(std::distance(top.node->cbegin(), top.next));
        // Advance before the push_back below, which may reallocate the stack and leave `top`
        // dangling; `child` stays valid because it lives in the document.
        ++top.next;
        if (!child.is_structured()) continue;
        if (int(stack.size()) >= maxNesting) {
            std::vector<const std::string*> steps;
            for (std::size_t i = 1; i < stack.size(); ++i) steps.push_back(&stack[i].step);
            steps.push_back(&step);
            std::string path;
            const std::size_t keep = 6;
            for (std::size_t i = 0; i < steps.size(); ++i) {
                // Past 18 steps only the first and last six are shown. With 20 steps, i jumps from
                // 6 to 13 and the loop's increment makes it 14, leaving steps 14 to 19.
                if (steps.size() > 3 * keep && i == keep) {
                    path += "/...";
                    i = steps.size() - keep - 1;
                    continue;
                }
                path += "/" + *steps[i];
            }
            return path;
        }
        stack.push_back({&child, child.cbegin(), std::move(step)});
    }
    return std::nullopt;
}

std::string describeJsonType(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return std::string("a boolean (") + (j.get<bool>() ? "true" : "false") + ")";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "the number " + j.dump();
        case nlohmann::json::value_t::string: {
            auto s = j.dump();
            // dump() includes the quotes, so the cut loses the closing one and the suffix puts it
            // back.
            if (s.size() > 40) s = s.substr(0, 37) + "...\"";
            return "the string " + s;
        }
        case nlohmann::json::value_t::array: return "an array of " + std::to_string(j.size());
        case nlohmann::json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

namespace {
float number(const nlohmann::json& j, const char* what) {
    if (!j.is_number()) throw DataError(std::string("a number for ") + what + ", got " + describeJsonType(j));
    return j.get<float>();
}

// Entries the input leaves out keep what the caller put in `out`, so [1, 2] read as a Vec3 gets z
// = 0. The minimum applies to arrays only: an object may omit any axis, and its other keys are
// ignored.
void vectorFrom(const nlohmann::json& j, float* out, int minN, int maxN) {
    static const char* axes[] = {"x", "y", "z"};
    if (j.is_array()) {
        if (int(j.size()) < minN || int(j.size()) > maxN)
            throw DataError("a vector of " + std::to_string(minN) + (minN == maxN ? "" : " or " + std::to_string(maxN)) +
                            " numbers, got " + describeJsonType(j));
        for (std::size_t i = 0; i < j.size(); ++i) out[i] = number(j[i], axes[i]);
        return;
    }
    if (j.is_object()) {
        for (int i = 0; i < maxN; ++i)
            if (j.contains(axes[i])) out[i] = number(j[axes[i]], axes[i]);
        return;
    }
    throw DataError("a vector [x, y] or [x, y, z], got " + describeJsonType(j));
}
}  // namespace

void to_json(nlohmann::json& j, const Vec2& v) { j = nlohmann::json::array({v.x, v.y}); }
void from_json(const nlohmann::json& j, Vec2& v) {
    float f[2] = {0, 0};
    vectorFrom(j, f, 2, 2);
    v = {f[0], f[1]};
}
void to_json(nlohmann::json& j, const Vec3& v) { j = nlohmann::json::array({v.x, v.y, v.z}); }
void from_json(const nlohmann::json& j, Vec3& v) {
    float f[3] = {0, 0, 0};
    vectorFrom(j, f, 2, 3);
    v = {f[0], f[1], f[2]};
}

void to_json(nlohmann::json& j, const Color& c) { j = nlohmann::json::array({c.r, c.g, c.b, c.a}); }
void from_json(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {
        auto s = j.get<std::string>();
        // Alpha starts at 255, so "#ff8000" comes out opaque: 255, 128, 0, 255 before the
        // division.
        unsigned v[4] = {0, 0, 0, 255};
        int n = 0;
        bool ok = !s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9);
        for (std::size_t i = 1; ok && i < s.size(); i += 2) {
            unsigned x = 0;
            // sscanf alone would accept a sign, a space or a single digit, hence the test of both
            // characters.
            ok = std::sscanf(s.substr(i, 2).c_str(), "%2x", &x) == 1 && std::isxdigit(s[i]) && std::isxdigit(s[i + 1]);
            v[n++] = x;
        }
        if (!ok) throw DataError("a colour \"#rrggbb\" or \"#rrggbbaa\", got " + describeJsonType(j));
        c = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
        return;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        throw DataError("a colour [r, g, b], [r, g, b, a] or \"#rrggbb\", got " + describeJsonType(j));
    // Array components are taken as they are, not divided by 255 as the hex digits are.
    c = {number(j[0], "r"), number(j[1], "g"), number(j[2], "b"), j.size() == 4 ? number(j[3], "a") : 1.f};
}

namespace detail {

// Names must match exactly, case included. A float such as 1.0 is refused even when whole, and
// every mismatch falls through to the error that lists the names.
std::size_t enumIndexFromJson(const nlohmann::json& j, const std::string_view* names, std::size_t n) {
    if (j.is_string()) {
        auto s = j.get<std::string>();
        for (std::size_t i = 0; i < n; ++i)
            if (names[i] == s) return i;
    } else if (j.is_number_integer()) {
        auto v = j.get<long long>();
        if (v >= 0 && v < static_cast<long long>(n)) return static_cast<std::size_t>(v);
    }
    std::string expected = "one of";
    for (std::size_t i = 0; i < n; ++i) expected += std::string(" \"") + std::string(names[i]) + "\"";
    throw DataError(expected + " (or its number 0.." + std::to_string(n - 1) + "), got " + describeJsonType(j));
}

void enumToJson(nlohmann::json& j, std::size_t i, const std::string_view* names, std::size_t n) {
    // A value without a name is written as its number instead of reading past the table.
    j = i < n ? nlohmann::json(std::string(names[i])) : nlohmann::json(static_cast<long long>(i));
}

}  // namespace detail

}  // namespace eng
