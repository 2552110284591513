/*
 * Collects what a request carries through chained calls that all return the same builder. Extras
 * are kept as a list of pairs, so a repeated key keeps all its entries and a lookup has to choose
 * among them.
 */
#include "engine/mobile_ads/AdRequest.h"

#include <algorithm>

namespace tessera {

std::string AdRequest::Extra(const std::string& key) const {
    // Searched from the back, so after a=1 and then a=2 the first match is 2.
    const auto found = std::find_if(extras_.rbegin(), extras_.rend(),
                                    [&key](const ExtraEntry& entry) { return entry.first == key; });
    return found == extras_.rend() ? std::string{} : found->second;
}

AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string deviceId) {
    request_.testDevices_.push_back(std::move(deviceId));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(const std::string& key, std::string value) {
    request_.extras_.emplace_back(key, std::move(value));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool childDirected) {
    request_.childDirected_ = childDirected;
    return *this;
}

}  // namespace tessera
