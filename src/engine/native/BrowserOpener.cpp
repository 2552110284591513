#include <emscripten.h>

#include "engine/native/DefaultOpener.h"
#include "engine/runtime/Log.h"

// A page has no default opener: the file is offered to the device's share sheet where the
// browser has one that takes files (the Web Share API), and is otherwise saved as a download.
namespace tessera {

namespace {

// clang-format off
EM_JS(int, OfferFile, (const char* path), {
    var name = UTF8ToString(path);
    var bytes;
    try {
        bytes = FS.readFile(name);
    } catch (error) {
        return 0;
    }
    var base = name.substring(name.lastIndexOf('/') + 1);
    var type = base.endsWith('.png') ? 'image/png' : base.endsWith('.gif') ? 'image/gif'
                                                                           : 'application/octet-stream';
    var file = new File([bytes], base, {type: type});
    var download = function() {
        var link = document.createElement('a');
        link.href = URL.createObjectURL(file);
        link.download = base;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
    };
    if (navigator.canShare && navigator.canShare({files: [file]})) {
        navigator.share({files: [file]}).catch(function(error) {
            if (error.name !== 'AbortError') download();
        });
    } else {
        download();
    }
    return 1;
});
// clang-format on

}  // namespace

bool DefaultOpener::Open(const std::filesystem::path& file) {
    if (OfferFile(file.c_str()) == 0) {
        Log::Warning("[DefaultOpener] " + file.string() + " could not be read to offer it");
        return false;
    }
    return true;
}

}  // namespace tessera
