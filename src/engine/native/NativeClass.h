#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace tessera {

// A plug-in class as the platform's bridge reaches it: static methods called by name with string
// arguments. Every method answers with a truth value; a method the phone declares void answers
// whether it did its work.
class NativeClass {
public:
    using StaticMethod = std::function<bool(std::span<const std::string>)>;

    explicit NativeClass(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void AddStaticMethod(const std::string& method, StaticMethod body);
    // Empty (logged) when the class has no such method or the arguments do not fit it.
    std::optional<bool> CallStatic(const std::string& method,
                                   std::span<const std::string> args) const;

private:
    std::string name_;
    std::map<std::string, StaticMethod> methods_;
};

}  // namespace tessera
