/*
 * Holds, per class name, the scene lookups and successor fields that static initialisers register
 * before main. Queries only read these tables.
 */
#include "game/shared/SceneContract.h"

namespace nuko {

SceneContract& SceneContract::instance() {
    // Built on first use, so registrations from other translation units work whatever their
    // initialisation order.
    static SceneContract contract;
    return contract;
}

void SceneContract::addLookups(std::string_view className, std::vector<Lookup> lookups) {
    auto& list = lookups_[std::string(className)];
    // Repeated declarations for one class add up, duplicates included.
    list.insert(list.end(), lookups.begin(), lookups.end());
}

void SceneContract::addSuccessorField(std::string_view className, std::string_view field) {
    successors_[std::string(className)].push_back(std::string(field));
}

const std::vector<Lookup>& SceneContract::lookupsOf(std::string_view className) const {
    // Static, so the returned reference stays valid for an unregistered class.
    static const std::vector<Lookup> none;
    auto it = lookups_.find(className);
    return it == lookups_.end() ? none : it->second;
}

const std::vector<std::string>& SceneContract::successorFieldsOf(std::string_view className) const {
    static const std::vector<std::string> none;
    auto it = successors_.find(className);
    return it == successors_.end() ? none : it->second;
}

bool SceneContract::isSlotField(std::string_view field) {
    return field == "NivelGuardarDatos" || field == "NivelDatos" || field == "NivelPlaneta";
}

}  // namespace nuko
