#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// `text` made safe to print in a terminal or a log: every control byte and every byte outside
/// ASCII is written as \xNN (so escape sequences, NULs and broken UTF-8 never reach the
/// terminal or a JSON writer), and text longer than `limit` bytes is cut there and marked with
/// "... (N bytes)". Its output is its own fixed point, so quoting twice changes nothing.
std::string printable(std::string_view text, std::size_t limit = std::string_view::npos);

}  // namespace engine
