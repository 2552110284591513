#pragma once

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/render/Color32.h"

namespace tessera::testing {

// A GIF read back and drawn frame over frame, as a viewer shows it: one opaque image per frame,
// top row first, with each frame's delay in hundredths of a second.
struct GifAnimation {
    int width = 0;
    int height = 0;
    std::vector<std::vector<Color32>> frames;
    std::vector<int> delays;
};

// A file that giflib cannot open or read fails the test and reads as what could be read.
inline GifAnimation ReadGifAnimation(const std::filesystem::path& file) {
    GifAnimation out;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    if (!gif) {
        ADD_FAILURE() << "cannot open " << file << ": " << GifErrorString(error);
        return out;
    }
    EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    std::vector<Color32> canvas(static_cast<std::size_t>(out.width) * out.height);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& desc = image.ImageDesc;
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        for (int y = 0; y < desc.Height; ++y) {
            for (int x = 0; x < desc.Width; ++x) {
                const GifByteType index = image.RasterBits[y * desc.Width + x];
                if (index == control.TransparentColor) {
                    continue;
                }
                const GifColorType c = map->Colors[index];
                canvas[static_cast<std::size_t>(desc.Top + y) * out.width + desc.Left + x] = {
                    c.Red, c.Green, c.Blue, 255};
            }
        }
        out.frames.push_back(canvas);
        out.delays.push_back(control.DelayTime);
    }
    DGifCloseFile(gif, &error);
    return out;
}

}  // namespace tessera::testing
