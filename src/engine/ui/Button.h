#pragma once

#include "engine/runtime/Callback.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/WeakHandle.h"
#include "engine/ui/PointerHandlers.h"

namespace tessera {

class Graphic;

// Tints of a button's graphic in each of its states, and how long a change of tint takes.
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.85f, 0.85f, 0.85f, 1.0f};
    Color disabled{0.85f, 0.85f, 0.85f, 0.5f};
    float fadeDuration = 0.1f;
};

// A clickable element. A press and release over it, without a drag in between, raises OnClick
// while the button and every visibility group above it are interactable.
class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
public:
    Callback<> OnClick;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // The button itself and the groups above it allow input.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* graphic) { target_ = graphic; }
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    Color StateColor() const;

    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    WeakHandle<Graphic> target_;
    ColorBlock colors_;
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeElapsed_ = 0;
};

}  // namespace tessera
