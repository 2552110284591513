#pragma once

#include <cstddef>
#include <string>

#include "engine/runtime/Component.h"

namespace tessera {

class GameManager;
class LevelData;

// Finds the picture the command line names: a library picture by its id ("glass07") or its
// level resource path ("Pictures/glass07"), or a level file on disk (its ".txt", or the
// "_bytes.bytes" beside it). A level file that is a library picture's or an own picture's own
// file, or that has no data beside it, opens that picture. Any other level file with its data
// beside it, one the level builder wrote, is played as it is, its progress kept under its id
// prefixed with `kUnlistedIdPrefix`, so that it never mixes with a library or own picture that
// happens to share the id. As a component it starts the picture before its first frame, once
// the screen manager has shown the home screen, so that going back from the colouring screen
// leads home.
class PictureOpener final : public Component {
public:
    static constexpr const char* kUnlistedIdPrefix = "file:";
    // The resource folders level files' own folders are mounted as, numbered: "opened_level1".
    static constexpr const char* kUnlistedFolder = "opened_level";
    // A level file holds an id and a path; anything longer is not one.
    static constexpr std::size_t kMaxLevelFileBytes = 4096;

    // Null with a readable `error` when nothing can be opened.
    static LevelData* Find(GameManager& game, const std::string& picture, std::string& error);

    // The picture to start; not owned (the game manager or the own pictures hold it).
    LevelData* level = nullptr;

protected:
    void OnStart() override;
};

}  // namespace tessera
