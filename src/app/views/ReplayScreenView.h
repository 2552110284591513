#pragma once

#include "app/kit/SceneRoots.h"

namespace tessera {

class GameScreen;
class ReplayScreen;
class SelectLevelPopup;

// The replay screen "replay": a top bar with the back button and the title, and the picture
// filling in below it, with a play-again button once it ends; plus the message that says where
// an exported replay went. The picture choice popup's replay and export actions, and the
// level-complete view's replay, are tied to them here.
class ReplayScreenView {
public:
    static ReplayScreen* Build(const SceneRoots& roots, SelectLevelPopup& choice, GameScreen& game);
};

}  // namespace tessera
