#pragma once
// What the game keeps between runs: every key of the save store, its kind, its new-game value
// and the rules that every writer keeps. Behaviours never talk to the store directly; they make
// a SaveData on the spot and go through it:
//
//     SaveData save(world());
//     if (save.spend(precio)) ...
//     save.unlockLevel(NivelGuardarDatos + 1);
//
// Nothing is cached: every read goes to the store, every write lands in it before the call
// returns. The key table with kinds and new-game values is in docs/save-data.md.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/store/save_store.h"

namespace nuko {

// Level slots: the per-level arrays have one element per level, interlude or flight stage.
inline constexpr int kLevelSlots = 20;

// ---- keys, typed by the kind of value they hold

struct IntKey {
    std::string_view name;
};
struct StringKey {
    std::string_view name;
};
// Arrays carry their length and what a missing array reads as (its new-game value).
struct BoolArrayKey {
    std::string_view name;
    int length = kLevelSlots;
    bool firstTrue = false;        // element 0 is true after a new game
    bool firstAlwaysTrue = false;  // element 0 reads true whatever is stored
};
struct IntArrayKey {
    std::string_view name;
    int length = kLevelSlots;
};
struct StringArrayKey {
    std::string_view name;
    int length = kLevelSlots;
    std::string_view fill;  // every element after a new game
};

struct SaveKeys {
    // Per-level progress (arrays of kLevelSlots).
    static constexpr BoolArrayKey DatosBloqueo{"DatosBloqueo", kLevelSlots, true};
    static constexpr StringArrayKey DatosRanking{"DatosRanking", kLevelSlots, "SC"};
    static constexpr IntArrayKey DatosStardust{"DatosStardust", kLevelSlots};
    static constexpr BoolArrayKey DatosCorona{"DatosCorona", kLevelSlots};
    static constexpr BoolArrayKey DatosNivelCompletado{"DatosNivelCompletado", kLevelSlots};
    static constexpr BoolArrayKey DatosPlaneta{"DatosPlaneta", kLevelSlots, true, true};

    // Wallet, score and counters.
    static constexpr IntKey TotalStardusts{"TotalStardusts"};
    static constexpr IntKey PrimerosStardusts{"PrimerosStardusts"};
    static constexpr IntKey DatosScore{"DatosScore"};
    static constexpr IntKey ScoreAcumulado{"ScoreAcumulado"};
    static constexpr IntKey TotalEstrellas{"TotalEstrellas"};
    static constexpr IntKey EstrellasDaily{"EstrellasDaily"};
    static constexpr IntKey DobleValor{"DobleValor"};
    static constexpr IntKey TotalMeteoritos{"TotalMeteoritos"};
    static constexpr IntKey BitFinal{"BitFinal"};

    // Loadout.
    static constexpr StringKey ShopWeapon{"ShopWeapon"};
    static constexpr IntKey ShopBullet{"ShopBullet"};
    static constexpr StringKey TrajeNuko{"TrajeNuko"};
    static constexpr BoolArrayKey TrajeComprado{"TrajeComprado", 2};
    // Ours: a spare heart bought in the shop for the coming level (1), used up when it fills
    // the first heart lost (docs/shop.md).
    static constexpr IntKey ShopCorazon{"ShopCorazon"};

    // Flow, tutorials and one-time flags.
    static constexpr IntKey PrimeraVez{"PrimeraVez"};
    static constexpr IntKey Tutorial{"Tutorial"};
    static constexpr IntKey Tutorial2{"Tutorial2"};
    static constexpr IntKey IntroBoss01{"IntroBoss01"};
    static constexpr IntKey IntroBoss02{"IntroBoss02"};
    static constexpr IntKey IntroBoss03_01{"IntroBoss03_01"};
    static constexpr IntKey IntroBoss03_02{"IntroBoss03_02"};
    static constexpr IntKey IntroBoss03_03{"IntroBoss03_03"};
    static constexpr IntKey IntroBoss04{"IntroBoss04"};
    static constexpr IntKey IntroFinal01{"IntroFinal01"};
    static constexpr IntKey IntroFinal02{"IntroFinal02"};
    static constexpr IntKey EscenaIntro{"EscenaIntro"};
    static constexpr IntKey Started{"Started"};
    static constexpr IntKey Creditos{"Creditos"};
    static constexpr IntKey NukoInmune{"NukoInmune"};
    static constexpr IntKey NivelACargar{"NivelACargar"};
    static constexpr IntKey PrimeraVezIntro{"PrimeraVezIntro"};
    static constexpr StringKey NivelActual{"NivelActual"};
    static constexpr IntKey BalasAux{"BalasAux"};
    static constexpr IntKey RateApp{"RateApp"};

    // Daily gift.
    static constexpr StringKey StartDate{"StartDate"};
    static constexpr IntKey RegaloDaily{"RegaloDaily"};
    static constexpr IntKey ActivarDaily{"ActivarDaily"};
    static constexpr IntKey RegaloCompletado{"RegaloCompletado"};

    // Settings: 1 means muted.
    static constexpr IntKey SonidoOn{"SonidoOn"};

    // The settings screen (game/shared/Ajustes.h; docs/save-data.md). Every key starting with
    // kPrefijoAjustes is a setting, and a new game keeps it.
    static constexpr IntKey AjusteMusica{"AjusteMusica"};
    static constexpr IntKey AjusteEfectos{"AjusteEfectos"};
    static constexpr IntKey AjustePantallaCompleta{"AjustePantallaCompleta"};
    static constexpr IntKey AjusteVsync{"AjusteVsync"};
    static constexpr IntKey AjusteLimiteFps{"AjusteLimiteFps"};
    static constexpr IntKey AjusteFondo{"AjusteFondo"};
    static constexpr IntKey AjusteDestellos{"AjusteDestellos"};
    static constexpr IntKey AjusteTemblor{"AjusteTemblor"};
    static constexpr StringKey AjusteTeclaVolar{"AjusteTeclaVolar"};
    static constexpr StringKey AjusteTeclaDisparar{"AjusteTeclaDisparar"};
    static constexpr StringKey AjusteTeclaPausa{"AjusteTeclaPausa"};
    static constexpr StringKey AjusteBotonVolar{"AjusteBotonVolar"};
    static constexpr StringKey AjusteBotonDisparar{"AjusteBotonDisparar"};
    static constexpr StringKey AjusteBotonPausa{"AjusteBotonPausa"};
};
inline constexpr std::string_view kPrefijoAjustes = "Ajuste";
// The local leaderboard's keys ("MarcadorGC_TotalScore", game/services/Marcador.h): a new game
// keeps them too, as a platform's board outlives a new game of the app.
inline constexpr std::string_view kPrefijoMarcador = "Marcador";

// ---- the texts the store holds

// Classes of a run, worst to best; worth 0 to 3 stars.
struct Rankings {
    static constexpr std::string_view SC = "SC";  // no class yet
    static constexpr std::string_view B = "B";
    static constexpr std::string_view A = "A";
    static constexpr std::string_view APlus = "A+";
    static constexpr std::array<std::string_view, 4> ordered{SC, B, A, APlus};
};
// Stars of a class: "SC" 0, "B" 1, "A" 2, "A+" 3; -1 for a text that is no class.
int rankingStars(std::string_view ranking);

// Weapons bought in the shop, by weapon index 0 to 5.
inline constexpr std::array<std::string_view, 6> kWeaponNames{"none", "Triple", "Machine", "Spike", "FlameThrower", "Ball"};
// The weapon index of a stored name; a missing or unknown name counts as "none" (0).
int weaponIndex(std::string_view weaponName);
// The stored name of a weapon index; "none" out of range.
std::string_view weaponName(int index);

struct Suits {
    static constexpr std::string_view Normal = "Normal";
    static constexpr std::string_view Robot = "Robot";
    static constexpr std::string_view Mosca = "Mosca";
};

inline constexpr int kSeedStardusts = 1500;  // what a new wallet starts with
inline constexpr int kMaxMeteoritos = 200;   // "TotalMeteoritos" stops here
inline constexpr int kMaxBitFinal = 5;       // "BitFinal" stops here

// ---- who else takes part in a new game

// The behaviours that hold state outside the store plug in here: the accumulated-score holder
// clears its counter, the galaxy map re-checks its locks. A hook lives as long as the token
// its owner keeps; dropping the token (or destroying the owner) unplugs it.
enum class NewGameStep {
    ScoreReset,  // the accumulated score goes back to 0
    MapRefresh,  // the store holds the new-game values: re-read them
};

class NewGameHooks : public eng::System {
public:
    using Hook = std::function<void()>;
    using Token = std::shared_ptr<Hook>;

    explicit NewGameHooks(eng::World&) {}
    [[nodiscard]] Token add(NewGameStep step, Hook hook);
    // Calls the live hooks of a step in the order they were added.
    void run(NewGameStep step);

private:
    std::array<std::vector<std::weak_ptr<Hook>>, 2> hooks_;
};

// ---- the schema over a store

class SaveData {
public:
    // The world's store; the new game runs the world's hooks.
    explicit SaveData(eng::World& world);
    // A bare store (tools): no hooks.
    explicit SaveData(eng::SaveStore& store);

    eng::SaveStore& store() const { return *store_; }
    // Writes that belong together: everything `writes` writes lands in the store at once, or
    // nothing of it does (a refused write or a killed process keeps the old values whole).
    // False, with one warning, when the store refused it. `writes` is handed on by reference,
    // so a batch of a few writes in play (a score and its record) makes nothing on the heap.
    template <class F> bool batch(F&& writes) {
        return batchDe([&writes] { writes(); });
    }
    bool has(std::string_view key) const { return store_->hasKey(key); }
    template <class Key>
        requires requires(const Key& k) { std::string_view(k.name); }
    bool has(const Key& key) const { return store_->hasKey(key.name); }

    // Plain values: a missing integer reads 0, a missing string "".
    int get(IntKey key) const;
    void set(IntKey key, int value);
    std::string get(StringKey key) const;
    void set(StringKey key, std::string_view value);

    // Whole arrays, always key.length long: a missing array, or one of another kind or length,
    // reads as its new-game value. A write of another length is refused.
    std::vector<bool> get(const BoolArrayKey& key) const;
    std::vector<int> get(const IntArrayKey& key) const;
    std::vector<std::string> get(const StringArrayKey& key) const;
    void set(const BoolArrayKey& key, const std::vector<bool>& value);
    void set(const IntArrayKey& key, const std::vector<int>& value);
    void set(const StringArrayKey& key, const std::vector<std::string>& value);

    // One element: the whole array is read, one element changed and the whole array written
    // back. A slot outside the array reads as the new-game value and is never written.
    bool element(const BoolArrayKey& key, int slot) const;
    int element(const IntArrayKey& key, int slot) const;
    std::string element(const StringArrayKey& key, int slot) const;
    void setElement(const BoolArrayKey& key, int slot, bool value);
    void setElement(const IntArrayKey& key, int slot, int value);
    void setElement(const StringArrayKey& key, int slot, std::string_view value);

    // ---- progress
    bool levelUnlocked(int slot) const { return element(SaveKeys::DatosBloqueo, slot); }
    void unlockLevel(int slot) { setElement(SaveKeys::DatosBloqueo, slot, true); }
    // Planet 0 is always open.
    bool planetUnlocked(int slot) const { return element(SaveKeys::DatosPlaneta, slot); }
    void unlockPlanet(int slot) { setElement(SaveKeys::DatosPlaneta, slot, true); }
    std::string ranking(int slot) const { return element(SaveKeys::DatosRanking, slot); }
    // A level's class is only ever raised. Returns the stars gained (0 when the stored class
    // is kept; an unknown text is refused).
    int raiseRanking(int slot, std::string_view ranking);
    // A level's stardust keeps the best run. True when it was raised.
    bool raiseLevelStardust(int slot, int amount);
    // An integer that is only ever raised ("DatosScore"). True when it was raised.
    bool raise(IntKey key, int value);

    // ---- the wallet
    // The first stardust counter seeds it once: 1500 stardust more than it holds (stardust
    // collected before is kept), the normal suit, no suit bought; one batch. True when this call
    // seeded it.
    bool seedWallet();
    int wallet() const { return get(SaveKeys::TotalStardusts); }
    // Takes `amount` out of the wallet; refused (false, nothing taken) when the wallet would
    // drop below 0 or the amount is negative.
    bool spend(int amount);
    // One stardust collected: 1 more, or 2 while "DobleValor" is not 0.
    void collectStardust();

    // ---- capped counters
    // Adds 1 up to `cap` and never past it; returns the stored value.
    int countUpTo(IntKey key, int cap);
    int countMeteorito() { return countUpTo(SaveKeys::TotalMeteoritos, kMaxMeteoritos); }
    int countBitFinal() { return countUpTo(SaveKeys::BitFinal, kMaxBitFinal); }

    // ---- new game
    // Wipes the store and writes the new-game values, keeping the settings, the leaderboard and the sound setting `sonidoOn`
    // (the one read when the menu opened; 0 on the very first run). The accumulated-score
    // holder and the galaxy map are told through NewGameHooks. The wipe and every new value are
    // one batch: a process killed in the middle leaves the old store or the whole new one.
    void Borrar(int sonidoOn);

private:
    bool batchDe(const std::function<void()>& writes);
    void warn(const std::string& message) const;
    bool slotOk(std::string_view key, int length, int slot, bool writing) const;
    bool lengthOk(std::string_view key, int length, std::size_t size) const;

    eng::SaveStore* store_;
    eng::World* world_ = nullptr;
};

}  // namespace nuko
