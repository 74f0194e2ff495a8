#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tumbleseat {

/// Longest piece of a script (or a path) echoed in a message, in bytes before escaping.
inline constexpr std::size_t kEchoLimit = 200;

/// `text` made safe to print in a terminal or a log: every control byte and every byte outside
/// ASCII is written as \xNN (so escape sequences, NULs and broken UTF-8 never reach the
/// terminal or the JSON writer), and text longer than `limit` bytes is cut there and marked
/// with "... (N bytes)".
std::string printable(std::string_view text, std::size_t limit = kEchoLimit);

/// `text` without the spaces, tabs and carriage returns at either end (a script written on
/// another system keeps its "\r").
std::string trim(std::string_view text);

}  // namespace tumbleseat
