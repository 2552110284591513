/*
 * Measures a camera's target, its texture when it has one and the display otherwise, and hands its
 * drawing to the UI renderer.
 */
#include "engine/ui/Camera.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Display.h"
#include "engine/ui/UiRenderer.h"

namespace tessera {

Vector2 Camera::PixelSize() const {
    if (target_) {
        return {static_cast<float>(target_->Width()), static_cast<float>(target_->Height())};
    }
    return {static_cast<float>(Display::Width()), static_cast<float>(Display::Height())};
}

void Camera::Render(std::optional<PixelRect> area) {
    Renderer* renderer = Renderer::Current();
    // With no renderer the call only logs a warning, so the target keeps what it holds.
    if (!renderer) {
        Log::Warning("[Camera] " + GetGameObject()->Name() +
                     " cannot render: the platform runs without a renderer");
        return;
    }
    UiRenderer::RenderCamera(*renderer, *this, area);
}

}  // namespace tessera
