/*
 * Turns resource paths without extension into assets and caches them under the path as asked. Load
 * does everything on the calling thread; LoadAsync leaves the reading to a new thread, and Update
 * later joins it, reports its error and caches the result. Both go through Resolve to find the
 * file and ReadFile to pick a loader. The state is shared by all functions, but only the loader
 * table has a lock, so the rest belongs to the thread that calls Update.
 */
#include "engine/runtime/Resources.h"

#include <algorithm>
#include <array>
#include <thread>

#include "engine/runtime/FileReader.h"
#include "engine/runtime/JsonReader.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {

struct State {
    std::filesystem::path root = "assets/resources";
    std::map<std::string, Resources::Loader> loaders;
    std::map<std::string, std::filesystem::path> mounts;
    std::map<std::string, std::shared_ptr<Asset>> cache;
    // The thread is not joinable when the outcome was known without reading. A joinable one must
    // be joined before its entry goes, since destroying it would end the program.
    struct InFlight {
        std::shared_ptr<ResourceRequest> request;
        std::thread reader;
    };
    std::vector<InFlight> inFlight;
    // Guards loaders alone, which ReadFile looks up on the reading threads.
    std::mutex loadersMutex;
};

State& GetState() {
    static State state;
    return state;
}

// The order is the precedence: with both a.txt and a.png present, "a" resolves to a.txt.
constexpr std::array kExtensions = {".txt", ".bytes", ".png", ".wav", ".ogg", ".ttf", ".json"};

std::shared_ptr<Asset> ReadText(const std::filesystem::path& file, const std::string& name,
                                std::string& error) {
    std::optional<std::string> content =
        FileReader::ReadAll(file, FileReader::kMaxDataBytes, error);
    if (!content) {
        return nullptr;
    }
    return std::make_shared<TextAsset>(name, std::move(*content));
}

void ReportReadError(const std::string& error) {
    // Registered loaders are not handed the error string, so a null asset from one of them adds no
    // line here.
    if (!error.empty()) {
        Log::Error("[Resources] " + error);
    }
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    GetState().root = std::move(root);
}

const std::filesystem::path& Resources::Root() {
    return GetState().root;
}

void Resources::Mount(const std::string& prefix, std::filesystem::path folder) {
    // An empty folder unmounts the prefix. The cache is left as it is, so a path already loaded
    // keeps its asset until that is released.
    if (folder.empty()) {
        GetState().mounts.erase(prefix);
    } else {
        GetState().mounts[prefix] = std::move(folder);
    }
}

namespace {

// The folder a path resolves in, and the path's part below it.
std::pair<std::filesystem::path, std::string> Locate(const std::string& path) {
    const auto& state = GetState();
    // Only the first segment can name a mount: with "mods" mounted at /m, "mods/ui/a" gives /m and
    // "ui/a", while plain "mods" is looked up in the root.
    const std::size_t slash = path.find('/');
    if (slash != std::string::npos) {
        if (auto mount = state.mounts.find(path.substr(0, slash)); mount != state.mounts.end()) {
            return {mount->second, path.substr(slash + 1)};
        }
    }
    return {state.root, path};
}

}  // namespace

void Resources::RegisterLoader(const std::string& extension, Loader loader) {
    std::lock_guard lock(GetState().loadersMutex);
    GetState().loaders[extension] = std::move(loader);
}

bool Resources::StaysInsideRoot(const std::string& path) {
    const std::filesystem::path relative(path);
    if (path.empty() || relative.has_root_path()) {
        return false;
    }
    // Compares whole segments, so "a/../b" is refused and "a..b" is accepted.
    return std::none_of(relative.begin(), relative.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

std::optional<std::filesystem::path> Resources::Resolve(const std::string& path) {
    if (!StaysInsideRoot(path)) {
        Log::Error("[Resources] The resource path \"" + path +
                   "\" is absolute or leaves the resources folder");
        return std::nullopt;
    }
    const auto [folder, relative] = Locate(path);
    for (const char* extension : kExtensions) {
        // The extension is appended, not substituted, so "level.1" becomes "level.1.txt".
        std::filesystem::path file = folder / (relative + extension);
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(file, error);
        if (std::filesystem::is_regular_file(status)) {
            return file;
        }
        // A directory or device under the name ends the search with an error; a missing file just
        // moves on to the next extension.
        if (std::filesystem::exists(status)) {
            Log::Error("[Resources] " + file.string() + " is not a regular file");
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::shared_ptr<Asset> Resources::ReadFile(const std::filesystem::path& file,
                                           const std::string& name, std::string& error) {
    // Copied under the lock and called after it, so a slow load does not hold up other reads and a
    // loader may itself register another without deadlock.
    Loader loader;
    {
        std::lock_guard lock(GetState().loadersMutex);
        auto it = GetState().loaders.find(file.extension().string());
        if (it != GetState().loaders.end()) {
            loader = it->second;
        }
    }
    return loader ? loader(file, name) : ReadText(file, name, error);
}

std::shared_ptr<Asset> Resources::Load(const std::string& path) {
    auto& cache = GetState().cache;
    if (auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    auto file = Resolve(path);
    if (!file) {
        return nullptr;
    }
    const std::string name = std::filesystem::path(path).filename().string();
    std::string error;
    std::shared_ptr<Asset> asset = ReadFile(*file, name, error);
    ReportReadError(error);
    // Failures are not cached, so the next Load of the path looks at the disk again.
    if (asset) {
        cache[path] = asset;
    }
    return asset;
}

std::optional<nlohmann::json> Resources::LoadSettings(const std::string& path) {
    auto text = Load<TextAsset>(path);
    if (!text) {
        return std::nullopt;
    }
    // Each call parses anew and gives the caller a tree of its own.
    auto parsed = JsonReader::Parse(text->Text());
    if (parsed.is_discarded()) {
        Log::Error("The settings file " + path + " is not valid JSON; using defaults");
        return std::nullopt;
    }
    return parsed;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path) {
    auto request = std::make_shared<ResourceRequest>(path);
    auto& state = GetState();
    std::thread reader;
    if (auto it = state.cache.find(path); it != state.cache.end()) {
        request->asset_ = it->second;
        request->readFinished_ = true;
    } else if (auto file = Resolve(path)) {
        const std::string name = std::filesystem::path(path).filename().string();
        // The thread holds its own reference to the request, which therefore outlives a caller
        // that drops it.
        reader = std::thread([request, file = *file, name] {
            // Reported by Update on the main thread, where log listeners expect their lines.
            request->asset_ = ReadFile(file, name, request->readError_);
            // Must stay the last write: the release pairs with the acquire in Update and makes the
            // asset and the error visible there.
            request->readFinished_.store(true, std::memory_order_release);
        });
    } else {
        request->readFinished_ = true;
    }
    // Cached and unresolved requests are queued too, because done_ is set only in Update.
    state.inFlight.push_back({request, std::move(reader)});
    return request;
}

void Resources::Update() {
    auto& state = GetState();
    for (auto& entry : state.inFlight) {
        ResourceRequest& request = *entry.request;
        if (!request.readFinished_.load(std::memory_order_acquire)) {
            continue;
        }
        // The flag is the thread's last step, so this join hardly waits.
        if (entry.reader.joinable()) {
            entry.reader.join();
        }
        request.done_ = true;
        ReportReadError(request.readError_);
        if (request.asset_) {
            // An entry already there is kept, as when two requests for one path were both reading;
            // the later request still holds its own asset.
            state.cache.emplace(request.path_, request.asset_);
        }
    }
    std::erase_if(state.inFlight, [](const auto& entry) { return entry.request->done_; });
}

// Only ends the threads; the requests stay queued, and Update still has to mark them done and
// cache their assets.
void Resources::WaitForPendingReads() {
    for (auto& entry : GetState().inFlight) {
        if (entry.reader.joinable()) {
            entry.reader.join();
        }
    }
}

void Resources::Release(const std::shared_ptr<Asset>& asset) {
    auto& cache = GetState().cache;
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->second == asset) {
            cache.erase(it);
            return;
        }
    }
}

void Resources::ReleaseUnused() {
    auto& cache = GetState().cache;
    // A count of 1 means that the cache is the sole owner; an asset that one other holder still
    // uses has 2 and stays.
    std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::size_t Resources::CachedCount() {
    return GetState().cache.size();
}

void Resources::Reset() {
    // Has to come before inFlight is cleared, which destroys the thread objects. The root and the
    // loaders survive a reset.
    WaitForPendingReads();
    auto& state = GetState();
    state.cache.clear();
    state.inFlight.clear();
    state.mounts.clear();
}

}  // namespace tessera
