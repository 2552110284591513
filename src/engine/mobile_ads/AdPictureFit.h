#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Vector2.h"

namespace tessera {

// Keeps a picture whole inside its parent at its own proportions, centred, whatever size the
// parent takes as the window changes.
class AdPictureFit final : public Component {
public:
    // Width over height; 0 or less fills the parent.
    void SetAspect(float aspect);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Fit();

    float aspect_ = 0;
    Vector2 parentSize_{-1, -1};
};

}  // namespace tessera
