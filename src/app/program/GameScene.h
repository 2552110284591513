#pragma once

#include "app/kit/SceneRoots.h"
#include "engine/runtime/Scene.h"

namespace tessera {

class GameScreen;

// The whole game as one scene, built in the order its parts rely on: the event system, the
// canvas, the managers (the save manager first, so every saveable manager registers and reads
// its file as it is created; the screen manager before the game manager, which listens to it),
// then the screens and the popups. The screen manager shows the home screen on the first frame.
class GameScene {
public:
    static SceneRoots Build(Scene& scene);

private:
    static void BuildManagers(Scene& scene);
    static SceneRoots BuildCanvas(Scene& scene);
    // The colouring screen, which the replay is also reached from.
    static GameScreen* BuildScreens(const SceneRoots& roots);
    static void BuildPopups(const SceneRoots& roots, GameScreen& game);
};

}  // namespace tessera
