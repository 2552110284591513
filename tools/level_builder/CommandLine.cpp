/*
 * Sorts command-line arguments into positional words and named options, then hands the options out
 * as text or numbers. Parse walks the arguments once and fills the map that the getters read. A
 * missing option gives the caller's fallback, while one that is present but not a valid number is
 * an error.
 */
#include "level_builder/CommandLine.h"

#include <optional>
#include <utility>

#include "engine/runtime/ArgumentReader.h"

namespace tessera {

// Adds to `out` without clearing it, and on failure leaves there what was read before the bad
// argument. Pass a fresh object and drop it when this returns false.
bool CommandLine::Parse(const std::vector<std::string>& args, const std::set<std::string>& known,
                        CommandLine& out, std::string& error, const std::set<std::string>& flags) {
    ArgumentReader reader(args);
    while (!reader.Done()) {
        const std::string arg = reader.Take();
        if (!arg.starts_with("--")) {
            // One dash is not enough to make an option, so "-5" lands here.
            out.positional_.push_back(arg);
            continue;
        }
        const std::string name = arg.substr(2);
        // Flags are tested before `known`, so a name in both sets takes no value.
        if (flags.contains(name)) {
            out.options_[name] = "";
            continue;
        }
        if (!known.contains(name)) {
            error = "unknown option " + arg;
            return false;
        }
        std::optional<std::string> value = reader.TakeValue();
        if (!value) {
            error = "option " + arg + " needs a value";
            return false;
        }
        // Assignment lets a repeated option replace the earlier value: the last one wins.
        out.options_[name] = std::move(*value);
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
    const std::optional<T> number = ArgumentReader::Number<T>(text);
    if (!number) {
        // On this path `value` keeps whatever the caller had in it, so it must not be used after a
        // false return.
        error = "option --" + name + " needs " + kind + ", not '" + text + "'";
        return false;
    }
    value = *number;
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
