/*
 * Turns a manifest into level files on a pool of threads, then does the library-wide steps on the
 * calling thread once the workers have joined. Jobs stay in manifest order and only a list of
 * their indexes is sorted by cost, so workers fill fixed slots and the later passes read results
 * in manifest order. Jobs and summary entries hold pointers into the manifest, which must
 * therefore stay unchanged for the whole build. One failed picture ends the run before old files
 * are removed or the settings are written.
 */
#include "level_builder/LibraryBuilder.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "level_builder/ContactSheet.h"
#include "level_builder/DifficultyRater.h"
#include "level_builder/LevelFiles.h"
#include "level_builder/LevelReader.h"
#include "level_builder/LibrarySettingsWriter.h"
#include "level_builder/LibrarySummary.h"
#include "level_builder/PictureBuild.h"

namespace tessera {
namespace {

// One picture's work and its result. The atomic counter in Build hands each job to a single
// worker, so the outcome needs no lock while the pool runs. Later steps compare the category
// pointer by address, so it must point into the manifest itself and not at a copy.
struct Job {
    const LibraryManifest::Category* category;
    const LibraryManifest::Picture* picture;
    PictureBuild::Outcome outcome;
};

std::vector<Job> PlanJobs(const LibraryManifest& manifest) {
    std::vector<Job> jobs;
    for (const LibraryManifest::Category& category : manifest.categories) {
        for (const LibraryManifest::Picture& picture : category.pictures) {
            jobs.push_back(Job{&category, &picture, {}});
        }
    }
    return jobs;
}

// The values pass through C varargs, so callers hand over strings as c_str() and numbers that
// match the format exactly. Text beyond 511 characters is cut off.
std::string Line(const char* format, auto... values) {
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// Runs on a worker thread and changes nothing but its own job in memory; the manifest is only
// read. A picture that failed to build writes no level file.
void RunJob(Job& job, const LibraryManifest& manifest, const std::filesystem::path& root) {
    PictureBuild::Request request;
    request.art = job.picture->art;
    request.locations = manifest.locations;
    request.options.longSide = job.picture->size;
    request.options.minRegionArea = job.picture->minArea;
    request.options.facets = job.picture->facets;
    request.options.facetSeed = static_cast<std::uint64_t>(job.picture->facetSeed);
    request.options.shading = job.picture->shading;
    job.outcome = PictureBuild::Run(request);
    if (job.outcome.Succeeded()) {
        LevelFiles::Write(root, job.picture->id, "Pictures/" + job.picture->id, job.outcome.bytes,
                          job.outcome.error);
    }
    // The job list lives until Build returns, so without this the encoded bytes of finished
    // pictures would pile up in memory. clear() alone keeps the capacity, hence the shrink
    // request. The contact sheet reads its levels back from disk for the same reason.
    job.outcome.bytes.clear();
    job.outcome.bytes.shrink_to_fit();
}

// The first number counts finished pictures and not places in the manifest, so it rises steadily
// while the ids appear in order of completion.
std::string Progress(const Job& job, int done, int total) {
    const PictureBuild::Outcome& o = job.outcome;
    if (!o.Succeeded()) {
        return Line("[%3d/%d] %-14s FAILED: %s", done, total, job.picture->id.c_str(),
                    o.Failure().c_str());
    }
    const std::string stepped =
        o.steppedRegions > 0 ? Line("  (%d meshed by pixel runs)", o.steppedRegions) : "";
    return Line("[%3d/%d] %-14s %-10s %4d regions %3d colours  fidelity %5.1f%%  %5.2f s%s", done,
                total, job.picture->id.c_str(), job.category->displayName.c_str(),
                o.report.colorableRegions, o.colors, o.fidelity * 100.0, o.seconds,
                stepped.c_str());
}

// The largest pictures first, so that no long build is left to run alone at the end.
std::vector<std::size_t> RunOrder(const std::vector<Job>& jobs) {
    std::vector<std::size_t> order(jobs.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    auto cost = [&](std::size_t i) {
        const LibraryManifest::Picture& p = *jobs[i].picture;
        // The cast comes before the product, so the multiplication is done in double: a size of
        // 50000 gives 2.5e9, which a 32-bit int cannot hold.
        return static_cast<double>(p.size) * p.size;
    };
    // Stable, so pictures of equal size keep manifest order: sizes 512, 1024, 1024 give the order
    // 1, 2, 0.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return cost(a) > cost(b); });
    return order;
}

// Depends on level files already written under the resource root. Each category scans all the jobs
// and takes those that point at it, so two categories with the same display name still get groups
// of their own. The first level that cannot be read ends the attempt.
bool SaveContactSheet(const std::vector<Job>& jobs, const LibraryManifest& manifest,
                      const LibraryBuilder::Options& options, std::ostream& log) {
    std::vector<ContactSheet::Group> groups;
    for (const LibraryManifest::Category& category : manifest.categories) {
        ContactSheet::Group group{category.displayName, {}};
        for (const Job& job : jobs) {
            if (job.category != &category) {
                continue;
            }
            LevelReader::Loaded loaded;
            std::string error;
            const std::filesystem::path file = LevelFiles::LevelFilePath(
                options.resourceRoot, job.picture->id, "Pictures/" + job.picture->id);
            if (!LevelReader::ReadFile(file, loaded, error)) {
                log << "library: " << error << "\n";
                return false;
            }
            group.pictures.emplace_back(job.picture->id, std::move(loaded.level));
        }
        groups.push_back(std::move(group));
    }
    std::string error;
    if (!ContactSheet::Save(groups, options.contactSheet, error)) {
        log << "library: " << error << "\n";
        return false;
    }
    log << "library: wrote the contact sheet " << options.contactSheet.string() << "\n";
    return true;
}

// Level files of pictures the manifest no longer lists would still ship with the resources.
void RemoveStaleLevels(const std::vector<Job>& jobs, const std::filesystem::path& root,
                       std::ostream& log) {
    // Holds bare file names, since the folder scan below compares names only. Both files of each
    // job go in; leaving one kind out would delete it for the whole library.
    std::set<std::filesystem::path> current;
    for (const Job& job : jobs) {
        const std::string path = "Pictures/" + job.picture->id;
        current.insert(LevelFiles::LevelFilePath(root, job.picture->id, path).filename());
        current.insert(LevelFiles::BytesFilePath(root, path).filename());
    }
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and nothing is removed.
    std::error_code code;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "Pictures", code)) {
        const std::string name = entry.path().filename().string();
        // Only these two endings are candidates, so other files in the folder stay. Any .txt file
        // there counts as a level file.
        const bool levelFile = name.ends_with(".txt") || name.ends_with("_bytes.bytes");
        // The removal stands last in the condition, so it runs only for stale files, and its
        // result keeps failed deletions out of the count.
        if (levelFile && !current.contains(entry.path().filename()) &&
            std::filesystem::remove(entry.path(), code)) {
            ++removed;
        }
    }
    if (removed > 0) {
        log << "library: removed " << removed << " level file(s) of pictures no longer listed\n";
    }
}

}  // namespace

// The affinity mask counts the cores this process was given, for example 4 under taskset on a
// machine with 16. If it cannot be read, the hardware count stands in, and that may be 0 when
// unknown, hence the floor of 1.
int LibraryBuilder::AvailableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

bool LibraryBuilder::Build(const LibraryManifest& manifest, const Options& options,
                           std::ostream& log) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<Job> jobs = PlanJobs(manifest);
    const int cores = AvailableCores();
    // A positive option wins over the core count, and more threads than pictures would be idle: 8
    // cores and 3 pictures give 3 threads. The inner max keeps the upper bound at 1 or more for an
    // empty manifest, because clamp needs its bounds in order.
    const int threads = std::clamp(options.jobs > 0 ? options.jobs : cores, 1,
                                   std::max(1, static_cast<int>(jobs.size())));
    const std::vector<std::size_t> order = RunOrder(jobs);
    std::atomic<std::size_t> next{0};
    std::mutex logLock;
    int done = 0;
    auto work = [&] {
        // The increment is atomic and returns the old value, so no two workers get the same n.
        // Each worker stops at its first n past the end.
        for (std::size_t n = next++; n < jobs.size(); n = next++) {
            const std::size_t i = order[n];
            RunJob(jobs[i], manifest, options.resourceRoot);
            // Taken only after the picture is built, so builds overlap and just the counter and
            // the log line are serialized.
            const std::lock_guard lock(logLock);
            log << Progress(jobs[i], ++done, static_cast<int>(jobs.size())) << std::endl;
        }
    };
    std::vector<std::jthread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back(work);
    }
    // Destroying a jthread joins it. From here on the jobs are complete and can be read without
    // the lock.
    pool.clear();

    const auto failures = std::count_if(jobs.begin(), jobs.end(),
                                        [](const Job& job) { return !job.outcome.Succeeded(); });
    if (failures > 0) {
        log << "library: " << failures << " of " << jobs.size()
            << " pictures failed; the library settings were not written\n";
        return false;
    }
    LibrarySettingsWriter::Facts facts;
    std::vector<LibrarySummary::Entry> entries;
    for (const Job& job : jobs) {
        const std::string difficulty =
            DifficultyRater::Rate(job.outcome.report.colorableRegions, job.outcome.quality);
        facts[job.picture->id] = {job.outcome.report.colorableRegions, difficulty};
        // The entry keeps a pointer to the outcome inside the job list, so that list must not grow
        // or move before the summary is printed.
        entries.push_back({job.category, job.picture, &job.outcome, difficulty});
    }
    RemoveStaleLevels(jobs, options.resourceRoot, log);
    std::string error;
    if (!LibrarySettingsWriter::Write(manifest, facts,
                                      options.resourceRoot / "settings" / "Library.json", error)) {
        log << "library: " << error << "\n";
        return false;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    LibrarySummary::Print(entries, manifest, log);
    // Asking for 16 threads on 8 cores reports 8. The time was taken before this, so it leaves out
    // the contact sheet.
    log << Line("library_build_seconds: %.1f s (%d cores)", seconds, std::min(cores, threads))
        << "\n";
    // No path means success. If the sheet fails, the result is false although levels and settings
    // are already written.
    return options.contactSheet.empty() || SaveContactSheet(jobs, manifest, options, log);
}

}  // namespace tessera
