// The peers of the physics bench, run in batches: each peer engine runs as its own process,
// unchanged, with a small wrapper around its world step. It runs a first batch of NUKO_BATCH
// steps, writes the time of that batch ("batch_us=..." on a line of its own) and waits for a
// word on its input: "go W N" runs W steps untimed (to warm the caches again after it slept),
// then N steps and writes their time, and waits again; anything else (or the end of its input)
// runs on to the peer's own end without stopping. The bench thus runs every engine a batch at a
// time, taking turns, while the others wait asleep. Batches are timed on the CPU time of the
// engine's own thread (CLOCK_THREAD_CPUTIME_ID, or /proc/thread-self/schedstat where a script
// cannot ask for it): what the machine gave to other programs meanwhile is not counted.
//
// The wrappers:
// - raw Box2D: the peer's source compiled as it is and linked with b2World::Step wrapped
//   (ld's --wrap), the wrapper calling the real step;
// - LÖVE: a game folder whose main.lua replaces World:update with one that calls the real one,
//   then runs the peer's main.lua;
// - Godot: a copy of the peer's project with a script extending the peer's, whose _iteration
//   calls the peer's; it reads its word through `head -n 1`, as Godot 3.2's scripts cannot read
//   their input.
// Each costs a function call and a counter a step, far below the peers' step.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

namespace peers {

inline constexpr const char* kRawStepWrapper = R"(// Wraps the raw peer's b2World::Step: reports each batch of steps and waits for the next word.
#include <cstdio>
#include <cstdlib>
#include <ctime>
class b2World;
static double cpuUs() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) * 1e-3;
}
extern "C" void __real__ZN7b2World4StepEfii(b2World*, float, int, int);
extern "C" void __wrap__ZN7b2World4StepEfii(b2World* world, float dt, int velocityIterations, int positionIterations) {
  static long warm = 0, left = std::getenv("NUKO_BATCH") ? std::atol(std::getenv("NUKO_BATCH")) : 0;
  static bool waiting = left > 0;
  static double start = cpuUs();
  __real__ZN7b2World4StepEfii(world, dt, velocityIterations, positionIterations);
  if (!waiting) return;
  if (warm > 0) {
    if (--warm == 0) start = cpuUs();
    return;
  }
  if (--left > 0) return;
  std::printf("batch_us=%.3f\n", cpuUs() - start);
  std::fflush(stdout);
  char word[64] = "";
  if (!std::fgets(word, sizeof word, stdin) || std::sscanf(word, "go %ld %ld", &warm, &left) != 2 || warm < 0 || left <= 0)
    waiting = false;
  start = cpuUs();
}
)";

inline constexpr const char* kLoveMain = R"(-- Runs the peer's main.lua with World:update wrapped: reports each batch of steps and waits
-- for the next word.
local ffi = require("ffi")
ffi.cdef[[
struct nuko_timespec { long tv_sec; long tv_nsec; };
int clock_gettime(int clock, struct nuko_timespec* ts);
]]
local now = ffi.new("struct nuko_timespec")
local function cpuSeconds()  -- CLOCK_THREAD_CPUTIME_ID
  ffi.C.clock_gettime(3, now)
  return tonumber(now.tv_sec) + tonumber(now.tv_nsec) * 1e-9
end
local newWorld = love.physics.newWorld
love.physics.newWorld = function(...)
  local world = newWorld(...)
  local methods = getmetatable(world)
  local update = methods.update
  local warm, left = 0, tonumber(os.getenv("NUKO_BATCH") or "0")
  local waiting, start = left > 0, nil
  methods.update = function(self, dt)
    if not start then start = cpuSeconds() end
    update(self, dt)
    if not waiting then return end
    if warm > 0 then
      warm = warm - 1
      if warm == 0 then start = cpuSeconds() end
      return
    end
    left = left - 1
    if left > 0 then return end
    io.stdout:write(string.format("batch_us=%.3f\n", (cpuSeconds() - start) * 1e6))
    io.stdout:flush()
    local w, n = (io.stdin:read("*l") or ""):match("^go (%d+) (%d+)$")
    warm, left = tonumber(w) or 0, tonumber(n) or 0
    waiting = left > 0
    start = cpuSeconds()
  end
  return world
end
assert(loadfile(os.getenv("NUKO_PEER_MAIN")))()
)";

inline constexpr const char* kGodotBatches = R"(# Runs the peer's bench.gd with _iteration wrapped: reports each batch of steps and waits for
# the next word. A batch runs from one _iteration to the one that follows its last step.
extends "res://bench.gd"
var clock = File.new()
var done = 0
var warm = 0
var left = 0
var limit = 0
var t_batch = 0
var waiting = true

# Nanoseconds this thread has spent on the CPU.
func cpu_ns():
	clock.open("/proc/thread-self/schedstat", File.READ)
	var ns = int(clock.get_line().split(" ")[0])
	clock.close()
	return ns

func _iteration(delta):
	if done == 0:
		left = int(OS.get_environment("NUKO_BATCH"))
		limit = int(OS.get_environment("STEPS"))
		waiting = left > 0
		t_batch = cpu_ns()
	elif waiting and warm > 0:
		warm -= 1
		if warm == 0:
			t_batch = cpu_ns()
	elif waiting:
		left -= 1
		if left == 0:
			printerr("batch_us=%.3f" % ((cpu_ns() - t_batch) / 1000.0))
			var said = []
			OS.execute("head", ["-n", "1"], true, said)
			var word = said[0].strip_edges().split(" ") if said.size() > 0 else []
			if word.size() == 3 and word[0] == "go" and int(word[2]) > 0:
				warm = int(word[1])
				left = int(word[2])
			else:
				waiting = false
			t_batch = cpu_ns()
	done += 1
	if limit > 0 and done > limit:
		print("godot3 steps=%d hits=%d" % [done - 1, hits])
		quit()
		return true
	return ._iteration(delta)
)";

// A peer's process with its input and its output (stdout and stderr together) on pipes.
class Process {
public:
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() { stop(); }

    bool start(const std::string& command) {
        int in[2], out[2];
        if (pipe(in) != 0) return false;
        if (pipe(out) != 0) {
            close(in[0]);
            close(in[1]);
            return false;
        }
        pid_ = fork();
        if (pid_ < 0) {
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            return false;
        }
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(out[1], 2);
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
        fcntl(toChild_, F_SETFD, FD_CLOEXEC);
        fcntl(fromChild_, F_SETFD, FD_CLOEXEC);
        return true;
    }

    // The next line of its output, or nothing at its end or after timeoutMs without one.
    std::optional<std::string> readLine(int timeoutMs) {
        for (;;) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            if (fromChild_ < 0) return std::nullopt;
            pollfd p{fromChild_, POLLIN, 0};
            int ready = poll(&p, 1, timeoutMs);
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return std::nullopt;
            char chunk[4096];
            ssize_t n = read(fromChild_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                close(fromChild_);
                fromChild_ = -1;
                if (buffer_.empty()) return std::nullopt;
                buffer_ += '\n';
                continue;
            }
            buffer_.append(chunk, std::size_t(n));
        }
    }

    bool say(const char* word) {
        if (toChild_ < 0) return false;
        std::string line = std::string(word) + "\n";
        return write(toChild_, line.data(), line.size()) == ssize_t(line.size());
    }

    // No more words: the peer runs on to its end.
    void closeInput() {
        if (toChild_ >= 0) close(toChild_);
        toChild_ = -1;
    }

    // Its exit status once it has ended (after its output is read to the end).
    int wait() {
        closeInput();
        if (pid_ <= 0) return -1;
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        if (fromChild_ >= 0) close(fromChild_);
        fromChild_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    }

    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            wait();
        }
        closeInput();
        if (fromChild_ >= 0) close(fromChild_);
        fromChild_ = -1;
    }

private:
    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1;
    std::string buffer_;
};

}  // namespace peers
