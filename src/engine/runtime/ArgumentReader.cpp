/*
 * Steps through the arguments with one index; a value split off by Take waits in attached_ until
 * TakeValue hands it out.
 */
#include "engine/runtime/ArgumentReader.h"

#include <utility>

namespace tessera {

std::string ArgumentReader::Take() {
    std::string argument = arguments_[next_++];
    const std::size_t equals = argument.find('=');
    // Only the first '=' splits: "--a=b=c" gives "--a" and "b=c".
    if (rules_.attachedValues && argument.starts_with("--") && equals != std::string::npos) {
        attached_ = argument.substr(equals + 1);
        argument.resize(equals);
    }
    return argument;
}

std::optional<std::string> ArgumentReader::TakeValue() {
    if (attached_) {
        std::optional<std::string> value = std::move(attached_);
        // A moved-from optional still holds a value, so without this Done would stay false.
        attached_.reset();
        return value;
    }
    if (next_ >= arguments_.size() ||
        (!rules_.valueMayStartWithDashes && arguments_[next_].starts_with("--"))) {
        return std::nullopt;
    }
    return arguments_[next_++];
}

}  // namespace tessera
