/*
 * Starts exports on the main thread and collects their results there. Export checks for a replay,
 * the picture's bytes and a writable folder before it starts a worker, then keeps the job in
 * running_. OnUpdate polls those jobs, and both success and failure end in OnExported, with an
 * empty path standing for failure.
 */
#include "replay/ReplayExporter.h"

#include <algorithm>

#include "engine/native/GalleryFolder.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Resources.h"
#include "levels/LevelData.h"
#include "replay/ReplayExportWorker.h"
#include "replay/ReplayRecorder.h"

namespace tessera {

namespace {
// A second export of the same picture within the same second gets a name of its own.
std::filesystem::path FreePath(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path wanted = folder / name;
    std::error_code error;
    std::filesystem::path path = wanted;
    for (int copy = 2; std::filesystem::exists(path, error); ++copy) {
        // The suffix is added to the wanted name, not the last one tried, so copies run "-2", "-3"
        // rather than "-2-3". If exists itself fails it returns false, which ends the loop with
        // the current path.
        path = folder / (wanted.stem().string() + "-" + std::to_string(copy) + ".gif");
    }
    return path;
}
}  // namespace

std::string ReplayExporter::FileName(const std::string& levelId, UtcTime time) {
    std::filesystem::path name = GalleryFolder::FileName(levelId + "_replay", time);
    return name.replace_extension(".gif").string();
}

bool ReplayExporter::Export(LevelData& level) {
    ReplayRecorder* recorder = ReplayRecorder::Instance();
    const auto order = recorder ? recorder->Replay(level) : std::nullopt;
    if (!order) {
        Fail("[ReplayExporter] " + level.Id() + " has no replay to export");
        return false;
    }
    auto bytes = Resources::Load<TextAsset>(level.ResourcesPath() + "_bytes");
    if (!bytes) {
        Fail("[ReplayExporter] The picture of " + level.Id() + " could not be loaded");
        return false;
    }
    const auto folder = GalleryFolder::Path();
    if (!folder || !GalleryFolder::IsWritable()) {
        Fail("[ReplayExporter] The pictures folder cannot be written");
        return false;
    }
    // The worker gets its own copy of the bytes, so its thread does not depend on how long the
    // asset lives.
    const auto data = bytes->Bytes();
    auto worker = std::make_shared<ReplayExportWorker>(
        std::vector<std::uint8_t>(data.begin(), data.end()), *order,
        FreePath(*folder, FileName(level.Id(), Time::UtcNow())));
    worker->StartThread();
    running_.push_back({std::move(worker), level.Id(), std::chrono::steady_clock::now()});
    return true;
}

void ReplayExporter::Fail(const std::string& message) {
    Log::Error(message);
    OnExported(std::filesystem::path());
}

void ReplayExporter::OnUpdate() {
    // The loop walks a copy because Finish raises OnExported, and a handler that calls Export
    // would push onto running_ during the iteration.
    const std::vector<Job> jobs = running_;
    std::erase_if(running_, [](const Job& job) { return job.worker->IsFinished(); });
    for (const Job& job : jobs) {
        if (job.worker->IsFinished()) {
            Finish(job);
        }
    }
}

void ReplayExporter::Finish(const Job& job) {
    if (!job.worker->ErrorMessage().empty()) {
        std::string message = job.worker->ErrorMessage();
        message.pop_back();
        Fail("[ReplayExporter] The replay of " + job.levelId + " could not be saved: " + message);
        return;
    }
    // The steady clock is immune to changes of the system time. The figure includes the wait until
    // the frame that noticed the end.
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - job.started);
    Log::Info("[ReplayExporter] Saved the replay of " + job.levelId + " as " +
              job.worker->Target().string() + " in " + std::to_string(took.count()) + " ms");
    OnExported(job.worker->Target());
}

void ReplayExporter::OnDestroy() {
    // Stop only asks: the worker looks at the request between frames, so one already past its
    // frame loop may still write its file. OnExported is not raised for these jobs.
    for (const Job& job : running_) {
        job.worker->Stop();
    }
    running_.clear();
    SingletonComponent::OnDestroy();
}

}  // namespace tessera
