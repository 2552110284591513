#pragma once

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"

namespace tessera {

class Canvas;
class GameScreen;

// Where the scene's builders put their parts: the canvas laid out at the 1080 x 1920 reference,
// the element every screen goes under, and the one above it for the popups.
struct SceneRoots {
    Canvas* canvas = nullptr;
    GameObject* screens = nullptr;
    GameObject* popups = nullptr;
};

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
