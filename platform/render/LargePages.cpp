/*
 * Serves SDL's memory requests from the C heap or, for large blocks on Linux, from separate
 * mappings. A 32-byte header ahead of each block records its origin, so releasing or resizing
 * needs only the pointer and no shared table. That pointer must therefore be one these functions
 * returned. The install step at the end swaps all four SDL functions together, since a block made
 * by one set cannot be freed by another.
 */
#include "platform/render/LargePages.h"

#include <SDL.h>

#include <algorithm>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "platform/base/Assert.h"

namespace pf {

namespace largepages {

namespace {

constexpr size_t kLargePage = size_t{2} << 20;
constexpr uint64_t kSmallTag = 0x534d414c4c424c4bULL;  // "SMALLBLK"
constexpr uint64_t kOwnTag = 0x4f574e4d41505049ULL;    // "OWNMAPPI"

// Ahead of every block, keeping it 16-byte aligned: what it is and, for a block with a mapping
// of its own, the mapping to give back.
struct alignas(16) Header {
  uint64_t tag;
  // The size asked for, without the header; resize relies on it to know how much to copy.
  uint64_t size;
  void* mapping;
  uint64_t mappingBytes;
};
static_assert(sizeof(Header) == 32);

Header* headerOf(void* block) { return static_cast<Header*>(block) - 1; }
const Header* headerOf(const void* block) { return static_cast<const Header*>(block) - 1; }

void* allocateSmall(size_t size, bool zeroed) {
  if (size > std::numeric_limits<size_t>::max() - sizeof(Header)) return nullptr;
  void* raw = zeroed ? std::calloc(1, sizeof(Header) + size) : std::malloc(sizeof(Header) + size);
  if (!raw) return nullptr;
  auto* h = static_cast<Header*>(raw);
  *h = {kSmallTag, size, nullptr, 0};
  return h + 1;
}

#if defined(__linux__)
// A mapping whose block starts on a 2 MB boundary (the header in the page before it), trimmed to
// the pages the block spans: a stretch past the block's end could otherwise take a whole large
// page for a few bytes. Fresh anonymous pages read as zeros.
void* allocateOwn(size_t size) {
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // Half the range leaves room for the extra pages and the 2 MB added below, so the sums cannot
  // wrap.
  if (size > std::numeric_limits<size_t>::max() / 2) return nullptr;
  const size_t reserved = page + kLargePage + size + page;
  void* got = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (got == MAP_FAILED) return nullptr;
  const auto base = reinterpret_cast<uintptr_t>(got);
  // With 4 kB pages and base 0x10001000, block becomes 0x10200000 and start 0x101ff000. The first
  // page reserved guarantees room for the header even when base is itself aligned.
  const uintptr_t block = (base + page + kLargePage - 1) & ~uintptr_t(kLargePage - 1);
  const uintptr_t start = block - page;
  const uintptr_t end = (block + size + page - 1) & ~uintptr_t(page - 1);
  // NOLINTBEGIN(performance-no-int-to-ptr): the page ranges of the mapping just made
  if (start > base) munmap(got, start - base);
  if (base + reserved > end) munmap(reinterpret_cast<void*>(end), base + reserved - end);
  void* mapping = reinterpret_cast<void*>(start);
  // Only advice: if the system declines, the mapping still works on ordinary pages, so the result
  // is not checked.
  madvise(mapping, end - start, MADV_HUGEPAGE);
  auto* h = reinterpret_cast<Header*>(block) - 1;
  // NOLINTEND(performance-no-int-to-ptr)
  *h = {kOwnTag, size, mapping, end - start};
  return h + 1;
}
#else
// Zeroed because allocateZeroed counts on it; these blocks carry the small tag and are freed
// through the heap.
void* allocateOwn(size_t size) { return allocateSmall(size, true); }
#endif

}  // namespace

void* allocate(size_t size) { return size >= kLeastLarge ? allocateOwn(size) : allocateSmall(size, false); }

void* allocateZeroed(size_t count, size_t size) {
  // A zero size skips the division and yields a header-only block, not null.
  if (size != 0 && count > std::numeric_limits<size_t>::max() / size) return nullptr;
  const size_t bytes = count * size;
  return bytes >= kLeastLarge ? allocateOwn(bytes) : allocateSmall(bytes, true);
}

void release(void* block) {
  if (!block) return;
  Header* h = headerOf(block);
#if defined(__linux__)
  if (h->tag == kOwnTag) {
    // The header lies inside this mapping, so nothing of it can be read afterwards.
    munmap(h->mapping, h->mappingBytes);
    return;
  }
#endif
  PF_ASSERT(h->tag == kSmallTag);
  std::free(h);
}

// On failure the old block stays valid and owned by the caller. Size 0 does not free: it returns a
// live block.
void* resize(void* block, size_t size) {
  if (!block) return allocate(size);
  Header* h = headerOf(block);
  if (h->tag == kSmallTag && size < kLeastLarge) {
    if (size > std::numeric_limits<size_t>::max() - sizeof(Header)) return nullptr;
    auto* moved = static_cast<Header*>(std::realloc(h, sizeof(Header) + size));
    if (!moved) return nullptr;
    moved->size = size;
    return moved + 1;
  }
  void* next = allocate(size);
  if (!next) return nullptr;
  // The smaller size bounds the copy: 3 MB shrunk to 1 MB copies 1 MB, and so does 1 MB grown to 3
  // MB.
  std::memcpy(next, block, std::min<size_t>(h->size, size));
  release(block);
  return next;
}

bool hasOwnMapping(const void* block) { return block && headerOf(block)->tag == kOwnTag; }

}  // namespace largepages

namespace {

void* SDLCALL sdlMalloc(size_t size) { return largepages::allocate(size); }
void* SDLCALL sdlCalloc(size_t count, size_t size) { return largepages::allocateZeroed(count, size); }
void* SDLCALL sdlRealloc(void* block, size_t size) { return largepages::resize(block, size); }
void SDLCALL sdlFree(void* block) { largepages::release(block); }

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kUnderSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kUnderSanitizer = true;
#else
constexpr bool kUnderSanitizer = false;
#endif
#else
constexpr bool kUnderSanitizer = false;
#endif

}  // namespace

bool useLargePagesForSdl() {
  SDL_malloc_func m = nullptr, original = nullptr;
  SDL_calloc_func c = nullptr;
  SDL_realloc_func r = nullptr;
  SDL_free_func f = nullptr;
  SDL_GetMemoryFunctions(&m, &c, &r, &f);
  // Tested first, since a repeated call may come when SDL already holds blocks.
  if (m == sdlMalloc) return true;
  if (kUnderSanitizer) return false;
  SDL_calloc_func c0 = nullptr;
  SDL_realloc_func r0 = nullptr;
  SDL_free_func f0 = nullptr;
  SDL_GetOriginalMemoryFunctions(&original, &c0, &r0, &f0);
  // SDL reports -1 when it does not count allocations, which also refuses the switch.
  if (m != original || f != f0 || SDL_GetNumAllocations() != 0) return false;
  return SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, sdlFree) == 0;
}

}  // namespace pf
