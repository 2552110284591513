#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tessera {

// The level_builder command: build, inspect, render and library. Returns the exit code;
// every failure is one "level_builder: ..." line on `err`.
class LevelBuilderCli {
public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace tessera
