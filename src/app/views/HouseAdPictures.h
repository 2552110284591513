#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/mobile_ads/HouseAdSource.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class LevelData;

// The house ads' content: the library's own pictures. An ad shows a picture the player has not
// completed, an unlocked one first, drawn fully coloured when the ad appears; a tap on it opens
// the picture as a tap on its library tile does. A picture whose data is not loaded yet is
// loaded first.
class HouseAdPictures final : public HouseAdSource {
public:
    struct Library {
        std::function<std::vector<LevelData*>()> levels;
        std::function<void(LevelData*)> open;
    };

    // The game manager's library, opened through its level selection.
    HouseAdPictures();
    HouseAdPictures(Library library, std::uint32_t seed);
    HouseAdPictures(const HouseAdPictures&) = delete;
    HouseAdPictures& operator=(const HouseAdPictures&) = delete;
    ~HouseAdPictures() override;

    int Request(int longestSidePixels, Ready ready) override;
    void Cancel(int requestId) override;

    // The picture the next ad shows; null for an empty library.
    LevelData* Pick();
    // A picture's name for the player: its id without the number, capitalised ("apple02" reads
    // "Apple").
    static std::string Title(LevelData& level);

    const LifeToken& Life() const { return life_; }

private:
    struct Pending {
        LevelData* level = nullptr;
        int loadRequest = 0;
        int longestSide = 0;
        Ready ready;
    };

    HouseAd Make(LevelData& level, int longestSide) const;
    void OnLoaded(int requestId, bool success);

    Library library_;
    std::mt19937 random_;
    std::map<int, Pending> pending_;
    int nextRequest_ = 1;
    LifeToken life_;
};

}  // namespace tessera
