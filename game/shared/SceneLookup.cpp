#include "game/shared/SceneLookup.h"

#include "engine/render/text_label.h"

namespace nuko {

eng::TextLabel* findLabel(eng::World& world, std::string_view objectName) {
    return findOn<eng::TextLabel>(world, objectName);
}

}  // namespace nuko
