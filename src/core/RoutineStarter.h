#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

namespace tessera {

// Runs a routine that has no component of its own on a short-lived host object.
class RoutineStarter : public Component {
public:
    static void StartRoutine(Routine routine);

private:
    Routine RunThenRemoveHost(Routine routine);
};

}  // namespace tessera
