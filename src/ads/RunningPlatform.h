#pragma once

namespace tessera {

// The one place that picks a per-platform setting: this game runs the Android values everywhere
// but on iOS, which this build never targets.
template <class T>
const T& SelectForRunningPlatform(const T& android, const T& ios) {
    (void)ios;
    return android;
}

}  // namespace tessera
