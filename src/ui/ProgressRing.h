#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class RectTransform;

// A circular progress display made of two half-disc masks: the first turns open during the
// first half of the progress, the second during the second half.
class ProgressRing : public Component {
public:
    ProgressRing(RectTransform* firstHalf, RectTransform* secondHalf);

    WeakHandle<RectTransform> firstHalf;
    WeakHandle<RectTransform> secondHalf;

    void SetProgress(float progress);

protected:
    void OnCreate() override;
};

}  // namespace tessera
