#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/Asset.h"
#include "engine/runtime/ResourceRequest.h"

namespace tessera {

// The shipped resources, addressed by path without extension ("Pictures/cat01"). A path resolves
// to the first file with a known extension; loaded assets are cached until released. Paths come
// from data files too (a level file names its bytes), so a path that is absolute or climbs out of
// the resources folder is refused, and files are read within FileReader's size limit.
class Resources {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file,
                                                        const std::string& name)>;

    // Relative, and no ".." part: the path cannot point outside the folder it is resolved in.
    static bool StaysInsideRoot(const std::string& path);

    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // Paths under `prefix` ("my_pictures/...") resolve in `folder` instead of the root: files
    // the game writes itself, such as pictures made from the player's images, load like shipped
    // ones. An empty folder removes the mount.
    static void Mount(const std::string& prefix, std::filesystem::path folder);

    // Lets a platform layer load the kinds it owns (".png" textures, ".wav" clips, ...).
    static void RegisterLoader(const std::string& extension, Loader loader);

    static std::shared_ptr<Asset> Load(const std::string& path);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
    // A settings file parsed as JSON; empty when missing or malformed (logged).
    static std::optional<nlohmann::json> LoadSettings(const std::string& path);

    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path);

    static void Release(const std::shared_ptr<Asset>& asset);
    // Drops every cached asset that nothing outside the cache holds any more.
    static void ReleaseUnused();
    static std::size_t CachedCount();

    // Run by the frame loop at the start of every frame: publishes finished asynchronous loads.
    static void Update();
    // Waits for outstanding reads; used at shutdown so no thread outlives the resources.
    static void WaitForPendingReads();
    static void Reset();

    // The file a path names, mounts included; empty when there is none (a refused path logged).
    static std::optional<std::filesystem::path> Resolve(const std::string& path);

private:
    // `error` says why a file that exists could not be read.
    static std::shared_ptr<Asset> ReadFile(const std::filesystem::path& file,
                                           const std::string& name, std::string& error);
};

}  // namespace tessera
