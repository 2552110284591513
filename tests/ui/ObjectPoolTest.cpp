/*
 * Tests the object pool and the spawner built on it. A pool makes instances from a template, parks
 * them under a given parent and hands them out again, hiding parked ones either by deactivating
 * them or through a canvas group. The tests follow instances through that cycle by their pool
 * flag, parent and visibility, and cover objects that no living pool owns. The spawner test counts
 * what appears frame by frame.
 */
#include "ui/ObjectPool.h"

#include <gtest/gtest.h>

#include "UiKitFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "support/LogCapture.h"
#include "ui/ObjectSpawner.h"
#include "ui/SpawnObject.h"

namespace tessera::testing {
namespace {

// An empty component that gives the typed form of GetObject something to look up on an instance.
class Marker final : public Component {};

class ObjectPoolTest : public UiKitFixture {
protected:
    // The size and position are unusual on purpose, so a test can tell whether they survive a move
    // to another parent.
    ObjectTemplate Template() {
        return {"tile", {30, 40}, [](GameObject& root) {
                    RectTransform::Of(&root)->SetAnchoredPosition({5, 6});
                    root.AddComponent<Marker>();
                }};
    }
    GameObject* parkParent = Box("parked")->GetGameObject();
};

TEST_F(ObjectPoolTest, DeactivatingPoolParksInstancesInactiveAndHandsOutTheOldestFirst) {
    ObjectPool pool(Template(), 2, parkParent, PoolBehaviour::Deactivate);
    ASSERT_EQ(pool.Instances().size(), 2u);
    for (PoolObject* instance : pool.Instances()) {
        EXPECT_TRUE(instance->isInPool);
        EXPECT_FALSE(instance->GetGameObject()->ActiveSelf());
        EXPECT_EQ(instance->GetGameObject()->Parent(), parkParent);
        EXPECT_EQ(instance->GetGameObject()->Name(), "tile");
    }

    // Starts as the opposite of the expected answer, so the check proves that the pool wrote it.
    bool created = true;
    GameObject* first = pool.GetObject(created);
    EXPECT_FALSE(created);
    EXPECT_EQ(first, pool.Instances()[0]->GetGameObject());
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(pool.Instances()[0]->isInPool);
    // This call takes the second parked instance; the next finds none left, so the pool grows from
    // 2 to 3.
    pool.GetObject(created);
    pool.GetObject(created);
    EXPECT_TRUE(created);
    EXPECT_EQ(pool.Instances().size(), 3u);

    // The call is static and names no pool, so the instance itself must lead back to its owner.
    ObjectPool::ReturnObjectToPool(first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(pool.Instances()[0]->isInPool);
    // The returned instance is the only one parked now, so it is reused and no fourth is made.
    EXPECT_EQ(pool.GetObject(created), first);
    EXPECT_FALSE(created);
}

TEST_F(ObjectPoolTest, TypedFormPlacesTheInstanceUnderTheParentKeepingItsLayout) {
    // The pool starts empty, so the first request has to create an instance.
    ObjectPool pool(Template(), 0, parkParent, PoolBehaviour::Deactivate);
    GameObject* holder = Box(canvasObject, "holder", 200, 200, 50, 50)->GetGameObject();
    bool created = false;
    Marker* marker = pool.GetObject<Marker>(holder, created);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(created);
    EXPECT_EQ(marker->GetGameObject()->Parent(), holder);
    const RectTransform* rect = RectTransform::Of(marker->GetGameObject());
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{5, 6}));
    EXPECT_EQ(rect->SizeDelta(), (Vector2{30, 40}));
    // The template adds no such component, so asking for it yields null rather than adding one.
    EXPECT_EQ(pool.GetObject<CanvasGroup>(), nullptr);
}

TEST_F(ObjectPoolTest, VisibilityGroupPoolKeepsParkedInstancesActiveButHiddenAndBlind) {
    ObjectPool pool(Template(), 1, parkParent, PoolBehaviour::VisibilityGroup);
    PoolObject* instance = pool.Instances()[0];
    CanvasGroup* group = instance->GetGameObject()->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(instance->visibilityGroup.Get(), group);
    // The object stays active in this mode; only the group's alpha and input flags hide it and
    // keep it from taking touches.
    EXPECT_TRUE(instance->GetGameObject()->ActiveSelf());
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());

    pool.GetObject();
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_TRUE(group->Interactable());
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_FALSE(instance->isInPool);
}

TEST_F(ObjectPoolTest, VisibilityGroupPoolUsesTheTemplatesOwnGroup) {
    ObjectTemplate withGroup{
        "faded", {10, 10}, [](GameObject& root) { root.AddComponent<CanvasGroup>(); }};
    ObjectPool pool(withGroup, 1, parkParent, PoolBehaviour::VisibilityGroup);
    GameObject* object = pool.Instances()[0]->GetGameObject();
    int groups = 0;
    for (const auto& component : object->Components()) {
        // The comparison adds 1 for each canvas group found. A second group added by the pool
        // would make the count 2.
        groups += dynamic_cast<CanvasGroup*>(component.get()) != nullptr;
    }
    EXPECT_EQ(groups, 1);
}

TEST_F(ObjectPoolTest, ReturnAllParksEveryInstance) {
    ObjectPool pool(Template(), 0, parkParent, PoolBehaviour::Deactivate);
    GameObject* holder = Box("holder")->GetGameObject();
    bool created = false;
    pool.GetObject<Marker>(holder, created);
    pool.GetObject<Marker>(holder, created);
    pool.ReturnAllObjectsToPool();
    for (PoolObject* instance : pool.Instances()) {
        EXPECT_TRUE(instance->isInPool);
        EXPECT_EQ(instance->GetGameObject()->Parent(), parkParent);
    }
    // Returning moves instances back under the parking parent, so nothing may remain in the
    // holder.
    EXPECT_TRUE(holder->Children().empty());
}

TEST_F(ObjectPoolTest, ReturningAForeignObjectWarnsAndLeavesItAsItIs) {
    LogCapture log;
    GameObject* stranger = Box("stranger")->GetGameObject();
    ObjectPool::ReturnObjectToPool(stranger);
    EXPECT_EQ(log.Messages(LogType::Warning),
              std::vector<std::string>{
                  "[ObjectPool] ReturnToPool: stranger does not belong to any pool."});
    EXPECT_EQ(stranger->Parent(), canvasObject);
    EXPECT_TRUE(stranger->ActiveSelf());
}

TEST_F(ObjectPoolTest, AnInstanceOutlivingItsPoolCountsAsForeign) {
    // The instance belongs to the scene and not to the pool, so it is still alive after the block
    // ends. Returning it must then warn instead of reaching for the destroyed pool.
    GameObject* orphan = nullptr;
    {
        ObjectPool pool(Template(), 1, parkParent, PoolBehaviour::Deactivate);
        orphan = pool.GetObject();
    }
    LogCapture log;
    ObjectPool::ReturnObjectToPool(orphan);
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "[ObjectPool] ReturnToPool: tile does not belong to any pool."));
    EXPECT_TRUE(orphan->ActiveSelf());
}

TEST_F(ObjectPoolTest, PoolContainerIsAHiddenNamedElement) {
    GameObject* container = ObjectPool::CreatePoolContainer(canvasObject, "pool_container");
    EXPECT_EQ(container->Name(), "pool_container");
    EXPECT_EQ(container->Parent(), canvasObject);
    EXPECT_FALSE(container->ActiveSelf());
    EXPECT_NE(RectTransform::Of(container), nullptr);
}

// The counter is static because the instances are made inside the spawner's pool, out of the
// test's reach. It outlives a test, so it must be reset before use.
class CountingSpawn final : public SpawnObject {
public:
    static inline int spawned = 0;
    void Spawned() override { ++spawned; }
};

TEST_F(ObjectPoolTest, SpawnerSpawnsOnItsFirstFrameAndThenAtItsRate) {
    CountingSpawn::spawned = 0;
    GameObject* spawnerObject = Box("spawner")->GetGameObject();
    auto* spawner = spawnerObject->AddComponent<ObjectSpawner>();
    spawner->spawnObjectTemplate = {
        "spark", {4, 4}, [](GameObject& root) { root.AddComponent<CountingSpawn>(); }};
    // The rate is the time between spawns, here two frames. The first frame spawns 1, and the next
    // four add 4 / 2 = 2, which makes 3.
    spawner->spawnRate = 2 * kFrame;
    platform.RunFrame();
    EXPECT_EQ(CountingSpawn::spawned, 1);
    platform.RunFrames(4);
    EXPECT_EQ(CountingSpawn::spawned, 3);
    ASSERT_NE(spawner->Pool(), nullptr);
    EXPECT_EQ(spawner->Pool()->Behaviour(), PoolBehaviour::VisibilityGroup);
    // None of the three has been returned, so each is a separate child of the spawner.
    EXPECT_EQ(spawnerObject->Children().size(), 3u);
}

}  // namespace
}  // namespace tessera::testing
