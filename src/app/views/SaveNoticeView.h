#pragma once

namespace tessera {

class GameObject;
class SaveManager;

// Tells the player once that their progress is not reaching the disk, and once more when it does
// again; the log has the details. Shown at once when a save could not even be read at the start.
class SaveNoticeView {
public:
    static constexpr const char* DiskFullMessage = "The disk is full: progress is not saved";
    static constexpr const char* FailingMessage = "Progress cannot be saved right now";
    static constexpr const char* WorksAgainMessage = "Progress is saved again";

    static void Build(GameObject* screens, SaveManager& saves);
};

}  // namespace tessera
