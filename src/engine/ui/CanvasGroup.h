#pragma once

#include "engine/runtime/Component.h"

namespace tessera {

class GameObject;

// Opacity and input flags for a whole subtree. Nested groups multiply their opacities and
// combine their flags, unless a group ignores the groups above it.
class CanvasGroup final : public Component {
public:
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks);
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore);

    // What the groups on the object and above it add up to.
    static State Effective(const GameObject* object);
    // Folds this group into the state inherited from above.
    State Combine(State inherited) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace tessera
