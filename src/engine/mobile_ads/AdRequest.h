#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tessera {

// What an ad load asks the network for. Built once per load through its builder.
class AdRequest {
public:
    class Builder;

    const std::vector<std::string>& TestDevices() const { return testDevices_; }
    using ExtraEntry = std::pair<std::string, std::string>;

    // Every extra as it was added, in order: the network receives a repeated key as often as
    // it was given.
    const std::vector<ExtraEntry>& Extras() const { return extras_; }
    // The last value added for the key; empty when it was never added.
    std::string Extra(const std::string& key) const;
    bool ChildDirected() const { return childDirected_; }

private:
    std::vector<std::string> testDevices_;
    std::vector<ExtraEntry> extras_;
    bool childDirected_ = false;
};

class AdRequest::Builder {
public:
    Builder& AddTestDevice(std::string deviceId);
    // A later value for the same key wins when the request is read.
    Builder& AddExtra(const std::string& key, std::string value);
    Builder& TagForChildDirectedTreatment(bool childDirected);
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

}  // namespace tessera
