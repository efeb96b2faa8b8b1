// SDL's allocation functions with large blocks in mappings of their own: every block honours
// malloc's contract whichever side of the threshold it lies, and moves across it intact.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/render/LargePages.h"

namespace {

namespace lp = pf::largepages;

constexpr size_t kLarge = lp::kLeastLarge;
constexpr size_t kLargePage = size_t{2} << 20;

// Fills a block with a pattern that depends on each byte's place and on a seed.
void fill(void* block, size_t size, uint8_t seed) {
  auto* p = static_cast<uint8_t*>(block);
  for (size_t i = 0; i < size; ++i) p[i] = static_cast<uint8_t>(i * 31 + seed);
}

bool holds(const void* block, size_t size, uint8_t seed) {
  const auto* p = static_cast<const uint8_t*>(block);
  for (size_t i = 0; i < size; ++i)
    if (p[i] != static_cast<uint8_t>(i * 31 + seed)) return false;
  return true;
}

TEST(LargePages, BlocksOfEverySizeAreAlignedWritableAndOfTheirKind) {
  const size_t sizes[] = {0,
                          1,
                          15,
                          4096,
                          kLarge - 1,
                          kLarge,
                          kLarge + 1,
                          kLargePage - 1,
                          kLargePage,
                          3 * kLargePage + 4093,
                          size_t{16} << 20};
  for (const size_t size : sizes) {
    SCOPED_TRACE(size);
    void* block = lp::allocate(size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0U);
    EXPECT_EQ(lp::hasOwnMapping(block), size >= kLarge);
    // Only a block that starts on a 2 MB boundary can lie on large pages.
    if (size >= kLargePage) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kLargePage, 0U);
    }
    fill(block, size, 7);
    EXPECT_TRUE(holds(block, size, 7));
    lp::release(block);
  }
  lp::release(nullptr);
}

TEST(LargePages, ZeroedBlocksReadAsZeroAndAnOverflowingCountFails) {
  for (const size_t bytes : {size_t{40}, kLarge + 8, size_t{9} << 20}) {
    SCOPED_TRACE(bytes);
    // A small block freed dirty first, so a reused one would show through.
    void* dirty = lp::allocate(bytes);
    ASSERT_NE(dirty, nullptr);
    std::memset(dirty, 0xab, bytes);
    lp::release(dirty);
    auto* block = static_cast<uint8_t*>(lp::allocateZeroed(bytes / 4, 4));
    ASSERT_NE(block, nullptr);
    std::vector<uint8_t> zeros(bytes, 0);
    EXPECT_EQ(std::memcmp(block, zeros.data(), bytes), 0);
    lp::release(block);
  }
  EXPECT_EQ(lp::allocateZeroed(std::numeric_limits<size_t>::max() / 2, 3), nullptr);
  EXPECT_EQ(lp::allocate(std::numeric_limits<size_t>::max() - 8), nullptr);
}

TEST(LargePages, ResizingKeepsTheContentsAcrossTheThreshold) {
  struct Case {
    size_t from, to;
  };
  const Case cases[] = {
      {100, 5000},           // small to small, grown
      {5000, 100},           // small to small, shrunk
      {1000, kLarge + 100},  // into a mapping of its own
      {kLarge + 100, 1000},  // out of it
      {kLarge, 5 * kLarge},  // mapping to a larger mapping
      {5 * kLarge, kLarge},  // and to a smaller one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    void* block = lp::allocate(c.from);
    ASSERT_NE(block, nullptr);
    fill(block, c.from, 3);
    void* moved = lp::resize(block, c.to);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(lp::hasOwnMapping(moved), c.to >= kLarge);
    EXPECT_TRUE(holds(moved, std::min(c.from, c.to), 3));
    std::memset(moved, 1, c.to);  // every byte of the new size is the caller's
    lp::release(moved);
  }
  void* fresh = lp::resize(nullptr, kLarge);
  EXPECT_TRUE(lp::hasOwnMapping(fresh));
  lp::release(fresh);
}

TEST(LargePages, SdlKeepsItsFunctionsWhileItHoldsABlock) {
  SDL_malloc_func before = nullptr;
  SDL_calloc_func c = nullptr;
  SDL_realloc_func r = nullptr;
  SDL_free_func f = nullptr;
  SDL_GetMemoryFunctions(&before, &c, &r, &f);
  void* held = SDL_malloc(64);
  ASSERT_NE(held, nullptr);
  const bool inPlace = pf::useLargePagesForSdl();
  SDL_malloc_func after = nullptr;
  SDL_GetMemoryFunctions(&after, &c, &r, &f);
  SDL_free(held);
  // Either they were in place already (an App made earlier in this process put them there) or
  // they could not be put in place under a live block: in both cases nothing changed.
  EXPECT_EQ(after, before);
  if (inPlace) {
    void* block = SDL_malloc(kLarge);
    EXPECT_TRUE(lp::hasOwnMapping(block));
    SDL_free(block);
  }
}

}  // namespace
