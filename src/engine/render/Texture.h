#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/runtime/Asset.h"

namespace tessera {

enum class TextureWrapMode { Clamp, Repeat };
enum class FilterMode { Point, Bilinear };

// Something the renderer can sample: a picture loaded or made in code, or a render target.
class Texture : public Asset {
public:
    Texture(std::string name, int width, int height)
        : Asset(std::move(name)), width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }

    TextureWrapMode WrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode);
    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode filter);

    // The GL name to sample, with pending pixel changes uploaded; 0 without a GPU context.
    virtual unsigned GpuName() = 0;
    // Changes whenever pixels set in code are made visible, so that whoever keeps what a
    // texture drew knows to draw it again; render targets keep track of their redraws
    // themselves and stay at 0.
    virtual std::uint64_t ContentVersion() const { return 0; }
    // Counts every such change of any texture: nothing changed while it stayed the same.
    static std::uint64_t ContentChanges() {
        return contentChanges_.load(std::memory_order_relaxed);
    }

protected:
    void ApplySamplerIfChanged(unsigned name);
    static void NoteContentChange() { contentChanges_.fetch_add(1, std::memory_order_relaxed); }
    void ForgetSampler() { samplerApplied_ = false; }

    int width_;
    int height_;

private:
    TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
    FilterMode filter_ = FilterMode::Bilinear;
    bool samplerApplied_ = false;
    // Images made in code may be filled on a worker before they are shown.
    static inline std::atomic<std::uint64_t> contentChanges_{0};
};

}  // namespace tessera
