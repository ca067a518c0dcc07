// Small behaviours for the engine's sample scenes (content/scenes/sample.json).

#include "engine/core/registry.h"
#include "engine/core/serialize.h"
#include "engine/core/world.h"

namespace nukoapp {

// Moves its object at a constant velocity in world units per second of game time.
class SampleMover : public eng::Component {
public:
    eng::Vec3 velocity{1, 0, 0};
    void update() override { object().translate(velocity * world().deltaTime(), true); }
    ENG_FIELDS(SampleMover, velocity)
};

ENG_REGISTER(SampleMover);

}  // namespace nukoapp
