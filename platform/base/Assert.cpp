/*
 * Reports a failed PF_ASSERT on stderr, flushed because abort need not flush, then ends the
 * process.
 */
#include "platform/base/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace pf::detail {

void assertFailed(const char* condition, const char* file, int line) noexcept {
  std::fprintf(stderr, "%s:%d: programming fault: PF_ASSERT(%s) failed\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace pf::detail
