#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"

namespace tessera {

// A sprite drawn over the element's rectangle: stretched, nine-sliced (corners kept at their
// size, edges and centre stretched) or filled part way. Without a sprite it is a plain
// rectangle in its colour.
class Image : public Graphic, public LayoutSource {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type GetType() const { return type_; }
    void SetType(Type type);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Linear fills grow from the left or bottom (false) or the right or top (true); radial
    // fills always start at the top and run clockwise.
    bool FillFromEnd() const { return fillFromEnd_; }
    void SetFillFromEnd(bool fromEnd);
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool fill);
    // Texture pixels per element unit for the sliced borders; above 1 makes corners smaller.
    float PixelsPerUnitMultiplier() const { return borderPixelsPerUnit_; }
    void SetPixelsPerUnitMultiplier(float multiplier);
    // Sizes the element to the sprite's pixel size.
    void SetNativeSize();

    std::shared_ptr<Texture> MainTexture() const override;

    float MinSize(Axis) const override { return 0; }
    float PreferredSize(Axis axis) const override;
    float FlexibleSize(Axis) const override { return -1; }
    bool LayoutActive() const override { return IsActiveAndEnabled(); }

protected:
    void OnPopulateMesh(Mesh& mesh) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    Rect UvRect() const;
    void PopulateSimple(Mesh& mesh) const;
    void PopulateSliced(Mesh& mesh) const;
    void PopulateLinearFill(Mesh& mesh) const;
    void PopulateRadialFill(Mesh& mesh) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    bool fillFromEnd_ = false;
    bool fillCenter_ = true;
    float borderPixelsPerUnit_ = 1.0f;
};

}  // namespace tessera
