#pragma once

namespace tessera {

// Which of the player's two settings governs a sound.
enum class SoundType {
    SoundEffect = 0,
    Music = 1,
};

}  // namespace tessera
