#pragma once

#include <cstdlib>
#include <string>

namespace tessera::testing {

// The game program the tests start as a second process: the build's own, unless
// TESSERA_GAME_PROGRAM names another (the package check points it at the installed one).
inline std::string GameProgram() {
    const char* chosen = std::getenv("TESSERA_GAME_PROGRAM");
    return chosen && *chosen ? chosen : TESSERA_GAME_PROGRAM;
}

}  // namespace tessera::testing
