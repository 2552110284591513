/*
 * Passes the arguments after the program name to LevelBuilderCli and returns its result as exit
 * status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "level_builder/LevelBuilderCli.h"

int main(int argc, char** argv) {
    return tessera::LevelBuilderCli::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                         std::cerr);
}
