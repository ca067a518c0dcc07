/*
 * Runs timed changes of an object's position, rotation or scale, or of plain values handed to a
 * callback. A request fills an Entry in makeEntry(); start() then refuses it or enters it in
 * slots_, which holds one running tween per object id, kind and key, and in order_, the list to be
 * stepped. afterRoutines() advances the list, with step() turning time into eased progress and
 * apply() writing the result. Stopping a tween frees its slot at once but only marks the entry
 * dead; the sweep at the end of afterRoutines() takes it off order_ and may keep it for reuse.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

namespace eng {

// How an entry's goal is to be read. Several operations share one TweenKind and so one slot, which
// is why a moveBy replaces a running moveTo or path.
enum class TweenSystem::Op : int { MoveTo, MoveBy, Path, RotateTo, RotateBy, ScaleTo, ScaleBy, ScaleAdd, Value };

namespace {

using Values = std::array<float, 4>;

// Slack in seconds for summed frame times: a tween of 1 s that has reached 0.99999995 counts as
// finished instead of needing another frame.
constexpr double kTimeEpsilon = 1e-7;

// The unused fourth number is set to 0, so comparing two requests never meets a stray value.
Values toValues(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Vec3 toVec3(const Values& v) { return {v[0], v[1], v[2]}; }

bool finite(const Values& v) {
    return std::all_of(v.begin(), v.end(), [](float f) { return std::isfinite(f); });
}

// Only the first dims components count; this is the length that a tween given by speed has to
// cover.
float distance(const Values& a, const Values& b, int dims) {
    float sum = 0;
    for (int i = 0; i < dims; ++i) sum += (b[i] - a[i]) * (b[i] - a[i]);
    return std::sqrt(sum);
}

// Exactly a at 0 and exactly b at 1, so that a finished tween lands on its target.
Values mix(const Values& a, const Values& b, float t) {
    if (t == 0) return a;
    if (t == 1) return b;
    Values out{};
    // t may lie outside 0 to 1 with overshooting curves, and the line then carries on past a or b.
    for (int i = 0; i < 4; ++i) out[i] = a[i] + (b[i] - a[i]) * t;
    return out;
}

// The short way from one angle to another, in (-180, 180].
float shortTurn(float delta) {
    // fmod leaves a value between -360 and 360, so one correction is enough: 350 becomes -10, and
    // -180 becomes 180.
    delta = std::fmod(delta, 360.f);
    if (delta > 180) delta -= 360;
    if (delta <= -180) delta += 360;
    return delta;
}

// Drops separators and folds ASCII capitals, so "Ping-Pong" becomes "pingpong".
std::string normalizedWord(std::string_view name) {
    std::string out;
    for (char ch : name) {
        if (ch == ' ' || ch == '_' || ch == '-' || ch == '\t') continue;
        out.push_back(ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch);
    }
    return out;
}

// A centripetal Catmull-Rom curve through the points, sampled densely and walked by arc
// length, so that the object keeps an even pace whatever the spacing of the points.
class PathCurve {
public:
    // Made again for each tween that runs along a path, into the buffers of the last one; `pts`
    // is worked on in place.
    void build(std::vector<Vec3>& pts) {
        samples_.clear();
        cumulative_.clear();
        // Repeated points would give zero-length knot intervals.
        pts.erase(std::unique(pts.begin(), pts.end(), [](Vec3 a, Vec3 b) { return distance(a, b) < 1e-6f; }), pts.end());
        // Needs at least one point; moveAlongPath refuses an empty list before an entry is made.
        samples_.push_back(pts.front());
        cumulative_.push_back(0);
        // A single point, or several that were all repeats, leaves one sample and a length of 0,
        // which at() handles separately.
        if (pts.size() < 2) return;
        std::size_t n = pts.size();
        // The first and last segments need a neighbour beyond the end, so one is made by mirroring
        // the next point through the end point: for points at 0 and 4 the one before is at -4.
        auto at = [&](std::ptrdiff_t i) -> Vec3 {
            if (i < 0) return pts[0] * 2 - pts[1];
            if (i >= std::ptrdiff_t(n)) return pts[n - 1] * 2 - pts[n - 2];
            return pts[std::size_t(i)];
        };
        constexpr int kSamplesPerSegment = 24;
        for (std::size_t s = 0; s + 1 < n; ++s) {
            Vec3 p0 = at(std::ptrdiff_t(s) - 1), p1 = pts[s], p2 = pts[s + 1], p3 = at(std::ptrdiff_t(s) + 2);
            // The square root of the distance is what makes the curve centripetal: gaps of 4 and 9
            // give knot intervals of 2 and 3. The lower bound keeps the divisions below away from
            // zero.
            auto knot = [](Vec3 a, Vec3 b) { return std::max(std::sqrt(distance(a, b)), 1e-4f); };
            float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
            // Starts at 1 because sample 0 of a segment is the last sample of the one before, or
            // the first point.
            for (int k = 1; k <= kSamplesPerSegment; ++k) {
                // The last sample is the point itself, not a computed one, so the curve passes
                // through the given points without rounding error.
                Vec3 p = p2;
                if (k < kSamplesPerSegment) {
                    float t = t1 + (t2 - t1) * float(k) / kSamplesPerSegment;
                    // Three rounds of linear blending: neighbouring points into a1 to a3, those
                    // into b1 and b2, and those into p. Each weight pair adds up to 1.
                    Vec3 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
                    Vec3 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
                    Vec3 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
                    Vec3 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
                    Vec3 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
                    p = b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1));
                }
                // Must come before the push below, because samples_.back() still has to be the
                // previous sample.
                cumulative_.push_back(cumulative_.back() + distance(samples_.back(), p));
                samples_.push_back(p);
            }
        }
    }

    // Valid only after build(), as are start() and at(), since the vectors are empty until then.
    float length() const { return cumulative_.back(); }
    Vec3 start() const { return samples_.front(); }

    // The point at a fraction u of the length; past either end (an overshooting curve) the
    // path goes on straight along its end direction.
    Vec3 at(float u) const {
        std::size_t n = samples_.size();
        if (n < 2 || length() <= 0) return samples_.front();
        // The distance is negative here, so the point lies behind the start: with a length of 10
        // and u = -0.1 it is one unit back.
        if (u <= 0) return samples_[0] + (samples_[1] - samples_[0]).normalized() * (u * length());
        if (u >= 1) return samples_[n - 1] + (samples_[n - 1] - samples_[n - 2]).normalized() * ((u - 1) * length());
        float d = u * length();
        // Finds the first sample farther along than d. With cumulative lengths 0, 2, 5 and d = 3,
        // i is 2 and f is (3 - 2) / 3, a third of the way from sample 1 to sample 2.
        auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
        std::size_t i = std::size_t(it - cumulative_.begin());  // 1 <= i < n
        float seg = cumulative_[i] - cumulative_[i - 1];
        float f = seg > 0 ? (d - cumulative_[i - 1]) / seg : 0;
        return samples_[i - 1] + (samples_[i] - samples_[i - 1]) * f;
    }

private:
    // Parallel to cumulative_: cumulative_[i] is the distance along the samples from the start to
    // samples_[i].
    std::vector<Vec3> samples_;
    std::vector<float> cumulative_;
};

}  // namespace

// One tween: the request as made, then its progress. Entries are reused, so a new field also needs
// a line in reset(), or it carries over from an earlier tween. Shared ownership lets a Watch keep
// reading an entry after it has ended.
struct TweenSystem::Entry {
    std::weak_ptr<Object> object;
    // Compared with the object's current id before a step, so a pointer that still locks but now
    // carries another id is not animated by mistake.
    std::uint64_t objectId = 0;
    TweenKind kind = TweenKind::Move;
    // Empty for all kinds but Value, whose tweens on one object are told apart by it.
    std::string key;
    Op op = Op::MoveTo;

    // The request, as compared for identity.
    Values goal{};  // target, delta, angles, scale, factor or amount; `to` of a value tween
    Values from{};  // value tweens only
    // How many components count towards the distance when the duration comes from a speed.
    int dims = 3;
    std::vector<Vec3> points;
    // When true the path runs from where the object stands to the first point; when false the
    // object is put on the first point as the tween begins.
    bool toStartFirst = true;
    // A speed above 0 takes precedence over time.
    float time = 1, speed = 0, delay = 0;
    EaseType ease = EaseType::Linear;
    LoopType loop = LoopType::None;
    bool local = false, realTime = false;

    // At most one of the value callbacks is called in a step, and this one comes first.
    std::function<void(const Values&)> onValue;
    // The typed callbacks of tweenFloat, tweenVec2, tweenVec3 and tweenColor, kept as given: a
    // callback wrapped in onValue would not fit std::function's own room and go to the heap.
    std::function<void(float)> onFloat;
    std::function<void(Vec2)> onVec2;
    std::function<void(Vec3)> onVec3;
    std::function<void(Color)> onColor;
    std::function<void()> onComplete;
    std::string method;
    bool hasTarget = false;
    std::weak_ptr<Object> target;
    std::uint64_t targetId = 0;  // the life of the target it names
    JsonValue arg;  // shared with the request's options, not copied

    // Progress.
    bool begun = false, dead = false, forward = true;
    bool completed = false;  // ended by itself (not stopped, replaced or orphaned)
    // Kept in double so that whole numbers of frames add up to whole seconds.
    double delayLeft = 0, elapsed = 0, duration = 0;
    Values a{}, b{};  // start and end values, taken when the tween begins
    std::vector<Vec3> pathPoints;  // the curve's points: the start and `points`
    PathCurve path;

    // As a new entry, keeping what its buffers hold room for.
    void reset() {
        // pathPoints and path are not touched here, because begin() rebuilds both before a path
        // tween reads them.
        object.reset();
        objectId = 0;
        kind = TweenKind::Move;
        key.clear();
        op = Op::MoveTo;
        goal = {};
        from = {};
        dims = 3;
        points.clear();
        toStartFirst = true;
        time = 1;
        speed = 0;
        delay = 0;
        ease = EaseType::Linear;
        loop = LoopType::None;
        local = realTime = false;
        // All the callbacks must be cleared: apply() takes the first one set, so a leftover
        // onValue would hide the new tween's onFloat.
        onValue = nullptr;
        onFloat = nullptr;
        onVec2 = nullptr;
        onVec3 = nullptr;
        onColor = nullptr;
        onComplete = nullptr;
        method.clear();
        hasTarget = false;
        target.reset();
        targetId = 0;
        arg = JsonValue();
        begun = dead = false;
        forward = true;
        completed = false;
        delayLeft = elapsed = duration = 0;
        a = {};
        b = {};
    }

    // The key in slots_. It depends on objectId, kind and key, which must not change while the
    // entry is registered, or kill() would not find it.
    Slot slot() const { return {objectId, kind, key}; }
    // Exact comparison, with no tolerance. Delay, realTime and the completion settings are not
    // compared, so a request that differs only in those counts as the same one and is refused
    // while the first runs.
    bool sameRequest(const Entry& o) const {
        return op == o.op && goal == o.goal && from == o.from && dims == o.dims && points == o.points &&
               toStartFirst == o.toStartFirst && time == o.time && speed == o.speed && ease == o.ease &&
               loop == o.loop && local == o.local;
    }
};

// Empty text gives nullopt like unknown text, so the caller decides whether to warn.
std::optional<LoopType> parseLoop(std::string_view name) {
    std::string key = normalizedWord(name);
    if (key == "none") return LoopType::None;
    if (key == "pingpong") return LoopType::PingPong;
    if (key == "loop") return LoopType::Loop;
    return std::nullopt;
}

LoopType loopFromName(std::string_view name) { return parseLoop(name).value_or(LoopType::None); }

TweenSystem::TweenSystem(World& world) : world_(world) {
    // Entries and slot nodes for a busy scene's tweens at once, made up front: the first tweens
    // of a level (a wave's shots pulsing, a boss's flashes) take them instead of the heap.
    constexpr std::size_t kReady = 64;
    order_.reserve(2 * kReady);
    spareEntries_.reserve(2 * kReady);
    spareSlots_.reserve(2 * kReady);
    // A map node can only be had by extracting it from a map, so this temporary map serves to make
    // them. The index in the key is a placeholder that start() overwrites.
    std::map<Slot, std::shared_ptr<Entry>> made;
    for (std::size_t i = 0; i < kReady; ++i) {
        spareEntries_.push_back(std::make_shared<Entry>());
        spareSlots_.push_back(made.extract(made.emplace(Slot{i, TweenKind::Move, std::string()}, nullptr).first));
    }
}
TweenSystem::~TweenSystem() = default;

// Fills in what all requests share. The caller then sets goal and whatever else its operation
// needs, and hands the entry to start(), which does the registering.
std::shared_ptr<TweenSystem::Entry> TweenSystem::makeEntry(Object& o, Op op, TweenKind kind, std::string key, const TweenOptions& opts) {
    std::shared_ptr<Entry> e;
    if (spareEntries_.empty()) {
        e = std::make_shared<Entry>();
    } else {
        e = std::move(spareEntries_.back());
        spareEntries_.pop_back();
        e->reset();
    }
    // A weak reference, so a running tween does not keep its object alive.
    e->object = o.weak_from_this();
    e->objectId = o.id();
    e->kind = kind;
    // A key given for a move, rotation or scale is dropped, so these have one slot each per
    // object.
    e->key = kind == TweenKind::Value ? std::move(key) : std::string();
    e->op = op;

    // NaN, infinite and negative numbers become 0 with a warning, so the tween still runs: a time
    // of 0 means it finishes on its first step.
    auto seconds = [&](float v, const char* what) {
        if (std::isfinite(v) && v >= 0) return v;
        world_.warn(std::string("tween on ") + o.name() + ": " + what + " must be a finite number of at least 0; using 0");
        return 0.f;
    };
    e->time = seconds(opts.time, "time");
    e->speed = seconds(opts.speed, "speed");
    e->delay = seconds(opts.delay, "delay");

    // No easing given means the default, without a message; only an unknown name warns and falls
    // back to linear.
    if (opts.easing.empty()) {
        e->ease = easeFromName(kDefaultTweenEasing);
    } else if (auto ease = parseEase(opts.easing)) {
        e->ease = *ease;
    } else {
        world_.warn("unknown easing \"" + opts.easing + "\" (tween on " + o.name() + "); using linear");
        e->ease = EaseType::Linear;
    }
    if (auto loop = parseLoop(opts.loop)) {
        e->loop = *loop;
    } else {
        if (!opts.loop.empty()) world_.warn("unknown loop \"" + opts.loop + "\" (tween on " + o.name() + "); playing once");
        e->loop = LoopType::None;
    }
    e->local = opts.local;
    e->realTime = opts.realTime;
    e->onComplete = opts.onComplete;
    e->method = opts.onCompleteMethod;
    if (opts.onCompleteTarget) {
        // Kept apart from the weak pointer so that a target which has since gone is not taken for
        // "no target", which would send the message to the tweened object instead.
        e->hasTarget = true;
        e->target = opts.onCompleteTarget->weak_from_this();
        e->targetId = opts.onCompleteTarget->id();
    }
    e->arg = opts.onCompleteArg;
    e->delayLeft = e->delay;
    return e;
}

// Returns true only when a new tween was registered. A refusal leaves a tween already running in
// that slot untouched.
bool TweenSystem::start(Object& o, std::shared_ptr<Entry> e) {
    // A refused request's entry is kept for the next one (a behaviour may ask for the tween
    // that already runs every frame).
    auto refuse = [&] {
        // Reused only when this is the sole reference left.
        if (e.use_count() == 1) spareEntries_.push_back(std::move(e));
        return false;
    };
    if (!o.activeInHierarchy() || o.isDestroyed()) return refuse();
    // A NaN would otherwise spread into the object's transform, and since it is not equal to
    // itself, the same request repeated would look new each time.
    if (!finite(e->goal) || !finite(e->from) ||
        !std::all_of(e->points.begin(), e->points.end(), [](Vec3 p) { return finite(toValues(p)); })) {
        world_.warn("tween on " + o.name() + " refused: its target is not a finite number");
        return refuse();
    }
    Slot s = e->slot();
    auto it = slots_.find(s);
    if (it != slots_.end()) {
        if (it->second->sameRequest(*e)) return refuse();
        // The replaced tween is marked dead without being completed, and its completion callback
        // is not called for this. It is still in order_, where the loop skips it.
        it->second->dead = true;
        it->second = e;
    } else if (!spareSlots_.empty()) {
        // A node taken out of a map lets its key be changed, so the slot is registered without
        // allocating a new node.
        auto node = std::move(spareSlots_.back());
        spareSlots_.pop_back();
        node.key() = std::move(s);
        node.mapped() = e;
        slots_.insert(std::move(node));
    } else {
        slots_.emplace(std::move(s), e);
    }
    order_.push_back(e);
    // Without a delay the start values are taken now, at the request, and not at the next step.
    // With a delay, step() calls begin() once it has run out.
    if (e->delay <= 0) begin(*e, o);
    return true;
}

// Reads where the object is at this moment, so a delayed tween sets off from its position after
// the delay, and the relative operations add to that.
void TweenSystem::begin(Entry& e, Object& o) {
    e.begun = true;
    Vec3 pos = e.local ? o.localPosition() : o.position();
    Vec3 euler = e.local ? o.localEulerAngles() : o.eulerAngles();
    Vec3 scale = o.localScale();
    Vec3 goal = toVec3(e.goal);
    switch (e.op) {
        case Op::MoveTo: e.a = toValues(pos); e.b = e.goal; break;
        case Op::MoveBy: e.a = toValues(pos); e.b = toValues(pos + goal); break;
        case Op::Path: {
            e.pathPoints.clear();
            if (e.toStartFirst) e.pathPoints.push_back(pos);
            e.pathPoints.insert(e.pathPoints.end(), e.points.begin(), e.points.end());
            // build() removes repeated points from its argument, so it gets this working copy;
            // e.points must stay as requested for sameRequest().
            e.path.build(e.pathPoints);
            if (!e.toStartFirst) {
                if (e.local) o.setLocalPosition(e.path.start());
                else o.setPosition(e.path.start());
            }
            // A path is measured as one number from 0 to its length, so the speed calculation
            // below works on it with a single dimension.
            e.a = {0, 0, 0, 0};
            e.b = {e.path.length(), 0, 0, 0};
            break;
        }
        // With the object at 350 and a goal of 10, the difference of -340 becomes a turn of 20, so
        // a is -10 and b is 10.
        case Op::RotateTo:
            // Starts from an angle equal to the current one that lies the short way round
            // from the target, so that the tween ends on the target itself.
            e.a = toValues(goal - Vec3{shortTurn(goal.x - euler.x), shortTurn(goal.y - euler.y), shortTurn(goal.z - euler.z)});
            e.b = e.goal;
            break;
        // Not shortened: a delta of 720 makes two full turns.
        case Op::RotateBy: e.a = toValues(euler); e.b = toValues(euler + goal); break;
        case Op::ScaleTo: e.a = toValues(scale); e.b = e.goal; break;
        case Op::ScaleBy: e.a = toValues(scale); e.b = toValues({scale.x * goal.x, scale.y * goal.y, scale.z * goal.z}); break;
        case Op::ScaleAdd: e.a = toValues(scale); e.b = toValues(scale + goal); break;
        case Op::Value: e.a = e.from; e.b = e.goal; break;
    }
    e.duration = e.time;
    // A distance of 10 at speed 5 takes 2 seconds. If start and end are the same the duration is 0
    // and the tween ends on its first step.
    if (e.speed > 0) e.duration = distance(e.a, e.b, e.op == Op::Path ? 1 : e.dims) / e.speed;
}

// Writes the state for one eased progress, which may lie below 0 or above 1.
void TweenSystem::apply(Entry& e, Object& o, float eased) {
    if (e.op == Op::Path) {
        Vec3 p = e.path.at(eased);
        if (e.local) o.setLocalPosition(p);
        else o.setPosition(p);
        return;
    }
    Values v = mix(e.a, e.b, eased);
    switch (e.kind) {
        case TweenKind::Move:
            if (e.local) o.setLocalPosition(toVec3(v));
            else o.setPosition(toVec3(v));
            break;
        case TweenKind::Rotate:
            if (e.local) o.setLocalEulerAngles(toVec3(v));
            else o.setEulerAngles(toVec3(v));
            break;
        case TweenKind::Scale: o.setLocalScale(toVec3(v)); break;
        case TweenKind::Value:
            // The callback may stop this very tween, so step() looks at dead again after the final
            // apply().
            if (e.onValue) e.onValue(v);
            else if (e.onFloat) e.onFloat(v[0]);
            else if (e.onVec2) e.onVec2({v[0], v[1]});
            else if (e.onVec3) e.onVec3(toVec3(v));
            else if (e.onColor) e.onColor({v[0], v[1], v[2], v[3]});
            break;
    }
}

// Advances one tween by dt seconds. The caller must hold its own reference to the entry for the
// whole call, because callbacks run from here may stop or replace the tween.
void TweenSystem::step(const std::shared_ptr<Entry>& e, Object& o, float dt) {
    if (!e->begun) {
        e->delayLeft -= dt;
        if (e->delayLeft > kTimeEpsilon) return;
        double rest = std::max(0.0, -e->delayLeft);  // what is left of the frame after the delay
        // Must come before elapsed is set and used, since it works out the duration. The rest of
        // the frame counts towards the tween: with 0.01 s of delay left and a dt of 0.03, it
        // starts 0.02 s in.
        begin(*e, o);
        e->elapsed = rest;
    } else {
        e->elapsed += dt;
    }
    // More than one leg may end in a long frame; a hundred is plenty.
    for (int guard = 0; guard < 100; ++guard) {
        if (e->duration > 0 && e->elapsed < e->duration - kTimeEpsilon) {
            float p = float(e->elapsed / e->duration);
            // The way back feeds falling progress into the same curve, so it retraces the way out
            // in reverse, and an "in" curve then leaves its target fast.
            apply(*e, o, ease(e->ease, e->forward ? p : 1 - p));
            return;
        }
        // Goes to the exact end of the leg, whatever the time overshot. For Punch this is the
        // start value, as ease() gives 0 at both ends.
        apply(*e, o, ease(e->ease, e->forward ? 1.f : 0.f));
        if (e->dead) return;  // the value callback stopped it
        if (e->loop == LoopType::None) {
            // Set before the callbacks run, so a Watch asked from inside one already reports
            // completion.
            e->completed = true;
            kill(*e);  // first, so that the callbacks may start the next tween of this slot
            legEnded(e);
            return;
        }
        // Time beyond the end is carried into the next leg: 1.05 s into a 1 s leg, the next one
        // starts at 0.05 s. This keeps loops in step with the clock.
        e->elapsed = e->duration > 0 ? std::max(0.0, e->elapsed - e->duration) : 0;
        if (e->loop == LoopType::PingPong) e->forward = !e->forward;
        legEnded(e);
        // The callback may have stopped the tween. A leg without duration would take no time, so
        // such a loop runs once per frame instead of spinning here.
        if (e->dead || e->duration <= 0) return;
        // A Loop jumps back to its start, so going on at once would hide the end value. PingPong
        // needs no such stop, because its next leg begins where this one ended.
        if (e->loop == LoopType::Loop && e->elapsed <= kTimeEpsilon) return;  // the end shows for this frame
    }
}

// Runs when a leg is finished: once for a tween without a loop, and after each leg for Loop and
// PingPong. The function is called before the message is sent.
void TweenSystem::legEnded(const std::shared_ptr<Entry>& e) {
    if (e->onComplete) e->onComplete();
    if (e->method.empty()) return;
    // Locked only after onComplete has run, so a receiver destroyed by that function gets no
    // message.
    std::shared_ptr<Object> receiver = e->hasTarget ? e->target.lock() : e->object.lock();
    if (receiver && receiver->id() == (e->hasTarget ? e->targetId : e->objectId) && !receiver->isDestroyed())
        receiver->sendMessage(e->method, e->arg.get());
}

void TweenSystem::kill(Entry& e) {
    e.dead = true;
    auto it = slots_.find(e.slot());
    // The slot may already belong to a newer tween that replaced this one, so it is freed only if
    // it still points at this entry.
    if (it != slots_.end() && it->second.get() == &e) freeSlot(it);
}

// Takes the node out of the map for reuse, which makes `it` unusable there; a caller in a loop has
// to step past it first.
void TweenSystem::freeSlot(std::map<Slot, std::shared_ptr<Entry>>::iterator it) {
    auto node = slots_.extract(it);
    // A spare node must not hold on to the entry, or its use count would stay above 1 and it would
    // not be reused.
    node.mapped().reset();
    spareSlots_.push_back(std::move(node));
}

void TweenSystem::afterRoutines(World& world) {
    // Tweens requested from inside this loop (completion callbacks) take their first step
    // next frame.
    std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A copy, not a reference: a callback may start a tween, which grows order_ and can move
        // its elements.
        std::shared_ptr<Entry> e = order_[i];
        if (e->dead) continue;
        std::shared_ptr<Object> o = e->object.lock();
        // The object is gone, carries another id, or is switched off. The tween ends without its
        // completion callbacks.
        if (!o || o->id() != e->objectId || o->isDestroyed() || !o->activeInHierarchy()) {
            kill(*e);
            continue;
        }
        step(e, *o, e->realTime ? world.unscaledDeltaTime() : world.deltaTime());
    }
    // Ended entries leave the list; those nobody else holds (a watch) are kept for new tweens.
    std::size_t kept = 0;
    // Covers the whole list, including tweens added during the loop above. Live entries move down
    // in their old order, so tweens keep being stepped in the order they were requested.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (!order_[i]->dead) {
            if (kept != i) order_[kept] = std::move(order_[i]);
            ++kept;
        } else if (order_[i].use_count() == 1) {
            // A use count of 1 means that only order_ holds the entry. One still held by a Watch
            // is dropped from the list instead, and is freed when the last Watch lets go.
            spareEntries_.push_back(std::move(order_[i]));
        }
    }
    order_.resize(kept);
}

// Ends the object's tweens for good; they do not resume when it is activated again.
void TweenSystem::objectDeactivated(World&, Object& o) { stop(o); }

// ---- requests

bool TweenSystem::moveTo(Object& o, Vec3 target, const TweenOptions& opts) {
    auto e = makeEntry(o, Op::MoveTo, TweenKind::Move, {}, opts);
    e->goal = toValues(target);
    return start(o, std::move(e));
}

bool TweenSystem::moveBy(Object& o, Vec3 delta, const TweenOptions& opts) {
    // Stored as the delta, not the final position, so a repeated moveBy is recognised as the same
    // request although the object has moved meanwhile.
    auto e = makeEntry(o, Op::MoveBy, TweenKind::Move, {}, opts);
    e->goal = toValues(delta);
    return start(o, std::move(e));
}

bool TweenSystem::moveAlongPath(Object& o, const std::vector<Vec3>& points, bool moveToStartFirst, const TweenOptions& opts) {
    // Checked before an entry is taken, as building a curve needs a first point.
    if (points.empty()) {
        world_.warn("moveAlongPath on " + o.name() + " with no points; ignored");
        return false;
    }
    auto e = makeEntry(o, Op::Path, TweenKind::Move, {}, opts);
    e->points.assign(points.begin(), points.end());
    e->toStartFirst = moveToStartFirst;
    return start(o, std::move(e));
}

bool TweenSystem::rotateTo(Object& o, Vec3 euler, const TweenOptions& opts) {
    auto e = makeEntry(o, Op::RotateTo, TweenKind::Rotate, {}, opts);
    e->goal = toValues(euler);
    return start(o, std::move(e));
}

bool TweenSystem::rotateBy(Object& o, Vec3 euler, const TweenOptions& opts) {
    auto e = makeEntry(o, Op::RotateBy, TweenKind::Rotate, {}, opts);
    e->goal = toValues(euler);
    return start(o, std::move(e));
}

bool TweenSystem::scaleTo(Object& o, Vec3 scale, const TweenOptions& opts) {
    auto e = makeEntry(o, Op::ScaleTo, TweenKind::Scale, {}, opts);
    e->goal = toValues(scale);
    return start(o, std::move(e));
}

bool TweenSystem::scaleBy(Object& o, Vec3 factor, const TweenOptions& opts) {
    auto e = makeEntry(o, Op::ScaleBy, TweenKind::Scale, {}, opts);
    // A factor per axis, multiplied with the scale the object has when the tween begins; 1 leaves
    // an axis as it is.
    e->goal = toValues(factor);
    return start(o, std::move(e));
}

bool TweenSystem::scaleAdd(Object& o, Vec3 amount, const TweenOptions& opts) {
    auto e = makeEntry(o, Op::ScaleAdd, TweenKind::Scale, {}, opts);
    e->goal = toValues(amount);
    return start(o, std::move(e));
}

bool TweenSystem::valueTween(Object& owner, std::string key, int dims, Values from, Values to,
                             std::function<void(const Values&)> onValue, const TweenOptions& opts) {
    auto e = makeEntry(owner, Op::Value, TweenKind::Value, std::move(key), opts);
    // Tells how many of the four numbers matter for a tween given by speed; all four are still
    // blended and passed to the callback.
    e->dims = dims;
    e->from = from;
    e->goal = to;
    e->onValue = std::move(onValue);
    return start(owner, std::move(e));
}

bool TweenSystem::tweenFloat(Object& owner, std::string key, float from, float to, std::function<void(float)> onUpdate, const TweenOptions& opts) {
    auto e = makeEntry(owner, Op::Value, TweenKind::Value, std::move(key), opts);
    e->dims = 1;
    // The unused components are 0 at both ends, so they stay 0 and do not affect the comparison of
    // requests.
    e->from = {from, 0, 0, 0};
    e->goal = {to, 0, 0, 0};
    e->onFloat = std::move(onUpdate);
    return start(owner, std::move(e));
}

bool TweenSystem::tweenVec2(Object& owner, std::string key, Vec2 from, Vec2 to, std::function<void(Vec2)> onUpdate, const TweenOptions& opts) {
    auto e = makeEntry(owner, Op::Value, TweenKind::Value, std::move(key), opts);
    e->dims = 2;
    e->from = {from.x, from.y, 0, 0};
    e->goal = {to.x, to.y, 0, 0};
    e->onVec2 = std::move(onUpdate);
    return start(owner, std::move(e));
}

bool TweenSystem::tweenVec3(Object& owner, std::string key, Vec3 from, Vec3 to, std::function<void(Vec3)> onUpdate, const TweenOptions& opts) {
    auto e = makeEntry(owner, Op::Value, TweenKind::Value, std::move(key), opts);
    e->dims = 3;
    e->from = toValues(from);
    e->goal = toValues(to);
    e->onVec3 = std::move(onUpdate);
    return start(owner, std::move(e));
}

bool TweenSystem::tweenColor(Object& owner, std::string key, Color from, Color to, std::function<void(Color)> onUpdate, const TweenOptions& opts) {
    // All four channels count towards the distance, so with a speed set, a change of alpha alone
    // also takes time.
    auto e = makeEntry(owner, Op::Value, TweenKind::Value, std::move(key), opts);
    e->dims = 4;
    e->from = {from.r, from.g, from.b, from.a};
    e->goal = {to.r, to.g, to.b, to.a};
    e->onColor = std::move(onUpdate);
    return start(owner, std::move(e));
}

// ---- stopping and asking

void TweenSystem::stop(const Object& o) {
    // Slots are sorted by object id, then kind, then key, so those of one object lie together. The
    // search starts at the smallest possible slot, which requires Move to be the lowest TweenKind.
    auto it = slots_.lower_bound(Slot{o.id(), TweenKind::Move, std::string()});
    while (it != slots_.end() && std::get<0>(it->first) == o.id()) {
        it->second->dead = true;
        // The iterator moves on before its old position is extracted; the other way round it would
        // be stepped from a node no longer in the map.
        freeSlot(it++);
    }
}

void TweenSystem::stop(const Object& o, TweenKind kind, std::string_view key) {
    // An empty key stands for all value tweens of the object, not just for one whose key is empty.
    if (kind == TweenKind::Value && key.empty()) {
        auto it = slots_.lower_bound(Slot{o.id(), kind, std::string()});
        while (it != slots_.end() && std::get<0>(it->first) == o.id() && std::get<1>(it->first) == kind) {
            it->second->dead = true;
            freeSlot(it++);
        }
        return;
    }
    // The key is ignored for the other kinds, matching makeEntry(), which stores none for them.
    auto it = slots_.find(Slot{o.id(), kind, kind == TweenKind::Value ? std::string(key) : std::string()});
    if (it == slots_.end()) return;
    it->second->dead = true;
    freeSlot(it);
}

bool TweenSystem::isTweening(const Object& o) const {
    // The first slot at or after the object's smallest possible one is enough: if it belongs to
    // another object, this one has none.
    auto it = slots_.lower_bound(Slot{o.id(), TweenKind::Move, std::string()});
    return it != slots_.end() && std::get<0>(it->first) == o.id();
}

bool TweenSystem::isTweening(const Object& o, TweenKind kind, std::string_view key) const {
    if (kind == TweenKind::Value && key.empty()) {
        auto it = slots_.lower_bound(Slot{o.id(), kind, std::string()});
        return it != slots_.end() && std::get<0>(it->first) == o.id() && std::get<1>(it->first) == kind;
    }
    return slots_.count(Slot{o.id(), kind, kind == TweenKind::Value ? std::string(key) : std::string()}) > 0;
}

// ---- waiting on a tween

bool TweenSystem::Watch::running() const { return entry_ && !entry_->dead; }
// False for a tween that was stopped or replaced, and for a Watch that found none. Holding the
// entry also keeps it from being reused for another tween while it is watched.
bool TweenSystem::Watch::completed() const { return entry_ && entry_->completed; }

// Follows the tween running now, not the slot: one started there later is not seen. With an empty
// key and TweenKind::Value it takes the object's first value tween in key order.
TweenSystem::Watch TweenSystem::watch(const Object& o, TweenKind kind, std::string_view key) const {
    Watch w;
    if (kind == TweenKind::Value && key.empty()) {
        auto it = slots_.lower_bound(Slot{o.id(), kind, std::string()});
        if (it != slots_.end() && std::get<0>(it->first) == o.id() && std::get<1>(it->first) == kind) w.entry_ = it->second;
        return w;
    }
    auto it = slots_.find(Slot{o.id(), kind, kind == TweenKind::Value ? std::string(key) : std::string()});
    if (it != slots_.end()) w.entry_ = it->second;
    return w;
}

// If there is no tween system or no such tween, the Watch is empty and its running() is false from
// the start. Both functions hold a copy of the Watch, so the entry outlives this call.
detail::WaitAwaiter WaitForTween(const Object& o, TweenKind kind, std::string_view key) {
    TweenSystem::Watch w;
    if (auto* s = o.world().findSystem<TweenSystem>()) w = s->watch(o, kind, key);
    return WaitUntilAtEndOfFrame([w] { return !w.running(); }, [w] { return w.completed(); });
}

// ---- on the object's world

namespace {
// The requests below go to the tween system of the object's own world.
TweenSystem& tweens(Object& o) { return o.world().system<TweenSystem>(); }
}  // namespace

bool moveTo(Object& o, Vec3 target, const TweenOptions& opts) { return tweens(o).moveTo(o, target, opts); }
bool moveBy(Object& o, Vec3 delta, const TweenOptions& opts) { return tweens(o).moveBy(o, delta, opts); }
bool moveAlongPath(Object& o, const std::vector<Vec3>& points, bool moveToStartFirst, const TweenOptions& opts) {
    return tweens(o).moveAlongPath(o, points, moveToStartFirst, opts);
}
bool rotateTo(Object& o, Vec3 euler, const TweenOptions& opts) { return tweens(o).rotateTo(o, euler, opts); }
bool rotateBy(Object& o, Vec3 euler, const TweenOptions& opts) { return tweens(o).rotateBy(o, euler, opts); }
bool scaleTo(Object& o, Vec3 scale, const TweenOptions& opts) { return tweens(o).scaleTo(o, scale, opts); }
bool scaleBy(Object& o, Vec3 factor, const TweenOptions& opts) { return tweens(o).scaleBy(o, factor, opts); }
bool scaleAdd(Object& o, Vec3 amount, const TweenOptions& opts) { return tweens(o).scaleAdd(o, amount, opts); }
bool tweenFloat(Object& owner, std::string key, float from, float to, std::function<void(float)> onUpdate, const TweenOptions& opts) {
    return tweens(owner).tweenFloat(owner, std::move(key), from, to, std::move(onUpdate), opts);
}
bool tweenVec2(Object& owner, std::string key, Vec2 from, Vec2 to, std::function<void(Vec2)> onUpdate, const TweenOptions& opts) {
    return tweens(owner).tweenVec2(owner, std::move(key), from, to, std::move(onUpdate), opts);
}
bool tweenVec3(Object& owner, std::string key, Vec3 from, Vec3 to, std::function<void(Vec3)> onUpdate, const TweenOptions& opts) {
    return tweens(owner).tweenVec3(owner, std::move(key), from, to, std::move(onUpdate), opts);
}
bool tweenColor(Object& owner, std::string key, Color from, Color to, std::function<void(Color)> onUpdate, const TweenOptions& opts) {
    return tweens(owner).tweenColor(owner, std::move(key), from, to, std::move(onUpdate), opts);
}
void stopTweens(const Object& o) {
    // Stopping and asking use findSystem, where no system simply means no tweens.
    if (auto* s = o.world().findSystem<TweenSystem>()) s->stop(o);
}
void stopTween(const Object& o, TweenKind kind, std::string_view key) {
    if (auto* s = o.world().findSystem<TweenSystem>()) s->stop(o, kind, key);
}
bool isTweening(const Object& o) {
    auto* s = o.world().findSystem<TweenSystem>();
    return s && s->isTweening(o);
}
bool isTweening(const Object& o, TweenKind kind, std::string_view key) {
    auto* s = o.world().findSystem<TweenSystem>();
    return s && s->isTweening(o, kind, key);
}

}  // namespace eng
