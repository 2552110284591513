#include "builder/RasterImageLoader.h"

// libjpeg's header needs FILE and size_t declared before it.
#include <cstdio>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>
#include <png.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csetjmp>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/runtime/FileReader.h"

namespace tessera {
namespace {

constexpr int kChannels = 4;

// Four channels a pixel, rows from the top down.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

bool IsPng(std::span<const std::uint8_t> bytes) {
    constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= sizeof kSignature &&
           std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

bool SizeAllowed(long long width, long long height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "not a readable image: it has no pixels";
        return false;
    }
    if (width * height > RasterImageLoader::kMaxPixels) {
        error = "the image is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; at most " +
                std::to_string(RasterImageLoader::kMaxPixels / (1024 * 1024)) +
                " megapixels can be read";
        return false;
    }
    return true;
}

// libpng inflates row by row into a buffer of the size the header states. stb_image inflates
// the whole compressed stream first, with no bound, so a PNG of a few hundred bytes could make
// it allocate gigabytes.
bool DecodePng(std::span<const std::uint8_t> bytes, Decoded& decoded, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("not a readable image: ") + image.message;
        return false;
    }
    if (!SizeAllowed(image.width, image.height, error)) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    decoded.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr)) {
        error = std::string("not a readable image: ") + image.message;
        png_image_free(&image);
        return false;
    }
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    return true;
}

bool IsJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

// A progressive JPEG may hold any number of scans, each a pass over the whole image; real
// encoders write about ten, a crafted file thousands.
constexpr int kMaxJpegScans = 100;

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf exit;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

[[noreturn]] void LeaveOnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->exit, 1);
}

// libjpeg fills the rest of an image whose data ends early with grey and calls it a warning,
// whether the file itself ends (JWRN_JPEG_EOF) or its data meets the end marker before the last
// row (JWRN_HIT_MARKER, as in a header that claims more pixels than the file holds); a picture
// mostly grey is not what the player chose, so both count as a failure. The other warnings
// (stray bytes between markers and the like) leave a good image.
void NoteJpegMessage(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) {
        errors->truncated = true;
    }
}

void LimitJpegScans(j_common_ptr info) {
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxJpegScans) {
        std::snprintf(reinterpret_cast<JpegErrors*>(info->err)->message, JMSG_LENGTH_MAX,
                      "more than %d scans", kMaxJpegScans);
        std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->exit, 1);
    }
}

// libjpeg-turbo, not stb_image: Debian's stb_image is built with its asserts on, and a crafted
// JPEG's Huffman table trips one, which ends the program. Nothing in this function may own a
// C++ object, since an error jumps back into it past any destructor.
bool DecodeJpeg(std::span<const std::uint8_t> bytes, Decoded& decoded, char* message) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    jpeg_progress_mgr progress{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = LeaveOnJpegError;
    errors.manager.emit_message = NoteJpegMessage;
    if (setjmp(errors.exit) != 0) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    progress.progress_monitor = LimitJpegScans;
    info.progress = &progress;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    decoded.width = static_cast<int>(info.image_width);
    decoded.height = static_cast<int>(info.image_height);
    if (static_cast<long long>(info.image_width) * info.image_height >
        RasterImageLoader::kMaxPixels) {
        // The caller words the size error; nothing is decoded.
        jpeg_destroy_decompress(&info);
        return true;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    decoded.pixels.resize(static_cast<std::size_t>(info.output_width) * info.output_height *
                          kChannels);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = decoded.pixels.data() + static_cast<std::size_t>(info.output_scanline) *
                                                   info.output_width * kChannels;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (errors.truncated) {
        std::snprintf(message, JMSG_LENGTH_MAX, "the file ends before the image does");
        return false;
    }
    return true;
}

bool DecodeJpegChecked(std::span<const std::uint8_t> bytes, Decoded& decoded, std::string& error) {
    char message[JMSG_LENGTH_MAX] = {};
    if (!DecodeJpeg(bytes, decoded, message)) {
        error = std::string("not a readable image: ") + message;
        return false;
    }
    if (!SizeAllowed(decoded.width, decoded.height, error)) {
        return false;
    }
    return true;
}

Rgb OnWhite(const unsigned char* rgba) {
    const int alpha = rgba[3];
    auto blend = [alpha](int c) {
        return static_cast<std::uint8_t>((c * alpha + 255 * (255 - alpha) + 127) / 255);
    };
    return Rgb{blend(rgba[0]), blend(rgba[1]), blend(rgba[2])};
}

}  // namespace

bool RasterImageLoader::Load(const std::string& path, int longSide, RgbImage& out,
                             std::string& error) {
    // The player may point at anything: a pipe or a device is refused without blocking.
    std::string reason;
    const std::optional<FileReader::Opened> file = FileReader::Open(path, reason);
    if (!file) {
        error = "cannot open the file";
        return false;
    }
    if (file->Size() > kMaxFileBytes) {
        error = "the file is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
                " MB, too large to read";
        return false;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file->Size()));
    if (!file->ReadAt(0, bytes)) {
        error = "cannot read the file";
        return false;
    }
    return Decode(bytes, longSide, out, error);
}

bool RasterImageLoader::Decode(std::span<const std::uint8_t> bytes, int longSide, RgbImage& out,
                               std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "not a readable image: empty or too large a file";
        return false;
    }
    Decoded decoded;
    if (!IsPng(bytes) && !IsJpeg(bytes)) {
        error = "not a PNG or JPEG image";
        return false;
    }
    const bool read =
        IsPng(bytes) ? DecodePng(bytes, decoded, error) : DecodeJpegChecked(bytes, decoded, error);
    if (!read) {
        return false;
    }
    const int width = decoded.width;
    const int height = decoded.height;
    const double scale = static_cast<double>(longSide) / std::max(width, height);
    const int outWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int outHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
    std::vector<unsigned char> resized(static_cast<std::size_t>(outWidth) * outHeight * kChannels);
    if (!stbir_resize_uint8(decoded.pixels.data(), width, height, 0, resized.data(), outWidth,
                            outHeight, 0, kChannels)) {
        error = "the image cannot be scaled";
        return false;
    }
    out = RgbImage(outWidth, outHeight);
    for (int row = 0; row < outHeight; ++row) {
        for (int x = 0; x < outWidth; ++x) {
            const std::size_t offset = (static_cast<std::size_t>(row) * outWidth + x) * kChannels;
            out.At(x, outHeight - 1 - row) = OnWhite(&resized[offset]);
        }
    }
    return true;
}

}  // namespace tessera
