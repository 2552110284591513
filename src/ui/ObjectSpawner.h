#pragma once

#include <memory>

#include "ui/ObjectPool.h"
#include "ui/ObjectTemplate.h"
#include "ui/UIComponent.h"

namespace tessera {

// Takes an object from its pool every spawnRate seconds, starting on its first frame. The pool
// keeps spawned objects under the spawner and hides parked ones through visibility groups.
class ObjectSpawner : public UIComponent {
public:
    // Scene settings. The template's root carries a SpawnObject.
    ObjectTemplate spawnObjectTemplate;
    float spawnRate = 1;

    ObjectPool* Pool() const { return pool_.get(); }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    std::unique_ptr<ObjectPool> pool_;
    float countdown_ = 0;
};

}  // namespace tessera
