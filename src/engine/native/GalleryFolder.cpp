/*
 * Copies pictures into the gallery folder under names built from a cleaned title and a UTC time.
 * SaveCopy makes sure the folder is there, reads the whole image into memory, then hands the
 * writer a list of names to try. Each failure is logged and gives an empty result.
 */
#include "engine/native/GalleryFolder.h"

#include <unistd.h>

#include <ctime>
#include <vector>

#include "engine/runtime/FileReader.h"
#include "engine/runtime/FileWriter.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/PicturesFolder.h"

namespace tessera {

namespace {
constexpr std::size_t kMaxNameLength = 64;
constexpr int kMaxNameTries = 1000;
const char* const kFallbackName = "picture";

// The first try keeps the name and the next ones count from 2: "cat.png", "cat-2.png",
// "cat-3.png", up to "-1000" on the last.
std::string WithTry(const std::string& fileName, int attempt) {
    if (attempt == 0) {
        return fileName;
    }
    const std::filesystem::path name(fileName);
    return name.stem().string() + "-" + std::to_string(attempt + 1) + name.extension().string();
}

// A new picture never replaces an earlier one of the same name and second.
std::vector<std::string> FreeNameCandidates(const std::string& fileName) {
    std::vector<std::string> names;
    for (int attempt = 0; attempt < kMaxNameTries; ++attempt) {
        names.push_back(WithTry(fileName, attempt));
    }
    return names;
}
}  // namespace

std::optional<std::filesystem::path> GalleryFolder::Path() {
    if (auto pictures = PicturesFolder::Path()) {
        return *pictures / FolderName;
    }
    return std::nullopt;
}

bool GalleryFolder::IsWritable() {
    const auto folder = Path();
    if (!folder) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    // Errors from making the folder are passed over, since this check settles the matter: a folder
    // that already exists passes, while a plain file in its place fails.
    return std::filesystem::is_directory(*folder, error) && ::access(folder->c_str(), W_OK) == 0;
}

std::string GalleryFolder::FileName(const std::string& pictureName, UtcTime time) {
    std::string stem;
    for (char c : pictureName) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        // Other characters are dropped, not replaced, and the limit counts only kept ones: "My
        // cat!" becomes "Mycat". Letters outside ASCII vanish whole, as none of their UTF-8 bytes
        // falls in these ranges.
        if (kept && stem.size() < kMaxNameLength) {
            stem += c;
        }
    }
    // A name of dashes alone would read as an option to tools that list the folder.
    if (stem.empty() || stem.front() == '-') {
        // An empty stem becomes "picture" and "-cat" becomes "picture_-cat".
        stem = kFallbackName + (stem.empty() ? "" : "_" + stem);
    }
    const std::time_t seconds = UtcClock::to_time_t(time);
    std::tm utc{};
    // UTC keeps the names free of time zone and clock changes. The time has whole seconds only, so
    // two saves within one second get the same name and rely on the numbered tries.
    gmtime_r(&seconds, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d_%H-%M-%S", &utc);
    return stem + "_" + date + ".png";
}

std::optional<std::filesystem::path> GalleryFolder::SaveCopy(const std::filesystem::path& image,
                                                             const std::string& pictureName,
                                                             UtcTime time) {
    const auto folder = Path();
    // IsWritable also creates the folder, so it has to run before the write.
    if (!folder || !IsWritable()) {
        Log::Error("[NativePlugin] The pictures folder cannot be written");
        return std::nullopt;
    }
    std::string error;
    const auto bytes = FileReader::ReadAll(image, FileReader::kMaxDataBytes, error);
    if (!bytes) {
        Log::Error("[NativePlugin] Could not read the image: " + error);
        return std::nullopt;
    }
    const FileWriteResult written = FileWriter::CreateNew(
        *folder, FreeNameCandidates(FileName(pictureName, time)),
        {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    if (!written.Written()) {
        Log::Error("[NativePlugin] " + written.failure);
        return std::nullopt;
    }
    return written.written;
}

}  // namespace tessera
