/*
 * Moves a capsule controller through the solid colliders by collide and slide. move() hands the
 * displacement to the physics system, which first pushes the capsule out of colliders that are too
 * close, then casts it along the remaining motion, stops short of the nearest hit, tells the
 * object's components and slides on. The working transform is local, so it has to be written back
 * to the object and synced before hooks run, and read again afterwards. The result is a set of
 * flags saying on which sides the capsule was blocked.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_dynamic_tree.h>

#include "engine/core/world.h"
#include "engine/physics/collider_geometry.h"
#include "engine/physics/physics_system.h"

namespace eng {

// Built anew from the current fields on each call. The capsule stays upright and solid, and the z
// of center is dropped.
Collider::Shape CharacterController::shape() const {
    Shape s;
    s.kind = Shape::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = CapsuleDirection::Vertical;
    s.offset = center.xy();
    s.trigger = false;
    return s;
}

std::uint8_t CharacterController::move(Vec3 displacement) {
    if (!isRegistered()) {
        world().warn("CharacterController.move on \"" + object().name() + "\", which is disabled or inactive: it does not move");
        return CollisionNone;
    }
    return world().system<PhysicsSystem>().moveController(*this, displacement);
}

ENG_REGISTER(CharacterController);

namespace {

// Returning true keeps the tree query going. Ids are gathered first and examined after the query
// has ended.
struct Collect {
    std::vector<int>* out;
    bool QueryCallback(int32 id) {
        out->push_back(id);
        return true;
    }
};

// Bounds the transformed core points, then grows by the rounding radius plus `extra`. It starts
// from vertex 0, so the proxy needs at least one point.
b2AABB capsuleBox(const b2DistanceProxy& p, const b2Transform& xf, float extra) {
    b2Vec2 lo = b2Mul(xf, p.m_vertices[0]), hi = lo;
    for (int i = 1; i < p.m_count; ++i) {
        b2Vec2 w = b2Mul(xf, p.m_vertices[i]);
        lo = b2Min(lo, w);
        hi = b2Max(hi, w);
    }
    b2Vec2 r(p.m_radius + extra, p.m_radius + extra);
    return {lo - r, hi + r};
}

b2AABB unionOf(const b2AABB& a, const b2AABB& b) {
    b2AABB u;
    u.Combine(a, b);
    return u;
}

}  // namespace

// Collide and slide: cast the capsule along what is left of the move, stop a skin short of
// the first solid it meets, report it, and carry on along that surface.
std::uint8_t PhysicsSystem::moveController(CharacterController& cc, Vec3 displacement) {
    if (cc.sys_ != this) return CollisionNone;
    Object& self = cc.object();
    // A hook may end this controller's object (a scene load); keep both readable until done.
    auto keepObject = self.weak_from_this().lock();
    auto keepController = cc.weak_from_this().lock();
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y)) {
        warnOnce(cc, "move was given a displacement that is not a finite number; it does not move");
        return CollisionNone;
    }
    // Brings the colliders up to date before built_ and the geometry below are read.
    syncAll();
    if (!cc.built_) return CollisionNone;
    float skin = cc.skinWidth;
    if (!std::isfinite(skin) || skin <= 0) {
        warnOnce(cc, "skinWidth must be a positive number; using 0.01");
        skin = 0.01f;
    }
    const Vec3 start = self.position();
    b2Transform xf = cc.geo_->xf_;
    b2DistanceProxy castShape = cc.geo_->proxyShape_;
    castShape.m_radius += b2_polygonRadius;  // Box2D's cast stops that much inside; make it stop at the surface

    // Asked again after hooks have run, since a hook can change the answer for a collider that was
    // hit.
    auto blocks = [&](Collider* c) {
        return c && c != &cc && c->sys_ == this && c->built_ && !c->shape().trigger && &c->object() != &self &&
               !c->object().isDescendantOf(self) && !ignored(cc, *c);
    };
    // Kept buffers, leased so that a hook that moves another controller gets its own.
    auto idLease = idScratch_.lease();
    std::vector<int>& ids = *idLease;
    auto gather = [&](const b2AABB& box) {
        ids.clear();
        Collect collect{&ids};
        tree_->Query(&collect, box);
    };

    // Step out of anything that has come closer than the skin (a platform moving into us).
    for (int pass = 0; pass < 2; ++pass) {
        gather(capsuleBox(cc.geo_->proxyShape_, xf, skin));
        bool pushed = false;
        for (int id : ids) {
            auto* c = static_cast<Collider*>(tree_->GetUserData(id));
            if (!blocks(c)) continue;
            b2DistanceInput in;
            in.proxyA = c->geo_->proxyShape_;
            in.proxyB = cc.geo_->proxyShape_;
            in.transformA = c->geo_->xf_;
            in.transformB = xf;
            // Measures between the cores without their radii, so the two points still give a push
            // direction when the rounded surfaces overlap. The radii are taken off below, and gap
            // may be negative.
            in.useRadii = false;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            if (out.distance <= 1e-6f) continue;  // cores overlap: no way out to tell
            float gap = out.distance - c->geo_->proxyShape_.m_radius - cc.geo_->proxyShape_.m_radius;
            // Half a skin of slack keeps a capsule resting near skin distance from being nudged on
            // each move. With skin 0.01, a gap of 0.006 is left alone, while 0.004 is pushed out
            // by 0.006.
            if (gap >= 0.5f * skin) continue;
            b2Vec2 n = (out.pointB - out.pointA);
            n *= 1.f / out.distance;
            xf.p += std::min(skin - gap, cc.radius_) * n;
            pushed = true;
        }
        // The second pass handles a push that brought the capsule too close to something else.
        if (!pushed) break;
    }

    b2Vec2 rem(displacement.x, displacement.y);
    std::uint8_t flags = CollisionNone;
    auto reportedLease = reportedScratch_.lease();
    std::vector<const Collider*>& reported = *reportedLease;
    b2Vec2 prevNormal(0, 0);
    bool havePrev = false;
    for (int iter = 0; iter < 8 && rem.LengthSquared() > 1e-12f; ++iter) {
        float len = rem.Length();
        b2Vec2 dir = (1.f / len) * rem;
        // Looks a skin further than the move, so that a surface just past its end still stops the
        // capsule short.
        float castLen = len + skin;
        b2Vec2 t = castLen * dir;
        b2Transform end(xf.p + t, xf.q);
        // The union of the start and end boxes encloses the whole straight sweep.
        gather(unionOf(capsuleBox(cc.geo_->proxyShape_, xf, skin), capsuleBox(cc.geo_->proxyShape_, end, skin)));
        Collider* best = nullptr;
        float bestDist = castLen;
        b2ShapeCastOutput bestOut;
        bestOut.point.SetZero();
        bestOut.normal.SetZero();
        bestOut.lambda = 1;
        bestOut.iterations = 0;
        for (int id : ids) {
            auto* c = static_cast<Collider*>(tree_->GetUserData(id));
            if (!blocks(c)) continue;
            b2ShapeCastInput in;
            in.proxyA = c->geo_->proxyShape_;
            in.proxyB = castShape;
            in.transformA = c->geo_->xf_;
            in.transformB = xf;
            in.translationB = t;
            b2ShapeCastOutput out;
            if (!b2ShapeCast(&out, &in)) continue;
            if (b2Dot(out.normal, dir) > -1e-3f) continue;  // moving along or away from it
            float dist = out.lambda * castLen;
            // Equal distances go to the lower uid_, so the choice doesn't depend on the order in
            // which the tree returns ids.
            if (dist < bestDist || (dist == bestDist && best && c->uid_ < best->uid_)) {
                best = c;
                bestDist = dist;
                bestOut = out;
            }
        }
        if (!best) {
            xf.p += rem;
            rem.SetZero();
            break;
        }
        b2Vec2 n = bestOut.normal;
        // Keeping a skin of clearance along the normal takes skin / facing along the path: with
        // skin 0.01 and facing 0.5, that is 0.02. The floor of 0.2 limits the setback on grazing
        // hits to five skins.
        float facing = std::max(-b2Dot(dir, n), 0.2f);
        // The clamp to 0 keeps a capsule already within the skin from being moved backwards. Head
        // on, with len 1, skin 0.01 and a hit at 0.51, it travels 0.5 and has 0.5 left.
        float travel = std::clamp(bestDist - skin / facing, 0.f, len);
        xf.p += travel * dir;
        rem -= travel * dir;

        // A collider is reported once per move, even if later iterations meet it again.
        if (std::find(reported.begin(), reported.end(), best) == reported.end()) {
            reported.push_back(best);
            ++stats_.controllerHits;
            // The hook may move things, switch the collider to a trigger or take it away.
            self.setPosition({xf.p.x, xf.p.y, start.z});
            syncCollider(cc);
            ControllerHit hit;
            hit.controller = &cc;
            hit.collider = best;
            hit.point = {bestOut.point.x, bestOut.point.y, start.z};
            hit.normal = {n.x, n.y, 0};
            hit.moveDirection = Vec3(Vec2(displacement.x, displacement.y).normalized());
            hit.moveLength = Vec2(displacement.x, displacement.y).length();
            // Copied before the hooks run, because `best` may be gone afterwards. Comparing the
            // slot's registration with this one tells whether it still exists without touching the
            // pointer.
            std::uint32_t reg = best->reg_;
            int slot = best->slot_;
            // Indexed, with the size read each time, because a hook may add or remove components.
            for (std::size_t k = 0; k < self.components().size(); ++k) {
                if (!self.activeInHierarchy() || cc.sys_ != this) break;
                Component* comp = self.components()[k].get();
                if (comp->isDestroyed()) continue;
                comp->onControllerHit(hit);
                if (slot < 0 || std::size_t(slot) >= slotReg_.size() || slotReg_[slot] != reg) break;
            }
            // The controller itself was taken out, so the move ends here with the flags gathered
            // before this hit.
            if (cc.sys_ != this || !self.activeInHierarchy()) {
                cc.flags_ = flags;
                Vec3 now = self.position();
                cc.lastMotion_ = now - start;
                return flags;
            }
            xf.p = cc.geo_->xf_.p;  // a hook may have moved the controller
            bool stillThere = slot >= 0 && std::size_t(slot) < slotReg_.size() && slotReg_[slot] == reg;
            // The existence test comes first, so blocks() isn't given a dead pointer. Continuing
            // leaves rem unprojected and sets no flag for this hit.
            if (!stillThere || !blocks(best)) continue;  // passes through from now on
        }

        // The normal's y is the cosine of the slope, so surfaces less than 60 degrees from level
        // count as ground.
        if (n.y > 0.5f) flags |= CollisionBelow;
        else if (n.y < -0.5f) flags |= CollisionAbove;
        else flags |= CollisionSides;
        // Removes the part of the motion that goes into the surface: (1, -1) on a floor with
        // normal (0, 1) becomes (1, 0).
        rem -= b2Dot(rem, n) * n;
        // Pinched between two surfaces: in the plane there is no way left along both.
        if (havePrev && b2Dot(rem, prevNormal) < -1e-6f) rem.SetZero();
        prevNormal = n;
        havePrev = true;
    }
    self.setPosition({xf.p.x, xf.p.y, start.z});
    syncCollider(cc);
    cc.flags_ = flags;
    // Measured from the starting position, so it includes the initial push out and any shift made
    // by hooks, not just the requested displacement.
    cc.lastMotion_ = self.position() - start;
    return flags;
}

}  // namespace eng
