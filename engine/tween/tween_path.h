#pragma once
// A named path: a list of points drawn for an object in the scene data, for the object to be
// tweened along (moveAlongPath). An object may carry several, told apart by name.
//
//     {"type": "TweenPath", "pathName": "Vuelo", "nodes": [[0, 0], [-8, 4], [-16, 0]]}
//
//     if (const eng::TweenPath* p = eng::findPath(object(), "Vuelo"))
//         eng::moveAlongPath(object(), p->worldPoints(), true, {.time = 6, .easing = "linear"});
//
// Nodes are offsets from where the object stood when it woke (its anchor), in its parent's
// space (the world's for an object without a parent). So a path travels with its object when
// the object is placed elsewhere in a scene or copied from a template, and it stays put while
// the object moves along it: asking for the same path tween again, however far the object has
// come, asks for the same points (an identical request, ignored while the tween runs).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/serialize.h"

namespace eng {

class TweenPath : public Component {
public:
    std::string pathName;
    std::vector<Vec3> nodes;

    void awake() override;

    // The object's local position when it woke; its local position now until then.
    Vec3 anchor() const;
    // The points in the parent's space (for tweens with .local) and in world space.
    std::vector<Vec3> localPoints() const;
    std::vector<Vec3> worldPoints() const;

    ENG_FIELDS(TweenPath, pathName, nodes)

private:
    Vec3 anchor_{};
    bool anchored_ = false;
};

// The object's path of that exact name; an empty name means the object's first path. Null when
// there is none.
const TweenPath* findPath(const Object& o, std::string_view name = {});

// A loop name for a tween: the loop names the tween system knows stand as they are, any other
// text means "none" (a path that plays once), without a message. For scene fields whose
// play-once value is a word of their own ("Default", "nothing").
std::string loopOrOnce(std::string_view name);

}  // namespace eng
