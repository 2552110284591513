/*
 * Holds a group's opacity and input flags and folds them along the chain of ancestors. Combine
 * does one step of the fold, and Effective gathers the groups from the object upwards, then runs
 * Combine from the outermost down. Changes to the opacity, the ignore flag or the enabled state
 * touch the UI change counter, while the two input flags are only stored.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChangeCounter.h"

namespace tessera {

void CanvasGroup::SetAlpha(float alpha) {
    if (alpha_ != alpha) {
        alpha_ = alpha;
        UiChangeCounter::Touch();
    }
}

void CanvasGroup::SetInteractable(bool interactable) {
    interactable_ = interactable;
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    blocksRaycasts_ = blocks;
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    if (ignoreParentGroups_ != ignore) {
        ignoreParentGroups_ = ignore;
        UiChangeCounter::Touch();
    }
}

CanvasGroup::State CanvasGroup::Combine(State inherited) const {
    // This test comes first, so a disabled group passes the inherited state on and its ignore flag
    // has no effect.
    if (!IsActiveAndEnabled()) {
        return inherited;
    }
    if (ignoreParentGroups_) {
        inherited = {};
    }
    return {inherited.alpha * alpha_, inherited.interactable && interactable_,
            inherited.blocksRaycasts && blocksRaycasts_};
}

CanvasGroup::State CanvasGroup::Effective(const GameObject* object) {
    std::vector<const CanvasGroup*> chain;
    for (const GameObject* node = object; node; node = node->Parent()) {
        const RectTransform* rect = RectTransform::Of(node);
        if (const CanvasGroup* group = rect ? rect->GetCanvasGroup() : nullptr) {
            chain.push_back(group);
            // Combine would discard everything above an active ignoring group, so the climb can
            // end here.
            if (group->ignoreParentGroups_ && group->IsActiveAndEnabled()) {
                break;
            }
        }
    }
    State state;
    // Outermost first: alpha 0.5 above 0.4 gives 0.2. An empty chain leaves the default state.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        state = (*it)->Combine(state);
    }
    return state;
}

void CanvasGroup::OnCreate() {
    RectTransform::Ensure(GetGameObject())->Attach(this);
}

void CanvasGroup::OnEnable() {
    UiChangeCounter::Touch();
}

void CanvasGroup::OnDisable() {
    UiChangeCounter::Touch();
}

void CanvasGroup::OnDestroy() {
    if (RectTransform* rect = RectTransform::Of(GetGameObject())) {
        rect->Attach(static_cast<CanvasGroup*>(nullptr));
    }
}

}  // namespace tessera
