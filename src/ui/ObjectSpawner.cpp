/*
 * Counts frame time down and, at zero or below, takes one object from a pool made at start and
 * tells it that it was spawned.
 */
#include "ui/ObjectSpawner.h"

#include "engine/runtime/Time.h"
#include "ui/SpawnObject.h"

namespace tessera {

void ObjectSpawner::OnStart() {
    pool_ = std::make_unique<ObjectPool>(spawnObjectTemplate, 0, GetGameObject(),
                                         PoolBehaviour::VisibilityGroup);
}

void ObjectSpawner::OnUpdate() {
    countdown_ -= Time::DeltaTime();
    if (countdown_ > 0) {
        return;
    }
    if (auto* spawned = pool_->GetObject<SpawnObject>()) {
        spawned->Spawned();
    }
    // Set afresh, so overshoot is not carried over: a rate of 1 with 0.3 s frames spawns every 1.2
    // s.
    countdown_ = spawnRate;
}

}  // namespace tessera
