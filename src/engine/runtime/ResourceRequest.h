#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/runtime/Asset.h"

namespace tessera {

// An asynchronous load. The file is read on a thread of its own; the request reports itself done
// only from the frame after the read ended, so a result never arrives inside the frame that
// asked for it.
class ResourceRequest {
public:
    explicit ResourceRequest(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    bool IsDone() const { return done_; }
    // The loaded asset, or null when nothing was found; meaningful once IsDone.
    std::shared_ptr<Asset> GetAsset() const { return asset_; }

private:
    friend class Resources;

    std::string path_;
    std::shared_ptr<Asset> asset_;
    // Written by the reading thread before readFinished_, read after it.
    std::string readError_;
    std::atomic<bool> readFinished_{false};
    bool done_ = false;
};

}  // namespace tessera
