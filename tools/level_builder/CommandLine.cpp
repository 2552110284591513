#include "level_builder/CommandLine.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace tessera {

bool CommandLine::Parse(const std::vector<std::string>& args, const std::set<std::string>& known,
                        CommandLine& out, std::string& error, const std::set<std::string>& flags) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            out.positional_.push_back(arg);
            continue;
        }
        const std::string name = arg.substr(2);
        if (flags.contains(name)) {
            out.options_[name] = "";
            continue;
        }
        if (!known.contains(name)) {
            error = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "option " + arg + " needs a value";
            return false;
        }
        out.options_[name] = args[++i];
    }
    return true;
}

std::string CommandLine::Get(const std::string& name, const std::string& fallback) const {
    const auto it = options_.find(name);
    return it == options_.end() ? fallback : it->second;
}

namespace {
// Reads an option as a number of type T; `kind` names what is wanted in the error.
template <class T>
bool ParseNumber(const std::map<std::string, std::string>& options, const std::string& name,
                 T fallback, T& value, const char* kind, std::string& error) {
    const auto it = options.find(name);
    if (it == options.end()) {
        value = fallback;
        return true;
    }
    const std::string& text = it->second;
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "nan" and "inf" read as numbers, but no option means them.
    bool finite = true;
    if constexpr (std::is_floating_point_v<T>) {
        finite = std::isfinite(value);
    }
    if (code != std::errc() || end != text.data() + text.size() || !finite) {
        error = "option --" + name + " needs " + kind + ", not '" + text + "'";
        return false;
    }
    return true;
}
}  // namespace

bool CommandLine::GetInt(const std::string& name, int fallback, int& value,
                         std::string& error) const {
    return ParseNumber(options_, name, fallback, value, "a whole number", error);
}

bool CommandLine::GetDouble(const std::string& name, double fallback, double& value,
                            std::string& error) const {
    return ParseNumber(options_, name, fallback, value, "a number", error);
}

}  // namespace tessera
