#pragma once

#include <string>

#include "engine/runtime/Component.h"

namespace tessera {

class GameManager;
class LevelData;

// Finds the library picture the command line names: by its id ("glass07"), its level resource
// path ("Pictures/glass07") or a level file on disk (its ".txt", or the "_bytes.bytes" beside
// it), whose id is the first line of the ".txt". Only library pictures are played, so that
// progress always belongs to a picture the library shows. As a component it starts the picture
// before its first frame, once the screen manager has shown the home screen, so that going back
// from the colouring screen leads home.
class PictureOpener final : public Component {
public:
    // Null with a readable `error` when no library picture matches.
    static LevelData* Find(GameManager& game, const std::string& picture, std::string& error);

    // The picture to start; not owned (the game manager's library holds it).
    LevelData* level = nullptr;

protected:
    void OnStart() override;
};

}  // namespace tessera
