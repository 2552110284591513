#pragma once

namespace tessera {

// When the player's consent to ads is needed; stored in the settings as its number.
enum class ConsentSetting { NotRequired = 0, RequireOnlyInEEA = 1, RequireAll = 2 };

}  // namespace tessera
