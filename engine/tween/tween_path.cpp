/*
 * Turns the stored offsets of a path into points: awake() fixes the anchor, localPoints() adds it
 * to each node, and worldPoints() carries the results through the parent's transform. Without a
 * parent, the local points already are the world points. The free functions look a path up by name
 * and reduce loop text to a known spelling.
 */
#include "engine/tween/tween_path.h"

#include "engine/core/object.h"
#include "engine/tween/tween_system.h"

namespace eng {

ENG_REGISTER(TweenPath);

void TweenPath::awake() {
    anchor_ = object().localPosition();
    anchored_ = true;
}

Vec3 TweenPath::anchor() const { return anchored_ ? anchor_ : object().localPosition(); }

std::vector<Vec3> TweenPath::localPoints() const {
    const Vec3 base = anchor();
    std::vector<Vec3> out;
    out.reserve(nodes.size());
    for (const Vec3& n : nodes) out.push_back(base + n);
    return out;
}

std::vector<Vec3> TweenPath::worldPoints() const {
    std::vector<Vec3> out = localPoints();
    if (const Object* parent = object().parent())
        for (Vec3& p : out) p = parent->transformPoint(p);
    return out;
}

const TweenPath* findPath(const Object& o, std::string_view name) {
    for (const TweenPath* p : o.getAll<TweenPath>())
        if (name.empty() || p->pathName == name) return p;
    return nullptr;
}

std::string loopOrOnce(std::string_view name) {
    // "none" and unknown text both end up as None.
    switch (parseLoop(name).value_or(LoopType::None)) {
        case LoopType::PingPong: return "pingPong";
        case LoopType::Loop: return "loop";
        case LoopType::None: break;
    }
    return "none";
}

}  // namespace eng
