#pragma once

#include <string>
#include <vector>

namespace tessera {
class HeadlessPlatform;
class LevelData;
}  // namespace tessera

namespace tessera::testing {

class Player;

// Comes back to pictures the way a player does, by taps only: opens one from its category's
// list, colours a few of its blank regions (largest first, so each can be tapped at the fitted
// zoom) or asks for a hint and colours the region it shows, and goes back home. A locked
// picture is bought with coins and a finished one is started over.
class ScriptedPlay {
public:
    struct Visit {
        LevelData* level = nullptr;
        int regions = 3;
        bool hint = false;
        // Start over instead of continuing a picture that has progress.
        bool restart = false;
    };

    ScriptedPlay(Player& player, HeadlessPlatform& platform)
        : player_(player), platform_(platform) {}

    // Ends on the home screen; false, with the failure reported to the test, when a step
    // could not be done.
    bool Play(const Visit& visit);

    static LevelData* Picture(const std::string& id);
    // Free pictures, bought ones, and locked ones the coins would buy, in library order.
    static std::vector<LevelData*> OpenablePictures();
    static bool IsLocked(LevelData& level);

private:
    bool Open(const Visit& visit);
    bool ColourLargest(LevelData& level, int count);
    bool ColourHinted(LevelData& level);
    bool Leave(LevelData& level);
    // The settling of a run that draws nothing does not wait for the view's zoom animation,
    // during which the picture takes no taps.
    void WaitForZoom();

    Player& player_;
    HeadlessPlatform& platform_;
};

}  // namespace tessera::testing
