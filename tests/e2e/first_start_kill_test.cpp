// The very first start of the real binary on a fresh store, killed (SIGKILL) at many moments:
// after each kill the store opens and holds either nothing of the new game or all of it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/save_store.h"
#include "tests/e2e/run_binary.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Every key the new game writes.
const char* const kNewGameKeys[] = {
    "ScoreAcumulado", "Tutorial", "DobleValor", "TrajeNuko", "EstrellasDaily", "PrimeraVez", "Started",
    "SonidoOn", "TotalMeteoritos", "BitFinal", "EscenaIntro", "IntroBoss01", "IntroBoss02", "IntroBoss03_01",
    "IntroBoss03_02", "IntroBoss03_03", "IntroBoss04", "Creditos", "IntroFinal01", "IntroFinal02",
    "ActivarDaily", "RegaloDaily", "RegaloCompletado", "DatosStardust", "DatosScore", "DatosRanking",
    "DatosBloqueo", "DatosPlaneta", "DatosCorona", "DatosNivelCompletado"};
// Keys only the new game writes in a first start's first seconds.
const char* const kOnlyNewGame[] = {"PrimeraVez", "DatosStardust", "DatosRanking", "DatosBloqueo",
                                    "DatosPlaneta", "DatosCorona", "DatosNivelCompletado", "ActivarDaily"};

pid_t startFirstRun(const std::string& store) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl(NUKO_BINARY, NUKO_BINARY, "--headless", "--store", store.c_str(), "--seconds", "2", nullptr);
        ::_exit(127);
    }
    return pid;
}

long long fileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

TEST(FirstStart, KilledAtAnyMomentLeavesTheOldStoreOrTheWholeNewGame) {
    const fs::path dir = e2e::tempDir("first-start-kill");
    constexpr int kTries = 64;
    int oldSeen = 0, newSeen = 0;
    for (int t = 0; t < kTries; ++t) {
        const std::string store = (dir / ("save" + std::to_string(t) + ".db")).string();
        const pid_t pid = startFirstRun(store);
        ASSERT_GT(pid, 0);
        // Half the kills land when the store's log has grown by a given number of commits (one
        // page each, and the new game made of single writes would be about thirty of them), the
        // other half at times spread over the start.
        if (t % 2 == 0) {
            const long long frame = 24 + 4096;
            const long long target = 32 + frame * (1 + t / 2 % 40);
            const auto until = Clock::now() + std::chrono::seconds(10);
            int status = 0;
            while (fileSize(store + "-wal") < target && Clock::now() < until && ::waitpid(pid, &status, WNOHANG) == 0) {
            }
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(5000 * (t / 2)));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);

        auto opened = eng::SaveStore::open(store);
        ASSERT_TRUE(opened.status == eng::SaveStore::OpenStatus::Opened ||
                    opened.status == eng::SaveStore::OpenStatus::Created)
            << "try " << t << ": " << opened.message;
        const eng::SaveStore& s = *opened.store;
        int present = 0;
        for (const char* key : kOnlyNewGame) present += s.hasKey(key);
        if (present == 0) {
            ++oldSeen;
            continue;
        }
        ++newSeen;
        EXPECT_EQ(present, int(std::size(kOnlyNewGame))) << "try " << t << ": a new game cut short";
        for (const char* key : kNewGameKeys) EXPECT_TRUE(s.hasKey(key)) << "try " << t << ": " << key << " missing";
        EXPECT_EQ(s.readInt("PrimeraVez"), 1);
        std::vector<bool> firstOpen(20, false);
        firstOpen[0] = true;
        EXPECT_EQ(s.readBoolArray("DatosBloqueo"), firstOpen) << "try " << t;
        EXPECT_EQ(s.readBoolArray("DatosPlaneta"), firstOpen) << "try " << t;
        EXPECT_EQ(s.readStringArray("DatosRanking"), std::vector<std::string>(20, "SC")) << "try " << t;
        EXPECT_EQ(s.readBoolArray("DatosNivelCompletado"), std::vector<bool>(20, false)) << "try " << t;
    }
    // The kills landed on both sides of the new game.
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
    fs::remove_all(dir);
}

}  // namespace
