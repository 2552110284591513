/*
 * Turns one piece of art into encoded level bytes and, when asked, judges those same bytes. Run
 * gets the pixels from LoadArt, builds and writes the level, then reads the bytes back, so the
 * report, quality and fidelity describe what was decoded and not the level still in memory.
 * Quality and fidelity shortfalls join the validator's list of problems, while a load or read
 * failure fills the error and ends the run early.
 */
#include "level_builder/PictureBuild.h"

#include <chrono>
#include <cstdio>

#include "builder/LevelBuilder.h"
#include "builder/LevelBytesWriter.h"
#include "level_builder/FacetRenderer.h"
#include "level_builder/FidelityMeter.h"
#include "level_builder/LevelReader.h"

namespace tessera {
namespace {

std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100.0);
    return text;
}

}  // namespace

std::string PictureBuild::Outcome::Failure() const {
    // An error ended the run before its checks, so it is told alone; otherwise the problems are
    // joined, "a" and "b" giving "a; b".
    if (!error.empty()) {
        return error;
    }
    std::string joined;
    for (const std::string& problem : report.problems) {
        joined += (joined.empty() ? "" : "; ") + problem;
    }
    return joined;
}

bool PictureBuild::LoadArt(const std::string& art, const ArtLoader::Locations& locations,
                           const BuildOptions& options, RgbImage& out, std::string& error) {
    if (!ArtLoader::Load(art, locations, options.longSide, out, error)) {
        return false;
    }
    // Facets are cut after loading, so they work on art already at its final size; a count of 0
    // leaves the art as loaded.
    if (options.facets > 0) {
        out = FacetRenderer::Render(out, {options.facets, options.facetSeed});
    }
    return true;
}

PictureBuild::Outcome PictureBuild::Run(const Request& request) {
    const auto start = std::chrono::steady_clock::now();
    Outcome outcome;
    RgbImage art;
    if (!LoadArt(request.art, request.locations, request.options, art, outcome.error)) {
        return outcome;
    }
    BuildOptions options = request.options;
    // The request is const, so a copy is changed. A raster file switches this on, and nothing here
    // switches it off.
    options.strokesAreLines = options.strokesAreLines || ArtLoader::IsRasterFile(request.art);
    const LevelBuilder::Result built = LevelBuilder::Build(art, options);
    outcome.bytes = LevelBytesWriter::Write(built.level);
    outcome.width = built.level.width;
    outcome.height = built.level.height;
    outcome.colors = static_cast<int>(built.level.colors.size());
    outcome.photographic = built.photographic;
    outcome.steppedRegions = built.steppedRegions;
    // Without the check, the report, quality and fidelity keep their defaults, so a fidelity of 0
    // can simply mean that it was not measured.
    if (request.check) {
        LevelReader::Loaded loaded;
        if (!LevelReader::Read(outcome.bytes, loaded, outcome.error)) {
            outcome.error = "the game cannot read the level: " + outcome.error;
            return outcome;
        }
        // This assignment replaces the whole report, so it has to come before the quality and
        // fidelity problems are appended.
        outcome.report =
            LevelValidator::Inspect(loaded.level, loaded.fileBytes, loaded.parsedBytes);
        outcome.quality = QualityGate::Measure(loaded.level);
        for (std::string& problem : QualityGate::Problems(outcome.quality)) {
            outcome.report.problems.push_back(std::move(problem));
        }
        outcome.fidelity = FidelityMeter::Measure(loaded.level, built.expected);
        // The unrounded share is compared; the message shows one decimal, 0.9642 as 96.4%.
        if (outcome.fidelity < kMinFidelity) {
            outcome.report.problems.push_back("fidelity " + Percent(outcome.fidelity) +
                                              " is below " + Percent(kMinFidelity));
        }
    }
    outcome.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}

}  // namespace tessera
