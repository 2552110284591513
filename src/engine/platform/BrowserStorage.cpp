/*
 * Keeps a folder of the in-memory file system in step with the page's IndexedDB. Mount starts an
 * asynchronous load, and Poll reports its state: 0 loading, 1 ready, 2 refused. Once it is ready,
 * Keep and the page's hiding both ask for a flush, which copies the whole folder back. Mount has
 * to come first, since Keep ignores files while no folder is set.
 */
#include "engine/platform/BrowserStorage.h"

#include <emscripten.h>

#include <array>

namespace tessera {

namespace {

std::filesystem::path& MountedFolder() {
    static std::filesystem::path folder;
    return folder;
}

// Compares paths as text without touching the disk. For folder /data, /data/a/../save gives "save"
// and is inside, while /other/x gives "../other/x" and is not.
bool Inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    const std::filesystem::path relative = file.lexically_normal().lexically_relative(folder);
    return !folder.empty() && !relative.empty() && *relative.begin() != "..";
}

// The page's side: Module.tesseraStorage holds the state, the copy in flight and the notice a
// failure shows (the page's own element, so it reads the same whatever the game draws).
// clang-format off
EM_JS(void, MountStorage, (const char* folder), {
    var path = UTF8ToString(folder);
    var storage = Module.tesseraStorage = {state: 0, reason: '', flushing: false, again: false,
                                           flushes: 0};
    var tell = function(text) {
        if (Module.tesseraNotice) Module.tesseraNotice(text);
    };
    storage.flush = function() {
        // Copying out before the load has finished would replace the stored files with a folder
        // that is not yet filled.
        if (storage.state !== 1) return;
        if (storage.flushing) {
            // Writes during a copy only raise this flag: if three files arrive while one copy
            // runs, a single further copy takes them all.
            storage.again = true;
            return;
        }
        storage.flushing = true;
        FS.syncfs(false, function(error) {
            storage.flushing = false;
            storage.flushes++;
            if (error) {
                tell('Your progress could not be saved in this browser: its storage for this ' +
                     'site is full or no longer allowed. Colouring goes on, but what you do ' +
                     'now may be lost when the page closes.');
            }
            if (storage.again) {
                // Cleared before the next flush starts, so that a write during that copy can raise
                // it again.
                storage.again = false;
                storage.flush();
            }
        });
    };
    var refuse = function(reason) {
        storage.state = 2;
        storage.reason = String(reason);
        tell('This browser does not let the game keep your progress (' + storage.reason + '). ' +
             'You can colour, but your work is lost when the page closes.');
    };
    try {
        FS.mkdirTree(path);
        if (typeof indexedDB === 'undefined') throw 'no IndexedDB';
        FS.mount(IDBFS, {}, path);
    } catch (error) {
        refuse(error);
        // State 2 is already set, so no load is started and later flushes return at once.
        return;
    }
    try {
        // True copies from IndexedDB into memory, false the other way. The call returns before the
        // copy is done, so the state stays 0 until the callback runs.
        FS.syncfs(true, function(error) {
            if (error) {
                refuse(error.message || error);
                return;
            }
            storage.state = 1;
            document.addEventListener('visibilitychange', function() {
                if (document.visibilityState === 'hidden') storage.flush();
            });
        });
    } catch (error) {
        refuse(error.message || error);
    }
});

EM_JS(int, StorageState, (), {
    return Module.tesseraStorage ? Module.tesseraStorage.state : 0;
});

EM_JS(void, StorageRefusal, (char* reason, int size), {
    stringToUTF8(Module.tesseraStorage ? Module.tesseraStorage.reason : '', reason, size);
});
// clang-format on

}  // namespace

void BrowserStorage::Mount(const std::filesystem::path& folder) {
    MountedFolder() = folder.lexically_normal();
    // The path is copied into a JavaScript string during the call, so the pointer is not needed
    // afterwards.
    MountStorage(MountedFolder().c_str());
}

BrowserStorage::State BrowserStorage::Poll() {
    switch (StorageState()) {
        case 1:
            return State::Ready;
        case 2:
            return State::Refused;
        default:
            return State::Loading;
    }
}

std::string BrowserStorage::RefusalReason() {
    // A longer reason is cut to fit 255 bytes and the closing zero.
    std::array<char, 256> reason{};
    StorageRefusal(reason.data(), static_cast<int>(reason.size()));
    return reason.data();
}

void BrowserStorage::Keep(const std::filesystem::path& file) {
    if (!Inside(file, MountedFolder())) {
        return;
    }
    // The file system and the page's storage live on the main thread; a worker's write is
    // copied from there.
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.tesseraStorage)
            Module.tesseraStorage.flush();
    });
}

}  // namespace tessera
