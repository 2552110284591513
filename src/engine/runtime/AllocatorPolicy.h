#pragma once

namespace tessera {

// How the C library's allocator treats large blocks for the whole process. By default glibc
// raises its threshold for giving large blocks their own pages each time such a block is freed,
// after which level data and meshes of many megabytes come from the heap, where the holes they
// leave behind are not given back: a session of hundreds of pictures then grows by megabytes
// that nothing uses. A fixed threshold keeps every large block in pages of its own, returned the
// moment it is freed. Idempotent; does nothing where the allocator is not glibc's.
class AllocatorPolicy {
public:
    static constexpr int kLargeBlockBytes = 128 * 1024;

    static void Apply();
};

}  // namespace tessera
