/*
 * Checks an address, builds the opener's argument vector and hands it to the installed launcher.
 * open() calls refusal() first, so an address that fails the check reaches neither the launcher
 * nor the opened list. Without a launcher the address is logged and still counts as opened.
 * spawnDetached() fits the launcher's signature and starts a program without waiting for it to
 * finish.
 */
#include "engine/platform/links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace eng {

namespace {

// The address shown in a message: cut short and with anything unprintable as '?'.
std::string shown(std::string_view url) {
    std::string s;
    for (char c : url.substr(0, 80)) s += (c > 0x20 && c < 0x7F) ? c : '?';
    if (url.size() > 80) s += "...";
    return s;
}

}  // namespace

std::optional<std::string> Links::refusal(std::string_view url) {
    constexpr std::string_view kEsquema = "https://";
    if (url.empty()) return "no address";
    if (url.size() > kLongitudMaxima) return "longer than " + std::to_string(kLongitudMaxima) + " characters";
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            return "it holds a space, a control or a non-ASCII character";
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    bool https = url.size() >= kEsquema.size();
    for (std::size_t i = 0; https && i < kEsquema.size(); ++i) https = lower(url[i]) == kEsquema[i];
    if (!https) return "not an https address";
    std::string_view rest = url.substr(kEsquema.size());
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
    if (host.empty() || host.front() == ':' || host.front() == '.') return "no host name";
    return std::nullopt;
}

std::vector<std::string> Links::openerArguments(std::string_view url) { return {kOpener, std::string(url)}; }

bool Links::open(std::string_view url) {
    if (auto why = refusal(url)) {
        world_.warn("link \"" + shown(url) + "\" refused: " + *why);
        return false;
    }
    const std::vector<std::string> argv = openerArguments(url);
    if (!launcher_) {
        debugLog("link not opened (no desktop to open it): " + std::string(url));
        opened_.emplace_back(url);
        return true;
    }
    std::string error;
    if (!launcher_(argv, error)) {
        world_.warn("link " + shown(url) + " could not be opened: " + error);
        return false;
    }
    opened_.emplace_back(url);
    return true;
}

bool Links::spawnDetached(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty()) {
        error = "nothing to start";
        return false;
    }
    std::vector<char*> args;
    // The pointers borrow from argv, which outlives the spawn call; the null pushed after them
    // ends the list, as posix_spawnp requires.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // glibc's posix_spawnp reports a program that cannot be started (not found, not executable)
    // as its result, so a missing opener is an error here, not a silent child that exits.
    int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        error = argv[0] + ": " + std::strerror(rc);
        return false;
    }
    // waitpid blocks until the child exits, so it gets a detached thread. The pid is captured by
    // value because this function may return first, and the wait is retried when a signal
    // interrupts it.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace eng
