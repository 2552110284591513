#pragma once

#include <string>

#include "currency/CurrencySettings.h"

namespace tessera {

// One currency the game keeps: its id, the balance of a first start, and what a failed spend
// of it does.
struct CurrencyInfo {
    std::string id;
    int startingAmount = 0;
    CurrencySettings settings;
};

}  // namespace tessera
