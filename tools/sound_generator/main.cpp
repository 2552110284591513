/*
 * Takes one output folder, renders the whole set of clips in memory, then encodes and writes them
 * one by one. It stops at the first failure, leaving files already written in place. Exit code 2
 * means wrong arguments, 1 a folder or file error.
 */
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "engine/audio/WavCodec.h"
#include "sound_generator/SoundDesigns.h"

// Writes every clip of the game as a WAV file into the folder given.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sound_generator OUT_DIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code error;
    // A folder that already exists is no error, so repeated runs overwrite their earlier files.
    std::filesystem::create_directories(out, error);
    if (error) {
        std::cerr << "sound_generator: cannot create " << out << ": " << error.message() << "\n";
        return 1;
    }
    for (const auto& design : tessera::sound_generator::AllDesigns()) {
        const std::vector<std::uint8_t> bytes = tessera::WavCodec::Encode(design.sound);
        const std::filesystem::path file = out / (design.name + ".wav");
        std::ofstream stream(file, std::ios::binary);
        stream.write(reinterpret_cast<const char*>(bytes.data()),
                     static_cast<std::streamsize>(bytes.size()));
        if (!stream) {
            std::cerr << "sound_generator: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
