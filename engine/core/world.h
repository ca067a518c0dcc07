#pragma once
// The world: every object of the running scene and of those kept across loads, the frame loop,
// time, routines, timers, scene loading and the engine's systems.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/frame_stats.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/refs.h"

namespace eng {

class World;
class AssetLibrary;
struct SceneData;

// An engine part that takes its turn at fixed points of the frame (physics, tweens,
// visibility, rendering, audio, input). Systems are created on first use by World::system<S>().
class System {
public:
    virtual ~System() = default;
    virtual void beginFrame(World&) {}                      // 1: input is sampled
    virtual void fixedStep(World&, float /*dt*/) {}         // 2: after FixedUpdate, each step
    virtual void afterRoutines(World&) {}                   // 5: tweens advance
    virtual void afterLateUpdate(World&) {}                 // 7: visibility
    virtual void endFrame(World&) {}                        // 8: after destroys and loads
    virtual void render(World&) {}                          // 9
    virtual void sceneUnloading(World&) {}                  // before a scene's objects go
    virtual void objectDeactivated(World&, Object&) {}      // it went inactive in the hierarchy
};

// Reusable buffers for walks that must not see their list change under them (a hook may add,
// remove or reorder what is being walked). Each nested walk takes the next buffer down the
// stack, so a hook that starts another walk of the same kind gets a buffer of its own; a buffer
// keeps its capacity when it is handed back, so steady frames do not touch the heap.
template <class T> class ScratchStack {
public:
    class Lease {
    public:
        explicit Lease(ScratchStack& s) : stack_(&s), items_(&s.take()) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { stack_->giveBack(); }
        std::vector<T>& operator*() const { return *items_; }
        std::vector<T>* operator->() const { return items_; }

    private:
        ScratchStack* stack_;
        std::vector<T>* items_;
    };
    Lease lease() { return Lease(*this); }
    // At least `levels` buffers of at least `capacity` each, ready before the first walk needs them.
    void reserve(std::size_t levels, std::size_t capacity) {
        while (levels_.size() < levels) levels_.push_back(std::make_unique<std::vector<T>>());
        for (auto& l : levels_) l->reserve(capacity);
    }

private:
    std::vector<T>& take() {
        if (depth_ == levels_.size()) levels_.push_back(std::make_unique<std::vector<T>>());
        return *levels_[depth_++];
    }
    // Emptied on return: a buffer must not keep what it held alive.
    void giveBack() { levels_[--depth_]->clear(); }

    std::vector<std::unique_ptr<std::vector<T>>> levels_;  // boxed: a nested take may grow the list
    std::size_t depth_ = 0;
};

struct SceneRecord {
    int buildIndex = -1;
    std::string name;
    std::uint64_t frame = 0;
};

struct BuildEntry {
    std::string name;  // scene name
    std::string file;  // relative to the content root
};

// A scene being read in the background; it replaces the running scene at the end of the
// first frame after reading is done (while allowActivation is set).
class AsyncSceneLoad {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.f : (ready_ ? 0.9f : 0.f); }
    bool allowActivation = true;
    int buildIndex() const { return buildIndex_; }

private:
    friend class World;
    int buildIndex_ = -1;
    bool ready_ = false;
    bool done_ = false;
};

class World {
public:
    // contentRoot holds build.json, scenes/, templates/ and resources/.
    explicit World(std::string contentRoot = defaultContentRoot(), std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static std::string defaultContentRoot();
    const std::string& contentRoot() const { return contentRoot_; }
    AssetLibrary& assets() { return *assets_; }

    // ---- objects
    // A new empty object, active, with no components.
    Object* createObject(std::string name, Object* parent = nullptr);
    // A copy of a template (named as the template + "(Clone)"). Awake and OnEnable run inside.
    // A destroyed copy is kept (up to kSparesPerTemplate of each template) and made again, the
    // next time one is asked for, into the same state as a fresh build from the template: its
    // objects and components are copied from a model of the template built once, not read
    // from the template's JSON again. It comes back as a new life: a new id, and references to
    // its earlier life read as missing. Copies whose make-up changed (components or children
    // added or removed), that someone else still holds, or that have a component whose class
    // cannot be copied, are not kept.
    Object* instantiate(const TemplateRef& t, Vec3 position, Vec3 euler = {}, Object* parent = nullptr);
    static constexpr std::size_t kSparesPerTemplate = 64;
    // A scene load prepares spare copies of every template its objects' fields name:
    // kPreparedPerUse for each field naming it, at most kPreparedMax.
    // A copy destroyed by a contact stays held until the next physics step, so a shooter
    // firing as fast as its shots die needs a few more than it has alive at once.
    static constexpr std::size_t kPreparedPerUse = 8;
    static constexpr std::size_t kPreparedMax = 32;
    // How many destroyed copies of the template wait to be made again.
    std::size_t spareCopies(const TemplateRef& t) const;
    // By template or resource name; nullptr (with a message) when there is none.
    Object* instantiate(std::string_view templateName, Vec3 position, Vec3 euler = {}, Object* parent = nullptr);
    // A copy of a live object's subtree; references inside the subtree point into the copy.
    // Copies of an original that has never run a hook (switched off since it was made: a pool's
    // master, a shot kept as a pattern) are kept when destroyed and made again, as copies of
    // templates are, from the original as it is then.
    Object* clone(const Object& original, Vec3 position, Vec3 euler = {}, Object* parent = nullptr);
    // How many destroyed copies of the original wait to be made again.
    std::size_t spareCopies(const Object& original) const;
    // Destroyed at the end of this frame, or after `delay` seconds of game time.
    void destroy(Object* o, double delay = 0);
    void destroy(Component* c);
    // The object (a root) and its subtree survive scene loads.
    void keepAcrossLoads(Object* o);

    Object* find(std::string_view name) const;  // first active object with that exact name
    Object* findIncludingInactive(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T> T* findOfType() const {
        auto it = byType_.find(typeid(T));
        if (it == byType_.end()) return nullptr;
        for (auto* c : it->second)
            if (c->object().activeInHierarchy()) return static_cast<T*>(c);
        return nullptr;
    }
    template <class T> std::vector<T*> findAllOfType() const {
        std::vector<T*> out;
        auto it = byType_.find(typeid(T));
        if (it != byType_.end())
            for (auto* c : it->second)
                if (c->object().activeInHierarchy()) out.push_back(static_cast<T*>(c));
        return out;
    }
    Object* objectById(std::uint64_t id) const;
    std::size_t objectCount() const { return objects_.size(); }
    // Components made so far in this world: it changes whenever one is added anywhere.
    std::uint64_t componentsMade() const { return nextComponentOrder_ - 1; }
    // Every object in creation order.
    std::vector<Object*> allObjects() const;
    // Hands over the watched objects (Object::watchTransform) whose transform changed since the
    // last call, each once, in the order they first changed; `into` is emptied first, and the
    // two lists trade buffers so that neither allocates in steady play.
    void takeMovedObjects(std::vector<Object*>& into);

    // ---- time
    double time() const { return time_; }
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime * (timeScale_ > 0 ? 1.f : 0.f) : deltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    // Asks the program to end after this frame (the game's Quit button); the run loop reads it.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    static constexpr float kFixedDeltaTime = 0.02f;
    bool inFixedStep() const { return inFixedStep_; }

    // ---- scenes
    const std::vector<BuildEntry>& buildList() const { return buildList_; }
    // Reads content/build.json; returns false (with lastError) when it is missing or bad.
    bool loadBuildList();
    int buildIndexOf(std::string_view sceneName) const;
    // Requests a load at the end of this frame. False when there is no such scene.
    bool loadScene(int buildIndex);
    bool loadScene(std::string_view nameOrFile);
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int buildIndex);
    // Loads at once (between frames). False, with lastError, when the scene is refused.
    bool loadSceneNow(int buildIndex);
    bool loadSceneNow(std::string_view nameOrFile);
    int sceneIndex() const { return sceneIndex_; }
    const std::string& sceneName() const { return sceneName_; }
    const std::vector<SceneRecord>& sceneHistory() const { return history_; }
    void addSceneLoadedListener(std::function<void(int, const std::string&)> f) { sceneListeners_.push_back(std::move(f)); }
    const std::string& lastError() const { return lastError_; }

    // ---- the frame
    void frame(float realDeltaTime);
    // What the last frame cost (engine/core/frame_stats.h).
    const FrameTimes& lastFrameTimes() const { return frameTimes_; }

    // ---- systems
    template <class S> S& system() {
        auto it = systems_.find(typeid(S));
        if (it != systems_.end()) return static_cast<S&>(*it->second);
        auto s = std::make_unique<S>(*this);
        S& ref = *s;
        systemOrder_.push_back(s.get());
        systems_.emplace(typeid(S), std::move(s));
        return ref;
    }
    template <class S> S* findSystem() const {
        auto it = systems_.find(typeid(S));
        return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    Random& random() { return random_; }

    // One line to stderr, kept for reports (messages repeat once only).
    void warn(const std::string& message);
    const std::vector<std::string>& warnings() const { return warnings_; }

    // ---- used by components and the loader
    RoutineHandle startRoutine(Component& owner, std::string_view name, Routine r);
    void stopRoutine(RoutineHandle h);
    void stopRoutines(const Component& owner, std::string_view name);
    void stopAllRoutines(const Component& owner);
    void invoke(Component& owner, std::string_view method, double delay, double period);
    void cancelInvoke(const Component& owner, std::string_view method);
    bool isInvoking(const Component& owner, std::string_view method) const;
    // An object created by the loader: not yet active, no hooks run.
    Object* createDetached(std::string name, Object* parent);
    // Runs Awake/OnEnable over a freshly built subtree.
    void activateNew(Object* root);
    // Removes a freshly built subtree without hooks (a refused load).
    void discard(Object* root);

private:
    friend class Object;
    friend class Component;
    struct RoutineEntry;
    struct TimerEntry;

    void queueMoved(Object* o);
    void forgetMoved(Object* o);
    void indexName(Object* o, const std::string& oldName, bool add);
    void indexTag(Object* o, const std::string& oldTag, bool add);
    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    void subtreeActivated(Object* root);
    void subtreeDeactivated(Object* root);
    void runStarts();
    void resumeRoutines(bool endOfFrame);
    bool resumeEntry(RoutineEntry& e);
    bool applyStopIf(RoutineEntry& e);
    void fireTimers();
    void processDestroys();
    void destroyNow(Object* o);
    struct Spares;
    Object* instantiateTemplate(const std::shared_ptr<const TemplateData>& t, Vec3 position, Vec3 euler, Object* parent);
    Spares* sparesFor(const std::shared_ptr<const TemplateData>& t);
    bool keepAsSpare(Object* root, const std::vector<Object*>& subtree);
    bool keepAsSpareOf(Spares& s, const std::vector<Object*>& subtree);
    Spares* cloneSparesFor(const Object& original);
    bool refreshCloneModel(Spares& s);
    Object* makeFromSpare(Spares& s, Vec3 position, Vec3 euler, Object* parent);
    void takeOutUnwoken(Object* o);
    void prepareSpares();
    void addSpareFromModel(Spares& s);
    void reserveForPlay();
    bool applySceneLoad(int buildIndex, const std::string& file, std::shared_ptr<SceneData> data);
    std::string sceneFileFor(int buildIndex) const;
    void compact();

    std::string contentRoot_;
    std::unique_ptr<AssetLibrary> assets_;
    std::uint64_t seed_;  // the run's; each scene load reseeds the random source from it
    Random random_;
    std::uint64_t nextObjectId_ = 1;
    std::uint64_t nextComponentOrder_ = 1;
    std::map<std::uint64_t, std::shared_ptr<Object>> objects_;
    // Names and tags, looked up by any text without copying it; an entry stays when its last
    // object leaves, so that the next object of that name or tag finds its list ready.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using TextIndex = std::unordered_map<std::string, std::vector<Object*>, TextHash, std::equal_to<>>;
    TextIndex byName_;
    TextIndex byTag_;
    std::unordered_map<std::type_index, std::vector<Component*>> byType_;
    std::vector<Component*> components_;  // creation order; null where destroyed
    std::vector<Component*> waitingStart_;  // not started yet, in creation order; null where destroyed
    std::vector<Object*> moved_;  // watched objects whose transform changed (takeMovedObjects)
    std::size_t deadComponents_ = 0;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::vector<std::unique_ptr<TimerEntry>> timers_;
    // Entries of ended routines and timers, kept for the next ones.
    std::vector<std::unique_ptr<RoutineEntry>> spareRoutines_;
    std::vector<std::unique_ptr<TimerEntry>> spareTimers_;
    // References, not bare weak pointers: an object kept as a spare copy and made again must not
    // be destroyed by what was asked of its earlier life.
    std::vector<ObjectRef> destroyQueue_, destroyWork_;  // the second trades buffers with the first
    std::vector<std::pair<ObjectRef, double>> delayedDestroys_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    // Templates' models and spare copies, by template; and the spare copies of live originals,
    // by original.
    std::unordered_map<const void*, std::unique_ptr<Spares>> spares_;

    std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
    std::vector<System*> systemOrder_;

    double time_ = 0, unscaledTime_ = 0, levelLoadTime_ = 0;
    bool quitRequested_ = false;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1, fixedAccumulator_ = 0;
    std::uint64_t frameCount_ = 0;
    FrameTimes frameTimes_;
    bool inFixedStep_ = false;

    std::vector<BuildEntry> buildList_;
    int sceneIndex_ = -1;
    std::string sceneName_;
    std::vector<SceneRecord> history_;
    std::vector<std::function<void(int, const std::string&)>> sceneListeners_;
    struct PendingLoad {
        int buildIndex = -1;
        std::string file;
        std::shared_ptr<SceneData> data;
        std::shared_ptr<AsyncSceneLoad> async;
        std::shared_ptr<void> worker;  // the background read
    };
    std::unique_ptr<PendingLoad> pendingLoad_;
    std::vector<PendingLoad> asyncLoads_;
    std::string lastError_;
    std::vector<std::string> warnings_;

    // Snapshots for activation, deactivation and messages (see ScratchStack).
    ScratchStack<std::shared_ptr<Component>> componentScratch_;
    ScratchStack<std::weak_ptr<Object>> weakObjectScratch_;
    ScratchStack<Object*> objectScratch_;
    ScratchStack<const Component*> ownerScratch_;
};

}  // namespace eng
