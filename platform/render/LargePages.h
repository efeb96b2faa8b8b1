#pragma once
// SDL's allocations, with its large blocks (the pixels of pictures, of textures and of decoded
// images) each in a mapping of its own that the system may back with 2 MB pages. A fresh 16 MB
// block on 4 kB pages takes 4096 page faults the first time it is written (some 11 ms here,
// paid on the game thread when SDL makes and clears a texture); on 2 MB pages it takes eight.
// Only the whole 2 MB stretches inside a block ask for large pages, so a block holds no more
// memory than it would otherwise. Smaller blocks go to malloc as before.

#include <cstddef>

namespace pf {

/// Routes SDL's allocations through the functions below, once per process. Only possible while
/// SDL holds no block and its own functions are in place (SDL frees every block with the
/// functions in place when it is freed, so they cannot change under a live block): false when
/// it cannot, or in a build under a sanitizer (which must see every block), leaving SDL's own.
/// Once in place they stay for the process; they keep no state of their own.
bool useLargePagesForSdl();

namespace largepages {

/// Blocks of this size and more get a mapping of their own. (Their pages are not made ahead in
/// one call: that holds the process's memory map locked while a decoder makes a large block, and
/// the game thread's next free then waits for it, for up to 10 ms.)
constexpr size_t kLeastLarge = size_t{2} << 20;

/// malloc, calloc, realloc and free with SDL's contract: 16-byte aligned blocks, null when out
/// of memory (or when calloc's product overflows), release(nullptr) does nothing.
void* allocate(size_t size);
void* allocateZeroed(size_t count, size_t size);
void* resize(void* block, size_t size);
void release(void* block);

/// Whether `block` (from allocate) lies in a mapping of its own.
bool hasOwnMapping(const void* block);

}  // namespace largepages

}  // namespace pf
