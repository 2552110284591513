/*
 * Runs a whole export inside DoWork: the level bytes become regions and colours, the order is
 * turned round into a step number for each region, and each frame is a lookup from pixel to region
 * to palette slot. Palette and Frame share one slot layout, with lines at 0, blanks at 1 and
 * picture colours from 2, so a change to one must be made in the other. Encoding stays in memory
 * until the loop ends, and the target file is touched only after that.
 */
#include "replay/ReplayExportWorker.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/runtime/FileWriter.h"
#include "levels/LevelBytesParser.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayGifWriter.h"
#include "replay/ReplayPace.h"
#include "replay/ReplayRaster.h"

namespace tessera {

namespace {
constexpr std::uint8_t kLineSlot = 0;
constexpr std::uint8_t kBlankSlot = 1;
constexpr int kFirstColorSlot = 2;

// Squared distance is enough because results are only compared with each other; its largest value,
// 3 * 255 * 255 = 195075, fits an int easily.
int Distance(Color32 a, Color32 b) {
    const int dr = a.r - b.r;
    const int dg = a.g - b.g;
    const int db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}
}  // namespace

ReplayExportWorker::ReplayExportWorker(std::vector<std::uint8_t> levelBytes, std::vector<int> order,
                                       std::filesystem::path target)
    : Worker(Urgency::Background),
      levelBytes_(std::move(levelBytes)),
      order_(std::move(order)),
      target_(std::move(target)) {}

std::vector<int> ReplayExportWorker::RegionsPerFrame(int regionCount) {
    // At least one step keeps the division below valid, so an empty order gives {0, 0}. With 3
    // regions the result is 0, 1, 2, 3; with 100 it is 59 steps starting 0, 2, 3, 5 and ending at
    // exactly 100.
    const int steps = std::clamp(regionCount, 1, kMaxSteps);
    std::vector<int> shown;
    for (int step = 0; step <= steps; ++step) {
        shown.push_back(static_cast<int>(
            std::lround(static_cast<double>(step) * std::max(regionCount, 0) / steps)));
    }
    return shown;
}

std::vector<Color32> ReplayExportWorker::Palette(const LevelFileData& file,
                                                 std::vector<int>& slotOfColor) {
    std::vector<Color32> palette{Color32{0, 0, 0, 255}, Color32{255, 255, 255, 255}};
    slotOfColor.clear();
    for (const Color& color : file.colors) {
        const Color32 wanted = Color32::From(color);
        // Two slots are already taken, so the first 253 picture colours are kept exactly, in slots
        // 2 to 254, and later ones share a slot.
        if (palette.size() < ReplayGifWriter::kMaxColors) {
            slotOfColor.push_back(static_cast<int>(palette.size()));
            palette.push_back(wanted);
            continue;
        }
        int best = kFirstColorSlot;
        // The search skips slots 0 and 1, so a dark or pale colour is never merged with the lines
        // or the blanks. On a tie the lower slot stays.
        for (int slot = kFirstColorSlot; slot < static_cast<int>(palette.size()); ++slot) {
            if (Distance(palette[slot], wanted) < Distance(palette[best], wanted)) {
                best = slot;
            }
        }
        slotOfColor.push_back(best);
    }
    return palette;
}

std::vector<std::uint8_t> ReplayExportWorker::Frame(const LevelFileData& file,
                                                    const ReplayRaster& raster,
                                                    const std::vector<int>& stepOfRegion, int shown,
                                                    const std::vector<int>& slotOfColor) const {
    std::vector<std::uint8_t> pixels(raster.Regions().size(), kLineSlot);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::int32_t region = raster.Regions()[i];
        if (region < 0) {
            continue;
        }
        // The raster holds region ids and they serve here as positions in file.regions, so the two
        // must agree.
        const int colorIndex = file.regions[static_cast<std::size_t>(region)].colorIndex;
        // Steps count from 0, so shown = 0 colours nothing and shown = 3 colours steps 0, 1 and 2.
        // A colour index outside the table leaves the region blank.
        const bool colored = stepOfRegion[static_cast<std::size_t>(region)] < shown &&
                             colorIndex >= 0 &&
                             static_cast<std::size_t>(colorIndex) < slotOfColor.size();
        pixels[i] = colored ? static_cast<std::uint8_t>(slotOfColor[colorIndex]) : kBlankSlot;
    }
    return pixels;
}

void ReplayExportWorker::DoWork() {
    LevelFileData file;
    std::string error;
    if (!LevelBytesParser::Parse(levelBytes_, file, error)) {
        throw std::runtime_error("The picture could not be read: " + error);
    }
    levelBytes_.clear();
    // Regions the order does not name stay blank to the end.
    std::vector<int> stepOfRegion(file.regions.size(), std::numeric_limits<int>::max());
    // An entry outside the picture is skipped but still uses up its step, and a repeated region
    // takes its last position.
    for (std::size_t step = 0; step < order_.size(); ++step) {
        const int region = order_[step];
        if (region >= 0 && static_cast<std::size_t>(region) < stepOfRegion.size()) {
            stepOfRegion[static_cast<std::size_t>(region)] = static_cast<int>(step);
        }
    }
    const ReplayRaster raster(file, kLongSide);
    std::vector<int> slotOfColor;
    // Palette also fills slotOfColor, which the frame loop below needs, so this has to come first.
    ReplayGifWriter gif(raster.Width(), raster.Height(), Palette(file, slotOfColor));
    const std::vector<int> frames = RegionsPerFrame(static_cast<int>(order_.size()));
    const int steps = static_cast<int>(frames.size()) - 1;
    // RegionsPerFrame returns at least two entries, so steps is never 0. For 100 regions the
    // replay lasts 10 s over 59 steps: 1000 / 59 rounds to 17 hundredths a frame.
    const int delay = std::max(
        kFastestCentiseconds,
        static_cast<int>(std::lround(ReplayPace::Duration(static_cast<int>(order_.size())) *
                                     100.0f / static_cast<float>(steps))));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // An owner that gave up (the game is closing) gets no half-made file in the gallery.
        if (IsStopping()) {
            return;
        }
        const bool last = i + 1 == frames.size();
        if (!gif.AddFrame(Frame(file, raster, stepOfRegion, frames[i], slotOfColor),
                          last ? kHoldCentiseconds : delay)) {
            // The writer remembers why it failed, and Finish below hands that reason over in
            // error.
            break;
        }
    }
    const std::vector<std::uint8_t> bytes = gif.Finish(error);
    if (bytes.empty()) {
        throw std::runtime_error(error);
    }
    const FileWriteResult written = FileWriter::Replace(target_, bytes);
    if (!written.Written()) {
        throw std::runtime_error(written.failure);
    }
    Stop();
}

}  // namespace tessera
