#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tessera {

// Splits "positional --name value --flag ..." arguments, refusing options a command does not
// know. Options take a value; flags stand alone.
class CommandLine {
public:
    static bool Parse(const std::vector<std::string>& args, const std::set<std::string>& known,
                      CommandLine& out, std::string& error,
                      const std::set<std::string>& flags = {});

    const std::vector<std::string>& Positional() const { return positional_; }
    bool Has(const std::string& name) const { return options_.contains(name); }
    std::string Get(const std::string& name, const std::string& fallback) const;
    bool GetInt(const std::string& name, int fallback, int& value, std::string& error) const;
    bool GetDouble(const std::string& name, double fallback, double& value,
                   std::string& error) const;

private:
    std::vector<std::string> positional_;
    std::map<std::string, std::string> options_;
};

}  // namespace tessera
