/*
 * Maps method names to functions, so native calls can be made by string.
 */
#include "engine/native/NativeClass.h"

#include "engine/runtime/Log.h"

namespace tessera {

void NativeClass::AddStaticMethod(const std::string& method, StaticMethod body) {
    // Adding a name again replaces its earlier body.
    methods_[method] = std::move(body);
}

std::optional<bool> NativeClass::CallStatic(const std::string& method,
                                            std::span<const std::string> args) const {
    const auto found = methods_.find(method);
    if (found == methods_.end()) {
        Log::Error("[NativePlugin] " + name_ + " has no static method " + method);
        // Empty means the method does not exist, which callers can tell apart from a method that
        // ran and returned false.
        return std::nullopt;
    }
    return found->second(args);
}

}  // namespace tessera
