#pragma once
// The save store as a service of the world: behaviours read and write it through
// `world.system<StoreSystem>().store()`. Until the game installs its store, a throwaway one
// serves (tests, tools).

#include <memory>

#include "engine/core/world.h"
#include "engine/store/save_store.h"

namespace eng {

class StoreSystem : public System {
public:
    explicit StoreSystem(World&) : store_(SaveStore::open(SaveStore::kMemoryPath).store) {}
    SaveStore& store() { return *store_; }
    void install(std::unique_ptr<SaveStore> s) { if (s) store_ = std::move(s); }

private:
    std::unique_ptr<SaveStore> store_;
};

}  // namespace eng
