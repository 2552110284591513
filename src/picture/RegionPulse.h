#pragma once

#include <vector>

#include "engine/runtime/WeakHandle.h"
#include "engine/ui/Graphic.h"
#include "levels/LevelData.h"

namespace tessera {

class RectTransform;

// Shows where a picture's blank regions are: each is filled in the graphic's colour, and the
// small ones are circled, so that even a region a few pixels wide stands out on a picture zoomed
// out to fit; the whole breathes for a few seconds. It lies over the picture rather than inside it,
// so that the picture's cached image stays as it is: the breathing changes a tint, not a mesh.
// It can also mark one region alone, until it is coloured or hidden: the region a hint means.
class RegionPulse final : public Graphic {
public:
    // Seconds of one breath.
    static constexpr float BreathSeconds = 1.2f;
    static constexpr float LowestAlpha = 0.25f;
    // Breaths of a hint's mark before it rests at its fullest.
    static constexpr int HintBreaths = 3;

    // The picture-sized element the pulse keeps itself laid over.
    WeakHandle<RectTransform> follow;

    // Marks the blank regions of the level for that long; regions smaller than a circle of
    // `markerRadius` picture pixels get that circle around them.
    void Show(LevelData* level, float seconds, float markerRadius);
    // Marks that blank region alone until it is coloured or the pulse hidden: it breathes a few
    // times and then stays.
    void ShowRegion(LevelData* level, int regionId, float markerRadius);
    // Drops the regions coloured since, and hides once none is left; nothing when not showing.
    void Refresh();
    // Drops that one region once it is coloured, and hides once none is left; nothing when not
    // showing.
    void RefreshRegion(int regionId);
    void Hide();

    bool IsShowing() const { return level_ != nullptr; }
    // The region marked alone; -1 while every blank region is shown, or nothing.
    int OnlyRegion() const { return IsShowing() ? onlyRegion_ : -1; }
    const std::vector<int>& Regions() const { return regions_; }
    float Breath() const { return Tint().a; }

protected:
    void OnPopulateMesh(Mesh& mesh) override;
    void OnUpdate() override;

private:
    void Start(LevelData* level, float seconds, float markerRadius);
    void CollectRegions();
    void LayOverPicture();
    void AddRegion(Mesh& mesh, const RegionData& region, Vector2 offset) const;

    // Not owned: every level lives for the whole run.
    LevelData* level_ = nullptr;
    std::vector<int> regions_;
    float seconds_ = 0;
    float elapsed_ = 0;
    float markerRadius_ = 0;
    int onlyRegion_ = -1;
};

}  // namespace tessera
