#pragma once

#include <string_view>

namespace tessera {

// What the player agreed to; kept in the save as its number.
enum class ConsentStatus { Unknown = 0, Personalized = 1, NonPersonalized = 2 };

std::string_view ConsentStatusName(ConsentStatus status);

}  // namespace tessera
