#pragma once
// The JSON report a run writes at exit (--report): scenes loaded, frames, time, audio plays,
// the whole save store and the watched objects.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class World;
class Object;
}  // namespace eng

namespace nukoapp {

nlohmann::json objectState(const eng::Object* o);
nlohmann::json buildReport(eng::World& world, const std::vector<std::string>& watch, long long frames, double realTime);
// False (with a message on stderr) when the file cannot be written.
bool writeReport(const std::string& file, const nlohmann::json& report);

}  // namespace nukoapp
