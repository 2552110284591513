#include "LibraryBuilder.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "LevelFiles.h"
#include "LibrarySettingsWriter.h"
#include "PictureBuild.h"

namespace tessera {
namespace {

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

std::string Line(const char* format, auto... values) {
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

void RunJob(Job& job, const LibraryManifest& manifest, const std::filesystem::path& root) {
    PictureBuild::Request request;
    request.art = job.picture->art;
    request.locations = manifest.locations;
    request.options.longSide = job.picture->size;
    request.options.minRegionArea = job.picture->minArea;
    job.outcome = PictureBuild::Run(request);
    if (job.outcome.Succeeded()) {
        LevelFiles::Write(root, job.picture->id, "Pictures/" + job.picture->id, job.outcome.bytes,
                          job.outcome.error);
    }
    job.outcome.bytes.clear();
    job.outcome.bytes.shrink_to_fit();
}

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

void Summarise(const std::vector<Job>& jobs, const LibraryManifest& manifest, double seconds,
               int cores, std::ostream& log) {
    std::vector<int> regions;
    for (const Job& job : jobs) {
        regions.push_back(job.outcome.report.colorableRegions);
    }
    std::sort(regions.begin(), regions.end());
    log << "library: " << jobs.size() << " pictures in " << manifest.categories.size()
        << " categories\n";
    for (const LibraryManifest::Category& category : manifest.categories) {
        int locked = 0;
        std::vector<int> counts;
        for (const Job& job : jobs) {
            if (job.category == &category) {
                counts.push_back(job.outcome.report.colorableRegions);
                locked += job.picture->locked ? 1 : 0;
            }
        }
        std::sort(counts.begin(), counts.end());
        log << Line("  %-12s %3zu pictures, %d locked, regions %d to %d",
                    category.displayName.c_str(), counts.size(), locked,
                    counts.empty() ? 0 : counts.front(), counts.empty() ? 0 : counts.back())
            << "\n";
    }
    if (!regions.empty()) {
        log << Line("  regions per picture: min %d, median %d, max %d", regions.front(),
                    regions[regions.size() / 2], regions.back())
            << "\n";
    }
    log << Line("library_build_seconds: %.1f s (%d cores)", seconds, cores) << "\n";
}

}  // namespace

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
    const int threads = std::clamp(options.jobs > 0 ? options.jobs : cores, 1,
                                   std::max(1, static_cast<int>(jobs.size())));
    std::atomic<std::size_t> next{0};
    std::mutex logLock;
    int done = 0;
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            RunJob(jobs[i], manifest, options.resourceRoot);
            const std::lock_guard lock(logLock);
            log << Progress(jobs[i], ++done, static_cast<int>(jobs.size())) << std::endl;
        }
    };
    std::vector<std::jthread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back(work);
    }
    pool.clear();

    const auto failures = std::count_if(jobs.begin(), jobs.end(),
                                        [](const Job& job) { return !job.outcome.Succeeded(); });
    if (failures > 0) {
        log << "library: " << failures << " of " << jobs.size()
            << " pictures failed; the library settings were not written\n";
        return false;
    }
    std::string error;
    if (!LibrarySettingsWriter::Write(manifest, options.resourceRoot / "settings" / "Library.json",
                                      error)) {
        log << "library: " << error << "\n";
        return false;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Summarise(jobs, manifest, seconds, std::min(cores, threads), log);
    return true;
}

}  // namespace tessera
