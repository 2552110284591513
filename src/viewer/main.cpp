#include <iostream>
#include <string>
#include <vector>

#include "viewer/ViewerProgram.h"

// tessera_viewer LEVEL [--headless OUT.png] [--size W H] [--zoom Z] [--center X Y]
//                      [--select N] [--fill-all] [--resources DIR] [--frames N]
int main(int argc, char** argv) {
    return tessera::viewer::ViewerProgram::Run(std::vector<std::string>(argv + 1, argv + argc),
                                               TESSERA_ASSETS_DIR, std::cout, std::cerr);
}
