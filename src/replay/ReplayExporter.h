#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/runtime/Callback.h"
#include "engine/runtime/Time.h"

namespace tessera {

class LevelData;
class ReplayExportWorker;

// Saves a finished picture's replay as an animated GIF into the gallery folder, named
// "<level id>_replay_<time>.gif". The work (some hundred milliseconds for a large picture, far
// more than a frame) runs on a worker; the result comes back on the main thread.
class ReplayExporter : public SingletonComponent<ReplayExporter> {
public:
    static constexpr const char* SavedMessage = "Replay saved to device!";
    static constexpr const char* NotSavedMessage = "The replay could not be saved";

    // The file written, or an empty path when the export failed (the failure is logged).
    Callback<const std::filesystem::path&> OnExported;

    // False, with OnExported raised at once, when there is nothing to export or nowhere to put
    // it; otherwise OnExported follows on a later frame.
    bool Export(LevelData& level);
    bool IsExporting() const { return !running_.empty(); }

    static std::string FileName(const std::string& levelId, UtcTime time);

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct Job {
        std::shared_ptr<ReplayExportWorker> worker;
        std::string levelId;
        std::chrono::steady_clock::time_point started;
    };

    void Fail(const std::string& message);
    void Finish(const Job& job);

    std::vector<Job> running_;
};

}  // namespace tessera
