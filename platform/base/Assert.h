#pragma once
// PF_ASSERT(condition): a programming fault (a broken precondition or invariant) stops the
// program at once with the file, the line and the condition on stderr. It is checked in every
// build type: the tests run the optimised build, and a fault they do not see would ship.
// Faults of the data (a bad map, a missing file) are never asserted: they are error values
// (pf::Result) or, while a screen is built, the toolkit's ResourceFault.

namespace pf::detail {
[[noreturn]] void assertFailed(const char* condition, const char* file, int line) noexcept;
}  // namespace pf::detail

#define PF_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::pf::detail::assertFailed(#condition, __FILE__, __LINE__))
