#pragma once
// Reaching behaviours of other parts of the game (the weapon controller, the bosses and their
// gadgets) through the class registry: by class name, by a field or a method they register.
// A call made this way works as soon as the behaviour exists and registers that name, and is
// skipped while it does not; nothing here fakes a result.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace nuko {

// The first live behaviour of that registered class on the object; null when none.
eng::Component* behaviourNamed(const eng::Object& o, std::string_view className);
// Every live behaviour of that registered class on active objects, in creation order of the
// objects. Scans the scene: meant for rare moments (a revive), never per frame.
std::vector<eng::Component*> behavioursNamed(eng::World& world, std::string_view className);
// The first live behaviour on the object whose class registers that field (or method).
eng::Component* behaviourWithField(const eng::Object& o, std::string_view field);
eng::Component* behaviourWithMethod(const eng::Object& o, std::string_view method);

// Writes one registered field, keeping every other field as it is. False (and nothing written)
// when the class has no such field or the value does not fit it (reported once).
bool setFieldByName(eng::Component& c, std::string_view field, const eng::Json& value);
// The value of a registered field as JSON; null when the class has no such field.
eng::Json fieldByName(const eng::Component& c, std::string_view field);
// Calls a method the behaviour's class registers by name. False when it has none.
bool callByName(eng::Component& c, std::string_view method, const eng::Json& arg = {});

}  // namespace nuko
