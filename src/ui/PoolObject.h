#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class CanvasGroup;
class ObjectPool;

// Marks an instance as a pool's own and tells whether it is parked.
class PoolObject final : public Component {
public:
    bool isInPool = false;
    WeakHandle<ObjectPool> pool;
    // Used only by pools that hide through visibility groups.
    WeakHandle<CanvasGroup> visibilityGroup;
};

}  // namespace tessera
