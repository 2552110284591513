/*
 * Answers look-ups of plug-in classes by full name from a table built on first use, behind a
 * switch that is tested on each look-up and can make every name count as missing.
 */
#include "engine/native/NativeClasses.h"

#include <cstdlib>
#include <map>
#include <memory>

#include "engine/native/DesktopShare.h"
#include "engine/native/DesktopUtils.h"

namespace tessera {

namespace {
bool PluginSwitchedOff() {
#ifdef TESSERA_WITHOUT_SHARE_PLUGIN
    return true;
#else
    const char* value = std::getenv(NativeClasses::DisableVariable);
    // Unset or exactly "0" leaves the plug-in on; "1", or even "00", turns it off.
    return value && std::string(value) != "0";
#endif
}

// The table owns the classes until the program ends, so pointers handed out by Find stay valid
// between calls.
const std::map<std::string, std::unique_ptr<NativeClass>>& DesktopClasses() {
    static const auto classes = [] {
        std::map<std::string, std::unique_ptr<NativeClass>> made;
        made.emplace(DesktopShare::ClassName, DesktopShare::MakeClass());
        made.emplace(DesktopUtils::ClassName, DesktopUtils::MakeClass());
        return made;
    }();
    return classes;
}
}  // namespace

const NativeClass* NativeClasses::Find(const std::string& name) {
    if (PluginSwitchedOff()) {
        return nullptr;
    }
    const auto& classes = DesktopClasses();
    const auto found = classes.find(name);
    return found == classes.end() ? nullptr : found->second.get();
}

}  // namespace tessera
