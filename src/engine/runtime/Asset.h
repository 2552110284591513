#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tessera {

// Something loaded from the shipped resources. Loaders for kinds that need a platform layer
// (textures, audio, fonts) derive their own assets from this.
class Asset {
public:
    explicit Asset(std::string name) : name_(std::move(name)) {}
    virtual ~Asset() = default;
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

// A text, binary or settings file, kept as its raw bytes; text and bytes are two views of them.
class TextAsset : public Asset {
public:
    TextAsset(std::string name, std::string data)
        : Asset(std::move(name)), data_(std::move(data)) {}
    const std::string& Text() const { return data_; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(data_.data()), data_.size()};
    }

private:
    std::string data_;
};

}  // namespace tessera
