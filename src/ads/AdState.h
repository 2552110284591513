#pragma once

namespace tessera {

// Where one kind of ad (banner, interstitial, reward) is in its life.
enum class AdState { None = 0, Loading = 1, Loaded = 2, Showing = 3, Shown = 4, Wait = 5 };

}  // namespace tessera
