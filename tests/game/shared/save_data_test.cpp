// The save-data schema: new game, raise-only values, the wallet, capped counters and arrays
// that are missing or malformed.

#include "game/shared/SaveData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/store_system.h"
#include "tests/engine/store/temp_dir.h"

namespace nuko {
namespace {

using eng::Json;

// Every test gets its own world and a SaveData built over it, and plays the typed accessors
// against the raw store beneath them. One side writes and the other reads back, so the tests see
// both what is really stored and how missing, malformed or extreme values are interpreted. The
// world is declared before the save because the save is constructed from it, and so is also
// destroyed after it.
class SaveDataTest : public ::testing::Test {
protected:
    eng::World world;
    SaveData save{world};
    // The raw store takes values the typed side would refuse, such as an array of the wrong length
    // or an int under an array's key.
    eng::SaveStore& store() { return world.system<eng::StoreSystem>().store(); }
};

std::vector<std::string> allRankings(const SaveData& s) {
    std::vector<std::string> out;
    for (int slot = 0; slot < kLevelSlots; ++slot) out.push_back(s.ranking(slot));
    return out;
}

TEST_F(SaveDataTest, FirstRunResetLeavesExactlyTheNewGameKeys) {
    // The menu finds "PrimeraVez" 0 on a first run and resets with the sound setting it read.
    ASSERT_EQ(save.get(SaveKeys::PrimeraVez), 0);
    store().writeInt("NivelACargar", 7);  // anything from before goes
    // The argument is evaluated before the wipe starts. No sound setting is stored here, so it
    // reads 0, and that is the "SonidoOn" 0 expected below.
    save.Borrar(save.get(SaveKeys::SonidoOn));

    // Only slot 0 is true: a new game opens the first level and the first planet.
    Json firstOpen = Json::array();
    for (int i = 0; i < kLevelSlots; ++i) firstOpen.push_back(i == 0);
    const Json expected = {
        {"ScoreAcumulado", 0}, {"Tutorial", 0}, {"DobleValor", 0}, {"TrajeNuko", "Normal"},
        {"EstrellasDaily", 0}, {"PrimeraVez", 1}, {"Started", 0}, {"SonidoOn", 0},
        {"TotalMeteoritos", 0}, {"BitFinal", 0}, {"EscenaIntro", 0}, {"IntroBoss01", 0},
        {"IntroBoss02", 0}, {"IntroBoss03_01", 0}, {"IntroBoss03_02", 0}, {"IntroBoss03_03", 0},
        {"IntroBoss04", 0}, {"Creditos", 0}, {"IntroFinal01", 0}, {"IntroFinal02", 0},
        {"ActivarDaily", 1}, {"RegaloDaily", 0}, {"RegaloCompletado", 0},
        {"DatosStardust", std::vector<int>(kLevelSlots, 0)}, {"DatosScore", 0},
        {"DatosRanking", std::vector<std::string>(kLevelSlots, "SC")},
        {"DatosBloqueo", firstOpen}, {"DatosPlaneta", firstOpen},
        {"DatosCorona", std::vector<bool>(kLevelSlots, false)},
        {"DatosNivelCompletado", std::vector<bool>(kLevelSlots, false)},
    };
    // Comparing the whole dump also catches extra keys: a leftover "NivelACargar" or a wallet
    // written too early fails here just as a missing key would.
    EXPECT_EQ(store().dump(), expected);

    EXPECT_TRUE(save.levelUnlocked(0));
    EXPECT_FALSE(save.levelUnlocked(1));
    EXPECT_TRUE(save.planetUnlocked(0));
    EXPECT_FALSE(save.planetUnlocked(1));
    EXPECT_EQ(allRankings(save), std::vector<std::string>(kLevelSlots, "SC"));

    // The wallet is missing until the first stardust counter seeds it, once.
    EXPECT_FALSE(save.has("TotalStardusts"));
    EXPECT_TRUE(save.seedWallet());
    EXPECT_EQ(save.wallet(), 1500);
    EXPECT_EQ(save.get(SaveKeys::PrimerosStardusts), 1);
    EXPECT_EQ(store().findBoolArray("TrajeComprado"), (std::vector<bool>{false, false}));
    ASSERT_TRUE(save.spend(300));
    // "PrimerosStardusts" is already 1, so the second call is refused. Seeding again would leave
    // 1200 + 1500 = 2700 instead of 1200.
    EXPECT_FALSE(save.seedWallet());
    EXPECT_EQ(save.wallet(), 1200);
}

TEST_F(SaveDataTest, NewGameKeepsTheSoundSettingReadWhenTheMenuOpened) {
    save.set(SaveKeys::SonidoOn, 1);
    save.set(SaveKeys::TotalStardusts, 900);
    // The setting must be read before the reset, which wipes the store and can only write back the
    // value it is handed.
    const int atMenuOpen = save.get(SaveKeys::SonidoOn);
    save.Borrar(atMenuOpen);
    EXPECT_EQ(save.get(SaveKeys::SonidoOn), 1);
    EXPECT_FALSE(save.has("TotalStardusts"));
}

TEST_F(SaveDataTest, NewGameTellsTheScoreHolderAfterTheWipeAndTheMapAtTheEnd) {
    save.set(SaveKeys::Tutorial, 1);
    save.set(SaveKeys::ScoreAcumulado, 5000);
    std::vector<std::string> seen;
    auto& hooks = world.system<NewGameHooks>();
    // The hook records "Tutorial" only if the key exists. The reset later writes it again as 0, so
    // its absence from the text shows this step runs between the wipe and the new-game values.
    auto score = hooks.add(NewGameStep::ScoreReset, [&] {
        seen.push_back("score " + std::to_string(save.get(SaveKeys::ScoreAcumulado)) + (save.has("Tutorial") ? " tutorial" : ""));
    });
    // Seeing "DatosNivelCompletado" shows that this step runs once the arrays are written, so a
    // map redrawn from it reads the new game.
    auto map = hooks.add(NewGameStep::MapRefresh, [&] {
        seen.push_back(std::string("map") + (save.has("DatosNivelCompletado") ? " arrays" : ""));
    });
    // A hook lasts as long as the handle that add returns. Once this one is reset its callback
    // must not run, while score and map stay in scope through the reset.
    auto dropped = hooks.add(NewGameStep::MapRefresh, [&] { seen.push_back("dropped"); });
    dropped.reset();  // its owner went away

    save.Borrar(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"score 0", "map arrays"}));
}

TEST_F(SaveDataTest, ClassIsOnlyRaisedAndCountsTheStarsGained) {
    struct Case {
        const char* stored;
        const char* reached;
        const char* after;
        int stars;
    };
    const Case cases[] = {
        {"A", "B", "A", 0},    {"SC", "B", "B", 1},   {"B", "A+", "A+", 2}, {"A", "A+", "A+", 1},
        {"A+", "A", "A+", 0},  {"SC", "SC", "SC", 0}, {"B", "B", "B", 0},
        {"??", "SC", "SC", 0},  // a stored text that is no class gives way to any class
        {"B", "a+", "B", 0},    // classes are case-sensitive: "a+" is refused
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " then " + c.reached);
        // The loop shares one save, so the slot is rewritten for each case, or the previous result
        // would be the starting class.
        save.setElement(SaveKeys::DatosRanking, 4, c.stored);
        EXPECT_EQ(save.raiseRanking(4, c.reached), c.stars);
        EXPECT_EQ(save.ranking(4), c.after);
        EXPECT_EQ(save.ranking(3), "SC");  // its neighbours are untouched
    }
}

TEST_F(SaveDataTest, LevelStardustAndBestScoreKeepTheMaximum) {
    EXPECT_TRUE(save.raiseLevelStardust(2, 40));
    EXPECT_FALSE(save.raiseLevelStardust(2, 25));
    EXPECT_EQ(save.element(SaveKeys::DatosStardust, 2), 40);
    EXPECT_TRUE(save.raiseLevelStardust(2, 41));
    // Reading the whole array shows that the raises, which began with no array stored, left the
    // other slots at 0.
    EXPECT_EQ(save.get(SaveKeys::DatosStardust), ([] { std::vector<int> v(kLevelSlots, 0); v[2] = 41; return v; })());

    EXPECT_TRUE(save.raise(SaveKeys::DatosScore, 1200));
    EXPECT_FALSE(save.raise(SaveKeys::DatosScore, 800));
    EXPECT_EQ(save.get(SaveKeys::DatosScore), 1200);
}

TEST_F(SaveDataTest, SpendingNeverTakesTheWalletBelowZero) {
    struct Case {
        int wallet, price;
        bool paid;
        int after;
    };
    // A price equal to the balance is paid and leaves 0. The negative price is refused, since
    // subtracting -5 from 20 would raise the wallet to 25.
    const Case cases[] = {{100, 100, true, 0}, {100, 101, false, 100}, {1500, 50, true, 1450},
                          {0, 0, true, 0},     {0, 1, false, 0},       {20, -5, false, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wallet) + " - " + std::to_string(c.price));
        save.set(SaveKeys::TotalStardusts, c.wallet);
        EXPECT_EQ(save.spend(c.price), c.paid);
        EXPECT_EQ(save.wallet(), c.after);
    }
}

TEST_F(SaveDataTest, SeedingAWalletThatAlreadyHoldsStardustKeepsItAndAddsTheSeed) {
    // Stardust collected before any wallet counter started (a level played first) is the
    // player's: the seed comes on top of it, and never twice.
    struct Case {
        const char* what;
        std::optional<int> before;
        int after;
    };
    // The seed is 1500, so 37 becomes 1537. Ten below the 32-bit maximum there is no room for it,
    // and the sum stops at the maximum instead of wrapping to a negative.
    const Case cases[] = {{"no wallet", std::nullopt, 1500},
                          {"an empty wallet", 0, 1500},
                          {"stardust from a level", 37, 1537},
                          {"a wallet near the top", std::numeric_limits<std::int32_t>::max() - 10,
                           std::numeric_limits<std::int32_t>::max()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().deleteKey("TotalStardusts");
        // This key marks the seed as given. Left over from the previous case, it would make
        // seedWallet refuse.
        store().deleteKey("PrimerosStardusts");
        if (c.before) save.set(SaveKeys::TotalStardusts, *c.before);
        EXPECT_TRUE(save.seedWallet());
        EXPECT_EQ(save.wallet(), c.after);
        save.collectStardust();
        EXPECT_FALSE(save.seedWallet());
        // The sum is made in 64 bits because adding 1 to the last case's wallet would overflow an
        // int. That wallet stays at the maximum.
        EXPECT_EQ(save.wallet(), std::min<std::int64_t>(std::int64_t(c.after) + 1, std::numeric_limits<std::int32_t>::max()));
    }
}

TEST(SaveWalletSeed, AStoreThatRefusesPartOfTheSeedKeepsTheWalletAsItWas) {
    storetest::TempDir dir;
    const std::string path = dir.file("save.db");
    // The opened store is a temporary that ends with this statement, before refuseKey works on the
    // same file.
    SaveData(*eng::SaveStore::open(path).store).set(SaveKeys::TotalStardusts, 42);
    // The suit's flags are the last part of the seed.
    ASSERT_TRUE(storetest::refuseKey(path, "TrajeComprado"));
    auto opened = eng::SaveStore::open(path);
    SaveData save(*opened.store);
    // The seed is all or nothing. If its parts were kept separately, the wallet would already hold
    // 1542 when the suit's flags were refused, and a retry would add the seed again.
    EXPECT_FALSE(save.seedWallet());
    EXPECT_EQ(save.wallet(), 42);
    EXPECT_FALSE(save.has(SaveKeys::PrimerosStardusts)) << "so the next counter seeds it again";
}

TEST_F(SaveDataTest, CollectedStardustCountsTwiceWhileDoubleValueIsOn) {
    save.set(SaveKeys::TotalStardusts, 10);
    save.collectStardust();
    EXPECT_EQ(save.wallet(), 11);
    // The value 3 shows that the setting is a switch and not a multiplier: one pickup still adds
    // 2, from 11 to 13.
    save.set(SaveKeys::DobleValor, 3);
    save.collectStardust();
    EXPECT_EQ(save.wallet(), 13);
}

TEST_F(SaveDataTest, CountersStopAtTheirCaps) {
    save.set(SaveKeys::TotalMeteoritos, 197);
    // The first three calls go from 197 to 200 and the other seven change nothing.
    for (int i = 0; i < 10; ++i) save.countMeteorito();
    EXPECT_EQ(save.get(SaveKeys::TotalMeteoritos), 200);
    for (int i = 0; i < 9; ++i) save.countBitFinal();
    EXPECT_EQ(save.get(SaveKeys::BitFinal), 5);
}

TEST_F(SaveDataTest, FirstPlanetIsOpenWhateverIsStored) {
    std::vector<bool> stored(kLevelSlots, false);
    // Slot 0 is deliberately stored as false, so its true result must come from the read, both by
    // slot and in the whole array.
    stored[2] = true;
    store().writeBoolArray("DatosPlaneta", stored);
    EXPECT_TRUE(save.planetUnlocked(0));
    EXPECT_FALSE(save.planetUnlocked(1));
    EXPECT_TRUE(save.planetUnlocked(2));
    EXPECT_TRUE(save.get(SaveKeys::DatosPlaneta)[0]);
}

TEST_F(SaveDataTest, BrokenOrMissingArraysReadAsANewGame) {
    // Missing, another kind, another length: all read as the new-game array of 20.
    const std::vector<std::function<void()>> breakIt = {
        [] {},
        [&] { store().writeInt("DatosRanking", 3); store().writeInt("DatosBloqueo", 1); },
        [&] {
            store().writeStringArray("DatosRanking", {"A", "A"});
            // Every flag is true and there is one too many. Cutting the array to length would
            // leave all levels open, so the count of one below shows it is discarded whole.
            store().writeBoolArray("DatosBloqueo", std::vector<bool>(21, true));
        },
    };
    for (std::size_t i = 0; i < breakIt.size(); ++i) {
        SCOPED_TRACE(i);
        store().deleteAll();
        breakIt[i]();
        EXPECT_EQ(save.get(SaveKeys::DatosRanking), std::vector<std::string>(kLevelSlots, "SC"));
        auto locks = save.get(SaveKeys::DatosBloqueo);
        ASSERT_EQ(locks.size(), std::size_t(kLevelSlots));
        EXPECT_TRUE(locks[0]);
        EXPECT_EQ(std::count(locks.begin(), locks.end(), true), 1);
    }

    // Changing one element of a missing array writes the whole new-game array with it.
    store().deleteAll();
    save.unlockLevel(3);
    std::vector<bool> expected(kLevelSlots, false);
    expected[0] = expected[3] = true;
    // The raw read shows what was written. Slot 0 is true as well, although only level 3 was
    // unlocked, because the change is applied to the new-game array.
    EXPECT_EQ(store().findBoolArray("DatosBloqueo"), expected);
}

TEST_F(SaveDataTest, BadSlotsAndLengthsWriteNothing) {
    // Slots run from 0 to kLevelSlots - 1, so this is the first one past the end.
    save.unlockLevel(kLevelSlots);
    save.setElement(SaveKeys::DatosStardust, -1, 5);
    EXPECT_EQ(save.raiseRanking(20, "A"), 0);
    save.set(SaveKeys::DatosCorona, std::vector<bool>(3, true));
    // A refused write must not leave even a default array behind, so the store stays without keys.
    // The reads below fall back to locked and "SC".
    EXPECT_TRUE(store().keys().empty());
    EXPECT_FALSE(save.levelUnlocked(-1));
    EXPECT_EQ(save.ranking(99), "SC");
}

TEST(SaveNames, WeaponNamesMapToIndicesAndUnknownCountsAsNone) {
    for (int i = 0; i < int(kWeaponNames.size()); ++i) {
        EXPECT_EQ(weaponIndex(kWeaponNames[std::size_t(i)]), i);
        EXPECT_EQ(weaponName(i), kWeaponNames[std::size_t(i)]);
    }
    EXPECT_EQ(weaponIndex(""), 0);         // missing key
    EXPECT_EQ(weaponIndex("machine"), 0);  // exact names only
    EXPECT_EQ(weaponName(6), "none");
    EXPECT_EQ(rankingStars("A+"), 3);
    // The -1 keeps text that is no class apart from "SC", a real class worth 0 stars.
    EXPECT_EQ(rankingStars("a+"), -1);
}

TEST(SaveOverBareStore, WorksWithoutAWorld) {
    // The opened result must outlive the save, which works on the store it holds.
    auto opened = eng::SaveStore::open(eng::SaveStore::kMemoryPath);
    SaveData save(*opened.store);
    // With no world given there are no new-game hooks to reach, and the reset must still complete.
    save.Borrar(1);
    EXPECT_EQ(save.get(SaveKeys::SonidoOn), 1);
    EXPECT_EQ(save.get(SaveKeys::PrimeraVez), 1);
}

}  // namespace
}  // namespace nuko
