/*
 * Reads and writes the game's saved values through typed keys over a key-value store. Whole-array
 * writes check the length and element access checks the slot; a mismatch is warned about and
 * leaves the store as it was. The raise, wallet and counter methods read the current value,
 * decide, and write back, so the store is the state they share. Borrar resets progress in one
 * group of writes, carries settings and leaderboard entries over, and runs the new-game hooks,
 * which live as long as their tokens.
 */
#include "game/shared/SaveData.h"

#include <cstdint>
#include <algorithm>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/store_system.h"

namespace nuko {

// The star count is the class's position in Rankings::ordered, so that order is what ranks one
// class above another; a text not in it gives -1.
int rankingStars(std::string_view ranking) {
    for (std::size_t i = 0; i < Rankings::ordered.size(); ++i)
        if (Rankings::ordered[i] == ranking) return int(i);
    return -1;
}

// An unknown name gives 0, the same answer as the first weapon, so a caller can't tell from the
// result that the name was wrong.
int weaponIndex(std::string_view name) {
    for (std::size_t i = 0; i < kWeaponNames.size(); ++i)
        if (kWeaponNames[i] == name) return int(i);
    return 0;
}

std::string_view weaponName(int index) {
    if (index < 0 || index >= int(kWeaponNames.size())) return kWeaponNames[0];
    return kWeaponNames[std::size_t(index)];
}

// ---- new-game hooks

NewGameHooks::Token NewGameHooks::add(NewGameStep step, Hook hook) {
    // The list keeps a weak reference, so the hook lives through the returned token: a caller that
    // drops it unregisters the hook.
    auto token = std::make_shared<Hook>(std::move(hook));
    hooks_[std::size_t(step)].push_back(token);
    return token;
}

void NewGameHooks::run(NewGameStep step) {
    auto& list = hooks_[std::size_t(step)];
    // Hooks whose token is gone are removed here, when their step next runs.
    std::erase_if(list, [](const std::weak_ptr<Hook>& w) { return w.expired(); });
    // A hook may add or drop hooks while it runs: walk a copy.
    auto snapshot = list;
    // lock() skips a hook dropped earlier in this same run and keeps the one being called alive
    // even if it drops its own token. A hook added meanwhile waits for the next run.
    for (auto& w : snapshot)
        if (auto h = w.lock()) (*h)();
}

// ---- the schema

SaveData::SaveData(eng::World& world) : store_(&world.system<eng::StoreSystem>().store()), world_(&world) {}

// Without a world, warnings go to stderr and Borrar has no hooks to run.
SaveData::SaveData(eng::SaveStore& store) : store_(&store) {}

void SaveData::warn(const std::string& message) const {
    if (world_) world_->warn(message);
    else std::cerr << "nuko: " << message << "\n";
}

// Valid slots are 0 to length - 1: with 18 elements, 17 passes and 18 does not. `writing` changes
// just the wording of the warning.
bool SaveData::slotOk(std::string_view key, int length, int slot, bool writing) const {
    if (slot >= 0 && slot < length) return true;
    warn("save data: slot " + std::to_string(slot) + " of \"" + std::string(key) + "\" is outside 0.." +
         std::to_string(length - 1) + (writing ? "; nothing written" : "; it reads as a new game"));
    return false;
}

bool SaveData::batchDe(const std::function<void()>& writes) {
    if (store_->batch(writes)) return true;
    warn("save data: a group of writes was refused and none of it was kept (" + store_->lastError() + ")");
    return false;
}

int SaveData::get(IntKey key) const { return store_->readInt(key.name); }
void SaveData::set(IntKey key, int value) { store_->writeInt(key.name, value); }
std::string SaveData::get(StringKey key) const { return store_->readString(key.name); }
void SaveData::set(StringKey key, std::string_view value) { store_->writeString(key.name, value); }

// A key with nothing stored reads as false throughout, except slot 0 when firstTrue is set.
// Reading doesn't write these defaults to the store.
std::vector<bool> SaveData::get(const BoolArrayKey& key) const {
    auto stored = store_->findBoolArray(key.name, std::size_t(key.length));
    std::vector<bool> v;
    if (stored) v = std::move(*stored);
    else {
        v.assign(std::size_t(key.length), false);
        if (key.firstTrue && key.length > 0) v[0] = true;
    }
    // firstAlwaysTrue also overrides a stored false, where firstTrue above applies just to a
    // missing array.
    if (key.firstAlwaysTrue && key.length > 0) v[0] = true;
    return v;
}

std::vector<int> SaveData::get(const IntArrayKey& key) const {
    auto stored = store_->findIntArray(key.name, std::size_t(key.length));
    return stored ? std::move(*stored) : std::vector<int>(std::size_t(key.length), 0);
}

std::vector<std::string> SaveData::get(const StringArrayKey& key) const {
    auto stored = store_->findStringArray(key.name, std::size_t(key.length));
    return stored ? std::move(*stored) : std::vector<std::string>(std::size_t(key.length), std::string(key.fill));
}

// A vector of the wrong size is refused rather than cut or padded, so these setters can't change
// the length the key declares.
bool SaveData::lengthOk(std::string_view key, int length, std::size_t size) const {
    if (size == std::size_t(length)) return true;
    warn("save data: \"" + std::string(key) + "\" holds " + std::to_string(length) + " elements, not " +
         std::to_string(size) + "; nothing written");
    return false;
}

void SaveData::set(const BoolArrayKey& key, const std::vector<bool>& value) {
    if (lengthOk(key.name, key.length, value.size()))
        store_->writeBoolArray(key.name, value);
}

void SaveData::set(const IntArrayKey& key, const std::vector<int>& value) {
    if (lengthOk(key.name, key.length, value.size()))
        store_->writeIntArray(key.name, value);
}

void SaveData::set(const StringArrayKey& key, const std::vector<std::string>& value) {
    if (lengthOk(key.name, key.length, value.size()))
        store_->writeStringArray(key.name, value);
}

bool SaveData::element(const BoolArrayKey& key, int slot) const {
    if (!slotOk(key.name, key.length, slot, false)) return false;
    return get(key)[std::size_t(slot)];
}

int SaveData::element(const IntArrayKey& key, int slot) const {
    if (!slotOk(key.name, key.length, slot, false)) return 0;
    return get(key)[std::size_t(slot)];
}

std::string SaveData::element(const StringArrayKey& key, int slot) const {
    if (!slotOk(key.name, key.length, slot, false)) return std::string(key.fill);
    return get(key)[std::size_t(slot)];
}

// Reads the array, changes one slot and writes it back whole. When nothing was stored yet, the
// defaults from get are saved along with the new value.
void SaveData::setElement(const BoolArrayKey& key, int slot, bool value) {
    if (!slotOk(key.name, key.length, slot, true)) return;
    auto v = get(key);
    v[std::size_t(slot)] = value;
    set(key, v);
}

void SaveData::setElement(const IntArrayKey& key, int slot, int value) {
    if (!slotOk(key.name, key.length, slot, true)) return;
    auto v = get(key);
    v[std::size_t(slot)] = value;
    set(key, v);
}

void SaveData::setElement(const StringArrayKey& key, int slot, std::string_view value) {
    if (!slotOk(key.name, key.length, slot, true)) return;
    auto v = get(key);
    v[std::size_t(slot)] = std::string(value);
    set(key, v);
}

// ---- progress

int SaveData::raiseRanking(int slot, std::string_view ranking) {
    int stars = rankingStars(ranking);
    if (stars < 0) {
        warn("save data: \"" + std::string(ranking) + "\" is not a class (SC, B, A, A+); level " +
             std::to_string(slot) + " keeps its class");
        return 0;
    }
    if (!slotOk(SaveKeys::DatosRanking.name, kLevelSlots, slot, true)) return 0;
    auto all = get(SaveKeys::DatosRanking);
    // A stored text that is no class counts below "SC", so any class replaces it.
    int before = rankingStars(all[std::size_t(slot)]);
    if (stars <= before) return 0;
    all[std::size_t(slot)] = std::string(ranking);
    set(SaveKeys::DatosRanking, all);
    // Returns the stars gained: going from position 1 to 3 gives 2. An unknown stored text counts
    // as 0 here, so -1 to 3 gives 3, and -1 to 0 gives 0 although the class was written.
    return stars - (before < 0 ? 0 : before);
}

bool SaveData::raiseLevelStardust(int slot, int amount) {
    if (!slotOk(SaveKeys::DatosStardust.name, kLevelSlots, slot, true)) return false;
    auto all = get(SaveKeys::DatosStardust);
    // Keeps the best amount: with 40 stored, 30 or 40 returns false and 41 is written.
    if (amount <= all[std::size_t(slot)]) return false;
    all[std::size_t(slot)] = amount;
    set(SaveKeys::DatosStardust, all);
    return true;
}

bool SaveData::raise(IntKey key, int value) {
    if (value <= get(key)) return false;
    set(key, value);
    return true;
}

// ---- the wallet

bool SaveData::seedWallet() {
    // The marker PrimerosStardusts keeps the gift from being given twice. It is written in the
    // same group as the gift, so that one is not kept without the other.
    if (has(SaveKeys::PrimerosStardusts.name)) return false;
    return batch([&] {
        set(SaveKeys::PrimerosStardusts, 1);
        // The seed is a gift on top of what the wallet already holds: stardust collected before
        // any counter started (a level played first) is the player's and stays.
        const std::int64_t total = std::int64_t(wallet()) + kSeedStardusts;
        set(SaveKeys::TotalStardusts, int(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max())));
        set(SaveKeys::TrajeNuko, Suits::Normal);
        set(SaveKeys::TrajeComprado, std::vector<bool>(2, false));
    });
}

bool SaveData::spend(int amount) {
    // A negative price would add stardust through the subtraction below.
    if (amount < 0) {
        warn("save data: a price of " + std::to_string(amount) + " stardust is refused");
        return false;
    }
    // With 50 in the wallet, a price of 50 leaves 0 and succeeds; 60 gives -10, returns false and
    // writes nothing.
    std::int64_t left = std::int64_t(wallet()) - amount;
    if (left < 0) return false;
    set(SaveKeys::TotalStardusts, int(left));
    return true;
}

void SaveData::collectStardust() {
    int gain = get(SaveKeys::DobleValor) != 0 ? 2 : 1;
    std::int64_t total = std::int64_t(wallet()) + gain;
    // The sum is made in 64 bits and then capped, so a wallet at 2147483647 stays there instead of
    // wrapping to a negative number.
    total = std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max());
    set(SaveKeys::TotalStardusts, int(total));
}

// ---- capped counters

int SaveData::countUpTo(IntKey key, int cap) {
    // With a cap of 3, a stored 2 becomes 3 and returns 3; the next call returns 3 and writes
    // nothing. A stored value above the cap is returned unchanged.
    int now = get(key);
    if (now >= cap) return now;
    set(key, now + 1);
    return now + 1;
}

// ---- new game

void SaveData::Borrar(int sonidoOn) {
    NewGameHooks* hooks = world_ ? &world_->system<NewGameHooks>() : nullptr;

    // The settings are the player's, not the game's progress, and the leaderboard is the
    // platform's: they come through a new game.
    struct Kept {
        std::string key;
        // The key list gives no types, so a key is looked up as each of these kinds; the restore
        // writes back the first one found.
        std::optional<int> entero;
        std::optional<std::string> texto;
        std::optional<std::vector<int>> enteros;
        std::optional<std::vector<std::string>> textos;
    };
    // The values are copied out before deleteAll, which would otherwise take them along.
    std::vector<Kept> kept;
    for (const std::string& k : store_->keys()) {
        if (k.rfind(kPrefijoAjustes, 0) != 0 && k.rfind(kPrefijoMarcador, 0) != 0) continue;
        kept.push_back({k, store_->findInt(k), store_->findString(k), store_->findIntArray(k), store_->findStringArray(k)});
    }

    batch([&] {
        // 1. Everything goes (the settings and the leaderboard come back at once).
        store_->deleteAll();
        // The restore comes before the defaults below, so a key written in both places ends with
        // the later value.
        for (const Kept& a : kept) {
            if (a.entero) store_->writeInt(a.key, *a.entero);
            else if (a.texto) store_->writeString(a.key, *a.texto);
            else if (a.enteros) store_->writeIntArray(a.key, *a.enteros);
            else if (a.textos) store_->writeStringArray(a.key, *a.textos);
        }

        // 2. The accumulated score starts again from 0.
        set(SaveKeys::ScoreAcumulado, 0);
        // Runs inside the group, when ScoreAcumulado is already 0 but the values below are not yet
        // set; a hook here should not rely on them.
        if (hooks) hooks->run(NewGameStep::ScoreReset);

        // 3. Integers and strings, in this order.
        set(SaveKeys::Tutorial, 0);
        set(SaveKeys::DobleValor, 0);
        set(SaveKeys::TrajeNuko, Suits::Normal);
        set(SaveKeys::EstrellasDaily, 0);
        set(SaveKeys::PrimeraVez, 1);
        set(SaveKeys::Started, 0);
        set(SaveKeys::SonidoOn, sonidoOn);
        set(SaveKeys::TotalMeteoritos, 0);
        set(SaveKeys::BitFinal, 0);
        set(SaveKeys::EscenaIntro, 0);
        set(SaveKeys::IntroBoss01, 0);
        set(SaveKeys::IntroBoss02, 0);
        set(SaveKeys::IntroBoss03_01, 0);
        set(SaveKeys::IntroBoss03_02, 0);
        set(SaveKeys::IntroBoss03_03, 0);
        set(SaveKeys::IntroBoss04, 0);
        set(SaveKeys::Creditos, 0);
        set(SaveKeys::IntroFinal01, 0);
        set(SaveKeys::IntroFinal02, 0);
        set(SaveKeys::ActivarDaily, 1);
        set(SaveKeys::RegaloDaily, 0);
        set(SaveKeys::RegaloCompletado, 0);

        // 4. The level arrays (and the best score), in this order.
        std::vector<bool> firstOpen(kLevelSlots, false);
        // Slot 0 is the one left true, in both DatosBloqueo and DatosPlaneta, so a new game starts
        // with the first level and planet open.
        firstOpen[0] = true;
        set(SaveKeys::DatosStardust, std::vector<int>(kLevelSlots, 0));
        set(SaveKeys::DatosScore, 0);
        set(SaveKeys::DatosRanking, std::vector<std::string>(kLevelSlots, std::string(Rankings::SC)));
        set(SaveKeys::DatosBloqueo, firstOpen);
        set(SaveKeys::DatosPlaneta, firstOpen);
        set(SaveKeys::DatosCorona, std::vector<bool>(kLevelSlots, false));
        set(SaveKeys::DatosNivelCompletado, std::vector<bool>(kLevelSlots, false));
    });

    // 5. Whatever shows progress in the current scene reads it again.
    if (hooks) hooks->run(NewGameStep::MapRefresh);
}

}  // namespace nuko
