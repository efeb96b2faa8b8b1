#pragma once

namespace pf {

/// How the lines of a text sit in its box.
enum class TextAlign { Left, Center, Right };

}  // namespace pf
