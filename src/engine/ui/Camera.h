#pragma once

#include <memory>
#include <optional>

#include "engine/render/PixelRect.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Vector2.h"

namespace tessera {

// Renders the canvases that name it: into its target texture when it has one, otherwise onto
// the screen under the canvases drawn directly over the screen. World space of its canvases is
// its target's pixels, origin at the lower-left corner.
class Camera final : public Component {
public:
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }

    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    bool ClearsTarget() const { return clears_; }
    void SetClearsTarget(bool clears) { clears_ = clears; }
    // Cameras drawing to the screen draw in increasing depth.
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }

    Vector2 PixelSize() const;
    Vector2 ScreenToWorld(Vector2 screenPoint) const { return screenPoint; }
    Vector2 WorldToScreen(Vector2 worldPoint) const { return worldPoint; }

    // Draws this camera's canvases into its target now; needs a running renderer. With an area,
    // only those pixels are cleared and drawn, the rest of the target keeps what it holds.
    void Render(std::optional<PixelRect> area = std::nullopt);

private:
    std::shared_ptr<RenderTexture> target_;
    Color background_ = Color::Clear();
    bool clears_ = true;
    int depth_ = 0;
};

}  // namespace tessera
