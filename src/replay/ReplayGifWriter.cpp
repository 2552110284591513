#include "replay/ReplayGifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>

namespace tessera {

namespace {
int WriteToVector(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
    }
};

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// giflib takes only palettes of a power of two entries.
int PaletteSize(std::size_t colors) {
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
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kApplication, kApplication) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kLoop, kLoop) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}
}  // namespace

ReplayGifWriter::ReplayGifWriter(int width, int height, std::vector<Color32> palette)
    : width_(width), height_(height), palette_(std::move(palette)) {
    palette_.resize(std::min<std::size_t>(palette_.size(), kMaxColors));
}

void ReplayGifWriter::AddFrame(std::span<const std::uint8_t> pixels, int delay) {
    frames_.push_back({{pixels.begin(), pixels.end()}, delay});
    frames_.back().pixels.resize(static_cast<std::size_t>(width_) * height_, 0);
}

ReplayGifWriter::Area ReplayGifWriter::Changed(const std::vector<std::uint8_t>* before,
                                               const std::vector<std::uint8_t>& after) const {
    if (!before) {
        return {0, 0, width_, height_};
    }
    int minX = width_;
    int minY = height_;
    int maxX = -1;
    int maxY = -1;
    for (int y = 0; y < height_; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width_;
        for (int x = 0; x < width_; ++x) {
            if ((*before)[row + x] != after[row + x]) {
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

std::vector<std::uint8_t> ReplayGifWriter::Encode(std::string& error) const {
    std::vector<std::uint8_t> out;
    if (width_ <= 0 || height_ <= 0 || palette_.empty()) {
        error = "An animation needs a size and colours";
        return {};
    }
    int code = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&out, &WriteToVector, &code));
    const int size = PaletteSize(palette_.size() + 1);
    std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(size, nullptr));
    if (!gif || !map) {
        error = std::string("giflib: ") + GifErrorString(code);
        return {};
    }
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        map->Colors[i] = {palette_[i].r, palette_[i].g, palette_[i].b};
    }
    const auto transparent = static_cast<GifByteType>(palette_.size());
    EGifSetGifVersion(gif.get(), true);
    bool ok = EGifPutScreenDesc(gif.get(), width_, height_, size, 0, map.get()) == GIF_OK &&
              PutLooping(gif.get());
    const std::vector<std::uint8_t>* before = nullptr;
    std::vector<GifByteType> line;
    for (const Frame& frame : frames_) {
        if (!ok) {
            break;
        }
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.DelayTime = frame.delay;
        control.TransparentColor = before ? transparent : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        const Area area = Changed(before, frame.pixels);
        ok = EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) ==
                 GIF_OK &&
             EGifPutImageDesc(gif.get(), area.left, area.top, area.width, area.height, false,
                              nullptr) == GIF_OK;
        line.resize(static_cast<std::size_t>(area.width));
        for (int y = area.top; ok && y < area.top + area.height; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * width_ + area.left;
            for (std::size_t x = 0; x < line.size(); ++x) {
                const std::uint8_t pixel = frame.pixels[row + x];
                line[x] = before && (*before)[row + x] == pixel ? transparent : pixel;
            }
            ok = EGifPutLine(gif.get(), line.data(), area.width) == GIF_OK;
        }
        before = &frame.pixels;
    }
    if (ok) {
        GifFileType* closing = gif.release();
        ok = EGifCloseFile(closing, &code) == GIF_OK;
    } else {
        code = gif->Error;
    }
    if (!ok) {
        error = std::string("giflib: ") + GifErrorString(code);
        return {};
    }
    return out;
}

}  // namespace tessera
