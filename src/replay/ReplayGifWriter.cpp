/*
 * Drives giflib to build the file in out_. The constructor writes the header and the looping
 * block, AddFrame appends one image at a time, and Finish closes the stream and hands out the
 * bytes. The first failure is kept in failure_ and blocks later frames. before_ holds the last
 * frame written; while it is empty, the next frame is treated as the first and stored whole.
 */
#include "replay/ReplayGifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>

namespace tessera {

namespace {
// giflib calls this for its output and takes a count other than length as a write error. UserData
// is the address of out_, so the writer must not move while the stream is open.
int WriteToVector(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// giflib takes only palettes of a power of two entries.
int PaletteSize(std::size_t colors) {
    // Open passes the colours plus the transparent entry: 5 colours ask for 6 and get 8, and the
    // full 255 ask for 256, the most a GIF allows.
    int size = 2;
    while (static_cast<std::size_t>(size) < colors) {
        size *= 2;
    }
    return size;
}

bool PutLooping(GifFileType* gif) {
    static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A',
                                               'P', 'E', '2', '.', '0'};
    // Sub-block 1: repeat count 0, for ever.
    static const GifByteType kLoop[] = {1, 0, 0};
    // The leader, the blocks and the trailer must go out in this order; the chain stops at the
    // first one giflib refuses.
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kApplication, kApplication) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kLoop, kLoop) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}
}  // namespace

ReplayGifWriter::ReplayGifWriter(int width, int height, std::vector<Color32> palette)
    : width_(width), height_(height), palette_(std::move(palette)) {
    // The cut keeps the index palette_.size() free for transparency and within one byte.
    palette_.resize(std::min<std::size_t>(palette_.size(), kMaxColors));
    Open();
}

ReplayGifWriter::~ReplayGifWriter() {
    // Still open only when Finish was not called, as when an export is stopped halfway.
    if (gif_) {
        int ignored = 0;
        EGifCloseFile(gif_, &ignored);
    }
}

void ReplayGifWriter::Open() {
    if (width_ <= 0 || height_ <= 0 || palette_.empty()) {
        failure_ = "An animation needs a size and colours";
        return;
    }
    int error = 0;
    gif_ = EGifOpen(&out_, &WriteToVector, &error);
    std::unique_ptr<ColorMapObject, MapDeleter> map(
        GifMakeMapObject(PaletteSize(palette_.size() + 1), nullptr));
    if (!gif_ || !map) {
        // If the stream did open, the colour map is what could not be made, and error holds
        // nothing useful.
        failure_ =
            std::string("giflib: ") + GifErrorString(gif_ ? E_GIF_ERR_NOT_ENOUGH_MEM : error);
        return;
    }
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        map->Colors[i] = {palette_[i].r, palette_[i].g, palette_[i].b};
    }
    // Must come before the screen descriptor, which writes the version into the header; the delay
    // and looping blocks belong to GIF89a.
    EGifSetGifVersion(gif_, true);
    if (EGifPutScreenDesc(gif_, width_, height_, kColorResolution, 0, map.get()) != GIF_OK ||
        !PutLooping(gif_)) {
        Refused();
    }
}

void ReplayGifWriter::Refused() {
    if (failure_.empty()) {
        failure_ =
            std::string("giflib: ") + GifErrorString(gif_ ? gif_->Error : E_GIF_ERR_CLOSE_FAILED);
    }
}

bool ReplayGifWriter::AddFrame(std::span<const std::uint8_t> pixels, int delay) {
    if (!failure_.empty()) {
        return false;
    }
    if (pixels.size() != static_cast<std::size_t>(width_) * height_) {
        failure_ = "A frame does not have the animation's size";
        return false;
    }
    if (!PutFrame(pixels, delay)) {
        Refused();
        return false;
    }
    // Updated only after the whole frame went out, since PutFrame still compares against the old
    // pixels.
    before_.assign(pixels.begin(), pixels.end());
    return true;
}

ReplayGifWriter::Area ReplayGifWriter::Changed(std::span<const std::uint8_t> after) const {
    if (before_.empty()) {
        return {0, 0, width_, height_};
    }
    // The bounds start inside out, so maxX stays -1 when nothing differs. Changes at (10, 4) and
    // (12, 7) give left 10, top 4, width 3, height 4.
    int minX = width_;
    int minY = height_;
    int maxX = -1;
    int maxY = -1;
    for (int y = 0; y < height_; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width_;
        for (int x = 0; x < width_; ++x) {
            if (before_[row + x] != after[row + x]) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = y;
            }
        }
    }
    // A frame that changes nothing still needs a pixel to carry its delay.
    if (maxX < 0) {
        return {0, 0, 1, 1};
    }
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

bool ReplayGifWriter::PutFrame(std::span<const std::uint8_t> pixels, int delay) {
    const bool first = before_.empty();
    const auto transparent = static_cast<GifByteType>(palette_.size());
    GraphicsControlBlock control{};
    // The earlier image stays on the canvas, which is what lets transparent pixels show it. The
    // first frame has nothing beneath it and so uses no transparency.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay;
    control.TransparentColor = first ? NO_TRANSPARENT_COLOR : transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    const Area area = Changed(pixels);
    // The control block applies to the image that follows it, so nothing may be written between
    // the two.
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) != GIF_OK ||
        EGifPutImageDesc(gif_, area.left, area.top, area.width, area.height, false, nullptr) !=
            GIF_OK) {
        return false;
    }
    line_.resize(static_cast<std::size_t>(area.width));
    for (int y = area.top; y < area.top + area.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width_ + area.left;
        for (std::size_t x = 0; x < line_.size(); ++x) {
            const std::uint8_t pixel = pixels[row + x];
            // Unchanged pixels become one repeated index, which also compresses well.
            line_[x] = !first && before_[row + x] == pixel ? transparent : pixel;
        }
        if (EGifPutLine(gif_, line_.data(), area.width) != GIF_OK) {
            return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> ReplayGifWriter::Finish(std::string& error) {
    if (gif_) {
        int closeError = 0;
        // Closing writes the final byte through WriteToVector, so it has to happen before out_ is
        // moved away. Clearing gif_ afterwards keeps the destructor from closing it again.
        if (EGifCloseFile(gif_, &closeError) != GIF_OK && failure_.empty()) {
            failure_ = std::string("giflib: ") + GifErrorString(closeError);
        }
        gif_ = nullptr;
    }
    if (!failure_.empty()) {
        error = failure_;
        return {};
    }
    return std::move(out_);
}

}  // namespace tessera
