/*
 * Registers the share methods under the names they are called by; each reports success as a bool.
 */
#include "engine/native/DesktopShare.h"

#include "engine/native/DefaultOpener.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
// Never looks at its arguments, so any number of them gives the same answer.
bool AppNotInstalled(std::span<const std::string> /*messageAndPath*/) {
    return false;
}

bool ShareToOther(std::span<const std::string> args) {
    // Checked first because args[0] does not exist in an empty span.
    if (args.size() != 1) {
        Log::Error("[NativePlugin] shareToOther takes the image path only");
        return false;
    }
    return DefaultOpener::Open(args[0]);
}
}  // namespace

std::unique_ptr<NativeClass> DesktopShare::MakeClass() {
    auto made = std::make_unique<NativeClass>(ClassName);
    made->AddStaticMethod("shareToTwitter", AppNotInstalled);
    made->AddStaticMethod("shareToInstagram", AppNotInstalled);
    made->AddStaticMethod("shareToOther", ShareToOther);
    return made;
}

}  // namespace tessera
