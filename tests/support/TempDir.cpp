/*
 * Creates a randomly named folder for one test and reads and writes whole files in it, byte for
 * byte.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <sstream>

namespace tessera::testing {

TempDir::TempDir() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    path_ = std::filesystem::temp_directory_path() / ("tessera-test-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& relative, const std::string& content) const {
    const auto file = path_ / relative;
    // Lets "Pictures/a.txt" be written before Pictures exists.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
}

std::string TempDir::Read(const std::string& relative) const {
    // A missing file reads as an empty string.
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace tessera::testing
