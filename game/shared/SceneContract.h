#pragma once
// What a behaviour expects of the scene it is placed in, declared next to the behaviour so
// that `nuko check` can hold every scene of the build list to it:
//
//     NUKO_LOOKS_UP(ManejadorNiveles, byName(ObjectNames::GuiScore), byName(ObjectNames::GuiStardust));
//     NUKO_UNLOCKS_SUCCESSOR(Estadisticas, "NivelGuardarDatos");
//
// Only what the behaviour cannot do without belongs here; things it looks for and copes
// without (the timer label of a boss level, say) do not.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nuko {

struct Lookup {
    enum class By { Name, Tag };
    By by = By::Name;
    std::string text;
};
inline Lookup byName(std::string_view n) { return {Lookup::By::Name, std::string(n)}; }
inline Lookup byTag(std::string_view t) { return {Lookup::By::Tag, std::string(t)}; }

class SceneContract {
public:
    static SceneContract& instance();

    void addLookups(std::string_view className, std::vector<Lookup> lookups);
    // A field holding the level slot whose successor (slot + 1) the behaviour unlocks.
    void addSuccessorField(std::string_view className, std::string_view field);

    const std::vector<Lookup>& lookupsOf(std::string_view className) const;
    const std::vector<std::string>& successorFieldsOf(std::string_view className) const;

    // Fields that hold a level slot (0 to 19) or a planet slot, whatever the class.
    static bool isSlotField(std::string_view field);
    // The class whose presence makes a scene an on-foot level (it must hold 50 stardust), and
    // the class of the stardust pickups counted.
    static constexpr std::string_view kPlayerClass = "ControlNukoIphone";
    static constexpr std::string_view kStardustClass = "RecogerStardust";
    // A boss level (its hearts controller's IsBoss) is rated by time, not stardust.
    static constexpr std::string_view kHeartsClass = "DibujadorCorazones";
    static constexpr std::string_view kBossFlag = "IsBoss";
    static constexpr int kStardustPerLevel = 50;
    // A stand-in for a scene not made yet: listed as a warning, not a fault. Its text says what
    // the scene will be.
    static constexpr std::string_view kStandInClass = "EscenaProvisional";
    static constexpr std::string_view kStandInText = "Texto";

private:
    std::map<std::string, std::vector<Lookup>, std::less<>> lookups_;
    std::map<std::string, std::vector<std::string>, std::less<>> successors_;
};

#define NUKO_CONTRACT_CAT2(a, b) a##b
#define NUKO_CONTRACT_CAT(a, b) NUKO_CONTRACT_CAT2(a, b)
#define NUKO_LOOKS_UP(Type, ...)                                                                        \
    static const bool NUKO_CONTRACT_CAT(nukoLooksUp_##Type, __LINE__) = [] {                           \
        ::nuko::SceneContract::instance().addLookups(#Type, {__VA_ARGS__});                             \
        return true;                                                                                    \
    }()
#define NUKO_UNLOCKS_SUCCESSOR(Type, field)                                                             \
    static const bool NUKO_CONTRACT_CAT(nukoSuccessor_##Type, __LINE__) = [] {                         \
        ::nuko::SceneContract::instance().addSuccessorField(#Type, field);                              \
        return true;                                                                                    \
    }()

}  // namespace nuko
