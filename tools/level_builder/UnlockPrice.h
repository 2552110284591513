#pragma once

#include <string>

namespace tessera {

// What a locked picture costs to unlock, in coins: a step of 10, 20, 30 or 50 after how much
// colouring it holds, so that a picture of a few regions costs little and an evening's one
// the most. The steps follow the region counts that part the difficulty labels, and a picture
// labelled harder than its count (its regions are fiddly) costs its label's step.
class UnlockPrice {
public:
    static int For(int colorableRegions, const std::string& difficulty);
};

}  // namespace tessera
