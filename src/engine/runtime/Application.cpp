/*
 * Keeps the process-wide settings and notices in one static State that the methods below reach
 * through GetState. The data path is resolved the first time it is asked for, unless it was set
 * before, and then stays until it is set again or Reset. Quitting and pausing only store a flag
 * here, which other code has to read and act on.
 */
#include "engine/runtime/Application.h"

#include <cstdlib>

#include "engine/runtime/Log.h"

namespace tessera {

namespace {
struct State {
    std::string persistentDataPath;
    bool quitRequested = false;
    bool paused = false;
    std::function<void(const std::string&)> urlOpener;
    Callback<> lowMemory;
    Callback<const std::filesystem::path&> fileDropped;
    Callback<const std::filesystem::path&> fileWritten;
};

// Built on the first call, so it exists even for code that runs during static initialisation.
State& GetState() {
    static State state;
    return state;
}

// getenv gives null for an unset variable, which std::string must not be built from. Unset and
// empty both come back as an empty string, so callers test only for that.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::filesystem::path DefaultDataPath() {
    if (std::string xdg = Variable("XDG_DATA_HOME"); !xdg.empty()) {
        return std::filesystem::path(xdg) / "tessera";
    }
    if (std::string home = Variable("HOME"); !home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / "tessera";
    }
    return std::filesystem::path(".") / "tessera-data";
}
}  // namespace

std::filesystem::path Application::ResolvePersistentDataPath(const std::vector<std::string>& args) {
    const std::string flag = "--data-dir";
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A bare flag at the end of the line has no value and falls through to the environment.
        if (args[i] == flag && i + 1 < args.size()) {
            return args[i + 1];
        }
        // Searching backwards from position 0 matches only a prefix. The flag has 10 characters,
        // so "--data-dir=/tmp/x" is cut at 11 and gives "/tmp/x".
        if (args[i].rfind(flag + "=", 0) == 0) {
            return args[i].substr(flag.size() + 1);
        }
    }
    if (std::string overridden = Variable("TESSERA_DATA_DIR"); !overridden.empty()) {
        return overridden;
    }
    return DefaultDataPath();
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
    GetState().persistentDataPath = path.generic_string();
}

const std::string& Application::PersistentDataPath() {
    State& state = GetState();
    // Empty stands for not yet resolved. No arguments are known here, so only the environment and
    // the defaults count.
    if (state.persistentDataPath.empty()) {
        SetPersistentDataPath(ResolvePersistentDataPath({}));
    }
    return state.persistentDataPath;
}

void Application::Quit() {
    GetState().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return GetState().quitRequested;
}

void Application::OpenURL(const std::string& url) {
    if (GetState().urlOpener) {
        GetState().urlOpener(url);
    } else {
        Log::Info("Open URL: " + url);
    }
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    GetState().urlOpener = std::move(opener);
}

bool Application::IsPaused() {
    return GetState().paused;
}
void Application::SetPaused(bool paused) {
    GetState().paused = paused;
}

Callback<>& Application::OnLowMemory() {
    return GetState().lowMemory;
}

Callback<const std::filesystem::path&>& Application::OnFileDropped() {
    return GetState().fileDropped;
}

Callback<const std::filesystem::path&>& Application::OnFileWritten() {
    return GetState().fileWritten;
}

void Application::Reset() {
    GetState() = State{};
}

}  // namespace tessera
