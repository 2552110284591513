#pragma once

#include <map>
#include <string>
#include <vector>

namespace tessera {

// What an ad load asks the network for. Built once per load through its builder.
class AdRequest {
public:
    class Builder;

    const std::vector<std::string>& TestDevices() const { return testDevices_; }
    const std::map<std::string, std::string>& Extras() const { return extras_; }
    // Empty when the extra was never added.
    std::string Extra(const std::string& key) const;
    bool ChildDirected() const { return childDirected_; }

private:
    std::vector<std::string> testDevices_;
    std::map<std::string, std::string> extras_;
    bool childDirected_ = false;
};

class AdRequest::Builder {
public:
    Builder& AddTestDevice(std::string deviceId);
    // A later value for the same key replaces the earlier one.
    Builder& AddExtra(const std::string& key, std::string value);
    Builder& TagForChildDirectedTreatment(bool childDirected);
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

}  // namespace tessera
