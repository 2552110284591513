#pragma once

#include "ui/UIComponent.h"

namespace tessera {

// A plain interface component, for elements that only need the canned effects.
class UIAnimationBehaviour : public UIComponent {};

}  // namespace tessera
