/*
 * Runs the "store" sub-command on a save store: dump, get, set and delete. The overload taking an
 * OpenResult looks at how the opening went, stops what that state does not allow, and passes the
 * rest to the overload taking a SaveStore, which picks the command. Results go to `out` and
 * messages to `err`, so a script can read the output alone. Set has its own function, which checks
 * the whole command line and value before it writes anything.
 */
#include "app/store_cli.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/serialize.h"
#include "engine/store/save_store.h"

namespace nukoapp {

namespace {

using eng::SaveStore;
using eng::ValueKind;
using nlohmann::json;

constexpr int kOk = 0;
// Wider than a missing key: also returned when the store did not open, is read-only, is in use or
// refuses a change, and when an exception was caught.
constexpr int kMissing = 1;
// The command line or the value is wrong; the store has not been changed.
constexpr int kBadInput = 2;

const char* const kUsage =
    "usage: nuko store dump\n"
    "       nuko store get KEY\n"
    "       nuko store set KEY VALUE --kind int|string|bool[]|int[]|string[]\n"
    "       nuko store delete KEY\n"
    "arrays are given as JSON text, e.g. '[true,false]', '[1,2]', '[\"SC\",\"A\"]'\n";

// Accepts the whole text or nothing: "12x", " 5", an empty text and 2147483648 all give no value.
std::optional<std::int32_t> parseInt(const std::string& text) {
    std::string_view s = text;
    if (!s.empty() && s.front() == '+') {
        // from_chars does not take a leading plus, so one is removed here. Without the next test
        // "+-5" would then be read as -5.
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// A JSON number that is a whole number within 32 bits.
std::optional<int> jsonInt(const json& j) {
    // Must come before the signed test, which is true for unsigned numbers as well. Read as
    // signed, 18446744073709551615 would turn into -1 and pass the range check.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return std::nullopt;
        return static_cast<int>(v);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<int>(v);
    }
    // Numbers written with a fraction or exponent end here too: 1.0 is stored as floating point
    // and is refused.
    return std::nullopt;
}

// Written as a JSON string, so quotes and line breaks in a key are escaped and the message stays
// on one line. Invalid UTF-8 is replaced; the default handler would throw.
std::string quoted(const std::string& key) {
    return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

// A value as a message shows it: quoted, and cut short when long.
std::string quotedValue(const std::string& text) {
    constexpr std::size_t kShown = 60;
    if (text.size() <= kShown) return quoted(text);
    // The cut is by bytes and can split a character, which the replacement in quoted takes care
    // of. A text of 75 bytes shows its first 60, then "... (75 bytes)".
    return quoted(text.substr(0, kShown)) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Prints the value under `key` the way `get` shows it.
bool printValue(const SaveStore& store, const std::string& key, std::ostream& out) {
    // False means that nothing was printed, and `get` then reports that there is no such key.
    const auto kind = store.kindOf(key);
    if (!kind) return false;
    auto print = [&out](const json& j) {
        out << j.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
        return true;
    };
    switch (*kind) {
        case ValueKind::Int:
            if (auto v = store.findInt(key)) return print(*v);
            break;
        case ValueKind::String:
            // A string is printed raw, without quotes or escapes, unlike the strings inside an
            // array, which come out as JSON.
            if (auto v = store.findString(key)) {
                out << *v << '\n';
                return true;
            }
            break;
        case ValueKind::BoolArray:
            if (auto v = store.findBoolArray(key)) return print(*v);
            break;
        case ValueKind::IntArray:
            if (auto v = store.findIntArray(key)) return print(*v);
            break;
        case ValueKind::StringArray:
            if (auto v = store.findStringArray(key)) return print(*v);
            break;
    }
    return false;
}

// Reads the options in any position, then checks the word count, the kind, the key and the value
// in that order. The first problem ends the command, and each write comes after the checks for its
// kind.
int commandSet(const std::vector<std::string>& args, SaveStore& store, std::ostream& err) {
    std::vector<std::string> positional;
    std::optional<std::string> kindName;
    bool optionsDone = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Words after "--" are taken as they stand, so a value may look like an option: `set KEY
        // --kind string -- --x` stores "--x".
        if (!optionsDone && a == "--") {
            optionsDone = true;
        } else if (!optionsDone && a == "--kind") {
            if (i + 1 >= args.size()) {
                err << "nuko: store set: --kind needs a value (int, string, bool[], int[] or string[])\n";
                return kBadInput;
            }
            // Takes the next word whatever it is and moves past it, so it is not also counted as
            // the key or value. If --kind is repeated, the last one counts.
            kindName = args[++i];
        } else if (!optionsDone && a.rfind("--kind=", 0) == 0) {
            kindName = a.substr(7);
        } else if (!optionsDone && a.size() > 2 && a.rfind("--", 0) == 0) {
            err << "nuko: store set: unknown option " << quotedValue(a) << '\n';
            return kBadInput;
        } else {
            // A single dash does not make an option, so a negative number such as -5 arrives here
            // as the value.
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) {
        err << "nuko: store set: expected KEY VALUE --kind KIND, got " << positional.size()
            << " word(s) besides the options\n";
        return kBadInput;
    }
    if (!kindName) {
        err << "nuko: store set: --kind is required (int, string, bool[], int[] or string[])\n";
        return kBadInput;
    }
    const auto kind = eng::parseValueKind(*kindName);
    if (!kind) {
        err << "nuko: store set: unknown kind " << quotedValue(*kindName)
            << " (expected int, string, bool[], int[] or string[])\n";
        return kBadInput;
    }
    const std::string& key = positional[0];
    const std::string& text = positional[1];
    if (key.empty()) {
        err << "nuko: store set: the key must not be empty\n";
        return kBadInput;
    }

    const std::string where = "nuko: store set " + quoted(key) + ": ";
    bool written = false;
    if (*kind == ValueKind::Int) {
        const auto v = parseInt(text);
        if (!v) {
            err << where << "bad int value " << quotedValue(text)
                << " (expected a whole number from -2147483648 to 2147483647)\n";
            return kBadInput;
        }
        written = store.writeInt(key, *v);
    } else if (*kind == ValueKind::String) {
        written = store.writeString(key, text);
    } else {
        // With exceptions off, text that is not JSON comes back as a discarded value, which is
        // tested below.
        const json j = json::parse(text, nullptr, false);
        const char* example = *kind == ValueKind::BoolArray  ? "[true,false]"
                              : *kind == ValueKind::IntArray ? "[0,1500]"
                                                             : "[\"SC\",\"A\"]";
        if (!j.is_discarded()) {
            // Tested before the array check, so an object nested too deeply is reported for its
            // depth and not for being no array.
            if (auto deep = eng::jsonTooDeep(j)) {
                err << where << "the value nests deeper than " << eng::kMaxJsonNesting
                    << " levels of arrays and objects (at " << *deep << ")\n";
                return kBadInput;
            }
        }
        if (j.is_discarded() || !j.is_array()) {
            err << where << "bad " << eng::valueKindName(*kind) << " value " << quotedValue(text)
                << " (expected a JSON array such as " << example << ")\n";
            return kBadInput;
        }
        // Every element is checked before the first is converted, so one bad element leaves the
        // stored value alone. Positions count from 0: in [1,"a"] as int[] it is element 1 that is
        // named. An empty array passes and is written as empty.
        for (std::size_t i = 0; i < j.size(); ++i) {
            const json& e = j[i];
            const bool ok = *kind == ValueKind::BoolArray  ? e.is_boolean()
                            : *kind == ValueKind::IntArray ? jsonInt(e).has_value()
                                                           : e.is_string();
            if (!ok) {
                const char* want = *kind == ValueKind::BoolArray ? "true or false"
                                   : *kind == ValueKind::IntArray
                                       ? "a whole number from -2147483648 to 2147483647"
                                       : "a string";
                err << where << "element " << i << " of " << eng::valueKindName(*kind)
                    << " value is " << eng::describeJsonType(e) << " (expected " << want << ")\n";
                return kBadInput;
            }
        }
        if (*kind == ValueKind::BoolArray) {
            std::vector<bool> v;
            for (const json& e : j) v.push_back(e.get<bool>());
            written = store.writeBoolArray(key, v);
        } else if (*kind == ValueKind::IntArray) {
            std::vector<int> v;
            // Dereferenced without a test because the loop above has already refused elements for
            // which jsonInt gives nothing.
            for (const json& e : j) v.push_back(*jsonInt(e));
            written = store.writeIntArray(key, v);
        } else {
            std::vector<std::string> v;
            for (const json& e : j) v.push_back(e.get<std::string>());
            written = store.writeStringArray(key, v);
        }
    }
    if (!written) {
        err << where << "the store refused the write: " << store.lastError() << '\n';
        return kMissing;
    }
    return kOk;
}

}  // namespace

const char* storeCommandUsage() { return kUsage; }

int runStoreCommand(const std::vector<std::string>& args, const SaveStore::OpenResult& opened,
                    std::ostream& out, std::ostream& err) {
    using Status = SaveStore::OpenStatus;
    // No arguments gives an empty command, which is not a known one. It and "help" therefore skip
    // the checks on the opening and reach the usage text even when the store failed to open.
    // `opened.store` must be set for every status, as it is used on each path.
    const std::string cmd = args.empty() ? "" : args[0];
    const bool known = cmd == "dump" || cmd == "get" || cmd == "set" || cmd == "delete";
    if (known && opened.status == Status::Failed) {
        // Never a throwaway store behind a tool: there is nothing to show and nowhere to write.
        err << "nuko: store " << cmd << ": cannot open save store " << opened.store->path() << " ("
            << opened.reason << ")\n";
        return kMissing;
    }
    // Only the two changing commands stop here; dump and get still work on a read-only store.
    if (known && opened.status == Status::ReadOnly && (cmd == "set" || cmd == "delete")) {
        err << "nuko: store " << cmd << ": save store " << opened.store->path() << " is read-only ("
            << opened.reason << "); nothing was changed\n";
        return kMissing;
    }
    // Told on `err` and not treated as a failure: the command goes on with the recovered store.
    if (opened.status == Status::Recovered) err << "nuko: " << opened.message << '\n';
    opened.store->setQuiet(true);
    return runStoreCommand(args, *opened.store, out, err);
}

int runStoreCommand(const std::vector<std::string>& args, SaveStore& store, std::ostream& out,
                    std::ostream& err) {
    try {
        if (args.empty()) {
            err << kUsage;
            return kBadInput;
        }
        const std::string& cmd = args[0];
        const bool changes = cmd == "set" || cmd == "delete";
        // Comes before the argument count, so a delete without a key also gets this message while
        // the game is running. Reading from a snapshot is allowed.
        if (changes && store.isSnapshot()) {
            err << "nuko: store " << cmd << ": save store " << store.path()
                << " is in use by a running copy of the game; quit it first\n";
            return kMissing;
        }
        if (cmd == "dump") {
            if (args.size() != 1) {
                err << "nuko: store dump takes no arguments\n";
                return kBadInput;
            }
            out << store.dump().dump(2, ' ', false, json::error_handler_t::replace) << '\n';
            return kOk;
        }
        if (cmd == "get" || cmd == "delete") {
            if (args.size() != 2) {
                err << "nuko: store " << cmd << ": expected exactly one KEY\n";
                return kBadInput;
            }
            const std::string& key = args[1];
            // Only the action of the given command runs, and the branch is entered when it fails.
            if (cmd == "get" ? !printValue(store, key, out) : !store.deleteKey(key)) {
                // A key that is still there after a failed delete means the store refused;
                // otherwise there was no such key to delete.
                if (cmd == "delete" && store.hasKey(key))
                    err << "nuko: store delete " << quoted(key) << ": the store refused the delete: " << store.lastError()
                        << '\n';
                else
                    err << "nuko: store " << cmd << ": no key " << quoted(key) << " in " << store.path() << '\n';
                return kMissing;
            }
            return kOk;
        }
        if (cmd == "set") return commandSet(args, store, err);
        // Help that was asked for goes to `out` with status 0; the same text after an unknown
        // command goes to `err` with status 2.
        if (cmd == "help" || cmd == "--help" || cmd == "-h") {
            out << kUsage;
            return kOk;
        }
        err << "nuko: store: unknown command \"" << cmd << "\"\n" << kUsage;
        return kBadInput;
    } catch (const std::exception& e) {
        err << "nuko: store: " << e.what() << '\n';
        return kMissing;
    }
}

}  // namespace nukoapp
