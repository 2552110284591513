#pragma once

#include "ui/UIComponent.h"

namespace tessera {

// Something a spawner hands out; told each time it is taken from the spawner's pool.
class SpawnObject : public UIComponent {
public:
    virtual void Spawned() {}
};

}  // namespace tessera
