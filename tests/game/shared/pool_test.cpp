// Object pools: handing out and taking back copies, the registry, and pools that outlive their
// scene and their world.

#include "game/shared/Breed.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/serialize.h"
#include "tests/engine/core/test_probe.h"

namespace nuko {

// Takes the pooled role and records what it saw; with `selfReturn` it gives itself back
// after that many seconds, as a death effect does.
class PoolTestProbe : public eng::Component, public Pooled {
public:
    float selfReturn = 0;
    int spawns = 0, unspawns = 0;
    std::shared_ptr<BreedPool> pool;
    eng::Vec3 placedAt{};
    bool activeAtSpawn = false, activeAtUnspawn = false, spareAtUnspawn = false;

    void OnSpawn(std::shared_ptr<BreedPool> pmp) override {
        ++spawns;
        pool = pmp;
        placedAt = object().position();
        activeAtSpawn = object().activeInHierarchy();
        if (selfReturn > 0) startRoutine("Volver", Volver());
    }
    void OnUnspawn() override {
        ++unspawns;
        activeAtUnspawn = object().activeSelf();
        spareAtUnspawn = pool && pool->GetAvailableCount() > 0;
    }
    eng::Routine Volver() {
        co_await eng::Seconds(selfReturn);
        pool->Unspawn(&object());
    }
    ENG_FIELDS(PoolTestProbe, selfReturn)
};
ENG_REGISTER(PoolTestProbe);

namespace {

PoolTestProbe* probeOf(eng::Object* o) { return o ? o->get<PoolTestProbe>() : nullptr; }

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.loadBuildList()) << world.lastError();
        ASSERT_TRUE(world.loadSceneNow(0)) << world.lastError();
        plantilla = makeTemplate(world, "Chispa");
        pool = Breed::Instance().Create("Chispas", plantilla);
    }
    // A scene object, switched off, that the pool copies.
    static eng::Object* makeTemplate(eng::World& w, const std::string& name) {
        eng::Object* t = w.createObject(name);
        t->add<PoolTestProbe>();
        t->setActive(false);
        return t;
    }
    void run(double seconds) {
        for (int i = 0, n = int(seconds / 0.02 + 0.5); i < n; ++i) world.frame(0.02f);
    }

    eng::World world{eng::test::fixtureContent()};
    eng::Object* plantilla = nullptr;
    std::shared_ptr<BreedPool> pool;
};

TEST_F(PoolTest, EmptyPoolCopiesOnEverySpawnAndKeepsTheCopies) {
    std::vector<eng::Object*> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool->Spawn({float(i), 2, 0}));
    EXPECT_EQ(std::set<eng::Object*>(out.begin(), out.end()).size(), 3u);
    for (auto* o : out) {
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name(), "Chispa(Clone)");
        EXPECT_TRUE(o->keptAcrossLoads());
        auto* p = probeOf(o);
        EXPECT_EQ(p->spawns, 1);
        EXPECT_EQ(p->pool, pool);
        EXPECT_TRUE(p->activeAtSpawn);  // placed and active before it hears of it
    }
    EXPECT_EQ(probeOf(out[2])->placedAt, eng::Vec3(2, 2, 0));
    EXPECT_EQ(pool->GetActiveCount(), 3);
    EXPECT_EQ(pool->GetAvailableCount(), 0);
    EXPECT_EQ(probeOf(plantilla)->spawns, 0);  // the template itself is never handed out

    for (auto* o : out) pool->Unspawn(o);
    EXPECT_EQ(pool->GetActiveCount(), 0);
    EXPECT_EQ(pool->GetAvailableCount(), 3);
    for (auto* o : out) EXPECT_FALSE(o->activeSelf());

    const auto objects = world.objectCount();
    std::set<eng::Object*> again;
    for (int i = 0; i < 3; ++i) again.insert(pool->Spawn({}));
    EXPECT_EQ(again, std::set<eng::Object*>(out.begin(), out.end()));
    EXPECT_EQ(world.objectCount(), objects);
}

TEST_F(PoolTest, MostRecentlyReturnedCopyIsHandedOutNext) {
    eng::Object* a = pool->Spawn({});
    eng::Object* b = pool->Spawn({});
    pool->Unspawn(b);
    pool->Unspawn(a);
    eng::Object* first = pool->Spawn({5, 6, 0}, {0, 0, 90});
    EXPECT_EQ(first, a);
    EXPECT_EQ(a->position(), eng::Vec3(5, 6, 0));
    EXPECT_EQ(a->eulerAngles(), eng::Vec3(0, 0, 90));
    EXPECT_EQ(probeOf(a)->placedAt, eng::Vec3(5, 6, 0));
    EXPECT_EQ(pool->Spawn({}), b);
}

TEST_F(PoolTest, ReturningTwiceKeepsOneSpareAndOneMessage) {
    eng::Object* a = pool->Spawn({});
    pool->Unspawn(a);
    pool->Unspawn(a);
    EXPECT_EQ(pool->GetAvailableCount(), 1);
    EXPECT_EQ(probeOf(a)->unspawns, 1);
    // The message comes once it is on the stack and before it is switched off.
    EXPECT_TRUE(probeOf(a)->spareAtUnspawn);
    EXPECT_TRUE(probeOf(a)->activeAtUnspawn);
    EXPECT_EQ(pool->Spawn({}), a);
    EXPECT_EQ(pool->GetAvailableCount(), 0);
}

TEST_F(PoolTest, EarlyReturnCancelsTheSelfReturnAndARespawnGetsAFreshOne) {
    probeOf(plantilla)->selfReturn = 0.8f;
    eng::Object* a = pool->Spawn({});
    run(0.5);
    pool->UnspawnAll();  // a scene start takes everything back
    EXPECT_FALSE(a->activeSelf());
    run(0.2);
    ASSERT_EQ(pool->Spawn({}), a);
    run(0.5);  // the first self-return would have fired by now
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(probeOf(a)->unspawns, 1);
    run(0.4);  // 0.9 s after the second spawn
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(probeOf(a)->unspawns, 2);
    EXPECT_EQ(pool->GetAvailableCount(), 1);
}

TEST_F(PoolTest, PreloadMakesOnlyWhatIsMissing) {
    pool->Preload(25);
    EXPECT_EQ(pool->GetAvailableCount(), 25);
    EXPECT_EQ(pool->GetActiveCount(), 0);
    // Each preloaded copy went through one whole spawn and return.
    std::vector<eng::Object*> copies;
    for (int i = 0; i < 25; ++i) copies.push_back(pool->Spawn({}));
    for (auto* o : copies) {
        EXPECT_EQ(probeOf(o)->spawns, 2);
        EXPECT_EQ(probeOf(o)->unspawns, 1);
        pool->Unspawn(o);
    }
    const auto objects = world.objectCount();
    for (int count : {20, 25, 0, -3}) {
        SCOPED_TRACE(count);
        pool->Preload(count);
        EXPECT_EQ(pool->GetAvailableCount(), 25);
        EXPECT_EQ(world.objectCount(), objects);
    }
    pool->Preload(26);
    EXPECT_EQ(pool->GetAvailableCount(), 26);
    EXPECT_EQ(pool->GetActiveCount(), 0);
}

TEST_F(PoolTest, UnspawnAllTakesBackOnlyCopiesSwitchedOnByThemselves) {
    eng::Object* off = pool->Spawn({});
    eng::Object* gone = pool->Spawn({});
    eng::Object* nested = pool->Spawn({});
    eng::Object* plain = pool->Spawn({});
    off->setActive(false);  // switched off by someone else, not returned
    world.destroy(gone);
    world.frame(0.02f);
    eng::Object* hidden = world.createObject("Oculto");
    nested->setParent(hidden);
    hidden->setActive(false);  // its own flag is still on

    pool->UnspawnAll();
    EXPECT_EQ(pool->GetAvailableCount(), 2);
    EXPECT_EQ(probeOf(off)->unspawns, 0);
    EXPECT_FALSE(nested->activeSelf());
    EXPECT_FALSE(plain->activeSelf());
    // The freshest return comes out first; the destroyed copy never does.
    EXPECT_EQ(pool->Spawn({}), plain);
    EXPECT_EQ(pool->Spawn({}), nested);
    EXPECT_NE(pool->Spawn({}), off);

    pool->Clear();
    EXPECT_EQ(pool->GetAvailableCount(), 0);
    EXPECT_EQ(pool->GetActiveCount(), 0);
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_NE(world.findIncludingInactive("Chispa(Clone)"), nullptr);  // copies stay in the world
}

TEST_F(PoolTest, RegistryGivesTheFirstPoolOfAnExactName) {
    eng::Object* other = world.createObject("SinMensajes");  // no receiver at all
    auto second = Breed::Instance().Create("Chispas", other);
    EXPECT_NE(second, pool);
    EXPECT_EQ(Breed::Instance().Get("Chispas"), pool);
    EXPECT_EQ(Breed::Instance().Get("chispas"), nullptr);
    EXPECT_EQ(Breed::Instance().Get("Chispas2"), nullptr);

    eng::Object* plainCopy = second->Spawn({});
    ASSERT_NE(plainCopy, nullptr);
    EXPECT_EQ(plainCopy->name(), "SinMensajes(Clone)");
    second->Unspawn(plainCopy);
    EXPECT_FALSE(plainCopy->activeSelf());

    // Removing a name clears every pool of it before dropping them.
    eng::Object* a = pool->Spawn({});
    auto keep = Breed::Instance().Create("Otra", other);
    Breed::Instance().Remove("Chispas");
    EXPECT_EQ(Breed::Instance().Get("Chispas"), nullptr);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->GetAvailableCount(), 0);
    EXPECT_EQ(Breed::Instance().Get("Otra"), keep);
    Breed::Instance().RemoveAll();
    EXPECT_EQ(Breed::Instance().Get("Otra"), nullptr);
}

TEST_F(PoolTest, LaterPoolsOfATakenNameThatNobodyHoldsAreLetGo) {
    // Each scene load registers its pools again; Get keeps giving the first, and the later ones,
    // empty and held by nobody, do not pile up in the registry.
    std::weak_ptr<BreedPool> dropped = Breed::Instance().Create("Chispas", plantilla);
    auto held = Breed::Instance().Create("Chispas", plantilla);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(Breed::Instance().Get("Chispas"), pool);
    // One that made copies, or that its owner still holds, stays registered (Remove clears it).
    eng::Object* copy = held->Spawn({});
    std::weak_ptr<BreedPool> used = held;
    held.reset();
    Breed::Instance().Create("Chispas", plantilla);
    ASSERT_FALSE(used.expired());
    Breed::Instance().Remove("Chispas");
    EXPECT_FALSE(copy->activeSelf());
}

TEST_F(PoolTest, PoolOutlivesTheSceneAndItsTemplate) {
    pool->Preload(3);
    eng::Object* busy = pool->Spawn({});
    eng::ObjectRef templateRef(plantilla);
    ASSERT_TRUE(world.loadSceneNow(1)) << world.lastError();
    EXPECT_FALSE(templateRef);  // the template went with its scene
    EXPECT_TRUE(busy->activeSelf());
    EXPECT_EQ(Breed::Instance().Get("Chispas"), pool);

    pool->UnspawnAll();
    EXPECT_EQ(pool->GetAvailableCount(), 3);
    // It still grows: the pool kept its own copy of the template.
    std::set<eng::Object*> out;
    for (int i = 0; i < 4; ++i) out.insert(pool->Spawn({}));
    out.erase(nullptr);
    EXPECT_EQ(out.size(), 4u);
    EXPECT_EQ(pool->GetActiveCount(), 4);
    for (auto* o : out) {
        EXPECT_EQ(o->name(), "Chispa(Clone)");
        ASSERT_NE(probeOf(o), nullptr);
        EXPECT_EQ(probeOf(o)->pool, pool);
    }
    ASSERT_NE(pool->GetObject(), nullptr);
    EXPECT_EQ(pool->GetObject()->name(), "Chispa");
    EXPECT_EQ(world.find("Chispa"), nullptr);  // that copy stays out of sight
}

TEST_F(PoolTest, TemplateGoneBeforeTheFirstCopyMeansNothingToSpawn) {
    eng::Object* t = world.createObject("Efimera");
    auto lost = Breed::Instance().Create("Perdida", t);
    world.destroy(t);
    world.frame(0.02f);
    EXPECT_EQ(lost->Spawn({}), nullptr);
    lost->Preload(5);
    EXPECT_EQ(lost->GetAvailableCount(), 0);
    EXPECT_EQ(lost->GetActiveCount(), 0);
    EXPECT_EQ(lost->GetObject(), nullptr);
    EXPECT_FALSE(world.warnings().empty());
}

TEST(PoolWorlds, RegistryNeverHandsOutObjectsOfAnotherWorld) {
    auto first = std::make_unique<eng::World>(eng::test::fixtureContent());
    eng::Object* t = first->createObject("Bala");
    auto old = Breed::Instance().Create("Balas", t);
    old->Preload(2);
    eng::Object* live = old->Spawn({});
    ASSERT_NE(live, nullptr);
    first.reset();

    // The world went: so did its pools, and a pool still held hands out nothing.
    EXPECT_EQ(Breed::Instance().Get("Balas"), nullptr);
    EXPECT_EQ(old->Spawn({}), nullptr);
    old->UnspawnAll();

    eng::World second(eng::test::fixtureContent());
    auto fresh = Breed::Instance().Create("Balas", second.createObject("Bala"));
    EXPECT_EQ(Breed::Instance().Get("Balas"), fresh);
    eng::Object* o = fresh->Spawn({});
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(&o->world(), &second);

    // A pool made in yet another world takes the registry over.
    eng::World third(eng::test::fixtureContent());
    auto other = Breed::Instance().Create("Otras", third.createObject("Otra"));
    EXPECT_EQ(Breed::Instance().Get("Balas"), nullptr);
    EXPECT_EQ(Breed::Instance().Get("Otras"), other);
    EXPECT_EQ(fresh->Spawn({})->name(), "Bala(Clone)");  // held pools still serve their world
}

}  // namespace
}  // namespace nuko

namespace nuko {
namespace {

TEST(PoolWorlds, EachWorldKeepsItsOwnRegistryWhileTheOtherRuns) {
    eng::World a(eng::test::fixtureContent()), b(eng::test::fixtureContent());
    auto poolA = Breed::Instance(a).Create("Balas", a.createObject("Bala"));
    auto poolB = Breed::Instance(b).Create("Balas", b.createObject("Bala"));
    EXPECT_EQ(Breed::Instance(a).Get("Balas"), poolA);
    EXPECT_EQ(Breed::Instance(b).Get("Balas"), poolB);
    // A pool is registered with its template's world, whichever registry is asked.
    auto more = Breed::Instance(a).Create("Otras", b.createObject("Otra"));
    EXPECT_EQ(Breed::Instance(a).Get("Otras"), nullptr);
    EXPECT_EQ(Breed::Instance(b).Get("Otras"), more);
    eng::Object* fromA = poolA->Spawn({});
    eng::Object* fromB = poolB->Spawn({});
    ASSERT_NE(fromA, nullptr);
    ASSERT_NE(fromB, nullptr);
    EXPECT_EQ(&fromA->world(), &a);
    EXPECT_EQ(&fromB->world(), &b);
}

}  // namespace
}  // namespace nuko
