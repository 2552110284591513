#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/runtime/Time.h"

namespace tessera {

// The desktop's photo gallery: the folder "Tessera" in the player's pictures folder. Saved pictures
// are never overwritten: each copy gets a new name made of the picture's name and the time it was
// saved.
class GalleryFolder {
public:
    static constexpr const char* FolderName = "Tessera";

    // Empty when there is no absolute home folder to find the pictures folder in.
    static std::optional<std::filesystem::path> Path();
    // The folder exists, made now if need be, and new files can be written into it.
    static bool IsWritable();
    // The file name for a picture name and a time: only letters, digits, '-' and '_' of the name
    // survive, so no name can reach outside the folder or hide the file.
    static std::string FileName(const std::string& pictureName, UtcTime time);
    // Copies the image into the folder; true once the whole copy is on disk under its own name.
    static std::optional<std::filesystem::path> SaveCopy(const std::filesystem::path& image,
                                                         const std::string& pictureName,
                                                         UtcTime time);
};

}  // namespace tessera
